/*
 * Sets up the results report actions and the steps they share. A table keyed by print title
 * supplies template, paper and paging values; A_PRE_SYORIExecute copies the matching row into the
 * writer and the new preview, and RunRowReport later pages a dataset with those stored values.
 * Preparation therefore has to come before the pages. Run and RunOnRows are the static ways in,
 * and both pass F_ap_jisseki on to RunWriter.
 */
#include "TF_ap_jisseki.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetError.h"
#include "reports/ListPaging.h"
#include "reports/PreviewRun.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCoreApplication>

QPointer<TF_ap_jisseki> F_ap_jisseki;

TF_ap_jisseki::TF_ap_jisseki(const ReportOptions &options, QObject *parent) : ReportWriter(options, parent)
{
    setObjectName(QStringLiteral("F_ap_jisseki"));
    using T = TF_ap_jisseki;
    A_PRE_SYORI = addAction(QStringLiteral("A_PRE_SYORI"), QStringLiteral("印刷前処理"), &T::A_PRE_SYORIExecute);
    A_AFTER_SYORI = addAction(QStringLiteral("A_AFTER_SYORI"), QStringLiteral("印刷後処理"), &T::A_AFTER_SYORIExecute);
    A_JISSEKI_GENBA = addAction(QStringLiteral("A_JISSEKI_GENBA"), QStringLiteral("実績入力チェックリスト"),
                                &T::A_JISSEKI_GENBAExecute);
    A_JISSEKI_SYAIN = addAction(QStringLiteral("A_JISSEKI_SYAIN"), QStringLiteral("隊員別実績入力チェックリスト"),
                                &T::A_JISSEKI_SYAINExecute);
    A_T_KAKUNIN = addAction(QStringLiteral("A_T_KAKUNIN"), QStringLiteral("手当確認表"), &T::A_T_KAKUNINExecute);
    A_KINMUJISSEKI = addAction(QStringLiteral("A_KINMUJISSEKI"), QStringLiteral("勤務実績表"), &T::A_KINMUJISSEKIExecute);
    A_JISSEKI_GENBA_MEISAI = addAction(QStringLiteral("A_JISSEKI_GENBA_MEISAI"), QStringLiteral("実績入力明細表"),
                                       &T::A_JISSEKI_GENBA_MEISAIExecute);
    A_JISSEKI_SYAIN_MEISAI = addAction(QStringLiteral("A_JISSEKI_SYAIN_MEISAI"), QStringLiteral("隊員別実績入力明細表"),
                                       &T::A_JISSEKI_SYAIN_MEISAIExecute);
    A_ZANGYO_KAKUNIN = addAction(QStringLiteral("A_ZANGYO_KAKUNIN"), QStringLiteral("時間外労働確認表"),
                                 &T::A_ZANGYO_KAKUNINExecute);
}

TF_ap_jisseki::~TF_ap_jisseki()
{
    // The comparison leaves another registered writer in place. QPointer would clear itself only
    // in the QObject destructor, so this makes the global null before the base destructors run.
    if (F_ap_jisseki == this) F_ap_jisseki = nullptr;
}

// The lambda keeps the member pointer and calls it on this writer, so a virtual method such as
// A_PRE_SYORIExecute still dispatches to an override. A null pointer gives an action that exists
// but is disabled.
QAction *TF_ap_jisseki::addAction(const QString &name, const QString &caption, void (TF_ap_jisseki::*run)())
{
    QAction *a = PreviewRun::reportAction(this, name, caption, [this, run] {
        if (run) (this->*run)();
    });
    if (!run) a->setEnabled(false);
    return a;
}

const QList<TF_ap_jisseki::ReportRow> &TF_ap_jisseki::ReportTable()
{
    static const QList<ReportRow> rows = [] {
        const QString a4 = QStringLiteral("A4 210 x 297 mm"), b4 = QStringLiteral("B4 257 x 364 mm");
        auto row = [](const char *title, const char *base, const QString &paper, int maxRow, int rowStep) {
            return ReportRow{.printName = QString::fromUtf8(title),
                             .templateFile = QStringLiteral("/print/") + QString::fromLatin1(base)
                                             + QStringLiteral(".xlsx"),
                             .paper = paper,
                             .maxRow = maxRow,
                             .rowStep = rowStep};
        };
        // Titles are compared whole with PrintName(), so both sides must change together. The
        // highest index counts from 0: 36 with step 1 means 37 records a page, while 23 with step
        // 2 means 24 records, the last at row offset 46.
        return QList<ReportRow>{
            row("実績入力チェックリスト", "jisseki_genba", a4, 36, 1),
            row("実績入力明細表", "jisseki_genba_meisai", b4, 23, 2),
            row("隊員別実績入力チェックリスト", "jisseki_syain", a4, 56, 1),
            row("隊員別実績入力明細表", "jisseki_syain_meisai", b4, 23, 2),
            row("手当確認表", "t_kakunin", a4, 36, 1),
            row("勤務実績表・金額", "kinmutime", b4, 0, 0),
            row("勤務実績表・時間", "kinmutime", b4, 0, 0),
            row("時間外労働確認表", "zangyo_kakunin", b4, 0, 0),
        };
    }();
    return rows;
}

XlsReport &TF_ap_jisseki::report()
{
    // Turns a missing preview into an error instead of a null dereference.
    if (!F_preview_vb) throw xls::XlsError(QStringLiteral("プレビューが開かれていません。"));
    return F_preview_vb->XlsReport1;
}

void TF_ap_jisseki::A_PRE_SYORIExecute()
{
    // Must come first, because the loop below writes through F_preview_vb.
    NewPreview();
    for (const ReportRow &row : ReportTable()) {
        if (row.printName != PrintName()) continue;
        SetTemplateFile(ProgramFolder + row.templateFile);
        // Titles with their own layout have step 0 and leave both paging values as they were.
        if (row.rowStep > 0) {
            SetMaxRow(row.maxRow);
            SetRowStep(row.rowStep);
        }
        F_preview_vb->SetPrintName(row.printName);
        F_preview_vb->SetPaperName(row.paper);
        break;
    }
    StartPreview(m_templateFile);
}

void TF_ap_jisseki::RunRowReport(const RowReport &r)
{
    RunPages([&] {
        // Called only for its check: it throws before the next line dereferences F_preview_vb.
        report();
        ListPaging::runClosed({.sheet = F_preview_vb->PrintName(), .list = r.rows, .pageRows = m_maxRow, .lineStep = m_rowStep,
                               .pageCells = r.header, .rowCells = r.record, .closing = r.closing});
    });
}

bool TF_ap_jisseki::Run(const Call &call) { return RunWriter(call, F_ap_jisseki); }

void TF_ap_jisseki::RunOnRows(ds::ClientDataSet &rows, const QString &title, void (TF_ap_jisseki::*action)())
{
    try {
        // Rows already in Browse state are not posted again. Posting precedes Run so that the
        // report includes the edit.
        if (rows.state() != ds::DataSetState::Browse) rows.post();
    } catch (...) {
        showCaughtError();
        return;
    }
    Run({.printName = title, .action = action, .dataset = &rows, .keyFields = {QStringLiteral("MEISAI_ID")}});
}

#include "moc_TF_ap_jisseki.cpp"
