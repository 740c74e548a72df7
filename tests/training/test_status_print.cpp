// The attendees' training status printed from the training record editor,
// checked on the preview's pages and a recording of the engine calls.
#include "TrainingFixture.h"

#include "training/TF_kyoiku_j_sub.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

const QString kShinnin = u"教育実施状況"_s, kHojo = u"警備員名簿補助用紙"_s;

class StatusPrint : public TrainingFixture {
protected:
    StatusPrint() : TrainingFixture(u"training-status-print"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        addGuard(1, u"A1"_s, u"受講　甲"_s, u"じゅこう"_s);
        addGuard(2, u"B1"_s, u"受講　乙"_s, u"じゅこう"_s);
        addGuard(3, u"C1"_s, u"受講　丙"_s, u"じゅこう"_s);
        // A: three basic new-hire lines in each half of 2010; B: in-service
        // lines only; C: six basic new-hire lines of one half.
        // (Keys above those a new record draws.)
        training(101, 1, u"新任教育（一般）"_s, 0, 1, 3);
        training(102, 1, u"新任教育（一般）"_s, 0, 2, 3);
        training(103, 2, u"現任教育"_s, 1, 1, 2);
        training(104, 3, u"新任教育（特例）"_s, 0, 1, 6);
        storeEditedRecord();
    }
    // A training record of 2010 attended by guard, with lines of 1 hour.
    void training(int id, int guard, const QString &kind, int kubun, int half, int lineCount)
    {
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, NENDO,"
               " HANKI) VALUES (:I, '研修', :D, :S, :K, :G, 2010, :H)"_s,
             {{u"I"_s, K(id)}, {u"D"_s, QDate(2010, half == 1 ? 5 : 11, 10)}, {u"S"_s, kind}, {u"K"_s, kubun},
              {u"G"_s, kubun ? QVariant(K(1)) : QVariant()}, {u"H"_s, half}});
        exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:I, :G)"_s, {{u"I"_s, K(id)}, {u"G"_s, K(guard)}});
        for (int l = 1; l <= lineCount; ++l)
            exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN, J_SYAIN_NAME)"
                   " VALUES (:I, :S, :N, 1, '講師')"_s,
                 {{u"I"_s, K(id)}, {u"S"_s, K(100 * id + l)}, {u"N"_s, u"講習%1-%2"_s.arg(id).arg(l)}});
    }
    // The record being edited: the three guards attend, its one line of 0
    // hours does not count among their training lines.
    void storeEditedRecord()
    {
        for (const char *table : {"T_KYOIKU_J_SUB", "T_KYOIKU_J_SYAIN", "T_KYOIKU_J"})
            exec(u"DELETE FROM "_s + QString::fromLatin1(table) + u" WHERE JISSHI_ID = '0000000050'"_s);
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, NENDO, HANKI)"
               " VALUES ('0000000050', '新任研修', '2011-01-20', '新任教育（一般）', 0, 2010, 2)"_s);
        exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN) VALUES ('0000000050',"
               " '0000009001', '挨拶', 0)"_s);
        for (int g = 1; g <= 3; ++g)
            exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000050', :G)"_s, {{u"G"_s, K(g)}});
    }
    std::unique_ptr<TF_kyoiku_j_sub> editor()
    {
        auto d = std::make_unique<TF_kyoiku_j_sub>();
        d->SetJisshiId(K(50));
        d->SetMode(EditDialog::Mode::Edit);
        d->show();
        d->Recorder = [this](const XlsCall &c) {
            calls << c;
            if (onCall) onCall(c);
        };
        return d;
    }
    // "教育実施状況（警備員名簿）" answered with answer; the preview's sheets kept.
    QStringList print(TF_kyoiku_j_sub &d, Msg::Answer answer = Msg::Yes)
    {
        Msg::Script s;
        s.answer(answer);
        s.dialog([this](QDialog *dlg) {
            if (auto *p = qobject_cast<TF_preview_vb *>(dlg)) {
                previewShown = true;
                for (int i = 1; i <= p->XlsReport1.pageCount(); ++i) sheets << p->XlsReport1.pageSheetName(i);
            }
            return int(QDialog::Rejected);
        });
        d.A_P_JYOKYO->trigger();
        QStringList shown;
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) {
                records << r;
                shown << r.text;
            }
        return shown;
    }
    // The pages (from 1) naming that guard.
    QList<int> pagesOf(const QString &name) const
    {
        QList<int> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == u"**SYAIN_NAME"_s && c.value == QVariant(name)) out << c.page;
        return out;
    }
    // The guard's training lines as the guard dialog's page reads them.
    int guardLines(int guard)
    {
        dm->CDS_SYAIN.close();
        dm->CDS_SYAIN.setParam(u"SYAIN_ID"_s, K(guard));
        dm->CDS_SYAIN.open();
        dm->SYAIN_KYOIKU_OPEN();
        return dm->CDS_SYAIN_KYOIKU.recordCount();
    }
    void reset()
    {
        calls.clear();
        sheets.clear();
        records.clear();
        previewShown = false;
        onCall = nullptr;
    }
    ds::ClientDataSet &record() { return kyoiku->CDS_KYOIKU_J; }
    ds::ClientDataSet &lines() { return kyoiku->CDS_KYOIKU_J_SUB; }

    QList<XlsCall> calls;
    std::function<void(const XlsCall &)> onCall;
    QStringList sheets;
    QList<Msg::Record> records;
    bool previewShown = false;
};

const QString kQuestion = u"保存します。よろしいですか？"_s;
const QString kNoLines = u"教育内容を入力してください。"_s;

// The status print as a table of situations: the question, the checks, the
// save with the half's position, the refusal of a record without lines and
// the title by the training kind.
TEST_F(StatusPrint, SituationsAndTheirResults)
{
    const QString conflict = EditDialog::conflictText().replace(u"\r\n"_s, u"\n"_s);
    struct Case {
        const char *situation;
        Msg::Answer answer;
        std::function<void(TF_kyoiku_j_sub &)> arrange;
        QStringList messages;
        bool saved;
        QStringList sheets;     // empty: no preview
        QVariant hanki;         // stored when saved
    };
    const QStringList newHire{kShinnin, kShinnin, kShinnin, kShinnin};
    const Case cases[] = {
        {"No to the question", Msg::No, [](TF_kyoiku_j_sub &) {}, {kQuestion}, false, {}, {}},
        {"a failing check", Msg::Yes, [this](TF_kyoiku_j_sub &) { set(record(), "JISSHI_NAME", QString()); },
         {kQuestion, u"実施名を入力して下さい。"_s}, false, {}, {}},
        {"changed by a second connection", Msg::Yes,
         [this](TF_kyoiku_j_sub &) {
             exec(u"UPDATE T_KYOIKU_J SET JISSHI_NAME = '他の端末' WHERE JISSHI_ID = '0000000050'"_s);
         },
         {kQuestion, conflict}, false, {}, {}},
        {"no course line", Msg::Yes, [this](TF_kyoiku_j_sub &) { lines().deleteRecord(); }, {kQuestion, kNoLines}, true,
         {}, 2},
        {"the half list on its empty entry", Msg::Yes, [](TF_kyoiku_j_sub &d) { d.CB_HANKI->setCurrentIndex(2); },
         {kQuestion}, true, newHire, 3},
        {"nothing chosen in the half list", Msg::Yes, [](TF_kyoiku_j_sub &d) { d.CB_HANKI->setCurrentIndex(-1); },
         {kQuestion}, true, newHire, 0},
        {"kind 現任教育", Msg::Yes, [this](TF_kyoiku_j_sub &) { set(record(), "SHINNIN", u"現任教育"_s); }, {kQuestion},
         true, {kHojo}, 2},
        {"kind 新任教育（特例）", Msg::Yes,
         [this](TF_kyoiku_j_sub &) { set(record(), "SHINNIN", u"新任教育（特例）"_s); }, {kQuestion}, true, newHire, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.situation);
        storeEditedRecord();
        reset();
        auto d = editor();
        set(record(), "BIKOU", u"印刷前の変更"_s);
        c.arrange(*d);
        EXPECT_EQ(print(*d, c.answer), c.messages);
        if (c.messages.size() > 1)
            EXPECT_EQ(records.last().icon, c.messages.last() == conflict ? Msg::IconError : Msg::IconWarning);
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J WHERE BIKOU = '印刷前の変更'"_s).toInt(), c.saved ? 1 : 0);
        EXPECT_EQ(previewShown, !c.sheets.isEmpty());
        EXPECT_EQ(sheets, c.sheets);
        EXPECT_TRUE(d->isVisible());
        // The edits stay in the editor; a save leaves it open and editing.
        EXPECT_EQ(record().fieldByName(u"BIKOU"_s).asString(), u"印刷前の変更"_s);
        EXPECT_FALSE(d->CommitFlg());
        EXPECT_TRUE(d->EditFlg());
        if (c.saved) {
            EXPECT_EQ(committed(u"SELECT HANKI FROM T_KYOIKU_J WHERE JISSHI_ID = '0000000050'"_s), c.hanki);
            EXPECT_EQ(committed(u"SELECT NINZU FROM T_KYOIKU_J WHERE JISSHI_ID = '0000000050'"_s).toInt(), 3);
            EXPECT_EQ(d->P_KUBUN->text(), u"修正"_s);
            EXPECT_EQ(d->P_KUBUN->palette().color(QPalette::WindowText), QColor(Qt::red));
        }
        d->CANCEL_SUB();
    }
}

// A new record is saved by the status print and then stands as "修正".
TEST_F(StatusPrint, ANewRecordIsSavedAndShownAsEdited)
{
    auto d = std::make_unique<TF_kyoiku_j_sub>();
    d->SetJisshiId(QString());
    d->SetJisshiDate(QDateTime(QDate(2011, 1, 21), QTime(0, 0)));
    d->show();
    EXPECT_EQ(d->P_KUBUN->text(), u"新規"_s);
    EXPECT_TRUE(d->A_PRINT->isEnabled());
    EXPECT_TRUE(d->A_P_JISSHIBO->isEnabled());
    EXPECT_TRUE(d->A_P_JYOKYO->isEnabled());
    set(record(), "JISSHI_NAME", u"新しい研修"_s);
    set(record(), "SHINNIN", u"新任教育（一般）"_s);
    EXPECT_EQ(print(*d), (QStringList{kQuestion, kNoLines}));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J WHERE JISSHI_NAME = '新しい研修'"_s).toInt(), 1);
    EXPECT_EQ(d->P_KUBUN->text(), u"修正"_s);
    // A second save updates the same record.
    set(record(), "BIKOU", u"二度目"_s);
    EXPECT_EQ(print(*d), (QStringList{kQuestion, kNoLines}));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J WHERE JISSHI_NAME = '新しい研修' AND BIKOU = '二度目'"_s).toInt(), 1);
    d->CANCEL_SUB();
}

// The batch over the three attendees: the sheets of A and C in one preview,
// none for B; a cancel after the first keeps A's; a failure while the second
// attendee is read again ends it with its message and no preview. Each
// guard's training lines are whole afterwards.
TEST_F(StatusPrint, TheBatchOverTheAttendees)
{
    auto d = editor();
    EXPECT_EQ(print(*d), QStringList{kQuestion});
    EXPECT_EQ(sheets, (QStringList{kShinnin, kShinnin, kShinnin, kShinnin}));
    EXPECT_EQ(pagesOf(u"受講　甲"_s), (QList<int>{1, 2}));
    EXPECT_EQ(pagesOf(u"受講　丙"_s), (QList<int>{3, 4}));
    EXPECT_TRUE(pagesOf(u"受講　乙"_s).isEmpty());
    EXPECT_FALSE(dm->CDS_SYAIN_KYOIKU.isActive());
    EXPECT_FALSE(dm->CDS_SYAIN.isActive());

    // "中止" pressed while A's sheets are built.
    reset();
    onCall = [](const XlsCall &c) {
        if (c.kind == XlsCall::PageAdd && F_progress) F_progress->SetCancelFlg(true);
    };
    EXPECT_EQ(print(*d), QStringList{kQuestion});
    EXPECT_EQ(sheets, (QStringList{kShinnin, kShinnin}));
    EXPECT_EQ(pagesOf(u"受講　甲"_s), (QList<int>{1, 2}));
    EXPECT_TRUE(F_progress.isNull() || !F_progress->isVisible());

    // The guard's data cannot be read again when the second attendee comes.
    reset();
    ds::ClientDataSet &guard = dm->CDS_SYAIN;
    const QString guardSql = guard.commandText();
    // (The attendees' display is suspended: the last call of A's pages is the hook.)
    onCall = [&](const XlsCall &c) {
        if (c.kind == XlsCall::PageEnd && c.page == 2)
            guard.setCommandText(u"SELECT * FROM T_NO_SUCH_TABLE WHERE SYAIN_ID = :SYAIN_ID"_s);
    };
    const QStringList shown = print(*d);
    guard.setCommandText(guardSql);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(records[1].icon, Msg::IconError);
    EXPECT_FALSE(previewShown);
    EXPECT_TRUE(F_preview_vb.isNull());
    EXPECT_TRUE(pagesOf(u"受講　丙"_s).isEmpty());
    EXPECT_EQ(pagesOf(u"受講　甲"_s), (QList<int>{1, 2}));
    EXPECT_FALSE(dm->CDS_SYAIN_KYOIKU.isFiltered());
    EXPECT_FALSE(dm->CDS_SYAIN_KYOIKU.isActive());

    // A template sheet that fails: the first attendee with new-hire lines ends it.
    reset();
    onCall = [](const XlsCall &c) {
        if (c.kind == XlsCall::PageAdd) throw xls::XlsError(u"シートがありません。"_s);
    };
    EXPECT_EQ(print(*d), (QStringList{kQuestion, u"シートがありません。"_s}));
    EXPECT_FALSE(previewShown);
    int added = 0;
    for (const XlsCall &c : calls) added += c.kind == XlsCall::PageAdd;
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(pagesOf(u"受講　甲"_s).isEmpty());

    EXPECT_EQ(guardLines(1), 6);
    EXPECT_EQ(guardLines(2), 2);
    EXPECT_EQ(guardLines(3), 6);
    d->CANCEL_SUB();
}

}
