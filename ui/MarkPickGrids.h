#pragma once
#include "ui/TMultiTitleRxDBGrid.h"

#include <QDialog>

#include <functional>

class QAction;
class Registry;
class QLabel;
class QPushButton;
class QVBoxLayout;
namespace ds { class ClientDataSet; }

// Two grids side by side over one dataset (a fixed left grid, a scrolling
// right grid, rows kept level) whose rows the user marks: "●" in the
// client-only CHOICE, shown as a drawn tick; marked rows in the grid colour.
// Enter, a double-click and "選択(&S)" toggle the current row.
class MarkPickGrids : public QWidget {
    Q_OBJECT
public:
    struct Declaration {
        QString layoutName;   // grid layout files: layoutName + "1" / "2"
        QString keyField;     // the row kept current by the all-on and all-off actions
        QList<GridColumn> fixed, scrolling;
        bool redNegatives = false;   // negative numbers in red
    };
    MarkPickGrids(ds::ClientDataSet &list, Declaration declaration, QWidget *parent = nullptr);

    static const QString &Mark();   // "●"

    ds::ClientDataSet &List() const { return m_list; }
    TMultiTitleRxDBGrid *RxDBGrid1, *RxDBGrid2;
    QAction *A_SELECT, *A_ALL_ON, *A_ALL_OFF;
    double AllCount = 0;
    double SelCount = 0;

    // After the list was opened: nothing marked, the first row current.
    void Loaded();
    // The current row marked or unmarked (nothing on a closed or empty list).
    void Toggle();
    // Every row marked or unmarked, the current row kept.
    void SetAll(bool on);
    // Whether a row is marked (looked up through a filter on the marks).
    bool AnyMarked();
    // "chosen / rows", each with thousands separators.
    QString CountText() const;
    void LayOutGrids();

signals:
    void marksChanged();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TMultiTitleRxDBGrid *makeGrid(const QString &name, const QList<GridColumn> &columns);
    ds::ClientDataSet &m_list;
    Declaration m_decl;
};

// "一括印刷" and its kind: a modal pick list on MarkPickGrids with the counter
// L_SU, "すべて非選択(&C)", "すべて選択(&A)", OK (refusing an empty choice with
// nothingMarked) and "キャンセル". Showing it loads the rows (prepare, then
// open); the caller prints from the marks while the window exists; freeing
// it closes the list. Width and Height are kept under the window's key.
class MarkPickDialog : public QDialog {
    Q_OBJECT
public:
    MarkPickDialog(const QString &formName, ds::ClientDataSet &list, MarkPickGrids::Declaration declaration,
                   std::function<void(ds::ClientDataSet &)> prepare, QString nothingMarked, QWidget *parent = nullptr);
    ~MarkPickDialog() override;

    bool OkFlg = false;
    MarkPickGrids *Grids;
    double &AllCount;
    double &SelCount;
    QLabel *L_SU;
    TMultiTitleRxDBGrid *RxDBGrid1, *RxDBGrid2;
    QAction *A_SELECT, *A_ALL_ON, *A_ALL_OFF;
    QPushButton *BB_ALL_ON, *BB_ALL_OFF, *BB_OK, *BB_CANCEL;

    ds::ClientDataSet &List() const { return Grids->List(); }
    void Load();
    void Toggle() { Grids->Toggle(); }
    void AllOn() { Grids->SetAll(true); }
    void AllOff() { Grids->SetAll(false); }
    void A_OKExecute();
    // The registry key named after the window, under the settings root.
    Registry SettingsKey() const;
    // The label sheet (every row, no choice of one), then the labels of the
    // marked rows under title; the list is unfiltered again afterwards.
    void PrintMarkedLabels(const QString &title, QWidget *parent);

protected:
    void showEvent(QShowEvent *e) override;
    // Where a window puts its own controls, above the OK row.
    QVBoxLayout *BelowGrids() const { return m_below; }

private:
    std::function<void(ds::ClientDataSet &)> m_prepare;
    QString m_nothingMarked;
    QVBoxLayout *m_below;
};
