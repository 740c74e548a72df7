// Editing tools of the result entry by site: the site and guard dialogs,
// the equipment grid's calendar, picker and tax-free price, and what
// deleting a row needs to know beyond the window.
#include "TF_jisseki_genba_sub.h"

#include "JissekiGrid.h"
#include "TF_jisseki_genba_sub_option.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_betto_list.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_sub.h"
#include "ui/Attempt.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

ds::ClientDataSet &meisai() { return DM_db_jisseki->CDS_KANSEI_MEISAI; }
ds::ClientDataSet &items() { return DM_db_jisseki->CDS_KANSEI_BETTO; }

// True for the grid itself and for anything inside it, such as an open cell editor; a null pointer
// on either side gives false.
bool within(const QWidget *grid, const QWidget *w) { return w && grid && (w == grid || grid->isAncestorOf(w)); }

// A row already being edited or inserted is left as it is, so the values typed so far stay.
void editRow(ds::ClientDataSet &d)
{
    if (d.state() == ds::DataSetState::Browse) d.edit();
}

// Gives an invalid value when the lookup module, its company row or the field is missing.
// pricesWithoutTax then answers false, and the price conversion is not offered.
QVariant companyValue(const char *field)
{
    if (!DM_db_lookup) return {};
    const ds::ClientDataSet &k = DM_db_lookup->CDS_T_KAISYA;
    if (!k.isActive() || k.isEmpty()) return {};
    const ds::Field *f = k.findField(QString::fromLatin1(field));
    return f ? f->value() : QVariant();
}

bool pricesWithoutTax() { return companyValue("TAX_KUBUN").toString() == u"税抜き"_s; }

// A row still being inserted never counts as locked, so it can be filled in or dropped. recNo
// counts from 1 and the lock check from 0, hence the minus one.
bool itemLocked()
{
    const ds::ClientDataSet &b = items();
    return b.isActive() && !b.isEmpty() && b.state() != ds::DataSetState::Insert
           && jisseki::billingLocked(b, b.recNo() - 1, jisseki::CompanyFlags::current());
}

}

QString TF_jisseki_genba_sub::rowDeleteText() { return u"この隊員とその手当を削除してよろしいですか？"_s; }
QString TF_jisseki_genba_sub::itemDeleteText() { return u"この資機材を削除してよろしいですか？"_s; }
QString TF_jisseki_genba_sub::priceQuestionText() { return u"単価を税抜金額に変換します。よろしいですか？"_s; }

// The caller gets the site's own dialog through the base type and owns it.
std::unique_ptr<TF_jisseki_syain_sub_option> TF_jisseki_genba_sub::createOptionDialog()
{
    return std::make_unique<TF_jisseki_genba_sub_option>(MainLink::window() ? MainLink::window() : this);
}

QString TF_jisseki_genba_sub::rowDeleteQuestion() const { return rowDeleteText(); }

bool TF_jisseki_genba_sub::guardWorksElsewhere(const QString &SYAIN_ID, const QDate &day) const
{
    // The window's own site is left out: its rows in the database may
    // already be deleted here.
    try {
        // One hit is enough, so the query stops at the first row. Both sides are cast to DATE to
        // ignore the time of day, and IS DISTINCT FROM also matches rows whose GENBA_ID is null,
        // which a plain <> would leave out.
        fb::Query q(DM_db_jisseki->connection(),
                    QStringLiteral("SELECT FIRST 1 MEISAI_ID FROM T_KANSEI_MEISAI WHERE SYAIN_ID = :SYAIN_ID"
                                   " AND CAST(MEISAI_DATE AS DATE) = CAST(:DAY AS DATE)"
                                   " AND GENBA_ID IS DISTINCT FROM :GENBA_ID"));
        q.bind(QStringLiteral("SYAIN_ID"), SYAIN_ID);
        q.bind(QStringLiteral("DAY"), QDateTime(day, QTime(0, 0)));
        q.bind(QStringLiteral("GENBA_ID"), m_genbaId);
        q.exec();
        return q.next();
    } catch (const std::exception &) {
        // Unknown: keep the allowances rather than lose them.
        return true;
    }
}

// The result tells whether the focus was in the item grid, not whether a row went: an empty grid,
// a locked row and a refused question all return true. Only a focus elsewhere gives false.
bool TF_jisseki_genba_sub::deleteInOwnGrid(QWidget *focus)
{
    if (!within(RxDBGrid4, focus)) return false;
    ds::ClientDataSet &b = items();
    // A first row still being inserted can stand in an otherwise empty set, and it must remain
    // possible to drop it.
    if (!b.isActive() || (b.isEmpty() && b.state() != ds::DataSetState::Insert)) return true;
    if (itemLocked()) {
        Msg::Warning(lockedDeleteText(), this);
        return true;
    }
    if (!Msg::Question(itemDeleteText(), this)) return true;
    applyChange([&b] {
        // A row never posted is only cancelled; deleteRecord is for rows already in the set.
        if (b.state() == ds::DataSetState::Insert) b.cancel();
        else b.deleteRecord();
    });
    A_SCROLLBAR_CONTROL2Execute();
    return true;
}

// Connects the item grid to its tools. The grid's pick request and F4 both go through
// A_LIST_BETTO, which chooses the tool by column.
void TF_jisseki_genba_sub::buildItemActions()
{
    A_BETTO_DATE = dialogAction(u"A_BETTO_DATE"_s);
    A_BETTO_LIST = dialogAction(u"A_BETTO_LIST"_s);
    A_LIST_BETTO = dialogAction(u"A_LIST_BETTO"_s);
    connect(A_BETTO_DATE, &QAction::triggered, this, &TF_jisseki_genba_sub::A_BETTO_DATEExecute);
    connect(A_BETTO_LIST, &QAction::triggered, this, &TF_jisseki_genba_sub::A_BETTO_LISTExecute);
    connect(A_LIST_BETTO, &QAction::triggered, this, &TF_jisseki_genba_sub::A_LIST_BETTOExecute);
    connect(A_CALC_TANKA_NUKI, &QAction::triggered, this, &TF_jisseki_genba_sub::A_CALC_TANKA_NUKIExecute);
    connect(RxDBGrid4, &DetailGrid::pickRequested, A_LIST_BETTO, &QAction::trigger);
    onF4(RxDBGrid4, A_LIST_BETTO);
    A_CALC_TANKA_NUKI->setEnabled(true);
    // The option is read at each call, so a changed setting applies without building the actions
    // again.
    RxDBGrid4->copyFromAbove = [this] {
        if (m_options.EnterKeyCopy) A_COPYExecute();
    };
}

// Opens the tool that fits the current column: the calendar for the date, the picker for the item,
// the conversion for the price. Other columns do nothing.
void TF_jisseki_genba_sub::A_LIST_BETTOExecute()
{
    const QString field = RxDBGrid4->currentField();
    if (field == QLatin1String("KANSEI_DATE")) A_BETTO_DATEExecute();
    else if (field == QLatin1String("BETTO_ID")) A_BETTO_LISTExecute();
    else if (field == QLatin1String("TANKA") && pricesWithoutTax()) A_CALC_TANKA_NUKIExecute();
}

// TANKA joins the key columns only while the company's prices are without tax, the same condition
// under which A_LIST_BETTOExecute acts on it.
void TF_jisseki_genba_sub::A_CALC_TANKA_NUKI_ONOFFExecute()
{
    QStringList keys{u"KANSEI_DATE"_s, u"BETTO_ID"_s};
    if (pricesWithoutTax()) keys << u"TANKA"_s;
    RxDBGrid4->setKeyColumns(keys);
}

// Replaces the unit price of the current item by its amount without tax, after a question. A null
// or zero price, a locked row or a conversion without a result leaves the row unchanged.
void TF_jisseki_genba_sub::A_CALC_TANKA_NUKIExecute()
{
    if (!pricesWithoutTax()) return;
    ds::ClientDataSet &b = items();
    if (!b.isActive()) return;
    // The typed price must reach the row before it is read below. An open editor posts through the
    // grid, otherwise a pending row is posted directly; a refusal ends here.
    if (!attempt([&] {
        if (RxDBGrid4->editorOpen()) RxDBGrid4->postPending();
        else if (b.state() != ds::DataSetState::Browse) b.post();
    }, this)) return;
    if (b.isEmpty() || itemLocked()) return;
    const jisseki::Fixed price = jisseki::fixed(b.fieldByName(u"TANKA"_s).value());
    if (jisseki::orZero(price) == 0) return;
    if (!Msg::Question(priceQuestionText(), this)) return;
    const std::optional<qint64> net = jisseki::priceWithoutTax(price, jisseki::fixed(companyValue("TAX_RITSU")));
    if (!net) return;
    applyChange([&b, &net] {
        b.edit();
        b.fieldByName(u"TANKA"_s).setValue(double(*net));
        b.post();
    });
    RxDBGrid4->viewport()->update();
}

// Lets the user choose the working day of an item, starting from the row's date, or from today if
// there is none. An empty grid gets a new row, but only after a date has been chosen, so
// cancelling leaves nothing behind.
void TF_jisseki_genba_sub::A_BETTO_DATEExecute()
{
    ds::ClientDataSet &b = items();
    if (!b.isActive() || itemLocked()) return;
    const QVariant current = b.isEmpty() ? QVariant() : b.fieldByName(u"KANSEI_DATE"_s).value();
    const QDate start = current.isNull() ? QDate::currentDate() : current.toDateTime().date();
    QDate chosen;
    {
        TF_calendar calendar(this);
        calendar.setWindowTitle(u"稼働日"_s);
        calendar.SetDate(start);
        Msg::Exec(&calendar);
        if (!calendar.OkFlg()) return;
        chosen = calendar.CalendarDate();
    }
    const bool done = applyChange([&b, &chosen] {
        if (b.isEmpty() && b.state() != ds::DataSetState::Insert) b.append();
        else editRow(b);
        // Stored at midnight, like the dates written by the bulk input.
        b.fieldByName(u"KANSEI_DATE"_s).setValue(QDateTime(chosen, QTime(0, 0)));
    });
    if (done) {
        RxDBGrid4->setFocus();
        RxDBGrid4->stepColumn(true);
    }
}

// Follows the same course as A_BETTO_DATEExecute, with the code typed in the grid passed to the
// picker. Leaving the picker without a choice changes nothing.
void TF_jisseki_genba_sub::A_BETTO_LISTExecute()
{
    ds::ClientDataSet &b = items();
    if (!b.isActive() || itemLocked()) return;
    const QString text = typedCode(RxDBGrid4, b, u"BETTO_ID"_s);
    TF_betto_list picker(this);
    const PickerDialog::Pick chosen = picker.PickForCode(text);
    if (!chosen.chosen) return;
    const bool done = applyChange([&b, &chosen] {
        if (b.isEmpty() && b.state() != ds::DataSetState::Insert) b.append();
        else editRow(b);
        b.fieldByName(u"BETTO_ID"_s).setValue(chosen.key);
    });
    if (done) {
        RxDBGrid4->setFocus();
        RxDBGrid4->stepColumn(true);
    }
}

void TF_jisseki_genba_sub::A_GENBA_INFOExecute()
{
    ds::ClientDataSet &g = DM_db_jisseki->CDS_KANSEI_GENBA;
    // Without the site master's right nothing happens.
    if (!MainLink::mayOpen(QStringLiteral("A_M_GENBA")) || !g.isActive() || g.isEmpty()) return;
    if (!TF_genba_sub::mayOpen(this)) return;
    // Kept outside the block, so the dialog and the wait cursor are gone before the site data is
    // refreshed. The refresh happens only if the dialog saved.
    bool saved = false;
    {
        Hourglass wait;
        TF_genba_sub d(this);
        d.SetGenbaId(g.fieldByName(u"GENBA_ID"_s).asString());
        d.SetGenbaCd(g.fieldByName(u"GENBA_CD"_s).asString());
        d.SetMode(EditDialog::Mode::Edit);
        NormalCursorWhileModal normal;
        Msg::Exec(&d);
        saved = d.CommitFlg();
    }
    if (saved) applyChange([&g] { g.refresh(); });
    repaint();
}

// Opens the guard of the current placement row for editing, provided the guard master may be
// opened.
void TF_jisseki_genba_sub::A_SYAIN_INFOExecute()
{
    const ds::ClientDataSet &g = DM_db_jisseki->CDS_KANSEI_GENBA;
    if (!MainLink::mayOpen(QStringLiteral("A_M_SYAIN")) || !g.isActive() || !hasRows()) return;
    ds::ClientDataSet &m = meisai();
    Hourglass wait;
    TF_syain_sub d(this);
    d.SetSyainId(m.fieldByName(u"SYAIN_ID"_s).asString());
    d.SetSyainCd(m.fieldByName(u"SYAIN_CD"_s).asString());
    d.SetMode(EditDialog::Mode::Edit);
    // The wait cursor covers building and destroying the dialog; this local suspends it while the
    // user works in it.
    NormalCursorWhileModal normal;
    Msg::Exec(&d);
}
