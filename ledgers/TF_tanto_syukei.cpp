/*
 * Computes billing, discount, cost and profit per person in charge. The base window calls openRows
 * to list the names, then computeRow on each row, which finds that person's sites and adds them up
 * through totals::addSite and totals::putSums. The radio buttons of the condition dialog choose
 * which table the names come from, and openRows and computeRow both read them, so the two must
 * agree on the kind. A row opens the site totals, which pick up the person while this window's
 * drill-down flag is up.
 */
#include "TF_tanto_syukei.h"

#include "TF_ap_daityo.h"
#include "TF_genba_syukei.h"
#include "TF_tanto_syukei_sql.h"

#include "reports/TDM_db_syukei.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_tanto_syukei;

namespace {

ListWindowDeclaration tantoSyukeiList()
{
    // The name serves as key, code and name at once, because the list statements select nothing
    // but the name. The address of the dataset is taken here, so DM_db_syukei must exist before
    // the window is built.
    return {
        .formName = u"F_tanto_syukei"_s,
        .word = u"担当者別集計"_s,
        .statusHint = u"行ダブルクリックで業務別集計の表示"_s,
        .clientSize = {820, 600},
        .list = &DM_db_syukei->CDS_TANTO_SYUKEI,
        .keyField = u"KANSEIKAN"_s,
        .codeField = u"KANSEIKAN"_s,
        .nameField = u"KANSEIKAN"_s,
        .columns = {{.fieldName = u"KANSEIKAN"_s, .title = u"担当者"_s, .width = 160,
                     .titleAlignment = Qt::AlignCenter}},
        .scrollingColumns = TotalsWindow::amountColumns(),
        .gridFontSize = 12,
    };
}

}

TF_tanto_syukei::TF_tanto_syukei(QWidget *parent)
    : TotalsWindow(tantoSyukeiList(), new TF_tanto_syukei_sql(MainLink::window()), parent)
{
    // The cast holds because the constructor passes exactly this dialog type to the base, whose
    // destructor deletes it.
    F_sql = static_cast<TF_tanto_syukei_sql *>(Dialog());
    print = TF_ap_daityo::PrintPersonTotals;
    if (!F_tanto_syukei) F_tanto_syukei = this;
    describeCommands(u"表示する担当者を絞り込みます。"_s,
                     u"業務集計"_s, u"選択している担当者の業務別集計を表示します。"_s);
    // The kind of person at the right of the period.
    L_KUBUN = periodLabel();
    L_KUBUN->setObjectName(u"L_KUBUN"_s);
    // The base built this strip with a QHBoxLayout ending in a stretch, so a label added now lands
    // at the right edge.
    if (auto *strip = L_KIKAN->parentWidget(); strip && strip->layout())
        static_cast<QHBoxLayout *>(strip->layout())->addWidget(L_KUBUN);
}

TF_tanto_syukei::~TF_tanto_syukei()
{
    if (F_tanto_syukei == this) F_tanto_syukei = nullptr;
}

// Controllers win over destinations, and with both false the clients' persons are used. Each
// variant already has a WHERE, so everything appended can start with AND. EXISTS instead of a join
// keeps a site with three invoices to one row, which matters because computeRow adds every
// returned id to the sums. S_DATE and E_DATE appear in the text only while row 1 is used.
QString TF_tanto_syukei::personSiteQuery(const TotalsConditionDialog &d, bool controllers, bool destinations)
{
    QString sql = controllers     ? u"SELECT G.GENBA_ID FROM T_GENBA G WHERE G.GENBA_ID IS NOT NULL AND G.KANSEIKAN = :KANSEIKAN"_s
                  : destinations ? u"SELECT G.GENBA_ID FROM T_GENBA G INNER JOIN T_BASYO B ON B.BASYO_ID = G.BASYO_ID"
                                   " WHERE B.TANTO = :KANSEIKAN"_s
                                 : u"SELECT G.GENBA_ID FROM T_GENBA G INNER JOIN T_CUSTMOR C ON C.CUST_ID = G.CUST_ID"
                                   " WHERE C.TANTO = :KANSEIKAN"_s;
    sql += u" AND EXISTS (SELECT 1 FROM T_S_MIDASHI M INNER JOIN T_SEIKYU S ON S.SEIKYU_ID = M.SEIKYU_ID"
           " WHERE M.GENBA_ID = G.GENBA_ID"_s
           + (d.used(1) ? u" AND S.SYUKEI_DATE >= :S_DATE AND S.SYUKEI_DATE <= :E_DATE"_s : QString()) + u") "_s;
    return sql + totals::siteTerms(d).andTerms() + u"ORDER BY G.GENBA_ID"_s;
}

bool TF_tanto_syukei::openRows()
{
    const TF_tanto_syukei_sql &d = *F_sql;
    L_KUBUN->setText(d.RB_KANSEIKAN->isChecked() ? u"【管制担当者】"_s
                     : d.RB_B_TANTO->isChecked() ? u"【請求先担当者】"_s
                                                 : u"【契約先担当者】"_s);
    ds::ClientDataSet &l = list();
    // A missing and an empty name are one person: the sites whose name is empty.
    l.setCommandText(d.RB_KANSEIKAN->isChecked() ? u"SELECT DISTINCT COALESCE(KANSEIKAN, '') AS KANSEIKAN FROM T_GENBA"_s
                     : d.RB_B_TANTO->isChecked() ? u"SELECT DISTINCT COALESCE(TANTO, '') AS KANSEIKAN FROM T_BASYO"_s
                                                 : u"SELECT DISTINCT COALESCE(TANTO, '') AS KANSEIKAN FROM T_CUSTMOR"_s);
    l.open();
    if (!l.isEmpty()) return true;
    Msg::Information(u"データがありません。"_s, this);
    return false;
}

// Fills the current row with the sums of one person's sites. A person without a computable site
// keeps the row as openRows left it; a cancel returns false and leaves the sums reached so far.
bool TF_tanto_syukei::computeRow(const std::function<bool()> &cancelled)
{
    TDM_db_syukei &m = *DM_db_syukei;
    const TF_tanto_syukei_sql &d = *F_sql;
    ds::ClientDataSet &l = list();
    ds::ClientDataSet &sites = m.SQLQ_TMP;
    sites.close();
    sites.setCommandText(personSiteQuery(d, d.RB_KANSEIKAN->isChecked(), d.RB_B_TANTO->isChecked()));
    sites.setParam(u"KANSEIKAN"_s, l[u"KANSEIKAN"_s].asString());
    // Bound under the same condition as in personSiteQuery, so text and parameters match. April to
    // June 2024 gives 2024-04-01 and 2024-06-30.
    if (d.used(1)) {
        sites.setParam(u"S_DATE"_s, QDateTime(d.startDate(), QTime(0, 0)));
        sites.setParam(u"E_DATE"_s, QDateTime(d.endDate(), QTime(0, 0)));
    }
    const SqlConditions c = totals::siteTerms(d);
    for (auto it = c.params.begin(); it != c.params.end(); ++it) sites.setParam(it.key(), it.value());
    sites.open();
    QStringList ids;
    // The ids are copied out and the shared query closed before the calculations start.
    for (sites.first(); !sites.eof(); sites.next()) ids << sites[u"GENBA_ID"_s].asString();
    sites.close();
    totals::Sums s;
    for (const QString &id : std::as_const(ids)) {
        // Checked per site as well as per row, since one person can have many sites; processEvents
        // lets a click on the progress window arrive.
        if (cancelled()) return false;
        QCoreApplication::processEvents();
        // The running sums after each computed site.
        if (totals::addSite(m, d, id, s)) totals::putSums(l, s);
    }
    return true;
}

void TF_tanto_syukei::nameUnallocated(ds::ClientDataSet &row)
{
    row[u"KANSEIKAN"_s].setValue(unallocatedName());
}

void TF_tanto_syukei::drillDown()
{
    // Lowering the taken flag first makes the later test tell whether this drill-down was picked
    // up. The window may not exist yet, and then there is nothing to lower. The direct
    // FormActivate call below has to happen here, because OpenEditor drops the drill-down flag as
    // soon as this method returns.
    if (auto *sites = qobject_cast<TotalsWindow *>(F_genba_syukei.data())) sites->SetDrillDownTaken(false);
    if (QAction *a = MainLink::action(u"A_GENBA_SYUKEI"_s)) a->trigger();
    // Shown but not yet activated: its activation's work now, while the flag is up.
    if (auto *sites = qobject_cast<TotalsWindow *>(F_genba_syukei.data()); sites && !sites->DrillDownTaken())
        sites->FormActivate();
}

#include "moc_TF_tanto_syukei.cpp"
