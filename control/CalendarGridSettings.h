#pragma once
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

class CalendarGrid;
class QSlider;

// The range of one track bar, where it stands as designed and where it goes
// when the stored value cannot be read.
struct CalendarBarRange {
    int min = 0, max = 0, design = 0, fallback = 0;
};

// What a calendar window declares about its display settings.
struct CalendarGridDeclaration {
    QString windowName;                 // "F_kanseihyo": key of the stored values
    CalendarBarRange width;             // TB_YOKO
    CalendarBarRange height;            // TB_TATE
    CalendarBarRange font;              // TB_FONT
    // The columns and rows the width and height act on (first, last).
    std::function<QPair<int, int>()> sizedColumns;
    std::function<QPair<int, int>()> sizedRows;
};

// A ruler along the top or the left edge of a calendar grid: a mark above
// the current column or beside the current row, scrolling with the grid.
// A click hands the focus to the grid.
class CalendarRuler : public QWidget {
    Q_OBJECT
public:
    CalendarRuler(CalendarGrid *grid, Qt::Orientation orientation, QWidget *parent = nullptr);
    // The mark's extent along the ruler, in the ruler's coordinates (empty when hidden).
    QPair<int, int> Mark() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    int offset() const;
    CalendarGrid *m_grid;
    Qt::Orientation m_orientation;
};

// The display settings of a calendar window: the track bars of cell width,
// cell height and font size, read at creation value by value and written at
// destruction under the window's key, and the two rulers kept in step with
// the grid. Each window keeps its own ranges, fallbacks and sized rows.
//
//     m_settings = new CalendarGridSettings(SG1, {.windowName = "F_kanseihyo", ...}, this);
//     layout->addWidget(m_settings->bars());          // the bars, right-aligned
//     ... m_settings->SG_TOP, m_settings->SG_LEFT placed along SG1 (framed())
//     m_settings->Load();                              // FormCreate
//     ... ~window: m_settings->Save();
class CalendarGridSettings : public QObject {
    Q_OBJECT
public:
    CalendarGridSettings(CalendarGrid *grid, CalendarGridDeclaration decl, QObject *parent = nullptr);

    QSlider *TB_YOKO, *TB_TATE, *TB_FONT;
    CalendarRuler *SG_TOP, *SG_LEFT;

    // The bars in a row, at the right end.
    QWidget *bars() const { return m_bars; }
    // The grid with its rulers along the top and the left edge.
    QWidget *framed() const { return m_framed; }

    int ColWidth() const;
    int RowHeight() const;
    int FontSize() const;

    void Load();
    void Save() const;
    // The bars' sizes applied to the grid again (after a rebuild of the counts).
    void ApplyWidth();
    void ApplyHeight();

    const CalendarGridDeclaration &declaration() const { return m_decl; }

signals:
    void fontChanged(int size);

private:
    QSlider *bar(const char *name, const QString &hint, const CalendarBarRange &range, int width);
    CalendarGrid *m_grid;
    CalendarGridDeclaration m_decl;
    QWidget *m_bars;
    QWidget *m_framed;
};
