#pragma once

#include "XlsModel.h"

namespace xls {

// Reads an .xlsx workbook: sheets, cell values (cached values of formulas), styles, column
// widths, row heights, merged cells, page setup and print areas. Throws XlsError.
class XlsxReader {
public:
    static Book read(const QString& path);
};

} // namespace xls
