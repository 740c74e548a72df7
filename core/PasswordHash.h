#pragma once
#include <QString>

// One-way form of the logon passwords (accounts and the company's start-up
// password), short enough for their 40-byte columns:
//   "$" + base64(6-byte salt) + base64(22 bytes of PBKDF2-HMAC-SHA256)
// = 1 + 8 + 30 = 39 ASCII characters (base64 without padding).
// A stored value not of that shape is the clear password of an older
// database: it is compared unchanged, and the next save stores the one-way form.
namespace PasswordHash {

// The one-way form of a password with a new random salt ("" stays "").
QString make(const QString &password);
// True when the stored value is in the one-way form.
bool isHashed(const QString &stored);
// True when the typed password matches the stored value.
bool matches(const QString &stored, const QString &typed);
// The value to store for what the user typed: a value already in the
// one-way form is kept, anything else is turned into it.
QString toStored(const QString &value);

}
