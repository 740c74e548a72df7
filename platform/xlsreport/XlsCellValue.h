#pragma once
#include "platform/AmountLimit.h"

#include <QVariant>

namespace xls {

// A number past the amount range: a held amount.
inline bool isHeldNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return !amountlimit::inRange(double(v.toLongLong()));
    case QMetaType::Float: case QMetaType::Double:
        return !amountlimit::inRange(v.toDouble());
    default:
        return false;
    }
}

// A value as a cell holds it: whole numbers, doubles, dates, texts, or empty.
// A number past the amount range is a held amount: the cell holds "###" for
// it, so no page, preview or saved workbook shows it as a number.
inline QVariant cellValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (isHeldNumber(v)) return amountlimit::notFitting();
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
