#pragma once
// The base of the report writers and their one calling protocol.
#include "PreviewRun.h"
#include "platform/xlsreport/XlsReport.h"
#include "ui/ListPrint.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ReportWriter;
class TF_preview_vb;
namespace ds { class ClientDataSet; }

// What a writer starts with. Writers created without their own options take
// current(); tests put theirs in with use() and take them out with use({}).
struct ReportOptions {
    QString programFolder;            // empty: the program's folder
    QString printFolder;              // the templates; empty: print/ in the program's folder
    XlsReport::Recorder recorder;     // handed to the preview's report
    std::function<void(ReportWriter &)> created;   // called on every writer a print creates

    static const ReportOptions &current();
    static void use(ReportOptions options);
};

// One print: the report's name, the action run on a new writer, and the
// calling window's dataset whose current row (keyFields) is located again
// afterwards; its display and those of `frozen` held meanwhile.
template <class W>
struct PrintCall {
    QString printName;
    std::function<void(W &)> action;
    ds::ClientDataSet *dataset = nullptr;
    QStringList keyFields;
    QList<ds::ClientDataSet *> frozen;
    // The calling window's period label.
    QString periodText;
    // Sets what else the report reads, before the action.
    std::function<void(W &)> prepare;
    // Pending input ends by moving the focus here.
    QWidget *focusTarget = nullptr;
    bool partialKey = false;
    // Instead of ReportOptions::current().
    const ReportOptions *options = nullptr;
};

// A report writer: never shown, it hosts report actions. Each action runs
// A_PRE_SYORI (template, layout values and preview title by the print name,
// a new preview begun), fills its pages and ends with A_AFTER_SYORI (the
// preview shown modally and freed).
//
// A print runs through the writer's Run(PrintCall), the one rule of every
// print (RunInPrintFrame): focus, hourglass, datasets frozen and their key
// remembered; a writer created with the options, named, prepared, the action
// run, the writer and any preview left freed; the key located again, the
// datasets and cursor restored; an error shown once, an abort silent.
class ReportWriter : public QObject {
    Q_OBJECT
public:
    explicit ReportWriter(const ReportOptions &options, QObject *parent = nullptr);

    void SetPrintName(const QString &v) { m_printName = v; }
    QString PrintName() const { return m_printName; }

    // The folder the template paths start from: the program's folder.
    QString ProgramFolder;
    // The folder of the templates (print/ beside the program).
    QString PrintFolder;
    // Handed to the preview's report (tests record the engine calls).
    XlsReport::Recorder Recorder;
    // The calling window's period label.
    QString PeriodText;

    virtual void A_PRE_SYORIExecute() = 0;
    virtual void A_AFTER_SYORIExecute();

    // A_PRE_SYORI, build(), A_AFTER_SYORI; an error of build discards the
    // preview unseen and passes on.
    void RunPages(const std::function<void()> &build);
    // The batch frame of PreviewRun::runBatch between A_PRE_SYORI and A_AFTER_SYORI.
    using Batch = PreviewRun::Batch;
    void RunBatch(const Batch &batch);
    // Discards the preview unseen (closed and freed).
    static void DiscardPreview();

protected:
    // A_PRE_SYORI's two ends: a new preview (any old one discarded), then
    // the report started over templatePath (the preview discarded on failure).
    TF_preview_vb *NewPreview();
    void StartPreview(const QString &templatePath);
    // The print around step: the frame of call and the preview left discarded.
    static bool RunCall(const PrintFrame &frame, const std::function<void()> &step);

    // The calling protocol of writer W, kept in current while it runs.
    template <class W>
    static bool RunWriter(const PrintCall<W> &call, QPointer<W> &current)
    {
        const PrintFrame frame{.focusTarget = call.focusTarget,
                               .dataset = call.dataset,
                               .keyFields = call.keyFields,
                               .partialKey = call.partialKey,
                               .frozen = call.frozen};
        return RunCall(frame, [&] {
            const ReportOptions &options = call.options ? *call.options : ReportOptions::current();
            std::unique_ptr<W> writer(new W(options));
            current = writer.get();
            if (options.created) options.created(*writer);
            writer->SetPrintName(call.printName);
            writer->PeriodText = call.periodText;
            if (call.prepare) call.prepare(*writer);
            call.action(*writer);
        });
    }

private:
    QString m_printName;
};
