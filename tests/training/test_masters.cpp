// The course and guidance content masters and the implementer picker.
#include "TrainingFixture.h"

#include "core/TDM_db_delete.h"
#include "training/TF_kosyu.h"
#include "training/TF_kosyu_list.h"
#include "training/TF_kosyu_sub.h"
#include "training/TF_kyoiku_syain_list.h"
#include "training/TF_shido_sub.h"
#include "ui/DbTextControls.h"
#include "ui/KanaTabBar.h"

#include <QComboBox>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

class Masters : public TrainingFixture {
protected:
    Masters() : TrainingFixture(QStringLiteral("training-masters")) {}

    // A course dialog shown on a key ("" = new) and the code it was opened with.
    std::unique_ptr<TF_kosyu_sub> courseDialog(const QString &id = {}, const QString &cd = {})
    {
        // Key, code and mode are set before the dialog is shown, since they decide whether it
        // opens a stored course or a blank one. An empty key selects the new mode. The caller owns
        // the dialog.
        auto d = std::make_unique<TF_kosyu_sub>();
        d->SetKosyuId(id);
        d->SetKosyuCd(cd);
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        d->show();
        return d;
    }
    QVariant scalarOf(const QString &sql) const { return committed(sql); }
};

// ------------------------------------------------------------------ tables

TEST_F(Masters, CategoriesSortInKeyOrderAndKeysComeFromTheProcedures)
{
    fb::Query q(dm->SQLC_DB, u"SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY 1 "_s);
    q.exec();
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    // Ordered by name, the categories come out in the order of their keys, 0 and 1, so a list
    // sorted by name matches the key order.
    EXPECT_EQ(names, (QStringList{u"基本教育"_s, u"業務別教育"_s}));
    EXPECT_EQ(scalarOf(u"SELECT KUBUN_ID FROM T_KOSYU_KUBUN WHERE KUBUN_NAME = '基本教育'"_s).toInt(), 0);
    EXPECT_EQ(scalarOf(u"SELECT KUBUN_ID FROM T_KOSYU_KUBUN WHERE KUBUN_NAME = '業務別教育'"_s).toInt(), 1);

    for (const char *p : {"STR_GET_KEIKAKU_ID", "STR_GET_KEIKAKU_SUB_ID", "STR_GET_JISSHI_ID", "STR_GET_JISSHI_SUB_ID",
                          "STR_GET_SHIDO_K_ID", "STR_GET_SHIDO_J_ID"}) {
        // These procedures count by themselves: the second call gives the next key although no row
        // was stored with the first.
        EXPECT_EQ(dm->NEW_KEY(QString::fromLatin1(p)), K(1)) << p;
        EXPECT_EQ(dm->NEW_KEY(QString::fromLatin1(p)), K(2)) << p;
    }
    // This one works from the stored rows instead. With no course the key is 1, and after a course
    // with key 41 it is 42.
    EXPECT_EQ(dm->NEXT_MAX_KEY(u"STR_GET_KOSYU_ID"_s), K(1));
    addCourse(41, u"9"_s, u"救急法"_s, 0);
    EXPECT_EQ(dm->NEXT_MAX_KEY(u"STR_GET_KOSYU_ID"_s), K(42));
}

TEST_F(Masters, TablesHoldTheirColumns)
{
    // The order of the names is tested along with their presence, because the columns are compared
    // as one joined string.
    const struct { const char *table; const char *columns; } cases[] = {
        {"T_KYOIKU_K_SUB", "KEIKAKU_ID,KEIKAKU_SUB_ID,KOSYU_ID,KOSYU_NAME,NAIYO,HOUHOU,JIKAN1,JIKAN2,JIKAN3,J_SYAIN_ID,J_SYAIN_NAME"},
        {"T_KOSYU", "KOSYU_ID,KOSYU_CD,KOSYU_NAME,HOUHOU,NAIYO,JIKAN1,JIKAN2,JIKAN3,KUBUN_ID,G_SYOZOKU_ID,J_SYAIN_ID"},
        {"T_SHIDO", "SHIDO_ID,SHIDO_CD,G_SYOZOKU_ID,TANTO_GYOMU,SHIDO_JIKOU,SHIDO_BASYO,S_SYAIN_ID,BIKOU,SHIDO_HOU"},
        {"T_KYOIKU_J_SYAIN", "JISSHI_ID,SYAIN_ID"},
        {"T_SHIDO_K_SYAIN", "SHIDO_K_ID,SYAIN_ID"},
        {"T_SHIDO_J_SYAIN", "SHIDO_J_ID,SYAIN_ID"},
    };
    for (const auto &c : cases) {
        // The system table pads its names with blanks, so they are trimmed before the comparison;
        // sorting by position gives the order of the table definition.
        fb::Query q(dm->SQLC_DB, u"SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"
                                   " ORDER BY RDB$FIELD_POSITION"_s);
        q.bind(u"T"_s, QString::fromLatin1(c.table));
        q.exec();
        QStringList have;
        while (q.next()) have << q.value(0).toString();
        EXPECT_EQ(have.join(u','), QString::fromLatin1(c.columns)) << c.table;
    }
    // One guard once per record.
    exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000001', '0000000001')"_s);
    // The same pair of record and guard a second time must be refused by the database itself,
    // whatever a dialog may have checked.
    EXPECT_THROW(exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000001', '0000000001')"_s),
                 fb::FbError);
}

// ------------------------------------------------------------------ numbering

TEST_F(Masters, NumberingProposesTheNextCode)
{
    // The proposal is the highest number plus one, compared as numbers: "9" and "10" give 11.
    // Leading zeros survive where the codes share one width ("010" to "011") and are dropped in
    // the mixed lists ("0005" and "12" to "13"). In the last case the course being edited does not
    // count, so 002 leads to 003.
    const struct { QStringList others; const char *editing; const char *proposed; } cases[] = {
        {{}, nullptr, "1"},
        {{"001", "002", "010"}, nullptr, "011"},
        {{"9", "10"}, nullptr, "11"},
        {{"9", "010"}, nullptr, "11"},
        {{"099"}, nullptr, "100"},
        {{"0005", "12"}, nullptr, "13"},
        {{"001", "002", "010"}, "010", "003"},
    };
    for (const auto &c : cases) {
        // The numbering looks at the stored courses, so each case starts from an empty table.
        exec(u"DELETE FROM T_KOSYU"_s);
        int id = 0;
        QString editingId;
        for (const QString &code : c.others) {
            addCourse(++id, code, u"講習"_s, 0);
            // Remembers the key of the course that is to be edited; for the other cases it stays
            // empty and the dialog opens as a new one.
            if (c.editing && code == QLatin1String(c.editing)) editingId = K(id);
        }
        auto d = courseDialog(editingId, c.editing ? QString::fromLatin1(c.editing) : QString());
        Msg::Script s;
        s.answer(Msg::Yes);
        d->A_MAX_CODENOExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"コードNoを採番します。よろしいですか？"_s);
        EXPECT_EQ(d->dataSet().fieldByName(u"KOSYU_CD"_s).asString(), QString::fromLatin1(c.proposed))
            << c.others.join(u',').toStdString();
        // Gives up the dialog's pending edit before the next case deletes the rows beneath it.
        d->CANCEL_SUB();
    }
}

TEST_F(Masters, NumberingRefusesALetterCodeAndNoKeepsTheCode)
{
    // One code with a letter is enough to rule numbering out, even though "002" could be counted
    // on.
    addCourse(1, u"A1"_s, u"講習"_s, 0);
    addCourse(2, u"002"_s, u"講習"_s, 0);
    auto d = courseDialog();
    Masters::set(d->dataSet(), "KOSYU_CD", u"77"_s);
    {
        Msg::Script s;
        d->A_MAX_CODENOExecute();
        // The refusal is the single message: the question whether to number is not reached.
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"コードNoが数字のみでないため、自動採番することができません。"_s);
    }
    EXPECT_EQ(d->dataSet().fieldByName(u"KOSYU_CD"_s).asString(), u"77"_s);
    // Without the letter code numbering is possible again, so the question is asked. Answered with
    // no, it leaves the typed 77 instead of the 003 it would propose.
    exec(u"DELETE FROM T_KOSYU WHERE KOSYU_CD = 'A1'"_s);
    Msg::Script s;
    s.answer(Msg::No);
    d->A_MAX_CODENOExecute();
    EXPECT_EQ(d->dataSet().fieldByName(u"KOSYU_CD"_s).asString(), u"77"_s);
    d->CANCEL_SUB();
}

// ------------------------------------------------------------------ course dialog

TEST_F(Masters, CourseChecksInOrderAndTheCategoryRule)
{
    addCourse(1, u"K01"_s, u"基本原則"_s, 0);
    auto d = courseDialog();
    EXPECT_EQ(d->CB_KUBUN->currentText(), u"基本教育"_s);
    EXPECT_FALSE(d->DBE_G_SYOZOKU_ID->isEnabled());
    ds::ClientDataSet &c = d->dataSet();
    // Tries to save and returns the messages of that attempt alone, since the script is created
    // anew each time.
    const auto commit = [&] {
        Msg::Script s;
        d->A_COMMITExecute();
        return texts(s);
    };
    // The checks stop at the first failure, so one message appears at a time. Code, duplicate and
    // work category are brought up one after the other by correcting the previous fault.
    EXPECT_EQ(commit(), QStringList{u"コードNoを入力して下さい。"_s});
    Masters::set(c, "KOSYU_CD", u"K01"_s);
    EXPECT_EQ(commit(), QStringList{u"No： K01 はすでに登録されています。"_s});
    Masters::set(c, "KOSYU_CD", u"K02"_s);
    d->CB_KUBUN->setCurrentIndex(1);
    // Setting the index from code does not raise activated(), which Qt sends for a user's choice.
    // The signal is sent by hand so that the dialog reacts to the new category.
    emit d->CB_KUBUN->activated(1);
    EXPECT_TRUE(d->DBE_G_SYOZOKU_ID->isEnabled());
    EXPECT_EQ(commit(), QStringList{u"業務区分を選択して下さい。"_s});
    // A widget can hold the focus only in the active window, so the check is waived where the
    // test's window is not active.
    EXPECT_TRUE(d->DBE_G_SYOZOKU_ID->hasFocus() || !d->isActiveWindow());
    Masters::set(c, "G_SYOZOKU_ID", K(1));
    EXPECT_EQ(d->DBE_SYOZOKU_NAME->text(), u"施設警備業務"_s);
    // Back to the basic category: the work category goes.
    d->CB_KUBUN->setCurrentIndex(0);
    emit d->CB_KUBUN->activated(0);
    // Without this a course switched back to basic would keep a work category that can no longer
    // be seen or changed in the disabled box.
    EXPECT_TRUE(c.fieldByName(u"G_SYOZOKU_ID"_s).isNull());
    Masters::set(c, "KOSYU_NAME", u"  護身用具の使用方法 "_s);
    // The line break between the two lines has to survive, and the three at the end have to go.
    Masters::set(c, "NAIYO", u"一行目\r\n二行目\r\n\r\n\r\n"_s);
    EXPECT_TRUE(commit().isEmpty());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(u"SELECT KOSYU_NAME FROM T_KOSYU WHERE KOSYU_CD = 'K02'"_s).toString(), u"護身用具の使用方法"_s);
    EXPECT_EQ(committed(u"SELECT NAIYO FROM T_KOSYU WHERE KOSYU_CD = 'K02'"_s).toString(), u"一行目\r\n二行目"_s);
    EXPECT_TRUE(committed(u"SELECT G_SYOZOKU_ID FROM T_KOSYU WHERE KOSYU_CD = 'K02'"_s).isNull());
    EXPECT_EQ(committed(u"SELECT KUBUN_ID FROM T_KOSYU WHERE KOSYU_CD = 'K02'"_s).toInt(), 0);
    // Course 1 already exists, so the highest key plus one is 2.
    EXPECT_EQ(committed(u"SELECT KOSYU_ID FROM T_KOSYU WHERE KOSYU_CD = 'K02'"_s).toString(), K(2));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '教育内容' AND LOG_STATE = '新規'"_s).toInt(), 1);

    // Editing with the code it was opened with passes the duplicate check.
    auto e = courseDialog(K(1), u"K01"_s);
    Masters::set(e->dataSet(), "HOUHOU", u"講義"_s);
    Msg::Script s;
    e->A_COMMITExecute();
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_TRUE(e->CommitFlg());
}

TEST_F(Masters, CourseChangedElsewhereIsNotSavedAndKeepsTheEdits)
{
    addCourse(1, u"K01"_s, u"基本原則"_s, 0);
    auto d = courseDialog(K(1), u"K01"_s);
    // The order matters: the dialog has loaded the row and holds an unsaved edit before another
    // user's change reaches the table.
    Masters::set(d->dataSet(), "KOSYU_NAME", u"新しい名前"_s);
    exec(u"UPDATE T_KOSYU SET KOSYU_NAME = '他の人' WHERE KOSYU_ID = '0000000001'"_s);
    Msg::Script s;
    d->A_COMMITExecute();
    EXPECT_EQ(texts(s), QStringList{u"登録エラーが発生しました。"_s});
    EXPECT_FALSE(d->CommitFlg());
    // The typed name remains in the dialog, so the user loses nothing by the failed save, and no
    // log entry claims a change that was not made.
    EXPECT_EQ(d->dataSet().fieldByName(u"KOSYU_NAME"_s).asString(), u"新しい名前"_s);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), 0);
}

TEST_F(Masters, ANewCourseDrawsItsKeyAgainAtEverySave)
{
    auto d = courseDialog();
    Masters::set(d->dataSet(), "KOSYU_CD", u"K05"_s);
    // Another workstation saves a course with the key this one would draw.
    exec(u"INSERT INTO T_KOSYU (KOSYU_ID, KOSYU_CD) VALUES ('0000000001', 'X')"_s);
    Msg::Script s;
    d->A_COMMITExecute();
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_EQ(committed(u"SELECT KOSYU_ID FROM T_KOSYU WHERE KOSYU_CD = 'K05'"_s).toString(), K(2));
}

// ------------------------------------------------------------------ content dialog

TEST_F(Masters, ContentNeedsAWorkCategoryAndLosesTrailingLineBreaks)
{
    TF_shido_sub d;
    d.SetShidoId(QString());
    d.SetMode(EditDialog::Mode::New);
    d.show();
    ds::ClientDataSet &c = d.dataSet();
    // These fields are filled so that the missing work category is the one thing left to stop the
    // first save.
    for (const char *f : {"TANTO_GYOMU", "SHIDO_JIKOU", "SHIDO_HOU", "SHIDO_BASYO"}) Masters::set(c, f, u"あ"_s);
    Masters::set(c, "SHIDO_CD", u"S1"_s);
    Masters::set(c, "BIKOU", u"一\r\n二\r\n\r\n\r\n"_s);
    {
        Msg::Script s;
        d.A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{u"業務区分を選択して下さい。"_s});
    }
    Masters::set(c, "G_SYOZOKU_ID", K(2));
    Msg::Script s;
    d.A_COMMITExecute();
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_SHIDO"_s).toString(), u"一\r\n二"_s);
    // The log entry's BIKOU holds "あ", so it is taken from one of the fields filled above and not
    // from the content's own BIKOU, which has two lines.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '指導内容' AND BIKOU = 'あ'"_s).toInt(), 1);
}

// ------------------------------------------------------------------ deletes

TEST_F(Masters, CourseDeleteChecksItsReferencesFirst)
{
    addCourse(1, u"K01"_s, u"基本原則"_s, 0);
    // The first case has both references and expects the plan's message, which shows that plans
    // are checked before records. The second removes the plan so that the record check is reached.
    const struct { bool plan, record; const char *message; } cases[] = {
        {true, true, "教育計画データで使用されているので削除できません。"},
        {false, true, "教育実施データで使用されているので削除できません。"},
    };
    for (const auto &c : cases) {
        exec(u"DELETE FROM T_KYOIKU_K_SUB"_s);
        exec(u"DELETE FROM T_KYOIKU_J_SUB"_s);
        if (c.plan) exec(u"INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_ID) VALUES ('1', '1', :K)"_s, {{u"K"_s, K(1)}});
        if (c.record) exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_ID) VALUES ('1', '1', :K)"_s, {{u"K"_s, K(1)}});
        TF_kosyu w;
        showActive(&w);
        // The list is filled some time after the window is shown, and the delete needs a current
        // course, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.list().isActive(); }));
        Msg::Script s;
        w.A_DELETEExecute();
        // No answer is scripted because no question may come: a course in use is refused before
        // the user is asked.
        EXPECT_EQ(texts(s), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KOSYU"_s).toInt(), 1);
    }
    exec(u"DELETE FROM T_KYOIKU_J_SUB"_s);
    TF_kosyu w;
    showActive(&w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.list().isActive(); }));
    Msg::Script s;
    s.answer(Msg::Yes);
    w.A_DELETEExecute();
    // With both references gone the question names the course by code and name, and the yes
    // removes it and leaves one log entry.
    EXPECT_EQ(texts(s), QStringList{u"K01 基本原則 を削除してよろしいですか？"_s});
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KOSYU"_s).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '削除' AND TABLE_NAME = '教育内容'"_s).toInt(), 1);
}

// ------------------------------------------------------------------ pickers

TEST_F(Masters, CoursePickerFiltersAndChoosesNothingFromAnEmptyList)
{
    addCourse(1, u"K01"_s, u"基本原則"_s, 0);
    addCourse(2, u"K02"_s, u"施設警備の方法"_s, 1, K(1));
    addCourse(3, u"K03"_s, u"交通誘導の方法"_s, 1, K(2));
    addCourse(4, u"K04"_s, u"基本と施設"_s, 0, K(1));
    TF_kosyu_list p;
    // The picker has not been shown, so visibility is asked relative to it; isVisible() would be
    // false for any of its controls.
    EXPECT_FALSE(p.E_ID->isVisibleTo(&p));
    // Category and work category apply together. K01 is basic without a work category and K02 is
    // W1 but duty-specific, so K04 is left.
    p.SetKubunId(u"0"_s);
    p.SetGSyozokuId(K(1));
    p.KOSYU_LIST_OPEN(QString());
    EXPECT_EQ(column(p.list(), "KOSYU_CD"), QStringList{u"K04"_s});
    p.SetKubunId(u"1"_s);
    p.SetGSyozokuId(K(2));
    p.KOSYU_LIST_OPEN(u"K0"_s);
    EXPECT_EQ(column(p.list(), "KOSYU_CD"), QStringList{u"K03"_s});
    p.KOSYU_LIST_OPEN(u"K9"_s);
    // Choosing from an empty list must close the picker without reporting a choice, since there is
    // no row whose key could be handed back.
    p.Choose();
    EXPECT_FALSE(p.OkFlg);
    EXPECT_TRUE(p.isVisible() == false);

    main->A(u"A_M_KOSYU"_s)->setEnabled(false);
    TF_kosyu_list q;
    q.KOSYU_LIST_OPEN(QString());
    Msg::Script s;
    q.A_INSERTExecute();
    EXPECT_EQ(texts(s), QStringList{u"実行する権限がありません。"_s});
}

TEST_F(Masters, ImplementerPickerListsEveryoneAndFilters)
{
    // The readings cover the edges of the kana tabs: "ば" and "ぱ" next to "は", and "を" and "ん" next
    // to "わ". Guard 2 left in 2001 and must still be listed.
    addGuard(1, u"0001"_s, u"林"_s, u"はやし"_s);
    addGuard(2, u"0002"_s, u"馬場"_s, u"ばば"_s, K(1), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));   // retired
    addGuard(3, u"0003"_s, u"朴"_s, u"ぱく"_s);
    addGuard(4, u"0004"_s, u"渡辺"_s, u"わたなべ"_s);
    addGuard(5, u"0005"_s, u"小川"_s, u"をがわ"_s);
    addGuard(6, u"0006"_s, u"ン堂"_s, u"んどう"_s);
    addGuard(7, u"0007"_s, u"佐藤"_s, u"さとう"_s);
    exec(u"INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('0000000001', '1', '施設警備2級')"_s);
    exec(u"INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('0000000002', '2', '交通誘導2級')"_s);
    // Guard 1 gets the first qualification and guard 3 the second; the others have none.
    exec(u"INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID) VALUES ('0000000001', :S, '0000000001')"_s, {{u"S"_s, K(1)}});
    exec(u"INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID) VALUES ('0000000002', :S, '0000000002')"_s, {{u"S"_s, K(3)}});
    // Read in again before the picker is built, so that its qualification box offers the two new
    // entries.
    lookup->CDS_T_SYUBETSU.refresh();
    TF_kyoiku_syain_list p;
    p.SYAIN_LIST_OPEN(QString());
    EXPECT_EQ(p.list().visibleRowCount(), 7);
    const struct { const char *tab; QStringList readings; } tabs[] = {
        {"は", {u"はやし"_s, u"ばば"_s, u"ぱく"_s}},
        {"わ", {u"わたなべ"_s, u"をがわ"_s, u"んどう"_s}},
    };
    for (const auto &t : tabs) {
        // The tab is looked up by its caption, so the test does not depend on the tabs' positions.
        for (int i = 0; i < p.TC_KANA->count(); ++i)
            if (p.TC_KANA->tabText(i) == QString::fromUtf8(t.tab)) p.TC_KANA->setCurrentIndex(i);
        p.SYAIN_LIST_OPEN(QString());
        QStringList listed = column(p.list(), "SYAIN_NAME_KANA");
        QStringList expected = t.readings;
        // Both lists are sorted because the test is about who is listed and not in what order.
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected) << t.tab;
    }
    p.TC_KANA->setCurrentIndex(0);
    // "資格" "でない": guards without that qualification, those without any included.
    p.CB_SHIKAKU->setCurrentIndex(p.CB_SHIKAKU->findText(u"施設警備2級"_s));
    EXPECT_TRUE(p.CB3->isEnabled());
    p.CB3->setCurrentIndex(1);
    p.SYAIN_LIST_OPEN(QString());
    // Seven guards less guard 1. Guard 3 stays because his qualification is a different one.
    EXPECT_EQ(p.list().visibleRowCount(), 6);
    EXPECT_FALSE(column(p.list(), "SYAIN_CD").contains(u"0001"_s));
    p.CB_SHIKAKU->setCurrentIndex(0);
    // Without a qualification there is nothing to negate, so the second box is disabled and goes
    // back to its first entry. A leftover "でない" would otherwise apply to the next choice.
    EXPECT_FALSE(p.CB3->isEnabled());
    EXPECT_EQ(p.CB3->currentIndex(), 0);

    // A code no listed guard has: filtered by it, shown in the search text, even after "氏名".
    p.CB_COL->setCurrentIndex(1);
    TF_kyoiku_syain_list q;
    // Starts on the other search column on purpose: picking by code has to switch back to the
    // first one.
    q.CB_COL->setCurrentIndex(1);
    Msg::Script s;
    s.dialog([&](QDialog *) {
        EXPECT_EQ(q.E_ID->text(), u"000"_s);
        EXPECT_EQ(q.CB_COL->currentIndex(), 0);
        // "000" is no guard's full code, but all seven codes begin with it, so the filter keeps
        // everyone.
        EXPECT_EQ(q.list().visibleRowCount(), 7);
        // Moves to the retired guard before choosing, so the key returned below must come from the
        // current row and not from the first.
        q.list().locate(u"SYAIN_CD"_s, u"0002"_s);
        q.Choose();
        return int(QDialog::Accepted);
    });
    const PickerDialog::Pick pick = q.PickForCode(u"000"_s);
    EXPECT_TRUE(pick.chosen);
    EXPECT_EQ(pick.key, K(2));   // a retired guard is chosen
}

TEST_F(Masters, ImplementerPickerRefusesDeletingAnImplementerBeforeAsking)
{
    addGuard(1, u"0001"_s, u"林"_s, u"はやし"_s);
    // A plan line names the guard as its implementer, which is the reference that must block the
    // delete.
    exec(u"INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, J_SYAIN_ID) VALUES ('1', '1', :S)"_s, {{u"S"_s, K(1)}});
    TF_kyoiku_syain_list p;
    p.SYAIN_LIST_OPEN(QString());
    showActive(&p);
    p.RxDBGrid1->setFocus();
    Msg::Script s;
    p.A_DELETEExecute();
    // A single warning means that the refusal came before any question, and the guard is still in
    // the table afterwards.
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_TRUE(s.records[0].text.contains(u"教育計画"_s));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_SYAIN"_s).toInt(), 1);
    p.reject();
}

}
