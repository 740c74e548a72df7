/*
 * Computes zoom steps and print ranges from plain values, holding no state between calls.
 */
#include "PreviewRules.h"

#include <algorithm>
#include <cmath>

namespace preview {

namespace {
// Runs parallel to zoomEntries(): an entry added or moved there needs the same change here.
constexpr int kZoom[] = {-2, -1, 50, 75, 100, 150, 200};
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 400;
}

QStringList zoomEntries()
{
    return {QStringLiteral("横幅"), QStringLiteral("全体"), QStringLiteral("50%"), QStringLiteral("75%"),
            QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")};
}

int zoomOfEntry(int index)
{
    if (index < 0 || index >= int(std::size(kZoom))) return kZoom[0];
    return kZoom[index];
}

int steppedZoom(int current, double shown, int step)
{
    // Fitted to the page and shown at 87.6, a step of +10 starts from 88 and gives 98.
    const int from = current < 0 ? int(std::lround(shown)) : current;
    return std::clamp(from + step, kMinZoom, kMaxZoom);
}

PageRange normalizePrintRange(int start, int end, int pageCount)
{
    if (start < 1) start = 1;
    if (start > pageCount) start = pageCount;
    else if (start > end) start = end;
    if (end > pageCount) end = pageCount;
    else if (end < start) end = start;
    // An end typed as 0 or below pulled the start down with it.
    if (start < 1) start = 1;
    // Start 5, end 0 of 10 pages: start falls to 0, is raised to 1, and end follows to 1.
    if (end < start) end = start;
    return {start, end};
}

bool parseWholeNumber(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // On failure *value keeps its old content; a null pointer just tests the text.
    if (ok && value) *value = v;
    return ok;
}

}
