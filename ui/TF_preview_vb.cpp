/*
 * Shows a finished report on screen one page at a time, with zooming, paging, saving to an Excel
 * file and printing. The report's option table holds the shared state: 301 is the zoom and 302 the
 * page number. The dialog writes those options and then calls the view's relayout(), which sizes
 * the page widget; painting renders the page image when the cached one no longer fits. The first
 * show runs prepare(), which restores the saved window and zoom settings, and done() writes them
 * back. While printing, the report calls back into OnProgress(), which feeds the progress window
 * and passes on a cancel.
 */
#include "TF_preview_vb.h"

#include "WindowPlace.h"
#include "Messages.h"
#include "PreviewRules.h"
#include "TF_print_progress.h"
#include "TF_printout.h"

#include "platform/Registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

// A QPointer turns null by itself when the dialog is deleted.
QPointer<TF_preview_vb> F_preview_vb;

// The page view: the shown page on a grey desk, centred across, drawn at the
// zoom of option 301 (fit modes follow the view's size).
class PreviewPageView : public QScrollArea {
public:
    // Keeps a reference to the report, not a copy, so options set by the dialog are seen here at
    // the next relayout() or paint.
    explicit PreviewPageView(XlsReport &rep, QWidget *parent)
        : QScrollArea(parent), m_rep(rep), m_page(new Page(this))
    {
        setObjectName(QStringLiteral("XlsReport1"));
        setWidget(m_page);
        // The scroll area must not stretch the page widget, because relayout() gives it the exact
        // size of page plus margins and scrolling depends on that size.
        setWidgetResizable(false);
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setBackgroundRole(QPalette::Dark);
        setFrameShape(QFrame::StyledPanel);
    }

    // The percentage really drawn, which in a fit mode differs from option 301, since that then
    // holds a negative code.
    double zoom() const { return m_zoom; }

    // Recomputes the zoom and the page size after a change of page, zoom or size.
    void relayout()
    {
        const int pageNo = m_rep.option().get(302).toInt();
        // With no valid page the widget shrinks to one pixel and the zoom falls back to 100, so
        // zoom() still returns a usable number.
        if (pageNo < 1 || pageNo > m_rep.pageCount()) {
            m_zoom = 100;
            m_page->resize(1, 1);
            m_page->update();
            return;
        }
        const int mode = m_rep.option().get(301).toInt();
        // The size the viewport would have with no scroll bars, so the result does not depend on
        // whether a bar happens to be showing now.
        const QSize full = maximumViewportSize();
        double z = m_rep.effectiveZoom(full, pageNo);
        // The first zoom assumes no vertical bar. If the page at that zoom is taller than the
        // view, a bar will appear, so the zoom is worked out again for the narrower width.
        if (mode == -2 && pageHeight(pageNo, z) > full.height()) {
            // The vertical scroll bar takes its width from the page.
            z = m_rep.effectiveZoom(full - QSize(verticalScrollBar()->sizeHint().width(), 0), pageNo);
        }
        m_zoom = z;
        const QSizeF mm = m_rep.pageSizeMm(pageNo);
        // Pixels per millimetre at 96 dpi. A page 210 mm wide at 100 % gives 210 * 96 / 25.4 =
        // 793.7, rounded up to 794 pixels, plus the gap on both sides.
        const double ppm = 96.0 / 25.4 * z / 100.0;
        const int gap = gapPx();
        m_page->resize(int(std::ceil(mm.width() * ppm)) + 2 * gap, int(std::ceil(mm.height() * ppm)) + 2 * gap);
        // Dropping the image forces a new rendering even when page number and zoom are unchanged.
        m_cache = QImage();
        m_page->update();
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QScrollArea::resizeEvent(e);
        // Negative values of option 301 are the fit modes; a fixed percentage does not depend on
        // the view's size, so it needs no new layout.
        if (m_rep.option().get(301).toInt() < 0) relayout();
    }

private:
    // The widget inside the scroll area. It holds no page state of its own and reads the zoom and
    // the cached image from the view.
    class Page : public QWidget {
    public:
        explicit Page(PreviewPageView *view) : QWidget(view), m_view(view) {}

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.fillRect(rect(), palette().color(QPalette::Dark));
            XlsReport &rep = m_view->m_rep;
            const int pageNo = rep.option().get(302).toInt();
            if (pageNo < 1 || pageNo > rep.pageCount()) return;
            const double z = m_view->m_zoom;
            // Rendering happens only when the image is missing or was made for another page or
            // zoom, so scrolling and uncovering just redraw the cached image.
            if (m_view->m_cache.isNull() || m_view->m_cachePage != pageNo || m_view->m_cacheZoom != z) {
                m_view->m_cache = rep.pageImage(pageNo, z);
                m_view->m_cachePage = pageNo;
                m_view->m_cacheZoom = z;
            }
            const int gap = m_view->gapPx();
            const QRect page(QPoint(gap, gap), m_view->m_cache.size());
            // Drawn before the page, so that only a 3 pixel shadow stays visible at the right and
            // bottom.
            p.fillRect(page.translated(3, 3), QColor(0x40, 0x40, 0x40));
            p.drawImage(page.topLeft(), m_view->m_cache);
            p.setPen(QColor(0x60, 0x60, 0x60));
            // Puts the frame just outside the image. With a gap of 10 and an image 100 wide, the
            // image covers columns 10 to 109 and the lines fall on 9 and 110.
            p.drawRect(page.adjusted(-1, -1, 0, 0));
        }

    private:
        PreviewPageView *m_view;
    };

    // Margin around the page in pixels from option 304, with negative values treated as 0. It does
    // not grow with the zoom.
    int gapPx() const { return std::max(0, m_rep.option().get(304).toInt()); }
    // Height the page widget would need at the given zoom, both gaps included, using the same
    // formula as relayout() but without rounding up.
    double pageHeight(int pageNo, double zoom) const
    {
        return m_rep.pageSizeMm(pageNo).height() * 96.0 / 25.4 * zoom / 100.0 + 2 * gapPx();
    }

    XlsReport &m_rep;
    Page *m_page;
    double m_zoom = 100;
    QImage m_cache;
    int m_cachePage = 0;
    double m_cacheZoom = 0;
};

QString TF_preview_vb::PrintFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/print");
}

// prepare() reads and writeSettings() writes under this same key, so changing it loses the stored
// placement and zoom choice.
QString TF_preview_vb::RegistryKey()
{
    return Registry::Root + QStringLiteral("\\F_preview_vb");
}

TF_preview_vb::TF_preview_vb(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_preview_vb"));
    setWindowTitle(QStringLiteral("プレビュー"));
    setMinimumSize(800, 640);
    // The status bar below carries the size grip instead.
    setSizeGripEnabled(false);

    // Builds an action owned by the dialog. Those created disabled wait for prepare(), which knows
    // the page count and the printer state.
    auto action = [this](const char *name, const QString &caption, const QString &hint, bool enabled) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setEnabled(enabled);
        return a;
    };
    A_ZOOM_IN = action("A_ZOOM_IN", QStringLiteral("拡大(&I)"), QStringLiteral("拡大します。"), true);
    A_ZOOM_OUT = action("A_ZOOM_OUT", QStringLiteral("縮小(&O)"), QStringLiteral("縮小します。"), true);
    A_FIRST = action("A_FIRST", QStringLiteral("先頭(&F)"), QStringLiteral("先頭のページを表示します。"), false);
    A_PRE = action("A_PRE", QStringLiteral("前へ(&P)"), QStringLiteral("前のページを表示します。"), false);
    A_NEXT = action("A_NEXT", QStringLiteral("次へ(&N)"), QStringLiteral("次のページを表示します。"), false);
    A_LAST = action("A_LAST", QStringLiteral("最後(&L)"), QStringLiteral("最後のページを表示します。"), false);
    A_SAVE = action("A_SAVE", QStringLiteral("保存(&S)"), QStringLiteral("Excelファイルとして保存します。"), false);
    A_PRINTER = action("A_PRINTER", QStringLiteral("プリンタ(&D)"), QStringLiteral("プリンタの設定を行います。"), true);
    A_PRINT = action("A_PRINT", QStringLiteral("印刷 ［F11］"), QStringLiteral("印刷します。"), false);
    A_PRINT->setShortcut(Qt::Key_F11);
    A_CLOSE = action("A_CLOSE", QStringLiteral("閉じる ［F12］"), QStringLiteral("この画面を閉じます。"), true);
    A_CLOSE->setShortcut(Qt::Key_F12);
    for (QAction *a : {A_PRINT, A_CLOSE}) a->setShortcutContext(Qt::WindowShortcut);

    CB_HI = new QComboBox(this);
    CB_HI->setObjectName(QStringLiteral("CB_HI"));
    CB_HI->addItems(preview::zoomEntries());
    CB_HI->setToolTip(QStringLiteral("表示倍率を変更します。"));
    CB_HI->setFocusPolicy(Qt::ClickFocus);
    CB_HI->setMinimumContentsLength(5);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar->addAction(A_ZOOM_IN);
    ToolBar->addAction(A_ZOOM_OUT);
    ToolBar->addWidget(CB_HI);
    ToolBar->addSeparator();
    ToolBar->addAction(A_FIRST);
    ToolBar->addAction(A_PRE);
    ToolBar->addAction(A_NEXT);
    ToolBar->addAction(A_LAST);
    ToolBar->addSeparator();
    ToolBar->addAction(A_SAVE);
    ToolBar->addAction(A_PRINTER);
    ToolBar->addAction(A_PRINT);
    ToolBar->addSeparator();
    ToolBar->addAction(A_CLOSE);

    // The menu names the save "Excel保存"; it follows A_SAVE.
    MainMenu = new QMenuBar(this);
    QMenu *file = MainMenu->addMenu(QStringLiteral("ファイル(&F)"));
    auto *saveItem = new QAction(QStringLiteral("Excel保存"), this);
    saveItem->setStatusTip(A_SAVE->statusTip());
    saveItem->setEnabled(false);
    connect(saveItem, &QAction::triggered, A_SAVE, &QAction::trigger);
    // Copies only the enabled state, so the menu item keeps its own caption. Triggering it runs
    // A_SAVE, so save() is connected in one place.
    connect(A_SAVE, &QAction::changed, saveItem, [this, saveItem] { saveItem->setEnabled(A_SAVE->isEnabled()); });
    file->addAction(A_ZOOM_IN);
    file->addAction(A_ZOOM_OUT);
    file->addSeparator();
    file->addAction(A_FIRST);
    file->addAction(A_PRE);
    file->addAction(A_NEXT);
    file->addAction(A_LAST);
    file->addSeparator();
    file->addAction(saveItem);
    file->addAction(A_PRINTER);
    file->addAction(A_PRINT);
    file->addSeparator();
    file->addAction(A_CLOSE);

    m_view = new PreviewPageView(XlsReport1, this);

    SB_COMMENT = new QStatusBar(this);
    SB_COMMENT->setObjectName(QStringLiteral("SB_COMMENT"));
    SB_COMMENT->setSizeGripEnabled(true);
    const int widths[3] = {80, 200, 50};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(SB_COMMENT);
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        // Only the third panel has a stretch factor, so it takes the width left over by the two
        // fixed ones.
        SB_COMMENT->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    m_panels[0]->setFixedWidth(80);
    m_panels[0]->setAlignment(Qt::AlignCenter);
    m_panels[1]->setFixedWidth(200);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->setMenuBar(MainMenu);
    lay->addWidget(ToolBar);
    lay->addWidget(m_view, 1);
    lay->addWidget(SB_COMMENT);

    // activated is sent only for a choice by the user, so the setCurrentIndex() calls in prepare()
    // and zoomStep() do not set the zoom a second time.
    connect(CB_HI, &QComboBox::activated, this, &TF_preview_vb::zoomBoxChosen);
    connect(A_ZOOM_IN, &QAction::triggered, this, [this] { zoomStep(10); });
    connect(A_ZOOM_OUT, &QAction::triggered, this, [this] { zoomStep(-10); });
    connect(A_FIRST, &QAction::triggered, this, &TF_preview_vb::first);
    connect(A_PRE, &QAction::triggered, this, &TF_preview_vb::previous);
    connect(A_NEXT, &QAction::triggered, this, &TF_preview_vb::next);
    connect(A_LAST, &QAction::triggered, this, &TF_preview_vb::last);
    connect(A_SAVE, &QAction::triggered, this, &TF_preview_vb::save);
    connect(A_PRINTER, &QAction::triggered, this, &TF_preview_vb::choosePrinter);
    connect(A_PRINT, &QAction::triggered, this, &TF_preview_vb::print);
    connect(A_CLOSE, &QAction::triggered, this, &QDialog::close);

    // The callback captures this dialog, so it must be removed before the dialog goes; the
    // destructor does that.
    XlsReport1.setOnProgress([this](int type, int count, int total, bool &stop) {
        OnProgress(type, count, total, stop);
    });

    F_printout = new TF_printout(this);
}

TF_preview_vb::~TF_preview_vb()
{
    XlsReport1.setOnProgress({});
    // The comparison leaves the global pointer alone when it already refers to another preview.
    if (F_preview_vb == this) F_preview_vb = nullptr;
}

int TF_preview_vb::CurrentPage() const
{
    // The page number lives only in option 302, shared with the view. The cast is there because
    // option() cannot be called on a const report; the value is only read.
    return const_cast<XlsReport &>(XlsReport1).option().get(302).toInt();
}

double TF_preview_vb::ShownZoom() const { return m_view->zoom(); }

// Gives an empty string for a panel number outside 0 to 2.
QString TF_preview_vb::StatusText(int panel) const
{
    return panel >= 0 && panel < 3 ? m_panels[panel]->text() : QString();
}

void TF_preview_vb::showEvent(QShowEvent *e)
{
    // Only the first show prepares the window; later shows keep the user's placement, zoom and
    // page.
    if (!m_prepared) prepare();
    QDialog::showEvent(e);
    m_view->relayout();
}

void TF_preview_vb::prepare()
{
    // Also tells writeSettings() that the window holds real settings worth saving.
    m_prepared = true;
    // Zoom box and placement as left by the last preview; the main window's
    // placement when any placement value is missing.
    const Registry reg(RegistryKey());
    const int index = reg.TryReadInteger(QStringLiteral("PreviewSize")).value_or(0);
    // -1 is a valid stored value: zoomStep() leaves it when no entry of the box is selected. A
    // missing value or one past the last entry becomes 0.
    CB_HI->setCurrentIndex(index >= -1 && index < CB_HI->count() ? index : 0);
    const auto top = reg.TryReadInteger(QStringLiteral("Top"));
    const auto left = reg.TryReadInteger(QStringLiteral("Left"));
    const auto width = reg.TryReadInteger(QStringLiteral("Width"));
    const auto height = reg.TryReadInteger(QStringLiteral("Height"));
    // Placed wholly on the screen whatever was stored (WindowPlace fits it):
    // the title, tool and status bars stay in view.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (top && left && width && height) {
        WindowPlace::place(this, QRect(*left, *top, *width, *height));
    } else if (owner) {
        WindowPlace::place(this, WindowPlace::stored(owner));
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(area.width(), 1024), std::min(area.height(), 768));
        // Centres the window. On an area of 1920 x 1040 at the origin, a 1024 x 768 window goes to
        // (959 - 511, 519 - 383) = (448, 136).
        move(area.center() - rect().center());
    }

    // A page count already set is kept; otherwise the report is asked.
    if (m_pageCount <= 0) m_pageCount = XlsReport1.pageCount();
    const bool several = m_pageCount > 1;
    // The buttons and the "1 / n" text assume the preview starts on page 1, so option 302 has to
    // match when the window is first shown.
    setFirstPrevious(false);
    setNextLast(several);
    m_panels[0]->setText(QStringLiteral("1 / ") + QString::number(m_pageCount));
    m_panels[1]->setText(m_printName);
    m_panels[2]->setText(m_paperName);

    A_SAVE->setEnabled(true);
    // When this check fails, printing stays disabled until choosePrinter() succeeds.
    A_PRINT->setEnabled(XlsReport1.checkPrinter(false, this));

    // With no entry selected, option 301 keeps the value it already has.
    if (CB_HI->currentIndex() >= 0) setZoom(preview::zoomOfEntry(CB_HI->currentIndex()));
}

void TF_preview_vb::done(int result)
{
    // Saved before QDialog::done() hides the window, so the placement is read while it is still
    // shown. Closing a visible dialog also passes through here, by way of reject().
    writeSettings();
    QDialog::done(result);
}

void TF_preview_vb::writeSettings()
{
    // A dialog that was never shown must not overwrite the stored settings with its defaults.
    if (!m_prepared) return;
    Registry reg(RegistryKey());
    reg.WriteInteger(QStringLiteral("PreviewSize"), CB_HI->currentIndex());
    WindowPlace::write(reg, this);
}

// Takes a percentage or one of the negative fit modes.
void TF_preview_vb::setZoom(int zoom)
{
    XlsReport1.option().set(301, zoom);
    m_view->relayout();
}

// Does not check the range or touch the paging buttons; the callers do both. The new layout is
// needed because pages may differ in size.
void TF_preview_vb::showPage(int page)
{
    XlsReport1.option().set(302, page);
    m_panels[0]->setText(QString::number(page) + QStringLiteral(" / ") + QString::number(m_pageCount));
    m_view->relayout();
}

void TF_preview_vb::setFirstPrevious(bool on)
{
    A_FIRST->setEnabled(on);
    A_PRE->setEnabled(on);
}

void TF_preview_vb::setNextLast(bool on)
{
    A_NEXT->setEnabled(on);
    A_LAST->setEnabled(on);
}

void TF_preview_vb::zoomBoxChosen(int index)
{
    if (index >= 0) setZoom(preview::zoomOfEntry(index));
}

void TF_preview_vb::zoomStep(int step)
{
    // Passes the shown zoom as well as the option, because in a fit mode the option is a negative
    // code and gives no percentage to step from.
    setZoom(preview::steppedZoom(XlsReport1.option().get(301).toInt(), m_view->zoom(), step));
    // The stepped zoom need not match an entry, so the box is left without a selection.
    CB_HI->setCurrentIndex(-1);
}

void TF_preview_vb::first()
{
    setFirstPrevious(false);
    setNextLast(true);
    showPage(1);
}

void TF_preview_vb::last()
{
    setNextLast(false);
    setFirstPrevious(true);
    showPage(m_pageCount);
}

// On page 2 of 3, page equals m_pageCount - 1, so next and last are disabled, page 3 is shown, and
// first and previous are enabled. Called on the last page, it only corrects the buttons.
void TF_preview_vb::next()
{
    const int page = CurrentPage();
    if (page < m_pageCount) {
        if (page == m_pageCount - 1) setNextLast(false);
        showPage(page + 1);
    } else {
        setNextLast(false);
    }
    setFirstPrevious(true);
}

// Mirror of next(): moving from page 2 to page 1 disables first and previous, and a call on page 1
// changes only the buttons.
void TF_preview_vb::previous()
{
    const int page = CurrentPage();
    if (page > 1) {
        if (page == 2) setFirstPrevious(false);
        showPage(page - 1);
    } else {
        setFirstPrevious(false);
    }
    setNextLast(true);
}

void TF_preview_vb::save()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added when the user types a name without an extension, so "report" is saved as
    // "report.xlsx".
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setNameFilter(QStringLiteral("Excelﾌｧｲﾙ (*.xlsx)"));
    if (Msg::Exec(&dialog) != QDialog::Accepted) return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return;
    try {
        XlsReport1.saveAs(files.first());
    } catch (const xls::XlsError &e) {
        Msg::Error(e.message(), this);
    }
}

void TF_preview_vb::choosePrinter()
{
    // Only ever enables printing; a failed or abandoned choice leaves the action as it was.
    if (XlsReport1.checkPrinter(true, this)) A_PRINT->setEnabled(true);
}

void TF_preview_vb::print()
{
    // Covers calls that do not come through the action, which cannot fire while disabled.
    if (!A_PRINT->isEnabled()) return;
    // Handed over before each run, since the current page may have changed since the dialog was
    // last used.
    F_printout->SetPageCount(m_pageCount);
    F_printout->SetCurrentPage(CurrentPage());
    Msg::Exec(F_printout);
    if (!F_printout->OkFlg()) return;

    auto *progress = new TF_print_progress(this);
    // OnProgress() finds the window through this pointer, so it must be set and shown before
    // printing starts.
    F_print_progress = progress;
    progress->show();
    try {
        XlsReport1.printRange(&XlsReport1.printer(), F_printout->StartPage(), F_printout->EndPage(),
                              F_printout->Copies());
    } catch (const xls::XlsError &e) {
        Msg::Error(e.message(), this);
    }
    // A cancel has already closed the window in OnProgress(). These lines also run after a caught
    // print error, so the window does not stay behind.
    if (progress->isVisible()) progress->close();
    delete progress;
}

void TF_preview_vb::OnProgress(int, int count, int total, bool &stop)
{
    if (XlsReport1.option().get(300).toBool()) return;
    // Progress reported while no progress window is showing is ignored.
    if (!F_print_progress || !F_print_progress->isVisible()) return;
    // A click on cancel is handled by processEvents() at the end of one call, so it is noticed
    // here at the next call, and stop then tells the report to end the job.
    if (F_print_progress->CancelFlg()) {
        stop = true;
        F_print_progress->close();
        return;
    }
    F_print_progress->PB_NOW->setMaximum(total);
    F_print_progress->PB_NOW->setMinimum(0);
    F_print_progress->PB_NOW->setValue(count);
    // Paints at once, because the print job keeps the normal event loop from running. The window
    // is not touched after processEvents() below, since handling events may close it.
    F_print_progress->repaint();
    // Lets "キャンセル" through while the job runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

#include "moc_TF_preview_vb.cpp"
