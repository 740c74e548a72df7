/*
 * Shows the advances in a search list window and wires in their printing, editing and deleting.
 * Two declarations give the window its dataset, columns, dialogs and texts, and the constructor
 * adds a period strip above the grids and a total below them. Load joins baseQuery, the terms of
 * the condition dialog and orderBy into one statement and opens DM_db_kyuyo's CDS_Q_KARIBARAI with
 * it. The delete check reads that same dataset. A breakdown comes in through OpenFor, which fills
 * the conditions itself, and FormActivate then keeps out of its way.
 */
#include "TF_karibarai.h"

#include "AdvanceListParts.h"
#include "TDM_db_kyuyo.h"
#include "TF_ap_kyuyo.h"
#include "TF_karibarai_sql.h"
#include "TF_karibarai_sub.h"
#include "TF_karibarai_zandaka.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_karibarai;

namespace {

// A settled advance (as the list read it) is not deleted.
bool karibaraiDeleteAllowed(const QString &)
{
    // The key passed in is ignored: the flag comes from the dataset's current record, so the row
    // to be deleted must be the current one.
    if (DM_db_kyuyo->CDS_Q_KARIBARAI.fieldByName(u"SEISAN_FLG"_s).asString() != TDM_db_kyuyo::Settled) return true;
    Msg::Warning(TF_karibarai::settledText());
    return false;
}

ListWindowDeclaration karibaraiList()
{
    // The list is a dataset of DM_db_kyuyo and not the window's own, so the data module must exist
    // before a window is constructed.
    return {
        .formName = u"F_karibarai"_s,
        .word = u"前払金"_s,
        .clientSize = {1000, 600},
        .list = &DM_db_kyuyo->CDS_Q_KARIBARAI,
        .keyField = u"KARI_ID"_s,
        .codeField = u"SYAIN_CD"_s,
        .nameField = u"SYAIN_NAME"_s,
        .columns = TF_karibarai::fixedColumns(),
        .scrollingColumns = TF_karibarai::scrollingColumns(),
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *p) -> EditDialog * { return new TF_karibarai_sub(p); },
        .deleteCheck = &karibaraiDeleteAllowed,
        .deleteQuestion = [](ds::ClientDataSet &) { return TF_karibarai::deleteQuestionText(); },
    };
}

SearchListDeclaration karibaraiSearch()
{
    return {
        .select = TF_karibarai::baseQuery(),
        .sqlHint = u"表示する前払金を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] { TF_ap_kyuyo::Run({.printName = u"前払金一覧表"_s, .action = &TF_ap_kyuyo::A_MAEBARAIExecute}); },
    };
}

}

QString TF_karibarai::settledText() { return u"清算済みです。"_s; }
QString TF_karibarai::deleteQuestionText() { return u"選択している前払金を削除してよろしいですか？"_s; }

QString TF_karibarai::baseQuery()
{
    // The left joins keep an advance in the list even when its guard or department has no master
    // row. The condition on KARI_ID provides the WHERE that further terms are added to, and the
    // closing blank keeps the next piece of text apart.
    return u"SELECT K.*, S.SYAIN_CD, S.SYAIN_NAME, SY.SYOZOKU_CD, SY.SYOZOKU_NAME"
           " FROM T_KARIBARAI K LEFT JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID"
           " LEFT JOIN T_SYOZOKU SY ON SY.SYOZOKU_ID = K.SYOZOKU_ID"
           " WHERE K.KARI_ID IS NOT NULL "_s;
}

QString TF_karibarai::orderBy(bool byKey)
{
    // Both orders go by date first; byKey only decides whether advances of one day follow the
    // guard's key or the guard's code.
    return byKey ? u"ORDER BY K.KARI_DATE, K.SYAIN_ID"_s : u"ORDER BY K.KARI_DATE, S.SYAIN_CD"_s;
}

QList<GridColumn> TF_karibarai::fixedColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {{.fieldName = u"KARI_DATE"_s, .title = u"日付"_s, .width = 80, .alignment = centre},
            {.fieldName = u"SYAIN_CD"_s, .title = u"コードNo"_s, .width = 80, .alignment = centre},
            {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 120}};
}

QList<GridColumn> TF_karibarai::scrollingColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    // SYOZOKU_NAME is found through the department key stored in the advance itself, not through
    // the guard's row.
    return {{.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 120},
            {.fieldName = u"MEIMOKU"_s, .title = u"名目"_s, .width = 120},
            {.fieldName = u"SEISAN_FLG"_s, .title = u"清算"_s, .width = 50, .alignment = centre},
            {.fieldName = u"KYUYO_Y"_s, .title = u"年"_s, .width = 40, .alignment = right},
            {.fieldName = u"KYUYO_M"_s, .title = u"月"_s, .width = 25, .alignment = right},
            {.fieldName = u"KYUYO_NO"_s, .title = u"給与No"_s, .width = 80, .alignment = centre},
            {.fieldName = u"HAKKO_DATE"_s, .title = u"給与支給日"_s, .width = 80, .alignment = centre},
            {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 75, .alignment = right},
            {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 150}};
}

TF_karibarai::TF_karibarai(QWidget *parent)
    : SearchListWindow(karibaraiList(), karibaraiSearch(), new TF_karibarai_sql, parent)
{
    // Only the first window registers; a further one leaves the pointer alone, and the destructor
    // clears it only for the window it names.
    if (!F_karibarai) F_karibarai = this;
    addAboveGrid(advances::periodStrip(L_KIKAN));
    E_SUM_KINGAKU = advances::totalBelowGrids(*this, list());
    RecordCountCheck();
}

TF_karibarai::~TF_karibarai()
{
    if (F_karibarai == this) F_karibarai = nullptr;
}

// The cast holds because the constructor hands the base class a TF_karibarai_sql as its condition
// dialog.
TF_karibarai_sql *TF_karibarai::Sql() const { return static_cast<TF_karibarai_sql *>(Conditions()); }

void TF_karibarai::Load()
{
    // The conditions are taken once, so the terms in the text and the values bound to it belong
    // together. Binding comes after the text is set and before the dataset opens.
    const SqlConditions c = Sql()->KaribaraiConditions();
    ds::ClientDataSet &l = list();
    l.setCommandText(baseQuery() + c.andTerms() + orderBy(MainLink::settings().SortByKey()));
    c.bindTo(l);
    l.open();
    L_KIKAN->setText(Sql()->PeriodText());
}

bool TF_karibarai::DeleteRow(const QString &key) { return DM_db_kyuyo->KARIBARAI_DELETE(key); }

void TF_karibarai::FormActivate()
{
    // A breakdown of the balance list loads the list itself.
    if (auto *balances = qobject_cast<TF_karibarai_zandaka *>(F_karibarai_zandaka.data()); balances && balances->BreakdownFlg) {
        // The base class's activation is skipped here, so the hint setting is applied separately.
        Hints::setShowHint(this, MainLink::settings().ShowHints());
        return;
    }
    SearchListWindow::FormActivate();
}

void TF_karibarai::OpenFor(const QString &syainCd, const QString &cutOffText)
{
    // The offer is cancelled and the conditions filled in before the search runs, because Load
    // reads them from the dialog. The inner block limits the Hourglass to the search itself.
    CancelConditionsOffer();
    Sql()->SetBreakdown(syainCd, cutOffText);
    {
        Hourglass wait;
        A_EXECSQLExecute();
    }
    A_EXCEL->setEnabled(true);
    A_PRINT->setEnabled(true);
}

#include "moc_TF_karibarai.cpp"
