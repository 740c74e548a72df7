#pragma once
// The two ends of a report built on the preview: the template opened and the
// first page started, then the finished pages shown modally.
#include "platform/xlsreport/XlsReport.h"

#include <QString>

class TF_preview_vb;

namespace PreviewRun {

void start(TF_preview_vb *preview, const QString &templatePath, const XlsReport::Recorder &recorder);
void show(TF_preview_vb *preview);

}
