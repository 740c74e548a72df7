#pragma once
#include <QStringList>

#include <functional>

class QWidget;

// The print of chosen pay statements, reached from the pay statement list's
// "勤務実績明細書" after its selection window (TF_kyuyo_print). The report
// front end registers itself here (the list knows no report writer); the
// list's entry stays disabled while nothing is registered.
namespace payroll {

// KYUYO_IDs: the marked statements in the list's order; withAllowances: the
// selection's CB_TEATE. It runs while the selection window exists, so the
// marked rows of DM_db_kyuyo->CDS_KYUYO_PRINT ("●" in CHOICE) are there too.
using StatementPrint = std::function<void(const QStringList &KYUYO_IDs, bool withAllowances, QWidget *parent)>;
void setStatementPrint(StatementPrint print);
const StatementPrint &statementPrint();

// The address-label source "給与一覧": the marked rows of CDS_KYUYO_PRINT,
// addressed to the guard's name with "様".
void registerLabelSource();

}
