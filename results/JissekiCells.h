#pragma once
#include <QColor>
#include <QString>
#include <Qt>

namespace ds { class ClientDataSet; }

// The drawing and lock rules of the placement grids of the result entry:
// what each cell shows on its two lines, and which cells a lock closes.
namespace jisseki {

// The company's flags the rules read (DM_db_lookup's company row).
struct CompanyFlags {
    bool billingLock = false;   // T_KAISYA.S_SUMI_FLG "1"
    bool payLock = false;       // T_KAISYA.K_SUMI_FLG "1"
    bool fractionsShown = false;   // K_HASU_PRINT_FLG "1": amounts as ",0.##"
    static CompanyFlags current();
};

// The row at pos of the placement rows is billing-locked (pay-locked).
bool billingLocked(const ds::ClientDataSet &rows, int pos, const CompanyFlags &company);
bool payLocked(const ds::ClientDataSet &rows, int pos, const CompanyFlags &company);
// A billing field ("S_...") of a billing-locked row or a pay field
// ("K_...") of a pay-locked row: it takes no typing.
bool cellLocked(const ds::ClientDataSet &rows, int pos, const QString &field, const CompanyFlags &company);
// Such a field is painted in the lock colour (except S_GOKEI_KIN,
// K_KYUKEI_JIKAN and K_KIN_TOTAL, which keep the read-only colour).
bool paintedLocked(const ds::ClientDataSet &rows, int pos, const QString &field, const CompanyFlags &company);

// What one cell shows.
struct CellText {
    QString upper;                 // first line (or the whole cell when wrapped)
    QString lower;                 // second line, over the lower band
    bool band = false;             // the lower band is drawn
    bool wrapped = false;          // the upper text runs over both lines
    Qt::Alignment align = Qt::AlignLeft;
    bool lowerNumber = false;      // the second line is a number (whole or "###") however aligned
    bool red = false;              // text in red
    bool own = true;               // false: the default text of the field
};
// A day as "m/d" over its weekday.
CellText dateText(const QVariant &day);
CellText cellText(const ds::ClientDataSet &rows, int pos, const QString &field, const CompanyFlags &company);

// Number texts of the cells: hours ",0.00", amounts ",0.##" or ",0";
// "0.00" and "0" are left blank, a value past the amount range is "###".
// An amount may be a figure (ds::amount::figure): "###" only when held.
QString hoursText(const QVariant &value);
QString amountText(const QVariant &value, bool fractions);

// Columns the cursor passes over: always to the right, or in the
// direction the user moves.
bool skippedRight(const QString &field);
bool skippedInDirection(const QString &field);

}
