/*
 * Works out what the shift table shows and allows, from plain values and without touching the
 * database. dayCell condenses a day's placements into text and marks, guardQuery builds the SQL
 * for the guards, and markActions and enabledActions describe the commands. The last two are tied
 * together only by the action names, which must be spelled alike in both.
 */
#include "ShiftCells.h"

#include "KanseihyoCells.h"

#include "ui/ConditionSql.h"

using namespace Qt::StringLiterals;

namespace shift {

namespace {
const QString Space = QStringLiteral("　");
}

Cell dayCell(const QList<Placement> &placements, const QString &mark, const CellOptions &o)
{
    Cell cell;
    cell.count = int(placements.size());
    QStringList lines;
    for (const Placement &p : placements) {
        QString line = p.GENBA_CD;
        if (o.site) line += Space + p.GENBA_NAME;
        if (o.client) line += Space + p.CUST_NAME;
        if (o.times) line += Space + kanseihyo::clock(p.JOBAN) + QLatin1Char('-') + kanseihyo::clock(p.GEBAN);
        if (o.other) {
            if (p.cancelled) line += u"　中止"_s;
            if (p.confirmed) line += u"　確定"_s;
            if (!p.MINARAI_FLG.isEmpty()) line += Space + p.MINARAI_FLG;
            if (!p.BIKOU.isEmpty()) line += u"　["_s + p.BIKOU + QLatin1Char(']');
        }
        lines << line;
        // One marked placement marks the whole cell, even when the "other" option keeps the mark
        // out of the text.
        cell.results = cell.results || p.results;
        cell.cancelled = cell.cancelled || p.cancelled;
        cell.confirmed = cell.confirmed || p.confirmed;
    }
    cell.text = lines.join(QStringLiteral("\r\n"));
    // The line break is added only after existing text: two placements and "休" give three lines
    // with count 2, the mark alone gives one line with count 0.
    if (!mark.isEmpty()) cell.text += (cell.text.isEmpty() ? QString() : QStringLiteral("\r\n")) + mark;
    return cell;
}

QString guardQuery(const SqlConditions &conditions, bool byKey)
{
    // Keeps guards whose TAISYA is null or not before S_DATE. ORDER BY is appended directly after
    // the condition terms, so these must end in a way that keeps the words apart.
    return QStringLiteral("SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.MINARAI_FLG, S.SYOZOKU_ID,"
                          " Z.SYOZOKU_NAME FROM T_SYAIN S JOIN T_SYOZOKU Z ON S.SYOZOKU_ID = Z.SYOZOKU_ID"
                          " WHERE (S.TAISYA >= :S_DATE OR S.TAISYA IS NULL) ")
           + conditions.andTerms()
           + (byKey ? QStringLiteral("ORDER BY S.SYAIN_ID") : QStringLiteral("ORDER BY S.SYAIN_CD"));
}

QList<GridWindowDeclaration::Action> markActions(const QList<QAction **> &members,
                                                 const std::function<void(const QString &)> &mark)
{
    // Each entry holds the action name, the caption and the mark handed to the callback.
    static const char *const names[][3] = {{"A_NON", "なし", ""},        {"A_KYUJITSU", "休日", "休"},
                                           {"A_KYUJITSU_FUKA", "希望休", "希望休"}, {"A_YUKYU", "有休", "有休"},
                                           {"A_AM", "午前有休", "午前有休"},   {"A_PM", "午後有休", "午後有休"}};
    QList<GridWindowDeclaration::Action> actions;
    // The bound must match the number of entries above, and members must come in the same order; a
    // shorter list yields null pointers. Each callback holds its own copies of mark and text, so
    // it can outlive this call.
    for (int i = 0; i < 6; ++i)
        actions.append({members.value(i), QString::fromLatin1(names[i][0]), QString::fromUtf8(names[i][1]), {}, {},
                        [mark, m = QString::fromUtf8(names[i][2])] { mark(m); }});
    return actions;
}

QStringList enabledActions(Spot spot)
{
    // A_KINMU_YOTEI is enabled along with the marks although markActions does not declare it.
    const QStringList marks = {QStringLiteral("A_NON"), QStringLiteral("A_KYUJITSU"), QStringLiteral("A_KYUJITSU_FUKA"),
                               QStringLiteral("A_YUKYU"), QStringLiteral("A_AM"), QStringLiteral("A_PM"),
                               QStringLiteral("A_KINMU_YOTEI")};
    QStringList on;
    // Without guards even search and export stay off.
    if (spot == Spot::NoGuards) return on;
    on << QStringLiteral("A_SERCH") << QStringLiteral("A_EXCEL");
    switch (spot) {
    case Spot::NoGuards:
    case Spot::TotalsRow: break;
    case Spot::TotalsColumn: on << QStringLiteral("A_SYAIN_INFO"); break;
    // Editing, deleting and the two control windows are offered only here; an empty day still
    // allows inserting and marking.
    case Spot::DayWithText:
        on << QStringLiteral("A_INSERT") << QStringLiteral("A_EDIT") << QStringLiteral("A_DELETE")
           << QStringLiteral("A_SYAIN_INFO") << QStringLiteral("A_M_KANSEI") << QStringLiteral("A_D_KANSEI") << marks;
        break;
    case Spot::EmptyDay: on << QStringLiteral("A_INSERT") << QStringLiteral("A_SYAIN_INFO") << marks; break;
    }
    return on;
}

}
