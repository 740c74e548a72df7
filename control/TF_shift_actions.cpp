// The shift table's cell actions: placing a guard, editing and deleting a
// placement, the day-off marks, the jumps, the find and the guard record.
#include "TF_shift.h"
#include "MonthlyControlLink.h"

#include "CalendarGrid.h"
#include "PlacementGuards.h"
#include "ShiftActions.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"
#include "TF_kansei_sub.h"
#include "TF_shift_insert.h"
#include "TF_shift_search.h"
#include "TF_shift_select.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_syain_sub.h"
#include "ui/SaveTexts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

// Runs the commands on the shift table's current cell. Those that act on a guard call cellGuard,
// which checks the cell and makes its guard current in CDS_SHIFT_SYAIN; those that need one
// placement then call choosePlacement, which loads the guard's day into CDS_SHIFT_MEISAI with the
// wanted record current. Field reads after these calls depend on both datasets keeping their
// positions. A placing, deletion or mark change ends in refreshCell, which re-reads one cell,
// while a save in the placement or guard dialog builds the whole table again through
// rebuildKeepingCell.
TDM_db_kansei &K() { return *DM_db_kansei; }
ds::ClientDataSet &rows() { return K().CDS_SHIFT_MEISAI; }
QString field(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).asString(); }

shift::Placement placementOf(const ds::ClientDataSet &d)
{
    const auto v = [&d](const char *f) { return d.fieldByName(QString::fromLatin1(f)).value(); };
    // A pattern ID counts as set only when it is neither null nor an empty string.
    const auto set = [](const QVariant &x) { return !x.isNull() && !x.toString().isEmpty(); };
    shift::Placement p;
    p.GENBA_CD = v("GENBA_CD").toString();
    p.GENBA_NAME = v("GENBA_NAME").toString();
    p.CUST_NAME = v("CUST_NAME").toString();
    p.MINARAI_FLG = v("MINARAI_FLG").toString();
    p.BIKOU = v("BIKOU").toString();
    p.JOBAN = v("JOBAN");
    p.GEBAN = v("GEBAN");
    // Cancel and confirm are tested for null alone, so whatever value is stored in these columns
    // raises the flag.
    p.cancelled = !v("TYUSHI_FLG").isNull();
    p.confirmed = !v("K_KAKUTEI_FLG").isNull();
    p.results = set(v("S_PATTERN_ID")) || set(v("K_PATTERN_ID"));
    return p;
}

}

// Rows 0 and 1 and the bottom row belong to no guard. With 10 rows and 33 columns, rows 2 to 8 and
// columns 1 to 31 pass, and column 32, the totals column, passes only with totalsColumn.
bool TF_shift::cellGuard(bool totalsColumn)
{
    if (!DM_db_kansei || !m_listed || m_guards == 0) return false;
    const int c = SG1->Col(), r = SG1->Row();
    if (r < 2 || r > SG1->RowCount() - 2) return false;
    const int lastDay = SG1->ColCount() - 2;
    if (c < 1 || c > lastDay + (totalsColumn ? 1 : 0)) return false;
    ds::ClientDataSet &g = K().CDS_SHIFT_SYAIN;
    if (!g.isActive() || g.isEmpty()) return false;
    // Besides testing that the guard exists, this moves the dataset to him; A_INSERTExecute and
    // A_SYAIN_INFOExecute read their fields from that record.
    return g.locate(u"SYAIN_ID"_s, RowSyainId(r));
}

// Asks only when the day has two or more placements; a single one is taken as chosen. The day is
// opened anew here, so the answer can differ from the count the cell shows.
TF_shift::Choice TF_shift::choosePlacement()
{
    shift::openDay(rows(), RowSyainId(SG1->Row()), DayOf(SG1->Col()));
    if (rows().isEmpty()) return Choice::None;
    if (rows().recordCount() == 1) return Choice::Chosen;
    NormalCursorWhileModal normal;
    TF_shift_select chooser(MainLink::window());
    Msg::Exec(&chooser);
    update();
    return chooser.OkFlg ? Choice::Chosen : Choice::Cancelled;
}

void TF_shift::refreshCell()
{
    const int c = SG1->Col(), r = SG1->Row();
    const QString guard = RowSyainId(r);
    const QDate day = DayOf(c);
    shift::openDay(rows(), guard, day);
    QList<shift::Placement> day_rows;
    for (rows().first(); !rows().eof(); rows().next()) day_rows << placementOf(rows());
    // The loop leaves the dataset behind its last record, so it goes back to the first.
    rows().first();
    // The day's list is replaced, not added to, so a deleted placement drops out; a day with none
    // keeps an empty list.
    m_placements[guard][day] = day_rows;
    m_marks[guard][day] = shift::markOf(K().connection(), guard, day);
    CELL_SET(c, r);
    COL_TOTAL_SET(c);
    ROW_TOTAL_SET(r);
    // The bottom row's own total comes after COL_TOTAL_SET, so it can take in the day's new count.
    ROW_TOTAL_SET(SG1->RowCount() - 1);
    ACTION_SET(c, r);
    SG1->viewport()->update();
}

// The cell is kept by its position, not by its guard: if the new list has another order, the same
// row may show someone else. When the table has become too small, the cell the rebuild left
// current stays.
void TF_shift::rebuildKeepingCell()
{
    const int col = SG1->Col(), row = SG1->Row();
    A_EXECSQLExecute();
    if (col < SG1->ColCount() && row < SG1->RowCount()) SG1->SetCurrent(col, row);
    ACTION_SET(SG1->Col(), SG1->Row());
}

// The Execute methods are called directly rather than through the actions, so a disabled action
// has to be tested for here.
void TF_shift::CellEnter()
{
    if (Count(SG1->Col(), SG1->Row()) != 0) {
        if (A_EDIT->isEnabled()) A_EDITExecute();
    } else if (A_INSERT->isEnabled()) {
        A_INSERTExecute();
    }
}

// Nothing is written until the dialog, both lock checks and the question on a confirmed record
// have passed. The pay lock is looked up by guard and day, the billing lock by site and day, so
// the second needs the site from the dialog.
void TF_shift::A_INSERTExecute()
{
    if (!cellGuard()) return;
    ds::ClientDataSet &g = K().CDS_SHIFT_SYAIN;
    shift::Placing p{.SYAIN_ID = RowSyainId(SG1->Row()),
                     .SYOZOKU_ID = field(g, "SYOZOKU_ID"),
                     .MINARAI_FLG = field(g, "MINARAI_FLG"),
                     .day = DayOf(SG1->Col())};
    // Has to be set before the dialog runs, as its site picker uses the guard's ID.
    F_shift_insert->SyainId = p.SYAIN_ID;
    {
        NormalCursorWhileModal normal;
        Msg::Exec(F_shift_insert);
    }
    update();
    if (!F_shift_insert->OkFlg) return;
    // A code that names no site places nobody.
    p.GENBA_ID = F_shift_insert->GenbaId;
    if (p.GENBA_ID.isEmpty()) return;
    fb::Connection &db = K().connection();
    const QDateTime day(p.day, QTime(0, 0));
    if (placement::K_LOCK_CHK(db, p.SYAIN_ID, day)) {
        Msg::Warning(shift::payLockedText(), this);
        return;
    }
    if (placement::S_LOCK_CHK(db, p.GENBA_ID, day)) {
        Msg::Warning(shift::billingLockedText(), this);
        return;
    }
    p.timeCopy = shift::timeCopySetting();
    const shift::SiteRecord record = shift::siteRecordOfDay(db, p.GENBA_ID, p.day);
    // The question comes up only for a record that exists and is confirmed; a day without a record
    // goes straight on.
    if (record.found && record.confirmed && !Msg::Question(shift::confirmedQuestion(), this)) return;
    shift::PlaceResult result;
    {
        Hourglass wait;
        result = shift::placeGuard(K(), p, record);
    }
    // Only Placed reaches refreshCell. NoSite ends without a message, the two failures with their
    // own.
    switch (result) {
    case shift::PlaceResult::RecordFailed: Msg::Error(shift::recordErrorText(), this); return;
    case shift::PlaceResult::GuardFailed: Msg::Error(shift::guardErrorText(), this); return;
    case shift::PlaceResult::NoSite: return;
    case shift::PlaceResult::Placed: break;
    }
    refreshCell();
}

void TF_shift::A_EDITExecute()
{
    if (!cellGuard()) return;
    const Choice choice = choosePlacement();
    // The cell may still show a placement that the fresh read no longer finds; editing then turns
    // into placing.
    if (choice == Choice::None) {
        A_INSERTExecute();
        return;
    }
    if (choice == Choice::Cancelled) return;
    // Both IDs are copied out first, so the call doesn't depend on where the dataset stands once
    // the dialog runs.
    const QString kanseiId = field(rows(), "KANSEI_ID"), meisaiId = field(rows(), "MEISAI_ID");
    bool saved = false;
    {
        NormalCursorWhileModal normal;
        saved = TF_kansei_sub::openRecord(kanseiId, meisaiId, {}, MainLink::window());
    }
    update();
    if (saved) rebuildKeepingCell();
}

void TF_shift::A_DELETEExecute()
{
    if (!cellGuard()) return;
    // None and Cancelled both end here, so the refusal check and the deletion work on a chosen
    // record.
    if (choosePlacement() != Choice::Chosen) return;
    const shift::Refusal refusal = shift::deleteRefusal(K().connection(), rows());
    if (refusal.refused()) {
        if (refusal.error) Msg::Error(refusal.text, this);
        else Msg::Warning(refusal.text, this);
        return;
    }
    if (!Msg::Question(shift::deleteQuestion(), this, Msg::No)) return;
    if (!K().KANSEI_SYAIN_DELETE(field(rows(), "KANSEI_ID"), field(rows(), "MEISAI_ID"))) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    refreshCell();
}

void TF_shift::MarkExecute(const QString &mark)
{
    if (!cellGuard()) return;
    SelectDate = DayOf(SG1->Col());
    const QString guard = RowSyainId(SG1->Row());
    const QDateTime day(SelectDate, QTime(0, 0));
    // An empty mark deletes the guard's entry for the day, any other is stored in its place.
    const bool ok = mark.isEmpty() ? K().YOTEI_DELETE(guard, day) : K().YOTEI_CHANGE(guard, mark, day);
    if (!ok) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    refreshCell();
}

void TF_shift::A_D_KANSEIExecute()
{
    if (!MainLink::mayOpen(u"A_D_KANSEI"_s)) return;
    if (!cellGuard()) return;
    if (choosePlacement() != Choice::Chosen) return;
    TF_d_kansei::JumpTarget target{.day = DayOf(SG1->Col()),
                                   .caller = u"勤務予定表"_s,
                                   .kanseiId = field(rows(), "KANSEI_ID"),
                                   .meisaiId = field(rows(), "MEISAI_ID")};
    bool found = false;
    {
        Hourglass wait;
        found = TF_d_kansei::Jump(target);
    }
    // The message belongs to the daily control's window, not to this one.
    if (!found) Msg::Error(u"ジャンプに失敗しました。"_s, TF_d_kansei::instance());
}

// SelectDate and the chosen placement must be in place before the flag goes up, because
// monthlyTarget hands out both while it is. The flag drops as soon as the call returns, so the
// target has to be fetched during it.
void TF_shift::A_M_KANSEIExecute()
{
    if (!cellGuard()) return;
    SelectDate = DayOf(SG1->Col());
    if (choosePlacement() != Choice::Chosen) return;
    MKanseiFlg = true;
    kansei::openMonthlyControl({.genbaId = field(rows(), "GENBA_ID"), .day = SelectDate});
    MKanseiFlg = false;
}

std::optional<TF_shift::MonthlyTarget> TF_shift::monthlyTarget()
{
    TF_shift *w = instance();
    if (!w || !w->MKanseiFlg || !DM_db_kansei || !rows().isActive() || rows().isEmpty()) return std::nullopt;
    return MonthlyTarget{.GENBA_ID = field(rows(), "GENBA_ID"), .GENBA_CD = field(rows(), "GENBA_CD"),
                         .day = w->SelectDate};
}

void TF_shift::A_SERCHExecute()
{
    if (!F_shift_search) return;
    Msg::Exec(F_shift_search);
    update();
    // The current cell may be another one after the search, so the actions are set again for it.
    ACTION_SET(SG1->Col(), SG1->Row());
}

void TF_shift::A_SYAIN_INFOExecute()
{
    // The totals column is allowed, since only the row's guard matters here.
    if (!cellGuard(true)) return;
    if (!MainLink::mayOpen(u"A_M_SYAIN"_s)) {
        Msg::Warning(u"実行する権限がありません。"_s, this);
        return;
    }
    ds::ClientDataSet &g = K().CDS_SHIFT_SYAIN;
    bool saved = false;
    {
        Hourglass wait;
        TF_syain_sub d(MainLink::window());
        d.SetSyainId(field(g, "SYAIN_ID"));
        d.SetSyainCd(field(g, "SYAIN_CD"));
        d.SetMode(EditDialog::Mode::Edit);
        {
            NormalCursorWhileModal normal;
            Msg::Exec(&d);
        }
        saved = d.CommitFlg();
    }
    update();
    if (!saved) return;
    // The guard lookup is refreshed before the rebuild, so both show the saved record.
    if (DM_db_lookup && DM_db_lookup->CDS_T_SYAIN.isActive()) DM_db_lookup->CDS_T_SYAIN.refresh();
    rebuildKeepingCell();
}

void TF_shift::A_KINMU_YOTEIExecute()
{
    if (!cellGuard(true)) return;
    // The totals column has no day of its own and stands for the period's end. With 33 columns,
    // column 31 gives StartDate plus 30 days and column 32 gives EndDate.
    SelectDate = SG1->Col() <= SG1->ColCount() - 2 ? DayOf(SG1->Col()) : EndDate;
    QAction *open = MainLink::action(u"A_KINMU_YOTEI"_s);
    if (!open || !open->isEnabled()) return;
    // trigger() runs directly connected slots before it returns, so they see the flag up.
    KinmuYoteiFlg = true;
    open->trigger();
    KinmuYoteiFlg = false;
}
