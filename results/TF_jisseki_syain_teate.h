#pragma once
#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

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
//
// The allowance window of the entry by site is the same window over its own
// declaration (TF_jisseki_genba_teate).
class TF_jisseki_syain_teate : public QDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_syain_teate(bool &direction, QWidget *parent = nullptr);
    ~TF_jisseki_syain_teate() override;   // writes the placement

    // What the two allowance windows differ in.
    struct Declaration {
        QString formName;              // registry key and layout files
        const char *whoCaption;        // "業務：" or "隊員："
        const char *whoField;          // the placement row's field shown after it
        bool boldBlueHeader = false;   // the header line in bold blue
        bool writesCellsWhenLeft = false;   // its open cells written when it stops being active
        std::optional<QPoint> firstPlace;   // top-left on first use
    };

    QLabel *L_MEISAI_DATE, *L_WHO, *L_BIKOU;
    QToolBar *ToolBar1;
    JissekiGrid *RxDBGrid1, *RxDBGrid2;   // per-day, per-job
    QAction *A_DEL_LINE, *A_READ, *A_FIRST, *A_PRI, *A_NEXT, *A_LAST, *A_CLOSE;

    // The cell typed in either grid stored on its row of the current
    // placement row, before the entry window lifts the filter or moves
    // (a refusal is shown): false when refused.
    bool PostTyped();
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
    TF_jisseki_syain_teate(const Declaration &declaration, bool &direction, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void showRow();

    Declaration m_decl;
    bool m_underModal = false;   // left for a message or a list over it
};

extern QPointer<TF_jisseki_syain_teate> F_jisseki_syain_teate;
