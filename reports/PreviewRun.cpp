#include "PreviewRun.h"

#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include "ui/WaitCursor.h"

#include <QAction>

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
    struct FreePreview {
        ~FreePreview() { discard(); }
    } freePreview;
    if (F_preview_vb) show(F_preview_vb);
}

QAction *reportAction(QObject *owner, const QString &name, const QString &caption, std::function<void()> run)
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, owner, [run = std::move(run)] {
        try {
            run();
        } catch (const std::exception &e) {
            Msg::Error(QString::fromUtf8(e.what()));
        }
    });
    return a;
}

}
