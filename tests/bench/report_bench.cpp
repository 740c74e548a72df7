// Fills 50 pages of the roster template, draws each page as the preview does
// and writes them all to a PDF, printing the time of each step.
#include "tests/ui/PreviewFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

// Measures filling, drawing and PDF writing one after another on the same report object, so each
// step works on what the one before left. A failed step prints a message to stderr and returns 1
// before any times are shown.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    constexpr int kPages = 50;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));

    QElapsedTimer all;
    all.start();
    QElapsedTimer t;
    t.start();
    XlsReport rep;
    fillSampleReport(rep, kPages);
    const double fillMs = double(t.nsecsElapsed()) / 1e6;
    // Checked before drawing, since the per-page average below divides by kPages.
    if (rep.page().count() != kPages) {
        std::fprintf(stderr, "%d pages built, %d expected\n", rep.page().count(), kPages);
        return 1;
    }

    t.restart();
    // Page numbers start at 1, so the last one drawn is kPages itself.
    for (int p = 1; p <= kPages; ++p) {
        if (rep.pageImage(p, 100).isNull()) {
            std::fprintf(stderr, "page %d not drawn\n", p);
            return 1;
        }
    }
    const double renderMs = double(t.nsecsElapsed()) / 1e6;

    t.restart();
    if (!rep.writePdf(pdf)) {
        std::fprintf(stderr, "PDF not written\n");
        return 1;
    }
    const double pdfMs = double(t.nsecsElapsed()) / 1e6;
    // Runs from before the report was constructed, so it also includes the checks between the
    // steps.
    const double totalMs = double(all.nsecsElapsed()) / 1e6;

    std::printf("fill %d pages          %8.1f ms\n", kPages, fillMs);
    std::printf("draw %d pages at 100%%  %8.1f ms (%.1f ms a page)\n", kPages, renderMs, renderMs / kPages);
    std::printf("write PDF              %8.1f ms (%lld bytes)\n", pdfMs, QFileInfo(pdf).size());
    std::printf("total                  %8.1f ms\n", totalMs);
    return 0;
}
