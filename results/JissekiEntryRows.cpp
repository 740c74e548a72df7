// The row operations both result entry windows share: the billing-to-pay
// copy, recalculation, deleting, the pickers of the columns and the input
// settings.
#include "JissekiEntryDialog.h"

#include "JissekiGrid.h"
#include "PatternPicker.h"
#include "TF_jisseki_sub_kyukei_tenki.h"
#include "TF_k_kihon_kyu.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/DisplayFormat.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_km_bikou_list.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_teate_list.h"
#include "ui/Attempt.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The placement rows live in the shared data module, so every F() below reads or writes whichever
// row is current at that moment. Code that posts, filters or deletes must copy the values it still
// needs first.
ds::ClientDataSet &meisai() { return DM_db_jisseki->CDS_KANSEI_MEISAI; }
ds::Field &F(const char *name) { return meisai().fieldByName(QString::fromLatin1(name)); }

// Only a browsing dataset is switched to edit. A row already being edited or inserted keeps its
// state, so values typed so far stay in the same pending record.
void editRow(ds::ClientDataSet &d)
{
    if (d.state() == ds::DataSetState::Browse) d.edit();
}

// isAncestorOf does not count the widget itself, hence the separate comparison. The focus can sit
// on the grid or on a child such as an open cell editor, and both have to match; a null focus
// matches nothing.
bool within(const QWidget *grid, const QWidget *w) { return w && grid && (w == grid || grid->isAncestorOf(w)); }

// Runs a change of the current row; a refusal of the data module is shown.
template <typename F> bool change(QWidget *parent, F &&f)
{
    return attempt([&] {
        f();
    }, parent);
}

}

QString JissekiEntryDialog::lockedText() { return u"このデータはロックされています。"_s; }
QString JissekiEntryDialog::lockedDeleteText()
{
    return u"このデータはロックされています。\r\nロックを解除しないと削除できません。"_s;
}
QString JissekiEntryDialog::overwriteText() { return u"給与データを上書きしますか？"_s; }

// The texts are what A_F_KIHON_KYUExecute stores in K_CAL_KUBUN and later searches for again, so a
// changed spelling would no longer be found for rows already saved.
QStringList JissekiEntryDialog::basicPayKinds(bool monthly)
{
    QStringList kinds;
    if (monthly) kinds << u"隊員の月給"_s;
    kinds << u"隊員の日給"_s << u"隊員の時給"_s;
    // Gives 日額A to 日額F, then 時間額A to 時間額F: 12 entries after the 2 fixed ones, or after 3 for a
    // guard paid monthly.
    for (const char *price : {"日額", "時間額"})
        for (const char *letter : {"A", "B", "C", "D", "E", "F"}) kinds << QString::fromUtf8(price) + QString::fromLatin1(letter);
    return kinds;
}

// Hidden actions are created here, but the tool bar actions are only connected, so they must exist
// before this runs. Buttons, keys and cell buttons all end in the same Execute methods, which test
// locks and empty data themselves.
void JissekiEntryDialog::buildRowActions()
{
    auto hidden = [this](const char *name) { return dialogAction(QString::fromLatin1(name)); };
    A_S_PATTERN_LIST = hidden("A_S_PATTERN_LIST");
    A_K_PATTERN_LIST = hidden("A_K_PATTERN_LIST");
    A_F_KIHON_KYU = hidden("A_F_KIHON_KYU");
    A_KM_BIKOU_LIST = hidden("A_KM_BIKOU_LIST");
    A_LIST_MEISAI = hidden("A_LIST_MEISAI");
    A_LIST_TEATE_HI = hidden("A_LIST_TEATE_HI");
    A_LIST_TEATE = hidden("A_LIST_TEATE");
    connect(A_S_COPY, &QAction::triggered, this, &JissekiEntryDialog::A_S_COPYExecute);
    connect(A_RECALC, &QAction::triggered, this, &JissekiEntryDialog::A_RECALCExecute);
    connect(A_RECALC_S, &QAction::triggered, this, &JissekiEntryDialog::A_RECALC_SExecute);
    connect(A_RECALC_K, &QAction::triggered, this, &JissekiEntryDialog::A_RECALC_KExecute);
    connect(A_DEL_LINE, &QAction::triggered, this, &JissekiEntryDialog::A_DEL_LINEExecute);
    connect(A_S_PATTERN_LIST, &QAction::triggered, this, &JissekiEntryDialog::A_S_PATTERN_LISTExecute);
    connect(A_K_PATTERN_LIST, &QAction::triggered, this, &JissekiEntryDialog::A_K_PATTERN_LISTExecute);
    connect(A_F_KIHON_KYU, &QAction::triggered, this, &JissekiEntryDialog::A_F_KIHON_KYUExecute);
    connect(A_KM_BIKOU_LIST, &QAction::triggered, this, &JissekiEntryDialog::A_KM_BIKOU_LISTExecute);
    connect(A_LIST_MEISAI, &QAction::triggered, this, &JissekiEntryDialog::A_LIST_MEISAIExecute);
    connect(A_LIST_TEATE_HI, &QAction::triggered, this, [this] { pickAllowance(true); });
    connect(A_LIST_TEATE, &QAction::triggered, this, [this] { pickAllowance(false); });
    connect(A_GENBA_INFO, &QAction::triggered, this, &JissekiEntryDialog::A_GENBA_INFOExecute);
    connect(A_SYAIN_INFO, &QAction::triggered, this, &JissekiEntryDialog::A_SYAIN_INFOExecute);
    connect(A_CONFIG, &QAction::triggered, this, &JissekiEntryDialog::A_CONFIGExecute);
    // A_TEATE is left out on purpose of this list: its enabled state depends on the TeatePanel
    // setting, see A_CONFIGExecute.
    for (QAction *a : {A_DEL_LINE, A_S_COPY, A_TEATE_READ, A_COPY, A_GENBA_INFO, A_SYAIN_INFO, A_CONFIG, A_RECALC,
                       A_RECALC_S, A_RECALC_K})
        a->setEnabled(true);
    // The three placement grids share one action. Which picker opens is decided only when it
    // fires, from the column then current.
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) {
        g->setKeyColumns({u"S_PATTERN_CD"_s, u"K_PATTERN_CD"_s, u"K_CAL_KUBUN"_s, u"BIKOU"_s});
        connect(g, &DetailGrid::pickRequested, A_LIST_MEISAI, &QAction::trigger);
        onF4(g, A_LIST_MEISAI);
    }
    RxDBGrid5->setKeyColumns({u"TEATE_ID"_s});
    RxDBGrid6->setKeyColumns({u"TEATE_ID"_s});
    connect(RxDBGrid5, &DetailGrid::pickRequested, A_LIST_TEATE_HI, &QAction::trigger);
    connect(RxDBGrid6, &DetailGrid::pickRequested, A_LIST_TEATE, &QAction::trigger);
    onF4(RxDBGrid5, A_LIST_TEATE_HI);
    onF4(RxDBGrid6, A_LIST_TEATE);
}

// Every question is asked before the row is touched, so leaving at any of them changes nothing.
// The row is not posted at the end, and the user can still correct or cancel the copy.
void JissekiEntryDialog::A_S_COPYExecute()
{
    if (!hasRows()) return;
    if (rowPayLocked()) {
        Msg::Warning(lockedText(), this);
        return;
    }
    // The overwrite question appears only if the pay side holds something: one filled field of the
    // four is enough, a blank pay side is copied into without asking.
    bool payEntered = false;
    for (const char *name : {"K_JOBAN", "K_GEBAN", "K_PATTERN_CD", "K_KYUKEI_JIKAN"})
        payEntered = payEntered || !F(name).isNull();
    if (payEntered && !Msg::Question(overwriteText(), this)) return;
    // Both parts stay unset when the billing break is zero or empty, and the copy then writes them
    // that way, replacing an older split.
    jisseki::Fixed day, night;
    if (m_options.KyukeiCopy) {
        // Amounts are compared as whole numbers scaled by 10000, which keeps the equality tests
        // below exact: a break of 1.5 is 15000 here.
        const qint64 billing = jisseki::orZero(jisseki::fixed(F("S_KYUKEI_JIKAN").value()));
        if (billing != 0) {
            // The row's site and its billing code select the pay code whose day and night breaks
            // suggest the split. Without such a code both count as 0 and the user is asked.
            const jisseki::PayCode *code =
                DM_db_jisseki->payCode(F("GENBA_ID").asString(), F("S_PATTERN_CD").asString());
            const qint64 d = code ? jisseki::orZero(jisseki::fixed(code->KYUKEI_JIKAN_D)) : 0;
            const qint64 n = code ? jisseki::orZero(jisseki::fixed(code->KYUKEI_JIKAN_N)) : 0;
            // The split is taken without asking only if the code has its break wholly on one side
            // and equal to the billed one. Billed 10000 with day 10000 and night 0 gives day
            // 10000; day 5000 and night 5000, or day 7500 alone, opens the dialog.
            if (code && d != 0 && n == 0 && d == billing) {
                day = billing;
            } else if (code && n != 0 && d == 0 && n == billing) {
                night = billing;
            } else {
                TF_jisseki_sub_kyukei_tenki split(this);
                // Scaled back for display: 15000 is shown as 1.5.
                split.E_S_KYUKEI_JIKAN->setText(ds::formatFloat(QStringLiteral("0.####"), billing / 10000.0));
                Msg::Exec(&split);
                if (!split.OkFlg) return;
                // A part entered as zero is stored as null, so an unused side looks empty and not
                // like a break of 0.
                day = jisseki::nullIfZero(jisseki::orZero(jisseki::fixed(split.K_KYUKEI_JIKAN_D)));
                night = jisseki::nullIfZero(jisseki::orZero(jisseki::fixed(split.K_KYUKEI_JIKAN_N)));
            }
        }
    }
    Hourglass wait;
    change(this, [&] {
        editRow(meisai());
        // Values are copied as they are, so an empty billing time also empties the pay time.
        F("K_JOBAN").setValue(F("S_JOBAN").value());
        F("K_GEBAN").setValue(F("S_GEBAN").value());
        if (m_options.SeikyuCopy) F("K_PATTERN_CD").setValue(F("S_PATTERN_CD").value());
        if (m_options.KyukeiCopy) {
            F("K_KYUKEI_JIKAN_D").setValue(jisseki::variant(day));
            F("K_KYUKEI_JIKAN_N").setValue(jisseki::variant(night));
        }
    });
    activeGrid()->viewport()->update();
}

// Touches both sides, so a lock on either refuses the whole action. With one side locked, the
// other can still be recalculated by its own action, which tests only its own lock.
void JissekiEntryDialog::A_RECALCExecute()
{
    if (!hasRows()) return;
    if (rowPayLocked() || rowBillingLocked()) {
        Msg::Warning(lockedText(), this);
        return;
    }
    // Unlike the copy, the result is posted at once. An exception from a lookup skips the post and
    // leaves the row in edit.
    change(this, [] {
        editRow(meisai());
        DM_db_jisseki->S_CAL_KUBUN_LOOKUP();
        DM_db_jisseki->K_CAL_KUBUN_LOOKUP();
        meisai().post();
    });
}

void JissekiEntryDialog::A_RECALC_SExecute()
{
    if (!hasRows()) return;
    if (rowBillingLocked()) {
        Msg::Warning(lockedText(), this);
        return;
    }
    change(this, [] {
        editRow(meisai());
        DM_db_jisseki->S_CAL_KUBUN_LOOKUP();
        meisai().post();
    });
}

void JissekiEntryDialog::A_RECALC_KExecute()
{
    if (!hasRows()) return;
    if (rowPayLocked()) {
        Msg::Warning(lockedText(), this);
        return;
    }
    change(this, [] {
        editRow(meisai());
        DM_db_jisseki->K_CAL_KUBUN_LOOKUP();
        meisai().post();
    });
}

// What gets deleted depends on the focus, which is read before any message box can move it. The
// window's own grid is asked first, then the two allowance grids, and only then the placement row.
void JissekiEntryDialog::A_DEL_LINEExecute()
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    QWidget *f = QApplication::focusWidget();
    if (deleteInOwnGrid(f)) return;
    if (!dm.CDS_KANSEI.isActive() || dm.CDS_KANSEI.isEmpty() || !hasRows()) return;
    const bool perJob = within(RxDBGrid6, f), perDay = within(RxDBGrid5, f);
    if (perJob || perDay) {
        ds::ClientDataSet &d = perJob ? dm.CDS_KANSEI_TEATE : dm.CDS_KANSEI_TEATE_HI;
        // Allowances belong to the pay side, so only the pay lock protects them; deleting the
        // whole placement row below needs both sides unlocked.
        if (rowPayLocked()) {
            Msg::Warning(lockedDeleteText(), this);
            return;
        }
        // A first line still being entered can leave the dataset empty while in insert state; it
        // counts as something to delete.
        if (!d.isActive() || (d.isEmpty() && d.state() != ds::DataSetState::Insert)) return;
        const QString question = QString::fromUtf8(perJob ? "業務別手当：　" : "日別手当：　")
                                 + d.fieldByName(QStringLiteral("TEATE_NAME")).asString()
                                 + u"　を削除してよろしいですか？"_s;
        if (!Msg::Question(question, this)) return;
        change(this, [&d] {
            // A line being inserted has no stored record yet, so it is cancelled; deleting is for
            // stored lines.
            if (d.state() == ds::DataSetState::Insert) d.cancel();
            else d.deleteRecord();
        });
        return;
    }
    if (rowBillingLocked() || rowPayLocked()) {
        Msg::Warning(lockedDeleteText(), this);
        return;
    }
    // Half-entered allowance lines are stored or refused before the question, so the deletion does
    // not run into a pending edit.
    if (!postAllowanceLines()) return;
    if (!Msg::Question(rowDeleteQuestion(), this)) return;
    ds::ClientDataSet &m = meisai();
    // Copied as values because the post and the filter below may change the current row; the keys
    // find it again at the end.
    const QString KANSEI_ID = F("KANSEI_ID").asString(), MEISAI_ID = F("MEISAI_ID").asString();
    const QString SYAIN_ID = F("SYAIN_ID").asString();
    const QDate day = F("MEISAI_DATE").value().toDateTime().date();
    // The day's allowances belong to the guard and the day: they stay while
    // he keeps another row that day (hidden rows too, deleted ones not).
    bool dayStays = false;
    {
        // Reads the stored rows directly and does not move the cursor, so the current row and its
        // details stay put. Example: a guard has two rows on the 3rd; deleting one finds the
        // other, and his allowances for that day remain.
        const ds::Field &id = F("MEISAI_ID"), &guard = F("SYAIN_ID"), &date = F("MEISAI_DATE");
        for (const ds::ClientDataSet::Row &row : m.rows()) {
            if (row.state == ds::RowState::Deleted) continue;
            if (m.valueIn(row.cur, id).toString() == MEISAI_ID) continue;
            if (m.valueIn(row.cur, guard).toString() == SYAIN_ID && m.valueIn(row.cur, date).toDateTime().date() == day)
                dayStays = true;
        }
    }
    // The lookup outside the window is needed only when its own rows gave no second placement, and
    // only for a row that has a guard.
    if (!dayStays && !SYAIN_ID.isEmpty()) dayStays = guardWorksElsewhere(SYAIN_ID, day);
    // The order matters: pending row stored, filter set, allowances removed, placement row last.
    // The filter has to follow the current row, so that row must still exist while its allowances
    // are being deleted.
    change(this, [&] {
        if (m.state() != ds::DataSetState::Browse) m.post();
        dm.RecountHaichiSu(KANSEI_ID);
        // The loops below empty whatever is visible. Without the filter they would also delete
        // allowances of other placement rows.
        dm.JISSEKI_SUB_TEATE_FILTER_ON();
        ds::ClientDataSet &perJobRows = dm.CDS_KANSEI_TEATE;
        // No step to a next record: each deletion shrinks the visible set, and the loop ends when
        // it is empty.
        if (perJobRows.isActive())
            for (perJobRows.first(); !perJobRows.isEmpty();) perJobRows.deleteRecord();
        ds::ClientDataSet &perDayRows = dm.CDS_KANSEI_TEATE_HI;
        if (perDayRows.isActive() && !dayStays)
            for (perDayRows.first(); !perDayRows.isEmpty();) perDayRows.deleteRecord();
        // Located again by both keys; if the row is not found, nothing is deleted in its place.
        if (m.locate(QStringLiteral("KANSEI_ID;MEISAI_ID"), QVariantList{KANSEI_ID, MEISAI_ID})) m.deleteRecord();
    });
    // Fewer rows can make the scroll bars unnecessary, and the panel and filter must follow the
    // row that is current now.
    A_SCROLLBAR_CONTROLExecute();
    PageControl1Change();
}

// A locked row ends this silently, without the message the tool bar actions show. With no rows the
// list opens without a site and can only be looked at, as the choice is dropped afterwards.
void JissekiEntryDialog::A_S_PATTERN_LISTExecute()
{
    if (rowBillingLocked() || !meisai().isActive()) return;
    TF_s_pattern_list p(this);
    p.SetGenbaId(hasRows() ? F("GENBA_ID").asString() : QString());
    Msg::Exec(&p);
    if (!p.OkFlg || !hasRows() || p.list().isEmpty()) return;
    const QString code = p.chosenCode();
    // Sets only the code and leaves the row in edit; the user goes on typing in the same row.
    change(this, [&code] {
        editRow(meisai());
        F("S_PATTERN_CD").setValue(code);
    });
    activeGrid()->viewport()->update();
}

// The pay counterpart of A_S_PATTERN_LISTExecute: same steps, but the pay lock decides and
// K_PATTERN_CD is filled.
void JissekiEntryDialog::A_K_PATTERN_LISTExecute()
{
    if (rowPayLocked() || !meisai().isActive()) return;
    TF_k_pattern_list p(this);
    p.SetGenbaId(hasRows() ? F("GENBA_ID").asString() : QString());
    Msg::Exec(&p);
    if (!p.OkFlg || !hasRows() || p.list().isEmpty()) return;
    const QString code = p.chosenCode();
    change(this, [&code] {
        editRow(meisai());
        F("K_PATTERN_CD").setValue(code);
    });
    activeGrid()->viewport()->update();
}

// The small dialog is one object reused for every call, so its list and selection are rebuilt from
// the current row each time before it is shown.
void JissekiEntryDialog::A_F_KIHON_KYUExecute()
{
    if (!hasRows() || rowPayLocked()) return;
    // Looked up with findField because a missing KIHON_HOU is tolerated: the guard then counts as
    // not paid monthly.
    const ds::Field *hou = meisai().findField(QStringLiteral("KIHON_HOU"));
    const bool monthly = hou && hou->asString() == u"月給"_s;
    QComboBox *kinds = F_k_kihon_kyu->CB_K_CAL_KUBUN;
    kinds->clear();
    kinds->addItems(basicPayKinds(monthly));
    // Index -1 shows no kind, both for an empty field and for a stored text that is not in the
    // list, such as the monthly kind for a guard no longer paid monthly.
    kinds->setCurrentIndex(F("K_CAL_KUBUN").isNull() ? -1 : kinds->findText(F("K_CAL_KUBUN").asString()));
    // An empty rate keeps the multiplier of the dialog's previous use.
    const QVariant rate = F("K_KIHON_RITSU").value();
    if (!rate.isNull()) F_k_kihon_kyu->E_K_KIHON_RITSU->setText(ds::formatFloat(QStringLiteral("0.####"), rate.toDouble()));
    // Beside the focused cell (the current cell of the page shown).
    JissekiGrid *beside = focusedPlacementGrid();
    if (!beside) beside = activeGrid();
    if (JissekiGrid *g = beside; g && g->currentIndex().isValid()) {
        // The cell rectangle is in viewport coordinates and the dialog is placed on the screen,
        // hence the mapping; it opens 2 pixels below the cell. Without a valid current cell it
        // stays where it was.
        const QRect cell = g->visualRect(g->currentIndex());
        F_k_kihon_kyu->move(g->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 2)));
    }
    Msg::Exec(F_k_kihon_kyu);
    if (F_k_kihon_kyu->OkFlg) {
        // No selection clears the kind, and a multiplier that is empty or not a number clears the
        // rate. Both are written in one change.
        const QString kind = kinds->currentIndex() >= 0 ? kinds->currentText() : QString();
        const QString typed = F_k_kihon_kyu->E_K_KIHON_RITSU->text().trimmed();
        bool ok = false;
        const double value = typed.toDouble(&ok);
        change(this, [&] {
            editRow(meisai());
            if (kind.isEmpty()) F("K_CAL_KUBUN").clear();
            else F("K_CAL_KUBUN").setValue(kind);
            if (typed.isEmpty() || !ok) F("K_KIHON_RITSU").clear();
            else F("K_KIHON_RITSU").setValue(value);
        });
    }
    // Done after OK and after cancel alike: the entry moves on to the next column, provided a
    // placement grid has the focus again.
    if (JissekiGrid *g = focusedPlacementGrid()) {
        g->setFocus();
        g->stepColumn(true);
    }
}

// Text being typed wins over the stored code, so a picker opened in the middle of typing starts
// from what the user sees. With no text and no row the result is empty.
QString JissekiEntryDialog::typedCode(JissekiGrid *grid, ds::ClientDataSet &d, const QString &keyField)
{
    QString text = grid->takeEditingText().trimmed();
    // The key field shows the code of its row.
    if (text.isEmpty() && d.isActive() && !d.isEmpty()) {
        if (const ds::Field *key = d.findField(keyField)) text = key->displayText().trimmed();
    }
    return text.toUpper();
}

void JissekiEntryDialog::A_KM_BIKOU_LISTExecute()
{
    if (!hasRows()) return;
    // The inner block destroys the list window before the row is changed; only the chosen phrase
    // outlives it.
    QString phrase;
    {
        TF_km_bikou_list list(this);
        Msg::Exec(&list);
        if (!list.OkFlg) return;
        phrase = list.SelectName;
    }
    change(this, [&phrase] {
        editRow(meisai());
        F("BIKOU").setValue(phrase);
    });
}

// Reached from F4 and the cell buttons. Columns not named here do nothing, and the allowance
// amount opens the allowance window only while A_TEATE is enabled.
void JissekiEntryDialog::A_LIST_MEISAIExecute()
{
    JissekiGrid *g = focusedPlacementGrid();
    if (!g) g = activeGrid();
    const QString field = g->currentField();
    if (field == QLatin1String("S_PATTERN_CD")) A_S_PATTERN_LISTExecute();
    else if (field == QLatin1String("K_PATTERN_CD")) A_K_PATTERN_LISTExecute();
    else if (field == QLatin1String("K_CAL_KUBUN")) A_F_KIHON_KYUExecute();
    else if (field == QLatin1String("BIKOU")) A_KM_BIKOU_LISTExecute();
    else if (field == QLatin1String("TEATE_KIN") && A_TEATE->isEnabled()) A_TEATE->trigger();
}

// perDay selects the dataset, the kind of allowance offered and the default panel grid together. A
// caller with a grid of its own passes it, and the picker then opens over that grid's window.
void JissekiEntryDialog::pickAllowance(bool perDay, JissekiGrid *grid)
{
    if (!hasRows() || rowPayLocked()) return;
    if (!grid) grid = perDay ? RxDBGrid5 : RxDBGrid6;
    ds::ClientDataSet &d = perDay ? DM_db_jisseki->CDS_KANSEI_TEATE_HI : DM_db_jisseki->CDS_KANSEI_TEATE;
    if (!d.isActive()) return;
    const QString text = typedCode(grid, d, QStringLiteral("TEATE_ID"));
    TF_teate_list picker(grid->window());
    picker.setWindowFlag(Qt::WindowStaysOnTopHint);
    picker.SetKikanKubun(QString::fromUtf8(perDay ? "日別" : "業務別"));
    const PickerDialog::Pick chosen = picker.PickForCode(text);
    if (!chosen.chosen) return;
    // The allowance window may have lifted the filter while the picker was in front.
    if (!d.isFiltered()) A_TEATE_FILTER_ON();
    change(this, [&] {
        // With the filter on, empty means this row has no allowance of the kind yet, so a line is
        // appended. Otherwise the current line, or the one being inserted, gets the chosen ID:
        // picking on an existing line replaces its allowance.
        if (d.isEmpty() && d.state() != ds::DataSetState::Insert) d.append();
        else editRow(d);
        d.fieldByName(QStringLiteral("TEATE_ID")).setValue(chosen.key);
    });
    grid->viewport()->update();
}

// Gives derived windows the helper that is local to this file.
bool JissekiEntryDialog::applyChange(const std::function<void()> &f) { return change(this, f); }

void JissekiEntryDialog::A_CONFIGExecute()
{
    std::unique_ptr<TF_jisseki_syain_sub_option> d = createOptionDialog();
    // The dialog works on its own options, and they are taken back only on OK; cancelling leaves
    // m_options as it was.
    d->SetOptions(m_options);
    Msg::Exec(d.get());
    if (d->OkFlg) m_options = d->Options();
    repaint();
    // The panel and the separate allowance window are alternatives: with TeatePanel on, the action
    // for the window is disabled. The page change then shows or hides the panel accordingly.
    A_TEATE->setEnabled(!m_options.TeatePanel);
    PageControl1Change();
}

// Default for a window that knows of no other placements: the rows in its dataset alone decide
// whether the day's allowances stay.
bool JissekiEntryDialog::guardWorksElsewhere(const QString &, const QDate &) const { return false; }

// Default for a window without a grid of its own: A_DEL_LINEExecute carries on with the allowances
// and the placement row.
bool JissekiEntryDialog::deleteInOwnGrid(QWidget *) { return false; }
