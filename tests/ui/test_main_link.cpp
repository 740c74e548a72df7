/*
 * Tests how MainLink supplies the working day and the read-only colour, and how WindowSetting
 * keeps flags as words in the registry store. MainLink is given pointers to settings and a window
 * that the tests own, and falls back to defaults while these are not set. The flags go through
 * Registry, which the fixture points at an ini file in a temporary folder, and the key they are
 * written under follows the settings MainLink holds at that moment.
 */
#include "platform/Registry.h"
#include "ui/MainLink.h"
#include "ui/Theme.h"
#include "ui/WindowSetting.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MainLinkSettings : public ::testing::Test {
protected:
    void SetUp() override { Registry::setStorePath(dir.filePath(u"settings.ini"_s)); }
    // The link outlives a test, while the settings it points to are locals of the test body, so it
    // is cleared before the next test can read them.
    void TearDown() override { MainLink::clear(); }
    QTemporaryDir dir;
};

}

TEST_F(MainLinkSettings, WorkingDayFollowsTheDemonstrationData)
{
    EXPECT_EQ(MainLink::today(), QDate::currentDate());   // no main window
    MainSettings s;
    MainLink::set({.settings = &s});
    EXPECT_EQ(MainLink::today(), QDate::currentDate());
    // Changed after set() and still seen, since MainLink reads the settings through the pointer on
    // each call.
    s.SampleFlg = true;
    EXPECT_EQ(MainLink::today(), QDate(2011, 1, 20));
    s.SampleDate = QDate(2012, 3, 31);
    EXPECT_EQ(MainLink::today(), QDate(2012, 3, 31));
}

TEST_F(MainLinkSettings, ReadOnlyColourIsTheSettingWithAMainWindowElseTheTheme)
{
    EXPECT_EQ(MainLink::readOnlyColour(), ui::Theme::current().readOnly);
    MainSettings s;
    s.ReadOnlyColor = 0x0000FF;   // Windows colours hold red in the low byte
    MainLink::set({.settings = &s});
    EXPECT_EQ(MainLink::readOnlyColour(), ui::Theme::current().readOnly);   // settings but no window
    QWidget window;
    MainLink::set({.settings = &s, .window = &window});
    EXPECT_EQ(MainLink::readOnlyColour(), QColor(255, 0, 0));
}

// Only the exact strings "True" and "False" decide the flag. Anything else, such as "true", "1",
// an empty string or an integer value, counts as not stored and gives the fallback.
TEST_F(MainLinkSettings, FlagsReadTheStoredWordsAndElseTheirDefault)
{
    Registry key(Registry::Root + u"\\F_test"_s);
    const struct {
        const char *stored;   // nullptr: no value
        bool dword;           // stored as an integer value
        bool onByDefault, offByDefault;
    } cases[] = {
        {nullptr, false, true, false}, {"True", false, true, true},  {"False", false, false, false},
        {"true", false, true, false},  {"", false, true, false},     {"1", false, true, false},
        {"True", true, true, false},
    };
    for (const auto &c : cases) {
        // Clears what the previous case stored, so that the case without a value really has none.
        key.DeleteValue(u"Flag"_s);
        if (c.dword) key.WriteInteger(u"Flag"_s, 1);
        else if (c.stored) key.WriteString(u"Flag"_s, QString::fromLatin1(c.stored));
        const QString what = c.stored ? QString::fromLatin1(c.stored) : u"(none)"_s;
        EXPECT_EQ((WindowSetting<bool>{.window = u"F_test"_s, .name = u"Flag"_s, .fallback = true}.read()), c.onByDefault)
            << qPrintable(what) << c.dword;
        EXPECT_EQ((WindowSetting<bool>{.window = u"F_test"_s, .name = u"Flag"_s}.read()), c.offByDefault)
            << qPrintable(what) << c.dword;
    }
}

TEST_F(MainLinkSettings, FlagsAreStoredAsTheWordsUnderTheWindowsKey)
{
    const WindowSetting<bool> flag{.window = u"F_test"_s, .name = u"CB_FLAG"_s, .fallback = true};
    flag.write(false);
    EXPECT_EQ(Registry(Registry::Root + u"\\F_test"_s).ReadString(u"CB_FLAG"_s), u"False"_s);
    // The fallback is true, so a false result can only come from the stored word.
    EXPECT_FALSE(flag.read());
    flag.write(true);
    EXPECT_EQ(Registry(Registry::Root + u"\\F_test"_s).ReadString(u"CB_FLAG"_s), u"True"_s);

    // Under the main window's settings root when it has one.
    MainSettings s;
    s.RegistryRoot = u"\\Software\\Other"_s;
    MainLink::set({.settings = &s});
    flag.write(false);
    EXPECT_EQ(Registry(u"\\Software\\Other\\F_test"_s).ReadString(u"CB_FLAG"_s), u"False"_s);
    // The earlier value is untouched, so the last write went to the other root alone.
    EXPECT_EQ(Registry(Registry::Root + u"\\F_test"_s).ReadString(u"CB_FLAG"_s), u"True"_s);
}
