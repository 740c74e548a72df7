/*
 * Puts the confirmation board on top of the daily control's test day, with a clock the test can
 * set. SetUp() flags one site and ties the control module's time to the fixture. A test then opens
 * the window through openBoard(), answers its time prompt with a handler from timeDialog() and
 * reads the result from the guards' rows with stamped().
 */
#pragma once
// The on-duty confirmation board over the daily control's day.
#include "DailyControlFixture.h"

#include "control/TF_kado_kakunin.h"
#include "control/TF_kado_kakunin_dakoku.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace dailycontrol {

// R1 at G1 (9:00 to 17:00, guards 1 and 2) on the board at 8:00.
class BoardWindow : public DailyControl {
protected:
    void SetUp() override
    {
        DailyControl::SetUp();
        // The CASE has no ELSE, so G2 and G3 get NULL and only G1 carries the flag.
        exec(u"UPDATE T_GENBA SET KADO_KAKUNIN_FLG = CASE WHEN GENBA_ID = '%1' THEN '1' END"_s.arg(G1));
        lookup->CDS_T_KADO_KAKUNIN.refresh();
        // The member is read on each call, so a test moves the time by assigning clock.
        kansei->now = [this] { return clock; };
    }
    void TearDown() override
    {
        if (TF_kado_kakunin *w = TF_kado_kakunin::instance()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DailyControl::TearDown();
    }
    TF_kado_kakunin *openBoard()
    {
        main->A(u"A_KADO_KAKUNIN"_s)->trigger();
        TF_kado_kakunin *w = TF_kado_kakunin::instance();
        EXPECT_TRUE(w);
        if (w) EXPECT_TRUE(QTest::qWaitFor([w] { return w->isVisible() && w->ReadyFlg; }, 3000));
        return w;
    }
    ds::ClientDataSet &board() { return kansei->CDS_KADO_KAKUNIN; }
    QString meisai(int guardNo)
    {
        // Searches R1 only: guard 3, placed in R2, gives an empty string.
        return committed(u"SELECT MEISAI_ID FROM T_KANSEI_MEISAI WHERE SYAIN_ID = '%1' AND KANSEI_ID = '%2'"_s
                             .arg(guard(guardNo), r1))
            .toString();
    }
    QVariant stamped(const char *column, int guardNo)
    {
        return committed(u"SELECT %1 FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%2'"_s.arg(QString::fromLatin1(column), meisai(guardNo)));
    }
    // Answers the time dialog with a text (or cancels it with an empty one).
    static std::function<int(QDialog *)> timeDialog(const QString &text, QString *proposed = nullptr)
    {
        return [text, proposed](QDialog *d) {
            auto *t = qobject_cast<TF_kado_kakunin_dakoku *>(d);
            if (!t) return int(QDialog::Rejected);
            // Taken before SetText() replaces the text the dialog came up with.
            if (proposed) *proposed = t->Text();
            if (text.isEmpty()) {
                t->Button1->click();
                return int(QDialog::Rejected);
            }
            t->SetText(text);
            t->BB_OK->click();
            return t->result();
        };
    }

    QDateTime clock = QDateTime(Day.date(), QTime(8, 0));
};

}
