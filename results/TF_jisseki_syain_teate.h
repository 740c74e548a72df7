#pragma once
#include <QDialog>
#include <QPointer>

class JissekiGrid;
class QAction;
class QLabel;
class QToolBar;

// The allowance window of the result entry by guard: a tool window beside
// it with the per-day allowances of the guard's day (left) and the per-job
// allowances of the current placement row (right), stepping through the
// placement rows with its own buttons. Shown by the entry window's "手当",
// hidden when closed, freed with the entry window. A pay-locked row makes
// both grids read-only and disables deleting and reading (also when the
// entry window's cursor moved there behind its back).
class TF_jisseki_syain_teate : public QDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_syain_teate(bool &direction, QWidget *parent = nullptr);
    ~TF_jisseki_syain_teate() override;   // writes the placement

    QLabel *L_MEISAI_DATE, *L_GENBA_NAME, *L_BIKOU;
    QToolBar *ToolBar1;
    JissekiGrid *RxDBGrid1, *RxDBGrid2;   // per-day, per-job
    QAction *A_DEL_LINE, *A_READ, *A_FIRST, *A_PRI, *A_NEXT, *A_LAST, *A_CLOSE;

    void A_CONTExecute();
    void A_POSTExecute();
    void A_FILTER_ONExecute();
    void A_FILTER_OFFExecute();
    void A_READExecute();
    void A_DEL_LINEExecute();
    // Moves the placement cursor: 0 first, -1 previous, 1 next, 2 last.
    void Step(int where);
    // The window is the active one (the entry window paints the current row).
    bool IsActive() const { return isActiveWindow(); }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void showRow();
};

extern QPointer<TF_jisseki_syain_teate> F_jisseki_syain_teate;
