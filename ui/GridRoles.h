#pragma once
#include <Qt>

// Header data roles a grid model answers for its columns (horizontal header):
// the field name of the column (QString) and the column's input-method mode
// (int of ImeMode). GRID_COLWIDTH_CONTROL and GetImeMode read them.
namespace GridRoles {
constexpr int FieldName = Qt::UserRole + 200;
constexpr int ImeMode = Qt::UserRole + 201;
}
