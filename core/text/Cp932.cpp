#include "Cp932.h"

#include <iconv.h>
#include <array>
#include <cerrno>
#include <mutex>

namespace cp932 {

namespace {

// Characters that Unicode keyboards type but CP932 maps to a sibling.
QString foldToCp932Forms(const QString &in)
{
    QString s = in;
    for (QChar &c : s) {
        switch (c.unicode()) {
        case 0x301C: c = QChar(0xFF5E); break; // WAVE DASH -> FULLWIDTH TILDE
        case 0x2212: c = QChar(0xFF0D); break; // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
        case 0x2016: c = QChar(0x2225); break; // DOUBLE VERTICAL LINE -> PARALLEL TO
        case 0x2014: c = QChar(0x2015); break; // EM DASH -> HORIZONTAL BAR
        case 0x00A2: c = QChar(0xFFE0); break;
        case 0x00A3: c = QChar(0xFFE1); break;
        case 0x00AC: c = QChar(0xFFE2); break;
        default: break;
        }
    }
    return s;
}

class Converter {
public:
    Converter(const char *to, const char *from) { cd = iconv_open(to, from); }
    ~Converter() { if (cd != (iconv_t)-1) iconv_close(cd); }
    iconv_t cd;
    std::mutex lock;
};

// Enlarges an output buffer by extra bytes, keeping the write position.
void grow(QByteArray &out, char *&o, size_t &outLeft, qsizetype extra)
{
    const auto used = o - out.data();
    out.resize(out.size() + extra);
    o = out.data() + used;
    outLeft = size_t(out.size() - used);
}

Converter &toCp() { static Converter c("CP932", "UTF-16LE"); return c; }
Converter &fromCp() { static Converter c("UTF-16LE", "CP932"); return c; }

// The whole character at pos of text (a surrogate pair counts as one).
QString characterAt(const QString &text, int pos)
{
    if (pos < 0 || pos >= text.size()) return QString();
    const int len = text.at(pos).isHighSurrogate() && pos + 1 < text.size()
                            && text.at(pos + 1).isLowSurrogate() ? 2 : 1;
    return text.mid(pos, len);
}

// CP932 keeps ASCII as it is, one byte a character.
bool isAscii(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// Encodes one character; returns false when CP932 has no form for it.
bool encodeChars(const QString &s, QByteArray &out, int *badPos)
{
    Converter &c = toCp();
    std::lock_guard<std::mutex> g(c.lock);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    const char *inBase = reinterpret_cast<const char *>(s.utf16());
    size_t inLeft = size_t(s.size()) * 2;
    char *in = const_cast<char *>(inBase);
    out.resize(s.size() * 2 + 4);
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        size_t r = iconv(c.cd, &in, &inLeft, &o, &outLeft);
        if (r == size_t(-1)) {
            if (errno == E2BIG) {
                grow(out, o, outLeft, out.size());
                continue;
            }
            if (badPos) *badPos = int((in - inBase) / 2);
            return false;
        }
    }
    out.resize(o - out.data());
    return true;
}

}

EncodeError::EncodeError(const QString &text, const QString &bad)
    : std::runtime_error("text cannot be encoded in CP932"), m_text(text)
{
    m_message = QStringLiteral("「%1」はこのシステムで扱えない文字を含んでいます。（%2）").arg(text, bad);
}

QByteArray encode(const QString &text)
{
    if (text.isEmpty()) return QByteArray();
    if (isAscii(text)) return text.toLatin1();
    const QString s = foldToCp932Forms(text);
    QByteArray out;
    int bad = 0;
    if (!encodeChars(s, out, &bad))
        throw EncodeError(text, characterAt(text, bad));
    return out;
}

QString decode(const QByteArray &bytes)
{
    if (bytes.isEmpty()) return QString();
    Converter &c = fromCp();
    std::lock_guard<std::mutex> g(c.lock);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray out(bytes.size() * 2 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    QString result;
    while (inLeft > 0) {
        size_t r = iconv(c.cd, &in, &inLeft, &o, &outLeft);
        if (r == size_t(-1)) {
            if (errno == E2BIG) {
                grow(out, o, outLeft, out.size());
                continue;
            }
            // Undecodable byte: emit a replacement character and skip it.
            if (outLeft < 2) grow(out, o, outLeft, 16);
            *o++ = char(0xFD); *o++ = char(0xFF); outLeft -= 2;
            ++in; --inLeft;
            iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    const auto used = o - out.data();
    return QString(reinterpret_cast<const QChar *>(out.constData()), int(used / 2));
}

bool canEncode(const QString &text, QString *bad)
{
    if (text.isEmpty() || isAscii(text)) return true;
    // The same few texts are checked again and again (a row's names on
    // every recalculation): the last ones that passed are remembered.
    thread_local std::array<QString, 4> passed;
    thread_local size_t nextPassed = 0;
    for (const QString &p : passed)
        if (p == text) return true;
    const QString s = foldToCp932Forms(text);
    QByteArray out;
    int pos = 0;
    if (encodeChars(s, out, &pos)) {
        passed[nextPassed] = text;
        nextPassed = (nextPassed + 1) % passed.size();
        return true;
    }
    if (bad) *bad = characterAt(text, pos);
    return false;
}

int byteLength(const QString &text)
{
    if (isAscii(text)) return int(text.size());
    return int(encode(text).size());
}

QString truncate(const QString &text, int maxBytes)
{
    if (maxBytes <= 0) return QString();
    // No character takes more than two bytes.
    if (text.size() * 2 <= maxBytes) return text;
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        const int step = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, step);
        int len;
        try { len = byteLength(ch); } catch (const EncodeError &) { len = 2; }
        if (bytes + len > maxBytes) break;
        bytes += len;
        i += step;
    }
    return text.left(i);
}

}
