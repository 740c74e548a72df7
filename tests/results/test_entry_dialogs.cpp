// The small dialogs of the result entry: options, break allocation and the
// basic-pay kind.
#include "results/TF_jisseki_sub_kyukei_tenki.h"
#include "results/TF_jisseki_syain_sub_option.h"
#include "results/TF_k_kihon_kyu.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Drives three small dialogs as a user would, with clicks and key presses, and reads the outcome
// from their public widgets and result fields. Values are put in first, the dialog is shown
// without blocking, and OK or Cancel then decides OkFlg. Where OK may be refused, a message script
// has to be in place before the click so that the warning is answered and recorded.
TEST(EntryOptions, BreakCopyGoesWithThePatternCopy)
{
    TF_jisseki_syain_sub_option d;
    d.SetOptions({.EnterKeyCopy = false, .TeateRead = true, .SeikyuCopy = true, .KyukeiCopy = true, .TeatePanel = true});
    d.show();
    EXPECT_TRUE(d.CB_KYUKEI_JIKAN_COPY_FLG->isEnabled());
    QTest::mouseClick(d.CB_S_PATTERN_CD_COPY_FLG, Qt::LeftButton);
    EXPECT_FALSE(d.CB_KYUKEI_JIKAN_COPY_FLG->isChecked());
    EXPECT_FALSE(d.CB_KYUKEI_JIKAN_COPY_FLG->isEnabled());
    // Ticking the pattern copy again frees the break option but does not bring its tick back; the
    // user has to choose it anew.
    QTest::mouseClick(d.CB_S_PATTERN_CD_COPY_FLG, Qt::LeftButton);
    EXPECT_TRUE(d.CB_KYUKEI_JIKAN_COPY_FLG->isEnabled());
    EXPECT_FALSE(d.CB_KYUKEI_JIKAN_COPY_FLG->isChecked());
    QTest::mouseClick(d.BB_OK, Qt::LeftButton);
    EXPECT_TRUE(d.OkFlg);
    const JissekiSyainOptions o = d.Options();
    EXPECT_FALSE(o.EnterKeyCopy);
    EXPECT_TRUE(o.TeateRead);
    EXPECT_TRUE(o.SeikyuCopy);
    EXPECT_FALSE(o.KyukeiCopy);
    EXPECT_TRUE(o.TeatePanel);

    // A break option handed in without the pattern option does not stay on.
    TF_jisseki_syain_sub_option e;
    // Checked before the dialog is shown: SetOptions itself has to clear the break option, not
    // just the click handler.
    e.SetOptions({.SeikyuCopy = false, .KyukeiCopy = true});
    EXPECT_FALSE(e.Options().KyukeiCopy);
    e.show();
    QTest::mouseClick(e.BB_CANCEL, Qt::LeftButton);
    EXPECT_FALSE(e.OkFlg);
}

// The total follows the two pay boxes while they are filled, and OK is accepted when it equals the
// billing break. A refusal leaves the dialog open with one warning.
TEST(BreakAllocation, TheSplitMustMakeTheBillingBreak)
{
    struct Case {
        const char *billing, *day, *night;
        const char *total;
        bool accepted;
        double dayBreak, nightBreak;
    };
    // 1 + 0.25 = 1.25 differs from 1.5 and is refused. Two empty boxes give an empty total, not 0,
    // which matches just an empty billing break.
    const Case cases[] = {
        {"1.5", "1", "0.5", "1.5", true, 1, 0.5},
        {"1.5", "1", "0.25", "1.25", false, 0, 0},
        {"", "", "", "", true, 0, 0},          // both emptied: total empty
        {"1.5", "", "", "", false, 0, 0},
        {"1", "x", "1", "1", true, 0, 1},      // a text that is no number counts as 0
        {"0.75", "0.5", "0.25", "0.75", true, 0.5, 0.25},
    };
    for (const Case &c : cases) {
        TF_jisseki_sub_kyukei_tenki d;
        d.E_S_KYUKEI_JIKAN->setText(QString::fromUtf8(c.billing));
        d.show();
        // A first value that is replaced at once. Setting an empty box to empty text signals no
        // change, so without it the emptied cases would not show that the total follows.
        d.E_K_KYUKEI_JIKAN_D->setText(u"9"_s);
        d.E_K_KYUKEI_JIKAN_D->setText(QString::fromUtf8(c.day));
        d.E_K_KYUKEI_JIKAN_N->setText(QString::fromUtf8(c.night));
        EXPECT_EQ(d.E_K_KYUKEI_JIKAN->text(), QString::fromUtf8(c.total)) << c.day << "+" << c.night;
        Msg::Script script;
        script.answer(Msg::Ok);
        QTest::mouseClick(d.BB_OK, Qt::LeftButton);
        EXPECT_EQ(d.OkFlg, c.accepted) << c.billing;
        if (c.accepted) {
            EXPECT_TRUE(script.records.isEmpty());
            EXPECT_DOUBLE_EQ(d.K_KYUKEI_JIKAN_D, c.dayBreak);
            EXPECT_DOUBLE_EQ(d.K_KYUKEI_JIKAN_N, c.nightBreak);
        } else {
            // Stops here if nothing was recorded, since the next lines read the first record.
            ASSERT_EQ(script.records.size(), 1);
            EXPECT_EQ(script.records[0].text, u"請求休憩時間と給与休憩時間が一致しません。"_s);
            EXPECT_EQ(script.records[0].icon, Msg::IconWarning);
            EXPECT_TRUE(d.isVisible());
        }
    }
}

// Covers a fixed list for the kind, a number box that filters keys, and an OkFlg that does not
// survive into the next showing.
TEST(BasicPayKind, KindFromTheListAndADigitsOnlyMultiplier)
{
    TF_k_kihon_kyu d;
    d.CB_K_CAL_KUBUN->addItems({u"隊員の日給"_s, u"時間額A"_s});
    d.CB_K_CAL_KUBUN->setCurrentIndex(1);
    d.E_K_KIHON_RITSU->setText(u"1"_s);
    d.show();
    EXPECT_FALSE(d.CB_K_CAL_KUBUN->isEditable());
    d.E_K_KIHON_RITSU->clear();
    // Typed key by key because setText bypasses an input filter. The letters and the minus sign
    // are dropped, which leaves 1.25.
    QTest::keyClicks(d.E_K_KIHON_RITSU, u"a1.2x-5"_s);
    EXPECT_EQ(d.E_K_KIHON_RITSU->text(), u"1.25"_s);
    QTest::mouseClick(d.BB_OK, Qt::LeftButton);
    EXPECT_TRUE(d.OkFlg);
    EXPECT_EQ(d.CB_K_CAL_KUBUN->currentText(), u"時間額A"_s);
    // Shown again while OkFlg is still true from the OK click; without the reset a later Cancel
    // would look like an acceptance.
    d.show();
    EXPECT_FALSE(d.OkFlg);   // cleared on showing
    QTest::mouseClick(d.BB_CANCEL, Qt::LeftButton);
    EXPECT_FALSE(d.OkFlg);
}

}
