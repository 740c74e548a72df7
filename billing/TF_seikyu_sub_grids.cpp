// The invoice editor's three grids: headings, man-day lines and extra-item
// lines, their cell buttons and pickers, row insertion, deletion and moves,
// the unit price without tax, the work-kind list and the re-aggregation.
#include "SeikyuRules.h"
#include "TDM_db_seikyu.h"
#include "TF_seikyu_sub.h"
#include "TF_seikyu_sub_grid.h"
#include "TF_seikyu_syukei_choice.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "masters/TF_betto_list.h"
#include "masters/TF_genba_list.h"
#include "ui/Attempt.h"
#include "ui/DbTextControls.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/Theme.h"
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
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The pointer is dereferenced without a test, so the data module must exist before any method here
// runs.
TDM_db_seikyu &module() { return *DM_db_seikyu; }

// Monday comes first, so that QDate::dayOfWeek(), which counts from 1 for Monday, minus 1 is the
// index into this list.
const QStringList kWeekdays = {QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
                               QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")};

// Rounds to whole yen, half away from zero, and sets a comma before each group of three digits,
// counted from the right: 1234567 gets its first comma at position 4 and the next at 1, giving
// "1,234,567". The sign is added last, so no comma can follow it: -1234.5 becomes "-1,235". A null
// value reads as 0.
QString grouped(const QVariant &v)
{
    const qint64 yen = qint64(std::llround(v.toDouble()));
    QString digits = QString::number(qAbs(yen));
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, u',');
    return yen < 0 ? QStringLiteral("-") + digits : digits;
}

}

// ---------------------------------------------------------------------------
// The grids

void TF_seikyu_sub::buildGrids()
{
    // The popup menus and cell buttons below use the window's actions, so those must have been
    // created before this method runs.
    TDM_db_seikyu &k = module();
    const QString site = DM_db_m->siteWord();
    const Qt::Alignment centre = Qt::AlignCenter;

    RxDBGrid1 = new TF_seikyu_sub_grid(k.CDS_S_MIDASHI, KeyRightFlg);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setToolTip(u"業務を追加します。"_s);
    RxDBGrid1->SetColumns({
        {.fieldName = u"GENBA_ID"_s, .title = u"コードNo"_s, .width = 89, .imeMode = ImeMode::Close},
        {.fieldName = u"GENBA_NAME"_s, .title = site, .width = 180},
        {.fieldName = u"SU"_s, .title = u"人数"_s, .width = 50},
        {.fieldName = u"GETSUGAKU"_s, .title = u"月極契約"_s, .width = 80, .imeMode = ImeMode::Close},
        {.fieldName = u"NINKU_KIN"_s, .title = u"人工"_s, .width = 80},
        {.fieldName = u"BETTO_KIN"_s, .title = u"資機材;（非課税）"_s, .width = 80},
        {.fieldName = u"KIN_TOTAL"_s, .title = u"合計"_s, .width = 80},
        {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 350, .imeMode = ImeMode::Open},
    });
    RxDBGrid1->setReadOnlyColumns({u"GENBA_NAME"_s, u"SU"_s, u"NINKU_KIN"_s, u"BETTO_KIN"_s, u"KIN_TOTAL"_s});
    // The key columns of the three grids are the fields that the RxDBGrid...EditButtonClick
    // methods test for. A column added to such a list also needs its branch there.
    RxDBGrid1->setKeyColumns({u"GENBA_ID"_s});

    RxDBGrid2 = new TF_seikyu_sub_grid(k.CDS_S_NINKU, KeyRightFlg);
    RxDBGrid2->setObjectName(QStringLiteral("RxDBGrid2"));
    RxDBGrid2->setToolTip(u"請求の明細を入力します。"_s);
    RxDBGrid2->SetColumns({
        {.fieldName = u"MEISAI_DATE"_s, .title = u"日付"_s, .width = 35, .alignment = centre, .imeMode = ImeMode::Close},
        {.fieldName = u"TYUSHI_FLG"_s, .title = u"中;止"_s, .width = 25, .imeMode = ImeMode::Close},
        {.fieldName = u"JOBAN"_s, .title = u"開始"_s, .width = 45, .imeMode = ImeMode::Close},
        {.fieldName = u"GEBAN"_s, .title = u"終了"_s, .width = 45, .imeMode = ImeMode::Close},
        {.fieldName = u"KYUJITSU_KUBUN"_s, .title = u"就労;区分"_s, .width = 35, .imeMode = ImeMode::Close},
        {.fieldName = u"WORK_KUBUN"_s, .title = u"勤務区分"_s, .width = 70, .imeMode = ImeMode::Open},
        {.fieldName = u"KYUKEI_JIKAN"_s, .title = u"休憩;時間"_s, .width = 40, .imeMode = ImeMode::Close},
        {.fieldName = u"KIHON_JIKAN"_s, .title = u"時間;内"_s, .width = 40, .imeMode = ImeMode::Close},
        {.fieldName = u"HAYADE_JIKAN"_s, .title = u"早出"_s, .width = 40, .imeMode = ImeMode::Close},
        {.fieldName = u"ZANGYO_JIKAN"_s, .title = u"残業"_s, .width = 40, .imeMode = ImeMode::Close},
        {.fieldName = u"SU"_s, .title = u"数量"_s, .width = 35, .imeMode = ImeMode::Close},
        {.fieldName = u"TANKA"_s, .title = u"単価"_s, .width = 55, .imeMode = ImeMode::Close},
        {.fieldName = u"CAL_KUBUN"_s, .title = u"単位"_s, .width = 70, .imeMode = ImeMode::Open},
        {.fieldName = u"KIHON_KIN"_s, .title = u"時間内"_s, .width = 70, .imeMode = ImeMode::Close},
        {.fieldName = u"HAYADE_KIN"_s, .title = u"早出"_s, .width = 70, .imeMode = ImeMode::Close},
        {.fieldName = u"ZANGYO_KIN"_s, .title = u"残業"_s, .width = 70, .imeMode = ImeMode::Close},
        {.fieldName = u"KIN_TOTAL"_s, .title = u"合計"_s, .width = 70},
        {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 120, .imeMode = ImeMode::Open},
    });
    RxDBGrid2->setReadOnlyColumns({u"KIN_TOTAL"_s});
    RxDBGrid2->setKeyColumns({u"MEISAI_DATE"_s});
    RxDBGrid2->setPickList(u"TYUSHI_FLG"_s, {u"中止"_s});
    RxDBGrid2->setPickList(u"KYUJITSU_KUBUN"_s, {u"平日"_s, u"休日"_s});
    RxDBGrid2->setPickList(u"CAL_KUBUN"_s, {u"円/日"_s, u"円/時間"_s, u"円/サイクル"_s});

    RxDBGrid3 = new TF_seikyu_sub_grid(k.CDS_S_BETTO, KeyRightFlg);
    RxDBGrid3->setObjectName(QStringLiteral("RxDBGrid3"));
    RxDBGrid3->setToolTip(u"資機材を入力します。"_s);
    RxDBGrid3->SetColumns({
        {.fieldName = u"MEISAI_DATE"_s, .title = u"日付"_s, .width = 35, .alignment = centre, .imeMode = ImeMode::Close},
        {.fieldName = u"BETTO_ID"_s, .title = u"コードNo"_s, .width = 80, .imeMode = ImeMode::Close},
        {.fieldName = u"BETTO_NAME"_s, .title = u"資機材"_s, .width = 120},
        {.fieldName = u"KAZEI_KUBUN"_s, .title = u"税区分"_s, .width = 50, .imeMode = ImeMode::Close},
        {.fieldName = u"SU"_s, .title = u"数量"_s, .width = 45, .imeMode = ImeMode::Close},
        {.fieldName = u"TANKA"_s, .title = u"単価"_s, .width = 70, .imeMode = ImeMode::Close},
        {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 70},
        {.fieldName = u"G_TANKA"_s, .title = u"原価単価"_s, .width = 70, .imeMode = ImeMode::Close},
        {.fieldName = u"G_KINGAKU"_s, .title = u"原価"_s, .width = 70},
        {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 500, .imeMode = ImeMode::Open},
    });
    RxDBGrid3->setReadOnlyColumns({u"BETTO_NAME"_s, u"KINGAKU"_s, u"G_KINGAKU"_s});
    // TANKA is in the list only until A_CALC_TANKA_NUKI_ONOFFExecute sets it anew from the
    // invoice's TAX_KUBUN.
    RxDBGrid3->setKeyColumns({u"MEISAI_DATE"_s, u"BETTO_ID"_s, u"TANKA"_s});
    RxDBGrid3->setPickList(u"KAZEI_KUBUN"_s, {seikyu::TaxExempt});

    // Colours and layout files: grid 1 is kept when the window closes
    // unlocked with the grid-save setting on and its page in front; grids 2
    // and 3 are kept whenever their page is left.
    const std::pair<TF_seikyu_sub_grid *, int> grids[] = {{RxDBGrid1, 1}, {RxDBGrid2, 2}, {RxDBGrid3, 3}};
    for (const auto &[g, n] : grids) {
        MainLink::gridSetup(g, QStringLiteral("F_seikyu_sub%1").arg(n));
        if (!g->LayoutFile().isEmpty()) {
            // The tabs are added below in the order of the grid numbers, so grid n sits on page n
            // - 1.
            const int page = n - 1;
            // The path stays the same and only a save condition is added. The condition reads
            // PageControl1, which is created at the end of this method, so it must not be
            // evaluated before then.
            g->SetLayoutFile(g->LayoutFile(), [this, page] {
                return !locked() && MainLink::settings().SaveGrids() && PageControl1->currentIndex() == page;
            });
        }
        // The pointer is copied into the lambda, because the loop's binding refers to a local
        // array that is gone when the grid paints.
        g->drawCell = [this, g = g](QPainter *p, const QRect &rect, const QModelIndex &index) {
            return drawTwoLines(p, rect, index, g);
        };
        // Uses the same cellLines as the painting, so the texts reported for a cell and those
        // drawn in it cannot differ.
        g->DrawnTexts = [this, g = g](const QModelIndex &index) { return cellLines(g, index); };
    }
    connect(RxDBGrid1, &DetailGrid::pickRequested, this, &TF_seikyu_sub::RxDBGrid1EditButtonClick);
    connect(RxDBGrid2, &DetailGrid::pickRequested, this, &TF_seikyu_sub::RxDBGrid2EditButtonClick);
    connect(RxDBGrid3, &DetailGrid::pickRequested, this, &TF_seikyu_sub::RxDBGrid3EditButtonClick);
    // The work kinds depend on the site of the current heading, so the list starts empty and
    // A_PIC_LISTExecute fills it.
    RxDBGrid2->setSuggestions(u"WORK_KUBUN"_s, {});

    // Popup menus.
    QAction *reconnect = MainLink::action(QStringLiteral("A_RE_CONNECT"));
    // Builds one popup menu owned by the window. A null entry in the list becomes a separator, and
    // the site information action is added to each menu. The reconnect action is looked up by name
    // and left out when it is not found.
    auto menu = [this, reconnect](const char *name, const QList<QAction *> &first) {
        auto *m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        for (QAction *a : first) {
            if (a) m->addAction(a);
            else m->addSeparator();
        }
        m->addSeparator();
        m->addAction(A_GENBA_INFO);
        if (reconnect) {
            m->addSeparator();
            m->addAction(reconnect);
        }
        return m;
    };
    PM_S_MIDASHI = menu("PM_S_MIDASHI", {A_INSERT, A_DELETE, A_UP_S_MIDASHI, A_DOWN_S_MIDASHI});
    PM_S_NINKU = menu("PM_S_NINKU", {A_INSERT, A_DELETE});
    PM_S_BETTO = menu("PM_S_BETTO", {A_INSERT, A_DELETE, A_CALC_TANKA_NUKI});
    RxDBGrid1->popupMenu = PM_S_MIDASHI;
    RxDBGrid2->popupMenu = PM_S_NINKU;
    RxDBGrid3->popupMenu = PM_S_BETTO;

    // Pages.
    ds::ClientDataSet &m = k.CDS_S_MIDASHI;
    // Makes a display field on the current heading. It takes no focus, so the Tab key passes it
    // by. A width above 0 means an amount: fixed width, right-aligned. Width 0 leaves the field
    // free to stretch, as the site names need.
    auto shown = [&m](const char *name, const char *field, int width) {
        auto *e = new DBEdit(m, QString::fromLatin1(field));
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, MainLink::readOnlyColour());
        e->setPalette(p);
        e->setFixedHeight(22);
        if (width > 0) {
            e->setFixedWidth(width);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return e;
    };
    // Both pages show the same field, but a widget can have only one parent, so each page gets an
    // edit of its own.
    DBE_GENBA_NAME1 = shown("DBE_GENBA_NAME1", "GENBA_NAME", 0);
    DBE_GENBA_NAME2 = shown("DBE_GENBA_NAME2", "GENBA_NAME", 0);
    DBE_KIHON_KIN = shown("DBE_KIHON_KIN", "KIHON_KIN", 100);
    DBE_HAYADE_KIN = shown("DBE_HAYADE_KIN", "HAYADE_KIN", 100);
    DBE_ZANGYO_KIN = shown("DBE_ZANGYO_KIN", "ZANGYO_KIN", 100);
    DBE_NINKU_KIN = shown("DBE_NINKU_KIN", "NINKU_KIN", 100);
    DBE_BETTO_KIN = shown("DBE_BETTO_KIN", "BETTO_KIN", 100);
    L_GENBA_NAME1 = new QLabel(site);
    L_GENBA_NAME2 = new QLabel(site);
    // With stretch the spare width goes in front of the widgets, which pushes the totals to the
    // right edge. Without it the caller decides who grows.
    auto row = [](const QList<QWidget *> &ws, bool stretch) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        if (stretch) h->addStretch(1);
        for (QWidget *x : ws) h->addWidget(x);
        return h;
    };
    auto label = [](const char *text) { return new QLabel(QString::fromUtf8(text)); };

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    {
        auto *v = new QVBoxLayout(TabSheet1);
        v->setContentsMargins(4, 4, 4, 4);
        auto *h = new QHBoxLayout;
        h->addWidget(RxDBGrid1, 1);
        h->addWidget(buildTotals());
        v->addLayout(h, 1);
        DBM_BIKOU = new DBMemo(k.CDS_SEIKYU, u"BIKOU1"_s);
        DBM_BIKOU->setObjectName(QStringLiteral("DBM_BIKOU"));
        DBM_BIKOU->setToolTip(u"請求書の備考欄を入力します。"_s);
        DBM_BIKOU->setFixedHeight(47);
        // Tab would otherwise put a tab character into the note instead of moving on to the next
        // control.
        DBM_BIKOU->setTabChangesFocus(true);
        Ime::setMode(DBM_BIKOU, ImeMode::Open);
        DBE_BIKOU2 = edit(u"BIKOU2"_s, ImeMode::Open, u"この項目は印刷しません。"_s);
        DBE_BIKOU2->setFixedHeight(22);
        auto *notes = new QHBoxLayout;
        notes->setSpacing(4);
        notes->addWidget(label("備考"), 0, Qt::AlignTop);
        notes->addWidget(DBM_BIKOU, 3);
        notes->addWidget(label("覚書"), 0, Qt::AlignTop);
        notes->addWidget(DBE_BIKOU2, 2, Qt::AlignTop);
        v->addLayout(notes);
    }
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    {
        auto *v = new QVBoxLayout(TabSheet2);
        v->setContentsMargins(4, 4, 4, 4);
        auto *top = row({L_GENBA_NAME1, DBE_GENBA_NAME1, navigationBar()}, false);
        // Index 1 is the site name, which has no fixed width and so takes up the spare room of the
        // row.
        top->setStretch(1, 1);
        v->addLayout(top);
        v->addWidget(RxDBGrid2, 1);
        v->addLayout(row({label("時間内"), DBE_KIHON_KIN, label("早出"), DBE_HAYADE_KIN, label("残業"), DBE_ZANGYO_KIN,
                          label("合計"), DBE_NINKU_KIN},
                         true));
    }
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    {
        auto *v = new QVBoxLayout(TabSheet3);
        v->setContentsMargins(4, 4, 4, 4);
        auto *top = row({L_GENBA_NAME2, DBE_GENBA_NAME2, navigationBar()}, false);
        top->setStretch(1, 1);
        v->addLayout(top);
        v->addWidget(RxDBGrid3, 1);
        v->addLayout(row({label("合計"), DBE_BETTO_KIN}, true));
    }
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(TabSheet1, u"合計(&G)"_s);
    PageControl1->addTab(TabSheet2, u"人工(&S)"_s);
    PageControl1->addTab(TabSheet3, u"資機材(&B)"_s);
    // Connected after the pages are in place: adding the first tab already emits currentChanged,
    // and PageControl1Change would then run on a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_seikyu_sub::PageControl1Change);
}

// BETTO_KIN over its tax-exempt part; a line's date as m/d over its weekday.
QStringList TF_seikyu_sub::cellLines(const TF_seikyu_sub_grid *grid, const QModelIndex &index) const
{
    // An empty list means that the cell has no two-line form. The grid may ask for a row beyond
    // the visible records or while the set is closed, and reading a value then has to be avoided.
    const ds::Field *f = grid->FieldOf(index.column());
    ds::ClientDataSet *d = grid->DataSet();
    if (!f || !d || !d->isActive() || index.row() >= d->visibleRowCount()) return {};
    if (grid == RxDBGrid1 && f->name() == QLatin1String("BETTO_KIN")) {
        // The tax-exempt part comes from a field that has no column of its own. With BETTO_KIN
        // 12000 and an exempt part of 2000 the lines are "12,000" and "(2,000)"; a null part
        // leaves the cell to one line, while 0 still gives "(0)".
        const QVariant exempt = d->valueAt(index.row(), d->fieldByName(u"BETTO_KIN_HIKAZEI"_s));
        if (exempt.isNull()) return {};
        return {grouped(d->valueAt(index.row(), *f)), u'(' + grouped(exempt) + u')'};
    }
    if (grid != RxDBGrid1 && f->name() == QLatin1String("MEISAI_DATE")) {
        const QVariant day = d->valueAt(index.row(), *f);
        if (day.isNull()) return {};
        const QDate date = day.toDateTime().date();
        // 5 May 2024 is a Sunday, day 7, so index 6 gives "5/5" over "日". value() returns an empty
        // text for an index outside the list, where at() would not allow one.
        return {QStringLiteral("%1/%2").arg(date.month()).arg(date.day()), kWeekdays.value(date.dayOfWeek() - 1)};
    }
    return {};
}

bool TF_seikyu_sub::drawTwoLines(QPainter *p, const QRect &rect, const QModelIndex &index, TF_seikyu_sub_grid *grid)
{
    // Returns false when the cell has no two lines, which tells the caller that nothing was drawn
    // here.
    const QStringList lines = cellLines(grid, index);
    if (lines.size() != 2) return false;
    const Qt::Alignment align = grid == RxDBGrid1 ? Qt::AlignRight : Qt::AlignHCenter;
    // The first line alone decides the colour of both: a negative amount turns the cell red, a
    // negative exempt part under a positive amount does not. A date does not start with a minus
    // sign and so keeps the text colour.
    const bool negative = lines.at(0).startsWith(u'-');
    StatementGrid::drawTwoLines(p, rect, lines.at(0), lines.at(1), align,
                                negative ? QColor(0xFF, 0x00, 0x00) : grid->palette().color(QPalette::Text));
    return true;
}

TF_seikyu_sub_grid *TF_seikyu_sub::focusedGrid() const
{
    // Gives null when the focus is in none of the three grids, so a caller has to test the result.
    QWidget *f = QApplication::focusWidget();
    for (TF_seikyu_sub_grid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        if (within(g, f)) return g;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Cell buttons and pickers

void TF_seikyu_sub::RxDBGrid1EditButtonClick()
{
    // The action is triggered instead of its method being called, so disabling the action also
    // disables the cell button.
    if (RxDBGrid1->currentField() == QLatin1String("GENBA_ID")) A_GENBA_LIST->trigger();
}

void TF_seikyu_sub::RxDBGrid2EditButtonClick()
{
    if (RxDBGrid2->currentField() == QLatin1String("MEISAI_DATE")) A_NINKU_DATE->trigger();
}

void TF_seikyu_sub::RxDBGrid3EditButtonClick()
{
    const QString f = RxDBGrid3->currentField();
    if (f == QLatin1String("MEISAI_DATE")) A_BETTO_DATE->trigger();
    else if (f == QLatin1String("BETTO_ID")) A_BETTO_LIST->trigger();
    else if (f == QLatin1String("TANKA")) A_CALC_TANKA_NUKI->trigger();
}

// Edit state for a value chosen in a picker or calendar (an empty set gets its first row).
bool TF_seikyu_sub::startRowEdit(ds::ClientDataSet &d)
{
    // A row already being edited or inserted is used as it is; calling append or edit again is not
    // needed.
    if (editing(d)) return true;
    if (&d != &module().CDS_S_MIDASHI) {
        const ds::ClientDataSet &m = module().CDS_S_MIDASHI;
        // A man-day or extra-item line needs a heading to belong to. A first heading that is still
        // being inserted counts as one, although its set may still report itself empty. Without a
        // heading the result is false and no message appears.
        if (!m.isActive() || (m.isEmpty() && m.state() != ds::DataSetState::Insert)) return false;
    }
    // There is no row to edit in an empty set, so one is appended. Both calls may throw, which the
    // callers catch.
    if (d.isEmpty()) d.append();
    else d.edit();
    return true;
}

// The key a picker chose, written into the current row (appended when the
// set is empty); the grid then moves on.
void TF_seikyu_sub::writePickedKey(ds::ClientDataSet &d, const QString &field, const QVariant &key,
                                   TF_seikyu_sub_grid *grid)
{
    // An Abort ends the step silently, while a ShownError carries a message for the user. In both
    // cases the grid stays where it was. On success the key is set but not posted here.
    try {
        if (!startRowEdit(d)) return;
        d.fieldByName(field).setValue(key);
    } catch (const ds::Abort &) {
        return;
    } catch (const ShownError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    // The picker took the focus, so the grid has to get it back before the cursor moves on to the
    // next cell.
    grid->setFocus();
    grid->moveToNextCell();
}

void TF_seikyu_sub::A_GENBA_LISTExecute()
{
    if (locked()) return;
    ds::ClientDataSet &m = module().CDS_S_MIDASHI;
    if (!m.isActive()) return;
    // The search text is what the user has typed in the open cell editor, otherwise the GENBA_CD
    // of the current row. An empty set with no row being inserted has nothing to read and gives an
    // empty text.
    QString text = RxDBGrid1->editorOpen() ? RxDBGrid1->takeEditingText()
                                           : (m.isEmpty() && !editing(m) ? QString() : m.fieldByName(u"GENBA_CD"_s).asString());
    text = text.toUpper();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto *F_genba_list = new TF_genba_list(this);
    // Frees the picker on every way out of the method, exceptions included. Override cursors form
    // a stack, so the restore here needs one that is still set when the method ends.
    const auto release = qScopeGuard([F_genba_list] {
        delete F_genba_list;
        QGuiApplication::restoreOverrideCursor();
    });
    // The picker gets the invoice's client and destination before it searches.
    F_genba_list->SetCustId(invoiceValue("CUST_ID").toString());
    F_genba_list->SetBasyoId(invoiceValue("BASYO_ID").toString());
    // The wait cursor covers only the creation of the picker; the user must have the normal one
    // while choosing. It is set again after the pick, which gives the guard above its matching
    // entry.
    QGuiApplication::restoreOverrideCursor();
    const PickerDialog::Pick pick = F_genba_list->PickForCode(text);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The search went by GENBA_CD, but what is stored is the picked key, in GENBA_ID.
    if (pick.chosen) writePickedKey(m, u"GENBA_ID"_s, pick.key, RxDBGrid1);
}

void TF_seikyu_sub::A_BETTO_LISTExecute()
{
    if (locked()) return;
    ds::ClientDataSet &b = module().CDS_S_BETTO;
    if (!b.isActive()) return;
    // Works as in A_GENBA_LISTExecute, with BETTO_CD as the search text and BETTO_ID as the stored
    // key. This picker is not given the client or the destination.
    QString text = RxDBGrid3->editorOpen() ? RxDBGrid3->takeEditingText()
                                           : (b.isEmpty() && !editing(b) ? QString() : b.fieldByName(u"BETTO_CD"_s).asString());
    text = text.toUpper();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto *F_betto_list = new TF_betto_list(this);
    const auto release = qScopeGuard([F_betto_list] {
        delete F_betto_list;
        QGuiApplication::restoreOverrideCursor();
    });
    QGuiApplication::restoreOverrideCursor();
    const PickerDialog::Pick pick = F_betto_list->PickForCode(text);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (pick.chosen) writePickedKey(b, u"BETTO_ID"_s, pick.key, RxDBGrid3);
}

void TF_seikyu_sub::pickLineDate(ds::ClientDataSet &d, TF_seikyu_sub_grid *grid)
{
    if (locked() || !d.isActive()) return;
    // Called for its effect on the open editor. The text it returns is not used, since the
    // calendar starts from the value in the dataset.
    if (grid->editorOpen()) grid->takeEditingText();
    const QVariant v = d.isEmpty() && !editing(d) ? QVariant() : d.fieldByName(u"MEISAI_DATE"_s).value();
    auto *F_calendar = new TF_calendar(this);
    const auto release = qScopeGuard([F_calendar] { delete F_calendar; });
    F_calendar->setWindowTitle(u"稼働日"_s);
    // Opens on the date of the line, or on today when the line has none or there is no line yet.
    F_calendar->SetDate(v.isNull() ? QDate::currentDate() : v.toDateTime().date());
    Msg::Exec(F_calendar);
    if (!F_calendar->OkFlg()) return;
    try {
        if (!startRowEdit(d)) return;
        // The field holds a date with a time, so the chosen day is stored as midnight.
        d.fieldByName(u"MEISAI_DATE"_s).setValue(QDateTime(F_calendar->CalendarDate(), QTime(0, 0)));
    } catch (const ds::Abort &) {
        return;
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    grid->setFocus();
    grid->moveToNextCell();
}

void TF_seikyu_sub::A_NINKU_DATEExecute() { pickLineDate(module().CDS_S_NINKU, RxDBGrid2); }
void TF_seikyu_sub::A_BETTO_DATEExecute() { pickLineDate(module().CDS_S_BETTO, RxDBGrid3); }

// ---------------------------------------------------------------------------
// Work kinds, unit price without tax

void TF_seikyu_sub::A_PIC_LISTExecute()
{
    // Cleared first, so that a heading without a site, or a query that fails to open, leaves an
    // empty list and not the kinds of the previous site.
    m_workKinds.clear();
    const ds::ClientDataSet &m = module().CDS_S_MIDASHI;
    const QString site = m.isActive() && (!m.isEmpty() || m.state() == ds::DataSetState::Insert)
                             ? m.fieldByName(u"GENBA_ID"_s).asString()
                             : QString();
    if (!site.isEmpty()) {
        ds::ClientDataSet &q = module().SQLQ_TMP;
        try {
            // SQLQ_TMP belongs to the data module and not to this method, so it is closed before
            // its statement changes and again after use.
            q.close();
            // Grouping returns each work kind once, ordered by its highest PATTERN_ID: a kind with
            // patterns 3 and 9 is placed by the 9 and follows a kind whose only pattern is 5.
            q.setCommandText(QStringLiteral("SELECT WORK_KUBUN FROM T_S_PATTERN WHERE GENBA_ID = :GENBA_ID"
                                            " GROUP BY WORK_KUBUN ORDER BY MAX(PATTERN_ID)"));
            q.setParam(QStringLiteral("GENBA_ID"), site);
            q.open();
            const ds::Field &kind = q.fieldByName(u"WORK_KUBUN"_s);
            for (int pos = 0; pos < q.visibleRowCount(); ++pos) {
                const QString word = q.valueAt(pos, kind).toString();
                if (!word.isEmpty()) m_workKinds << word;
            }
        } catch (const ShownError &e) {
            Msg::Error(e.message(), this);
        }
        // Stands after the catch, so the query is closed when it failed as well.
        q.close();
    }
    RxDBGrid2->setSuggestions(u"WORK_KUBUN"_s, m_workKinds);
}

std::optional<qint64> TF_seikyu_sub::priceWithoutTax(const QVariant &price, const QVariant &rate,
                                                      const QString &HASU_SYORI)
{
    // Both values are in fixed point with four decimals, so 1100 yen is 11000000 and 10 % is
    // 100000. The divisor is then 1100000 and the quotient 10000000, which is 1000 yen.
    const qint64 t4 = seikyu::fixed(price);
    const qint64 r4 = seikyu::fixed(rate);
    const qint64 den = 1000000 + r4;   // (100 + rate) in fixed point
    if (den == 0) return std::nullopt;
    // t × 100 / (100 + r), held to four decimals, then rounded to yen.
    const __int128 num = __int128(t4) * 1000000;
    // The product needs 128 bits: in 64 bits it would overflow from a price of about 922 million
    // yen. The division cuts towards zero, and the remainder decides below whether the last
    // decimal is corrected.
    __int128 q4 = num / den;
    const __int128 rest = num % den;
    // Rounds half away from zero at the fourth decimal. Magnitudes are compared because the
    // remainder takes the sign of the price, and the step of 1 follows the sign of the quotient.
    // 1000 yen at 10 % gives 909.0909, and the rounding mode then settles the whole yen.
    if (rest != 0 && (rest < 0 ? -rest : rest) * 2 >= (den < 0 ? -den : den))
        q4 += ((num < 0) != (den < 0)) ? -1 : 1;
    return seikyu::roundFixed(qint64(q4), HASU_SYORI);
}

void TF_seikyu_sub::A_CALC_TANKA_NUKIExecute()
{
    // The conversion applies to invoices kept without tax ("税抜き") and leaves others alone.
    if (locked() || invoiceValue("TAX_KUBUN").toString() != QStringLiteral("税抜き")) return;
    ds::ClientDataSet &b = module().CDS_S_BETTO;
    if (!b.isActive()) return;
    // Whatever the user was typing is posted first, so the price read below is the one on the
    // screen. If that post fails, the conversion stops.
    if (!attempt([&] {
        if (RxDBGrid3->editorOpen()) RxDBGrid3->postPending();
        else if (editing(b)) b.post();
    }, this)) return;
    if (b.isEmpty()) return;
    const QVariant t = b.fieldByName(u"TANKA"_s).value();
    // A price of 0, or an empty one, would stay as it is, so the question is spared.
    if (seikyu::fixed(t) == 0) return;
    if (!Msg::Question(priceQuestionText(), this)) return;
    const std::optional<qint64> q =
        priceWithoutTax(t, invoiceValue("TAX_RITSU"), invoiceValue("HASU_SYORI").toString());
    if (!q) return;
    // The line keeps no mark of the conversion, so a second run divides again: at 10 %, 1100
    // becomes 1000 and then about 909.
    attempt([&] {
        b.edit();
        b.fieldByName(u"TANKA"_s).setValue(double(*q));
        b.post();
    }, this);
}

void TF_seikyu_sub::A_CALC_TANKA_NUKI_ONOFFExecute()
{
    // The price cell has its button under the same condition that A_CALC_TANKA_NUKIExecute tests
    // first. This has to run again whenever TAX_KUBUN changes.
    QStringList keys{u"MEISAI_DATE"_s, u"BETTO_ID"_s};
    if (invoiceValue("TAX_KUBUN").toString() == QStringLiteral("税抜き")) keys << u"TANKA"_s;
    RxDBGrid3->setKeyColumns(keys);
}

// ---------------------------------------------------------------------------
// Inserting, deleting and moving rows

QVector<QVariant> TF_seikyu_sub::rowValues(const ds::ClientDataSet &d, int start) const
{
    // The list is as long as the field list, so a value sits at the index of its field. Places
    // before start and those of fields that do not move stay invalid.
    QVector<QVariant> values(d.fieldCount());
    for (int i = start; i < d.fieldCount(); ++i)
        if (shiftedOnInsert(d.field(i))) values[i] = d.field(i)->value();
    return values;
}

void TF_seikyu_sub::writeRowValues(ds::ClientDataSet &d, int start, const QVector<QVariant> &values)
{
    // Has to use the same start and the same field test as rowValues; otherwise the invalid
    // placeholders would be written over real values.
    for (int i = start; i < d.fieldCount() && i < values.size(); ++i)
        if (shiftedOnInsert(d.field(i))) d.field(i)->setValue(values.at(i));
}

void TF_seikyu_sub::clearRowValues(ds::ClientDataSet &d, int start, bool keepLink)
{
    for (int i = start; i < d.fieldCount(); ++i) {
        ds::Field *f = d.field(i);
        // keepLink leaves S_LINK_ID in place, because an emptied line must still belong to its
        // heading.
        if (!shiftedOnInsert(f) || (keepLink && f->name() == QLatin1String("S_LINK_ID"))) continue;
        f->clear();
    }
}

void TF_seikyu_sub::A_INSERTExecute()
{
    // The grid with the focus decides what is inserted, not the page in front. With the focus
    // elsewhere nothing happens.
    QWidget *f = QApplication::focusWidget();
    if (within(RxDBGrid1, f)) A_INSERT_S_MIDASHI->trigger();
    else if (within(RxDBGrid2, f)) A_INSERT_S_NINKU->trigger();
    else if (within(RxDBGrid3, f)) A_INSERT_S_BETTO->trigger();
}

void TF_seikyu_sub::A_INSERT_S_MIDASHIExecute()
{
    // The focus is tested here too, since this action can also be triggered without going through
    // A_INSERT.
    if (!within(RxDBGrid1, QApplication::focusWidget()) || locked()) return;
    insertRow(module().CDS_S_MIDASHI, RxDBGrid1, MidashiStartField, true);
}

void TF_seikyu_sub::A_INSERT_S_NINKUExecute()
{
    if (!within(RxDBGrid2, QApplication::focusWidget()) || locked()) return;
    insertRow(module().CDS_S_NINKU, RxDBGrid2, NinkuStartField, false);
}

void TF_seikyu_sub::A_INSERT_S_BETTOExecute()
{
    if (!within(RxDBGrid3, QApplication::focusWidget()) || locked()) return;
    insertRow(module().CDS_S_BETTO, RxDBGrid3, BettoStartField, false);
}

void TF_seikyu_sub::insertRow(ds::ClientDataSet &d, TF_seikyu_sub_grid *grid, int start, bool heading)
{
    TDM_db_seikyu &k = module();
    ds::ClientDataSet &m = k.CDS_S_MIDASHI;
    // Makes room by moving values, not records: the current row is emptied, each later row takes
    // the values of the one before it, and an appended row takes the last ones. With rows A, B, C
    // and the cursor on B the result is A, empty, B, C. Fields before start stay with their
    // record.
    if (!d.isActive()) return;
    if (!attempt([&] {
        grid->postPending();
    }, this)) return;
    // A line needs its heading.
    if (!heading && (!m.isActive() || m.isEmpty())) return;
    // The column is -1 when the grid has no current cell, hence the lower limit.
    const int column = qMax(0, grid->currentIndex().column());
    try {
        // With no rows there is nothing to move, so the appended row is the new one. It is left
        // unposted for the user to fill in.
        if (d.isEmpty()) {
            d.append();
            grid->setCurrentIndex(grid->model()->index(0, column));
            return;
        }
    } catch (const ds::Abort &) {
        return;
    } catch (const fb::FbError &e) {
        Msg::Error(e.message(), this);
        return;
    }

    Hourglass wait;
    // Field 1 identifies the record and is not moved as long as start is above 1, so its value
    // leads back to the row that was emptied.
    const QString keyField = d.field(1)->name();
    const QString key = d.field(1)->asString();
    // The loop below walks and posts many rows, and the controls must not follow each step. The
    // headings are held as well when lines are inserted.
    d.disableControls();
    if (!heading) m.disableControls();
    bool filterOff = false;
    const auto resume = qScopeGuard([&] {
        // Reached with filterOff still set when a step failed while the filter was off. The
        // unfinished row is dropped and the filter and position are restored. Errors are
        // swallowed, because an exception leaving a guard's destructor would end the program.
        if (filterOff) {
            try {
                if (editing(d)) d.cancel();
                d.setFiltered(true);
                d.locate(keyField, key);
            } catch (const ds::DataSetError &) {
            }
        }
        if (!heading) m.enableControls();
        d.enableControls();
    });
    attempt([&] {
        // The filter would hide lines and upset the walk to the end of the set. Without it, lines
        // of other headings are shifted too, and they stay with their headings because S_LINK_ID
        // moves along with the other values.
        if (!heading) {
            d.setFiltered(false);
            filterOff = true;
            d.locate(keyField, key);
        }
        // Counted before the append, so the loop ends on the old last row. With the cursor on row
        // 2 of 3 it runs once, for row 3, and leaves that row's old values in carry for the
        // appended row 4.
        const int n = d.recordCount();
        QVector<QVariant> carry = rowValues(d, start);
        d.edit();
        clearRowValues(d, start, !heading);
        d.post();
        while (d.recNo() < n) {
            d.next();
            const QVector<QVariant> next = rowValues(d, start);
            d.edit();
            writeRowValues(d, start, carry);
            d.post();
            carry = next;
        }
        d.append();
        // Must be read before the next line, which overwrites the link the new record received
        // with that of the old last row.
        const QString newLink = d.fieldByName(u"S_LINK_ID"_s).asString();
        writeRowValues(d, start, carry);
        d.post();
        // The moved headings took their links along, so their lines follow them. The emptied
        // heading has none left and gets the unused new one. With links 1 and 2 and an insertion
        // at the top, the rows end with links 3, 1 and 2.
        if (heading) {
            d.locate(keyField, key);
            d.edit();
            d.fieldByName(u"S_LINK_ID"_s).setValue(newLink);
            d.post();
            k.CDS_S_MIDASHIAfterScroll();
        } else {
            // The normal end restores the filter itself and clears filterOff, so the guard does
            // not do it a second time. The after-post step then runs once, with the filter back on
            // and the cursor on the emptied line.
            d.setFiltered(true);
            filterOff = false;
            d.locate(keyField, key);
            if (&d == &k.CDS_S_NINKU) k.CDS_S_NINKUAfterPost();
            else k.CDS_S_BETTOAfterPost();
        }
    }, this);
}

void TF_seikyu_sub::A_DELETEExecute()
{
    if (locked()) return;
    TDM_db_seikyu &k = module();
    // The page in front decides what is deleted, unlike the insertion, which goes by the focus.
    const int page = PageControl1->currentIndex();
    attempt([&] {
        if (page == 0) {
            ds::ClientDataSet &m = k.CDS_S_MIDASHI;
            if (!m.isActive() || (m.isEmpty() && m.state() != ds::DataSetState::Insert)) return;
            RxDBGrid1->setFocus();
            if (Msg::Show({.text = deleteHeadingText(), .icon = Msg::IconWarning, .buttons = Msg::ButtonsYesNo,
                           .defaultAnswer = Msg::Yes, .parent = this})
                != Msg::Yes)
                return;
            // A heading still being inserted has not been posted, so dropping the insertion is
            // enough and no lines are deleted.
            if (m.state() == ds::DataSetState::Insert) {
                m.cancel();
                return;
            }
            Hourglass wait;
            for (ds::ClientDataSet *d : {&m, &k.CDS_S_NINKU, &k.CDS_S_BETTO}) d->disableControls();
            // The guard also runs when a deletion throws, so the controls of all three sets come
            // back in every case.
            const auto resume = qScopeGuard([&] {
                for (ds::ClientDataSet *d : {&m, &k.CDS_S_NINKU, &k.CDS_S_BETTO}) d->enableControls();
            });
            // The lines go before the heading, while the heading is still the current row. Each
            // pass removes the first line, so the loop ends when the set shows no more. An
            // unposted insertion or edit is cancelled first and not posted by the move to the
            // first row.
            for (ds::ClientDataSet *d : {&k.CDS_S_NINKU, &k.CDS_S_BETTO}) {
                if (d->state() == ds::DataSetState::Insert) d->cancel();
                while (!d->isEmpty()) {
                    if (d->state() == ds::DataSetState::Edit) d->cancel();
                    d->first();
                    d->deleteRecord();
                }
            }
            if (m.state() == ds::DataSetState::Edit) m.cancel();
            m.deleteRecord();
            // Runs after the deletion, when another heading, or none, has become the current row.
            k.CDS_S_MIDASHIAfterScroll();
            return;
        }
        ds::ClientDataSet &d = page == 1 ? k.CDS_S_NINKU : k.CDS_S_BETTO;
        TF_seikyu_sub_grid *grid = page == 1 ? RxDBGrid2 : RxDBGrid3;
        if (!d.isActive() || (d.isEmpty() && d.state() != ds::DataSetState::Insert)) return;
        grid->setFocus();
        if (Msg::Show({.text = deleteLineText(), .icon = Msg::IconWarning, .buttons = Msg::ButtonsYesNo,
                       .defaultAnswer = Msg::Yes, .parent = this})
            != Msg::Yes)
            return;
        // A line that was never posted disappears with the cancelled insertion; deleting after
        // that would hit another line.
        if (d.state() == ds::DataSetState::Insert) {
            d.cancel();
            return;
        }
        if (d.state() == ds::DataSetState::Edit) d.cancel();
        d.deleteRecord();
    }, this);
}

void TF_seikyu_sub::swapHeading(int offset)
{
    // Exchanges the values of two headings and leaves the records in place. S_LINK_ID goes with
    // the values, so the lines of both headings move with them.
    if (!within(RxDBGrid1, QApplication::focusWidget()) || locked()) return;
    TDM_db_seikyu &k = module();
    ds::ClientDataSet &m = k.CDS_S_MIDASHI;
    if (!m.isActive()) return;
    try {
        RxDBGrid1->postPending();
        const int n = m.recordCount(), here = m.recNo();
        // Row numbers start at 1. With three headings, moving the third one down gives 4 > 3 and
        // moving the first one up gives 0 < 1; both return here, before anything is changed.
        if (n < 2 || here + offset < 1 || here + offset > n) return;
        Hourglass wait;
        const ds::ControlsFrozen resume(m);
        const int start = MidashiStartField;
        // Both rows must be read before either is written, otherwise one set of values would be
        // lost.
        const QVector<QVariant> carry = rowValues(m, start);
        m.moveTo(here + offset);
        const QVector<QVariant> next = rowValues(m, start);
        m.edit();
        writeRowValues(m, start, carry);
        m.post();
        m.moveTo(here);
        m.edit();
        writeRowValues(m, start, next);
        m.post();
        // The cursor follows the heading that was moved, so repeating the command carries the same
        // heading further.
        m.moveTo(here + offset);
        k.CDS_S_MIDASHIAfterScroll();
    } catch (const ds::Abort &) {
    } catch (const ShownError &e) {
        Msg::Error(e.message(), this);
    }
    // Also runs after an error caught above, when the current row may already have changed.
    A_REC_COUNT->trigger();
}

void TF_seikyu_sub::A_UP_S_MIDASHIExecute() { swapHeading(-1); }
void TF_seikyu_sub::A_DOWN_S_MIDASHIExecute() { swapHeading(1); }

// ---------------------------------------------------------------------------
// Re-aggregation

void TF_seikyu_sub::A_SYUKEIExecute()
{
    if (locked()) return;
    auto *F_seikyu_syukei_choice = new TF_seikyu_syukei_choice(this);
    // The dialog lives until the method ends, because its two check boxes are read after it has
    // closed.
    const auto release = qScopeGuard([F_seikyu_syukei_choice] { delete F_seikyu_syukei_choice; });
    Msg::Exec(F_seikyu_syukei_choice);
    if (!F_seikyu_syukei_choice->OkFlg) return;
    attempt([&] {
        // Open entries in all three grids are posted before the aggregation works on the sets. If
        // one cannot be posted, nothing is aggregated.
        for (TF_seikyu_sub_grid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) g->postPending();
        Hourglass wait;
        // Client, destination, site and period come from the invoice itself, not from the current
        // heading; the two check boxes choose what is aggregated.
        module().S_KANSEI_SYUKEI(invoiceValue("CUST_ID").toString(), invoiceValue("BASYO_ID").toString(),
                                 invoiceValue("GENBA_ID").toString(), invoiceValue("S_DATE").toDateTime().date(),
                                 invoiceValue("E_DATE").toDateTime().date(), F_seikyu_syukei_choice->CB_NINKU->isChecked(),
                                 F_seikyu_syukei_choice->CB_BUZAI->isChecked());
    }, this);
    // Both run whether or not the aggregation succeeded, since the current heading and its site
    // may differ from before.
    A_REC_COUNT->trigger();
    A_PIC_LIST->trigger();
}
