/*
 * Checks the conversion of text to CP932 and back, the refusal of characters the code page lacks,
 * and the cutting of text to a limit. Lengths and limits count encoded bytes, not characters.
 * canEncode and encode have to agree: the character the first reports is the one the second names
 * in its message.
 */
#include "core/text/Cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, RoundTripsJapaneseAndVendorCharacters)
{
    for (const QString s : {QStringLiteral("佐藤　太郎"), QStringLiteral("①㈱～髙"),
                            QStringLiteral("ｱｲｳ abc 123"), QStringLiteral("黑")}) {
        EXPECT_EQ(cp932::decode(cp932::encode(s)), s) << s.toStdString();
    }
}

TEST(Cp932, ByteLengths)
{
    EXPECT_EQ(cp932::byteLength(QStringLiteral("abc")), 3);
    EXPECT_EQ(cp932::byteLength(QStringLiteral("警備")), 4);
    EXPECT_EQ(cp932::byteLength(QStringLiteral("ｹｲﾋﾞ")), 4); // half-width kana are 1 byte each
    EXPECT_EQ(cp932::byteLength(QString()), 0);
}

TEST(Cp932, RefusesWhatItCannotHold)
{
    EXPECT_THROW(cp932::encode(QStringLiteral("警備😀")), cp932::EncodeError);
    // The refusal names the whole character, both halves of a surrogate pair.
    struct Case { QString text, bad; };
    const Case cases[] = {
        {QStringLiteral("a😀"), QStringLiteral("😀")},
        {QStringLiteral("吉野𠮷家"), QStringLiteral("𠮷")},
        {QStringLiteral("ok😀x"), QStringLiteral("😀")},
        {QStringLiteral("Ω€"), QStringLiteral("€")},
    };
    for (const Case &c : cases) {
        QString bad;
        EXPECT_FALSE(cp932::canEncode(c.text, &bad)) << c.text.toStdString();
        EXPECT_EQ(bad, c.bad) << c.text.toStdString();
        try {
            cp932::encode(c.text);
            // Reached only when encode did not throw; without it a missing refusal would pass
            // unnoticed.
            ADD_FAILURE() << c.text.toStdString();
        } catch (const cp932::EncodeError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("「%1」はこのシステムで扱えない文字を含んでいます。（%2）").arg(c.text, c.bad));
        }
    }
    EXPECT_TRUE(cp932::canEncode(QStringLiteral("〜")));  // wave dash folds to the CP932 tilde
}

TEST(Cp932, TruncateNeverSplitsACharacter)
{
    struct Case { QString in; int max; QString out; };
    // Each kanji takes 2 bytes, so 警備員 needs 6. A limit of 5 leaves one byte over after 警備, and
    // the result stays at 4 bytes instead of ending in half a character.
    const Case cases[] = {
        {QStringLiteral("警備員"), 5, QStringLiteral("警備")},
        {QStringLiteral("警備員"), 6, QStringLiteral("警備員")},
        {QStringLiteral("a警"), 2, QStringLiteral("a")},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const Case &c : cases) EXPECT_EQ(cp932::truncate(c.in, c.max), c.out) << c.in.toStdString();
}
