#pragma once
#include <QDate>

// The company's fiscal period (KISYU to KIMATSU of the company row), the
// default months of the totals' condition dialogs; invalid when not set.
namespace FiscalPeriod {
QDate start();
QDate end();
}
