#pragma once
#include "platform/xlsreport/XlsReport.h"

#include <QString>

// The preview tests' report: pages of the roster sheet with Japanese text,
// each marked "PAGE-nn" (nn from 01); the pages listed in detailPages come
// from the B4 landscape sheet instead.
QString previewTemplatePath();
void fillSampleReport(XlsReport &rep, int pages, const QList<int> &detailPages = {});
