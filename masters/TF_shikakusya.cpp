/*
 * Lists guards' qualifications and leads from a row to its guard, to the print and to the exports.
 * This class queries nothing until conditions are accepted: FormActivate offers them once,
 * A_SQLExecute shows the dialog, and A_EXECSQLExecute joins listSelect with the conditions and
 * opens the list. Later activations only refresh a list that is already open, and only when
 * automatic refresh is set. A row stands for a qualification, yet the editor it opens is that of
 * the guard.
 */
#include "TF_shikakusya.h"
#include "TF_shikakusya_sql.h"
#include "TF_syain_sub.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "reports/TDM_db_syukei.h"
#include "reports/TF_ap_m.h"
#include "ui/FieldBehaviour.h"
#include "ui/Later.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_shikakusya;

namespace {

// Titles are Japanese literals and need decoding as UTF-8, while field names are plain ASCII. Pass
// false for longer texts that should stand at the left.
GridColumn column(const char *field, const char *title, int width, bool centred = true)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width,
            .titleAlignment = Qt::AlignCenter,
            .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)};
}

// The key is SHIKAKU_ID, because one guard can have several rows. titleSort pairs a shown column
// with the one that orders it: names go by their kana reading, affiliations by id.
ListWindowDeclaration qualificationList()
{
    return {
        .formName = QStringLiteral("F_shikakusya"),
        .word = u"隊員別資格一覧表"_s,
        .statusHint = u"行ダブルクリックで隊員情報を表示"_s,
        .list = &DM_db_syukei->CDS_SHIKAKUSYA,
        .keyField = QStringLiteral("SHIKAKU_ID"),
        .codeField = QStringLiteral("SYAIN_CD"),
        .nameField = QStringLiteral("SYAIN_NAME"),
        .columns = {
            column("SYAIN_CD", "コードNo", 80),
            column("SYAIN_NAME", "隊員", 120, false),
            column("SYOZOKU_NAME", "隊員所属", 100),
            column("KOYO_KUBUN", "雇用区分", 80),
            column("SYUBETSU", "資格", 180, false),
            column("IINKAI", "交付公安委員会", 130),
            column("KOFU_DATE", "交付年月日", 80),
            column("KOFU_NO", "交付番号", 120),
            column("G_SYOZOKU_NAME", "業務区分", 100),
        },
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .titleSort = {{QStringLiteral("SYAIN_NAME"), QStringLiteral("SYAIN_NAME_KANA")},
                      {QStringLiteral("SYOZOKU_NAME"), QStringLiteral("SYOZOKU_ID")}},
        .lookup = &DM_db_lookup->CDS_T_SYAIN,
    };
}

}

// Ends inside the WHERE clause with a blank, so that further AND terms and the ORDER BY can be
// appended directly. The outer joins keep a qualification whose type or work category has no
// matching row. A guard with a leaving date is left out even when that date is still to come.
QString TF_shikakusya::listSelect()
{
    return QStringLiteral(
        "SELECT SK.SHIKAKU_ID, SK.SYAIN_ID, SK.SYUBETSU_ID, SK.IINKAI, SK.KOFU_DATE, SK.KOFU_NO, SK.G_SYOZOKU_ID,"
        " S.SYOZOKU_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.KOYO_KUBUN, T.SYUBETSU_CD, T.SYUBETSU,"
        " G.SYOZOKU_CD AS G_SYOZOKU_CD, G.SYOZOKU_NAME AS G_SYOZOKU_NAME"
        " FROM T_SHIKAKU SK LEFT OUTER JOIN T_SYUBETSU T ON SK.SYUBETSU_ID = T.SYUBETSU_ID"
        " LEFT OUTER JOIN T_SYAIN S ON SK.SYAIN_ID = S.SYAIN_ID"
        " LEFT OUTER JOIN T_G_SYOZOKU G ON SK.G_SYOZOKU_ID = G.SYOZOKU_ID"
        " WHERE S.TAISYA IS NULL ");
}

TF_shikakusya::TF_shikakusya(QWidget *parent) : ListWindow(qualificationList(), parent)
{
    // Made once and owned by the window, so the conditions entered stay in the dialog from one
    // search to the next.
    F_shikakusya_sql = new TF_shikakusya_sql(this);

    // No new, delete or code width here; "編集" is the guard's information.
    for (QAction *a : {A_INSERT, A_DELETE, A_CD_FORMAT}) dropCommand(a);
    A_LOAD->setText(u"隊員情報"_s);
    A_LOAD->setToolTip(u"選択している隊員の情報を表示します。"_s);
    A_LOAD->setStatusTip(A_LOAD->toolTip());
    if (QToolButton *b = toolButtonOf(A_LOAD)) b->setText(u"隊員 ［F2］"_s);
    A_SQL = addListAction(u"抽出"_s, u"条件を指定して資格の一覧を作成します。"_s, Qt::Key_F5);
    A_PRINT = addListAction(u"印刷"_s, u"隊員別資格一覧表を印刷します。"_s, Qt::Key_F10);
    connect(A_SQL, &QAction::triggered, this, &TF_shikakusya::A_SQLExecute);
    connect(A_PRINT, &QAction::triggered, this, &TF_shikakusya::A_PRINTExecute);
    // Until conditions are first accepted there is nothing to print or export.
    for (QAction *a : {A_EXCEL, A_PRINT}) a->setEnabled(false);

    QStyle *st = style();
    addToolButton(A_SQL, u"抽出 ［F5］"_s, st->standardIcon(QStyle::SP_FileDialogContentsView), A_EXCEL);
    addToolButton(A_PRINT, u"印刷 ［F10］"_s, st->standardIcon(QStyle::SP_DialogYesButton), A_EXCEL);

    // Rebuilds the inherited menu in the order of this window. QMenu::clear() deletes actions that
    // the menu itself owns and no other widget shows, so the actions added again below must be
    // owned elsewhere.
    M_LIST->clear();
    M_LIST->addAction(A_LOAD);
    M_LIST->addSeparator();
    M_LIST->addActions({A_SQL, A_PRINT});
    M_LIST->addSeparator();
    M_LIST->addActions({A_CSV_OUT, A_EXCEL});
    M_LIST->addSeparator();
    M_LIST->addAction(A_CLOSE);
}

void TF_shikakusya::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    if (!m_conditionsOffered) {
        // The conditions come by themselves once, shortly after the first showing.
        m_conditionsOffered = true;
        // The widths are adjusted only while no layout file exists, so a layout the user has saved
        // is kept.
        if (!QFile::exists(RxDBGrid1->LayoutFile()))
            MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, QStringLiteral("SYUBETSU"));
        // The flag is already set at this point, so the activation that follows when the
        // conditions dialog closes does not offer it a second time.
        Later::run(this, 250, [this] { A_SQLExecute(); });
        return;
    }
    ds::ClientDataSet &l = list();
    // If the conditions were cancelled, the list was never opened and there is nothing to refresh.
    if (!l.isActive() || !MainLink::settings().RefreshAutomatically()) return;
    // Blocks input while the rows are being replaced. Both ways out must enable the window again;
    // on failure this happens before the error is shown, and the error is shown inside the
    // handler, while the exception is still current.
    setEnabled(false);
    try {
        l.refresh();
    } catch (...) {
        setEnabled(true);
        showCaughtError(this);
        return;
    }
    setEnabled(true);
    Record_Count();
    RecordCountCheck();
}

void TF_shikakusya::A_SQLExecute()
{
    // Cancelling leaves the present list and the state of both commands as they were. After
    // acceptance they are enabled however many rows the search finds.
    if (!F_shikakusya_sql->Execute()) return;
    A_EXECSQLExecute();
    A_PRINT->setEnabled(true);
    A_EXCEL->setEnabled(true);
}

void TF_shikakusya::A_EXECSQLExecute()
{
    Search([this] {
        ds::ClientDataSet &l = list();
        // Drops the index left by an earlier title sort, so that the rows appear in the order of
        // the new statement.
        l.setIndexFieldNames(QString());
        const SqlConditions c = F_shikakusya_sql->Conditions();
        // Rows are ordered by qualification type, then guard, then issue date; the setting only
        // decides whether the first two go by id or by code.
        const bool byKey = MainLink::settings().SortByKey();
        l.setCommandText(listSelect() + c.andTerms() + QStringLiteral("ORDER BY ")
                         + (byKey ? QStringLiteral("SK.SYUBETSU_ID, SK.SYAIN_ID, SK.KOFU_DATE")
                                  : QStringLiteral("T.SYUBETSU_CD, S.SYAIN_CD, SK.KOFU_DATE")));
        // The parameters belong to the statement, so they are bound after its text is set and
        // before it is opened.
        c.bindTo(l);
        l.open();
    });
}

// The key given is that of the qualification, so the guard's id and code are read from the current
// row, which must be the row to edit. savedKey gets the same key back even after a cancel, because
// editing the guard does not change which row was chosen; the return value alone tells whether
// something was saved.
bool TF_shikakusya::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_SYAIN"))) {
        Msg::Warning(u"実行する権限がありません。"_s, this);
        return false;
    }
    ds::ClientDataSet &l = list();
    TF_syain_sub dlg(window());
    dlg.SetSyainId(l.fieldByName(QStringLiteral("SYAIN_ID")).asString());
    dlg.SetSyainCd(l.fieldByName(QStringLiteral("SYAIN_CD")).asString());
    dlg.SetMode(EditDialog::Mode::Edit);
    Msg::Exec(&dlg);
    if (savedKey) *savedKey = key;
    return dlg.CommitFlg();
}

void TF_shikakusya::A_PRINTExecute()
{
    PrintList([] { TF_ap_m::Run({.printName = u"隊員別資格一覧表"_s, .action = &TF_ap_m::A_SHIKAKUSYAExecute}); });
}

#include "moc_TF_shikakusya.cpp"
