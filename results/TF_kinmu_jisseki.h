#pragma once
#include "CheckGridWindow.h"
#include "KinmuTable.h"

#include <QPointer>

class TF_kinmu_jisseki_sql;

// "勤務実績表": per guard (pay side) or per site (billing side) one block of
// rows with the hours or amounts of each day of a period and the period
// total, a grand total row below. Opened by the main window's A_KINMU_JISSEKI
// after F_kinmu_jisseki_sql; read only.
class TF_kinmu_jisseki : public CheckGridWindow {
    Q_OBJECT
public:
    explicit TF_kinmu_jisseki(QWidget *parent = nullptr);
    ~TF_kinmu_jisseki() override;

    TF_kinmu_jisseki_sql *Conditions() const;

    QAction *A_SQL, *A_CSV_OUT, *A_EXCEL, *A_PRINT, *A_EXECSQL;
    int ItemRowCount = 9;
    const kinmu::Table &table() const { return m_table; }

    void A_SQLExecute();
    // Builds the table from the dialog's current settings; false when a
    // date does not convert or the database refused (a cancel is no failure).
    bool A_EXECSQLExecute();
    void A_PRINTExecute();
    // The table built again after a write elsewhere.
    void refresh() override;

    // The report title of the grid's last build.
    QString PrintTitle() const;

protected:
    void FormShow() override;

private:
    void copyToGrid();
    void paintCell(QPainter &p, int c, int r, const QRect &rect);
    // The font the cells are drawn in.
    static QFont cellFont();

    kinmu::Table m_table;
};

extern QPointer<QWidget> F_kinmu_jisseki;
