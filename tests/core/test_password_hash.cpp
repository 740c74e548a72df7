#include "core/PasswordHash.h"
#include "core/text/Cp932.h"

#include <gtest/gtest.h>

TEST(PasswordHashTest, OneWayFormFitsTheColumnAndIsSalted)
{
    const QString a = PasswordHash::make(QStringLiteral("パスワード1"));
    const QString b = PasswordHash::make(QStringLiteral("パスワード1"));
    EXPECT_EQ(a.size(), 39);
    EXPECT_LE(cp932::byteLength(a), 40);
    EXPECT_TRUE(a.startsWith(u'$'));
    EXPECT_NE(a, b); // each save draws a new salt
    EXPECT_TRUE(PasswordHash::isHashed(a));
    EXPECT_TRUE(PasswordHash::matches(a, QStringLiteral("パスワード1")));
    EXPECT_TRUE(PasswordHash::matches(b, QStringLiteral("パスワード1")));
    EXPECT_FALSE(PasswordHash::matches(a, QStringLiteral("パスワード2")));
    EXPECT_FALSE(PasswordHash::matches(a, QString()));
    EXPECT_FALSE(PasswordHash::matches(a, a)); // the stored form is not a password
    EXPECT_EQ(PasswordHash::toStored(a), a);
}

TEST(PasswordHashTest, OlderClearValuesAreComparedUnchanged)
{
    const QString hashed = PasswordHash::make(QStringLiteral("x"));
    struct Case { QString stored, typed; bool match, hashedForm; };
    const Case cases[] = {
        {QStringLiteral("abc"), QStringLiteral("abc"), true, false},
        {QStringLiteral("abc"), QStringLiteral("ABC"), false, false},
        {QString(), QString(), true, false},                      // no password at all
        {QStringLiteral("$abc"), QStringLiteral("$abc"), true, false},
        // The marker with the wrong length or foreign characters is a clear value.
        {hashed.left(38), hashed.left(38), true, false},
        {hashed.left(38) + u'!', hashed.left(38) + u'!', true, false},
        {hashed.left(38) + u'あ', hashed.left(38) + u'あ', true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PasswordHash::matches(c.stored, c.typed), c.match) << c.stored.toStdString();
        EXPECT_EQ(PasswordHash::isHashed(c.stored), c.hashedForm) << c.stored.toStdString();
    }
    // The next save stores a clear value one-way; an empty one stays empty.
    const QString converted = PasswordHash::toStored(QStringLiteral("abc"));
    EXPECT_TRUE(PasswordHash::isHashed(converted));
    EXPECT_TRUE(PasswordHash::matches(converted, QStringLiteral("abc")));
    EXPECT_TRUE(PasswordHash::toStored(QString()).isEmpty());
}
