/*
 * Shows the sites in a searchable list window and prints them. One declaration for the grid and
 * one for the search configure the base window; the constructor then adds a second print action
 * and the kana tabs. Load joins the fixed select, the search dialog's conditions and the tab's
 * condition into one statement and opens the list with it. The declarations point at datasets
 * inside DM_db_m, so that module must exist before the window is made.
 */
#include "TF_genba.h"
#include "TF_genba_sql.h"
#include "TF_genba_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "reports/TF_ap_m.h"
#include "ui/KanaTabBar.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTabBar>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_genba;

namespace {

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

// The title is centred whatever `align` says; that applies to the cells only.
GridColumn column(const char *field, const QString &title, int width, Qt::Alignment align)
{
    return {.fieldName = QString::fromLatin1(field), .title = title, .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = align};
}

ListWindowDeclaration genbaList()
{
    const QString word = siteWord();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, centre = Qt::AlignCenter,
                        right = Qt::AlignRight | Qt::AlignVCenter;
    // The readings named in titleSort have to stay in listSelect: GENBA_NAME_KANA comes in through
    // G.*, CUST_NAME_KANA is selected by name.
    return {
        .formName = u"F_genba"_s,
        .word = word,
        .list = &DM_db_m->CDS_Q_GENBA,
        .keyField = u"GENBA_ID"_s,
        .codeField = u"GENBA_CD"_s,
        .nameField = u"GENBA_NAME"_s,
        .columns = {column("GENBA_CD", u"コードNo"_s, 80, centre), column("CUST_NAME", u"契約先"_s, 160, left),
                    column("GENBA_NAME", word, 230, left)},
        .scrollingColumns = {column("GENBA_WORK", u"警備内容"_s, 160, left),
                             column("G_SYOZOKU_NAME", u"業務区分"_s, 80, centre),
                             column("TOKUTEI_FLG", u"種別"_s, 55, centre),
                             column("KADO_KAKUNIN_FLG", u"上番確認"_s, 55, centre),
                             column("HITSUYO_SU", u"人数"_s, 35, right),
                             column("START_DATE", u"開始日"_s, 80, centre),
                             column("END_DATE", u"終了日"_s, 80, centre),
                             column("END_FLG", u"契約区分"_s, 85, centre),
                             column("ADDRESS", u"勤務地"_s, 300, left),
                             column("BIKOU", u"備考"_s, 200, left)},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *p) -> EditDialog * { return new TF_genba_sub(p); },
        .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_GENBA_DELETE(key); },
        .oneRow = &DM_db_m->CDS_GENBA,
        .titleSort = {{u"GENBA_NAME"_s, u"GENBA_NAME_KANA"_s}, {u"CUST_NAME"_s, u"CUST_NAME_KANA"_s}},
        .codeTable = u"T_GENBA"_s,
        // An ended contract in red.
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &colors) {
            // The test is on the stored text, so the colour depends on END_FLG holding exactly
            // this wording. Other cells keep the colours passed in.
            if (field == u"END_FLG"_s && list.valueAt(row, list.fieldByName(field)).toString() == u"契約終了"_s)
                colors.text = Qt::red;
        },
        // A board check of "1" reads "必要".
        .drawCell = [](QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row, const QString &field) {
            // False reports that nothing was painted, which leaves the cell to the grid; true
            // reports it as done.
            if (field != u"KADO_KAKUNIN_FLG"_s || list.valueAt(row, list.fieldByName(field)).toString() != u"1"_s)
                return false;
            // The painter belongs to the caller, so the changed pen is put back before returning.
            p->save();
            p->setPen(QApplication::palette().color(QPalette::Text));
            p->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter, u"必要"_s);
            p->restore();
            return true;
        },
    };
}

SearchListDeclaration genbaSearch()
{
    const QString word = siteWord();
    // The select given here is the one Load extends, so both work with the same aliases G, C and
    // GS.
    return {
        .select = TF_genba::listSelect(),
        .sqlHint = u"表示する"_s + word + u"を絞り込みます。"_s,
        .printCaption = u"一覧 ［F10］"_s,
        .printHint = word + u"一覧表を印刷します。"_s,
        .print = [] { TF_ap_m::Run({.printName = u"業務一覧表"_s, .action = &TF_ap_m::A_GENBAExecute}); },
    };
}

}

QString TF_genba::listSelect()
{
    // The outer joins keep a site whose client or category is missing, with null in the joined
    // columns. The test on GENBA_ID gives the statement its WHERE, so further conditions can
    // follow as AND terms and having none is valid too.
    return u"SELECT  G. *,  C. CUST_CD,  C. CUST_NAME,  C. CUST_NAME_KANA,  GS. SYOZOKU_CD AS G_SYOZOKU_CD,"
             "  GS. SYOZOKU_NAME AS G_SYOZOKU_NAME FROM  T_GENBA G LEFT OUTER JOIN T_G_SYOZOKU GS ON"
             "  G. G_SYOZOKU_ID = GS. SYOZOKU_ID LEFT OUTER JOIN T_CUSTMOR C ON  G. CUST_ID = C. CUST_ID WHERE"
             "  G. GENBA_ID IS NOT NULL "_s;
}

TF_genba::TF_genba(QWidget *parent) : SearchListWindow(genbaList(), genbaSearch(), new TF_genba_sql, parent)
{
    // Only the first window takes the global pointer. QPointer becomes null when that window is
    // destroyed, and a later one can then take it.
    if (!F_genba) F_genba = this;
    A_PRINT->setText(u"一覧表"_s);
    A_CD_FORMAT->setVisible(true);
    A_PRINT_SEIKYU = addListAction(u"請求単価一覧表"_s, u"請求単価一覧表の印刷プレビューを表示します。"_s, Qt::Key_F11);
    // enabledChanged reports changes only, so the starting state has to be set here.
    A_PRINT_SEIKYU->setEnabled(false);
    // Enabled with the site list print by the first confirmed search.
    connect(A_PRINT, &QAction::enabledChanged, A_PRINT_SEIKYU, &QAction::setEnabled);
    connect(A_PRINT_SEIKYU, &QAction::triggered, this, &TF_genba::A_PRINT_SEIKYUExecute);
    addToolButton(A_PRINT_SEIKYU, u"単価 ［F11］"_s, style()->standardIcon(QStyle::SP_FileDialogInfoView), A_CLOSE);
    M_LIST->insertAction(A_CSV_OUT, A_PRINT_SEIKYU);

    // Kana-row tabs: each change searches with what the dialog holds.
    TC_KANA = KanaTabBar::create(u"ふりがなで一覧を絞り込みます。"_s);
    addAboveGrid(TC_KANA);
    KanaTabBar::searchOnChange(TC_KANA, this);
}

void TF_genba::Load()
{
    const SqlConditions c = Conditions()->Conditions();
    QStringList where;
    QVariantMap params;
    KanaTabBar::addCondition(where, params, u"G.GENBA_NAME_KANA"_s, TC_KANA);
    QString sql = listSelect() + c.andTerms();
    // Each term becomes "AND term " with a closing space, which keeps it apart from the next term
    // and from ORDER BY.
    for (const QString &w : where) sql += u"AND "_s + w + QLatin1Char(' ');
    sql += MainLink::settings().SortByKey() ? u"ORDER BY GENBA_ID"_s : u"ORDER BY GENBA_CD"_s;
    ds::ClientDataSet &l = list();
    // The order matters: first the text, then the parameters of the dialog and of the tab, then
    // open, which runs the statement with them.
    l.setCommandText(sql);
    c.bindTo(l);
    for (auto it = params.begin(); it != params.end(); ++it) l.setParam(it.key(), it.value());
    l.open();
}

bool TF_genba::DeleteRow(const QString &key) { return DM_db_m && DM_db_m->GENBA_DELETE(key); }

void TF_genba::A_PRINT_SEIKYUExecute()
{
    // The method is public and can be called without the action, so the enabled state is tested
    // again. A closed list has no rows to print.
    if (!A_PRINT_SEIKYU->isEnabled() || !list().isActive()) return;
    PrintList([] { TF_ap_m::Run({.printName = u"請求単価一覧表"_s, .action = &TF_ap_m::A_S_PATTERNExecute}); });
}

#include "moc_TF_genba.cpp"
