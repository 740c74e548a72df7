/*
 * Exercises the search-condition dialog from its row declarations to the SQL it yields. A fixture
 * opens a fresh test database, loads the lookup data and builds a dialog from one shared set of
 * rows. Tests then tick and fill rows, and either compare the terms and bound values as text or
 * run them and compare the guards found. Where a dialog or message would block, the test first
 * queues callbacks or answers on a Msg::Script, and the callback then drives the window while
 * Execute() is running. Window placement, the pickers, the code lookups and the LIKE and amount
 * parsing are checked alongside, and the placement cases that need a window manager are skipped
 * without one.
 */
#include "core/Messages.h"
#include "core/LikePattern.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"
#include "support/WindowManager.h"
#include "ui/ConditionDialog.h"
#include "ui/WindowPlace.h"
#include "ui/ConditionRows.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/TF_calendar.h"
#include "ui/CaptionPanel.h"
#include "ui/Theme.h"
#include "ui/UpDown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace ConditionOp;
using K = ConditionKind;

// Derives all three columns from the prefix, so "SYOZOKU" gives SYOZOKU_ID, SYOZOKU_CD and
// SYOZOKU_NAME; a table with other column names can't use this helper. The search columns are
// listed code first and name second, and the wildcard test counts on that when it selects them by
// index 0 or 1.
std::unique_ptr<PickerDialog> codePicker(QWidget *parent, ds::ClientDataSet *list, const QString &table,
                                         const QString &prefix, const QString &caption,
                                         PickerDeclaration::Match match = PickerDeclaration::Match::Prefix)
{
    const QString key = prefix + QStringLiteral("_ID"), code = prefix + QStringLiteral("_CD"),
                  name = prefix + QStringLiteral("_NAME");
    return std::make_unique<PickerDialog>(
        PickerDeclaration{.formName = QStringLiteral("F_test_list"),
                          .caption = caption,
                          .clientSize = {262, 343},
                          .minimumSize = {246, 100},
                          .list = list,
                          .table = table,
                          .keyField = key,
                          .codeField = code,
                          .nameField = name,
                          .searchColumns = {{u"コードNo"_s, code}, {u"名称"_s, name}},
                          .match = match,
                          .columns = {{code, u"コードNo"_s, 80}, {name, caption, 160}}},
        parent);
}

// A guard search declared on the base alone: every kind of row.
ConditionDialogDeclaration guardConditions()
{
    // The rows must stay in the order of the Row enum below, because the tests address them by
    // that index. Adding or moving a row here without the same change there makes tests fill the
    // wrong row. The copy and picker callbacks reach the global data modules when they are called,
    // not when the declaration is built, so the modules have to exist while a dialog is in use.
    return {
        .formName = QStringLiteral("F_test_sql"),
        .caption = u"隊員抽出条件"_s,
        .prompt = u"隊員を一覧表示する条件を指定してください。"_s,
        .rows = {
            {.label = u"コードNo"_s, .column = "S.SYAIN_CD", .operators = {Is, IsNot}, .valueName = "E_SYAIN_CD",
             .ime = ImeMode::Close, .blank = ConditionBlank::Null},
            {.label = u"隊員名"_s, .column = "S.SYAIN_NAME", .valueName = "E_SYAIN_NAME"},
            {.label = u"所属"_s, .kind = K::Code, .column = "S.SYOZOKU_ID", .valueName = "E_SYOZOKU_CD",
             .blankText = "0", .unknownKey = "0",
             .codes = {.copy = [] { return &DM_db_lookup->CDS_T_SYOZOKU; },
                       .keyField = "SYOZOKU_ID", .codeField = "SYOZOKU_CD", .nameField = "SYOZOKU_NAME",
                       .picker = [](QWidget *p) {
                           // No match mode is given, so the default prefix match applies. That is
                           // why the picker opened on the code "B" later lists B1 and B2.
                           return codePicker(p, &DM_db_list->CDS_SYOZOKU_LIST, "T_SYOZOKU", "SYOZOKU", u"隊員所属リスト"_s);
                       }}},
            {.label = u"入社日"_s, .kind = K::Date, .column = "S.NYUSYA", .valueName = "E_NYUSYA", .startsToday = true},
            {.label = u"退職日"_s, .kind = K::Date, .column = "S.TAISYA", .valueName = "E_TAISYA",
             .orNull = {OnOrAfter}},
            {.label = u"給与計算"_s, .kind = K::Choice, .column = "S.KIHON_HOU", .valueName = "CB_KYUYO_CALC",
             .items = {u"月給"_s, u"日給"_s, u"時給"_s}, .orNull = {IsNot}},
            {.label = u"月給"_s, .kind = K::Amount, .column = "S.GEKKYU", .valueName = "E_GEKKYU"},
            {.label = u"電話番号"_s, .column = "S.TEL1", .valueName = "E_TEL1", .ime = ImeMode::Close,
             .containsLimit = 11},
            {.label = u"雇用区分"_s, .kind = K::Word, .column = "S.KOYO_KUBUN",
             .operators = {u"正社員"_s, u"パート"_s}},
            {.label = u"業務区分"_s, .kind = K::Code, .valueName = "E_G_SYOZOKU_CD", .param = "G_SYOZOKU_ID",
             .unknownKey = "0",
             .codes = {.copy = [] { return &DM_db_lookup->CDS_T_G_SYOZOKU; },
                       .keyField = "SYOZOKU_ID", .codeField = "SYOZOKU_CD", .nameField = "SYOZOKU_NAME"},
             .membership = {.table = "T_SYAIN_G_SYOZOKU", .linkColumn = "SYAIN_ID", .listedColumn = "S.SYAIN_ID",
                            .keyColumn = "SYOZOKU_ID"}},
            {.label = u"在籍する隊員のみ表示(&A)"_s, .kind = K::Flag, .sql = "S.TAISYA IS NULL"},
        }};
}

// Shown and active, so that its shortcuts and focus work.
void showActive(QWidget *w)
{
    // Activation is answered by the window system after a delay, so the wait comes last; without
    // it, focus checks and shortcut keys could meet a window that is not active yet. A timeout
    // counts as a failure but does not stop the test.
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// Indexes into the rows of guardConditions(), in the same order: Affiliation is 2, the third row
// declared. It is a plain enum so that the values pass as int to row() and SetUsed().
enum Row { Code, Name, Affiliation, Joined, Left, PayKind, Salary, Phone, Employment, WorkCategory, Active };

// Owns one test's settings, database, data modules and dialog. The dialog's rows reach into the
// modules, and the modules are created once the connection is open, so the objects are built in
// that order and released in reverse.
class ConditionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is redirected before any module or dialog exists, so whatever they read or
        // write there stays in this test's temporary directory.
        Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
        // Turns messages of every kind into warnings that a Msg::Script can record and answer. The
        // handler is shared by the whole process, so the previous one is kept and put back in
        // TearDown.
        previous = messages::setHandler([](messages::Kind, const QString &text) { Msg::Warning(text); });
        path = TestDatabase::createFresh(QStringLiteral("conditions-%1.fdb").arg(++counter));
        dm = std::make_unique<TDM_db_m>();
        dm->SQLC_DB.setDatabase(path);
        dm->SQLC_DB.open();
        lookup = std::make_unique<TDM_db_lookup>();
        list = std::make_unique<TDM_db_list>();
        // The key is a ten-digit, zero-filled string and the code is what a user types, so "A1"
        // stands for "0000000001". Two of the three codes begin with B, which lets a test search
        // for a prefix with more than one hit.
        exec("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', 'A1', :N)",
             {{"N", u"本社"_s}});
        exec("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000002', 'B1', :N)",
             {{"N", u"横浜"_s}});
        exec("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000003', 'B2', :N)",
             {{"N", u"川崎"_s}});
        // Comes after the inserts, so that the lookup copies hold A1, B1 and B2 for the code rows
        // to find. On failure the assertion leaves SetUp; gtest then omits the test body but still
        // runs TearDown, where resetting the empty dlg does nothing.
        ASSERT_TRUE(lookup->Master_Open());
        dlg = std::make_unique<ConditionDialog>(guardConditions());
    }
    void TearDown() override
    {
        // The reverse of the order in SetUp: the dialog goes before the modules its rows use, and
        // the modules before the database. The message handler is restored last, so a message
        // raised during the release still goes to the test's handler.
        dlg.reset();
        list.reset();
        lookup.reset();
        dm.reset();
        messages::setHandler(previous);
    }

    // Values are bound by name, with the colon only in the SQL: {"N", ...} fills :N.
    void exec(const QString &sql, const QVariantMap &params = {}) { TestDatabase::commit(dm->SQLC_DB, sql, params); }
    // A guard with the given columns besides its key and code.
    void addGuard(int id, const QString &code, QVariantMap columns = {})
    {
        // The map is taken by value, so adding the key and code leaves the caller's map alone.
        // Both replace entries of the same name if the caller passed them.
        columns.insert("SYAIN_ID", TDM_db_m::formatKey(id));
        columns.insert("SYAIN_CD", code);
        // A QVariantMap lists its keys in sorted order, so the two calls of keys() line up column
        // and placeholder. The first colon stands in the template and the separator supplies the
        // rest: SYAIN_CD and SYAIN_ID become "(SYAIN_CD, SYAIN_ID) VALUES (:SYAIN_CD, :SYAIN_ID)".
        exec(QStringLiteral("INSERT INTO T_SYAIN (%1) VALUES (:%2)")
                 .arg(columns.keys().join(QStringLiteral(", ")), columns.keys().join(QStringLiteral(", :"))),
             columns);
    }
    // The guards the ticked rows select, by code.
    QStringList search()
    {
        // Read from the dialog once, so that the SQL text and the values bound to it belong
        // together.
        const SqlConditions c = dlg->Conditions();
        // The test on the key holds for every guard that addGuard() writes; it is there to give
        // the AND terms something to follow. With no row ticked andTerms() is empty and the
        // statement is still valid. Otherwise it ends in a space, so ORDER BY can be appended
        // directly. Sorting by code makes the result comparable as a list.
        fb::Query q(dm->SQLC_DB, QStringLiteral("SELECT S.SYAIN_CD FROM T_SYAIN S WHERE S.SYAIN_ID IS NOT NULL ")
                                      + c.andTerms() + QStringLiteral("ORDER BY S.SYAIN_CD"));
        c.bindTo(q);
        q.exec();
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // Only this row ticked, with this operator and value.
    void only(int row, const QString &op, const QString &value = {})
    {
        // Unticked rows keep the values of earlier cases, so looping over cases also shows that
        // leftovers in those rows don't reach the conditions.
        for (int i = 0; i < dlg->rowCount(); ++i) dlg->SetUsed(i, i == row);
        set(row, op, value);
    }
    // Fills just the controls the row has, since kinds differ: a row without an operator list
    // skips that step and ignores op. Leaving the value out empties the edit box. It does not tick
    // the row, so a test can fill several rows after ticking them itself.
    void set(int row, const QString &op, const QString &value = {})
    {
        const ConditionDialog::Row &r = dlg->row(row);
        if (r.op) {
            const int at = r.op->findText(op);
            // findText() gives -1 for a word the row doesn't offer, and setting that index would
            // silently clear the list. The assertion leaves this helper only; the calling test
            // runs on.
            ASSERT_GE(at, 0) << op.toStdString();
            r.op->setCurrentIndex(at);
        }
        if (r.edit) r.edit->setText(value);
        // In a list that can't be edited, Qt ignores a text that matches no entry, so the previous
        // choice would stay.
        if (r.choice) r.choice->setCurrentText(value);
    }
    static QStringList texts(const Msg::Script &s)
    {
        QStringList out;
        for (const Msg::Record &r : s.records) out << r.text;
        return out;
    }

    // Static, because gtest creates a new fixture object for each test; the files are named
    // conditions-1.fdb, conditions-2.fdb and so on within one run.
    static inline int counter = 0;
    // Declared before the modules and the dialog, so it is destroyed after them and the settings
    // file outlives its users.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TDM_db_m> dm;
    std::unique_ptr<TDM_db_lookup> lookup;
    std::unique_ptr<TDM_db_list> list;
    std::unique_ptr<ConditionDialog> dlg;
    messages::Handler previous = nullptr;
};

}

// "!" is the escape character and is therefore doubled when typed: "A_B!" becomes "A!_B!!". The
// wildcards of contains() and startsWith() are added after escaping, so a typed "%" gives "!%%", a
// literal percent sign followed by the wildcard.
TEST(LikePatternTest, TypedTextIsEscaped)
{
    EXPECT_EQ(LikePattern::escaped(u"50%"_s), u"50!%"_s);
    EXPECT_EQ(LikePattern::escaped(u"A_B!"_s), u"A!_B!!"_s);
    EXPECT_EQ(LikePattern::contains(u"表_"_s), u"%表!_%"_s);
    EXPECT_EQ(LikePattern::startsWith(u"%"_s), u"!%%"_s);
    // The ESCAPE clause has to name the same character that escaped() writes, or the marks would
    // be searched as ordinary text.
    EXPECT_EQ(LikePattern::condition("SYAIN_NAME", "P"), u"SYAIN_NAME LIKE :P ESCAPE '!'"_s);
}

// One ticked row: its condition and the values it binds, for every kind and
// operator, with and without a value.
TEST_F(ConditionDialogTest, EachRowKindGivesItsConditionAndParameters)
{
    // The expected parameter names follow from the declaration: the part of the column after the
    // dot, so S.SYAIN_CD binds SYAIN_CD, unless the row declares a param of its own, as
    // WorkCategory does with G_SYOZOKU_ID.
    struct Case {
        int row;
        QString op, value;
        QString term;
        QVariantMap params;
    };
    const QString like = u" LIKE :SYAIN_NAME ESCAPE '!'"_s;
    // What a blank value means depends on the declaration. Code, declared with
    // ConditionBlank::Null, tests for NULL alone; Name also counts the empty string; Affiliation,
    // with blankText "0", counts NULL or the key "0". A blank Contains is treated like Is, not as
    // LIKE '%%', which would match every name that isn't NULL. The operators in orNull let NULL
    // through as well: Left does so for OnOrAfter but not for OnOrBefore.
    const QList<Case> cases{
        {Code, Is, "X1", "S.SYAIN_CD = :SYAIN_CD", {{"SYAIN_CD", "X1"}}},
        {Code, IsNot, "X1", "S.SYAIN_CD <> :SYAIN_CD", {{"SYAIN_CD", "X1"}}},
        {Code, Is, "", "S.SYAIN_CD IS NULL", {}},
        {Code, IsNot, "", "S.SYAIN_CD IS NOT NULL", {}},
        {Name, Contains, u"山%_!"_s, "S.SYAIN_NAME" + like, {{"SYAIN_NAME", u"%山!%!_!!%"_s}}},
        {Name, Is, u"山田"_s, "S.SYAIN_NAME = :SYAIN_NAME", {{"SYAIN_NAME", u"山田"_s}}},
        {Name, IsNot, u"山田"_s, "S.SYAIN_NAME <> :SYAIN_NAME", {{"SYAIN_NAME", u"山田"_s}}},
        {Name, Contains, "", "(S.SYAIN_NAME IS NULL OR S.SYAIN_NAME = '')", {}},
        {Name, Is, "", "(S.SYAIN_NAME IS NULL OR S.SYAIN_NAME = '')", {}},
        {Name, IsNot, "", "(S.SYAIN_NAME IS NOT NULL AND S.SYAIN_NAME <> '')", {}},
        // A long telephone number is searched by its first 11 characters.
        {Phone, Contains, "090-1234-56789", "S.TEL1 LIKE :TEL1 ESCAPE '!'", {{"TEL1", "%090-1234-56%"}}},
        {Phone, Is, "090-1234-56789", "S.TEL1 = :TEL1", {{"TEL1", "090-1234-56789"}}},
        // Codes compare their key; an unknown code the declared key "0".
        {Affiliation, Is, "B1", "S.SYOZOKU_ID = :SYOZOKU_ID", {{"SYOZOKU_ID", "0000000002"}}},
        {Affiliation, IsNot, "B1", "S.SYOZOKU_ID <> :SYOZOKU_ID", {{"SYOZOKU_ID", "0000000002"}}},
        {Affiliation, Is, "ZZ", "S.SYOZOKU_ID = :SYOZOKU_ID", {{"SYOZOKU_ID", "0"}}},
        {Affiliation, Is, "", "(S.SYOZOKU_ID IS NULL OR S.SYOZOKU_ID = :SYOZOKU_ID)", {{"SYOZOKU_ID", "0"}}},
        {Affiliation, IsNot, "", "(S.SYOZOKU_ID IS NOT NULL AND S.SYOZOKU_ID <> :SYOZOKU_ID)", {{"SYOZOKU_ID", "0"}}},
        {Joined, Is, "2011/1/5", "S.NYUSYA = :NYUSYA", {{"NYUSYA", QDate(2011, 1, 5)}}},
        {Joined, OnOrBefore, "2011/01/05", "S.NYUSYA <= :NYUSYA", {{"NYUSYA", QDate(2011, 1, 5)}}},
        {Joined, OnOrAfter, "2011/01/05", "S.NYUSYA >= :NYUSYA", {{"NYUSYA", QDate(2011, 1, 5)}}},
        {Left, OnOrAfter, "2011/01/05", "(S.TAISYA >= :TAISYA OR S.TAISYA IS NULL)", {{"TAISYA", QDate(2011, 1, 5)}}},
        {Left, OnOrBefore, "2011/01/05", "S.TAISYA <= :TAISYA", {{"TAISYA", QDate(2011, 1, 5)}}},
        {PayKind, Is, u"日給"_s, "S.KIHON_HOU = :KIHON_HOU", {{"KIHON_HOU", u"日給"_s}}},
        {PayKind, IsNot, u"日給"_s, "(S.KIHON_HOU <> :KIHON_HOU OR S.KIHON_HOU IS NULL)", {{"KIHON_HOU", u"日給"_s}}},
        {Salary, AtLeast, "200,000", "S.GEKKYU >= :GEKKYU", {{"GEKKYU", 200000.0}}},
        {Salary, AtMost, "1500.5", "S.GEKKYU <= :GEKKYU", {{"GEKKYU", 1500.5}}},
        {Salary, Is, "", "S.GEKKYU IS NULL", {}},
        {Employment, u"パート"_s, "", "S.KOYO_KUBUN = :KOYO_KUBUN", {{"KOYO_KUBUN", u"パート"_s}}},
        {WorkCategory, Is, "2",
         "EXISTS (SELECT 1 FROM T_SYAIN_G_SYOZOKU CND WHERE CND.SYAIN_ID = S.SYAIN_ID AND CND.SYOZOKU_ID = :G_SYOZOKU_ID)",
         {{"G_SYOZOKU_ID", "0000000002"}}},
        {WorkCategory, IsNot, "2",
         "NOT EXISTS (SELECT 1 FROM T_SYAIN_G_SYOZOKU CND WHERE CND.SYAIN_ID = S.SYAIN_ID AND CND.SYOZOKU_ID = :G_SYOZOKU_ID)",
         {{"G_SYOZOKU_ID", "0000000002"}}},
        {WorkCategory, Is, "", "NOT EXISTS (SELECT 1 FROM T_SYAIN_G_SYOZOKU CND WHERE CND.SYAIN_ID = S.SYAIN_ID)", {}},
        {WorkCategory, IsNot, "", "EXISTS (SELECT 1 FROM T_SYAIN_G_SYOZOKU CND WHERE CND.SYAIN_ID = S.SYAIN_ID)", {}},
        {Active, "", "", "S.TAISYA IS NULL", {}},
    };
    // The WorkCategory cases use code "2", which SetUp does not insert. It has to be in the work
    // category lookup already, otherwise the row would bind the unknown key "0" in place of
    // "0000000002".
    for (const Case &c : cases) {
        // A row may have no caption label, so the pointer is tested before its text goes into the
        // trace.
        SCOPED_TRACE((dlg->row(c.row).caption ? dlg->row(c.row).caption->text() : QString()).toStdString() + " "
                     + c.op.toStdString() + " '" + c.value.toStdString() + "'");
        only(c.row, c.op, c.value);
        const SqlConditions got = dlg->Conditions();
        // Comparing the whole list and the whole map also fails when a row adds a second term or
        // binds a value its term doesn't use.
        EXPECT_EQ(got.terms, QStringList{c.term});
        EXPECT_EQ(got.params, c.params);
    }
}

// Unticked rows add nothing; ticked rows join in row order, each parameter
// named once; a row ticked off keeps its value and operator for later.
TEST_F(ConditionDialogTest, TickedRowsJoinInOrderAndUntickedRowsKeepTheirValues)
{
    // The empty result matters because a search appends these terms to its WHERE clause as they
    // are; a stray AND would break the statement.
    EXPECT_TRUE(dlg->Conditions().isEmpty());
    EXPECT_EQ(dlg->Conditions().andTerms(), QString());
    // Dates start at today, operators at their first word, all controls off.
    EXPECT_EQ(dlg->row(Joined).edit->text(), QDate::currentDate().toString("yyyy/MM/dd"));
    // Left is a date row too, but it isn't declared with startsToday, so it begins empty.
    EXPECT_EQ(dlg->row(Left).edit->text(), QString());
    EXPECT_EQ(dlg->row(Name).op->currentText(), Contains);
    EXPECT_FALSE(dlg->row(Name).edit->isEnabled());
    EXPECT_FALSE(dlg->row(Affiliation).name->isEnabled());

    // Ticked in the order Salary, Name, Affiliation on purpose: the expected text has them as
    // Name, Affiliation, Salary, so the rows' positions decide and not the order of ticking.
    dlg->SetUsed(Salary, true);
    set(Salary, AtLeast, "100");
    dlg->SetUsed(Name, true);
    set(Name, Is, u"山田"_s);
    dlg->SetUsed(Affiliation, true);
    set(Affiliation, IsNot, "A1");
    EXPECT_TRUE(dlg->row(Affiliation).edit->isEnabled());
    EXPECT_TRUE(dlg->row(Affiliation).name->isEnabled());
    EXPECT_EQ(dlg->row(Affiliation).name->text(), u"本社"_s);
    const SqlConditions c = dlg->Conditions();
    // andTerms() starts with AND and ends in a space, ready to stand between a WHERE term and
    // ORDER BY; joined() has neither and can stand alone.
    EXPECT_EQ(c.andTerms(), "AND S.SYAIN_NAME = :SYAIN_NAME AND S.SYOZOKU_ID <> :SYOZOKU_ID AND S.GEKKYU >= :GEKKYU ");
    EXPECT_EQ(c.joined(), "S.SYAIN_NAME = :SYAIN_NAME AND S.SYOZOKU_ID <> :SYOZOKU_ID AND S.GEKKYU >= :GEKKYU");

    // Off: disabled after a pause, the value and operator stay and are used again.
    dlg->SetUsed(Name, false);
    // The conditions drop the row at once, while its controls are disabled only later. The count
    // is therefore checked directly and the controls are waited for.
    EXPECT_EQ(dlg->Conditions().terms.size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg->row(Name).edit->isEnabled(); }));
    EXPECT_FALSE(dlg->row(Name).op->isEnabled());
    EXPECT_EQ(dlg->row(Name).edit->text(), u"山田"_s);
    dlg->SetUsed(Name, true);
    EXPECT_TRUE(dlg->row(Name).edit->isEnabled());
    EXPECT_EQ(dlg->Conditions().terms.value(0), "S.SYAIN_NAME = :SYAIN_NAME");

    // Two rows on one parameter name: the second is numbered.
    ConditionDialog twice({.rows = {{.label = "A", .column = "S.TEL1", .operators = {Is}},
                                    {.label = "B", .column = "X.TEL1", .operators = {Is}}}});
    // Both columns shorten to TEL1 although their table aliases differ. With one shared name the
    // map could hold just one of the two values, and both terms would be compared with it.
    twice.SetUsed(0, true);
    twice.SetUsed(1, true);
    twice.row(0).edit->setText("1");
    twice.row(1).edit->setText("2");
    EXPECT_EQ(twice.Conditions().joined(), "S.TEL1 = :TEL1 AND X.TEL1 = :TEL1_2");
    EXPECT_EQ(twice.Conditions().params, (QVariantMap{{"TEL1", "1"}, {"TEL1_2", "2"}}));
}

// Shown again for every search: what was ticked and typed stays, also after
// "キャンセル" or Esc, which leave OkFlg cleared.
TEST_F(ConditionDialogTest, KeepsItsStateBetweenShowingsAndEscCancels)
{
    // Execute() doesn't return until the showing is over, so everything done to the open dialog is
    // queued beforehand. Each callback serves one showing: it shows the window itself, acts as a
    // user would, and returns the dialog's result as the outcome.
    Msg::Script s;
    s.dialog([](QDialog *d) {
        // The cast is unchecked and relies on the queue order: the next dialog opened has to be
        // this one.
        auto *c = static_cast<ConditionDialog *>(d);
        showActive(d);
        EXPECT_FALSE(c->OkFlg);
        QTest::mouseClick(c->row(Name).use, Qt::LeftButton);
        EXPECT_TRUE(c->row(Name).edit->hasFocus());   // ticking focuses the value
        QTest::keyClicks(c->row(Name).edit, "abc");
        // F8 commits from inside the edit box, with no need to move to the button; Execute() then
        // reports true.
        QTest::keyClick(c->row(Name).edit, Qt::Key_F8);
        return d->result();
    });
    EXPECT_TRUE(dlg->Execute());
    EXPECT_TRUE(dlg->OkFlg);

    s.dialog([](QDialog *d) {
        auto *c = static_cast<ConditionDialog *>(d);
        showActive(d);
        EXPECT_FALSE(c->OkFlg);   // cleared on showing
        EXPECT_TRUE(c->row(Name).use->isChecked());
        EXPECT_EQ(c->row(Name).edit->text(), "abc");
        // Puts the caret behind the kept "abc", so that "d" is appended and doesn't replace a
        // selection.
        c->row(Name).edit->setFocus();
        QTest::keyClick(c->row(Name).edit, Qt::Key_End);
        QTest::keyClicks(c->row(Name).edit, "d");
        QTest::keyClick(c->row(Name).edit, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    EXPECT_FALSE(dlg->Execute());
    EXPECT_FALSE(dlg->OkFlg);
    // The cancelled text is what the next search reads.
    EXPECT_EQ(dlg->Conditions().params.value("SYAIN_NAME"), "%abcd%");

    s.dialog([](QDialog *d) {
        auto *c = static_cast<ConditionDialog *>(d);
        showActive(d);
        EXPECT_EQ(c->row(Name).edit->text(), "abcd");
        QTest::mouseClick(c->BB_CANCEL, Qt::LeftButton);
        return d->result();
    });
    EXPECT_FALSE(dlg->Execute());
    // Checks inside a callback count only if it ran. allUsed() notices a showing that never came,
    // and unexpectedCount() one that was not queued.
    EXPECT_TRUE(s.allUsed());
    EXPECT_EQ(s.unexpectedCount(), 0);
}

// Shown ten times, the dialog opens where its frame was when it was last
// hidden; a place off the screen comes back onto it.
TEST_F(ConditionDialogTest, OpensWhereItsFrameWasAtEachShowing)
{
    const QPoint corner(130, 140);
    QList<QPoint> corners;
    Msg::Script s;
    s.dialog([corner](QDialog *d) {
        // Placed before it is shown, so that the very first showing already opens at the corner
        // that the later ones must return to.
        WindowPlace::place(d, QRect(corner, d->size()));
        showActive(d);
        // A window manager draws its frame after the showing.
        EXPECT_TRUE(QTest::qWaitFor([d, corner] { return d->frameGeometry().topLeft() == corner; }, 2000));
        d->reject();
        return d->result();
    });
    for (int i = 0; i < 10; ++i) {
        s.dialog([&corners, corner](QDialog *d) {
            showActive(d);
            // The result of the wait is left unused: if the dialog opens elsewhere, its real
            // corner is recorded after two seconds and the comparison below shows all ten
            // together.
            QTest::qWaitFor([d, corner] { return d->frameGeometry().topLeft() == corner; }, 2000);
            corners << d->frameGeometry().topLeft();
            d->reject();
            return d->result();
        });
    }
    // One showing that sets the place and ten that record it, matching the eleven callbacks
    // queued.
    for (int i = 0; i < 11; ++i) dlg->Execute();
    EXPECT_EQ(corners, QList<QPoint>(10, corner));

    s.dialog([](QDialog *d) {
        showActive(d);
        d->move(-5000, -5000);
        // The move has to arrive before the dialog is hidden, since the place at hiding is the one
        // it reopens at. A coarse limit is enough, because the window only has to be far off the
        // screen.
        EXPECT_TRUE(QTest::qWaitFor([d] { return d->frameGeometry().x() < -4000; }, 2000));
        d->reject();
        return d->result();
    });
    s.dialog([&corners](QDialog *d) {
        showActive(d);
        corners << d->frameGeometry().topLeft();
        d->reject();
        return d->result();
    });
    dlg->Execute();
    dlg->Execute();
    const QRect screen = dlg->screen()->availableGeometry();
    // Only the top-left corner has to be back on the usable screen area; its exact position is
    // left open.
    EXPECT_TRUE(screen.contains(corners.last())) << corners.last().x() << "," << corners.last().y();
}

// As the program opens them: over a shown owner, the first showing placed by
// the window system, under a window manager that draws the frame late.
class ConditionPlaceUnderWindowManager : public ConditionDialogTest {
protected:
    void SetUp() override
    {
        // Tested before the base SetUp, so that a skipped test creates no database or dialog.
        // GTEST_SKIP returns from here and gtest then leaves out the test body.
        if (!WindowManager::present()) GTEST_SKIP() << WindowManager::missing();
        ConditionDialogTest::SetUp();
    }
};

// Hidden again before the window manager has drawn its frame (a quick click,
// a busy display), a fresh dialog reopens where it was and stays there, near
// the screen's edges too.
TEST_F(ConditionPlaceUnderWindowManager, HiddenBeforeItsFrameArrivesReopensWhereItWas)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The second and third owners leave a dialog placed over them little room at the top or at the
    // bottom right, so keeping the whole frame on the screen comes into play.
    const struct {
        const char *what;
        QRect owner;
    } cases[] = {
        {"over the middle of its owner", {100, 100, 1000, 700}},
        {"over an owner at the top edge", {0, 0, 900, 120}},
        {"over an owner at the bottom right", {screen.right() - 500, screen.bottom() - 150, 480, 120}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QMainWindow owner;
        owner.setGeometry(c.owner);
        showActive(&owner);
        ASSERT_TRUE(WindowManager::settled(&owner));
        ConditionDialog d(guardConditions(), &owner);
        QPoint inner;
        // Starts as true so that the check below fails if the first callback never runs.
        bool framedAtHiding = true;
        QList<QRect> frames, inners;
        Msg::Script s;
        s.dialog([&](QDialog *w) {
            // Deliberately without the wait that showActive() makes: the point is to reject the
            // dialog before the window manager has answered.
            w->show();
            // Qt has no frame for it yet.
            framedAtHiding = w->frameGeometry().topLeft() != w->geometry().topLeft();
            // As long as no frame is known, the frame's corner and the inner corner coincide. The
            // inner corner is the position to keep, and the expected frame is worked out from it
            // later.
            inner = w->geometry().topLeft();
            w->reject();
            return w->result();
        });
        for (int i = 0; i < 4; ++i) {
            s.dialog([&](QDialog *w) {
                w->show();
                EXPECT_TRUE(WindowManager::settled(w));
                frames << WindowManager::frame(w);
                inners << w->geometry();
                w->reject();
                return w->result();
            });
        }
        // The showing hidden without a frame, then the four that are measured.
        for (int i = 0; i < 5; ++i) d.Execute();
        ASSERT_TRUE(s.allUsed());
        EXPECT_FALSE(framedAtHiding);
        // Guards the calls of first() and the indexing below, which are undefined on a list that
        // is too short.
        ASSERT_EQ(inners.size(), 4);
        // Where it was: its inner area as the first showing had it, the frame
        // around it on the screen.
        const QPoint toInner = inners.first().topLeft() - frames.first().topLeft();
        // Subtracting the frame's thickness from the inner corner gives the frame's corner, held
        // at the screen's left and top edge. With an inner corner of (300, 10) and a frame 4 wide
        // and 24 high at the top, that is (296, -14), which becomes (296, 0) on a screen starting
        // at 0. The right and bottom edges are covered by the contains() check further down.
        const QPoint expected(std::max(inner.x() - toInner.x(), screen.left()), std::max(inner.y() - toInner.y(), screen.top()));
        EXPECT_EQ(frames.first().topLeft(), expected);
        // The lists begin with the second showing, so index 1 is the third; hence i + 2 in the
        // message.
        for (int i = 1; i < 4; ++i) EXPECT_EQ(frames[i], frames.first()) << "showing " << i + 2;
        EXPECT_TRUE(screen.contains(frames.first())) << frames.first().x() << "," << frames.first().y();
    }
}

// Moved by the clerk to any place on the screen, the top edge included, the
// dialog reopens there at every showing.
TEST_F(ConditionPlaceUnderWindowManager, MovedAnywhereReopensThere)
{
    QMainWindow owner;
    owner.setGeometry(100, 100, 1000, 700);
    showActive(&owner);
    ASSERT_TRUE(WindowManager::settled(&owner));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ConditionDialog d(guardConditions(), &owner);
    // One dialog goes through all the corners, so each new place has to replace the one before.
    // The points near the top edge would reveal a mix-up of the frame's corner and the inner
    // corner as a shift, and the last point leaves about 600 by 500 pixels for the dialog at the
    // bottom right.
    for (const QPoint corner : {QPoint(200, 0), QPoint(210, 7), QPoint(220, 19), QPoint(230, 20), QPoint(0, 300),
                                QPoint(screen.right() - 600, screen.bottom() - 500)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y()).toStdString());
        QList<QPoint> corners;
        Msg::Script s;
        s.dialog([corner](QDialog *w) {
            w->show();
            // The frame must be there before the move, because the move is worked out from it.
            // With the frame at (150, 90) and the target (200, 0), the position changes by (50,
            // -90), whatever the frame's thickness.
            EXPECT_TRUE(WindowManager::settled(w));
            // Dragged by its title bar: the frame's corner to corner.
            w->move(w->pos() + corner - WindowManager::frame(w).topLeft());
            EXPECT_TRUE(QTest::qWaitFor([w, corner] { return WindowManager::frame(w).topLeft() == corner; }, 2000));
            w->reject();
            return w->result();
        });
        for (int i = 0; i < 3; ++i) {
            s.dialog([&corners](QDialog *w) {
                w->show();
                EXPECT_TRUE(WindowManager::settled(w));
                corners << WindowManager::frame(w).topLeft();
                w->reject();
                return w->result();
            });
        }
        // The showing in which it is dragged, then three that record where it reopens.
        for (int i = 0; i < 4; ++i) d.Execute();
        ASSERT_TRUE(s.allUsed());
        EXPECT_EQ(corners, QList<QPoint>(3, corner));
    }
}

// A ticked date that is not a date, or a ticked amount that is not a
// number, is refused with the focus on it; unticked ones are not checked.
TEST_F(ConditionDialogTest, BadDatesAndAmountsAreRefused)
{
    // Shown directly and not through Execute(), which would block: the test can then commit
    // several times and look at the dialog in between.
    showActive(dlg.get());
    dlg->row(Left).edit->setText("abc");   // not ticked
    dlg->SetUsed(Joined, true);
    QLineEdit *date = dlg->row(Joined).edit;
    date->setText("2011/13/40");
    dlg->SetUsed(Salary, true);
    set(Salary, AtLeast, "");

    Msg::Script s;
    // Two refusals are expected, one for each commit. The rows are checked in order and the first
    // bad one ends the check, so the date is reported before the amount.
    s.answer(Msg::Ok).answer(Msg::Ok);
    // Moves the focus away from the date box first; finding it there afterwards proves that the
    // refusal set it.
    dlg->BB_COMMIT->setFocus();
    QTest::keyClick(dlg->BB_COMMIT, Qt::Key_F8);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->OkFlg);
    EXPECT_TRUE(date->hasFocus());
    // Leaving the box writes a date it reads as "yyyy/mm/dd".
    date->setText("2011/1/5");
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->text(), "2011/01/05");
    // The date is valid by now, so this commit gets as far as the amount, whose empty text can't
    // be compared with AtLeast.
    QTest::mouseClick(dlg->BB_COMMIT, Qt::LeftButton);
    EXPECT_TRUE(dlg->row(Salary).edit->hasFocus());
    EXPECT_EQ(texts(s), (QStringList{u"日付として認識できません。"_s, u"数値として認識できません。"_s}));
    EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
    EXPECT_EQ(s.records.value(1).icon, Msg::IconWarning);

    // An empty amount is fine with である.
    set(Salary, Is, "");
    // With Is an empty amount asks for NULL, so there is no number to read and the commit goes
    // through.
    QTest::mouseClick(dlg->BB_COMMIT, Qt::LeftButton);
    EXPECT_TRUE(dlg->OkFlg);
    EXPECT_FALSE(dlg->isVisible());
    // Still the two earlier messages: the accepted commit raised none, and the "abc" in the
    // unticked Left row was not reported.
    EXPECT_EQ(s.records.size(), 2);
}

// A number with arrows and a list: the number always, the list's position
// only when an entry other than the blank one is chosen; an empty or
// non-numeric number is refused.
TEST_F(ConditionDialogTest, NumberAndChoiceRowBindsTheNumberAndTheChosenPosition)
{
    // One row serves two columns, the number J.NENDO and the list J.HANKI. The blank entry stands
    // last, behind the two real ones, so the list can be left out again after something was
    // chosen.
    ConditionDialog d({.formName = u"F_period_sql"_s,
                       .rows = {{.label = u"教育期"_s, .kind = K::NumberAndChoice, .column = u"J.NENDO"_s,
                                 .valueName = u"E_Y"_s, .items = {u"前期"_s, u"後期"_s, QString()},
                                 .secondName = u"CB_HANKI"_s, .secondColumn = u"J.HANKI"_s,
                                 .suffix = u"年度"_s, .minimum = 2000, .maximum = 2100}}});
    const ConditionDialog::Row &r = d.row(0);
    // Ends the test before the pointers are used below if one of the controls is absent.
    ASSERT_TRUE(r.edit && r.choice && r.arrows);
    EXPECT_EQ(r.edit->objectName(), u"E_Y"_s);
    EXPECT_EQ(r.choice->objectName(), u"CB_HANKI"_s);
    EXPECT_EQ(r.choice->currentIndex(), -1);
    EXPECT_EQ(r.op, nullptr);
    EXPECT_FALSE(r.arrows->isEnabled());
    d.SetUsed(0, true);
    EXPECT_TRUE(r.arrows->isEnabled() && r.choice->isEnabled());
    r.edit->setText(u"2100"_s);
    // The box already holds the declared maximum, so a step up must leave it as it is.
    r.arrows->step(1);
    EXPECT_EQ(r.edit->text(), u"2100"_s);

    struct Case {
        QString year;
        int entry;
        QStringList terms;
        QVariantMap params;
    };
    // A chosen entry binds its index plus one: index 0 gives HANKI 1 and index 1 gives 2. Index
    // -1, nothing chosen, and index 2, the blank entry, leave out the second term. Without a
    // number the row yields "1 = 0", which selects nothing; dropping the term would have selected
    // everything.
    const QList<Case> cases{
        {"2010", -1, {"J.NENDO = :NENDO"}, {{"NENDO", 2010}}},
        {"2010", 0, {"J.NENDO = :NENDO", "J.HANKI = :HANKI"}, {{"NENDO", 2010}, {"HANKI", 1}}},
        {"2010", 1, {"J.NENDO = :NENDO", "J.HANKI = :HANKI"}, {{"NENDO", 2010}, {"HANKI", 2}}},
        {"2010", 2, {"J.NENDO = :NENDO"}, {{"NENDO", 2010}}},
        {"", 0, {"1 = 0"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year.toStdString() + " " + std::to_string(c.entry));
        r.edit->setText(c.year);
        r.choice->setCurrentIndex(c.entry);
        const SqlConditions got = d.Conditions();
        EXPECT_EQ(got.terms, c.terms);
        EXPECT_EQ(got.params, c.params);
    }

    showActive(&d);
    // The last case left the list on its first entry, so the refusal also shows that a chosen
    // entry doesn't make up for a missing number.
    r.edit->clear();
    Msg::Script s;
    s.answer(Msg::Ok);
    QTest::mouseClick(d.BB_COMMIT, Qt::LeftButton);
    EXPECT_FALSE(d.OkFlg);
    EXPECT_TRUE(r.edit->hasFocus());
    EXPECT_EQ(texts(s), QStringList{u"数値として認識できません。"_s});
    r.edit->setText(u"2010"_s);
    QTest::mouseClick(d.BB_COMMIT, Qt::LeftButton);
    EXPECT_TRUE(d.OkFlg);
}

namespace {
// A member's own check of 抽出実行: a strip outside the rows that must hold a month.
class MonthConditions : public ConditionDialog {
public:
    using ConditionDialog::ConditionDialog;
    // Held by value and given no parent, so it lives exactly as long as the dialog and is never
    // laid out in it; the test sets its text directly.
    QLineEdit month;
    // Counts the commits that reached the check, so that a second call within one commit would be
    // noticed.
    int asked = 0;

protected:
    // Called at each commit ahead of the checks on the rows. Returning false keeps the dialog open
    // with OkFlg cleared, and the message is this method's own business.
    bool acceptConditions() override
    {
        ++asked;
        // toInt() gives 0 for an empty or non-numeric text, which is below 1, so such input is
        // refused without a test of its own.
        if (month.text().toInt() >= 1 && month.text().toInt() <= 12) return true;
        Msg::Warning(u"集計年月が不正です。"_s, this);
        return false;
    }
};
}

// Begins with both the month and a ticked date wrong, so the single message of the first commit
// shows which check comes first. Correcting one after the other gives three commits: refused by
// the member, refused by the row, accepted.
TEST_F(ConditionDialogTest, AcceptConditionsRefusesBeforeTheRowsOwnChecks)
{
    auto *d = new MonthConditions(guardConditions());
    // The fixture's dialog is destroyed and dlg owns the new one from here on. The raw pointer
    // remains only to reach the members of the derived class.
    dlg.reset(d);
    showActive(d);
    dlg->SetUsed(Joined, true);
    dlg->row(Joined).edit->setText("2011/13/40");
    Msg::Script s;
    s.answer(Msg::Ok).answer(Msg::Ok);
    dlg->A_COMMIT->trigger();
    EXPECT_EQ(texts(s), QStringList{u"集計年月が不正です。"_s});
    EXPECT_FALSE(dlg->OkFlg);
    EXPECT_TRUE(dlg->isVisible());
    // The member's check passes: the rows' own refusal follows.
    d->month.setText("3");
    dlg->A_COMMIT->trigger();
    // Skips the message of the first commit, which the script still holds.
    EXPECT_EQ(texts(s).mid(1), QStringList{u"日付として認識できません。"_s});
    EXPECT_FALSE(dlg->OkFlg);
    dlg->row(Joined).edit->setText("2011/03/01");
    dlg->A_COMMIT->trigger();
    EXPECT_TRUE(dlg->OkFlg);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(d->asked, 3);
}

// The declared period above the rows: its boxes, its refusal on the first
// bad box, and a start after the end accepted.
TEST_F(ConditionDialogTest, DeclaredPeriodStripRefusesNoMonthOrDate)
{
    using P = ConditionPeriodDeclaration;
    // The values go into the boxes in the order of boxNames. A bad value is reported with the
    // declared refusal text, or with the general one for dates when none is declared. The index
    // names the box at fault: month "13" is box 1, year "x" is box 0, and 2011/02/30, a day that
    // doesn't exist, is box 1 of the range.
    const struct {
        P period;
        QStringList values;
        QString refusal;        // empty: accepted
        int focused;            // the box refused
    } cases[] = {
        {{.kind = P::Kind::Month, .caption = u"集計月"_s, .boxNames = {"E_Y", "E_M"}, .boxes = P::Boxes::Edit,
          .refusal = u"集計年月が不正です。"_s},
         {"2011", "13"}, u"集計年月が不正です。"_s, 1},
        {{.kind = P::Kind::Month, .caption = u"作成年月"_s, .boxNames = {"E_Y", "E_M"},
          .boxes = P::Boxes::EditWithArrows},
         {"x", "3"}, u"日付として認識できません。"_s, 0},
        {{.kind = P::Kind::MonthRange, .caption = u"集計期間"_s, .boxNames = {"E_S_Y", "E_S_M", "E_E_Y", "E_E_M"},
          .boxes = P::Boxes::Edit},
         {"2012", "4", "2011", "3"}, {}, -1},
        {{.kind = P::Kind::DateRange, .caption = u"日付"_s, .boxNames = {"E_S_DATE", "E_E_DATE"}},
         {"2011/1/5", "2011/02/30"}, u"日付として認識できません。"_s, 1},
        {{.kind = P::Kind::DateRange, .caption = u"日付"_s, .boxNames = {"E_S_DATE", "E_E_DATE"}},
         {"2011/1/31", "2011/1/5"}, {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.values.join(u' ').toStdString());
        ConditionDialogDeclaration decl = guardConditions();
        decl.period = c.period;
        dlg = std::make_unique<ConditionDialog>(decl);
        // With all rows off, a refusal can come from the period alone.
        for (int i = 0; i < dlg->rowCount(); ++i) dlg->SetUsed(i, false);
        showActive(dlg.get());
        for (int i = 0; i < c.values.size(); ++i) {
            auto *box = qobject_cast<QLineEdit *>(dlg->periodBox(i));
            ASSERT_TRUE(box);
            EXPECT_EQ(box->objectName(), c.period.boxNames.at(i));
            box->setText(c.values.at(i));
        }
        EXPECT_EQ(dlg->periodArrows(0) != nullptr, c.period.boxes == P::Boxes::EditWithArrows);
        Msg::Script s;
        // Queued for the accepted cases too, where it stays unused; that is why this test does not
        // ask for allUsed().
        s.answer(Msg::Ok);
        dlg->A_COMMIT->trigger();
        EXPECT_EQ(texts(s), c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal});
        EXPECT_EQ(dlg->OkFlg, c.refusal.isEmpty());
        // A focused value of -1 marks the accepted cases, in which there is no refused box to look
        // at.
        if (c.focused >= 0) EXPECT_TRUE(dlg->periodBox(c.focused)->hasFocus());
    }
    // Dates are written as "yyyy/mm/dd" by the check.
    EXPECT_EQ(qobject_cast<QLineEdit *>(dlg->periodBox(0))->text(), u"2011/01/31"_s);
}

// Code boxes show the name of their code; Enter on a code without a name,
// the button and F4 open the picker in its code form; F4 in a date box opens
// the calendar titled with the row's caption.
TEST_F(ConditionDialogTest, CodeRowsNameAndPickTheirCodeAndDatesUseTheCalendar)
{
    showActive(dlg.get());
    const ConditionDialog::Row &r = dlg->row(Affiliation);
    // Ticking by mouse also puts the focus into the code box, which is where the following keys
    // go.
    QTest::mouseClick(r.use, Qt::LeftButton);
    ASSERT_TRUE(r.edit->hasFocus());
    // Typed in lower case: the box turns it into "A1", and the name is found under that code.
    QTest::keyClicks(r.edit, "a1");
    EXPECT_EQ(r.edit->text(), "A1");
    EXPECT_EQ(r.name->text(), u"本社"_s);
    // The name is for display, so it keeps the theme's read-only colour even while the row is
    // ticked and enabled.
    EXPECT_EQ(r.name->palette().color(QPalette::Active, QPalette::Base), ui::Theme::current().readOnly);
    // Enter on a named code moves on.
    QTest::keyClick(r.edit, Qt::Key_Return);
    EXPECT_FALSE(r.edit->hasFocus());

    Msg::Script s;
    // A code without a row: the rows starting with it, the code in the search box.
    s.dialog([](QDialog *d) {
        auto *p = static_cast<PickerDialog *>(d);
        EXPECT_EQ(p->E_ID->text(), "B");
        EXPECT_EQ(p->list().recordCount(), 2);
        // Of the two rows listed, B1 and B2, this picks the second, so the result can't be
        // mistaken for the row the picker starts on.
        p->list().last();
        p->Choose();
        return d->result();
    });
    r.edit->setFocus();
    r.edit->setText("B");
    // "B" begins two codes but is none itself. The empty name is what makes Enter open the picker
    // here, where on "A1" it moved on.
    EXPECT_EQ(r.name->text(), QString());
    QTest::keyClick(r.edit, Qt::Key_Return);
    EXPECT_EQ(r.edit->text(), "B2");
    EXPECT_EQ(r.name->text(), u"川崎"_s);
    EXPECT_EQ(r.edit->cursorPosition(), 2);
    // A known code: the whole list on its row; cancelling changes nothing.
    s.dialog([](QDialog *d) {
        auto *p = static_cast<PickerDialog *>(d);
        EXPECT_EQ(p->E_ID->text(), QString());
        EXPECT_EQ(p->list().recordCount(), 3);
        EXPECT_EQ(p->list().fieldByName("SYOZOKU_CD").asString(), "B2");
        d->reject();
        return d->result();
    });
    QTest::keyClick(r.edit, Qt::Key_F4);
    EXPECT_EQ(r.edit->text(), "B2");
    // The button does the same.
    s.dialog([](QDialog *d) {
        auto *p = static_cast<PickerDialog *>(d);
        p->list().first();
        p->Choose();
        return d->result();
    });
    QTest::mouseClick(r.button, Qt::LeftButton);
    EXPECT_EQ(r.edit->text(), "A1");

    // The calendar: caption, the box's date, the chosen date written back.
    const ConditionDialog::Row &date = dlg->row(Joined);
    dlg->SetUsed(Joined, true);
    date.edit->setText("2011/01/05");
    s.dialog([](QDialog *d) {
        auto *cal = static_cast<TF_calendar *>(d);
        EXPECT_EQ(cal->windowTitle(), u"入社日"_s);
        EXPECT_EQ(cal->CalendarDate(), QDate(2011, 1, 5));
        cal->SetDate(QDate(2011, 2, 3));
        // The calendar is never shown here, so the callback itself leaves behind what a confirmed
        // choice would: the new date, the flag and the accepted result.
        cal->SetOkFlg(true);
        return int(QDialog::Accepted);
    });
    QTest::keyClick(date.edit, Qt::Key_F4);
    EXPECT_EQ(date.edit->text(), "2011/02/03");
    EXPECT_TRUE(s.allUsed());
    EXPECT_EQ(s.unexpectedCount(), 0);
}

// The conditions run on the database and select the guards they say.
TEST_F(ConditionDialogTest, ConditionsSelectOnTheDatabase)
{
    // The names come in pairs that an unescaped pattern would confuse: "50%" would also match
    // 500円, and "A_B" would also match AXB表. The gaps matter as well: G3 has the affiliation key
    // "0" and G4 none, and the telephone number is NULL for G2 and G3 but an empty string for G4.
    addGuard(1, "G1", {{"SYAIN_NAME", u"50%引"_s}, {"SYOZOKU_ID", "0000000001"}, {"NYUSYA", QDate(2010, 4, 1)},
                       {"KIHON_HOU", u"日給"_s}, {"GEKKYU", 180000.0}, {"TEL1", "090-1111-2222"}});
    addGuard(2, "G2", {{"SYAIN_NAME", u"500円"_s}, {"SYOZOKU_ID", "0000000002"}, {"NYUSYA", QDate(2011, 1, 5)},
                       {"TAISYA", QDate(2012, 3, 31)}, {"KIHON_HOU", u"月給"_s}, {"GEKKYU", 250000.0}});
    addGuard(3, "G3", {{"SYAIN_NAME", u"A_B表"_s}, {"SYOZOKU_ID", "0"}, {"KOYO_KUBUN", u"パート"_s}});
    addGuard(4, "G4", {{"SYAIN_NAME", u"AXB表"_s}, {"SYAIN_NAME_KANA", ""}, {"TEL1", ""}});
    // These are keys: guard 1 gets category 2 and guard 2 gets category 1. Guards 3 and 4 have
    // none, which the blank WorkCategory cases look for.
    exec("INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('0000000001', '0000000002')");
    exec("INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('0000000002', '0000000001')");

    struct Case {
        int row;
        QString op, value;
        QStringList codes;
    };
    // The long telephone number is cut to its first eleven characters, "090-1111-22", and so finds
    // G1 although the stored number is shorter than the one typed. Is with the full text would not
    // find it. A blank Phone finds NULL and the empty string alike, hence G2, G3 and G4.
    const QList<Case> cases{
        // Typed "%" and "_" match themselves only.
        {Name, Contains, "50%", {"G1"}},
        {Name, Contains, "A_B", {"G3"}},
        {Name, Contains, u"B表"_s, {"G3", "G4"}},
        {Name, Contains, "!", {}},
        {Name, IsNot, u"500円"_s, {"G1", "G3", "G4"}},
        {Phone, Is, "", {"G2", "G3", "G4"}},
        {Phone, IsNot, "", {"G1"}},
        {Phone, Contains, "090-1111-2222-99", {"G1"}},
        {Affiliation, Is, "B1", {"G2"}},
        {Affiliation, IsNot, "B1", {"G1", "G3"}},       // a null affiliation never differs
        {Affiliation, Is, "", {"G3", "G4"}},           // null or "0"
        {Affiliation, IsNot, "", {"G1", "G2"}},
        {Affiliation, Is, "ZZ", {"G3"}},               // unknown code: key "0"
        {Joined, OnOrBefore, "2010/12/31", {"G1"}},
        {Joined, OnOrAfter, "2011/1/5", {"G2"}},
        {Left, OnOrAfter, "2012/04/01", {"G1", "G3", "G4"}},   // or no leaving date
        {PayKind, IsNot, u"日給"_s, {"G2", "G3", "G4"}},      // or none
        {Salary, AtLeast, "200000", {"G2"}},
        {Salary, Is, "", {"G3", "G4"}},
        {Employment, u"パート"_s, "", {"G3"}},
        {WorkCategory, Is, "2", {"G1"}},
        {WorkCategory, IsNot, "2", {"G2", "G3", "G4"}},
        {WorkCategory, Is, "", {"G3", "G4"}},
        {WorkCategory, IsNot, "", {"G1", "G2"}},
        {Active, "", "", {"G1", "G3", "G4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((dlg->row(c.row).caption ? dlg->row(c.row).caption->text() : QString()).toStdString() + " "
                     + c.op.toStdString() + " '" + c.value.toStdString() + "'");
        only(c.row, c.op, c.value);
        EXPECT_EQ(search(), c.codes);
    }
    // Several rows: all must hold.
    only(Name, Contains, u"表"_s);
    // only() has left a single row ticked, and this adds a second one beside it. The name alone
    // fits G3 and G4; the employment type narrows that to G3.
    dlg->SetUsed(Employment, true);
    set(Employment, u"パート"_s);
    EXPECT_EQ(search(), QStringList{"G3"});
}

// The pickers' searches take "%", "_" and "!" as typed, from the start of
// the column or anywhere in it.
TEST_F(ConditionDialogTest, PickerSearchesMatchTypedWildcardsLiterally)
{
    // Clears the three rows from SetUp, so that the keys can start again at 1 and none of the old
    // codes turns up in the results.
    exec("DELETE FROM T_SYOZOKU");
    const QList<QPair<QString, QString>> rows{{"50%", u"A_B課"_s}, {"500", u"AXB課"_s}, {"5_0", u"A%B課"_s},
                                              {"5!0", u"xA!B"_s}};
    for (int i = 0; i < rows.size(); ++i)
        exec("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)",
             {{"I", TDM_db_m::formatKey(i + 1)}, {"C", rows[i].first}, {"N", rows[i].second}});
    struct Case {
        PickerDeclaration::Match match;
        int column;
        QString text;
        QStringList codes;
    };
    using M = PickerDeclaration::Match;
    // Column 0 is the code and 1 the name. "A!" finds nothing as a prefix, since "xA!B" starts
    // with x, but is found anywhere in the name. Codes are expected in the order the picker lists
    // them, ascending by code, as the last case shows with all four rows.
    const QList<Case> cases{
        {M::Prefix, 0, "50%", {"50%"}},
        {M::Prefix, 0, "5_", {"5_0"}},
        {M::Prefix, 0, "5!", {"5!0"}},
        {M::Prefix, 0, "50", {"50%", "500"}},
        {M::Prefix, 1, "A_B", {"50%"}},
        {M::Prefix, 1, "A!", {}},
        {M::Anywhere, 0, "0%", {"50%"}},
        {M::Anywhere, 0, "_", {"5_0"}},
        {M::Anywhere, 1, "A!", {"5!0"}},
        {M::Anywhere, 1, "%B", {"5_0"}},
        {M::Anywhere, 1, "B", {"5!0", "50%", "500", "5_0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The match mode is part of the declaration, so each case builds its own picker. Without a
        // parent, the unique_ptr is its sole owner.
        std::unique_ptr<PickerDialog> p =
            codePicker(nullptr, &DM_db_list->CDS_SYOZOKU_LIST, "T_SYOZOKU", "SYOZOKU", u"隊員所属リスト"_s, c.match);
        p->CB_COL->setCurrentIndex(c.column);
        p->show();
        // The text is set last, with the column already chosen; the rows are read straight
        // afterwards, so changing the text alone has to run the search.
        p->E_ID->setText(c.text);
        QStringList codes;
        ds::ClientDataSet &l = p->list();
        for (int r = 0; r < l.visibleRowCount(); ++r) codes << l.valueAt(r, l.fieldByName("SYOZOKU_CD")).toString();
        EXPECT_EQ(codes, c.codes);
    }
}

// Typed amounts: numbers with separators are taken; words the number reader
// also knows ("nan", "inf") are refused like any other text.
TEST(ConditionAmounts, OnlyFiniteNumbersAreAmounts)
{
    // Separators and surrounding blanks are dropped before reading, so "1,200" gives 1200 and " -5
    // " gives -5. "1e999" is written like a number but exceeds the range of a double, so it is
    // refused along with the words for infinity.
    const struct {
        const char *typed;
        std::optional<double> value;
    } cases[] = {{"1,200", 1200.0}, {" -5 ", -5.0}, {"nan", std::nullopt}, {"NaN", std::nullopt},
                 {"inf", std::nullopt}, {"-inf", std::nullopt}, {"1e999", std::nullopt}, {"abc", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ConditionSql::amount(QString::fromLatin1(c.typed)), c.value);
    }
}

// A code row made from a registered table reference: the code names its row
// from the reference's copy, the condition binds the key, the row's own
// options stay, and a table read without a copy finds through the reference.
TEST_F(ConditionDialogTest, CodeRowFromATableReferenceNamesTheCodeAndBindsTheKey)
{
    // Supplies the dataset through a callback, so the copy is fetched when a code is looked up and
    // not when the table is registered.
    TableReferences::add({.table = u"T_SYOZOKU"_s,
                          .copy = [this]() -> ds::ClientDataSet * { return &lookup->CDS_T_SYOZOKU; },
                          .keyField = u"SYOZOKU_ID"_s, .codeField = u"SYOZOKU_CD"_s, .nameField = u"SYOZOKU_NAME"_s});
    // Has no copy; find answers for one code and one field at a time. "Q1" with K_ID gives the key
    // and with another field the name, while an unknown code gives an empty string.
    TableReferences::add({.table = u"T_TEST_FOUND"_s, .keyField = u"K_ID"_s, .codeField = u"K_CD"_s,
                          .nameField = u"K_NAME"_s,
                          .find = [](const QString &code, const QString &field) {
                              return code == u"Q1"_s ? (field == u"K_ID"_s ? u"0000000042"_s : u"見つけた"_s) : QString();
                          }});
    // Asking for a table that was not registered throws, so a misspelt name shows up when the row
    // is declared and not as a code that is never found.
    EXPECT_THROW(TableReferences::of(u"T_NOT_REGISTERED"_s), std::out_of_range);
    // Only the first row sets upperCase and unknownKey. They account for the typed "b1" becoming
    // "B1" and for "ZZ" binding the key "0" below.
    ConditionDialog d({.formName = u"F_test_sql"_s, .caption = u"抽出条件"_s, .prompt = u"条件"_s,
                       .rows = {ConditionRows::code(TableReferences::of(u"T_SYOZOKU"_s), u"S.SYOZOKU_ID"_s,
                                                    u"E_SYOZOKU_CD"_s,
                                                    {.label = u"所属"_s, .upperCase = true, .unknownKey = u"0"_s}),
                                ConditionRows::code(TableReferences::of(u"T_TEST_FOUND"_s), u"S.SYAIN_ID"_s,
                                                    u"E_K_CD"_s, {.label = u"外部"_s})}});
    const ConditionDialog::Row &r = d.row(0);
    d.SetUsed(0, true);
    QTest::keyClicks(r.edit, "b1");
    EXPECT_EQ(r.edit->text(), u"B1"_s);
    EXPECT_EQ(r.name->text(), u"横浜"_s);
    SqlConditions c = d.Conditions();
    EXPECT_EQ(c.terms, QStringList{u"S.SYOZOKU_ID = :SYOZOKU_ID"_s});
    EXPECT_EQ(c.params.value(u"SYOZOKU_ID"_s), QVariant(u"0000000002"_s));
    r.edit->setText(u"ZZ"_s);
    EXPECT_EQ(d.Conditions().params.value(u"SYOZOKU_ID"_s), QVariant(u"0"_s));

    // The first row is switched off, so that the conditions now come from the row that looks up
    // through find.
    d.SetUsed(0, false);
    d.SetUsed(1, true);
    d.row(1).edit->setText(u"Q1"_s);
    EXPECT_EQ(d.row(1).name->text(), u"見つけた"_s);
    c = d.Conditions();
    EXPECT_EQ(c.params.value(u"SYAIN_ID"_s), QVariant(u"0000000042"_s));
}

