#pragma once
#include <QStringList>

// Rules of the preview window and its print-range dialog that need no window.
namespace preview {

// The zoom box's entries, by index: 横幅, 全体, 50% ... 200%.
QStringList zoomEntries();
// The page view zoom of an entry: -2 fit the width, -1 whole page, else a
// percentage. An index outside the list gives -2.
int zoomOfEntry(int index);
// The zoom after 拡大/縮小: the current zoom plus step (+10 or -10). While the
// view fits the page (current -2 or -1) the step starts from the zoom shown.
// Kept within 10-400.
int steppedZoom(int current, double shown, int step);

struct PageRange {
    int start = 1;
    int end = 1;
    bool operator==(const PageRange &) const = default;
};

// The range the print-range dialog prints for typed page numbers: a start
// page of 0 or below is raised to 1; a start beyond the page count becomes the
// page count, else a start beyond the end becomes the end; then an end beyond
// the page count becomes the page count, else an end before the start becomes
// the start.
PageRange normalizePrintRange(int start, int end, int pageCount);


// A whole number as typed into a page or copies field.
bool parseWholeNumber(const QString &text, int *value);

}
