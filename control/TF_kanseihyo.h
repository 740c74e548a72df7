#pragma once
#include "ui/GridWindow.h"
#include "KanseihyoCells.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>

class CalendarGrid;
class CalendarGridSettings;
class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TF_kanseihyo_serch;
class TF_kanseihyo_sql;

// "管制表": the sites (rows) by the days of a period (columns) with the
// control records and placed guards of each day, totals per site and per
// day, and the actions on a day cell. Opened by the main window's
// A_KANSEIHYO (control/Openers.cpp), which creates the find and condition
// dialogs first (F_kanseihyo_serch, F_kanseihyo_sql).
class TF_kanseihyo : public GridWindow {
    Q_OBJECT
public:
    explicit TF_kanseihyo(QWidget *parent = nullptr);
    ~TF_kanseihyo() override;
    static TF_kanseihyo *instance();

    // ---- Window
    QLabel *L_KIKAN;
    CalendarGrid *SG1;
    CalendarGridSettings *Settings;
    QStatusBar *SB_SHITA;
    QLabel *SB_PANEL0, *SB_PANEL1, *SB_PANEL2;
    QMenu *M_KANSEIHYO, *PM_GRID, *PM_HAICHI;

    // ---- Actions
    QAction *A_HAICHI, *A_INSERT, *A_EDIT, *A_DELETE, *A_KAKUTEI, *A_ZENKAI, *A_SQL, *A_D_KANSEI, *A_M_KANSEI,
        *A_JISSEKI, *A_SERCH, *A_GENBA_INFO, *A_CUST_INFO, *A_EXCEL, *A_PRINT, *A_CSV_OUT;
    QList<QAction *> cellActions() const;

    // ---- State
    QDate StartDate, EndDate, TodayDate, SelectDate;
    int ViewSyainSu = 1000;
    bool MKanseiFlg = false;

    // The tallies of a cell: 0 day-off mark, 1 planned, 2 placed, 3 shortage, 4 results mark.
    int Tally(int col, int row, int i) const;
    double Hours(int col, int row) const;
    QString RowGenbaId(int row) const { return row >= 0 && row < m_genbaIds.size() ? m_genbaIds.at(row) : QString(); }

    // ---- Operations of the grid
    void A_EXECSQLExecute();
    void GRID_INIT(int cols, int rows);
    void CELL_ARRAY_INIT(int cols, int rows);
    void DAY_TITLE_SET();
    void GENBA_TITLE_SET();
    void CELL_ALL_SET();
    void CELL_SET(int col, int row);
    void ROW_TOTAL_SET(int row);
    void COL_TOTAL_SET(int col);
    void ACTION_SET(int col, int row);

    // ---- Actions
    void A_SQLExecute();
    void A_SERCHExecute();
    void A_INSERTExecute();
    void A_EDITExecute();
    void A_DELETEExecute();
    void A_KAKUTEIExecute();
    void A_ZENKAIExecute();
    void A_D_KANSEIExecute();
    void A_M_KANSEIExecute();
    void A_JISSEKIExecute();
    void A_GENBA_INFOExecute();
    void A_CUST_INFOExecute();
    void A_CSV_OUTExecute();
    void A_EXCELExecute();
    // The grid built again (a write elsewhere, an edit saved).
    void refresh() override;

    QString siteWord() const { return m_word; }
    static QString confirmedDeleteText();    // "配置確定データは削除できません。"
    static QString resultsDeleteText();      // "実績入力済みなので削除できません。"
    static QString shortQuestionText();      // "隊員数が足りません。確定しますか？"
    static QString undoConfirmText();        // "確定を取り消しますか？"
    // The day as "yyyy/mm/dd(ddd)".
    static QString dayText(const QDate &day);

protected:
    void FormShow() override;

private:
    void fitTexts();
    QFont cellFont() const;
    void buildFrame(QWidget *body);
    void paintCell(QPainter &p, int c, int r, const QRect &rect);
    void cellSelected(int c, int r);
    void otherButton(int c, int r);

    // The records and rows of the shown days, by site and day.
    struct Day {
        QList<kanseihyo::Record> records;
        QList<kanseihyo::Row> rows;
    };
    void loadDays(const QString &genbaId, const QDate &from, const QDate &to);
    const Day &dayOf(int col, int row) const;
    // The day and site of the current cell; the site's row of the site query positioned.
    QDate currentDay() const;
    bool siteFound();
    // Re-reads the current day; the chosen record: "" for none, nothing when the chooser was closed.
    std::optional<QString> chooseRecord();
    const kanseihyo::Record *record(const QString &kanseiId) const;
    void refreshCell();
    bool isSiteRow(int r) const { return r >= 2 && r <= SG1Rows() - 2; }
    bool isDayColumn(int c) const { return c >= 2 && c <= SG1Cols() - 2; }
    int SG1Cols() const;
    int SG1Rows() const;
    int index(int c, int r) const { return r * m_cols + c; }
    kanseihyo::CellOptions cellOptions() const;

    QString m_word;
    int m_cols = 0, m_rows = 0;
    int m_siteCount = 0;
    QList<std::array<int, 5>> m_tally;
    QList<double> m_hours;
    QStringList m_genbaIds;
    QHash<QString, QMap<QDate, Day>> m_days;
};

extern QPointer<QWidget> F_kanseihyo;
extern QPointer<TF_kanseihyo_sql> F_kanseihyo_sql;
extern QPointer<TF_kanseihyo_serch> F_kanseihyo_serch;
