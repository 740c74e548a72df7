#pragma once
#include <QDialog>
#include <QPointer>

class CalendarGrid;
class QComboBox;
class QPushButton;

// "検索" of the shift table: moves the table's current row to the next guard
// row whose guard cell (code, full-width space, name) contains the text; the
// current column stays. Lives with the shift table and keeps the searched texts.
class TF_shift_search : public QDialog {
    Q_OBJECT
public:
    explicit TF_shift_search(QWidget *parent = nullptr);

    void SetGrid(CalendarGrid *grid) { m_grid = grid; }

    QComboBox *CB_NAME;
    QPushButton *B_SERCH, *B_NEXT, *B_CLOSE;

    // From the first guard row, or from the row after the current one.
    void Find(bool fromTop);

    static QString emptyText();     // "検索文字列を入力して下さい。"
    static QString endText();       // "検索終了しました。"

protected:
    void showEvent(QShowEvent *e) override;

private:
    QPointer<CalendarGrid> m_grid;
};

extern QPointer<TF_shift_search> F_shift_search;
