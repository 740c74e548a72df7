#pragma once
#include "ui/StatementEditor.h"

#include <QPointer>
#include <QVariant>

class DBComboEdit;
class DBEdit;
class DBMemo;
class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class StatementGrid;
class TF_ap_kyuyo;
namespace ds { class ClientDataSet; }

// The pay statement window "給与": the statement open in DM_db_kyuyo (the
// header with its day lines, allowances, deductions and settled advances),
// checked, corrected and re-aggregated in memory and saved by KYUYO_COMMIT.
// It opens nothing itself and closes the statement's datasets when it closes.
//
// Calling protocol:
//     DM_db_kyuyo->KYUYO_OPEN(...);                  // a new or a stored statement
//     TF_kyuyo_sub d(parent);
//     d.SetMode(EditDialog::Mode::New);              // "新規" green / "修正" red
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                         // saved
//
// Window code lives in two files: this one's .cpp (frame, header, summary,
// showing, lock, save, tabs, information dialogs) and TF_kyuyo_sub_grids.cpp
// (the five grids, their drawing and pickers, row insertion and deletion,
// the day-line editor and the re-aggregation).
class TF_kyuyo_sub : public StatementEditor {
    Q_OBJECT
public:
    explicit TF_kyuyo_sub(QWidget *parent = nullptr);
    ~TF_kyuyo_sub() override;

    // The edit window on the statement open in DM_db_kyuyo, modal; the
    // statement lists open it through payroll::setStatementEditor.
    static void editOpenStatement(bool isNew, QWidget *parent);

    // ---- Frame
    QToolBar *ToolBar1;
    DBEdit *DBE_KYUYO_Y, *DBE_KYUYO_M, *DBE_S_DATE, *DBE_E_DATE, *DBE_SYAIN_NAME, *DBE_SYOZOKU_NAME,
        *DBE_SYOTEI_JIKAN_HI, *DBE_SYOTEI_JIKAN_TSUKI, *DBE_KIHON_HOU, *DBE_SHIKYU_KUBUN;
    DBEdit *DBE_KYUYO_NO;
    DBComboEdit *DBE_HAKKO_DATE;
    QCheckBox *CB_SUMI_FLG;
    DBMemo *DBM_BIKOU;
    DBEdit *DBE_BIKOU2;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    // Grid 1 day lines, 2 per-job and per-day allowances, 3 monthly
    // allowances, 4 deductions, 5 advances.
    StatementGrid *RxDBGrid1, *RxDBGrid2, *RxDBGrid3, *RxDBGrid4, *RxDBGrid5;
    QMenu *PM_MEISAI, *PM_GRID;
    QToolButton *TB_GENBA_INFO;

    // ---- Actions (A_COMMIT, A_CANCEL and A_LIST come with the dialog)
    QAction *A_INSERT, *A_APPEND, *A_DELETE, *A_SYUKEI, *A_JISSEKI_GENBA, *A_PRINT, *A_LOAD;
    QAction *A_SYAIN_INFO, *A_GENBA_INFO, *A_P_KYUYO_MEISAI, *A_P_TEATE_MEISAI;
    QAction *A_INSERT_KYUYO_MEISAI, *A_HAKKO_DATE;
    QAction *A_TEATE_MEISAI_LIST, *A_TSUKI_TEATE_LIST, *A_KOJO_LIST;

    // The locked display is on (decided once at showing).
    bool locked() const;

    // ---- Window (this file)
    void PageControl1Change(int index);
    void A_HAKKO_DATEExecute();
    void A_SYAIN_INFOExecute();
    void A_GENBA_INFOExecute();
    void A_JISSEKI_GENBAExecute();

    // ---- Grids (TF_kyuyo_sub_grids.cpp)
    void A_INSERTExecute();
    void A_INSERT_KYUYO_MEISAIExecute();
    void A_APPENDExecute();
    void A_DELETEExecute();
    void A_LOADExecute();
    void A_SYUKEIExecute();
    void A_TEATE_MEISAI_LISTExecute();
    void A_TSUKI_TEATE_LISTExecute();
    void A_KOJO_LISTExecute();
    // "勤務実績明細書" and "手当明細書" of the statement as it stands
    // (pending edits posted, totals recomputed).
    void A_P_KYUYO_MEISAIExecute();
    void A_P_TEATE_MEISAIExecute();
    // The two lines a cell draws (empty for a cell of the standard text).
    QStringList cellLines(const StatementGrid *grid, const QModelIndex &index) const;

    // Messages.
    static QString deleteLineText();      // "選択している行を削除します。よろしいですか？"
    static QString deleteAdvanceText();   // "選択している前払金を今回の清算から除外します。よろしいですか？"

protected:
    void statementShown() override { FormShow(); }
    // Open cell editors written into their rows.
    bool validate() override;
    // The totals of the posted lines.
    bool prepareSave() override;
    // The issued mark of the check box into the statement.
    void beforeStore() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void printStatement(const QString &title, void (TF_ap_kyuyo::*action)());
    void buildActions();
    QWidget *buildHeader();
    QWidget *buildSummary();
    void buildGrids();
    void FormShow();
    void lock();
    void applyPageRules(int index);
    QList<StatementGrid *> gridsOfPage(int index) const;
    QVariant statementValue(const char *field) const;
    StatementGrid *focusedGrid() const;
    bool drawCell(QPainter *p, const QRect &rect, const QModelIndex &index, StatementGrid *grid);
    void pickInGrid(StatementGrid *grid, ds::ClientDataSet &d, const QString &keyField, const QString &codeField,
                    const QString &kikanKubun);
    void pickGridDate(StatementGrid *grid, ds::ClientDataSet &d);
    void writePickedKey(ds::ClientDataSet &d, const QString &field, const QVariant &key, StatementGrid *grid);

    bool m_locked = false;
    int m_page = 0;
    bool m_keyRight = true;
};

extern QPointer<TF_kyuyo_sub> F_kyuyo_sub;
