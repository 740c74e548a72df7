#pragma once
// The two ends of a report built on the preview: the template opened and the
// first page started, then the finished pages shown modally.
#include "platform/xlsreport/XlsReport.h"

#include <QString>
#include <functional>

class QAction;
class QObject;
class TF_preview_vb;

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

}
