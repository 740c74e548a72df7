/*
 * Shows one pattern dataset as a grid in one of several column sets, and decides for each cell
 * which words it offers, whether it can be edited and how it is coloured. The constructor hands
 * these decisions to the delegate as callbacks, so they are worked out from the current row and
 * settings each time the delegate asks. The red-text rules are static and read the row through a
 * function, so they do not depend on a grid. The delegate must exist before ApplySettings() runs,
 * because the border colour is passed on to it.
 */
#include "PatternGrids.h"

#include "ui/ListCells.h"
#include "ui/MainLink.h"
#include "ui/FramedGridDelegate.h"
#include "ui/Theme.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Compared with the stored text, so each must stay identical to the word written into the records;
// kHoliday has to match the second entry of WorkDayWords().
const QString kHoliday = QStringLiteral("休日");
const QString kAbsence = QStringLiteral("欠勤");
const QString kMonthly = QStringLiteral("CAL_KUBUN_GEKKYU");
const QString kDaily = QStringLiteral("CAL_KUBUN_NIKKYU");
const QString kHourly = QStringLiteral("CAL_KUBUN_JIKYU");
const QString kWorkKubun = QStringLiteral("WORK_KUBUN");
const QString kWorkDay = QStringLiteral("KYUJITSU_KUBUN");

// Makes the stem with A to F, so 日額 gives 日額A to 日額F. The index plus 1 is the number at the end of
// the amount field, which the red-text rules rely on.
QStringList lettered(const char *stem)
{
    QStringList out;
    for (char c = 'A'; c <= 'F'; ++c) out << QString::fromUtf8(stem) + QLatin1Char(c);
    return out;
}

GridColumn col(const char *field, const char *title, int width, ImeMode ime = ImeMode::DontCare)
{
    GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.imeMode = ime;
    return c;
}

// No, work kind, work-day kind and hours: editable or not, by grid.
QList<GridColumn> identity()
{
    return {col("PATTERN_CD", "No", 32), col("WORK_KUBUN", "勤務区分", 110, ImeMode::Open),
            col("KYUJITSU_KUBUN", "就労", 44, ImeMode::Open), col("KIHON_JIKAN", "時間内", 52)};
}

// Every kind starts with the same four columns. The switch has no default, so a kind without a
// case would show only those four.
QList<GridColumn> columnsOf(TPatternGrid::Kind kind)
{
    using K = TPatternGrid::Kind;
    QList<GridColumn> cols = identity();
    switch (kind) {
    case K::Billing:
        cols << col("KYUKEI_JIKAN", "休憩", 52) << col("TANKA", "請求単価", 80) << col("CAL_KUBUN", "単位", 90)
             << col("HAYADE_TANKA", "早出単価", 80) << col("ZANGYO_TANKA", "残業単価", 80);
        break;
    case K::PayBase:
        cols << col("KYUKEI_JIKAN_D", "日中;休憩", 50) << col("KYUKEI_JIKAN_N", "深夜;休憩", 50)
             << col("KYUKEI_JIKAN", "休憩;時間", 50) << col("CAL_KUBUN_GEKKYU", "月給者", 90)
             << col("GEKKYU_RITSU", "率", 44) << col("CAL_KUBUN_NIKKYU", "日給者", 90)
             << col("NIKKYU_RITSU", "率", 44) << col("CAL_KUBUN_JIKYU", "時給者", 90) << col("JIKYU_RITSU", "率", 44);
        break;
    case K::PayDaily:
    case K::PayHourly: {
        cols << col("KYUKEI_JIKAN", "休憩", 52);
        const bool daily = kind == K::PayDaily;
        // One loop serves both amount grids: n = 3 gives HI_TANKA3 titled 日額C, or JIKAN_TANKA3
        // titled 時間額C.
        for (int n = 1; n <= 6; ++n) {
            GridColumn c = col(daily ? "HI_TANKA" : "JIKAN_TANKA", daily ? "日額" : "時間額", 80);
            c.fieldName += QString::number(n);
            c.title += QChar(u'A' + n - 1);
            cols << c;
        }
        break;
    }
    case K::PayDays:
        cols << col("KYUKEI_JIKAN", "休憩", 52) << col("NISSU_KUBUN", "区分", 80) << col("NISSU", "数量", 60)
             << col("NISSU_TANI", "単位", 60);
        break;
    }
    return cols;
}

// Settings are read only once there is a main window; before that the caller's fallback is used.
QColor setting(int MainSettings::*member, const QColor &fallback)
{
    return MainLink::window() ? MainLink::settings().Color(member) : fallback;
}

}

// ---------------------------------------------------------------------------
// Words

const QStringList &TPatternGrid::WorkDayWords()
{
    // Built on first use and kept for the life of the program, so callers may hold the reference.
    static const QStringList w{u"平日"_s, u"休日"_s};
    return w;
}
const QStringList &TPatternGrid::BillingUnitWords()
{
    static const QStringList w{u"円/日"_s, u"円/時間"_s, u"円/サイクル"_s};
    return w;
}
const QStringList &TPatternGrid::DayCountWords()
{
    static const QStringList w{u"日勤"_s, u"夜勤"_s, u"当勤"_s, u"巡回"_s, u"研修"_s, u"その他"_s};
    return w;
}
const QStringList &TPatternGrid::DayUnitWords()
{
    static const QStringList w{u"日"_s, u"勤"_s, u"回"_s};
    return w;
}
const QStringList &TPatternGrid::BasePayWords()
{
    // Fifteen words: three employee rates, six daily and six hourly amounts. The monthly rate must
    // stay first, because GridBasePayWords() drops it by position.
    static const QStringList w = QStringList{u"隊員の月給"_s, u"隊員の日給"_s, u"隊員の時給"_s}
                                 + lettered("日額") + lettered("時間額");
    return w;
}

// An absence row gets the same seven words in each pay column: the employee's daily rate and 日額A
// to 日額F. Otherwise the monthly column offers all 15 words, and the daily and hourly columns 14,
// without the monthly rate.
QStringList TPatternGrid::GridBasePayWords(const QString &fieldName, const QString &workKubun)
{
    if (workKubun == kAbsence) return QStringList{u"隊員の日給"_s} + lettered("日額");
    if (fieldName == kMonthly) return BasePayWords();
    return BasePayWords().mid(1);
}

// ---------------------------------------------------------------------------
// Rules

bool TPatternGrid::IsRedText(const QString &fieldName, const QString &value,
                             const std::function<QVariant(const QString &)> &row)
{
    // Holidays are red whatever the rest of the row holds. Beyond this column, only the three
    // pay-basis columns can be red.
    if (fieldName == kWorkDay) return value == kHoliday;
    if (fieldName != kMonthly && fieldName != kDaily && fieldName != kHourly) return false;
    const bool absence = row(kWorkKubun).toString() == kAbsence;
    auto amountIsNull = [&](const char *stem, int n) {
        return row(QString::fromLatin1(stem) + QString::number(n)).isNull();
    };
    // indexOf() gives -1 for a word not in the list, so 0 means no daily amount was chosen; 日額C
    // gives 3 and leads to HI_TANKA3.
    const int daily = int(lettered("日額").indexOf(value)) + 1;
    // A daily basis is marked when its daily amount is null, and also when the hourly amount of
    // the same letter is null. An absence row needs the daily amount only: 日額B with HI_TANKA2
    // filled and JIKAN_TANKA2 null is red on a work row but not on an absence row.
    if (daily > 0) return amountIsNull("HI_TANKA", daily) || (!absence && amountIsNull("JIKAN_TANKA", daily));
    const int hourly = int(lettered("時間額").indexOf(value)) + 1;
    // An hourly basis on an absence row is not marked, whatever its amounts.
    if (hourly > 0 && !absence) return amountIsNull("JIKAN_TANKA", hourly);
    return false;
}

// Differs from IsRedText() in two ways: absence rows get no exception, and a row without basic
// hours is not marked in its pay columns. The holiday test comes before the hours test, so a
// holiday is red even with no hours.
bool TPatternGrid::IsSiteRedText(const QString &fieldName, const QString &value,
                                 const std::function<QVariant(const QString &)> &row)
{
    if (fieldName == kWorkDay) return value == kHoliday;
    if (fieldName != kMonthly && fieldName != kDaily && fieldName != kHourly) return false;
    if (row(QStringLiteral("KIHON_JIKAN")).isNull()) return false;
    auto amountIsNull = [&](const char *stem, int n) {
        return row(QString::fromLatin1(stem) + QString::number(n)).isNull();
    };
    const int daily = int(lettered("日額").indexOf(value)) + 1;
    if (daily > 0) return amountIsNull("HI_TANKA", daily) || amountIsNull("JIKAN_TANKA", daily);
    const int hourly = int(lettered("時間額").indexOf(value)) + 1;
    return hourly > 0 && amountIsNull("JIKAN_TANKA", hourly);
}

// Both places are needed: m_pickLists decides what is offered, and SetColumnWords() tells the grid
// the column's words. The given list replaces the built-in one, and an empty list counts as given,
// which leaves the column without words.
void TPatternGrid::SetPickList(const QString &fieldName, const QStringList &words)
{
    m_pickLists.insert(fieldName, words);
    SetColumnWords(fieldName, words);
}

bool TPatternGrid::IsReadOnlyColumn(const QString &fieldName) const
{
    if (fieldName == QLatin1String("PATTERN_CD")) return true;
    switch (m_kind) {
    case Kind::Billing:
        return false;
    case Kind::PayBase:
        // The break total is locked here, where its day and night parts have columns of their own.
        return fieldName == QLatin1String("KYUKEI_JIKAN");
    // The remaining pay grids show the work kind, day kind, hours and break for orientation only;
    // just their own amounts or day counts can be edited.
    default:
        return fieldName == kWorkKubun || fieldName == kWorkDay || fieldName == QLatin1String("KIHON_JIKAN")
            || fieldName == QLatin1String("KYUKEI_JIKAN");
    }
}

// The order of the tests matters: a read-only column offers nothing even if a list was set for it,
// and a set list wins over the built-in words. The work kind affects the pay-basis columns only.
QStringList TPatternGrid::PickList(const QString &fieldName, const QString &workKubun) const
{
    if (IsReadOnlyColumn(fieldName)) return {};
    if (m_pickLists.contains(fieldName)) return m_pickLists.value(fieldName);
    if (fieldName == kWorkDay) return WorkDayWords();
    if (fieldName == QLatin1String("CAL_KUBUN")) return BillingUnitWords();
    if (fieldName == QLatin1String("NISSU_KUBUN")) return DayCountWords();
    if (fieldName == QLatin1String("NISSU_TANI")) return DayUnitWords();
    if (fieldName == kMonthly || fieldName == kDaily || fieldName == kHourly)
        return GridBasePayWords(fieldName, workKubun);
    return {};
}

// ---------------------------------------------------------------------------
// Grid

TPatternGrid::TPatternGrid(Kind kind, ds::ClientDataSet &dataSet, QWidget *parent)
    : TMultiTitleRxDBGrid(parent), m_kind(kind)
{
    // Indexed by int(kind), so the names must stay in the order of the Kind enum.
    static const char *names[] = {"RxDBGrid_S_PATTERN", "RxDBGrid_K_KIHON", "RxDBGrid_K_HI_TANKA",
                                  "RxDBGrid_K_JIKAN_TANKA", "RxDBGrid_K_NISSU"};
    setObjectName(QString::fromLatin1(names[int(kind)]));
    setToolTip(u"ダブルクリックでカード式入力画面を表示します。"_s);
    SetGridImeMode(ImeMode::Close);
    SetTitleHeight(32);
    // Double-click is not among the triggers, because it asks for the card instead of opening a
    // cell editor.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    // The window's field behaviour stays out of the cells: the grid keeps its keys.
    setProperty("fieldBehaviour", 0);

    m_readOnly = ui::Theme::current().readOnly;
    m_border = QColor(0x66, 0xA7, 0xE8);

    m_delegate = new FramedGridDelegate(this);
    m_delegate->borderColor = m_border;
    m_delegate->cellColors = [this](const QModelIndex &index, bool, GridCellColors &colors) {
        colors = CellColors(index);
    };
    // A column with no field behind it counts as read-only.
    m_delegate->readOnly = [this](const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        return !f || IsReadOnlyColumn(f->name());
    };
    m_delegate->pickList = [this](const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        ds::ClientDataSet *d = DataSet();
        if (!f || !d) return QStringList();
        // The work kind is taken from the row asked about, not from the current one, since each
        // row may offer different pay bases. If the field is missing, the row is treated as a
        // normal work row.
        const ds::Field *work = d->findField(kWorkKubun);
        const QString kubun = work ? d->valueAt(index.row(), *work).toString() : QString();
        return PickList(f->name(), kubun);
    };
    setItemDelegate(m_delegate);
    // A word column takes only the words it offers on its row (the work kind
    // column of the billing patterns stays free).
    ListCells::declare(this, [this](const QModelIndex &index, const QString &text, const QString &caption) {
        const ds::Field *f = FieldOf(index.column());
        if (!f || f->name() == kWorkKubun) return QString();
        const QStringList words = m_delegate->pickList(index);
        // A column without words is not restricted, so its entries get no refusal text.
        return words.isEmpty() ? QString() : ListCells::refusedText(words, text, caption);
    });

    SetDataSet(&dataSet);
    SetColumns(columnsOf(kind));
    // A chosen word is read whole (a pay basis of any work kind).
    for (const GridColumn &c : Columns())
        SetColumnWords(c.fieldName, PickList(c.fieldName, {}) + PickList(c.fieldName, kAbsence));

    // The menu entry and a double-click raise the same signal. The grid does not open the card
    // itself; whoever receives CardRequested has to.
    A_CARD = new QAction(u"カード式表示"_s, this);
    A_CARD->setObjectName(QStringLiteral("A_CARD"));
    connect(A_CARD, &QAction::triggered, this, &TPatternGrid::CardRequested);
    connect(this, &QAbstractItemView::doubleClicked, this, &TPatternGrid::CardRequested);
    // The marks depend on which window is active.
    m_focusWatch.start(this, [this] { viewport()->update(); });
    // Comes last, since it reaches the delegate through SetSelectGridBorderColor().
    ApplySettings();
}

void TPatternGrid::SetSelectGridBorderColor(const QColor &c)
{
    m_border = c;
    m_delegate->borderColor = c;
    viewport()->update();
}

// Can be called again after the settings change. The border colour is set at the end, and its
// repaint also shows the new read-only colour, which is stored without one.
void TPatternGrid::ApplySettings()
{
    if (!MainLink::window()) return;
    SetEnterColor(setting(&MainSettings::EnterColor, EnterColor()));
    SetTitleBackColor(setting(&MainSettings::TitleFromColor, TitleBackColor()));
    SetTitleBackColorTo(setting(&MainSettings::TitleColor, TitleBackColorTo()));
    SetTitleFontColor(setting(&MainSettings::TitleFontColor, TitleFontColor()));
    SetSelectGridColor(setting(&MainSettings::SelectGridColor, SelectGridColor()));
    m_readOnly = setting(&MainSettings::ReadOnlyColor, m_readOnly);
    SetSelectGridBorderColor(setting(&MainSettings::SelectGridBorderColor, m_border));
}

// Text and background are decided separately, so a red word stays red on any background. The first
// match wins for the background: the card's row, then the focused cell, then a read-only column.
GridCellColors TPatternGrid::CellColors(const QModelIndex &index) const
{
    GridCellColors c;
    c.background = palette().color(QPalette::Base);
    c.text = palette().color(QPalette::WindowText);
    ds::ClientDataSet *d = DataSet();
    const ds::Field *f = FieldOf(index.column());
    if (!d || !f) return c;
    const int row = index.row();
    // Fields are looked up in the dataset, not among the grid's columns, so the base pay grid can
    // test amounts it does not show. A missing field or a row past the visible count gives a null
    // value, which the rules treat as an empty amount.
    auto value = [d, row](const QString &name) -> QVariant {
        const ds::Field *x = d->findField(name);
        return x && row < d->visibleRowCount() ? d->valueAt(row, *x) : QVariant();
    };
    const bool red = m_redRule == RedRule::Site ? IsSiteRedText(f->name(), value(f->name()).toString(), value)
                                                : IsRedText(f->name(), value(f->name()).toString(), value);
    if (red) c.text = Qt::red;

    const QModelIndex current = currentIndex();
    // While the card is the active window the grid has no focus, so the whole current row is
    // coloured to show which pattern the card holds.
    const bool cardActive = m_card && m_card->isVisible() && m_card->isActiveWindow();
    // An open cell editor is a child widget with its own focus, so it has to count as focus in the
    // grid too.
    const bool focused = hasFocus() || (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()));
    if (cardActive && current.isValid() && current.row() == row)
        c.background = SelectGridColor();
    else if (focused && current == index)
        c.background = EnterColor();
    else if (IsReadOnlyColumn(f->name()))
        c.background = m_readOnly;
    return c;
}

void TPatternGrid::contextMenuEvent(QContextMenuEvent *e)
{
    // No menu while a cell editor is open.
    if (state() == QAbstractItemView::EditingState) {
        // Ignoring the event passes it on to the parent widget instead of ending it here.
        e->ignore();
        return;
    }
    // exec() returns only when the menu closes, so the flag is set exactly while the menu is open.
    SetOnPopUpFlg(true);
    QMenu menu(this);
    menu.addAction(A_CARD);
    menu.exec(e->globalPos());
    SetOnPopUpFlg(false);
    e->accept();
}

// The current cell's colour depends on focus, so gaining it needs a repaint even though no data
// changed; focusOutEvent() does the same when focus is lost.
void TPatternGrid::focusInEvent(QFocusEvent *e)
{
    TMultiTitleRxDBGrid::focusInEvent(e);
    viewport()->update();
}

void TPatternGrid::focusOutEvent(QFocusEvent *e)
{
    TMultiTitleRxDBGrid::focusOutEvent(e);
    viewport()->update();
}

#include "moc_PatternGrids.cpp"
