#pragma once
#include <QString>

// Creates a postal-code database at path holding a few addresses (two in
// Chiyoda, one in Sapporo, one in Umeda); returns path. Throws fb::FbError.
QString createSampleZip(const QString &path);
