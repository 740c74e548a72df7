#pragma once
#include "ui/FindDialog.h"

class CalendarGrid;

// "検索" of the control sheet: finds a client (column 0) or a site (column 1)
// in the title cells of the sheet's grid and makes its row current. Lives
// with the sheet and keeps the searched texts.
class TF_kanseihyo_serch : public FindDialog {
    Q_OBJECT
public:
    explicit TF_kanseihyo_serch(QWidget *parent = nullptr);

    void SetGrid(CalendarGrid *grid) { m_grid = grid; }

    // CB_KUBUN: "契約先" / the site word.
    QPushButton *BB_FIRST, *BB_NEXT, *BB_CLOSE;

    static QString endText();       // "検索終了しました。"

private:
    // From the first site row, or from the row after the current one.
    bool findRow(const QString &text, bool fromTop);
    CalendarGrid *m_grid = nullptr;
};
