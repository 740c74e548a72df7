/*
 * Drives the print preview window, its print-range dialog and its progress window through their
 * own widgets and actions, and checks paging, zoom, window placement, the printed pages and the
 * saved workbook. The fixture points the registry at a file in a temporary directory, so what one
 * preview stores on closing is found by the next one in the same test, but not by another test.
 * Modal dialogs are answered by a Msg::Script: a test queues a callback with dialog() before it
 * triggers the action that opens the dialog, and the callback fills the fields and returns the
 * result. Printing goes to a PDF whose text is then searched for page marks.
 */
#include "PreviewFixture.h"

#include "platform/Registry.h"
#include "platform/xlsreport/XlsxReader.h"
#include "ui/Messages.h"
#include "ui/PreviewRules.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_print_progress.h"
#include "ui/TF_printout.h"
#include "ui/UpDown.h"
#include "ui/WindowPlace.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QPrinter>
#include <gtest/gtest.h>

#include <optional>

namespace {

class Preview : public ::testing::Test {
protected:
    // The store path is a process-wide setting, so it is set before a test creates a Registry or a
    // preview. A derived fixture that overrides SetUp has to call this one, or it would work on
    // whatever store was set before.
    void SetUp() override { Registry::setStorePath(dir.filePath(QStringLiteral("r.ini"))); }

    // A preview set up the way a report front end does it.
    std::unique_ptr<TF_preview_vb> open(int pages, const QList<int> &detailPages = {}, QWidget *owner = nullptr)
    {
        // Callers declare the owner before the returned pointer, so the preview is destroyed
        // first. Where the owner is the Qt parent, the other order would delete the preview twice.
        auto w = std::make_unique<TF_preview_vb>(owner);
        fillSampleReport(w->XlsReport1, pages, detailPages);
        // The count is read back from the filled report, not taken from the argument, so the
        // filling has to come first.
        w->SetPageCount(w->XlsReport1.page().count());
        w->SetPaperName(w->XlsReport1.paperName(1));
        w->SetPrintName(QStringLiteral("警備員名簿"));
        // Option 301 holds the zoom: a positive value is a percentage, -2 fits the width and -1
        // the whole page. It is set before show(), so a zoom choice found in the store can still
        // replace it.
        w->XlsReport1.option().set(301, -2);
        w->XlsReport1.option().set(302, 1);
        w->show();
        return w;
    }

    // The enabled states of the paging actions, in the same order as the flags of EXPECT_NAV.
    struct Nav { bool first, pre, next, last; };
    static Nav nav(const TF_preview_vb &w)
    {
        return {w.A_FIRST->isEnabled(), w.A_PRE->isEnabled(), w.A_NEXT->isEnabled(), w.A_LAST->isEnabled()};
    }

    // Deleted with its contents when the fixture goes. It also takes the PDFs and workbooks the
    // tests write, so no test finds the output of another.
    QTemporaryDir dir;
};

// Being a macro, it reports a failure at the line of the calling test. The do/while makes it a
// single statement, and the block keeps its variable s out of the test, where a Msg::Script often
// has the same name. It takes the window itself, not a pointer.
#define EXPECT_NAV(w, f, p, n, l)                                              \
    do {                                                                       \
        const auto s = nav(w);                                                 \
        EXPECT_EQ(s.first, f); EXPECT_EQ(s.pre, p);                            \
        EXPECT_EQ(s.next, n); EXPECT_EQ(s.last, l);                            \
    } while (0)

// Returns the first mark of each page in page order, with pdftotext writing to standard output
// because of the "-" argument. A page without a mark adds nothing, so the list can be shorter than
// the PDF. The list is also empty when the tool is not installed, so a test that expects marks has
// to look for the tool first.
QStringList pdfPageMarks(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {pdf, QStringLiteral("-")});
    // Blocks for up to 20 seconds. Output read before the tool has ended could lack the last
    // pages.
    p.waitForFinished(20000);
    QStringList marks;
    // One form feed ends each page; each page holds its own mark.
    for (const QString &page : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        // Exactly two digits are taken, which tells pages 1 to 99 apart. The piece after the last
        // form feed holds no mark and is passed over.
        const auto m = QRegularExpression(QStringLiteral("PAGE-\\d\\d")).match(page);
        if (m.hasMatch()) marks << m.captured();
    }
    return marks;
}

}

// The only page is both the first and the last, so all paging actions are off while saving stays
// possible.
TEST_F(Preview, OnePageReportOpensWithNavigationOffAndItsStatus)
{
    auto w = open(1);
    EXPECT_NAV(*w, false, false, false, false);
    EXPECT_EQ(w->StatusText(0), QStringLiteral("1 / 1"));
    EXPECT_EQ(w->StatusText(1), QStringLiteral("警備員名簿"));
    EXPECT_EQ(w->StatusText(2), QStringLiteral("A4 210 x 297 mm"));
    EXPECT_TRUE(w->A_SAVE->isEnabled());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("プレビュー"));
    EXPECT_EQ(w->minimumSize(), QSize(800, 640));
    EXPECT_EQ(w->A_PRINT->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(w->A_CLOSE->shortcut(), QKeySequence(Qt::Key_F12));
}

// Walks five pages to the end and back, stopping one page before each end, because that is where
// an action would be switched off one step too early or too late.
TEST_F(Preview, PagingEnablesTheActionsOfEachEnd)
{
    auto w = open(5);
    EXPECT_NAV(*w, false, false, true, true);
    EXPECT_EQ(w->StatusText(0), QStringLiteral("1 / 5"));

    // Pages count from 1, so three steps from page 1 lead to page 4, where both directions are
    // still open.
    for (int i = 0; i < 3; ++i) w->A_NEXT->trigger();
    EXPECT_EQ(w->CurrentPage(), 4);
    EXPECT_NAV(*w, true, true, true, true);
    w->A_NEXT->trigger(); // from page count - 1
    EXPECT_EQ(w->CurrentPage(), 5);
    EXPECT_EQ(w->StatusText(0), QStringLiteral("5 / 5"));
    EXPECT_NAV(*w, true, true, false, false);

    w->A_FIRST->trigger();
    EXPECT_EQ(w->StatusText(0), QStringLiteral("1 / 5"));
    EXPECT_NAV(*w, false, false, true, true);
    w->A_LAST->trigger();
    EXPECT_EQ(w->CurrentPage(), 5);
    EXPECT_NAV(*w, true, true, false, false);

    // Three steps back from page 5 lead to page 2, the last place where going back is still
    // possible.
    for (int i = 0; i < 3; ++i) w->A_PRE->trigger();
    EXPECT_EQ(w->CurrentPage(), 2);
    EXPECT_NAV(*w, true, true, true, true);
    w->A_PRE->trigger(); // from page 2
    EXPECT_EQ(w->StatusText(0), QStringLiteral("1 / 5"));
    EXPECT_NAV(*w, false, false, true, true);
}

TEST_F(Preview, ZoomEntriesAndSteps)
{
    // The value of option 301 for each entry, in the order of the box: the two fitted views first,
    // then the percentages.
    const int expected[] = {-2, -1, 50, 75, 100, 150, 200};
    auto w = open(2);
    ASSERT_EQ(w->CB_HI->count(), 7);
    for (int i = 0; i < 7; ++i) {
        w->CB_HI->setCurrentIndex(i);
        // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the test
        // sends it itself to make the window take the choice.
        emit w->CB_HI->activated(i);
        EXPECT_EQ(w->XlsReport1.option().get(301).toInt(), expected[i]) << w->CB_HI->itemText(i).toStdString();
        // A fitted view has no fixed percentage, as it depends on the window size, so only the
        // real percentages are compared.
        if (expected[i] > 0) EXPECT_DOUBLE_EQ(w->ShownZoom(), expected[i]);
    }
    EXPECT_EQ(w->CB_HI->itemText(0), QStringLiteral("横幅"));
    EXPECT_EQ(w->CB_HI->itemText(1), QStringLiteral("全体"));

    w->CB_HI->setCurrentIndex(4);
    emit w->CB_HI->activated(4);
    // 100 + 10 = 110 is not an entry of the box, so the box then shows no choice (-1). Two steps
    // out lead over 100 to 90.
    w->A_ZOOM_IN->trigger();
    EXPECT_EQ(w->XlsReport1.option().get(301).toInt(), 110);
    EXPECT_EQ(w->CB_HI->currentIndex(), -1);
    w->A_ZOOM_OUT->trigger();
    w->A_ZOOM_OUT->trigger();
    EXPECT_EQ(w->XlsReport1.option().get(301).toInt(), 90);

    // From a fitted view the step starts at the zoom shown.
    w->CB_HI->setCurrentIndex(1);
    emit w->CB_HI->activated(1);
    const double whole = w->ShownZoom();
    EXPECT_GT(whole, 10);
    // The zoom shown is rounded before the step is added: 57.4 would give 57 + 10 = 67.
    w->A_ZOOM_IN->trigger();
    EXPECT_EQ(w->XlsReport1.option().get(301).toInt(), qRound(whole) + 10);

    // Steps stay within 10 to 400: 400 + 10 is held at 400, and 15 - 10 = 5 is raised to 10.
    EXPECT_EQ(preview::steppedZoom(400, 0, 10), 400);
    EXPECT_EQ(preview::steppedZoom(15, 0, -10), 10);
}

// The zoom has to follow a resize without a new choice in the box. The width grows by 1300 / 900,
// about 1.44, so the limit of 1.3 leaves some room for parts of the window that do not scale with
// it.
TEST_F(Preview, FitWidthFollowsTheWindowWidth)
{
    auto w = open(1);
    w->CB_HI->setCurrentIndex(0);
    emit w->CB_HI->activated(0);
    w->resize(900, 700);
    const double narrow = w->ShownZoom();
    w->resize(1300, 700);
    const double wide = w->ShownZoom();
    EXPECT_GT(wide, narrow * 1.3);
}

// Opens three previews in turn on one store: with nothing stored, with what the first one stored,
// and with a spoilt zoom value. The inner blocks destroy each preview before the next opens.
TEST_F(Preview, ZoomChoiceAndPlacementComeBackAtTheNextPreview)
{
    QMainWindow main;
    main.setGeometry(40, 50, 1000, 760);
    {
        auto w = open(3, {}, &main);
        // Nothing stored yet: the main window's placement.
        EXPECT_EQ(w->size(), QSize(1000, 760));
        w->CB_HI->setCurrentIndex(5);
        emit w->CB_HI->activated(5);
        w->setGeometry(70, 80, 900, 700);
        // Closing is what writes the zoom choice and the placement, so both are changed before it.
        w->A_CLOSE->trigger();
        EXPECT_FALSE(w->isVisible());
    }
    const Registry reg(TF_preview_vb::RegistryKey());
    // The index in the box is stored, not the percentage: 5 is the entry "150%". The default of -9
    // is no possible index, so a missing value cannot pass as a stored one.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("PreviewSize"), -9), 5);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Width"), 0), 900);
    {
        auto w = open(3, {}, &main);
        EXPECT_EQ(w->CB_HI->currentText(), QStringLiteral("150%"));
        // open() set this option to -2 before showing the window, so the 150 was put there
        // afterwards from the stored choice.
        EXPECT_EQ(w->XlsReport1.option().get(301).toInt(), 150);
        EXPECT_DOUBLE_EQ(w->ShownZoom(), 150);
        EXPECT_EQ(w->size(), QSize(900, 700));
        // Compared with the stored value instead of the 70 given above, because setGeometry places
        // the inner area while x() is the frame's edge, and the two differ once a frame is drawn.
        EXPECT_EQ(w->x(), reg.ReadInteger(QStringLiteral("Left"), -1));
        w->close();
    }
    // An unreadable zoom index falls back to 横幅.
    Registry(TF_preview_vb::RegistryKey()).WriteString(QStringLiteral("PreviewSize"), QStringLiteral("x"));
    auto w = open(1, {}, &main);
    EXPECT_EQ(w->CB_HI->currentIndex(), 0);
    EXPECT_EQ(w->XlsReport1.option().get(301).toInt(), -2);
}

// Ten openings make a drift visible: if the frame's corner and the inner corner were mixed up on
// opening or closing, the window would move by the frame's thickness every time.
TEST_F(Preview, PlacementStaysPutOverManyPrintsAndComesBackOnTheScreen)
{
    QMainWindow main;
    main.setGeometry(40, 50, 1000, 760);
    // Stored: the frame's corner and the inner size.
    Registry reg(TF_preview_vb::RegistryKey());
    // Written once before the loop. Each closing stores the placement again, so from the second
    // round on the preview opens from what the round before it left.
    reg.WriteInteger(QStringLiteral("Left"), 60);
    reg.WriteInteger(QStringLiteral("Top"), 70);
    reg.WriteInteger(QStringLiteral("Width"), 820);
    reg.WriteInteger(QStringLiteral("Height"), 650);
    for (int round = 0; round < 10; ++round) {
        auto w = open(1, {}, &main);
        // A window manager draws its frame after the showing.
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w->frameGeometry().topLeft() == QPoint(60, 70); }, 2000))
            << round << ": " << w->frameGeometry().x() << "," << w->frameGeometry().y();
        EXPECT_EQ(w->size(), QSize(820, 650)) << round;
        w->A_CLOSE->trigger();
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Left"), -1), 60) << round;
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Top"), -1), 70) << round;
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Width"), -1), 820) << round;
    }
    // Only the top is made impossible. The preview has to come down onto the screen while its left
    // edge stays at 60.
    Registry(TF_preview_vb::RegistryKey()).WriteInteger(QStringLiteral("Top"), -400);
    auto w = open(1, {}, &main);
    EXPECT_GE(w->y(), w->screen()->availableGeometry().top());
    EXPECT_EQ(w->x(), 60);
}

// As a clerk opens it: over the shown main window, under a window manager.
class PreviewPlaceUnderWindowManager : public Preview {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns at once, so the base setup does not run, and GoogleTest leaves out
        // the test body as well.
        if (!WindowManager::present()) GTEST_SKIP() << WindowManager::missing();
        Preview::SetUp();
    }
    // The status bar (page counter, title, paper) wholly on the screen.
    static bool statusOnScreen(const TF_preview_vb &w)
    {
        // The bar's position is relative to its parent, so it is mapped to screen coordinates
        // before the comparison. The available geometry leaves out the space taken by task bars
        // and panels.
        const QRect bar(w.SB_COMMENT->mapToGlobal(QPoint(0, 0)), w.SB_COMMENT->size());
        return w.screen()->availableGeometry().contains(bar);
    }
};

// Opened and closed again and again, the preview opens where it was stored,
// at the screen's top edge too, and stores the same place again.
TEST_F(PreviewPlaceUnderWindowManager, OpensWhereItWasStoredAtEveryPrint)
{
    QMainWindow main;
    main.setGeometry(40, 50, 1000, 760);
    main.show();
    // An assertion, because a frame that is not yet in place would make the positions compared
    // below meaningless. The same holds for each preview.
    ASSERT_TRUE(WindowManager::settled(&main));
    // The corners include the top edge (60, 0) and the left edge (0, 40), and two, 12 and 20
    // pixels down, that are close to the top.
    for (const QPoint corner : {QPoint(60, 70), QPoint(60, 0), QPoint(70, 12), QPoint(80, 20), QPoint(0, 40)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y()).toStdString());
        Registry reg(TF_preview_vb::RegistryKey());
        reg.WriteInteger(QStringLiteral("Left"), corner.x());
        reg.WriteInteger(QStringLiteral("Top"), corner.y());
        reg.WriteInteger(QStringLiteral("Width"), 820);
        reg.WriteInteger(QStringLiteral("Height"), 650);
        // The store is written by hand only before the first round, so openings 2 to 4 show
        // whether closing keeps the place.
        for (int round = 0; round < 4; ++round) {
            auto w = open(1, {}, &main);
            ASSERT_TRUE(WindowManager::settled(w.get()));
            // The corner is that of the frame but the size is that of the inner area, just as the
            // stored values are meant.
            EXPECT_EQ(WindowManager::frame(w.get()).topLeft(), corner) << "opening " << round + 1;
            EXPECT_EQ(w->size(), QSize(820, 650)) << "opening " << round + 1;
            EXPECT_TRUE(statusOnScreen(*w));
            w->A_CLOSE->trigger();
            EXPECT_EQ(reg.ReadInteger(QStringLiteral("Left"), -1), corner.x());
            EXPECT_EQ(reg.ReadInteger(QStringLiteral("Top"), -1), corner.y());
        }
    }
}

// Under a main window placed on the whole free area (a first start), with
// nothing stored or with a place stored too large or off the screen, the
// preview's frame and its status bar are on the screen.
TEST_F(PreviewPlaceUnderWindowManager, UnderAMainWindowAsLargeAsTheScreenItsStatusBarIsOnTheScreen)
{
    QMainWindow main;
    const QRect screen = main.screen()->availableGeometry();
    // Placed before it is shown, so the main window already fills the free area when the previews
    // open over it.
    WindowPlace::place(&main, screen);
    main.show();
    ASSERT_TRUE(WindowManager::settled(&main));
    const struct {
        const char *what;
        // Without a value, nothing is written to the store and the preview has to find its own
        // place.
        std::optional<QRect> stored;
    } cases[] = {
        {"nothing stored", std::nullopt},
        {"stored as the main window", WindowPlace::stored(&main)},
        {"stored larger than the screen", QRect(10, 10, screen.width() + 200, screen.height() + 100)},
        {"stored off the screen", QRect(5000, 5000, 820, 650)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Registry reg(TF_preview_vb::RegistryKey());
        // The previews of the case before have stored their placement on closing, so it is cleared
        // before this case writes its own.
        for (const char *v : {"Left", "Top", "Width", "Height"}) reg.DeleteValue(QString::fromLatin1(v));
        if (c.stored) {
            reg.WriteInteger(QStringLiteral("Left"), c.stored->left());
            reg.WriteInteger(QStringLiteral("Top"), c.stored->top());
            reg.WriteInteger(QStringLiteral("Width"), c.stored->width());
            reg.WriteInteger(QStringLiteral("Height"), c.stored->height());
        }
        // The frame of the first opening is the reference for the later ones: once a bad placement
        // is corrected and stored on closing, the next opening must not correct it again to
        // another place.
        QRect first;
        for (int round = 0; round < 3; ++round) {
            auto w = open(3, {}, &main);
            ASSERT_TRUE(WindowManager::settled(w.get()));
            const QRect frame = WindowManager::frame(w.get());
            EXPECT_TRUE(screen.contains(frame)) << "opening " << round + 1 << ": " << frame.x() << "," << frame.y()
                                                << " " << frame.width() << "x" << frame.height();
            EXPECT_TRUE(statusOnScreen(*w)) << "opening " << round + 1;
            if (round == 0) first = frame;
            EXPECT_EQ(frame, first) << "opening " << round + 1;
            w->A_CLOSE->trigger();
        }
    }
}

// A reversed range shrinks to its end, so 5-3 becomes page 3 alone. A start past the last page is
// handled before that: 11-2 of 10 becomes 10-10, not 2-2.
TEST(PrintRange, TypedPagesAreMovedIntoTheReport)
{
    struct Case { int start, end, pages; preview::PageRange want; };
    const Case cases[] = {
        {12, 15, 10, {10, 10}},
        {5, 3, 10, {3, 3}},
        {2, 20, 10, {2, 10}},
        {3, 7, 10, {3, 7}},
        {0, 5, 10, {1, 5}},    // a start of 0 or below is raised to 1
        {-4, 0, 10, {1, 1}},
        {11, 2, 10, {10, 10}}, // past the end first: the end follows the start
    };
    for (const Case &c : cases) {
        EXPECT_EQ(preview::normalizePrintRange(c.start, c.end, c.pages), c.want)
            << c.start << "-" << c.end << " of " << c.pages;
    }
}

namespace {

// The dialog is local to runPrintout, so its answers are copied out before it is destroyed.
struct DialogOutcome {
    bool ok;
    int start, end, copies;
};

// Runs the print-range dialog of a 10-page report showing page 4.
DialogOutcome runPrintout(const std::function<void(TF_printout &)> &fill, Msg::Script &s)
{
    TF_printout d;
    d.SetPageCount(10);
    d.SetCurrentPage(4);
    // Queued before Msg::Exec, which runs it in place of a user's input. OK is clicked after
    // fill(), since the click checks and takes the fields.
    s.dialog([&](QDialog *) {
        d.show();
        fill(d);
        d.BB_OK->click();
        return d.result();
    });
    Msg::Exec(&d);
    return {d.OkFlg(), d.StartPage(), d.EndPage(), d.Copies()};
}

}

TEST(PrintRange, DialogChoicesGiveTheirPages)
{
    struct Case { const char *start, *end; int want0, want1; };
    // Here the pages go through the text fields. " 0" shows that a leading blank is accepted, and
    // the 0 is then raised to 1.
    const Case typed[] = {{"12", "15", 10, 10}, {"5", "3", 3, 3}, {"2", "20", 2, 10}, {" 0", "4", 1, 4}};
    for (const Case &c : typed) {
        Msg::Script s;
        const auto r = runPrintout([&](TF_printout &d) {
            d.RB_PAGE->setChecked(true);
            d.E_START->setText(QLatin1String(c.start));
            d.E_END->setText(QLatin1String(c.end));
            d.E_COPIES->setText(QStringLiteral("3"));
        }, s);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.start, c.want0) << c.start << "-" << c.end;
        EXPECT_EQ(r.end, c.want1) << c.start << "-" << c.end;
        EXPECT_EQ(r.copies, 3);
        // An adjusted range is taken silently: the dialog closes on OK without a message.
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    {
        Msg::Script s;
        // The page comes from SetCurrentPage(4) in runPrintout, so start and end are both 4.
        const auto r = runPrintout([](TF_printout &d) { d.RB_VIEW->setChecked(true); }, s);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.start, 4);
        EXPECT_EQ(r.end, 4);
    }
    {
        Msg::Script s;
        // No choice is made here, so the checks show how the dialog opens: all pages, page fields
        // disabled and one copy.
        const auto r = runPrintout([](TF_printout &d) {
            EXPECT_TRUE(d.RB_ALL->isChecked());
            EXPECT_FALSE(d.E_START->isEnabled());
            d.E_START->setText(QStringLiteral("7")); // ignored while "すべて" is chosen
        }, s);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.start, 1);
        EXPECT_EQ(r.end, 10);
        EXPECT_EQ(r.copies, 1);
    }
}

// In contrast to a page out of range, which is adjusted, text that is no whole number is refused
// with a warning. The dialog stays open and the field at fault gets the focus.
TEST(PrintRange, FieldsThatAreNotWholeNumbersKeepTheDialogOpen)
{
    struct Case { const char *start, *end, *copies, *message, *focus; };
    const Case cases[] = {
        {"1a", "3", "1", "開始ページが正しくありません。", "E_START"},
        {"", "3", "1", "開始ページが正しくありません。", "E_START"},
        {"1", "2.5", "1", "終了ページが正しくありません。", "E_END"},
        {"1", "3", "", "部数が正しくありません。", "E_COPIES"},
    };
    for (const Case &c : cases) {
        Msg::Script s;
        TF_printout d;
        d.SetPageCount(10);
        // Read inside the callback between OK and Cancel, because the dialog is closed by the time
        // Msg::Exec returns.
        bool visibleAfter = false;
        QString focused;
        s.dialog([&](QDialog *) {
            d.show();
            d.RB_PAGE->setChecked(true);
            d.E_START->setText(QString::fromUtf8(c.start));
            d.E_END->setText(QString::fromUtf8(c.end));
            d.E_COPIES->setText(QString::fromUtf8(c.copies));
            d.BB_OK->click();
            visibleAfter = d.isVisible();
            focused = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            // OK was refused, so Cancel is needed to end the dialog and give it a result.
            d.BB_CANCEL->click();
            return d.result();
        });
        Msg::Exec(&d);
        EXPECT_TRUE(visibleAfter) << c.message;
        EXPECT_FALSE(d.OkFlg());
        // The first record is the dialog itself, the second the warning. The assertion guards the
        // access to index 1 below.
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, QString::fromUtf8(c.message));
        EXPECT_EQ(s.records[1].icon, Msg::IconWarning);
        EXPECT_EQ(s.records[1].buttons, Msg::ButtonsOk);
        EXPECT_EQ(focused, QLatin1String(c.focus));
    }
}

// The dialog is never shown or executed, as the enabled states and the step buttons work without
// that.
TEST(PrintRange, PageFieldsFollowThePageChoice)
{
    TF_printout d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("印刷"));
    EXPECT_FALSE(d.E_START->isEnabled());
    EXPECT_FALSE(d.UD_END->isEnabled());
    d.RB_PAGE->setChecked(true);
    EXPECT_TRUE(d.E_START->isEnabled());
    EXPECT_TRUE(d.UD_END->isEnabled());
    // The step buttons stop at their limits and do not wrap round: 10000 stays on a step up, 1
    // stays on a step down.
    d.E_END->setText(QStringLiteral("10000"));
    d.UD_END->step(1);
    EXPECT_EQ(d.E_END->text(), QStringLiteral("10000"));
    d.E_START->setText(QStringLiteral("1"));
    d.UD_START->step(-1);
    EXPECT_EQ(d.E_START->text(), QStringLiteral("1"));
    d.UD_START->step(1);
    EXPECT_EQ(d.E_START->text(), QStringLiteral("2"));
    d.RB_VIEW->setChecked(true);
    EXPECT_FALSE(d.E_START->isEnabled());
}

TEST_F(Preview, PrintsTheChosenRangeWithCopiesOnAPdfPrinter)
{
    // Without the tool, pdfPageMarks returns an empty list, which would look like a failed print.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
    auto w = open(5, {3});
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    w->XlsReport1.printer().setOutputFormat(QPrinter::PdfFormat);
    w->XlsReport1.printer().setOutputFileName(pdf);
    // The PDF printer stands for the one the printer dialog would pick.
    w->A_PRINT->setEnabled(true);

    Msg::Script s;
    // Set by a zero timer that fires once the event loop runs again, after the callback has
    // returned and the job has begun. It stays -1 if no progress window was there.
    int barMax = -1;
    s.dialog([&](QDialog *) {
        F_printout->show();
        F_printout->RB_PAGE->setChecked(true);
        F_printout->E_START->setText(QStringLiteral("2"));
        F_printout->E_END->setText(QStringLiteral("3"));
        F_printout->E_COPIES->setText(QStringLiteral("2"));
        F_printout->BB_OK->click();
        // The progress window shows up with the job.
        QTimer::singleShot(0, [&] { if (F_print_progress) barMax = F_print_progress->PB_NOW->maximum(); });
        return F_printout->result();
    });
    w->A_PRINT->trigger();
    EXPECT_TRUE(s.allUsed());
    EXPECT_EQ(s.unexpectedCount(), 0);
    // Two pages in two copies make 2 * 2 = 4 steps.
    EXPECT_EQ(barMax, 4);
    EXPECT_TRUE(F_print_progress.isNull());
    // The copies come out as whole sets, 2-3-2-3, not 2-2-3-3.
    EXPECT_EQ(pdfPageMarks(pdf), (QStringList{QStringLiteral("PAGE-02"), QStringLiteral("PAGE-03"),
                                              QStringLiteral("PAGE-02"), QStringLiteral("PAGE-03")}));

    // "表示しているページ" while page 4 is shown prints page 4 only.
    for (int i = 0; i < 3; ++i) w->A_NEXT->trigger();
    s.dialog([&](QDialog *) {
        F_printout->show();
        F_printout->RB_VIEW->setChecked(true);
        F_printout->E_COPIES->setText(QStringLiteral("1"));
        F_printout->BB_OK->click();
        return F_printout->result();
    });
    w->A_PRINT->trigger();
    // The second job writes to the same file name, so only its own page is found there.
    EXPECT_EQ(pdfPageMarks(pdf), QStringList{QStringLiteral("PAGE-04")});

    // Cancelled in the range dialog: nothing printed.
    QFile::remove(pdf);
    s.dialog([&](QDialog *) { F_printout->BB_CANCEL->click(); return F_printout->result(); });
    w->A_PRINT->trigger();
    // The PDF of the earlier jobs was removed, so a file here could only come from the cancelled
    // one.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Preview, CancelInTheProgressWindowStopsThePrint)
{
    auto w = open(10);
    const QString pdf = dir.filePath(QStringLiteral("cancel.pdf"));
    w->XlsReport1.printer().setOutputFormat(QPrinter::PdfFormat);
    w->XlsReport1.printer().setOutputFileName(pdf);
    w->A_PRINT->setEnabled(true);
    Msg::Script s;
    s.dialog([&](QDialog *) {
        // The range is left at all pages, so without the cancel all ten would be printed.
        F_printout->BB_OK->click();
        // Pressed while the first sheet is being prepared.
        QTimer::singleShot(0, [] { if (F_print_progress) F_print_progress->BB_CANCEL->click(); });
        return F_printout->result();
    });
    QList<int> counts;
    // Set after open(), this handler notes the counts and passes each call on to the window. The
    // forwarding is needed because the window's OnProgress is where the cancel reaches the stop
    // flag.
    w->XlsReport1.setOnProgress([&](int type, int count, int total, bool &stop) {
        counts << count;
        w->OnProgress(type, count, total, stop);
    });
    w->A_PRINT->trigger();
    // One call comes with count 0 and one with 1. By then the cancel has taken effect, so no call
    // for a second sheet follows.
    EXPECT_EQ(counts, (QList<int>{0, 1}));
    EXPECT_TRUE(F_print_progress.isNull());
    // A stopped job may leave no file at all or one with a single page, and both are accepted.
    const QStringList marks = QFile::exists(pdf) ? pdfPageMarks(pdf) : QStringList{};
    EXPECT_LT(marks.size(), 2);
}

TEST_F(Preview, SavesTheFilledWorkbook)
{
    auto w = open(3);
    const QString path = dir.filePath(QStringLiteral("保存"));
    Msg::Script s;
    QString filter;
    // Nothing is clicked in the file dialog: the callback selects the name and returns Accepted as
    // the result. The filter is noted here, while the dialog still exists.
    s.dialog([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        filter = fd->nameFilters().join(QLatin1Char(';'));
        fd->selectFile(path + QStringLiteral(".xlsx"));
        return int(QDialog::Accepted);
    });
    w->A_SAVE->trigger();
    EXPECT_EQ(filter, QStringLiteral("Excelﾌｧｲﾙ (*.xlsx)"));
    // Reading the file back shows that it is a real workbook, with one sheet for each of the three
    // pages.
    const xls::Book back = xls::XlsxReader::read(path + QStringLiteral(".xlsx"));
    EXPECT_EQ(back.sheets.size(), 3);
    EXPECT_EQ(s.unexpectedCount(), 0);
}
