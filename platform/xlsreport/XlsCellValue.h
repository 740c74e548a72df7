#pragma once
#include "platform/AmountLimit.h"

#include <QVariant>

namespace xls {

// A figure that says whether it is held (amountlimit::Figure).
inline bool isFigure(const QVariant& v) { return v.metaType() == QMetaType::fromType<amountlimit::Figure>(); }

// A held amount: a figure that says it is held, or a bare number of one line
// past the amount range (a line's value past it is held; a sum or a total is
// passed as a Figure, which alone knows whether a held line is in it).
inline bool isHeldNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return false;
    if (isFigure(v)) return v.value<amountlimit::Figure>().held;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return amountlimit::isHeldLine(double(v.toLongLong()));
    case QMetaType::Float: case QMetaType::Double:
        return amountlimit::isHeldLine(v.toDouble());
    default:
        return false;
    }
}

// A value as a cell holds it: whole numbers, doubles, dates, texts, or empty.
// A held amount (isHeldNumber) is "###" in the cell, so no page, preview or
// saved workbook shows it as a number; a figure not held is its number.
inline QVariant cellValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (isHeldNumber(v)) return amountlimit::notFitting();
    if (isFigure(v)) return QVariant(v.value<amountlimit::Figure>().value);
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return QVariant(v.toLongLong());
    case QMetaType::Float: case QMetaType::Double:
        return QVariant(v.toDouble());
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: case QMetaType::Bool:
    case QMetaType::QString:
        return v;
    default:
        return QVariant(v.toString());
    }
}

} // namespace xls
