#pragma once

#include <QByteArray>
#include <QImage>

namespace xls {

// Decodes JPEG bytes with libjpeg; a null image when they are not a readable JPEG.
// dpiX receives the horizontal density of the file (96 when it gives none).
QImage decodeJpeg(const QByteArray& jpeg, double* dpiX = nullptr);

} // namespace xls
