#pragma once
#include "ui/TMultiTitleRxDBGrid.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class FramedGridDelegate;
class QAction;
class QLabel;
class QPushButton;
namespace ds { class ClientDataSet; }

// "一括印刷": the invoices of the invoice list's month and condition in
// CDS_SEIKYU_PRINT, two grids side by side; the user marks the ones to print
// ("●" in CHOICE). The caller prints from the marks while the window exists;
// freeing it closes the list.
class TF_seikyu_print : public QDialog {
    Q_OBJECT
public:
    // prepare sets the list's statement and parameters (the invoice list's).
    explicit TF_seikyu_print(std::function<void(ds::ClientDataSet &)> prepare, QWidget *parent = nullptr);
    ~TF_seikyu_print() override;

    bool OkFlg = false;
    double AllCount = 0;
    double SelCount = 0;
    QLabel *L_SU;
    TMultiTitleRxDBGrid *RxDBGrid1, *RxDBGrid2;
    QAction *A_SELECT, *A_ALL_ON, *A_ALL_OFF;
    QPushButton *BB_ALL_ON, *BB_ALL_OFF, *BB_OK, *BB_CANCEL;

    ds::ClientDataSet &List() const;
    void Load();
    // The current row marked or unmarked (nothing on an empty list).
    void Toggle();
    void AllOn() { SetAll(true); }
    void AllOff() { SetAll(false); }
    void A_OKExecute();
    static QString nothingMarkedText();   // "印刷する請求書を選択してください。"

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void SetAll(bool on);
    void ShowCount();
    void LayOutGrids();
    TMultiTitleRxDBGrid *makeGrid(const char *name, const QList<GridColumn> &columns);
    std::function<void(ds::ClientDataSet &)> m_prepare;
    QWidget *m_gridPanel;
};

extern QPointer<TF_seikyu_print> F_seikyu_print;
