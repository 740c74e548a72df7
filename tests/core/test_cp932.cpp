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
    try {
        cp932::encode(QStringLiteral("a😀"));
    } catch (const cp932::EncodeError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("扱えない文字")));
    }
    QChar bad;
    EXPECT_FALSE(cp932::canEncode(QStringLiteral("ok😀"), &bad));
    EXPECT_TRUE(cp932::canEncode(QStringLiteral("〜")));  // wave dash folds to the CP932 tilde
}

TEST(Cp932, TruncateNeverSplitsACharacter)
{
    struct Case { QString in; int max; QString out; };
    const Case cases[] = {
        {QStringLiteral("警備員"), 5, QStringLiteral("警備")},
        {QStringLiteral("警備員"), 6, QStringLiteral("警備員")},
        {QStringLiteral("a警"), 2, QStringLiteral("a")},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const Case &c : cases) EXPECT_EQ(cp932::truncate(c.in, c.max), c.out) << c.in.toStdString();
}
