/*
 * Lists the sites that have an invoice or a pay statement, with profit sums for each, and opens
 * the site ledger for the chosen one. openRows selects the sites by siteQuery, then computeRow
 * adds the sums to one row at a time. The window sits in the middle of a chain: it can take its
 * conditions from the totals per person through takeDrillDown, and hands a site on to the ledger
 * through the static hooks of TF_genba_daityo.
 */
#include "TF_genba_syukei.h"

#include "IssuedChoice.h"
#include "TF_ap_daityo.h"
#include "TF_genba_daityo.h"
#include "TF_genba_syukei_sql.h"
#include "TF_tanto_syukei.h"
#include "TF_tanto_syukei_sql.h"

#include "reports/TDM_db_syukei.h"
#include "ui/MainLink.h"
#include "ui/MainSettings.h"
#include "ui/Messages.h"

#include <QAction>
#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_genba_syukei;

namespace {

// Evaluated before the base class is constructed, so it uses globals and statics alone;
// DM_db_syukei must already exist.
ListWindowDeclaration genbaSyukeiList()
{
    const QString word = TF_genba_daityo::siteWord();
    return {
        .formName = u"F_genba_syukei"_s,
        .word = word + u"別集計"_s,
        .statusHint = u"行ダブルクリックで業務台帳の表示"_s,
        .clientSize = {1000, 620},
        .list = &DM_db_syukei->CDS_GENBA_SYUKEI,
        .keyField = u"GENBA_ID"_s,
        .codeField = u"GENBA_CD"_s,
        .nameField = u"GENBA_NAME"_s,
        .columns = {{.fieldName = u"GENBA_CD"_s, .title = u"コードNo"_s, .width = 80,
                     .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter},
                    {.fieldName = u"GENBA_NAME"_s, .title = word, .width = 180}},
        .scrollingColumns = [] {
            // The lambda is called on the spot to join the two text columns with the amount
            // columns common to the totals windows.
            QList<GridColumn> c{{.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 140},
                                {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 90}};
            return c + TotalsWindow::amountColumns();
        }(),
        .gridFontSize = 12,
    };
}

}

TF_genba_syukei::TF_genba_syukei(QWidget *parent)
    : TotalsWindow(genbaSyukeiList(), new TF_genba_syukei_sql(MainLink::window()), parent)
{
    // The dialog is created in the base class call, before this class has members, so its typed
    // pointer is fetched back here.
    F_sql = static_cast<TF_genba_syukei_sql *>(Dialog());
    print = TF_ap_daityo::PrintSiteTotals;
    if (!F_genba_syukei) F_genba_syukei = this;
    const QString word = TF_genba_daityo::siteWord();
    describeCommands(u"表示する"_s + word + u"を絞り込みます。"_s,
                     u"業務台帳"_s, u"選択している"_s + word + u"の台帳を表示します。"_s);
}

TF_genba_syukei::~TF_genba_syukei()
{
    if (F_genba_syukei == this) F_genba_syukei = nullptr;
}

// Builds the site selection and, if params is given, the values for its placeholders. EXISTS is
// used in place of a join, so a site with many invoices or statements is still listed once.
QString TF_genba_syukei::siteQuery(const TotalsConditionDialog &d, bool byKey, QVariantMap *params)
{
    QString sql =
        u"SELECT G.*, C.CUST_CD, C.CUST_NAME, B.BASYO_CD, B.BASYO_NAME, CS.SYOZOKU_CD AS C_SYOZOKU_CD,"
        " CS.SYOZOKU_NAME AS C_SYOZOKU_NAME, GS.SYOZOKU_CD AS G_SYOZOKU_CD, GS.SYOZOKU_NAME AS G_SYOZOKU_NAME"
        " FROM T_GENBA G LEFT JOIN T_CUSTMOR C ON C.CUST_ID = G.CUST_ID"
        " LEFT JOIN T_BASYO B ON B.BASYO_ID = G.BASYO_ID"
        " LEFT JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = G.SYOZOKU_ID"
        " LEFT JOIN T_G_SYOZOKU GS ON GS.SYOZOKU_ID = G.G_SYOZOKU_ID"
        " WHERE G.GENBA_ID IS NOT NULL"_s;
    // Row 1 of the conditions is the span of months. Unused, it leaves out both the date terms and
    // their parameters, which have to match.
    const bool months = d.used(1);
    sql += u" AND (EXISTS (SELECT 1 FROM T_S_MIDASHI M INNER JOIN T_SEIKYU S ON S.SEIKYU_ID = M.SEIKYU_ID"
           " WHERE M.GENBA_ID = G.GENBA_ID"_s
           + (months ? u" AND S.SYUKEI_DATE >= :S_DATE AND S.SYUKEI_DATE <= :E_DATE"_s : QString())
           + u") OR EXISTS (SELECT 1 FROM T_KYUYO_MEISAI KM INNER JOIN T_KYUYO K ON K.KYUYO_ID = KM.KYUYO_ID"
             " WHERE KM.GENBA_ID = G.GENBA_ID"_s
           + (months ? u" AND K.SYUKEI_DATE >= :S_DATE2 AND K.SYUKEI_DATE <= :E_DATE2"_s : QString()) + u")) "_s;
    const SqlConditions c = totals::siteTerms(d);
    sql += c.andTerms();
    sql += byKey ? u"ORDER BY G.CUST_ID, G.GENBA_ID"_s : u"ORDER BY C.CUST_CD, G.GENBA_CD"_s;
    if (params) {
        *params = c.params;
        if (months) {
            const QDateTime from(d.startDate(), QTime(0, 0)), to(d.endDate(), QTime(0, 0));
            // Each subquery has its own pair of names for the same two dates. Both ends are
            // included in the comparison.
            params->insert(u"S_DATE"_s, from);
            params->insert(u"E_DATE"_s, to);
            params->insert(u"S_DATE2"_s, from);
            params->insert(u"E_DATE2"_s, to);
        }
    }
    return sql;
}

bool TF_genba_syukei::openRows()
{
    ds::ClientDataSet &l = list();
    QVariantMap params;
    // The new text comes first, then its parameters, then the opening. An empty result is reported
    // and ends the run by false.
    l.setCommandText(siteQuery(*F_sql, MainLink::settings().SortByKey(), &params));
    for (auto it = params.begin(); it != params.end(); ++it) l.setParam(it.key(), it.value());
    l.open();
    if (!l.isEmpty()) return true;
    Msg::Information(TF_genba_daityo::siteWord() + u"がありません。"_s, this);
    return false;
}

bool TF_genba_syukei::computeRow(const std::function<bool()> &)
{
    ds::ClientDataSet &l = list();
    totals::Sums s;
    // A site for which addSite returns false keeps its amounts unset; the run goes on to the next
    // row either way.
    if (totals::addSite(*DM_db_syukei, *F_sql, l[u"GENBA_ID"_s].asString(), s)) totals::putSums(l, s);
    return true;
}

void TF_genba_syukei::nameUnallocated(ds::ClientDataSet &row)
{
    row[u"GENBA_ID"_s].setValue(u"9999999999"_s);
    row[u"GENBA_CD"_s].setValue(u"*"_s);
    row[u"GENBA_NAME"_s].setValue(unallocatedName());
}

void TF_genba_syukei::drillDown()
{
    // The hooks stay installed after this window has closed, so they hold a QPointer and answer
    // without it: not active, an empty code, issued only.
    QPointer<TF_genba_syukei> self(this);
    // Tells whether the ledger has already asked for the site code, that is, whether its
    // activation ran during the trigger. If not, FormActivate is called directly below; a later
    // activation would find the drill-down flag down and compute nothing. The flag is shared
    // because the hook outlives this call.
    auto taken = std::make_shared<bool>(false);
    TF_genba_daityo::drillDown = {
        .active = [self] { return self && self->DrillDownFlg(); },
        .genbaCd = [self, taken] {
            *taken = true;
            return self ? self->list()[u"GENBA_CD"_s].asString() : QString();
        },
        .sumiOnly = [self] { return !self || self->F_sql->SumiOnly(); },
    };
    if (QAction *a = MainLink::action(u"A_GENBA_DAITYO"_s)) a->trigger();
    // Shown but not yet activated: its activation's work now, while the flag is up.
    if (auto *ledger = qobject_cast<TF_genba_daityo *>(F_genba_daityo.data()); ledger && !*taken) ledger->FormActivate();
}

bool TF_genba_syukei::drilledInto() const
{
    auto *t = qobject_cast<TF_tanto_syukei *>(F_tanto_syukei.data());
    return t && t->DrillDownFlg();
}

void TF_genba_syukei::takeDrillDown()
{
    // The conditions are copied into this window's own dialog, so openRows and computeRow read
    // them as if typed, and the dialog shows them when it is opened next.
    auto *t = qobject_cast<TF_tanto_syukei *>(F_tanto_syukei.data());
    if (!t) return;
    TF_tanto_syukei_sql &from = *t->F_sql;
    TF_genba_syukei_sql &to = *F_sql;
    to.GB_TAISYO->setIssuedOnly(from.SumiOnly());
    // The kind of person chosen there decides which row receives the name: 7, 8 or 9.
    const int person = from.RB_KANSEIKAN->isChecked() ? 7 : from.RB_B_TANTO->isChecked() ? 8 : 9;
    to.setUsed(person, true);
    ds::ClientDataSet &people = t->list();
    // The name comes from the column KANSEIKAN whichever kind is chosen. An empty list gives an
    // empty name.
    to.Edit(person)->setText(people.isActive() && !people.isEmpty() ? people[u"KANSEIKAN"_s].asString() : QString());
    // The use marks are copied whether set or not, so a condition left from earlier is switched
    // off again.
    for (const int n : {1, 2, 5, 6}) to.setUsed(n, from.used(n));
    for (auto [a, b] : {std::pair{from.E_S_Y, to.E_S_Y}, std::pair{from.E_S_M, to.E_S_M},
                        std::pair{from.E_E_Y, to.E_E_Y}, std::pair{from.E_E_M, to.E_E_M}})
        b->setText(a->text());
    for (const int n : {2, 5}) to.Edit(n)->setText(from.Edit(n)->text());
    // Row 6 appears here but not in the loop above: its choice is carried over by the combo box
    // alone.
    for (const int n : {2, 5, 6}) to.CB(n)->setCurrentIndex(from.CB(n)->currentIndex());
}

#include "moc_TF_genba_syukei.cpp"
