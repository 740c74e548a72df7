#pragma once
#include <QByteArray>
#include <QString>
#include <stdexcept>

// Conversion between the program's text (QString) and code page 932, the
// byte form of every text column (database charset SJIS_0208) and of the
// CSV and script files.
namespace cp932 {

// Raised for text that code page 932 cannot hold (emoji, rare kanji...).
class EncodeError : public std::runtime_error {
public:
    // bad: the first character that has no CP932 form (both halves of a surrogate pair).
    EncodeError(const QString &text, const QString &bad);
    QString message() const { return m_message; }
    QString text() const { return m_text; }
private:
    QString m_message;
    QString m_text;
};

QByteArray encode(const QString &text);          // throws EncodeError
QString decode(const QByteArray &bytes);         // invalid bytes become U+FFFD
bool canEncode(const QString &text, QString *bad = nullptr);
int byteLength(const QString &text);             // throws EncodeError
// The longest head of text that fits maxBytes, never cutting a character.
QString truncate(const QString &text, int maxBytes);

}
