// A training plan read into a training record, and the record's content memo.
#include "TrainingFixture.h"

#include "core/TDM_db_list.h"
#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_kyoiku_k_list.h"
#include "training/TF_kyoiku_naiyo.h"
#include "ui/DetailGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Edits a stored training record and reads a plan into it through the picker. SetUp stores the
// record with two lines and three attendees, each case adds its plan, editor() opens the record,
// and read() triggers the plan command with a scripted picker. record() and lines() look at the
// data sets being edited, committed() at what was saved.
class PlanReading : public TrainingFixture {
protected:
    PlanReading() : TrainingFixture(u"training-plan-reading"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        for (int g = 1; g <= 3; ++g) addGuard(g, u"G0%1"_s.arg(g), u"隊員　%1"_s.arg(g), u"たいいん"_s);
        addCourse(1, u"C1"_s, u"講習一"_s, 1, K(1));   // course hours 4/2/1
        addCourse(2, u"C2"_s, u"講習二"_s, 1, K(1));
        // The record: "新任教育（一般）", first half, two lines, three attendees.
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, NENDO, HANKI)"
               " VALUES ('0000000050', '元の実施', '2011-01-20', '新任教育（一般）', 0, 2010, 1)"_s);
        // Both lines have the same name, so any line left over after a plan is read would stand
        // out. Their keys, 901 and 902, are clear of those addPlan gives.
        for (int l = 1; l <= 2; ++l)
            exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN) VALUES ('0000000050', :S,"
                   " '元の行', 1)"_s,
                 {{u"S"_s, K(900 + l)}});
        for (int g = 1; g <= 3; ++g)
            exec(u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000050', :G)"_s, {{u"G"_s, K(g)}});
    }
    // A plan of 2010 and the given kind and half, with the three lines of the case.
    void addPlan(int id, const QVariant &kind, int half)
    {
        // Category flag, work category, implementer and remarks differ from the record, where they
        // are 0 or not set, so each value found later must have come from the plan.
        exec(u"INSERT INTO T_KYOIKU_K (KEIKAKU_ID, KEIKAKU_NAME, KEIKAKU_DATE, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, NENDO,"
               " HANKI, SYOZOKU_ID, S_SYAIN_ID, BIKOU) VALUES (:I, '計画の名', '2010-04-01', :S, 1, '0000000001',"
               " 2010, :H, '0000000001', '0000000002', '計画の備考')"_s,
             {{u"I"_s, K(id)}, {u"S"_s, kind}, {u"H"_s, half}});
        const struct { int sub; QVariant course; QVariant h1, h2, h3; } lines[] = {
            {1, K(1), 4, 2, 2}, {2, K(2), 3, 1, QVariant()}, {3, K(1), 1, 1, 0.5}};
        for (const auto &l : lines)
            exec(u"INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_ID, KOSYU_NAME, JIKAN1, JIKAN2,"
                   " JIKAN3) VALUES (:I, :S, :C, :N, :J1, :J2, :J3)"_s,
                 {{u"I"_s, K(id)}, {u"S"_s, K(id * 10 + l.sub)}, {u"C"_s, l.course}, {u"N"_s, u"計画行%1"_s.arg(l.sub)},
                  {u"J1"_s, l.h1}, {u"J2"_s, l.h2}, {u"J3"_s, l.h3}});
    }
    std::unique_ptr<TF_kyoiku_j_sub> editor()
    {
        auto d = std::make_unique<TF_kyoiku_j_sub>();
        // Key and mode are given before show(), so the editor comes up on the stored record.
        d->SetJisshiId(K(50));
        d->SetMode(EditDialog::Mode::Edit);
        d->show();
        return d;
    }
    // "計画書 ［F5］" choosing the plan listed first (or cancelling).
    // pickerHalf: the half the user then chooses in the picker (-1: the preset one).
    void read(TF_kyoiku_j_sub &d, bool choose, int *year = nullptr, int *half = nullptr, int pickerHalf = -1)
    {
        // The lambda copies the year and half pointers, which stay valid because trigger() returns
        // only after the picker is answered. Both presets are read before pickerHalf replaces the
        // half.
        Msg::Script s;
        s.dialog([=](QDialog *dlg) {
            auto *p = qobject_cast<TF_kyoiku_k_list *>(dlg);
            if (!p) return 0;
            if (year) *year = p->SE_NENDO->value();
            if (half) *half = p->CB_HANKI->currentIndex();
            if (pickerHalf >= 0) p->CB_HANKI->setCurrentIndex(pickerHalf);
            // The list is opened explicitly, so that Choose() takes the first plan for the half
            // just set.
            p->KYOIKU_K_LIST_OPEN();
            if (choose) p->Choose();
            return dlg->result();
        });
        d.A_KEIKAKU_READ->trigger();
    }
    ds::ClientDataSet &record() { return kyoiku->CDS_KYOIKU_J; }
    ds::ClientDataSet &lines() { return kyoiku->CDS_KYOIKU_J_SUB; }
};

TEST_F(PlanReading, APlanReplacesTheLinesWithTheHoursOfItsKind)
{
    addPlan(1, u"現任教育"_s, 1);
    auto d = editor();
    int year = 0, half = -1;
    read(*d, true, &year, &half);
    EXPECT_EQ(year, 2010);
    // The presets come from the record: year 2010, and half 1 as position 0.
    EXPECT_EQ(half, 0);
    EXPECT_EQ(record().fieldByName(u"JISSHI_NAME"_s).asString(), u"計画の名"_s);
    EXPECT_EQ(record().fieldByName(u"SHINNIN"_s).asString(), u"現任教育"_s);
    EXPECT_EQ(record().fieldByName(u"G_SYOZOKU_ID"_s).asString(), K(1));
    EXPECT_EQ(record().fieldByName(u"S_SYAIN_ID"_s).asString(), K(2));
    EXPECT_EQ(record().fieldByName(u"BIKOU"_s).asString(), u"計画の備考"_s);
    EXPECT_EQ(d->CB_KUBUN->currentIndex(), 1);
    EXPECT_EQ(column(lines(), "KOSYU_NAME"), (QStringList{u"計画行1"_s, u"計画行2"_s, u"計画行3"_s}));
    // The kind "現任教育" selects the third hours. A null there stays empty and does not become 0.
    EXPECT_EQ(column(lines(), "JIKAN"), (QStringList{u"2"_s, QString(), u"0.5"_s}));
    // Reading a plan replaces the lines but leaves the attendees alone.
    EXPECT_EQ(kyoiku->CDS_KYOIKU_J_SYAIN.recordCount(), 3);
    Msg::Script s;
    d->A_COMMITExecute();
    EXPECT_TRUE(texts(s).isEmpty()) << texts(s).join(u'|').toStdString();
    // The record's hours are the sum of its lines, the empty one adding nothing: 2 + 0.5 = 2.5.
    EXPECT_DOUBLE_EQ(committed(u"SELECT JIKAN FROM T_KYOIKU_J"_s).toDouble(), 2.5);
    // The head count is that of the three attendees, and the half is saved as 1.
    EXPECT_EQ(committed(u"SELECT NINZU || '|' || HANKI FROM T_KYOIKU_J"_s).toString(), u"3|1"_s);
    // The whole table is counted, so the two old lines must be gone from the database as well.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_J_SUB"_s).toInt(), 3);
}

// The plan's kind -> the hours its lines bring; the half saved is the list's.
TEST_F(PlanReading, AnEmptyKindBringsNoHoursAndTheHalfListDecides)
{
    addPlan(1, QVariant(), 2);
    auto d = editor();
    // The picker is preset to the record's half 1, which would not list a plan of half 2; position
    // 1 is therefore chosen first.
    read(*d, true, nullptr, nullptr, 1);
    EXPECT_EQ(column(lines(), "JIKAN"), (QStringList{QString(), QString(), QString()}));
    // Neither the plan's half nor the one chosen in the picker moves the editor's half list, so
    // the save below stores 1.
    EXPECT_EQ(d->CB_HANKI->currentText(), u"前期"_s);
    set(record(), "SHINNIN", u"現任教育"_s);
    Msg::Script s;
    d->A_COMMITExecute();
    EXPECT_EQ(committed(u"SELECT HANKI FROM T_KYOIKU_J"_s).toInt(), 1);
}

TEST_F(PlanReading, CancellingThePickerChangesNothing)
{
    addPlan(1, u"現任教育"_s, 1);
    auto d = editor();
    // The plan is listed but not chosen, so the picker ends without a result and the record must
    // keep its name and both lines.
    read(*d, false);
    EXPECT_EQ(record().fieldByName(u"JISSHI_NAME"_s).asString(), u"元の実施"_s);
    EXPECT_EQ(column(lines(), "KOSYU_NAME"), (QStringList{u"元の行"_s, u"元の行"_s}));
    d->CANCEL_SUB();
}

// The memo from a line: OK stores, キャンセル keeps; both go on to "教育方法". Alt+Enter breaks the line typed.
TEST_F(PlanReading, TheContentMemoAndAltEnterOfARecordLine)
{
    auto d = editor();
    showActive(d.get());
    DetailGrid *g = d->RxDBGrid1;
    g->setFocus();
    // The order matters: the first round stores a text, and the second must leave that same text
    // in place. Both rounds therefore expect the same value.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // The cell is selected again in each round, because the memo moves the grid on to the next
        // column.
        g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"NAIYO"_s)));
        Msg::Script s;
        s.dialog([ok](QDialog *dlg) {
            auto *memo = qobject_cast<TF_kyoiku_naiyo *>(dlg);
            if (!memo) return 0;
            memo->M_NAIYO->setPlainText(ok ? u"一行目\n二行目"_s : u"捨てる"_s);
            (ok ? memo->BB_OK : memo->BB_CANCEL)->click();
            return dlg->result();
        });
        emit g->pickRequested();
        // The memo works with a bare line feed, while the field holds CR LF.
        EXPECT_EQ(lines().fieldByName(u"NAIYO"_s).asString(), u"一行目\r\n二行目"_s);
        EXPECT_EQ(g->currentField(), u"HOUHOU"_s);
    }
    g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"NAIYO"_s)));
    g->edit(g->currentIndex());
    // The open cell editor takes the focus, which is how the test gets hold of it.
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(cell);
    cell->setText(u"abcdef"_s);
    cell->setCursorPosition(3);
    QTest::keyClick(cell, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(cell->text(), u"abc\r\ndef"_s);
    // The break goes in after "abc" as two characters, so the cursor moves from 3 to 5.
    EXPECT_EQ(cell->cursorPosition(), 5);
    d->CANCEL_SUB();
}

}
