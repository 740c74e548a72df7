// The invoice editor's print and workbook export.
#include "TF_seikyu_sub.h"

#include "TDM_db_seikyu.h"
#include "TF_ap_seikyu.h"
#include "TF_seikyu_p_option.h"
#include "TF_xls_seikyu.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/Attempt.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The editor's pending edits, into the datasets only.
void postPending(TDM_db_seikyu &m)
{
    // A dataset that is closed or not being edited is skipped. The three line datasets are posted
    // before CDS_SEIKYU, and a post that throws stops the rest.
    for (ds::ClientDataSet *d : {&m.CDS_S_BETTO, &m.CDS_S_NINKU, &m.CDS_S_MIDASHI, &m.CDS_SEIKYU})
        if (d->isActive() && d->isEditing())
            d->post();
}

}

void TF_seikyu_sub::A_CONFIGExecute()
{
    ds::ClientDataSet &invoice = DM_db_seikyu->CDS_SEIKYU;
    TF_seikyu_p_option dialog(this);
    dialog.LoadFrom(invoice);
    Msg::Exec(&dialog);
    if (dialog.OkFlg) dialog.StoreTo(invoice);
}

void TF_seikyu_sub::A_PRINTExecute()
{
    TDM_db_seikyu &m = *DM_db_seikyu;
    // Posting comes first so that a row still being edited is in its dataset before PRINTABLE is
    // asked and the report runs. If a post fails, nothing is printed.
    if (!attempt([&] {
        postPending(m);
    }, this)) return;
    if (!m.PRINTABLE()) return;
    TF_ap_seikyu::Run({.printName = QStringLiteral("請求書"),
                       .action = &TF_ap_seikyu::A_SEIKYUSYOExecute,
                       .dataset = &m.CDS_S_MIDASHI,
                       .keyFields = {QStringLiteral("S_MIDASHI_ID")},
                       .frozen = {&m.CDS_S_NINKU, &m.CDS_S_BETTO}});
}

void TF_seikyu_sub::A_EXCELExecute()
{
    TDM_db_seikyu &m = *DM_db_seikyu;
    if (!attempt([&] {
        postPending(m);
    }, this)) return;
    if (!m.PRINTABLE()) return;
    Registry key(MainLink::settingsKey(QStringLiteral("F_seikyu_sub")));
    QString last = key.ReadString(QStringLiteral("XlsPath"));
    // Only the folder of this path is used below, so test.xlsx is never offered; the dialog
    // suggests 請求書.xlsx.
    if (last.isEmpty()) last = MainHelpers::GetMyDocFolderPath() + QStringLiteral("/test.xlsx");

    ds::ClientDataSet &h = m.CDS_S_MIDASHI;
    // Null when the headings are closed or empty. The export may move the cursor, and this id
    // brings it back afterwards.
    const QVariant heading = h.isActive() && !h.isEmpty() ? h.fieldByName(QStringLiteral("S_MIDASHI_ID")).value() : QVariant();
    for (ds::ClientDataSet *d : {&h, &m.CDS_S_NINKU, &m.CDS_S_BETTO}) d->disableControls();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    QString failure;
    auto *writer = new TF_xls_seikyu;
    F_xls_seikyu = writer;
    try {
        writer->SetPrintName(QStringLiteral("請求書"));
        writer->SetFileName(QString());
        writer->SaveDialog1->setDirectory(QFileInfo(last).absolutePath());
        writer->SaveDialog1->selectFile(QStringLiteral("請求書.xlsx"));
        // Override cursors stack in Qt: the arrow covers the wait cursor while the dialog is up,
        // and the restore after it uncovers the wait cursor again.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool chosen = Msg::Exec(writer->SaveDialog1) == QDialog::Accepted
            && !writer->SaveDialog1->selectedFiles().isEmpty();
        QGuiApplication::restoreOverrideCursor();
        if (chosen) {
            const QString path = writer->SaveDialog1->selectedFiles().first();
            repaint();
            if (MainHelpers::XLS_OPENED_CHK(path)) {
                QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
                Msg::Warning(path + QStringLiteral("は使用されているので作成できません。"), this);
                QGuiApplication::restoreOverrideCursor();
            } else {
                writer->SetFileName(path);
                writer->A_SEIKYUSYOExecute();
                // Reached only when the export has not thrown, so a failed export leaves the
                // remembered path alone.
                key.WriteString(QStringLiteral("XlsPath"), path);
                // OpenWorkbook, when set, takes the place of the shell.
                if (OpenWorkbook) OpenWorkbook(path);
                else Shell::OpenFile(path);
            }
        }
    } catch (const ds::Abort &) {
    } catch (...) {
        // An Abort ends quietly. Any other error is kept as text and shown last, once the writer
        // is gone, the controls are on and the wait cursor is off.
        failure = caughtErrorText();
    }
    delete writer;
    F_xls_seikyu = nullptr;
    // The cursor is put back while the controls are still disabled, so they do not follow these
    // moves.
    if (h.isActive()) {
        if (heading.isNull()) h.first();
        else h.locate(QStringLiteral("S_MIDASHI_ID"), heading);
    }
    // Enabled in the reverse of the order in which they were disabled.
    for (ds::ClientDataSet *d : {&m.CDS_S_BETTO, &m.CDS_S_NINKU, &h}) d->enableControls();
    QGuiApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) Msg::Error(failure, this);
}
