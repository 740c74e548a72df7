#pragma once
// The two ends of a report built on the preview: the template opened and the
// first page started, then the finished pages shown modally.
#include "platform/xlsreport/XlsReport.h"

#include <QAction>
#include <QString>
#include <functional>

class QAction;
class QObject;
class TF_preview_vb;
namespace ds { class ClientDataSet; }

namespace PreviewRun {

void start(TF_preview_vb *preview, const QString &templatePath, const XlsReport::Recorder &recorder);
void show(TF_preview_vb *preview);

// The same on F_preview_vb: start() discarding the preview when it fails,
// show() with the hourglass and the preview freed in every case, and the
// preview freed unseen.
void startOrDiscard(const QString &templatePath, const XlsReport::Recorder &recorder);
void finish();
void discard();

// A report action of a front end: triggered from a menu, an error of run
// ends in an error box.
QAction *reportAction(QObject *owner, const QString &name, const QString &caption, std::function<void()> run);
// A report action running one of a front end's members; without one it
// stays disabled (its report comes later).
template <class Writer>
QAction *memberAction(Writer *w, const char *name, const char *caption, void (Writer::*run)())
{
    QAction *a = reportAction(w, QString::fromLatin1(name), QString::fromUtf8(caption), [w, run] {
        if (run) (w->*run)();
    });
    if (!run) a->setEnabled(false);
    return a;
}

// Runs build; an error it raises is shown in an error box and the preview
// is discarded unseen. False after an error.
bool guardPages(const std::function<void()> &build);

// The batch frame of the report writers: a progress window "プレビュー作成中",
// start (the writer's A_PRE_SYORI), then for each row of driving, after
// testing the cancel button and letting events through, buildRecord() and
// one step of the progress bar. Then, also after a cancel or an error: the
// progress window closes, finish (A_AFTER_SYORI) shows the pages built,
// closeDatasets() runs and the cursor is restored; an error then passes on.
// With catchRecordFailure an error of a record instead ends the batch with
// its message and the preview discarded (no finish).
struct Batch {
    ds::ClientDataSet *driving = nullptr;
    std::function<void()> buildRecord;
    std::function<void()> closeDatasets;
    bool catchRecordFailure = false;
};
void runBatch(const Batch &batch, const std::function<void()> &start, const std::function<void()> &finish);

}
