// The pay statement window's five grids: columns and drawing, cell buttons
// and pickers, the insertion of a day line, deletion by the focused grid,
// the day-line editor and the re-aggregation.
#include "TDM_db_kyuyo.h"
#include "TF_kyuyo_sub.h"
#include "TF_kyuyo_sub_edit.h"
#include "TF_kyuyo_syukei_choice.h"

#include "core/TDM_db_m.h"
#include "core/dataset/DisplayFormat.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_kojo_list.h"
#include "masters/TF_teate_list.h"
#include "results/JissekiCells.h"
#include "ui/Attempt.h"
#include "ui/DbTextControls.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/StatementGrid.h"
#include "ui/TF_calendar.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The pointer is dereferenced at each call, so the data module must exist before the grids are
// built and must outlive them.
TDM_db_kyuyo &kyuyoGridsModule() { return *DM_db_kyuyo; }

// Compared exactly with CAL_KUBUN in cellLines, so it must match what the lines store; the shorter
// word below is only drawn, in place of an amount.
const QString kMonthlyPay = QStringLiteral("隊員の月給");
const QString kMonthlyPayCell = QStringLiteral("月給");

QLabel *kyuyoGroupTitle(const QString &text)
{
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Hours over their amount: the day-line columns of the buckets.
const QHash<QString, QString> &kyuyoBucketAmounts()
{
    // Built once, on first use. The keys do two jobs: buildGrids widens these columns, and
    // cellLines takes a column found here for a bucket and looks up the amount for its lower line.
    // KIHON_JIKAN stays out because its lower line can be a word instead of an amount.
    static const QHash<QString, QString> m = {
        {u"HAYADE_JIKAN"_s, u"HAYADE_KIN"_s},     {u"ZANGYO_JIKAN"_s, u"ZANGYO_KIN"_s},
        {u"ZANGYO60_JIKAN"_s, u"ZANGYO60_KIN"_s}, {u"SHINYA_JIKAN"_s, u"SHINYA_KIN"_s},
        {u"KYUJITSU_JIKAN"_s, u"KYUJITSU_KIN"_s}, {u"CHIKOKU_JIKAN"_s, u"CHIKOKU_KIN"_s},
        {u"SOTAI_JIKAN"_s, u"SOTAI_KIN"_s},
    };
    return m;
}

bool kyuyoFractionsShown() { return jisseki::CompanyFlags::current().fractionsShown; }

}

// ---------------------------------------------------------------------------
// The grids

void TF_kyuyo_sub::buildGrids()
{
    TDM_db_kyuyo &k = kyuyoGridsModule();
    const QString site = DM_db_m->siteWord();
    const Qt::Alignment centre = Qt::AlignCenter;

    // One column can stand for several fields: fieldName gives the column its identity, and
    // cellLines adds the partner, such as GEBAN under JOBAN or NISSU with its unit under
    // NISSU_KUBUN. A changed fieldName therefore needs the same change in cellLines.
    RxDBGrid1 = new StatementGrid(k.CDS_KYUYO_MEISAI, m_keyRight);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->SetColumns({
        {.fieldName = u"MEISAI_DATE"_s, .title = u"日付"_s, .width = 40, .alignment = centre},
        {.fieldName = u"TYUSHI_FLG"_s, .title = u"中;止"_s, .width = 30, .alignment = centre},
        {.fieldName = u"GENBA_NAME"_s, .title = site, .width = 150},
        {.fieldName = u"NISSU_KUBUN"_s, .title = u"日数"_s, .width = 45, .alignment = centre},
        {.fieldName = u"JOBAN"_s, .title = u"時間"_s, .width = 45, .alignment = Qt::AlignRight},
        {.fieldName = u"KYUJITSU_KUBUN"_s, .title = u"区分"_s, .width = 80, .alignment = centre},
        {.fieldName = u"KYUKEI_JIKAN"_s, .title = u"休憩"_s, .width = 40},
        {.fieldName = u"KIHON_JIKAN"_s, .title = u"時間内"_s, .width = 60},
        {.fieldName = u"HAYADE_JIKAN"_s, .title = u"早出"_s, .width = 55},
        {.fieldName = u"ZANGYO_JIKAN"_s, .title = u"残業"_s, .width = 55},
        {.fieldName = u"ZANGYO60_JIKAN"_s, .title = u"残業;60H超"_s, .width = 55},
        {.fieldName = u"SHINYA_JIKAN"_s, .title = u"深夜"_s, .width = 55},
        {.fieldName = u"KYUJITSU_JIKAN"_s, .title = u"休日"_s, .width = 55},
        {.fieldName = u"CHIKOKU_JIKAN"_s, .title = u"遅刻"_s, .width = 55},
        {.fieldName = u"SOTAI_JIKAN"_s, .title = u"早退"_s, .width = 55},
        {.fieldName = u"KEKKIN_KIN"_s, .title = u"欠勤"_s, .width = 60},
        {.fieldName = u"JITSUDO_JIKAN"_s, .title = u"合計"_s, .width = 70},
    });
    // With decimals shown, an amount of five digits and its decimals fits
    // its column whole (a wider one shows as not fitting).
    if (kyuyoFractionsShown()) {
        const int wide = RxDBGrid1->fontMetrics().horizontalAdvance(u"-99,999.99"_s) + 8;
        // The bucket amounts have no columns of their own, so their hours columns are widened.
        // KIHON_JIKAN and KEKKIN_KIN are added by hand because the hash does not have them as
        // keys.
        for (const QString &amount : kyuyoBucketAmounts().keys() + QStringList{u"KIHON_JIKAN"_s, u"KEKKIN_KIN"_s}) {
            const int c = RxDBGrid1->ColumnOf(amount);
            if (c >= 0 && RxDBGrid1->columnWidth(c) < wide) RxDBGrid1->setColumnWidth(c, wide);
        }
    }
    // Day lines are changed through the form that A_LOAD opens, not in the cells, so a click
    // selects a whole line.
    RxDBGrid1->setLocked(true);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    RxDBGrid3 = new StatementGrid(k.CDS_TSUKI_TEATE, m_keyRight);
    RxDBGrid3->setObjectName(QStringLiteral("RxDBGrid3"));
    RxDBGrid3->SetColumns({
        {.fieldName = u"TEATE_ID"_s, .title = u"コードNo"_s, .width = 80, .imeMode = ImeMode::Close},
        {.fieldName = u"TEATE_NAME"_s, .title = u"手当"_s, .width = 180},
        {.fieldName = u"CHINGIN_KUBUN"_s, .title = u"賃金;区分"_s, .width = 50, .alignment = centre},
        {.fieldName = u"KAZEI_KUBUN"_s, .title = u"課税;区分"_s, .width = 50, .alignment = centre},
        {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 90, .imeMode = ImeMode::Close},
    });
    RxDBGrid3->setReadOnlyColumns({u"TEATE_NAME"_s, u"CHINGIN_KUBUN"_s, u"KAZEI_KUBUN"_s});
    RxDBGrid3->setKeyColumns({u"TEATE_ID"_s});

    RxDBGrid2 = new StatementGrid(k.CDS_TEATE_MEISAI, m_keyRight);
    RxDBGrid2->setObjectName(QStringLiteral("RxDBGrid2"));
    RxDBGrid2->SetColumns({
        {.fieldName = u"MEISAI_DATE"_s, .title = u"日付"_s, .width = 40, .alignment = centre, .imeMode = ImeMode::Close},
        {.fieldName = u"TEATE_ID"_s, .title = u"コードNo"_s, .width = 80, .imeMode = ImeMode::Close},
        {.fieldName = u"TEATE_NAME"_s, .title = u"手当"_s, .width = 150},
        {.fieldName = u"GENBA_ID"_s, .title = u"コードNo"_s, .width = 80, .imeMode = ImeMode::Close},
        {.fieldName = u"GENBA_NAME"_s, .title = site, .width = 180},
        {.fieldName = u"KUBUN"_s, .title = u"区分"_s, .width = 50, .alignment = centre},
        {.fieldName = u"CHINGIN_KUBUN"_s, .title = u"賃金;区分"_s, .width = 50, .alignment = centre},
        {.fieldName = u"KAZEI_KUBUN"_s, .title = u"課税;区分"_s, .width = 50, .alignment = centre},
        {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 90, .imeMode = ImeMode::Close},
    });
    RxDBGrid2->setReadOnlyColumns(
        {u"TEATE_NAME"_s, u"GENBA_NAME"_s, u"KUBUN"_s, u"CHINGIN_KUBUN"_s, u"KAZEI_KUBUN"_s});
    RxDBGrid2->setKeyColumns({u"MEISAI_DATE"_s, u"TEATE_ID"_s, u"GENBA_ID"_s});

    RxDBGrid4 = new StatementGrid(k.CDS_KYUYO_KOJO, m_keyRight);
    RxDBGrid4->setObjectName(QStringLiteral("RxDBGrid4"));
    RxDBGrid4->SetColumns({
        {.fieldName = u"KOJO_ID"_s, .title = u"コードNo"_s, .width = 80, .imeMode = ImeMode::Close},
        {.fieldName = u"KOJO_NAME"_s, .title = u"控除"_s, .width = 180},
        {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 90, .imeMode = ImeMode::Close},
    });
    RxDBGrid4->setReadOnlyColumns({u"KOJO_NAME"_s});
    RxDBGrid4->setKeyColumns({u"KOJO_ID"_s});

    RxDBGrid5 = new StatementGrid(k.CDS_KYUYO_KARIBARAI, m_keyRight);
    RxDBGrid5->setObjectName(QStringLiteral("RxDBGrid5"));
    RxDBGrid5->SetColumns({
        {.fieldName = u"KARI_DATE"_s, .title = u"日付"_s, .width = 40, .alignment = centre},
        {.fieldName = u"MEIMOKU"_s, .title = u"名目"_s, .width = 150},
        {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 90},
        {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 250},
    });
    // Advances are locked against typing but can still be deleted through A_DELETE, which treats
    // this grid separately.
    RxDBGrid5->setLocked(true);
    RxDBGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Colours and layout files: the grids of the page in front are kept when
    // the window closes unlocked with the grid-save setting on; any page's
    // grids whenever the page is left.
    const std::pair<StatementGrid *, int> grids[] = {
        {RxDBGrid1, 1}, {RxDBGrid2, 2}, {RxDBGrid3, 2}, {RxDBGrid4, 3}, {RxDBGrid5, 3}};
    // The second value is the page's index in PageControl1, so it must follow the order of the
    // addTab calls below: 1 for the work lines, 2 for the allowances, 3 for deductions and
    // advances.
    for (const auto &[g, page] : grids) {
        // The last character of the object name numbers the layout, so RxDBGrid3 becomes
        // F_kyuyo_sub3. The names must be set before this loop and end in a single digit.
        const int number = g->objectName().right(1).toInt();
        MainLink::gridSetup(g, QStringLiteral("F_kyuyo_sub%1").arg(number));
        if (!g->LayoutFile().isEmpty()) {
            // PageControl1 is created only further down, so this condition must not be called
            // before the page control exists. The page index is copied into the lambda because the
            // loop variable is gone by the time it runs.
            g->SetLayoutFile(g->LayoutFile(), [this, page = page] {
                return !locked() && MainLink::settings().SaveGrids() && PageControl1->currentIndex() == page;
            });
        }
        g->drawCell = [this, g = g](QPainter *p, const QRect &rect, const QModelIndex &index) {
            return drawCell(p, rect, index, g);
        };
        // Hands out the same two lines that drawCell paints; both come from cellLines, so a change
        // there reaches the text and the picture together.
        g->DrawnTexts = [this, g = g](const QModelIndex &index) { return cellLines(g, index); };
    }
    connect(RxDBGrid2, &DetailGrid::pickRequested, this, &TF_kyuyo_sub::A_TEATE_MEISAI_LISTExecute);
    connect(RxDBGrid3, &DetailGrid::pickRequested, this, &TF_kyuyo_sub::A_TSUKI_TEATE_LISTExecute);
    connect(RxDBGrid4, &DetailGrid::pickRequested, this, &TF_kyuyo_sub::A_KOJO_LISTExecute);
    onF4(RxDBGrid2, A_TEATE_MEISAI_LIST);
    onF4(RxDBGrid3, A_TSUKI_TEATE_LIST);
    onF4(RxDBGrid4, A_KOJO_LIST);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, A_LOAD, &QAction::trigger);
    RxDBGrid1->installEventFilter(this);

    // Popup menus.
    QAction *reconnect = MainLink::action(QStringLiteral("A_RE_CONNECT"));
    PM_MEISAI = new QMenu(this);
    PM_MEISAI->setObjectName(QStringLiteral("PM_MEISAI"));
    for (QAction *a : {A_INSERT, A_APPEND, A_DELETE}) PM_MEISAI->addAction(a);
    PM_MEISAI->addSeparator();
    PM_MEISAI->addAction(A_LOAD);
    PM_MEISAI->addAction(A_GENBA_INFO);
    PM_GRID = new QMenu(this);
    PM_GRID->setObjectName(QStringLiteral("PM_GRID"));
    PM_GRID->addAction(A_DELETE);
    if (reconnect) {
        PM_MEISAI->addSeparator();
        PM_MEISAI->addAction(reconnect);
        PM_GRID->addSeparator();
        PM_GRID->addAction(reconnect);
    }
    RxDBGrid1->popupMenu = PM_MEISAI;
    // Four grids share one menu, so A_DELETE has to find its grid from the keyboard focus.
    for (StatementGrid *g : {RxDBGrid2, RxDBGrid3, RxDBGrid4, RxDBGrid5}) g->popupMenu = PM_GRID;

    // Pages.
    auto titled = [](const QString &title, QWidget *w) {
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(kyuyoGroupTitle(title));
        v->addWidget(w, 1);
        return v;
    };
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    {
        auto *v = new QVBoxLayout(TabSheet1);
        v->setContentsMargins(4, 4, 4, 4);
        DBM_BIKOU = new DBMemo(k.CDS_KYUYO, u"BIKOU"_s);
        DBM_BIKOU->setObjectName(QStringLiteral("DBM_BIKOU"));
        DBM_BIKOU->setToolTip(u"勤務実績明細書の備考欄を入力します。"_s);
        DBM_BIKOU->setFixedHeight(47);
        DBM_BIKOU->setTabChangesFocus(true);
        Ime::setMode(DBM_BIKOU, ImeMode::Open);
        DBE_BIKOU2 = edit(u"BIKOU2"_s, ImeMode::Open, u"この項目は印刷しません。"_s);
        DBE_BIKOU2->setFixedHeight(22);
        auto *notes = new QHBoxLayout;
        notes->setSpacing(4);
        notes->addWidget(new QLabel(u"備考"_s), 0, Qt::AlignTop);
        notes->addWidget(DBM_BIKOU, 3);
        notes->addWidget(new QLabel(u"覚書"_s), 0, Qt::AlignTop);
        notes->addWidget(DBE_BIKOU2, 2, Qt::AlignTop);
        v->addLayout(notes);
        v->addWidget(buildSummary(), 1);
    }
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    {
        auto *v = new QVBoxLayout(TabSheet2);
        v->setContentsMargins(4, 4, 4, 4);
        v->addLayout(titled(u"【勤務実績】"_s, RxDBGrid1));
    }
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    {
        auto *v = new QVBoxLayout(TabSheet3);
        v->setContentsMargins(4, 4, 4, 4);
        v->addLayout(titled(u"【月別手当】"_s, RxDBGrid3), 1);
        v->addLayout(titled(u"【日別手当】"_s, RxDBGrid2), 2);
    }
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    {
        auto *v = new QVBoxLayout(TabSheet4);
        v->setContentsMargins(4, 4, 4, 4);
        v->addLayout(titled(u"【控除】"_s, RxDBGrid4), 1);
        v->addLayout(titled(u"【前払金】"_s, RxDBGrid5), 1);
    }
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order fixes the indexes used elsewhere: the insert, append and load actions test for
    // page 1, the work lines, and the layout loop above uses 1 to 3.
    PageControl1->addTab(TabSheet1, u"合計(&G)"_s);
    PageControl1->addTab(TabSheet2, u"勤務実績(&J)"_s);
    PageControl1->addTab(TabSheet3, u"手当(&B)"_s);
    PageControl1->addTab(TabSheet4, u"控除・前払金(&K)"_s);
    // Connected after the tabs are in: the first addTab already makes a page current and would
    // call PageControl1Change on a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_kyuyo_sub::PageControl1Change);
}

// What a cell shows on two lines; empty for a cell of the standard text.
QStringList TF_kyuyo_sub::cellLines(const StatementGrid *grid, const QModelIndex &index) const
{
    const ds::Field *f = grid->FieldOf(index.column());
    ds::ClientDataSet *d = grid->DataSet();
    if (!f || !d || !d->isActive() || index.row() >= d->visibleRowCount()) return {};
    const int pos = index.row();
    const QString name = f->name();
    // Values are read by row position, not from the current record, because painting covers rows
    // the cursor is not on.
    const auto at = [d, pos](const QString &field) { return d->valueAt(pos, d->fieldByName(field)); };
    // Tested before the grid check below, so the date columns of RxDBGrid2 and RxDBGrid5 get two
    // lines as well.
    if (name == QLatin1String("MEISAI_DATE") || name == QLatin1String("KARI_DATE")) {
        const jisseki::CellText t = jisseki::dateText(at(name));
        return {t.upper, t.lower};
    }
    if (grid != RxDBGrid1) return {};
    const bool fractions = kyuyoFractionsShown();
    const bool monthly = at(u"CAL_KUBUN"_s).toString() == kMonthlyPay;
    const auto text = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    if (name == QLatin1String("NISSU_KUBUN")) {
        const QVariant count = at(u"NISSU"_s);
        // At most two decimals and no trailing zeros: 1 gives "1" and 0.5 gives "0.5", followed
        // directly by the unit. A null count leaves only the unit.
        const QString days = count.isNull() ? QString() : ds::formatFloat(u"0.##"_s, count.toDouble());
        return {text(at(name)), days + text(at(u"NISSU_TANI"_s))};
    }
    if (name == QLatin1String("JOBAN")) {
        const auto time = [](const QVariant &v) {
            return v.isNull() ? QString() : ds::formatDateTime(u"h:nn"_s, v.toDateTime());
        };
        return {time(at(u"JOBAN"_s)), time(at(u"GEBAN"_s))};
    }
    if (name == QLatin1String("KYUJITSU_KUBUN")) {
        const QString day = text(at(name)), work = text(at(u"WORK_KUBUN"_s));
        // The slash stays when just one side is filled, so an empty day with work A shows /A; with
        // both empty the upper line is blank.
        return {day.isEmpty() && work.isEmpty() ? QString() : day + u'/' + work, text(at(u"CAL_KUBUN"_s))};
    }
    // On a monthly-pay line the word replaces the basic amount whatever KIHON_KIN holds, unlike
    // the total further down.
    if (name == QLatin1String("KIHON_JIKAN"))
        return {jisseki::hoursText(at(name)), monthly ? kMonthlyPayCell : jisseki::amountText(at(u"KIHON_KIN"_s), fractions)};
    if (kyuyoBucketAmounts().contains(name))
        return {jisseki::hoursText(at(name)), jisseki::amountText(at(kyuyoBucketAmounts().value(name)), fractions)};
    // The column carries an amount without hours, so the upper line is blank; returning it anyway
    // keeps the cell a two-line one.
    if (name == QLatin1String("KEKKIN_KIN")) return {QString(), jisseki::amountText(at(name), fractions)};
    if (name == QLatin1String("JITSUDO_JIKAN")) {
        const QVariant total = at(u"KIN_TOTAL"_s);
        // A monthly line shows the word only while its total is null or zero. With a total of 1500
        // it shows that amount, and a line of another kind passes its total to amountText even
        // when it is null or zero.
        const bool noTotal = total.isNull() || total.toDouble() == 0;
        return {jisseki::hoursText(at(name)),
                monthly && noTotal ? kMonthlyPayCell : jisseki::amountText(total, fractions)};
    }
    return {};
}

// Returns true when the cell has been painted here and false when the grid should draw it itself.
// Apart from the two kind columns, a cell is painted here exactly when cellLines gives two texts
// for it.
bool TF_kyuyo_sub::drawCell(QPainter *p, const QRect &rect, const QModelIndex &index, StatementGrid *grid)
{
    const ds::Field *f = grid->FieldOf(index.column());
    if (!f) return false;
    const QColor red(0xFF, 0x00, 0x00), normal = grid->palette().color(QPalette::Text);
    // The tax and wage-base kinds that leave an allowance out are red.
    if (f->name() == QLatin1String("KAZEI_KUBUN") || f->name() == QLatin1String("CHINGIN_KUBUN")) {
        const QString t = index.data(Qt::DisplayRole).toString();
        const bool out = t == QLatin1String("非課税") || t == QLatin1String("対象外");
        p->save();
        p->setPen(out ? red : normal);
        p->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, t);
        p->restore();
        return true;
    }
    const QStringList lines = cellLines(grid, index);
    if (lines.size() != 2) return false;
    // Words and dates are centred and the remaining types go to the right. The name test catches
    // MEISAI_DATE and KARI_DATE whatever their field type.
    const Qt::Alignment align =
        f->type() == ds::FieldType::String || f->name().endsWith(QLatin1String("DATE")) ? Qt::AlignHCenter : Qt::AlignRight;
    // A minus on either line colours both: an amount of -1,200 turns the hours above it red too.
    const bool negative = lines.at(1).startsWith(u'-') || lines.at(0).startsWith(u'-');
    StatementGrid::drawTwoLines(p, rect, lines.at(0), lines.at(1), align, negative ? red : normal);
    return true;
}

// An open cell editor can hold the focus itself, so the test is whether the focus widget lies
// within a grid. With the focus elsewhere the result is null, and A_DELETE then does nothing.
StatementGrid *TF_kyuyo_sub::focusedGrid() const
{
    QWidget *f = QApplication::focusWidget();
    for (StatementGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3, RxDBGrid4, RxDBGrid5})
        if (within(g, f)) return g;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Cell buttons and pickers

// The key a picker chose, written into the current row (appended when the
// set is empty); the grid then moves on.
void TF_kyuyo_sub::writePickedKey(ds::ClientDataSet &d, const QString &field, const QVariant &key, StatementGrid *grid)
{
    // The editing test comes first: a set whose first row is still being inserted can count as
    // empty, and a second append must not be started on it. The row is left unposted, and when
    // attempt reports failure the grid stays on its cell.
    if (!attempt([&] {
        if (!editing(d)) {
            if (d.isEmpty()) d.append();
            else d.edit();
        }
        d.fieldByName(field).setValue(key);
    }, this)) return;
    grid->setFocus();
    grid->moveToNextCell();
}

// codeField supplies the text the picker starts from, and keyField receives the key it returns.
// kikanKubun matters for the allowance list alone, so the callers for sites and deductions pass an
// empty string.
void TF_kyuyo_sub::pickInGrid(StatementGrid *grid, ds::ClientDataSet &d, const QString &keyField,
                              const QString &codeField, const QString &kikanKubun)
{
    if (locked() || !d.isActive()) return;
    const bool hasRow = !d.isEmpty() || editing(d);
    // Text in the open cell editor wins over the stored code, so a half-typed code carries into
    // the picker.
    const QString text =
        (grid->editorOpen() ? grid->takeEditingText() : hasRow ? d.fieldByName(codeField).asString() : QString())
            .trimmed();
    // The wait cursor covers only the building of the picker; it is restored before the user is
    // asked to choose.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<PickerDialog> picker;
    if (keyField == QLatin1String("GENBA_ID")) {
        picker = std::make_unique<TF_genba_list>(this);
    } else if (keyField == QLatin1String("KOJO_ID")) {
        picker = std::make_unique<TF_kojo_list>(this);
    } else {
        auto teate = std::make_unique<TF_teate_list>(this);
        teate->SetKikanKubun(kikanKubun);
        picker = std::move(teate);
    }
    QGuiApplication::restoreOverrideCursor();
    const PickerDialog::Pick pick = picker->PickForCode(text);
    picker.reset();
    if (pick.chosen) writePickedKey(d, keyField, pick.key, grid);
}

void TF_kyuyo_sub::pickGridDate(StatementGrid *grid, ds::ClientDataSet &d)
{
    if (locked() || !d.isActive()) return;
    // The typed text is taken out of the editor and dropped; the calendar starts from the date in
    // the dataset.
    if (grid->editorOpen()) grid->takeEditingText();
    // Without a row, or with a null date, the calendar opens on today.
    const QVariant v = d.isEmpty() && !editing(d) ? QVariant() : d.fieldByName(u"MEISAI_DATE"_s).value();
    TF_calendar calendar(this);
    calendar.setWindowTitle(u"稼働日"_s);
    calendar.SetDate(v.isNull() ? QDate::currentDate() : v.toDateTime().date());
    Msg::Exec(&calendar);
    if (!calendar.OkFlg()) return;
    writePickedKey(d, u"MEISAI_DATE"_s, QDateTime(calendar.CalendarDate(), QTime(0, 0)), grid);
}

void TF_kyuyo_sub::A_TEATE_MEISAI_LISTExecute()
{
    ds::ClientDataSet &d = kyuyoGridsModule().CDS_TEATE_MEISAI;
    const QString f = RxDBGrid2->currentField();
    // The column names equal the key fields, so f serves as both. Columns other than these three
    // open nothing.
    if (f == QLatin1String("MEISAI_DATE")) pickGridDate(RxDBGrid2, d);
    else if (f == QLatin1String("TEATE_ID")) pickInGrid(RxDBGrid2, d, f, u"TEATE_CD"_s, u"日別・業務別"_s);
    else if (f == QLatin1String("GENBA_ID")) pickInGrid(RxDBGrid2, d, f, u"GENBA_CD"_s, {});
}

void TF_kyuyo_sub::A_TSUKI_TEATE_LISTExecute()
{
    if (RxDBGrid3->currentField() == QLatin1String("TEATE_ID"))
        pickInGrid(RxDBGrid3, kyuyoGridsModule().CDS_TSUKI_TEATE, u"TEATE_ID"_s, u"TEATE_CD"_s, u"月別"_s);
}

void TF_kyuyo_sub::A_KOJO_LISTExecute()
{
    if (RxDBGrid4->currentField() == QLatin1String("KOJO_ID"))
        pickInGrid(RxDBGrid4, kyuyoGridsModule().CDS_KYUYO_KOJO, u"KOJO_ID"_s, u"KOJO_CD"_s, {});
}

// ---------------------------------------------------------------------------
// Inserting, appending and deleting

void TF_kyuyo_sub::A_INSERTExecute()
{
    if (locked() || PageControl1->currentIndex() != 1) return;
    A_INSERT_KYUYO_MEISAI->trigger();
}

void TF_kyuyo_sub::A_INSERT_KYUYO_MEISAIExecute()
{
    if (locked() || !within(RxDBGrid1, QApplication::focusWidget())) return;
    TDM_db_kyuyo &k = kyuyoGridsModule();
    ds::ClientDataSet &d = k.CDS_KYUYO_MEISAI;
    if (!d.isActive()) return;
    try {
        // A pending line is posted first so that the shifting below starts from stored values. In
        // an empty set a single new line is the whole insertion.
        if (editing(d)) d.post();
        if (d.isEmpty()) {
            d.append();
            d.post();
            return;
        }
    } catch (const ds::Abort &) {
        return;
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }

    Hourglass wait;
    // Fields 0 and 1 stay with their record. From index 2 on, shiftedOnInsert decides which values
    // move.
    const int start = 2;
    const QString key = d.fieldByName(u"K_MEISAI_ID"_s).asString();
    const auto valuesOf = [&d, start] {
        // The vector is as long as the field list, so a value keeps its field's index; fields that
        // do not move stay invalid here and are skipped by write.
        QVector<QVariant> values(d.fieldCount());
        for (int i = start; i < d.fieldCount(); ++i)
            if (shiftedOnInsert(d.field(i))) values[i] = d.field(i)->value();
        return values;
    };
    const auto write = [&d, start](const QVector<QVariant> &values) {
        for (int i = start; i < d.fieldCount(); ++i)
            if (shiftedOnInsert(d.field(i))) d.field(i)->setValue(values.at(i));
    };
    // The lines move as they stand: no calculation while they are copied.
    d.disableControls();
    k.SetCalcStop(true);
    // Runs on every way out of the function, an error included, and switches calculation back on
    // before the controls.
    const auto resume = qScopeGuard([&] {
        k.SetCalcStop(false);
        d.enableControls();
    });
    attempt([&] {
        // The count is taken before the append, so the loop stops at the old last line. With lines
        // A, B, C and the cursor on B: B is carried and its line emptied, C's line receives B, and
        // the appended line receives C, giving A, blank, B, C. When the cursor starts on the last
        // line the loop does not run.
        const int n = d.recordCount();
        QVector<QVariant> carry = valuesOf();
        d.edit();
        write(QVector<QVariant>(d.fieldCount()));
        d.post();
        while (d.recNo() < n) {
            d.next();
            // The line's own values must be read before carry overwrites them.
            const QVector<QVariant> next = valuesOf();
            d.edit();
            write(carry);
            d.post();
            carry = next;
        }
        d.append();
        write(carry);
        d.post();
        // The cursor goes back to the record it started on, found by the key read before the
        // shifting.
        d.locate(u"K_MEISAI_ID"_s, key);
    }, this);
}

void TF_kyuyo_sub::A_APPENDExecute()
{
    if (locked() || PageControl1->currentIndex() != 1) return;
    ds::ClientDataSet &d = kyuyoGridsModule().CDS_KYUYO_MEISAI;
    if (!d.isActive()) return;
    attempt([&] {
        // A pending line is posted before the cursor moves. The new line is posted at once too, so
        // it exists without any input and A_LOAD can open it.
        if (editing(d)) d.post();
        if (!d.isEmpty()) d.last();
        d.append();
        d.post();
    }, this);
    RxDBGrid1->setFocus();
}

void TF_kyuyo_sub::A_DELETEExecute()
{
    if (locked()) return;
    StatementGrid *grid = focusedGrid();
    if (!grid) return;
    ds::ClientDataSet &d = *grid->DataSet();
    // An empty set is still accepted in Insert state, so an unposted first row can be discarded.
    if (!d.isActive() || (d.isEmpty() && d.state() != ds::DataSetState::Insert)) return;
    const bool advance = grid == RxDBGrid5;
    if (Msg::Show({.text = advance ? deleteAdvanceText() : deleteLineText(), .icon = Msg::IconWarning,
                   .buttons = Msg::ButtonsYesNo, .defaultAnswer = Msg::Yes, .parent = this})
        != Msg::Yes)
        return;
    attempt([&] {
        // A row that was never posted is only cancelled, as there is no record to delete. An
        // edited one drops its unposted changes first and is then deleted.
        if (d.state() == ds::DataSetState::Insert) {
            d.cancel();
            return;
        }
        if (d.state() == ds::DataSetState::Edit) d.cancel();
        d.deleteRecord();
        if (advance) {
            // The advance is released when the statement is saved.
            Hourglass wait;
            kyuyoGridsModule().CALC_KYUYO_TOTAL();
        }
    }, this);
}

// ---------------------------------------------------------------------------
// The day-line editor and the re-aggregation

void TF_kyuyo_sub::A_LOADExecute()
{
    if (locked() || PageControl1->currentIndex() != 1) return;
    ds::ClientDataSet &d = kyuyoGridsModule().CDS_KYUYO_MEISAI;
    if (!d.isActive() || d.isEmpty()) return;
    TF_kyuyo_sub_edit editor(this);
    Msg::Exec(&editor);
    // The form's result is not consulted; the repaint brings the hand-drawn cells up to the line
    // as it now stands.
    RxDBGrid1->viewport()->update();
}

void TF_kyuyo_sub::A_SYUKEIExecute()
{
    if (locked()) return;
    TF_kyuyo_syukei_choice choice(this);
    Msg::Exec(&choice);
    if (!choice.OkFlg) return;
    attempt([&] {
        // RxDBGrid1 and RxDBGrid5 are locked, so these three are the ones that can hold typed
        // input. It is posted first and the statement record after it, so the re-aggregation
        // starts from posted data.
        for (StatementGrid *g : {RxDBGrid2, RxDBGrid3, RxDBGrid4}) g->postPending();
        Hourglass wait;
        ds::ClientDataSet &k = kyuyoGridsModule().CDS_KYUYO;
        if (editing(k)) k.post();
        // The arguments follow the function's order, not the dialog's: CB_KARI comes second here
        // but third in the dialog. All six are plain booleans, so the compiler would not notice a
        // swap.
        kyuyoGridsModule().K_KANSEI_SYUKEI(choice.CB_KANSEI->isChecked(), choice.CB_KARI->isChecked(),
                                           choice.CB_YUKYU->isChecked(), choice.CB_TSUKI_TEATE->isChecked(),
                                           choice.CB_HI_TEATE->isChecked(), choice.CB_KOJO->isChecked());
    }, this);
}
