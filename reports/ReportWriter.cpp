/*
 * Runs the frame common to the report writers: options are resolved once at construction, and the
 * life of the preview is delegated to PreviewRun. NewPreview and StartPreview open a print, the
 * pages are filled in between, and A_AFTER_SYORIExecute finishes it. The preview is reached
 * through the global F_preview_vb, so starting a new one first discards the old.
 */
#include "ReportWriter.h"

#include "PreviewRun.h"

#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"

#include <QCoreApplication>

namespace {

ReportOptions &reportWriterOptions()
{
    static ReportOptions options;
    return options;
}

}

const ReportOptions &ReportOptions::current() { return reportWriterOptions(); }

void ReportOptions::use(ReportOptions options) { reportWriterOptions() = std::move(options); }

ReportWriter::ReportWriter(const ReportOptions &options, QObject *parent)
    : QObject(parent),
      ProgramFolder(options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : options.programFolder),
      PrintFolder(options.printFolder.isEmpty() ? TF_preview_vb::PrintFolder() : options.printFolder),
      Recorder(options.recorder)
{
}

void ReportWriter::A_AFTER_SYORIExecute() { PreviewRun::finish(); }

void ReportWriter::RunPages(const std::function<void()> &build)
{
    // Stands outside the try: an error here, or in A_AFTER_SYORIExecute, passes straight to the
    // caller, and under RunCall the preview is then discarded there.
    A_PRE_SYORIExecute();
    try {
        build();
    } catch (...) {
        DiscardPreview();
        throw;
    }
    A_AFTER_SYORIExecute();
}

void ReportWriter::RunBatch(const Batch &batch)
{
    PreviewRun::runBatch(batch, [this] { A_PRE_SYORIExecute(); }, [this] { A_AFTER_SYORIExecute(); });
}

void ReportWriter::DiscardPreview() { PreviewRun::discard(); }

TF_preview_vb *ReportWriter::NewPreview()
{
    PreviewRun::discard();
    F_preview_vb = new TF_preview_vb(MainLink::window());
    return F_preview_vb;
}

void ReportWriter::StartPreview(const QString &templatePath) { PreviewRun::startOrDiscard(templatePath, Recorder); }

bool ReportWriter::RunCall(const PrintFrame &frame, const std::function<void()> &step)
{
    return RunInPrintFrame(frame, [&] {
        // The destructor runs on return and on unwinding alike, after a writer created inside step
        // has already been destroyed.
        struct FreePreview {
            ~FreePreview() { PreviewRun::discard(); }
        } freePreview;
        step();
    });
}

#include "moc_ReportWriter.cpp"
