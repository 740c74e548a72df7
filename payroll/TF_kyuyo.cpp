/*
 * Shows one month's pay statements with their totals, and starts creating, editing, locking,
 * issuing, exporting and printing them. Load joins the month, the conditions dialog and the kana
 * tab into one query and keeps it in m_lastQuery, which the allowance print reuses with a
 * different SELECT. m_loaded tells the kana tabs and RecordCountCheck whether that load finished.
 * Commands that change statements go through DM_db_kyuyo or the payroll functions and then call
 * RefreshList. The static parts, such as the list declaration, the SELECT and the totals strip,
 * depend on no window and take the list they work on as an argument.
 */
#include "TF_kyuyo.h"

#include "StatementEditing.h"
#include "StatementPrints.h"
#include "TDM_db_kyuyo.h"
#include "TF_ap_kyuyo.h"
#include "TF_kyuyo_csv.h"
#include "TF_kyuyo_ikkatsu.h"
#include "TF_kyuyo_print.h"
#include "TF_kyuyo_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "ui/CaptionPanel.h"
#include "ui/KanaTabBar.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/NumberFit.h"
#include "ui/StatementListRules.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_kyuyo;

namespace {

const QString kyuyoKey = u"KYUYO_ID"_s;
const QString kyuyoLocked = u"1"_s;

SearchListDeclaration kyuyoSearch()
{
    return {
        .select = TF_kyuyo::baseQuery(),
        .sqlHint = u"表示する給与を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
    };
}

}

// Builds the declaration for the given data set, with key, columns and lock rules fixed. The list
// pointer is kept in the delete check, so the data set must outlive the window that uses the
// declaration.
ListWindowDeclaration TF_kyuyo::statementList(const QString &formName, const QString &word, ds::ClientDataSet *list)
{
    return {
        .formName = formName,
        .word = word,
        .clientSize = {1000, 600},
        .list = list,
        .keyField = kyuyoKey,
        .codeField = u"KYUYO_NO"_s,
        .nameField = u"SYAIN_NAME"_s,
        .columns = fixedColumns(),
        .scrollingColumns = scrollingColumns(),
        .titleHeight = 32,
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        // The current row's lock, as the list read it, under the company's lock.
        .deleteCheck = [list](const QString &) {
            // Both locks must be on to refuse the deletion. With the company's flag off, a
            // statement whose LOCK_FLG is "1" can still be deleted.
            if (companyLocked() && list->fieldByName(u"LOCK_FLG"_s).asString() == kyuyoLocked) {
                Msg::Warning(lockedText());
                return false;
            }
            return true;
        },
        .deleteQuestion = [](ds::ClientDataSet &) { return deleteQuestionText(); },
        .cellColors = [](ds::ClientDataSet &l, int row, const QString &field, bool selected, GridCellColors &c) {
            StatementListRules::cellColors(l, row, field, selected, c, companyLocked());
        },
    };
}

// Locks or unlocks the current row after a question. The result tells the caller whether to read
// the list again.
bool TF_kyuyo::LockCurrent(ds::ClientDataSet &l, bool on, QWidget *parent)
{
    if (!l.isActive() || l.isEmpty()) return false;
    // Nothing is asked when the row is already in the wanted state: LOCK_FLG "1" with on = true
    // compares true with true and returns. A null or other value counts as unlocked.
    if ((l.fieldByName(u"LOCK_FLG"_s).asString() == kyuyoLocked) == on) return false;
    const QString key = l.fieldByName(kyuyoKey).asString();
    // The key is captured by reference, so the callback may run only during switchLock, not later.
    return StatementListRules::switchLock(on ? lockQuestionText() : unlockQuestionText(), [&key, on] {
        return on ? DM_db_kyuyo->KYUYO_LOCK_ON(key) : DM_db_kyuyo->KYUYO_LOCK_OFF(key);
    }, parent);
}

// Makes a caption and a read-only box for each sum field and keeps them filled from the list.
// boxes must be empty on entry, because position i in it is taken to be field i. The context
// object ends the connections when it is destroyed, and the list must live at least as long.
QWidget *TF_kyuyo::totalsStrip(QList<QLineEdit *> &boxes, ds::ClientDataSet &list, QObject *context)
{
    // Matched to listSumFields() by position. That list may hold at most seven names, in this
    // order, or a caption would be read past the end.
    static const char *captions[] = {"日別手当", "月別手当", "非課税", "総支給額", "控除", "前払金", "差引金額"};
    auto *strip = new QWidget;
    strip->setObjectName(u"P_TOTAL"_s);
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(4, 2, 4, 2);
    h->setSpacing(2);
    h->addStretch(1);
    const QStringList &fields = TDM_db_kyuyo::listSumFields();
    for (int i = 0; i < fields.size(); ++i) {
        auto *caption = new CaptionPanel(QString::fromUtf8(captions[i]));
        caption->setFixedSize(60, 22);
        auto *box = new QLineEdit;
        box->setObjectName(u"E_SUM_"_s + fields.at(i));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFixedSize(80, 22);
        NumberFit::keepWhole(box);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, MainLink::readOnlyColour());
        box->setPalette(p);
        h->addWidget(caption);
        h->addWidget(box);
        boxes << box;
    }
    // Created after the loop, since the copy of boxes taken here must already hold all of them.
    // The sum for a field is read under its name with "SUM_" in front; a closed list clears the
    // boxes.
    auto show = [&list, boxes, fields] {
        for (int i = 0; i < boxes.size(); ++i)
            boxes.at(i)->setText(list.isActive() ? list.fieldByName(u"SUM_"_s + fields.at(i)).displayText() : QString());
    };
    // Both signals are needed: reset covers a newly read list, rowChanged a change within it.
    QObject::connect(&list, &ds::ClientDataSet::reset, context, show);
    QObject::connect(&list, &ds::ClientDataSet::rowChanged, context, show);
    return strip;
}

QString TF_kyuyo::deleteQuestionText() { return u"この給与を削除します。よろしいですか？"_s; }
QString TF_kyuyo::lockedText() { return u"この給与はロックされています。\r\nロックを解除しないと削除できません。"_s; }
QString TF_kyuyo::lockQuestionText() { return u"この給与をロックします。よろしいですか？"_s; }
QString TF_kyuyo::unlockQuestionText() { return u"この給与のロックを解除します。よろしいですか？"_s; }
QString TF_kyuyo::issueAllQuestionText() { return u"表示している給与をすべて発行済みにします。よろしいですか？"_s; }

QString TF_kyuyo::statementSelect()
{
    // The LEFT JOINs keep a statement in the list even when its guard or affiliation record is not
    // found; those columns are then null.
    return u"SELECT K.*, S.SYAIN_CD, S.SYAIN_NAME, S.KYUYO_CODE, S.SHIKYU_KUBUN, SY.SYOZOKU_CD, SY.SYOZOKU_NAME"
           " FROM T_KYUYO K LEFT JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID"
           " LEFT JOIN T_SYOZOKU SY ON SY.SYOZOKU_ID = K.SYOZOKU_ID"_s;
}

QString TF_kyuyo::baseQuery()
{
    // Ends with a space and an open WHERE, so terms starting with AND and the ORDER BY can be
    // appended directly. A_P_TSUKI_TEATEExecute cuts exactly this text off again.
    return statementSelect() + u" WHERE K.KYUYO_Y = :KYUYO_Y AND K.KYUYO_M = :KYUYO_M "_s;
}

QString TF_kyuyo::orderBy(bool byKey)
{
    // The order uses the aliases K and S, so a SELECT that is combined with it must define both.
    return byKey ? u"ORDER BY K.SYAIN_ID, K.HAKKO_DATE"_s : u"ORDER BY S.SYAIN_CD, K.HAKKO_DATE"_s;
}

bool TF_kyuyo::companyLocked()
{
    return StatementListRules::companyFlagOn(u"K_SUMI_FLG"_s);
}

QList<GridColumn> TF_kyuyo::fixedColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {{.fieldName = u"SUMI_FLG"_s, .title = u"発行"_s, .width = 35, .alignment = centre},
            {.fieldName = u"HAKKO_DATE"_s, .title = u"発行日"_s, .width = 80, .alignment = centre},
            {.fieldName = u"KYUYO_NO"_s, .title = u"給与No"_s, .width = 60, .alignment = centre},
            {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 120}};
}

QList<GridColumn> TF_kyuyo::scrollingColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    QList<GridColumn> c{{.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 100},
                        {.fieldName = u"KIHON_HOU"_s, .title = u"計算;方法"_s, .width = 40, .alignment = centre},
                        {.fieldName = u"SHIKYU_KUBUN"_s, .title = u"支給;区分"_s, .width = 50, .alignment = centre},
                        {.fieldName = u"S_DATE"_s, .title = u"自"_s, .width = 50, .alignment = centre},
                        {.fieldName = u"E_DATE"_s, .title = u"至"_s, .width = 50, .alignment = centre},
                        {.fieldName = u"SYUKKIN_DAY"_s, .title = u"日;数"_s, .width = 25}};
    // The same titles in the same order as the captions in totalsStrip, again matched to
    // listSumFields() by position; the three must change together.
    static const char *titles[] = {"日別手当", "月別手当", "非課税", "総支給額", "控除", "前払金", "差引金額"};
    const QStringList &sums = TDM_db_kyuyo::listSumFields();
    for (int i = 0; i < sums.size(); ++i) c.append({.fieldName = sums.at(i), .title = QString::fromUtf8(titles[i]), .width = 60});
    c.append({.fieldName = u"BIKOU2"_s, .title = u"備考"_s, .width = 150});
    return c;
}

// Sets up in order the actions, their menus, the tool buttons and the strips around the grids. The
// actions come first because the menus and buttons are built from them.
TF_kyuyo::TF_kyuyo(QWidget *parent) : SearchListWindow(statementList(u"F_kyuyo"_s, u"給与"_s, &DM_db_kyuyo->CDS_Q_KYUYO), kyuyoSearch(), new TF_kyuyo_sql, parent)
{
    if (!F_kyuyo) F_kyuyo = this;
    QStyle *st = style();
    A_IKKATSU = addListAction(u"一括作成"_s, u"給与を一括作成します。"_s, Qt::Key_F4);
    A_SUMI_FLG_ALL = addListAction(u"発行済(&A)"_s, u"表示しているすべての給与を発行済みにします。"_s);
    A_LOCK = addListAction(u"ロック"_s, u"ロックの切り替えを行います。"_s, Qt::Key_F6);
    A_LOCK_ON = addListAction(u"ロックする"_s, u"選択している給与をロックします。"_s);
    A_LOCK_OFF = addListAction(u"解除する"_s, u"選択している給与のロックを解除します。"_s);
    A_CSV_WIZARD = addListAction(u"CSV出力"_s, u"給与データをCSVファイルに出力します。"_s, Qt::Key_F7);
    A_P_ICHIRAN = addListAction(u"給与一覧表"_s, {});
    A_P_TSUKI_TEATE = addListAction(u"月別手当確認表"_s, {});
    A_P_KOJO = addListAction(u"控除一覧表"_s, {});
    A_P_KINMUJISSEKI = addListAction(u"勤務実績明細書"_s, {});
    A_P_LABEL = addListAction(u"宛名ラベル"_s, {});
    connect(A_IKKATSU, &QAction::triggered, this, [this] { kyuyo_ikkatsu::Run(*this); });
    connect(A_SUMI_FLG_ALL, &QAction::triggered, this, &TF_kyuyo::A_SUMI_FLG_ALLExecute);
    connect(A_LOCK_ON, &QAction::triggered, this, &TF_kyuyo::A_LOCK_ONExecute);
    connect(A_LOCK_OFF, &QAction::triggered, this, &TF_kyuyo::A_LOCK_OFFExecute);
    connect(A_P_ICHIRAN, &QAction::triggered, this, &TF_kyuyo::A_P_ICHIRANExecute);
    connect(A_P_KOJO, &QAction::triggered, this, &TF_kyuyo::A_P_KOJOExecute);
    connect(A_P_TSUKI_TEATE, &QAction::triggered, this, &TF_kyuyo::A_P_TSUKI_TEATEExecute);
    connect(A_P_KINMUJISSEKI, &QAction::triggered, this, &TF_kyuyo::A_P_KINMUJISSEKIExecute);
    connect(A_P_LABEL, &QAction::triggered, this, &TF_kyuyo::A_P_LABELExecute);
    connect(A_CSV_WIZARD, &QAction::triggered, this, &TF_kyuyo::A_CSV_WIZARDExecute);

    PM_LOCK = new QMenu(this);
    PM_LOCK->setObjectName(u"PM_LOCK"_s);
    PM_LOCK->addActions({A_LOCK_ON, A_LOCK_OFF});
    PM_PRINT = new QMenu(this);
    PM_PRINT->setObjectName(u"PM_PRINT"_s);
    PM_PRINT->addActions({A_P_ICHIRAN, A_P_TSUKI_TEATE, A_P_KOJO, A_P_KINMUJISSEKI, A_P_LABEL});

    addToolButton(A_IKKATSU, u"一括作成 ［F4］"_s, st->standardIcon(QStyle::SP_FileDialogNewFolder), A_SQL);
    addToolButton(A_SUMI_FLG_ALL, u"発行済(&A)"_s, st->standardIcon(QStyle::SP_DialogApplyButton), A_EXCEL);
    // The lock button opens PM_LOCK with its two choices; A_LOCK itself is not connected to a slot
    // here.
    StatementListRules::dropDown(addToolButton(A_LOCK, u"ロック ［F6］"_s, st->standardIcon(QStyle::SP_BrowserStop), A_EXCEL),
                                 PM_LOCK, A_LOCK);
    addToolButton(A_CSV_WIZARD, u"CSV出力 [F7]"_s, st->standardIcon(QStyle::SP_DriveFDIcon), A_EXCEL);
    StatementListRules::dropDown(toolButtonOf(A_PRINT), PM_PRINT, A_PRINT);
    M_LIST->insertAction(A_SQL, A_IKKATSU);
    // Each entry goes in directly before A_CSV_OUT, so the menu shows them in the order of these
    // calls: issue all, lock on, lock off, CSV wizard, with separators between the groups.
    M_LIST->insertSeparator(A_CSV_OUT);
    M_LIST->insertAction(A_CSV_OUT, A_SUMI_FLG_ALL);
    M_LIST->insertSeparator(A_CSV_OUT);
    M_LIST->insertAction(A_CSV_OUT, A_LOCK_ON);
    M_LIST->insertAction(A_CSV_OUT, A_LOCK_OFF);
    M_LIST->insertSeparator(A_CSV_OUT);
    M_LIST->insertAction(A_CSV_OUT, A_CSV_WIZARD);
    // The menu's own print entry stays off; the prints drop down from the tool bar.
    auto *menuPrint = new QAction(u"印刷"_s, M_LIST);
    menuPrint->setObjectName(u"M_PRINT"_s);
    menuPrint->setEnabled(false);
    M_LIST->insertAction(A_PRINT, menuPrint);
    // A_PRINT marks the place for the replacement entry, so it can be removed only after that has
    // been inserted.
    M_LIST->removeAction(A_PRINT);
    for (auto *g : {RxDBGrid1, RxDBGrid2}) {
        if (!g) continue;
        g->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);
        g->addActions({A_LOCK_ON, A_LOCK_OFF});
    }

    // The period and the kana tabs above the grids, the sums below them.
    auto *strip = new QWidget;
    auto *sl = new QVBoxLayout(strip);
    sl->setContentsMargins(4, 2, 4, 0);
    sl->setSpacing(2);
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(u"L_KIKAN"_s);
    QFont bold = L_KIKAN->font();
    bold.setBold(true);
    L_KIKAN->setFont(bold);
    TC_KANA = KanaTabBar::create();
    sl->addWidget(L_KIKAN);
    sl->addWidget(TC_KANA);
    addAboveGrid(strip);
    // Takes the position of SB_SHITA in the layout, which puts the totals directly above it.
    // E_SUMS is filled by the call.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(v->indexOf(SB_SHITA), totalsStrip(E_SUMS, list(), this));
    // A kana tab loads again once the list was loaded, with the month it shows.
    KanaTabBar::searchOnChange(TC_KANA, this, [this] { return m_loaded; });
    RecordCountCheck();
}

TF_kyuyo::~TF_kyuyo()
{
    if (F_kyuyo == this) F_kyuyo = nullptr;
}

TF_kyuyo_sql *TF_kyuyo::Sql() const { return static_cast<TF_kyuyo_sql *>(Conditions()); }

void TF_kyuyo::Load()
{
    // Reads the list for the current month. The finished query is kept so that it can be prepared
    // again without the conditions dialog.
    TF_kyuyo_sql *c = Sql();
    // A confirmed search sets the month; a kana tab keeps it.
    if (c->CommitFlg()) {
        KyuyoY = c->E_Y->value();
        KyuyoM = c->E_M->value();
    }
    const SqlConditions conditions = c->Conditions();
    QStringList kana;
    QVariantMap kanaParams;
    // Gives the kana terms and their parameters separately. They are joined with AND and end in a
    // space, as the ORDER BY follows at once.
    KanaTabBar::addCondition(kana, kanaParams, u"S.SYAIN_NAME_KANA"_s, TC_KANA);
    QString terms = conditions.andTerms();
    if (!kana.isEmpty()) terms += u"AND "_s + kana.join(u" AND "_s) + u' ';
    ListQuery q{baseQuery() + terms + orderBy(MainLink::settings().SortByKey()), conditions.params};
    q.params.insert(kanaParams);
    // The month goes in last, so it replaces a value of the same name from the conditions or the
    // kana tab.
    q.params.insert(u"KYUYO_Y"_s, KyuyoY);
    q.params.insert(u"KYUYO_M"_s, KyuyoM);
    // Lowered before the query runs. If opening throws, it stays false: a kana tab then starts no
    // search and RecordCountCheck keeps its commands off.
    m_loaded = false;
    ds::ClientDataSet &l = list();
    m_lastQuery = q;
    PrepareListQuery(l);
    l.open();
    l.first();
    L_KIKAN->setText(u"【%1年%2月】"_s.arg(KyuyoY).arg(KyuyoM));
    m_loaded = true;
}

// Puts the text and values of the last load on a data set but does not open it; that is left to
// the caller.
void TF_kyuyo::PrepareListQuery(ds::ClientDataSet &d) const
{
    d.setCommandText(m_lastQuery.text);
    for (auto it = m_lastQuery.params.begin(); it != m_lastQuery.params.end(); ++it) d.setParam(it.key(), it.value());
}

void TF_kyuyo::RefreshList()
{
    // The counts are taken after the refresh, since the number of rows and thus the allowed
    // commands may have changed.
    StatementListRules::refreshOnRow(list(), kyuyoKey, this);
    Record_Count();
    RecordCountCheck();
}

void TF_kyuyo::RecordCountCheck()
{
    // Base rules first, then the statement commands. Some need just an open list, others at least
    // one row.
    SearchListWindow::RecordCountCheck();
    const bool open = m_loaded && list().isActive();
    const bool rows = open && !list().isEmpty();
    A_IKKATSU->setEnabled(open);
    A_SUMI_FLG_ALL->setEnabled(rows);
    const bool lockOn = companyLocked();
    A_LOCK->setEnabled(open && lockOn);
    // May be on for an empty list, because LockCurrent itself returns when there is no row.
    A_LOCK_ON->setEnabled(open && lockOn);
    // Unlocking has stricter terms than locking: a row must exist, and the K_LOCK_OFF setting must
    // permit it as well as the company's flag.
    A_LOCK_OFF->setEnabled(rows && lockOn && MainLink::settings().K_LOCK_OFF);
    A_P_ICHIRAN->setEnabled(open);
    A_P_TSUKI_TEATE->setEnabled(open);
    A_P_KOJO->setEnabled(open && hasDeductionType());
    A_CSV_WIZARD->setEnabled(rows);
    A_P_LABEL->setEnabled(rows);
    // The work record print is a function registered elsewhere; while none is set, the command
    // stays off.
    A_P_KINMUJISSEKI->setEnabled(rows && payroll::statementPrint());
}

bool TF_kyuyo::OpenEditor(const QString &key, const QString &, QString *)
{
    if (key.isEmpty()) {
        // An empty key means a new statement, created in the month on display. If newStatement
        // returns false, the list is not read again.
        if (!payroll::newStatement(KyuyoY, KyuyoM, this)) return false;
    } else {
        payroll::editStatement(key, this);
    }
    // The list is read again after every editing, saved or not.
    RefreshList();
    // The list has already been refreshed above, so false is returned and the saved key is not
    // filled in.
    return false;
}

bool TF_kyuyo::DeleteRow(const QString &key) { return DM_db_kyuyo->KYUYO_DELETE(key); }

void TF_kyuyo::A_LOCK_ONExecute()
{
    // The enabled state is tested again, so a direct call obeys the same lock rules as the menu.
    if (A_LOCK_ON->isEnabled() && LockCurrent(list(), true, this)) RefreshList();
}

void TF_kyuyo::A_LOCK_OFFExecute()
{
    if (A_LOCK_OFF->isEnabled() && LockCurrent(list(), false, this)) RefreshList();
}

void TF_kyuyo::A_SUMI_FLG_ALLExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    // The key is noted before marking, because going through all the rows may move the cursor; the
    // row is looked up again after the refresh.
    const QString here = l.fieldByName(kyuyoKey).asString();
    if (!StatementListRules::markAllIssued(l, kyuyoKey, issueAllQuestionText(),
                                           [](const QStringList &keys) { return DM_db_kyuyo->KYUYO_SUMI_UPDATE_ALL(keys, true); }, this))
        return;
    RefreshList();
    if (!here.isEmpty()) l.locate(kyuyoKey, here);
}

void TF_kyuyo::A_P_ICHIRANExecute()
{
    if (!list().isActive()) return;
    // The period is taken from the heading when the print runs, so the paper shows the month that
    // was last loaded.
    PrintList([this] {
        TF_ap_kyuyo::Run({.printName = u"給与一覧表"_s, .action = &TF_ap_kyuyo::A_KYUYOExecute, .periodText = L_KIKAN->text()});
    });
}

void TF_kyuyo::A_P_KOJOExecute()
{
    if (!list().isActive() || !hasDeductionType()) return;
    PrintList([this] {
        TF_ap_kyuyo::Run({.printName = u"控除一覧表"_s, .action = &TF_ap_kyuyo::A_KOJOExecute, .periodText = L_KIKAN->text()});
    });
}

QString TF_kyuyo::monthlyAllowanceSelect()
{
    // Must keep the aliases K, S and SY and the same month parameters as baseQuery, since the rest
    // of the list's query is attached to it. The INNER JOINs give one row per allowance and leave
    // out statements without one.
    return u"SELECT K.KYUYO_ID, K.KYUYO_NO, K.HAKKO_DATE, K.S_DATE, K.E_DATE, K.SYUKKIN_DAY, K.SYAIN_ID, S.SYAIN_CD,"
           " S.SYAIN_NAME, K.SYOZOKU_ID, SY.SYOZOKU_NAME, KT.K_TEATE_ID, KT.TEATE_ID, T.TEATE_NAME, KT.KINGAKU"
           " FROM T_KYUYO K INNER JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID"
           " INNER JOIN T_SYOZOKU SY ON SY.SYOZOKU_ID = K.SYOZOKU_ID"
           " INNER JOIN T_KYUYO_TEATE KT ON KT.KYUYO_ID = K.KYUYO_ID"
           " INNER JOIN T_TEATE T ON T.TEATE_ID = KT.TEATE_ID"
           " WHERE K.KYUYO_Y = :KYUYO_Y AND K.KYUYO_M = :KYUYO_M "_s;
}

// Prints the allowances of the listed statements from the shared data set CDS_TMP, which is closed
// again whatever happens.
void TF_kyuyo::A_P_TSUKI_TEATEExecute()
{
    if (!m_loaded || !list().isActive()) return;
    ds::ClientDataSet &rows = DM_db_kyuyo->CDS_TMP;
    QString failure;
    {
        Hourglass hourglass;
        try {
            // The last load's conditions, kana tab and order on the allowance rows.
            rows.close();
            // Swaps the front of the query: from "base + terms + ORDER BY" mid() keeps "terms +
            // ORDER BY". This works only while m_lastQuery.text begins with exactly what
            // baseQuery() returns.
            rows.setCommandText(monthlyAllowanceSelect() + m_lastQuery.text.mid(baseQuery().size()));
            for (auto it = m_lastQuery.params.begin(); it != m_lastQuery.params.end(); ++it) rows.setParam(it.key(), it.value());
            rows.open();
            rows.disableControls();
            // Turns the controls back on and closes the rows when the block is left, also by an
            // exception and before the handlers below run.
            struct Release {
                ds::ClientDataSet &rows;
                ~Release()
                {
                    rows.enableControls();
                    rows.close();
                }
            } release{rows};
            TF_ap_kyuyo::Run({.printName = u"月別手当確認表"_s,
                              .action = &TF_ap_kyuyo::A_TSUKI_TEATEExecute,
                              .periodText = L_KIKAN->text()});
        } catch (const ds::Abort &) {
        } catch (...) {
            // The text is kept and shown only after the block, when the hourglass is gone. An
            // Abort is left without a message.
            failure = caughtErrorText();
        }
    }
    // Catches the case where the rows were opened but the release object did not yet exist.
    if (rows.isActive()) rows.close();
    if (!failure.isEmpty()) Msg::Error(failure);
}

// True only when the deduction types are loaded and there is at least one; a missing lookup module
// counts as none.
bool TF_kyuyo::hasDeductionType() { return DM_db_lookup && DM_db_lookup->CDS_T_KOJO.isActive() && !DM_db_lookup->CDS_T_KOJO.isEmpty(); }

void TF_kyuyo::A_P_KINMUJISSEKIExecute()
{
    // The registered function is checked again because it is called below and an empty one could
    // not be.
    if (!A_P_KINMUJISSEKI->isEnabled() || !payroll::statementPrint()) return;
    TF_kyuyo_print pick(*this, MainLink::window());
    Msg::Exec(&pick);
    // Closing the dialog without OK prints nothing.
    if (!pick.OkFlg) return;
    payroll::statementPrint()(pick.ChosenKeys(), pick.CB_TEATE->isChecked(), this);
}

void TF_kyuyo::A_P_LABELExecute()
{
    if (!A_P_LABEL->isEnabled()) return;
    // Registered before the dialog opens, so the source is in place when PrintMarkedLabels is
    // called.
    payroll::registerLabelSource();
    TF_kyuyo_print pick(*this, MainLink::window());
    Msg::Exec(&pick);
    if (pick.OkFlg) pick.PrintMarkedLabels(u"給与一覧"_s, this);
}

void TF_kyuyo::A_CSV_WIZARDExecute()
{
    if (!A_CSV_WIZARD->isEnabled()) return;
    // The wizard gets this window as its source, and being modal on the stack it is gone before
    // the method returns.
    TF_kyuyo_csv wizard(*this, MainLink::window());
    Msg::Exec(&wizard);
    update();
}

#include "moc_TF_kyuyo.cpp"
