// The content memo dialog.
#include "training/TF_kyoiku_naiyo.h"

#include "ui/Messages.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Shows the memo on a text, runs the step inside it and gives the flag with the memo's text.
std::pair<bool, QString> runMemo(TF_kyoiku_naiyo &d, const QString &text, const std::function<void(TF_kyoiku_naiyo &)> &step)
{
    d.M_NAIYO->setPlainText(text);
    Msg::Script s;
    // The step takes the place of the modal loop: it shows the memo itself, and its return value
    // stands as the dialog's result.
    s.dialog([&](QDialog *) {
        d.show();
        // setPlainText leaves the cursor at the start, so finding it at the end means that showing
        // the memo moved it.
        EXPECT_TRUE(d.M_NAIYO->textCursor().atEnd());
        step(d);
        return d.result();
    });
    Msg::Exec(&d);
    EXPECT_EQ(s.unexpectedCount(), 0);
    return {d.OkFlg(), d.M_NAIYO->toPlainText()};
}

TEST(ContentMemo, OkGivesTheTextCancelAndEscDoNot)
{
    TF_kyoiku_naiyo d;
    const auto typeMore = [](TF_kyoiku_naiyo &m) { QTest::keyClicks(m.M_NAIYO, u" add"_s); };
    const struct {
        const char *name;
        std::function<void(TF_kyoiku_naiyo &)> close;
        bool ok;
    } cases[] = {
        {"OK", [](TF_kyoiku_naiyo &m) { m.BB_OK->click(); }, true},
        {"cancel", [](TF_kyoiku_naiyo &m) { m.BB_CANCEL->click(); }, false},
        {"Esc", [](TF_kyoiku_naiyo &m) { QTest::keyClick(m.M_NAIYO, Qt::Key_Escape); }, false},
    };
    // One memo serves the three cases in turn, so the flag raised by OK must be down again when
    // cancel and Esc are checked.
    for (const auto &c : cases) {
        const auto [ok, text] = runMemo(d, u"一行目\n二行目"_s, [&](TF_kyoiku_naiyo &m) {
            typeMore(m);
            c.close(m);
        });
        // The typed text is still in the memo after cancel and Esc, so a caller has to go by the
        // flag.
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_FALSE(d.isVisible()) << c.name;
        // The typing went to the end of the text.
        EXPECT_EQ(text, u"一行目\n二行目 add"_s) << c.name;
    }
}

TEST(ContentMemo, ReopenedOnAnotherLineShowsItsTextWithTheFlagLowered)
{
    TF_kyoiku_naiyo d;
    runMemo(d, u"第一の行"_s, [](TF_kyoiku_naiyo &m) { m.BB_OK->click(); });
    ASSERT_TRUE(d.OkFlg());
    const auto [ok, text] = runMemo(d, u"第二の行の内容"_s, [](TF_kyoiku_naiyo &m) {
        // Read before a button is pressed: the flag raised by the first OK has to fall on
        // reopening.
        EXPECT_FALSE(m.OkFlg());
        EXPECT_EQ(m.M_NAIYO->textCursor().position(), m.M_NAIYO->toPlainText().size());
        // Return must go into the text as a line break rather than act as the OK button.
        QTest::keyClick(m.M_NAIYO, Qt::Key_Return);
        m.BB_OK->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, u"第二の行の内容\n"_s);
}

}
