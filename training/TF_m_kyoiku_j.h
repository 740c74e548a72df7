#pragma once
#include "ui/GridWindow.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

#include <array>
#include <optional>

class CalendarGrid;
class QComboBox;
class QLabel;
class QMenu;
class TMultiTitleRxDBGrid;

// "月次教育": the training records of a month as a wall calendar (weekday
// columns, week rows), filtered by kind, category, work category and
// affiliation; the records of a day are created, edited, copied and deleted
// through the training record editor. Opened by the main window's
// A_M_KYOIKU_J; the first query runs 250 ms after the first showing and
// activation never reloads.
class TF_m_kyoiku_j : public GridWindow {
    Q_OBJECT
public:
    explicit TF_m_kyoiku_j(QWidget *parent = nullptr);
    ~TF_m_kyoiku_j() override;

    QLabel *L_KIKAN;
    QComboBox *CB_SHINNIN, *CB_KUBUN, *CB_G_SYOZOKU, *CB_SYOZOKU;
    CalendarGrid *SG1;
    QLabel *SB_PANEL0, *SB_PANEL1, *SB_PANEL2;
    QMenu *PM_EDIT;
    QAction *A_ZENGETSU, *A_YOKUGETSU, *A_INSERT, *A_EDIT, *A_DELETE, *A_INS_COPY, *A_KYOIKU_J, *A_EXCEL, *A_PRINT,
        *A_CSV_OUT;

    int CalYear = 0, CalMonth = 0;
    QDate StartDate, EndDate, SelectDate;
    int FirstCol = 0;
    // Raised while "一覧(&L)" opens the record list.
    bool KyoikuOpenFlg = false;

    // The day number of a cell (0 outside the month).
    int DayOf(int col, int row) const;
    // The cell of a day ((-1, -1) when not shown).
    QPoint CellOfDay(int day) const;
    // The date of the selected cell (invalid for a blank cell).
    QDate SelectedDate() const;

    void A_CAL_INI();
    void A_CB_READ();
    void A_MEISAI_OPEN();
    void DAY_CELL_SET(const QDate &day);
    void A_ZENGETSUExecute();
    void A_YOKUGETSUExecute();
    void A_INSERTExecute();
    void A_EDITExecute();
    void A_INS_COPYExecute();
    void A_DELETEExecute();
    void A_KYOIKU_JExecute();
    void A_EXCELExecute();
    // The month as the report "教育実施（月次）".
    void A_PRINTExecute();

protected:
    void FormShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildFrame(QWidget *body);
    QWidget *buildFilterStrip();
    void paintCell(QPainter &p, int c, int r, const QRect &rect);
    void fitCells();
    void filterDay(const QDate &day);
    // The key of the day's record: its only one, the chooser's; none when the
    // day has none or the chooser was closed without a choice.
    std::optional<QString> recordOfDay(const QDate &day);
    // The editor on a key ("" new); afterwards the day's cell and the cell of
    // the editor's record are read again, saved or not.
    void runEditor(const QString &key, const QDate &day, bool copy);
    void refreshCells(const QList<QDate> &days);

    std::array<int, 49> m_days{};
    bool m_firstShow = false;
    bool m_queried = false;
};

// "教育実施簿の選択": one of the records of a day (the filtered rows of
// DM_db_kyoiku->CDS_KYOIKU_J_TSUKI); on OkFlg its current row is the choice.
// Esc does not close it; the close box does.
class TF_m_kyoiku_j_list : public QDialog {
    Q_OBJECT
public:
    explicit TF_m_kyoiku_j_list(QWidget *parent = nullptr);
    ~TF_m_kyoiku_j_list() override;

    TMultiTitleRxDBGrid *RxDBGrid1;
    bool OkFlg = false;

    void Choose();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

extern QPointer<QWidget> F_m_kyoiku_j;
