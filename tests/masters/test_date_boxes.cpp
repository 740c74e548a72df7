// The date boxes of the master dialogs and the unbound date box: a date is
// read whole beside the calendar button, whatever width the dialog gave
// the box (the widths were set for smaller fonts).
#include "MasterDialogFixture.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_syaryo_sub.h"
#include "support/ProgramFont.h"
#include "ui/DateBox.h"
#include "ui/DbControls.h"
#include "ui/NumberFit.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class DateBoxes : public MasterDialogFixture {
protected:
    DateBoxes() : MasterDialogFixture(QStringLiteral("dateboxes")) {}
    // The box shows its whole text: as wide as the font draws it beside
    // the button, and, painted with the caret after it (as after a choice
    // from the calendar), its first character at the left edge.
    static void expectWhole(QLineEdit *e, const QString &text)
    {
        EXPECT_EQ(e->text(), text);
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), NumberFit::textWidth(e))
            << e->objectName().toStdString() << " " << e->width();
        e->setCursorPosition(int(e->text().size()));
        e->grab();
        EXPECT_EQ(e->cursorPositionAt(QPoint(e->contentsRect().left() + 4, e->height() / 2)), 0)
            << e->objectName().toStdString();
    }
};

}

TEST_F(DateBoxes, ADateIsReadWholeInEveryDateBox)
{
    const ProgramFont font;
    const auto vehicle = &MasterDialogFixture::newVehicle;
    const auto guard = &MasterDialogFixture::newGuard;
    const auto site = &MasterDialogFixture::newSite;
    struct Case {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> open;
        const char *edit;
    } cases[] = {
        {"vehicle registration", vehicle, "DBE_TOROKU_DATE"},
        {"vehicle next inspection", vehicle, "DBE_SYAKEN_DATE"},
        {"guard birth", guard, "DBE_BIRTH"},
        {"guard joined", guard, "DBE_NYUSYA"},
        {"guard insurance", guard, "DBE_KENKO_DATE"},
        {"site contract start", site, "DBE_START_DATE"},
        {"site contract end", site, "DBE_END_DATE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> d = c.open();
        showActive(d.get());
        auto *e = d->findChild<DBEdit *>(QString::fromLatin1(c.edit));
        ASSERT_NE(e, nullptr);
        reveal(e);
        ds::ClientDataSet &data = e->dataSet();
        if (data.state() == ds::DataSetState::Browse) data.edit();
        data.fieldByName(QString::fromLatin1(c.edit).mid(4)).setValue(QDateTime(QDate(2088, 8, 28), QTime(0, 0)));
        QCoreApplication::processEvents();
        expectWhole(e, u"2088/08/28"_s);
    }
}

// The unbound box of the condition and period windows, laid out narrower
// than a date.
TEST_F(DateBoxes, TheUnboundBoxWidensToItsDate)
{
    const ProgramFont font;
    QWidget w;
    auto *box = new DateBox(u"開始日"_s);
    box->setFixedWidth(60);
    (new QHBoxLayout(&w))->addWidget(box);
    showActive(&w);
    box->setText(u"2088/08/28"_s);
    expectWhole(box, u"2088/08/28"_s);
}
