#pragma once
#include <QDialog>

class CalendarGrid;
class QComboBox;
class QPushButton;

// "検索" of the control sheet: finds a client (column 0) or a site (column 1)
// in the title cells of the sheet's grid and makes its row current. Lives
// with the sheet and keeps the searched texts.
class TF_kanseihyo_serch : public QDialog {
    Q_OBJECT
public:
    explicit TF_kanseihyo_serch(QWidget *parent = nullptr);

    void SetGrid(CalendarGrid *grid) { m_grid = grid; }

    QComboBox *CB_KUBUN;   // "契約先" / the site word
    QComboBox *CB_NAME;
    QPushButton *BB_FIRST, *BB_NEXT, *BB_CLOSE;

    // From the first site row, or from the row after the current one.
    void Find(bool fromTop);

    static QString emptyText();     // "検索文字列を入力して下さい。"
    static QString endText();       // "検索終了しました。"

protected:
    void showEvent(QShowEvent *e) override;

private:
    CalendarGrid *m_grid = nullptr;
};
