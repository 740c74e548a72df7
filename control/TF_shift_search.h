#pragma once
#include "ui/FindDialog.h"

#include <QPointer>

class CalendarGrid;

// "検索" of the shift table: moves the table's current row to the next guard
// row whose guard cell (code, full-width space, name) contains the text; the
// current column stays. Lives with the shift table and keeps the searched texts.
class TF_shift_search : public FindDialog {
    Q_OBJECT
public:
    explicit TF_shift_search(QWidget *parent = nullptr);

    void SetGrid(CalendarGrid *grid) { m_grid = grid; }

    QPushButton *B_SERCH, *B_NEXT, *B_CLOSE;

    static QString endText();       // "検索終了しました。"

private:
    // From the first guard row, or from the row after the current one.
    bool findRow(const QString &text, bool fromTop);
    QPointer<CalendarGrid> m_grid;
};

extern QPointer<TF_shift_search> F_shift_search;
