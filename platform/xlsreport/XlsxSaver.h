#pragma once

#include "XlsModel.h"

namespace xls {

// Writes sheets of a workbook model as an .xlsx file with libxlsxwriter: values, styles,
// widths, heights, merges, page setup, pictures (JPEG kept as is) and text boxes (as pictures).
class XlsxSaver {
public:
    struct Options {
        bool blankNameMarks = true;   // cells still holding "**NAME" are written empty
    };
    // Sheet names are made unique and valid ("name", "name (2)", ...). Throws XlsError.
    static void save(const Book& book, const QList<Sheet>& sheets, const QString& path, const Options& options);
    static void save(const Book& book, const QList<Sheet>& sheets, const QString& path)
    {
        save(book, sheets, path, Options());
    }
};

} // namespace xls
