#pragma once
#include <QDialog>

class CalendarGrid;
class QLineEdit;
class QPushButton;

// "隊員検索" of the overtime check table: finds a text in the guard column
// of the table and makes its row the current one.
class TF_zangyo_kakunin_search : public QDialog {
    Q_OBJECT
public:
    TF_zangyo_kakunin_search(CalendarGrid *grid, QWidget *parent = nullptr);

    QLineEdit *E_NAME;
    QPushButton *BB_FIRST, *BB_NEXT, *BB_CLOSE;

    // From row 1, or from the row after the current one.
    void Search(bool fromTop);

    static QString emptyText();   // "検索文字列を入力して下さい。"
    static QString endText();     // "最後まで検索しました。"

private:
    CalendarGrid *m_grid;
};
