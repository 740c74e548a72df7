/*
 * Tests the lookup module's local copies of the master tables. Master_Open closes and opens them
 * in a fixed order and reports failure by returning false, while Master_Refresh re-reads them in
 * place and lets the error escape. Changes made through asOtherUser reach a copy when it is read
 * again, which is how the tests tell a re-read copy from a stale one. Two copies accept edits and
 * write them back; the others refuse.
 */
#include "LookupFixture.h"

namespace {

// The order matters: the error tests take from it which copies come before a failing one and which
// come after.
const QStringList kCopies{
    "CDS_T_KAISYA",  "CDS_T_S_PATTERN_M", "CDS_T_K_PATTERN_M", "CDS_T_ACCOUNT",  "CDS_T_ACTION",
    "CDS_T_SYOZOKU", "CDS_T_G_SYOZOKU",   "CDS_T_C_SYOZOKU",   "CDS_T_BETTO",    "CDS_T_SYUBETSU",
    "CDS_T_TEATE",   "CDS_T_KOJO",        "CDS_T_BIHIN",       "CDS_T_SYAIN",    "CDS_T_CUSTMOR",
    "CDS_T_R_KUBUN", "CDS_T_BASYO",       "CDS_T_SHIDO",       "CDS_T_KOSYU",    "CDS_T_KOSYU_KUBUN",
    "CDS_T_SYARYO",  "CDS_T_KADO_KAKUNIN"};

QStringList namesOf(const QList<LookupCopy *> &copies)
{
    QStringList names;
    for (const LookupCopy *c : copies) names << c->objectName();
    return names;
}

// Keeps the order of the list, so a result can be compared with a slice of kCopies.
QStringList activeOnes(const QList<LookupCopy *> &copies, bool active)
{
    QStringList names;
    for (const LookupCopy *c : copies)
        if (c->isActive() == active) names << c->objectName();
    return names;
}

using LookupCopies = LookupFixture;

}

TEST_F(LookupCopies, MasterOpenOpensAllTwentyTwoInOrder)
{
    // A guard with a photo: the copy keeps neither the photo nor the hours mark.
    asOtherUser(QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, PICTURE1, HENKEI_JIKAN_FLG) "
                               "VALUES ('0000000001', '1', '佐藤　太郎', :P, '○')"),
                {{QStringLiteral("P"), QByteArray(4096, 'x')}});

    EXPECT_EQ(namesOf(lookup->lookupCopies()), kCopies);
    EXPECT_EQ(activeOnes(lookup->lookupCopies(), true), QStringList());
    // Fetched while the copy is still closed, to show below that opening fills this same field
    // object rather than replacing it. Code may therefore hold on to the pointer.
    ds::Field *lock = lookup->CDS_T_KAISYA.findField(QStringLiteral("S_SUMI_FLG"));
    ASSERT_NE(lock, nullptr);

    ASSERT_TRUE(lookup->Master_Open());
    EXPECT_EQ(activeOnes(lookup->lookupCopies(), true), kCopies);
    EXPECT_TRUE(shown().isEmpty());

    // The company row is the current record; the locks keep their field objects.
    EXPECT_EQ(lookup->CDS_T_KAISYA.recNo(), 1);
    EXPECT_EQ(lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString(), QStringLiteral("業務"));
    EXPECT_EQ(lookup->CDS_T_KAISYA.findField(QStringLiteral("S_SUMI_FLG")), lock);
    EXPECT_TRUE(lock->isNull());

    ds::ClientDataSet &syain = lookup->CDS_T_SYAIN;
    EXPECT_EQ(syain.recordCount(), 1);
    EXPECT_EQ(syain.findField(QStringLiteral("PICTURE1")), nullptr);
    EXPECT_EQ(syain.findField(QStringLiteral("HENKEI_JIKAN_FLG")), nullptr);
    EXPECT_EQ(syain.lookup(QStringLiteral("SYAIN_ID"), QStringLiteral("0000000001"), QStringLiteral("SYAIN_NAME")),
              QVariant(QStringLiteral("佐藤　太郎")));
    // Looks at the values themselves, so a photo kept under any other column name would be found
    // as well.
    for (const ds::ClientDataSet::Row &r : syain.rows())
        for (const QVariant &v : r.cur) EXPECT_NE(v.typeId(), QMetaType::QByteArray);

    // Query order, and key-to-name translation without a query.
    QStringList sortIds;
    // The sort below compares text, so the numbers are padded to six digits: 9 and 10 become
    // 000009 and 000010, where plain text would put 10 first.
    for (lookup->CDS_T_ACTION.first(); !lookup->CDS_T_ACTION.eof(); lookup->CDS_T_ACTION.next())
        sortIds << lookup->CDS_T_ACTION.fieldByName(QStringLiteral("SORT_ID")).asString().rightJustified(6, u'0');
    QStringList sorted = sortIds;
    sorted.sort();
    EXPECT_EQ(sortIds, sorted);
    EXPECT_EQ(lookup->CDS_T_KOSYU_KUBUN.lookup(QStringLiteral("KUBUN_ID"), 1, QStringLiteral("KUBUN_NAME")),
              QVariant(QStringLiteral("業務別教育")));
    EXPECT_EQ(lookup->CDS_T_G_SYOZOKU.recordCount(), 4);
    EXPECT_EQ(lookup->CDS_T_KADO_KAKUNIN.recordCount(), 1);

    // Opening again closes and re-reads.
    asOtherUser(QStringLiteral("UPDATE T_KAISYA SET GENBA_NAME = '現場'"));
    ASSERT_TRUE(lookup->Master_Open());
    EXPECT_EQ(lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString(), QStringLiteral("現場"));
}

// The first Master_Open leaves every copy open, so finding the later ones closed afterwards proves
// that the second call closed them before it began to reopen.
TEST_F(LookupCopies, MissingTableGivesFalseAndLeavesTheRestClosed)
{
    ASSERT_TRUE(lookup->Master_Open());
    asOtherUser(QStringLiteral("DROP TABLE T_BIHIN"));

    EXPECT_FALSE(lookup->Master_Open());
    // T_BIHIN stands at index 12, so the first 12 copies are open and the other 10, the failing
    // one included, are closed.
    const int missing = int(kCopies.indexOf(QStringLiteral("CDS_T_BIHIN")));
    EXPECT_EQ(activeOnes(lookup->lookupCopies(), true), kCopies.mid(0, missing));
    EXPECT_EQ(activeOnes(lookup->lookupCopies(), false), kCopies.mid(missing));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(LookupCopies, RefreshRereadsEveryCopyAndStopsAtAnError)
{
    ASSERT_TRUE(lookup->Master_Open());
    asOtherUser(QStringLiteral("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社')"));
    asOtherUser(QStringLiteral("UPDATE T_KAISYA SET GENBA_NAME = '現場'"));
    // Moves off the first record so that the check after the refresh can show that the position is
    // kept.
    lookup->CDS_T_G_SYOZOKU.moveTo(3);

    lookup->Master_Refresh();
    EXPECT_EQ(lookup->CDS_T_SYOZOKU.recordCount(), 1);
    EXPECT_EQ(lookup->CDS_T_SYOZOKU.fieldByName(QStringLiteral("SYOZOKU_NAME")).asString(), QStringLiteral("本社"));
    EXPECT_EQ(lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString(), QStringLiteral("現場"));
    EXPECT_EQ(lookup->CDS_T_G_SYOZOKU.recNo(), 3);
    EXPECT_EQ(activeOnes(lookup->lookupCopies(), true), kCopies);

    // A failing copy: the error escapes, the copies before it are re-read, the ones after are not.
    asOtherUser(QStringLiteral("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000002', '2', '支社')"));
    asOtherUser(QStringLiteral("INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME) VALUES ('0000000001', '1', '巡回車')"));
    asOtherUser(QStringLiteral("DROP TABLE T_KOSYU_KUBUN"));
    // In kCopies, T_SYOZOKU comes before the dropped table and T_SYARYO right after it. The first
    // therefore shows its second row, while the other still shows the empty state from before the
    // insert.
    EXPECT_THROW(lookup->Master_Refresh(), fb::FbError);
    EXPECT_EQ(lookup->CDS_T_SYOZOKU.recordCount(), 2);
    EXPECT_EQ(lookup->CDS_T_SYARYO.recordCount(), 0);
}

TEST_F(LookupCopies, OnlyTheCompanyAndBoardCopiesTakeEdits)
{
    ASSERT_TRUE(lookup->Master_Open());
    for (LookupCopy *c : lookup->lookupCopies()) {
        if (c == &lookup->CDS_T_KAISYA || c == &lookup->CDS_T_KADO_KAKUNIN) continue;
        EXPECT_THROW(c->append(), ds::DataSetError) << c->objectName().toStdString();
        // Editing is tried just where the copy has a record to edit.
        if (!c->isEmpty()) EXPECT_THROW(c->edit(), ds::DataSetError) << c->objectName().toStdString();
    }

    // The board settings are written straight through the copy's provider.
    lookup->CDS_T_KADO_KAKUNIN.edit();
    lookup->CDS_T_KADO_KAKUNIN.fieldByName(QStringLiteral("DISP_HOUR")).setValue(8);
    // The result is the number of failed records, so 0 means that the edit was written.
    EXPECT_EQ(lookup->CDS_T_KADO_KAKUNIN.applyUpdates(0), 0);
    EXPECT_EQ(committed(QStringLiteral("SELECT DISP_HOUR FROM T_KADO_KAKUNIN")).toInt(), 8);

    // The company row is found by all its values as read: another user's change makes the apply fail.
    asOtherUser(QStringLiteral("UPDATE T_KAISYA SET TEL = '03-0000-0000'"));
    lookup->CDS_T_KAISYA.edit();
    lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("KYOIKU_K_FORMAT")).setValue(QStringLiteral("実施者をまとめて表記"));
    EXPECT_EQ(lookup->CDS_T_KAISYA.applyUpdates(0), 1);
    // The value in the database must still be the old one, which shows that the refused edit was
    // not written in part.
    EXPECT_EQ(committed(QStringLiteral("SELECT KYOIKU_K_FORMAT FROM T_KAISYA")).toString(),
              QStringLiteral("実施者を個別表記"));
    // The refused edit is dropped first; the refresh then reads the new phone number, so the same
    // edit finds its row and goes through.
    lookup->CDS_T_KAISYA.cancelUpdates();
    lookup->CDS_T_KAISYA.refresh();
    lookup->CDS_T_KAISYA.edit();
    lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("KYOIKU_K_FORMAT")).setValue(QStringLiteral("実施者をまとめて表記"));
    EXPECT_EQ(lookup->CDS_T_KAISYA.applyUpdates(0), 0);
    EXPECT_EQ(committed(QStringLiteral("SELECT KYOIKU_K_FORMAT FROM T_KAISYA")).toString(),
              QStringLiteral("実施者をまとめて表記"));
}

// Every copy is found by its table's name; a table without one gives none.
TEST_F(LookupCopies, CopyOfFindsEachCopyByItsTable)
{
    // Needs no Master_Open: the copies are found while they are still closed.
    for (LookupCopy *c : lookup->lookupCopies()) EXPECT_EQ(lookup->copyOf(c->tableName()), c);
    EXPECT_EQ(lookup->copyOf(QStringLiteral("T_SYAIN")), &lookup->CDS_T_SYAIN);
    // A caller must be ready for a null pointer, as T_GENBA is a real table without a copy.
    EXPECT_EQ(lookup->copyOf(QStringLiteral("T_GENBA")), nullptr);
}
