#pragma once
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbConnection.h"

#include <QString>

// The label-sheet layouts (T_LABEL) the address-label prints read. Every row
// is read; the one the dataset stands on is edited. Saves find the row by its
// key alone and write no operation-log row.
class TLabelSettings {
public:
    explicit TLabelSettings(fb::Connection &db);

    ds::Provider DSP_LABEL;
    ds::ClientDataSet CDS_LABEL{QStringLiteral("SELECT * FROM T_LABEL ORDER BY LABEL_ID"), &DSP_LABEL};
};

// The label layout on the business connection of DM_db_m (made at first use).
TLabelSettings &DM_label();

// One layout as the fit checks see it (lengths in mm; a null value is 0).
struct LabelLayout {
    QString size;            // LABEL_SIZE: "A4" is the paper the checks know
    int columns = 0;         // LABEL_COL
    int rows = 0;            // LABEL_ROW
    double width = 0;        // LABEL_WIDTH
    double height = 0;       // LABEL_HEIGHT
    double topMargin = 0;    // TOP_MARGIN
    double leftMargin = 0;   // LEFT_MARGIN
    int writeLeft = 0;       // WRITE_LEFT
    int writeTop = 0;        // WRITE_TOP
    int fontSize = 0;        // FONT_SIZE

    static LabelLayout of(const ds::ClientDataSet &labels);
};

// The first check a layout fails, in the order they are made.
enum class LabelFault { None, Width, Height, WriteLeft, WriteTop, FontSize };

// The layout fits its paper: labels across and down within the paper after
// the sheet margins (gaps between labels not counted), the inner margins
// within a label, a font size above 0. Measures are compared as fixed-point
// numbers with four decimals. A paper other than "A4" skips the fit across
// and down.
LabelFault checkLabelLayout(const LabelLayout &layout);
// The message of a failed check ("" for None).
QString labelFaultMessage(LabelFault fault);
// Font sizes offered for the label text.
QList<int> labelFontSizes();
