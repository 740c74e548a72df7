#pragma once
#include "ui/FindDialog.h"

class CalendarGrid;

// "隊員検索" of the overtime check table: finds a text in the guard column
// of the table and makes its row the current one.
class TF_zangyo_kakunin_search : public FindDialog {
    Q_OBJECT
public:
    TF_zangyo_kakunin_search(CalendarGrid *grid, QWidget *parent = nullptr);

    // E_NAME: the text.
    QPushButton *BB_FIRST, *BB_NEXT, *BB_CLOSE;

    // From row 1, or from the row after the current one.
    void Search(bool fromTop) { Find(fromTop); }

    static QString endText();     // "最後まで検索しました。"

private:
    bool findRow(const QString &text, bool fromTop);
    CalendarGrid *m_grid;
};
