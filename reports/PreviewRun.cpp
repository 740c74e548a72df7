/*
 * Carries a report from opening its template to the modal preview, and frees the preview
 * afterwards. A batch runs its start callback, builds one record per driving row while events are
 * let through, then calls its finish callback. F_preview_vb and F_progress are shared globals, so
 * both are tested for null before use where they may have gone.
 */
#include "PreviewRun.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>

namespace PreviewRun {

void start(TF_preview_vb *preview, const QString &templatePath, const XlsReport::Recorder &recorder)
{
    XlsReport &rep = preview->XlsReport1;
    if (recorder) rep.setRecorder(recorder);
    rep.setFileName(templatePath);
    rep.option().set(300, false);
    rep.report().start();
    preview->SetPageCount(1);
}

void show(TF_preview_vb *preview)
{
    XlsReport &rep = preview->XlsReport1;
    // Replaces the running count kept while the pages were built with the number of pages the
    // report really holds.
    preview->SetPageCount(rep.page().count());
    rep.option().set(304, 6);
    rep.option().set(305, false);
    rep.option().set(306, false);
    rep.option().set(307, false);
    rep.option().set(301, -2);
    rep.option().set(308, true);
    rep.option().set(302, 1);
    NormalCursorWhileModal normal;
    Msg::Exec(preview);
}

// The global is cleared before the delete, so code that runs during destruction no longer finds
// the preview. Calling this twice does no harm.
void discard()
{
    if (!F_preview_vb) return;
    TF_preview_vb *preview = F_preview_vb;
    F_preview_vb = nullptr;
    delete preview;
}

void startOrDiscard(const QString &templatePath, const XlsReport::Recorder &recorder)
{
    try {
        start(F_preview_vb, templatePath, recorder);
    } catch (...) {
        discard();
        throw;
    }
}

void finish()
{
    Hourglass hourglass;
    // Frees the preview even when show() throws. Declared after the hourglass, it is destroyed
    // first, so the wait cursor covers the freeing too.
    struct FreePreview {
        ~FreePreview() { discard(); }
    } freePreview;
    if (F_preview_vb) show(F_preview_vb);
}

QAction *reportAction(QObject *owner, const QString &name, const QString &caption, std::function<void()> run)
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(name);
    // Errors are caught inside the slot because Qt does not support exceptions passing through
    // signal delivery. With owner as context, the connection ends when owner is destroyed.
    QObject::connect(a, &QAction::triggered, owner, [run = std::move(run)] {
        try {
            run();
        } catch (...) {
            showCaughtError();
        }
    });
    return a;
}

// ds::Abort is swallowed without a message, but still discards the preview and returns false like
// any other error.
bool guardPages(const std::function<void()> &build)
{
    try {
        build();
        return true;
    } catch (const ds::Abort &) {
    } catch (...) {
        showCaughtError();
    }
    discard();
    return false;
}

namespace {

void letEventsThrough() { QCoreApplication::processEvents(); }

void closeProgress()
{
    if (F_progress) {
        F_progress->close();
        letEventsThrough();
    }
}

}

// Inside this function start and finish are the callbacks passed in, not the namespace functions
// of the same names.
void runBatch(const Batch &batch, const std::function<void()> &start, const std::function<void()> &finish)
{
    // Runs on every way out, also when start or finish throws. The datasets therefore stay open
    // while finish shows the pages.
    struct Finish {
        const Batch &batch;
        ~Finish()
        {
            if (F_progress) F_progress->close();
            if (batch.closeDatasets) batch.closeDatasets();
            QGuiApplication::restoreOverrideCursor();
        }
    };
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Finish cleanUp{batch};

    F_progress = new TF_progress(MainLink::window());
    F_progress->setWindowTitle(QStringLiteral("プレビュー作成中"));
    F_progress->SetCancelFlg(false);
    F_progress->show();
    letEventsThrough();
    ds::ClientDataSet &driving = *batch.driving;
    F_progress->PB_NOW->setRange(0, driving.recordCount());
    F_progress->repaint();

    start();
    auto records = [&] {
        driving.first();
        while (!driving.eof()) {
            // The pointer is tested again for each row because the events let through may have
            // closed the window. A cancel only leaves the loop, so it counts as success and finish
            // still runs.
            if (!F_progress || F_progress->CancelFlg()) {
                closeProgress();
                break;
            }
            letEventsThrough();
            batch.buildRecord();
            if (F_progress) {
                F_progress->SetCount(F_progress->Count() + 1);
                F_progress->PB_NOW->setValue(F_progress->Count());
                F_progress->repaint();
            }
            driving.next();
        }
        closeProgress();
    };
    if (batch.catchRecordFailure) {
        if (guardPages(records)) finish();
        return;
    }
    try {
        records();
    } catch (...) {
        // The pages built so far are shown, then the error passes on.
        closeProgress();
        finish();
        throw;
    }
    finish();
}

}
