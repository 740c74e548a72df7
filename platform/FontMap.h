#pragma once
#include <QFont>
#include <QString>

// Maps the Windows font names the windows and reports are designed with to
// the installed IPA fonts: "ＭＳ Ｐゴシック" -> IPAPGothic, "ＭＳ ゴシック" -> IPAGothic,
// "ＭＳ 明朝" -> IPAMincho, "ＭＳ Ｐ明朝" -> IPAPMincho; "OCRB" -> "OCR B"
// (fonts-ocr-b). Other names pass unchanged.
namespace FontMap {
QString family(const QString &windowsName);
QFont font(const QString &windowsName, int pixelSize);
}
