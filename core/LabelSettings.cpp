/*
 * Holds the label dataset and checks a label sheet's measurements before use. LabelLayout::of
 * copies the dataset's fields into a plain struct, checkLabelLayout returns the first fault it
 * meets, and labelFaultMessage turns that into text for the user.
 */
#include "LabelSettings.h"

#include "core/TDM_db_m.h"

#include <cmath>

TLabelSettings::TLabelSettings(fb::Connection &db)
    : DSP_LABEL(db, QStringLiteral("T_LABEL"), ds::Provider::UpdateMode::WhereKeyOnly)
{
    CDS_LABEL.define({ds::text(QStringLiteral("LABEL_ID"), 10).key()});
}

// Built on the first call with the main module's connection, so DM_db_m must exist by then; later
// calls return the same object.
TLabelSettings &DM_label()
{
    static TLabelSettings settings(DM_db_m->SQLC_DB);
    return settings;
}

LabelLayout LabelLayout::of(const ds::ClientDataSet &labels)
{
    auto f = [&](const char *name) -> ds::Field & { return labels.fieldByName(QLatin1String(name)); };
    LabelLayout l;
    l.size = f("LABEL_SIZE").asString().trimmed();
    l.columns = int(f("LABEL_COL").asInteger());
    l.rows = int(f("LABEL_ROW").asInteger());
    l.width = f("LABEL_WIDTH").asFloat();
    l.height = f("LABEL_HEIGHT").asFloat();
    l.topMargin = f("TOP_MARGIN").asFloat();
    l.leftMargin = f("LEFT_MARGIN").asFloat();
    l.writeLeft = int(f("WRITE_LEFT").asInteger());
    l.writeTop = int(f("WRITE_TOP").asInteger());
    l.fontSize = int(f("FONT_SIZE").asInteger());
    return l;
}

namespace {

// Millimetres as ten-thousandths.
qint64 fixed(double mm) { return std::llround(mm * 10000.0); }

}

// Only A4 is compared with a paper size; other sizes go straight to the print position and font
// checks.
LabelFault checkLabelLayout(const LabelLayout &l)
{
    if (l.size == QLatin1String("A4")) {
        const qint64 paperWidth = fixed(210), paperHeight = fixed(297);
        // With a left margin of 8.4 and a width of 48.3, four columns leave 84000 and pass, while
        // five give -399000 and fail. A remainder of exactly 0 is accepted.
        if (paperWidth - fixed(l.leftMargin) - l.columns * fixed(l.width) < 0) return LabelFault::Width;
        if (paperHeight - fixed(l.topMargin) - l.rows * fixed(l.height) < 0) return LabelFault::Height;
    }
    if (fixed(l.width) < fixed(l.writeLeft) || l.writeLeft < 0) return LabelFault::WriteLeft;
    if (fixed(l.height) < fixed(l.writeTop) || l.writeTop < 0) return LabelFault::WriteTop;
    if (l.fontSize <= 0) return LabelFault::FontSize;
    return LabelFault::None;
}

QString labelFaultMessage(LabelFault fault)
{
    switch (fault) {
    case LabelFault::Width: return QStringLiteral("横幅設定が正しくありません。");
    case LabelFault::Height: return QStringLiteral("縦幅設定が正しくありません。");
    case LabelFault::WriteLeft:
    case LabelFault::WriteTop: return QStringLiteral("印刷開始位置設定が正しくありません。");
    case LabelFault::FontSize: return QStringLiteral("フォントサイズが正しくありません。");
    case LabelFault::None: break;
    }
    return {};
}

QList<int> labelFontSizes() { return {6, 8, 9, 10, 11, 12, 14, 16, 18, 20}; }
