/*
 * Lists, for each guard, the number and sum of the advances that match the conditions at a cut-off
 * date. Load takes the conditions from the window's own dialog, builds the grouped query with
 * balanceQuery, binds the values and shows the cut-off above the grid. The rows are sums and
 * cannot be edited, so OpenEditor leads to the advance list instead, handing over the guard's code
 * and the cut-off. BreakdownFlg is raised for the length of that hand-over.
 */
#include "TF_karibarai_zandaka.h"

#include "AdvanceListParts.h"
#include "TDM_db_kyuyo.h"
#include "TF_ap_kyuyo.h"
#include "TF_karibarai.h"
#include "TF_karibarai_zandaka_sql.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_karibarai_zandaka;

namespace {

// The grouped query returns one row per SYAIN_ID, which is why the guard's ID can serve as the
// list's key field.
ListWindowDeclaration zandakaList()
{
    return {
        .formName = u"F_karibarai_zandaka"_s,
        .word = u"前払金残高一覧"_s,
        .statusHint = u"行ダブルクリックで内訳表示"_s,
        .clientSize = {800, 600},
        .list = &DM_db_kyuyo->CDS_KARIBARAI_ZANDAKA,
        .keyField = u"SYAIN_ID"_s,
        .codeField = u"SYAIN_CD"_s,
        .nameField = u"SYAIN_NAME"_s,
        .columns = TF_karibarai_zandaka::fixedColumns(),
        .scrollingColumns = TF_karibarai_zandaka::scrollingColumns(),
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
    };
}

SearchListDeclaration zandakaSearch()
{
    return {
        .sqlHint = u"表示する前払金残高を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] { TF_ap_kyuyo::Run({.printName = u"前払金残高一覧表"_s, .action = &TF_ap_kyuyo::A_MAEBARAI_ZANDAKAExecute}); },
    };
}

}

// Joins the condition text straight into the statement, so terms must be empty or start with AND
// and end with a space. The fixed KARI_ID condition gives that AND something to follow. Grouping
// is by guard alone, hence the MAX around the other columns. Three advances of 5000, 10000 and
// 3000 give KARI_SU 3 and KINGAKU 18000. Ordered by code, guards with equal codes are separated by
// SYAIN_ID, so the order stays stable.
QString TF_karibarai_zandaka::balanceQuery(const QString &terms, bool byKey)
{
    return u"SELECT K.SYAIN_ID, MAX(S.SYAIN_CD) AS SYAIN_CD, MAX(S.SYAIN_NAME) AS SYAIN_NAME,"
           " MAX(K.SYOZOKU_ID) AS SYOZOKU_ID, MAX(SY.SYOZOKU_CD) AS SYOZOKU_CD, MAX(SY.SYOZOKU_NAME) AS SYOZOKU_NAME,"
           " COUNT(K.KARI_ID) AS KARI_SU, SUM(K.KINGAKU) AS KINGAKU"
           " FROM T_KARIBARAI K LEFT JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID"
           " LEFT JOIN T_SYOZOKU SY ON SY.SYOZOKU_ID = K.SYOZOKU_ID"
           " WHERE K.KARI_ID IS NOT NULL "_s
           + terms + u"GROUP BY K.SYAIN_ID "_s
           + (byKey ? u"ORDER BY K.SYAIN_ID"_s : u"ORDER BY MAX(S.SYAIN_CD), K.SYAIN_ID"_s);
}

QList<GridColumn> TF_karibarai_zandaka::fixedColumns()
{
    return {{.fieldName = u"SYAIN_CD"_s, .title = u"コードNo"_s, .width = 89, .alignment = Qt::AlignCenter},
            {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 180},
            {.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 120}};
}

QList<GridColumn> TF_karibarai_zandaka::scrollingColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {{.fieldName = u"KARI_SU"_s, .title = u"回数"_s, .width = 55, .alignment = right},
            {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 75, .alignment = right}};
}

TF_karibarai_zandaka::TF_karibarai_zandaka(QWidget *parent)
    : SearchListWindow(zandakaList(), zandakaSearch(), new TF_karibarai_zandaka_sql, parent)
{
    // The first window keeps the global pointer; a second one leaves it unchanged.
    if (!F_karibarai_zandaka) F_karibarai_zandaka = this;
    setWindowTitle(u"前払金残高一覧表"_s);
    // The rows are totals over several advances, so there is nothing here to insert or delete.
    // RecordCountCheck still uses A_INSERT, so the action must go on existing.
    dropCommand(A_INSERT);
    dropCommand(A_DELETE);
    const QString hint = u"選択している隊員の前払金の内訳を表示します。"_s;
    A_LOAD->setText(u"内訳"_s);
    A_LOAD->setToolTip(hint);
    A_LOAD->setStatusTip(hint);
    if (QToolButton *b = toolButtonOf(A_LOAD)) b->setText(u"内訳 ［F2］"_s);
    addAboveGrid(advances::periodStrip(L_KIKAN));
    E_SUM_KINGAKU = advances::totalBelowGrids(*this, list());
    RecordCountCheck();
}

TF_karibarai_zandaka::~TF_karibarai_zandaka()
{
    if (F_karibarai_zandaka == this) F_karibarai_zandaka = nullptr;
}

TF_karibarai_zandaka_sql *TF_karibarai_zandaka::Sql() const
{
    // The cast holds because the constructor hands a TF_karibarai_zandaka_sql to the base as its
    // conditions dialog.
    return static_cast<TF_karibarai_zandaka_sql *>(Conditions());
}

void TF_karibarai_zandaka::RecordCountCheck()
{
    // The base goes first, since it may set A_INSERT again according to the list's state; the line
    // below must have the last word.
    SearchListWindow::RecordCountCheck();
    // Read-only: no new advances here.
    A_INSERT->setEnabled(false);
}

void TF_karibarai_zandaka::Load()
{
    const SqlConditions c = Sql()->BalanceConditions();
    ds::ClientDataSet &l = list();
    // The statement text comes before the binding, because the parameters belong to that text.
    l.setCommandText(balanceQuery(c.andTerms(), MainLink::settings().SortByKey()));
    c.bindTo(l);
    l.open();
    // Set after the open, so if opening throws, the heading keeps the period of the earlier load.
    L_KIKAN->setText(u"【"_s + Sql()->CutOffText() + u"】"_s);
}

bool TF_karibarai_zandaka::OpenEditor(const QString &, const QString &code, QString *)
{
    const QString cutOff = Sql()->CutOffText();
    // Lowers the flag on leaving the function by whatever path, including an exception from the
    // advance list.
    struct Lowered {
        bool &flag;
        ~Lowered() { flag = false; }
    } lowered{BreakdownFlg};
    BreakdownFlg = true;
    // The main window's opener creates the advance list (not maximised beside
    // this window) or brings it forward.
    const bool existed = !F_karibarai.isNull();
    // The window's existence was noted before this trigger, because afterwards a newly created
    // list looks the same as an old one.
    if (QAction *a = MainLink::action(u"A_KARIBARAI"_s)) a->trigger();
    if (auto *advanceList = qobject_cast<TF_karibarai *>(F_karibarai.data())) {
        // The MDI area maximises a window activated after a maximised one.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(advanceList->parentWidget()); sub && !existed && sub->isMaximized())
            sub->showNormal();
        // The guard is passed by code, not by the SYAIN_ID key, together with the cut-off text
        // read at the start.
        advanceList->OpenFor(code, cutOff);
        advanceList->setFocus();
    }
    // Nothing was edited or saved here, so false is returned and the saved key is left untouched.
    return false;
}

#include "moc_TF_karibarai_zandaka.cpp"
