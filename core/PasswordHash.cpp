/*
 * Makes and checks the stored form of logon passwords. split() alone decides whether a text has
 * that form, and isHashed(), matches() and toStored() all depend on its answer, so make() must
 * keep producing what split() accepts. A change to the sizes or the iteration count would stop
 * existing stored values from matching.
 */
#include "PasswordHash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace PasswordHash {

namespace {
constexpr QChar kMarker = u'$';
constexpr int kSaltBytes = 6;
constexpr int kKeyBytes = 22;
constexpr int kIterations = 40000;
constexpr int kSaltChars = 8;     // 6 bytes in base64
constexpr int kKeyChars = 30;     // 22 bytes in base64 without padding
constexpr int kLength = 1 + kSaltChars + kKeyChars;
const auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray derive(const QString &password, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kIterations, kKeyBytes);
}

bool decode(const QString &text, int bytes, QByteArray *out)
{
    // Decoding stops at the first bad character instead of skipping it, and the size must be
    // exact.
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != bytes) return false;
    *out = r.decoded;
    return true;
}

bool split(const QString &stored, QByteArray *salt, QByteArray *key)
{
    if (stored.size() != kLength || stored.at(0) != kMarker) return false;
    for (QChar c : stored.mid(1)) {
        if (c.unicode() > 127) return false;
    }
    return decode(stored.mid(1, kSaltChars), kSaltBytes, salt)
        && decode(stored.mid(1 + kSaltChars), kKeyBytes, key);
}
}

QString make(const QString &password)
{
    if (password.isEmpty()) return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    for (char &c : salt) c = char(QRandomGenerator::system()->bounded(256));
    return QString(kMarker) + QString::fromLatin1(salt.toBase64(kBase64))
        + QString::fromLatin1(derive(password, salt).toBase64(kBase64));
}

bool isHashed(const QString &stored)
{
    QByteArray salt, key;
    return split(stored, &salt, &key);
}

bool matches(const QString &stored, const QString &typed)
{
    QByteArray salt, key;
    if (!split(stored, &salt, &key)) return stored == typed;
    const QByteArray got = derive(typed, salt);
    // Compare every byte, whatever the first difference.
    char diff = 0;
    // diff collects the differing bits of all 22 bytes and stays 0 only when every pair agrees;
    // split() has already ensured the length of key.
    for (int i = 0; i < kKeyBytes; ++i) diff |= char(got.at(i) ^ key.at(i));
    return diff == 0;
}

QString toStored(const QString &value)
{
    // Hashing a value that is already hashed would make the real password stop matching when a
    // record is saved again.
    return isHashed(value) ? value : make(value);
}

}
