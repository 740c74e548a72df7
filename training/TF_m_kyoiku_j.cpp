// The monthly training calendar: layout, filters, the month query, the day
// cells and their painting, and the actions on a day; its chooser.
#include "TF_m_kyoiku_j.h"

#include "KyoikuCalendarCells.h"
#include "KyoikuForms.h"
#include "TDM_db_kyoiku.h"
#include "TF_kyoiku_j.h"
#include "TF_kyoiku_j_sql.h"
#include "TF_kyoiku_j_sub.h"

#include "control/CalendarGrid.h"
#include "control/CalendarPaint.h"
#include "control/MonthlyCells.h"
#include "control/Openers.h"
#include "core/TDM_db_lookup.h"
#include "core/dataset/ControlsFrozen.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "ui/CaptionPanel.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The first live calendar registers itself here in its constructor and takes itself out in its
// destructor.
QPointer<QWidget> F_m_kyoiku_j;

namespace {

// First entry of each filter box. Index 0 therefore means "no condition" wherever the filters are
// read.
const QString kyoikuCalAll = u"<すべて>"_s;
QColor kyoikuCalColor(int MainSettings::*member) { return MainLink::settings().Color(member); }
// The one dataset behind the calendar cells, the day actions and the chooser's grid. They share
// its cursor and filter, so whoever filters it has to lift the filter again.
ds::ClientDataSet &kyoikuCalMonth() { return DM_db_kyoiku->CDS_KYOIKU_J_TSUKI; }
// A date field may arrive as a date or as a date with time; days are compared only after the time
// is dropped.
QDate kyoikuCalDateOf(const QVariant &v) { return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date(); }

}

TF_m_kyoiku_j::TF_m_kyoiku_j(QWidget *parent) : GridWindow(parent)
{
    if (!F_m_kyoiku_j) F_m_kyoiku_j = this;
    SG1 = new CalendarGrid;
    SG1->setObjectName(u"SG1"_s);
    SG1->setToolTip(u"セルダブルクリックで教育実施簿の作成"_s);
    SG1->SetColCount(7);
    // Row 0 holds the weekday titles and row 1 the first week; A_CAL_INI adds the further weeks a
    // month needs.
    SG1->SetRowCount(2);
    SG1->SetFixed(0, 1);
    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
    SG1->installEventFilter(this);
    // The cells follow the viewport's own resize (the grid's comes before
    // the viewport has its new size).
    SG1->viewport()->installEventFilter(this);
    buildFrame(SG1);
    addAboveBody(buildFilterStrip());
    SG1->show();

    // Moving the current cell first makes the menu's actions, which ask SelectedDate(), work on
    // the day under the pointer. The title row is left out because it holds no day.
    connect(SG1, &CalendarGrid::otherButtonPressed, this, [this](int c, int r) {
        if (r >= 1) SG1->SetCurrent(c, r);
    });
    connect(SG1, &CalendarGrid::cellDoubleClicked, this, [this] { A_EDITExecute(); });
    connect(SG1, &CalendarGrid::enterPressed, this, [this] { A_EDITExecute(); });
    useGridMenu(SG1);

    SelectDate = MainLink::today();
    CalYear = SelectDate.year();
    CalMonth = SelectDate.month();
    StartDate = QDate(CalYear, CalMonth, 1);
    EndDate = QDate(CalYear, CalMonth, StartDate.daysInMonth());
    L_KIKAN->setText(kyoikucal::periodText(CalYear, CalMonth));
    // While this flag is up, A_CAL_INI puts the current cell on today's date. Later rebuilds run
    // with it lowered, and A_MEISAI_OPEN restores the user's cell instead.
    m_firstShow = true;
    A_CAL_INI();
    m_firstShow = false;
}

TF_m_kyoiku_j::~TF_m_kyoiku_j()
{
    // The data module may already be gone when the window is destroyed, so it is tested before its
    // dataset is closed.
    if (DM_db_kyoiku) kyoikuCalMonth().close();
    if (F_m_kyoiku_j == this) F_m_kyoiku_j = nullptr;
}

void TF_m_kyoiku_j::buildFrame(QWidget *body)
{
    GridWindowDeclaration d;
    d.formName = u"F_m_kyoiku_j"_s;
    d.word = u"月次教育"_s;
    d.menuName = u"M_M_KYOIKU_J"_s;
    d.clientSize = {1008, 554};
    d.mnemonicShortcuts = true;
    // The action members are handed over by address and are usable only after build(); the
    // shortcuts and the disabling further down depend on that order.
    d.actions = {
        {&A_ZENGETSU, u"A_ZENGETSU"_s, u"前月"_s, u"前月の教育実施簿を表示します。"_s, {}, [this] { A_ZENGETSUExecute(); }},
        {&A_YOKUGETSU, u"A_YOKUGETSU"_s, u"翌月"_s, u"翌月の教育実施簿を表示します。"_s, {}, [this] { A_YOKUGETSUExecute(); }},
        {&A_INSERT, u"A_INSERT"_s, u"新規"_s, u"選択している日の教育実施簿を新規登録します。"_s, Qt::Key_F1,
         [this] { A_INSERTExecute(); }},
        {&A_EDIT, u"A_EDIT"_s, u"編集"_s, u"選択している日の教育実施簿を編集します。"_s, Qt::Key_F2, [this] { A_EDITExecute(); }},
        {&A_DELETE, u"A_DELETE"_s, u"削除"_s, u"選択している日の教育実施簿を削除します。"_s, Qt::Key_F3,
         [this] { A_DELETEExecute(); }},
        {&A_INS_COPY, u"A_INS_COPY"_s, u"複写"_s, u"選択している日の教育実施簿をコピーして新規作成します。"_s, Qt::Key_F4,
         [this] { A_INS_COPYExecute(); }},
        {&A_KYOIKU_J, u"A_KYOIKU_J"_s, u"一覧(&L)"_s, u"教育実施簿の一覧を表示します。"_s, {}, [this] { A_KYOIKU_JExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10, [this] { A_PRINTExecute(); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, {}, {}, [] {}},
    };
    d.toolBar = {{u"A_ZENGETSU"_s, u"前月(&P)"_s}, {u"A_YOKUGETSU"_s, u"翌月(&N)"_s}, {},
                 {u"A_INSERT"_s, u"新規 ［F1］"_s}, {u"A_EDIT"_s, u"編集 ［F2］"_s}, {u"A_DELETE"_s, u"削除 ［F3］"_s},
                 {u"A_INS_COPY"_s, u"複写 ［F4］"_s}, {}, {u"A_KYOIKU_J"_s, u"一覧(&L)"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    d.menu = {u"A_ZENGETSU"_s, u"A_YOKUGETSU"_s, u"-"_s, u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"A_INS_COPY"_s,
              u"-"_s, u"A_KYOIKU_J"_s, u"-"_s, u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"A_PRINT"_s, u"-"_s, u"A_CLOSE"_s};
    d.gridMenu = {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"A_INS_COPY"_s};
    d.gridMenuName = u"PM_EDIT"_s;
    d.statusPanels = {{&SB_PANEL0, {}, 100}, {&SB_PANEL1, u"SB_PANEL1"_s, 400},
                      {&SB_PANEL2, {}, 0, u"セルダブルクリックで配置実行"_s}};
    // The constructor lays out bare day numbers only; the first query of the month is left to this
    // callback.
    d.firstShow = [this] {
        A_MEISAI_OPEN();
        A_EXCEL->setEnabled(true);
        A_PRINT->setEnabled(true);
    };
    build(std::move(d), body);
    A_ZENGETSU->setShortcuts({QKeySequence(u"Alt+P"_s)});
    A_YOKUGETSU->setShortcuts({QKeySequence(u"Alt+N"_s)});
    A_KYOIKU_J->setShortcuts({QKeySequence(u"Alt+L"_s)});
    // Changing the month and the output actions wait until the first showing has loaded a month.
    for (QAction *a : {A_ZENGETSU, A_YOKUGETSU, A_EXCEL, A_PRINT}) a->setEnabled(false);
    PM_EDIT = GridMenu;
}

QWidget *TF_m_kyoiku_j::buildFilterStrip()
{
    auto *strip = new QWidget;
    auto *l = new QHBoxLayout(strip);
    l->setContentsMargins(4, 3, 8, 3);
    l->setSpacing(2);
    // Takes the member by reference and stores the new box in it, so the calls below both create
    // the four filters and fix their order from left to right.
    const auto box = [&](QComboBox *&slot, const char *name, const QString &caption, int width) {
        auto *c = new CaptionPanel(caption);
        c->setFixedSize(70, 22);
        slot = new QComboBox;
        slot->setObjectName(QString::fromLatin1(name));
        slot->setFixedWidth(width);
        l->addWidget(c);
        l->addWidget(slot);
        l->addSpacing(6);
    };
    box(CB_SHINNIN, "CB_SHINNIN", u"種別"_s, 140);
    box(CB_KUBUN, "CB_KUBUN", u"教育区分"_s, 120);
    box(CB_G_SYOZOKU, "CB_G_SYOZOKU", u"業務区分"_s, 140);
    box(CB_SYOZOKU, "CB_SYOZOKU", u"所属"_s, 140);
    L_KIKAN = GridWindow::periodLabel();
    l->addStretch(1);
    l->addWidget(L_KIKAN);
    for (QComboBox *c : {CB_SHINNIN, CB_KUBUN, CB_G_SYOZOKU, CB_SYOZOKU})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // A_MEISAI_OPEN raises m_queried at its end, so a change of a filter queries again
            // only once a month has been loaded.
            if (m_queried) A_MEISAI_OPEN();
        });
    return strip;
}

void TF_m_kyoiku_j::FormShow()
{
    A_CB_READ();
    SG1->setFocus();
}

void TF_m_kyoiku_j::A_CB_READ()
{
    // Clearing, filling and resetting the boxes would each signal an index change and could start
    // a query with half-filled filters. The blockers hold until the method returns.
    const QSignalBlocker b1(CB_SHINNIN), b2(CB_KUBUN), b3(CB_G_SYOZOKU), b4(CB_SYOZOKU);
    CB_SHINNIN->clear();
    // Apart from the first, these texts are bound as they stand against the SHINNIN column, so
    // their wording must equal the stored values.
    CB_SHINNIN->addItems({kyoikuCalAll, u"新任教育（一般）"_s, u"新任教育（特例）"_s, u"現任教育"_s});
    CB_KUBUN->clear();
    CB_KUBUN->addItem(kyoikuCalAll);
    CB_KUBUN->addItems(kyoikuform::firstColumn(u"SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY KUBUN_NAME"_s));
    // Besides reading the names, this leaves the lookup copy open, which keyOfName and codeOfName
    // need later to translate a chosen name.
    const auto names = [](LookupCopy &copy) {
        QStringList out;
        if (copy.isActive()) copy.refresh();
        else copy.open();
        const ds::Field &f = copy.fieldByName(u"SYOZOKU_NAME"_s);
        for (int r = 0; r < copy.visibleRowCount(); ++r) out << copy.valueAt(r, f).toString();
        return out;
    };
    CB_G_SYOZOKU->clear();
    CB_G_SYOZOKU->addItem(kyoikuCalAll);
    CB_SYOZOKU->clear();
    CB_SYOZOKU->addItem(kyoikuCalAll);
    if (DM_db_lookup) {
        CB_G_SYOZOKU->addItems(names(DM_db_lookup->CDS_T_G_SYOZOKU));
        CB_SYOZOKU->addItems(names(DM_db_lookup->CDS_T_SYOZOKU));
    }
    for (QComboBox *c : {CB_SHINNIN, CB_KUBUN, CB_G_SYOZOKU, CB_SYOZOKU}) c->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------
// Calendar

int TF_m_kyoiku_j::DayOf(int col, int row) const
{
    // m_days is a flat table of seven columns per row: column 3 of row 2 is element 17. The result
    // is 0 for a blank cell, the title row and positions outside the table.
    return col >= 0 && col < 7 && row >= 0 && row < 7 ? m_days[row * 7 + col] : 0;
}

QPoint TF_m_kyoiku_j::CellOfDay(int day) const
{
    // The reverse of DayOf, starting below the titles. The day must be 1 or more, because 0 marks
    // blank cells; a day not in the month gives (-1, -1).
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (m_days[r * 7 + c] == day) return {c, r};
    return {-1, -1};
}

QDate TF_m_kyoiku_j::SelectedDate() const
{
    // A blank or title cell yields an invalid date, which the day actions test before doing
    // anything.
    const int d = DayOf(SG1->Col(), SG1->Row());
    return d > 0 ? QDate(CalYear, CalMonth, d) : QDate();
}

void TF_m_kyoiku_j::A_CAL_INI()
{
    // Rebuilds the empty month: weekday titles, day numbers and the m_days table that DayOf reads.
    // The records' text is written afterwards by DAY_CELL_SET, so a caller that wants it must fill
    // the cells again.
    m_days.fill(0);
    SG1->ClearCells();
    SG1->SetRowCount(2);
    SG1->SetRowHeight(0, 18);
    // A month touches at most six weeks, so the height is shared by six whatever the month needs.
    // A viewport 480 high gives (480 - 30) / 6 = 75; below 150 the minimum of 20 applies.
    const int rowHeight = qMax(20, (SG1->viewport()->height() - 30) / 6);
    SG1->SetRowHeight(1, rowHeight);
    for (int c = 0; c < 7; ++c) SG1->SetCell(c, 0, QStringList{u"日"_s, u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s, u"土"_s}[c]);
    FirstCol = monthly::firstColumn(CalYear, CalMonth);
    const int last = QDate(CalYear, CalMonth, 1).daysInMonth();
    for (int d = 1; d <= last; ++d) {
        const QPoint at = monthly::cellOf(FirstCol, d);
        // Rows are added as days reach them. A 31-day month starting on Saturday needs six week
        // rows, seven with the titles; a 28-day February starting on Sunday needs only four, five
        // with the titles.
        if (at.y() >= SG1->RowCount()) {
            SG1->SetRowCount(at.y() + 1);
            SG1->SetRowHeight(at.y(), rowHeight);
        }
        SG1->SetCell(at.x(), at.y(), QString::number(d));
        m_days[at.y() * 7 + at.x()] = d;
        if (m_firstShow && QDate(CalYear, CalMonth, d) == SelectDate) SG1->SetCurrent(at.x(), at.y());
    }
    fitCells();
}

void TF_m_kyoiku_j::fitCells()
{
    // Uses the same height formula as A_CAL_INI, so a rebuilt month and a resized window agree.
    // For the width, a viewport of 1004 gives (1004 - 10) / 7 = 142 per column, never less than
    // 30.
    const int height = qMax(20, (SG1->viewport()->height() - 30) / 6);
    const int width = qMax(30, (SG1->viewport()->width() - 10) / 7);
    for (int c = 0; c < 7; ++c) SG1->SetColWidth(c, width);
    for (int r = 1; r < SG1->RowCount(); ++r) SG1->SetRowHeight(r, height);
    SG1->viewport()->update();
}

bool TF_m_kyoiku_j::eventFilter(QObject *o, QEvent *e)
{
    // The event still goes on to the base class, so the viewport handles its own resize as usual.
    if (o == SG1->viewport() && e->type() == QEvent::Resize) fitCells();
    return GridWindow::eventFilter(o, e);
}

void TF_m_kyoiku_j::A_MEISAI_OPEN()
{
    if (!DM_db_kyoiku) return;
    // Remembered now because A_CAL_INI rebuilds the rows; the cell is selected again once the new
    // month is filled in.
    const int col = SG1->Col(), row = SG1->Row();
    StartDate = QDate(CalYear, CalMonth, 1);
    if (!StartDate.isValid()) {
        Msg::Error(u"日付が異常です。"_s, this);
        return;
    }
    EndDate = QDate(CalYear, CalMonth, StartDate.daysInMonth());
    L_KIKAN->setText(kyoikucal::periodText(CalYear, CalMonth));
    Hourglass wait;
    ds::ClientDataSet &m = kyoikuCalMonth();
    m.close();
    // A day filter left on would hide the other days' rows of the new result.
    m.setFiltered(false);
    QString sql = u"SELECT * FROM T_KYOIKU_J WHERE  JISSHI_DATE >= :S_DATE  AND  JISSHI_DATE <= :E_DATE "_s;
    // Both ends belong to the range and are bound as midnight of their day: for February 2024, the
    // 1st and the 29th.
    QVariantMap params{{u"S_DATE"_s, QDateTime(StartDate, QTime(0, 0))}, {u"E_DATE"_s, QDateTime(EndDate, QTime(0, 0))}};
    // Each filter in use adds its SQL fragment together with its parameter, so the two must be
    // kept in step when one is changed.
    if (CB_SHINNIN->currentIndex() > 0) {
        sql += u" AND SHINNIN = :SHINNIN "_s;
        params.insert(u"SHINNIN"_s, CB_SHINNIN->currentText());
    }
    if (CB_KUBUN->currentIndex() > 0) {
        sql += u" AND KUBUN_ID = :KUBUN_ID "_s;
        params.insert(u"KUBUN_ID"_s, CB_KUBUN->currentIndex() - 1);
    }
    // A name takes the key of the first row that has it; none matches nothing.
    const auto keyOfName = [](LookupCopy &copy, const QString &name) {
        const QVariant key = copy.isActive() ? copy.lookup(u"SYOZOKU_NAME"_s, name, u"SYOZOKU_ID"_s) : QVariant();
        return key.isNull() ? u""_s : key.toString();
    };
    if (CB_G_SYOZOKU->currentIndex() > 0 && DM_db_lookup) {
        sql += u" AND G_SYOZOKU_ID = :G_SYOZOKU_ID "_s;
        params.insert(u"G_SYOZOKU_ID"_s, keyOfName(DM_db_lookup->CDS_T_G_SYOZOKU, CB_G_SYOZOKU->currentText()));
    }
    if (CB_SYOZOKU->currentIndex() > 0 && DM_db_lookup) {
        sql += u" AND SYOZOKU_ID = :SYOZOKU_ID "_s;
        params.insert(u"SYOZOKU_ID"_s, keyOfName(DM_db_lookup->CDS_T_SYOZOKU, CB_SYOZOKU->currentText()));
    }
    sql += u" ORDER BY NENDO, HANKI, SHINNIN, G_SYOZOKU_ID, JISSHI_DATE "_s;
    m.setCommandText(sql);
    for (auto it = params.begin(); it != params.end(); ++it) m.setParam(it.key(), it.value());
    m.open();
    // Must come before the cells are filled: it clears the old texts and sets FirstCol, from which
    // DAY_CELL_SET works out each day's place.
    A_CAL_INI();
    {
        // Filling the cells sets the filter and walks the cursor once per day, up to 31 times;
        // freezing spares attached controls from following that.
        const ds::ControlsFrozen frozen(m);
        for (QDate d = StartDate; d <= EndDate; d = d.addDays(1)) DAY_CELL_SET(d);
    }
    // The new month may have fewer weeks. With row 6 selected and a new month of five week rows,
    // RowCount is 6 and the selection goes to row 5.
    SG1->SetCurrent(col, qMin(row, SG1->RowCount() - 1));
    m_queried = true;
    for (QAction *a : {A_INSERT, A_EDIT, A_DELETE, A_ZENGETSU, A_YOKUGETSU, A_EXCEL, A_PRINT}) a->setEnabled(true);
    SG1->viewport()->update();
    SG1->setFocus();
}

void TF_m_kyoiku_j::filterDay(const QDate &day)
{
    ds::ClientDataSet &m = kyoikuCalMonth();
    // The day is captured by value because the filter outlives this call. The filter is left on
    // with the cursor on the first match, and the caller has to switch it off.
    m.setFilter([day](ds::ClientDataSet &d) {
        return kyoikuCalDateOf(d.fieldByName(u"JISSHI_DATE"_s).value()) == day;
    });
    m.setFiltered(true);
    m.first();
}

void TF_m_kyoiku_j::DAY_CELL_SET(const QDate &day)
{
    ds::ClientDataSet &m = kyoikuCalMonth();
    // A day outside the shown month is ignored. This matters after an edit, when the record's date
    // may have moved to another month.
    if (!m.isActive() || day.year() != CalYear || day.month() != CalMonth) return;
    const QPoint at = monthly::cellOf(FirstCol, day.day());
    filterDay(day);
    QList<kyoikucal::Record> records;
    const auto v = [&m](const char *f) { return m.fieldByName(QString::fromLatin1(f)).value(); };
    // The records keep the order of the month query, and the whole text of the cell is rebuilt
    // from them, never patched.
    for (m.first(); !m.eof(); m.next())
        records << kyoikucal::Record{v("SHINNIN").toString(), v("KUBUN_NAME").toString(), v("G_SYOZOKU_ID"),
                                     v("G_SYOZOKU_NAME").toString(), v("JIKAN"), v("NINZU")};
    // Lifts the filter for the next user of the shared dataset.
    m.setFiltered(false);
    SG1->SetCell(at.x(), at.y(), kyoikucal::dayCell(day.day(), records));
}

void TF_m_kyoiku_j::A_ZENGETSUExecute()
{
    // Year and month are both taken from the returned date, so stepping back from January also
    // changes the year.
    const QDate d = monthly::previousMonth(CalYear, CalMonth);
    CalYear = d.year();
    CalMonth = d.month();
    A_MEISAI_OPEN();
}

void TF_m_kyoiku_j::A_YOKUGETSUExecute()
{
    const QDate d = monthly::nextMonth(CalYear, CalMonth);
    CalYear = d.year();
    CalMonth = d.month();
    A_MEISAI_OPEN();
}

// ---------------------------------------------------------------------------
// Painting

void TF_m_kyoiku_j::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    const QString text = SG1->Cell(c, r);
    const QFont f = FontMap::font(u"ＭＳ Ｐゴシック"_s, 9);
    p.setFont(f);
    const QFontMetrics fm(f);
    if (r == 0) {
        calendarpaint::titleCell(p, rect, text);
    } else {
        // The current cell is highlighted only while the grid has the focus; otherwise it looks
        // like the rest.
        const bool selected = c == SG1->Col() && r == SG1->Row() && SG1->hasFocus();
        p.fillRect(rect, selected ? kyoikuCalColor(&MainSettings::SelectGridColor) : palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Text));
        int y = rect.top() + 2;
        for (const QString &line : text.split(u"\r\n"_s)) {
            if (y + fm.height() > rect.bottom() + 1) break;   // no partly visible line
            // Text drawn at a point sits on its baseline, so the font's ascent is added to the top
            // of the line.
            p.drawText(QPoint(rect.left() + 4, y + fm.ascent()), line);
            y += fm.height();
        }
    }
    // Drawn last, since the background fill would otherwise cover the lines.
    calendarpaint::frames(p, *SG1, c, r, rect);
}

// ---------------------------------------------------------------------------
// Day actions

std::optional<QString> TF_m_kyoiku_j::recordOfDay(const QDate &day)
{
    ds::ClientDataSet &m = kyoikuCalMonth();
    // Gives the key of the day's record: nothing when there is none, the record itself when there
    // is one, and the user's choice when there are several. The filter stays on during the
    // chooser, which shows the same dataset and so lists this day only.
    filterDay(day);
    // Lifts the filter on each way out. On the last return this happens after the key has been
    // read from the current row.
    const auto off = qScopeGuard([&m] { m.setFiltered(false); });
    const int n = m.visibleRowCount();
    if (n == 0) return std::nullopt;
    if (n > 1) {
        TF_m_kyoiku_j_list chooser(MainLink::window());
        {
            NormalCursorWhileModal plain;
            Msg::Exec(&chooser);
        }
        update();
        // An empty result also stands for a cancelled choice, so callers cannot tell it from a day
        // without records.
        if (!chooser.OkFlg) return std::nullopt;
    }
    // The chooser moves the cursor of this same dataset, so the current row is the chosen one.
    return m.fieldByName(u"JISSHI_ID"_s).asString();
}

void TF_m_kyoiku_j::runEditor(const QString &key, const QDate &day, bool copy)
{
    // The editor works on the single dataset CDS_KYOIKU_J, so a second editor is refused while one
    // has it open.
    if (EditDialog::isOpenFor(DM_db_kyoiku->CDS_KYOIKU_J)) {
        Msg::Warning(PickerDialog::editorOpenText(), this);
        return;
    }
    QDate edited;
    {
        Hourglass wait;
        TF_kyoiku_j_sub d(MainLink::window());
        d.SetJisshiId(key);
        if (!copy) d.SetJisshiDate(QDateTime(day, QTime(0, 0)));
        // A copy is a new record: the key is empty and the mode is New. Its source is the month
        // dataset, whose cursor A_INS_COPYExecute has already put on the row to copy.
        if (copy) {
            d.SetCopyFlg(true);
            d.SetCopyDataSet(&kyoikuCalMonth());
        }
        d.SetMode(key.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        {
            // The hourglass covers preparing the editor and the work after it; while the user is
            // typing, the normal cursor is shown.
            NormalCursorWhileModal plain;
            Msg::Exec(&d);
        }
        // The date may have been changed in the editor, so it is read back while the dialog still
        // exists. Moving a record from the 5th to the 12th means that both cells must be rebuilt.
        const ds::ClientDataSet &record = DM_db_kyoiku->CDS_KYOIKU_J;
        if (record.isActive() && !record.isEmpty())
            edited = kyoikuCalDateOf(record.fieldByName(u"JISSHI_DATE"_s).value());
    }
    refreshCells({day, edited});
}

void TF_m_kyoiku_j::refreshCells(const QList<QDate> &days)
{
    ds::ClientDataSet &m = kyoikuCalMonth();
    if (!m.isActive()) return;
    // The cells are composed from the dataset's rows, so these are fetched again first. An invalid
    // date, as when the editor left no record, is skipped, and a day listed twice is merely
    // written twice.
    m.refresh();
    for (const QDate &d : days)
        if (d.isValid()) DAY_CELL_SET(d);
    SG1->viewport()->update();
}

void TF_m_kyoiku_j::A_INSERTExecute()
{
    const QDate day = SelectedDate();
    if (!kyoikuCalMonth().isActive() || !day.isValid()) return;
    runEditor(QString(), day, false);
}

void TF_m_kyoiku_j::A_EDITExecute()
{
    const QDate day = SelectedDate();
    if (!kyoikuCalMonth().isActive() || !day.isValid()) return;
    // Counted separately because recordOfDay returns nothing both for an empty day and for a
    // cancelled chooser. Only the empty day should lead to a new record.
    filterDay(day);
    const bool none = kyoikuCalMonth().visibleRowCount() == 0;
    kyoikuCalMonth().setFiltered(false);
    if (none) {
        A_INSERTExecute();
        return;
    }
    const std::optional<QString> key = recordOfDay(day);
    if (key) runEditor(*key, day, false);
}

void TF_m_kyoiku_j::A_INS_COPYExecute()
{
    const QDate day = SelectedDate();
    if (!kyoikuCalMonth().isActive() || !day.isValid()) return;
    const std::optional<QString> key = recordOfDay(day);
    if (!key) return;
    // recordOfDay has lifted its filter by now, so the cursor is set on the chosen row again for
    // the editor to copy from.
    kyoikuCalMonth().locate(u"JISSHI_ID"_s, *key);
    runEditor(QString(), day, true);
}

void TF_m_kyoiku_j::A_DELETEExecute()
{
    const QDate day = SelectedDate();
    if (!kyoikuCalMonth().isActive() || !day.isValid()) return;
    const std::optional<QString> key = recordOfDay(day);
    if (!key) return;
    if (!Msg::Question(u"選択した教育実施簿を削除します。よろしいですか？"_s, this)) return;
    bool ok;
    {
        Hourglass wait;
        ok = DM_db_kyoiku->KYOIKU_J_DELETE(*key);
        // The cell is rebuilt only when the deletion succeeded; the error message waits until the
        // hourglass is gone.
        if (ok) refreshCells({day});
    }
    if (!ok) Msg::Error(PickerDialog::deleteErrorText(), this);
}

void TF_m_kyoiku_j::A_KYOIKU_JExecute()
{
    if (!kyoikuCalMonth().isActive()) return;
    if (!MainLink::mayOpen(u"A_KYOIKU_J"_s)) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    QAction *open = MainLink::action(u"A_KYOIKU_J"_s);
    if (!open) return;
    Hourglass wait;
    KyoikuOpenFlg = true;
    // The flag is up while the list is opened and searched, and is lowered on each way out, early
    // returns included.
    const auto lower = qScopeGuard([this] { KyoikuOpenFlg = false; });
    open->trigger();
    // Triggering the action is expected to leave the list window in F_kyoiku_j; without one, or
    // with another type, nothing more is done.
    auto *list = qobject_cast<TF_kyoiku_j *>(F_kyoiku_j.data());
    if (!list) return;
    // The list searches the calendar's month with its filters.
    list->CancelConditionsOffer();
    TF_kyoiku_j_sql *c = list->Sql();
    // Conditions left from an earlier search would narrow the result, so all are switched off
    // before those of the calendar are set.
    for (int i = 0; i < c->rowCount(); ++i) c->SetUsed(i, false);
    c->SetUsed(TF_kyoiku_j_sql::RowDate, true);
    c->E_S_DATE->setText(DateText::format(StartDate));
    c->E_E_DATE->setText(DateText::format(EndDate));
    if (CB_SHINNIN->currentIndex() > 0) {
        c->SetUsed(TF_kyoiku_j_sql::RowShinnin, true);
        // Matched by text, so the entries of the two boxes need not stand in the same order.
        c->CB_SHINNIN->setCurrentIndex(c->CB_SHINNIN->findText(CB_SHINNIN->currentText()));
    }
    if (CB_KUBUN->currentIndex() > 0) {
        c->SetUsed(TF_kyoiku_j_sql::RowKubun, true);
        c->CB_KUBUN->setCurrentIndex(c->CB_KUBUN->findText(CB_KUBUN->currentText()));
    }
    // The list's condition takes the affiliation's code, whereas the month query uses its key;
    // hence SYOZOKU_CD here and SYOZOKU_ID in keyOfName.
    const auto codeOfName = [](LookupCopy &copy, const QString &name) {
        return copy.isActive() ? copy.lookup(u"SYOZOKU_NAME"_s, name, u"SYOZOKU_CD"_s).toString() : QString();
    };
    if (CB_G_SYOZOKU->currentIndex() > 0 && DM_db_lookup) {
        c->SetUsed(TF_kyoiku_j_sql::RowGSyozoku, true);
        c->E_G_SYOZOKU_CD->setText(codeOfName(DM_db_lookup->CDS_T_G_SYOZOKU, CB_G_SYOZOKU->currentText()));
    }
    if (CB_SYOZOKU->currentIndex() > 0 && DM_db_lookup) {
        c->SetUsed(TF_kyoiku_j_sql::RowSyozoku, true);
        c->E_SYOZOKU_CD->setText(codeOfName(DM_db_lookup->CDS_T_SYOZOKU, CB_SYOZOKU->currentText()));
    }
    list->A_EXECSQLExecute();
}

void TF_m_kyoiku_j::A_EXCELExecute() { control::exportGridExcel(*SG1); }

// ---------------------------------------------------------------------------
// Chooser

TF_m_kyoiku_j_list::TF_m_kyoiku_j_list(QWidget *parent) : QDialog(parent)
{
    // The object name is also the key for the grid's setup and the saved window size, so it has to
    // be set before either is used.
    setObjectName(u"F_m_kyoiku_j_list"_s);
    setWindowTitle(u"教育実施簿の選択"_s);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No query of its own: the grid shows the calendar's dataset with the day filter that
    // recordOfDay has set, and selecting a row moves that dataset's cursor.
    RxDBGrid1->SetDataSet(&kyoikuCalMonth());
    const auto col = [](const char *f, const char *t, int w) {
        return GridColumn{.fieldName = QString::fromLatin1(f), .title = QString::fromUtf8(t), .width = w,
                          .titleAlignment = Qt::AlignCenter};
    };
    RxDBGrid1->SetColumns({col("JISSHI_NAME", "実施名", 160), col("SHINNIN", "種別", 110), col("KUBUN_NAME", "区分", 80),
                           col("G_SYOZOKU_NAME", "業務区分", 100), col("JIKAN", "時間", 50), col("NINZU", "人数", 50),
                           col("SYOZOKU_NAME", "所属", 100)});
    MainLink::gridSetup(RxDBGrid1, objectName());
    const QColor select = kyoikuCalColor(&MainSettings::SelectGridColor);
    RxDBGrid1->OnDrawColumnCell = [this, select](const QModelIndex &, bool selected, GridCellColors &c) {
        c.background = RxDBGrid1->hasFocus() && selected ? select : palette().color(QPalette::Base);
        c.text = palette().color(QPalette::Text);
    };
    // Two filters are needed because mouse events reach the viewport while key presses reach the
    // grid itself.
    RxDBGrid1->viewport()->installEventFilter(this);
    RxDBGrid1->installEventFilter(this);
    auto *status = new QStatusBar;
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(u"行ダブルクリックで表示"_s), 1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(RxDBGrid1, 1);
    lay->addWidget(status);
    setMinimumSize(681, 200);
    resize(681, 260);
    Registry reg(MainLink::settingsKey(objectName()));
    const auto w = reg.TryReadInteger(u"Width"_s), h = reg.TryReadInteger(u"Height"_s);
    // The saved size is used only when both values exist. Qt keeps it from falling below the 681
    // by 200 minimum.
    if (w && h) resize(*w, *h);
}

TF_m_kyoiku_j_list::~TF_m_kyoiku_j_list()
{
    // The size is saved however the dialog was closed, cancelled or not.
    Registry reg(MainLink::settingsKey(objectName()));
    reg.WriteInteger(u"Width"_s, width());
    reg.WriteInteger(u"Height"_s, height());
}

void TF_m_kyoiku_j_list::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Lowered on each showing, so that only Choose() during this showing can raise it.
    OkFlg = false;
    // "実施名" takes the room the other columns leave.
    const int name = RxDBGrid1->ColumnOf(u"JISSHI_NAME"_s);
    int others = 0;
    for (int c = 0; c < RxDBGrid1->model()->columnCount(); ++c)
        if (c != name) others += RxDBGrid1->columnWidth(c);
    // With a viewport of 650 and the declared widths of the others adding up to 490, the name
    // column gets 160. If 40 or less is left, it keeps its width.
    const int room = RxDBGrid1->viewport()->width() - others;
    if (name >= 0 && room > 40) RxDBGrid1->setColumnWidth(name, room);
    RxDBGrid1->setFocus();
}

void TF_m_kyoiku_j_list::Choose()
{
    const ds::ClientDataSet &m = kyoikuCalMonth();
    // Without a visible row there is nothing to choose, so the dialog stays open.
    if (!m.isActive() || m.visibleRowCount() == 0) return;
    // recordOfDay looks at this flag, not at the dialog's result code.
    OkFlg = true;
    accept();
}

void TF_m_kyoiku_j_list::keyPressEvent(QKeyEvent *e)
{
    // QDialog would close on Esc; swallowing the key leaves the title bar's close box as the way
    // to cancel.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

bool TF_m_kyoiku_j_list::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        Choose();
        return true;
    }
    if (o == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Both Enter keys choose the row, and returning true keeps the grid from handling the key
        // as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

#include "moc_TF_m_kyoiku_j.cpp"
