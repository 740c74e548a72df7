// The training plan editor and its implementer-mode dialog.
#include "TrainingFixture.h"

#include "core/TDM_db_lookup.h"
#include "training/TF_kosyu_list.h"
#include "training/TF_kyoiku_k_option.h"
#include "training/TF_kyoiku_k_sub.h"
#include "ui/DbTextControls.h"
#include "training/TF_kyoiku_naiyo.h"
#include "ui/DetailGrid.h"
#include "ui/FramedGridDelegate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Fixture for driving the real editor against a test database. Rows are written by SQL, an editor
// is opened on them, edits go through the shared datasets behind plan() and lines(), and
// committed() reads back what was stored. Those datasets belong to kyoiku, not to the dialog, so a
// test that does not commit ends its editor with CANCEL_SUB before another one uses them.
class PlanEditor : public TrainingFixture {
protected:
    PlanEditor() : TrainingFixture(u"training-plan-editor"_s) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        addGuard(1, u"G01"_s, u"見本　太郎"_s, u"みほん"_s);
        addGuard(2, u"G02"_s, u"見本　花子"_s, u"みほん"_s);
        // A fixed day makes the defaults of a new plan predictable: its date is 2025-06-10 and its
        // NENDO is 2025.
        kyoiku->today = [] { return QDate(2025, 6, 10); };
    }
    // An empty id opens a new plan, any other id edits the stored one. The id and the copy source
    // are handed over before SetMode and show, so that they are in place when the dialog fills
    // itself.
    std::unique_ptr<TF_kyoiku_k_sub> editor(const QString &id, ds::ClientDataSet *copy = nullptr)
    {
        auto d = std::make_unique<TF_kyoiku_k_sub>();
        d->SetKeikakuId(id);
        if (copy) {
            d->SetCopyFlg(true);
            d->SetCopyDataSet(copy);
        }
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        d->show();
        return d;
    }
    // A stored plan with one hand-written line, its editor active and its grid focused.
    std::unique_ptr<TF_kyoiku_k_sub> oneLineEditor()
    {
        storedPlan(1, u"現任教育"_s, 0, {});
        addLine(1, 1, {}, 1, 1, 1, {}, u"手書き"_s);
        auto d = editor(K(1));
        // The window has to be active before setFocus, since a widget gets the keyboard focus only
        // in an active window.
        showActive(d.get());
        d->RxDBGrid1->setFocus();
        return d;
    }
    // Runs the save with a message script in place and returns the messages it raised. An empty
    // list means that no check and no conflict spoke up.
    static QStringList commit(TF_kyoiku_k_sub &d)
    {
        Msg::Script s;
        d.A_COMMITExecute();
        return texts(s);
    }
    static void choose(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to run what hangs on it.
        emit box->activated(index);
    }
    void setFormat(const QString &format)
    {
        // An empty format is stored as NULL, the state of a company that has not chosen a mode.
        // The lookup set is refreshed afterwards because it would otherwise go on holding the old
        // row.
        exec(u"UPDATE T_KAISYA SET KYOIKU_K_FORMAT = :F"_s, {{u"F"_s, format.isEmpty() ? QVariant() : QVariant(format)}});
        lookup->CDS_T_KAISYA.refresh();
    }
    // A stored plan of the given kind and category (keys beyond those new plans draw).
    void storedPlan(int id, const QString &kind, int kubun, const QVariant &work)
    {
        // Several tests lean on these fixed values: HANKI 1 is the first half, the implementer's
        // name fills the panel, and the SEKININSYA_NAME given here must be missing from a copy.
        exec(u"INSERT INTO T_KYOIKU_K (KEIKAKU_ID, KEIKAKU_NAME, KEIKAKU_DATE, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, NENDO,"
               " HANKI, JIKI, BIKOU, SYOZOKU_ID, S_SYAIN_ID, J_SYAIN_NAME, SEKININSYA_NAME) VALUES (:I, '年間計画',"
               " '2024-04-01', :S, :K, :G, 2024, 1, '4月～9月', '備考', '0000000001', '0000000001', '見本　太郎',"
               " '旧責任者')"_s,
             {{u"I"_s, K(id)}, {u"S"_s, kind}, {u"K"_s, kubun}, {u"G"_s, work}});
    }
    void addLine(int plan, int sub, const QVariant &course, double h1, double h2, double h3, const QVariant &implementer,
                 const QString &name)
    {
        // The course name is a fixed text that differs from the register's names, so a test can
        // tell a name kept from the line from one looked up.
        exec(u"INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_ID, KOSYU_NAME, JIKAN1, JIKAN2, JIKAN3,"
               " J_SYAIN_ID, J_SYAIN_NAME) VALUES (:P, :S, :C, '行', :J1, :J2, :J3, :JS, :JN)"_s,
             {{u"P"_s, K(plan)}, {u"S"_s, K(sub)}, {u"C"_s, course}, {u"J1"_s, h1}, {u"J2"_s, h2}, {u"J3"_s, h3},
              {u"JS"_s, implementer}, {u"JN"_s, name}});
    }
    ds::ClientDataSet &plan() { return kyoiku->CDS_KYOIKU_K; }
    ds::ClientDataSet &lines() { return kyoiku->CDS_KYOIKU_K_SUB; }
};

TEST_F(PlanEditor, TheCategoryRuleAndTheChecksInOrder)
{
    auto d = editor(QString());
    showActive(d.get());
    EXPECT_EQ(d->P_KUBUN->text(), u"新規"_s);
    EXPECT_EQ(d->CB_KUBUN->currentText(), u"基本教育"_s);
    EXPECT_FALSE(d->DBE_G_SYOZOKU_ID->isEnabled());
    EXPECT_EQ(plan().fieldByName(u"KEIKAKU_DATE"_s).value().toDateTime().date(), QDate(2025, 6, 10));
    EXPECT_TRUE(d->A_PRINT->isEnabled());

    // The save stops at the first check that fails, giving one message and putting the focus on
    // the control concerned. Each step below mends just that fault, so the next commit must run
    // into the next check: name, kind, then work category.
    EXPECT_EQ(commit(*d), QStringList{u"計画名を入力して下さい。"_s});
    EXPECT_TRUE(d->DBCB_KEIKAKU_NAME->hasFocus());
    set(plan(), "KEIKAKU_NAME", u"新規計画"_s);
    EXPECT_EQ(commit(*d), QStringList{u"種別を選択して下さい。"_s});
    EXPECT_TRUE(d->DBCB_SHINNIN->hasFocus());
    set(plan(), "SHINNIN", u"現任教育"_s);
    choose(d->CB_KUBUN, 1);
    EXPECT_TRUE(d->DBE_G_SYOZOKU_ID->isEnabled());
    EXPECT_EQ(commit(*d), QStringList{u"業務別教育の業務区分を選択して下さい。"_s});
    EXPECT_TRUE(d->DBE_G_SYOZOKU_ID->hasFocus());
    set(plan(), "G_SYOZOKU_ID", K(1));
    EXPECT_FALSE(d->DBE_G_SYOZOKU_NAME->text().isEmpty());
    // Back to the basic category: the work category goes.
    choose(d->CB_KUBUN, 0);
    // The key has to be cleared and not merely disabled, or a basic plan would be saved with the
    // work category picked earlier.
    EXPECT_TRUE(plan().fieldByName(u"G_SYOZOKU_ID"_s).isNull());
    EXPECT_FALSE(d->DBE_G_SYOZOKU_ID->isEnabled());
    // A basic plan without work category and without lines saves.
    EXPECT_EQ(commit(*d), QStringList());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_FALSE(d->EditFlg());
    EXPECT_EQ(committed(u"SELECT KEIKAKU_NAME || '|' || KUBUN_ID || '|' || NENDO FROM T_KYOIKU_K"_s).toString(),
              u"新規計画|0|2025"_s);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_K_SUB"_s).toInt(), 0);
}

// The half list written back (position -> HANKI).
TEST_F(PlanEditor, TheHalfIsWrittenBack)
{
    storedPlan(1, u"現任教育"_s, 0, {});
    // The third position stands for no half and must be stored as NULL, not as 3.
    const struct { int position; QVariant stored; } cases[] = {{0, 1}, {1, 2}, {2, QVariant()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        // A fresh editor is opened for each case on the same plan, so every pass starts from what
        // the previous one saved.
        auto d = editor(K(1));
        d->CB_HANKI->setCurrentIndex(c.position);
        EXPECT_EQ(commit(*d), QStringList());
        EXPECT_EQ(committed(u"SELECT HANKI FROM T_KYOIKU_K"_s), c.stored);
    }
}

// KYOIKU_K_FORMAT -> what the editor shows.
TEST_F(PlanEditor, TheImplementerModeShowsColumnsOrThePanel)
{
    storedPlan(1, u"現任教育"_s, 0, {});
    // A company without a stored format is treated like the together format: the panel shows and
    // both implementer columns are hidden.
    const struct { QString format; bool columns; } cases[] = {
        {TF_kyoiku_k_sub::perLineFormat(), true},
        {TF_kyoiku_k_sub::togetherFormat(), false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        setFormat(c.format);
        auto d = editor(K(1));
        EXPECT_EQ(!d->RxDBGrid1->isColumnHidden(d->RxDBGrid1->ColumnOf(u"J_SYAIN_ID"_s)), c.columns);
        EXPECT_EQ(!d->RxDBGrid1->isColumnHidden(d->RxDBGrid1->ColumnOf(u"J_SYAIN_NAME"_s)), c.columns);
        EXPECT_EQ(d->P_J_SYAIN->isVisible(), !c.columns);
        if (!c.columns) EXPECT_EQ(d->DBM_J_SYAIN_NAME->toPlainText(), u"見本　太郎"_s);
        d->CANCEL_SUB();
    }

    // The option dialog: per line chosen and confirmed; the open editor follows at once.
    auto d = editor(K(1));
    // The last case left the format NULL, so this editor starts with the panel, and the option
    // dialog must open with RB_MATOME checked.
    ASSERT_TRUE(d->P_J_SYAIN->isVisible());
    {
        Msg::Script s;
        s.dialog([](QDialog *dlg) {
            auto *o = qobject_cast<TF_kyoiku_k_option *>(dlg);
            EXPECT_TRUE(o && o->RB_MATOME->isChecked());
            if (!o) return 0;
            o->RB_KOBETSU->setChecked(true);
            o->BB_OK->click();
            return dlg->result();
        });
        // The script must be in place before the trigger, because the dialog opens and closes
        // inside this call.
        d->A_SETTING->trigger();
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    EXPECT_EQ(committed(u"SELECT KYOIKU_K_FORMAT FROM T_KAISYA"_s).toString(), TF_kyoiku_k_sub::perLineFormat());
    EXPECT_FALSE(d->P_J_SYAIN->isVisible());
    EXPECT_FALSE(d->RxDBGrid1->isColumnHidden(d->RxDBGrid1->ColumnOf(u"J_SYAIN_ID"_s)));
    // Changing the mode must not leave an entry in T_LOG.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), 0);

    // The company row changed elsewhere: the conflict, the dialog stays.
    exec(u"UPDATE T_KAISYA SET KYOIKU_K_FORMAT = 'x'"_s);
    // Unlike in setFormat, the lookup set is not refreshed after the update. The dialog still
    // works from the row as it was, so its save finds a different value in the table and reports
    // the conflict.
    TF_kyoiku_k_option o;
    o.show();
    o.RB_MATOME->setChecked(true);
    Msg::Script s;
    o.BB_OK->click();
    // The messages come back from the script with plain line feeds, so the expected text has its
    // CR LF pairs reduced to match.
    EXPECT_EQ(texts(s), QStringList{EditDialog::conflictText().replace(u"\r\n"_s, u"\n"_s)});
    EXPECT_TRUE(o.isVisible());
    EXPECT_FALSE(o.OkFlg);
    d->CANCEL_SUB();
}

// A copy: today's date, the source's lines in order with their own hours, names from the register.
TEST_F(PlanEditor, ACopyTakesTheLinesWithTheirOwnHoursAndFreshNames)
{
    addCourse(1, u"K1"_s, u"基本原則"_s, 0, {}, K(2));
    // The register's hours are 5, 3 and 2, while the first line has 4, 2 and 1. JIKAN1 reading 4
    // after the copy therefore proves that the hours came from the line and not from the course.
    exec(u"UPDATE T_KOSYU SET JIKAN1 = 5, JIKAN2 = 3, JIKAN3 = 2"_s);
    storedPlan(51, u"現任教育"_s, 0, {});
    addLine(51, 1, K(1), 4, 2, 1, {}, u"打ち込み"_s);
    addLine(51, 2, K(1), 1, 1, 1, K(1), u"旧姓　太郎"_s);
    addLine(51, 3, K(1), 2, 2, 2, {}, u"手書きの名"_s);
    exec(u"UPDATE T_SYAIN SET SYAIN_NAME = '改名　太郎' WHERE SYAIN_ID = '0000000001'"_s);
    // Without the refresh the lookup set would still hold the old name, and the copy could not
    // show the new one.
    lookup->CDS_T_SYAIN.refresh();
    ds::ClientDataSet &source = kyoiku->CDS_Q_KYOIKU_K;
    source.open();
    // The copy is taken from the record the source stands on, so the set must be placed on plan 51
    // before the editor opens.
    ASSERT_TRUE(source.locate(u"KEIKAKU_ID"_s, K(51)));
    auto d = editor(QString(), &source);
    EXPECT_EQ(plan().fieldByName(u"KEIKAKU_DATE"_s).value().toDateTime().date(), QDate(2025, 6, 10));
    EXPECT_EQ(plan().fieldByName(u"KEIKAKU_NAME"_s).asString(), u"年間計画"_s);
    EXPECT_EQ(plan().fieldByName(u"NENDO"_s).asInteger(), 2024);
    EXPECT_EQ(d->CB_HANKI->currentText(), u"前期"_s);
    EXPECT_EQ(column(lines(), "JIKAN1"), (QStringList{u"4"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(column(lines(), "JIKAN3"), (QStringList{u"1"_s, u"1"_s, u"2"_s}));
    // The second line has an implementer code and gets the current name from the register. The
    // first and third have a typed name without a code, and such names are not carried over.
    EXPECT_EQ(column(lines(), "J_SYAIN_NAME"), (QStringList{QString(), u"改名　太郎"_s, QString()}));
    EXPECT_EQ(column(lines(), "KOSYU_NAME"), (QStringList{u"行"_s, u"行"_s, u"行"_s}));
    EXPECT_EQ(lines().recNo(), 1);
    EXPECT_EQ(commit(*d), QStringList());
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KYOIKU_K"_s).toInt(), 2);
    // The person in charge is left empty on the copy although the source has one, and the source
    // row is shut out by its key.
    EXPECT_EQ(committed(u"SELECT SEKININSYA_NAME FROM T_KYOIKU_K WHERE KEIKAKU_ID <> '0000000051'"_s), QVariant());
}

TEST_F(PlanEditor, LinesPickRestrictedCoursesAndPaintTheirKind)
{
    addCourse(1, u"B1"_s, u"基本"_s, 0);
    addCourse(2, u"W1"_s, u"施設"_s, 1, K(1));
    addCourse(3, u"W2"_s, u"交通"_s, 1, K(2));
    storedPlan(1, u"現任教育"_s, 1, K(1));
    // The negative JIKAN1 is there for the colour check at the end of the test.
    addLine(1, 1, {}, -1, 1, 1, {}, u"手書き"_s);
    auto d = editor(K(1));
    showActive(d.get());
    DetailGrid *g = d->RxDBGrid1;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"KOSYU_ID"_s)));
    QStringList listed;
    {
        Msg::Script s;
        s.dialog([&listed](QDialog *dlg) {
            auto *p = qobject_cast<TF_kosyu_list *>(dlg);
            if (p)
                for (int r = 0; r < p->list().visibleRowCount(); ++r)
                    listed << p->list().textAt(r, p->list().fieldByName(u"KOSYU_CD"_s), false);
            // Leaving the list with 0 is a cancelled pick, so the line's course must stay empty.
            // Of the three courses only W1 is listed: B1 is a basic one and W2 belongs to another
            // work category than the plan's K(1).
            return 0;
        });
        emit g->pickRequested();
    }
    EXPECT_EQ(listed, QStringList{u"W1"_s});
    EXPECT_TRUE(lines().fieldByName(u"KOSYU_ID"_s).isNull());

    // The implementer's name is read-only while the line has his code.
    EXPECT_FALSE(g->isReadOnlyCell(0, u"J_SYAIN_NAME"_s));
    set(lines(), "J_SYAIN_ID", K(2));
    EXPECT_TRUE(g->isReadOnlyCell(0, u"J_SYAIN_NAME"_s));
    // Entering the code also fills in the name from the register, replacing the hand-written one.
    EXPECT_EQ(lines().fieldByName(u"J_SYAIN_NAME"_s).asString(), u"見本　花子"_s);
    set(lines(), "J_SYAIN_ID", QVariant());
    EXPECT_FALSE(g->isReadOnlyCell(0, u"J_SYAIN_NAME"_s));
    lines().post();

    // "現任" red on a plan of "現任教育", the negative "一般" red too, "特例" not.
    const auto textColour = [g](const char *field) {
        // The handler changes the colours passed in by reference. Starting from black text means
        // that a cell it leaves alone comes back black.
        GridCellColors c{.background = Qt::white, .text = Qt::black};
        g->OnDrawColumnCell(g->model()->index(0, g->ColumnOf(QString::fromLatin1(field))), false, c);
        return c.text;
    };
    EXPECT_EQ(textColour("JIKAN3"), QColor(Qt::red));
    EXPECT_EQ(textColour("JIKAN2"), QColor(Qt::black));
    // The negative value is checked through the delegate's own colour callback. The assertion
    // comes first because calling an empty std::function throws.
    auto *cells = dynamic_cast<FramedGridDelegate *>(g->itemDelegate());
    ASSERT_TRUE(cells && cells->cellColors);
    GridCellColors negative;
    cells->cellColors(g->model()->index(0, g->ColumnOf(u"JIKAN1"_s)), false, negative);
    EXPECT_EQ(negative.text, QColor(Qt::red));
    d->CANCEL_SUB();
}

TEST_F(PlanEditor, AConflictKeepsTheEditsAndTheCloseBoxAlwaysAsks)
{
    storedPlan(1, u"現任教育"_s, 0, {});
    addLine(1, 1, {}, 1, 1, 1, {}, u"手書き"_s);
    {
        auto d = editor(K(1));
        Msg::Script s;
        // Nothing was edited, yet closing still asks. Cancel as the answer must keep the editor
        // open.
        s.answer(Msg::Cancel);
        d->close();
        EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
        EXPECT_TRUE(d->isVisible());
        // Esc does nothing.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        d->CANCEL_SUB();
    }
    auto d = editor(K(1));
    set(plan(), "KEIKAKU_NAME", u"改名"_s);
    lines().first();
    set(lines(), "HOUHOU", u"実技"_s);
    lines().post();
    // This changes the row behind the editor's back, so the values it loaded no longer match the
    // table when it saves.
    exec(u"UPDATE T_KYOIKU_K SET KEIKAKU_NAME = '他の端末'"_s);
    EXPECT_EQ(commit(*d), QStringList{EditDialog::conflictText().replace(u"\r\n"_s, u"\n"_s)});
    EXPECT_TRUE(d->isVisible());
    // The refused save must leave both the plan's edit and the line's edit in the datasets, so
    // that the clerk loses no typing.
    EXPECT_EQ(plan().fieldByName(u"KEIKAKU_NAME"_s).asString(), u"改名"_s);
    EXPECT_EQ(lines().fieldByName(u"HOUHOU"_s).asString(), u"実技"_s);
    d->CANCEL_SUB();
}

// A pasted text longer than the content column: "OK" says so and keeps the
// memo open with the whole text; what is stored is what the memo shows once
// it fits, never a cut the clerk did not see.
TEST_F(PlanEditor, AContentMemoLongerThanItsColumnIsRefusedWithAMessage)
{
    auto d = oneLineEditor();
    DetailGrid *g = d->RxDBGrid1;
    QStringList pasted;
    // A row has 15 full-width characters and 2 digits, 32 half-width units. Sixty rows make 1920,
    // well over the 800 allowed. The first twenty make 640, and 678 with 19 CR LF breaks, so the
    // shortened text fits.
    for (int i = 1; i <= 60; ++i) pasted << u"%1行目：巡回経路と無線連絡の手順"_s.arg(i, 2, 10, QChar(u'0'));
    const QString shortened = pasted.mid(0, 20).join(u'\n');
    Msg::Script s;
    // This answers the message raised by the first OK, which appears while the memo's own step is
    // still running.
    s.answer(Msg::Ok);
    bool refusedOpen = false, wholeKept = false;
    s.dialog([&](QDialog *dlg) {
        auto *memo = qobject_cast<TF_kyoiku_naiyo *>(dlg);
        if (!memo) return 0;
        memo->show();
        memo->M_NAIYO->setPlainText(pasted.join(u'\n'));
        memo->BB_OK->click();
        // The state is noted at once, because the same step goes on to shorten the text and close
        // the memo with a second OK.
        refusedOpen = memo->isVisible() && !memo->OkFlg();
        wholeKept = memo->M_NAIYO->toPlainText() == pasted.join(u'\n');
        memo->M_NAIYO->setPlainText(shortened);
        memo->BB_OK->click();
        return dlg->result();
    });
    g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"NAIYO"_s)));
    d->A_NAIYOExecute();
    ASSERT_EQ(s.records.size(), 2);   // the memo, its message
    EXPECT_EQ(s.records[1].text, u"入力された文字が長すぎます。（全角400文字・半角800文字まで）"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconError);
    EXPECT_TRUE(refusedOpen);
    EXPECT_TRUE(wholeKept);
    // The memo works with plain line feeds, while the field stores CR LF.
    EXPECT_EQ(lines().fieldByName(u"NAIYO"_s).asString(), QString(shortened).replace(u"\n"_s, u"\r\n"_s));
    d->CANCEL_SUB();
}

// The memo from a line's content; Alt+Enter breaks the line typed in the cell.
TEST_F(PlanEditor, TheContentMemoAndAltEnter)
{
    auto d = oneLineEditor();
    DetailGrid *g = d->RxDBGrid1;
    g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"NAIYO"_s)));
    // The second pass cancels with a different text, so the field must still hold what the first
    // pass stored. That is why both passes expect the same value.
    for (const bool ok : {true, false}) {
        Msg::Script s;
        s.dialog([ok](QDialog *dlg) {
            auto *memo = qobject_cast<TF_kyoiku_naiyo *>(dlg);
            if (!memo) return 0;
            memo->M_NAIYO->setPlainText(ok ? u"一行目\n二行目"_s : u"捨てる"_s);
            (ok ? memo->BB_OK : memo->BB_CANCEL)->click();
            return dlg->result();
        });
        // The cell is set again on each pass because the memo moves the grid on to HOUHOU, after
        // cancel as well as after OK.
        g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"NAIYO"_s)));
        d->A_NAIYOExecute();
        EXPECT_EQ(lines().fieldByName(u"NAIYO"_s).asString(), u"一行目\r\n二行目"_s);
        EXPECT_EQ(g->currentField(), u"HOUHOU"_s);
    }
    EXPECT_EQ(d->F_kyoiku_naiyo->pos(), d->naiyoPosition());

    g->setCurrentIndex(g->model()->index(0, g->ColumnOf(u"NAIYO"_s)));
    g->edit(g->currentIndex());
    // Opening the cell puts the focus on its line edit, which is how the test gets hold of it.
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(cell);
    cell->setText(u"abcdef"_s);
    cell->setCursorPosition(3);
    QTest::keyClick(cell, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(cell->text(), u"abc\r\ndef"_s);
    // The break goes in at position 3 and is two characters long, CR and LF, so the cursor ends at
    // 3 + 2 = 5, just before "def".
    EXPECT_EQ(cell->cursorPosition(), 5);
    d->CANCEL_SUB();
}

}
