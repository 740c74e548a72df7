#pragma once

#include "XlsModel.h"

class QPainter;

namespace xls {

struct RenderOptions {
    bool gridLines = false;      // light grey cell grid under the page's own lines
    bool showNameMarks = false;  // named cells not filled keep their "**NAME" text
    bool monochrome = false;     // colours drawn as greys
    bool antialias = true;
};

// True for the text of a named cell mark: "**" followed by a name of letters,
// digits, "_" and (after its first character) "-".
bool isNameMark(const QVariant& value);

// Draws one sheet as one sheet of paper: its print area (or used range) placed inside the
// margins, scaled by the page setup, with fills, borders, texts, pictures and text boxes.
class XlsRenderer {
public:
    // Paper size in mm with the orientation applied.
    static QSizeF pageSizeMm(const Sheet& sheet);
    // Paints the whole sheet of paper with its top-left corner at the painter's origin;
    // pixelsPerMm is the painter's device units per millimetre.
    static void paint(const Book& book, const Sheet& sheet, QPainter* painter, double pixelsPerMm,
                      const RenderOptions& options = {});
};

} // namespace xls
