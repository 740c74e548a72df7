#pragma once
#include "Openers.h"
#include "ZangyoTable.h"

#include "CheckGridWindow.h"

#include <QPointer>

#include <functional>

class QSlider;
class TF_zangyo_kakunin_search;
class TF_zangyo_kakunin_sql;

// "時間外労働確認表": the pay-side hours of every guard with placement rows
// in a period, day by day in blocks of four rows (basic, overtime, beyond
// 60 hours, their sum) with weekly, running and period totals, the cells
// passing the limits marked. Opened by the main window's A_ZANGYO_KAKUNIN
// after F_zangyo_kakunin_sql. "編集" opens the result entry by guard on the
// row's guard, day and column; a save there rebuilds the table at once.
class TF_zangyo_kakunin : public CheckGridWindow {
    Q_OBJECT
public:
    explicit TF_zangyo_kakunin(QWidget *parent = nullptr);
    ~TF_zangyo_kakunin() override;

    TF_zangyo_kakunin_sql *Conditions() const;

    QSlider *TB_YOKO;
    TF_zangyo_kakunin_search *Search;
    QMenu *PM_GRID;

    QAction *A_EDIT, *A_SQL, *A_SYAIN_INFO, *A_CSV_OUT, *A_EXCEL, *A_PRINT, *A_SERCH, *A_EXECSQL;

    const zangyo::Table &table() const { return m_table; }

    void A_SQLExecute();
    // Builds the table from the dialog's current values; false when a date
    // does not convert or the build was cancelled.
    bool A_EXECSQLExecute();
    void A_EDITExecute();
    void A_SYAIN_INFOExecute();
    void A_SERCHExecute();
    void A_PRINTExecute();
    // The table built again after a write elsewhere.
    void refresh() override;

    // The result entry by guard (modal); replaced in tests.
    std::function<bool(const results::GuardResults &)> openEntry = &results::openGuardResults;
    // The guard edit dialog (modal), true when saved; replaced in tests.
    std::function<bool(const QString &syainId)> openGuard;

protected:
    void FormShow() override;

private:
    void copyToGrid();
    void setColumnWidths();
    void paintCell(QPainter &p, int c, int r, const QRect &rect);

    zangyo::Table m_table;
};

extern QPointer<QWidget> F_zangyo_kakunin;
