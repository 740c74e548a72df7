/*
 * Hosts the master-area reports as actions and supplies the steps they share. The print name is
 * the key to everything: A_PRE_SYORIExecute looks it up in TemplateTable and derives the template
 * path, preview title and paging values from the row found. RunListReport then pages through a
 * dataset with those values and finishes the preview. Run creates the writer, names it before the
 * action starts and keeps it in F_ap_m meanwhile.
 */
#include "TF_ap_m.h"

#include "ListPaging.h"
#include "PreviewRun.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"

#include <QAction>
#include <QCoreApplication>

QPointer<TF_ap_m> F_ap_m;

// The header gives the action pointers no initial value, so every one of them has to be assigned
// in this body; a newly declared action needs its line here too.
TF_ap_m::TF_ap_m(const ReportOptions &options, QObject *parent) : ReportWriter(options, parent)
{
    setObjectName(QStringLiteral("F_ap_m"));
    A_PRE_SYORI = addAction(QStringLiteral("A_PRE_SYORI"), QStringLiteral("印刷前処理"), &TF_ap_m::A_PRE_SYORIExecute);
    // A_AFTER_SYORIExecute is inherited from ReportWriter; its member pointer converts implicitly
    // to the TF_ap_m type that addAction expects.
    A_AFTER_SYORI = addAction(QStringLiteral("A_AFTER_SYORI"), QStringLiteral("印刷後処理"), &TF_ap_m::A_AFTER_SYORIExecute);
    A_CUSTMOR = addAction(QStringLiteral("A_CUSTMOR"), QStringLiteral("契約先一覧"), &TF_ap_m::A_CUSTMORExecute);
    A_BASYO = addAction(QStringLiteral("A_BASYO"), QStringLiteral("請求先一覧"), &TF_ap_m::A_BASYOExecute);
    A_GENBA = addAction(QStringLiteral("A_GENBA"), QStringLiteral("業務一覧"), &TF_ap_m::A_GENBAExecute);
    A_S_PATTERN = addAction(QStringLiteral("A_S_PATTERN"), QStringLiteral("請求単価一覧"), &TF_ap_m::A_S_PATTERNExecute);
    A_TAI = addAction(QStringLiteral("A_TAI"), QStringLiteral("警備隊一覧"), &TF_ap_m::A_TAIExecute);
    A_KUJYO = addAction(QStringLiteral("A_KUJYO"), QStringLiteral("苦情処理簿一覧"), &TF_ap_m::A_KUJYOExecute);
    A_KUJYOSYORIBO = addAction(QStringLiteral("A_KUJYOSYORIBO"), QStringLiteral("苦情処理簿"), &TF_ap_m::A_KUJYOSYORIBOExecute);
    A_TAIO_RIREKI = addAction(QStringLiteral("A_TAIO_RIREKI"), QStringLiteral("対応履歴一覧"), &TF_ap_m::A_TAIO_RIREKIExecute);
    A_BIHIN = addAction(QStringLiteral("A_BIHIN"), QStringLiteral("被服装備品一覧"), &TF_ap_m::A_BIHINExecute);
    A_GOSHIN_ICHIRAN = addAction(QStringLiteral("A_GOSHIN_ICHIRAN"), QStringLiteral("護身用具一覧表"),
                                 &TF_ap_m::A_GOSHIN_ICHIRANExecute);
    A_UKEBARAITYO = addAction(QStringLiteral("A_UKEBARAITYO"), QStringLiteral("受払帳"), &TF_ap_m::A_UKEBARAITYOExecute);
    A_TAIYOBO = addAction(QStringLiteral("A_TAIYOBO"), QStringLiteral("被服装備品貸与簿"), &TF_ap_m::A_TAIYOBOExecute);
    A_SYAIN = addAction(QStringLiteral("A_SYAIN"), QStringLiteral("隊員一覧表"), &TF_ap_m::A_SYAINExecute);
    A_SYAIN_ADDRESS = addAction(QStringLiteral("A_SYAIN_ADDRESS"), QStringLiteral("隊員住所録"),
                                &TF_ap_m::A_SYAIN_ADDRESSExecute);
    A_SHIKAKUSYA = addAction(QStringLiteral("A_SHIKAKUSYA"), QStringLiteral("隊員別資格一覧表"),
                             &TF_ap_m::A_SHIKAKUSYAExecute);
    A_T_ICHIRAN = addAction(QStringLiteral("A_T_ICHIRAN"), QStringLiteral("隊員別登録手当一覧表"),
                            &TF_ap_m::A_T_ICHIRANExecute);
    A_K_ICHIRAN = addAction(QStringLiteral("A_K_ICHIRAN"), QStringLiteral("隊員別登録控除一覧表"),
                            &TF_ap_m::A_K_ICHIRANExecute);
    A_MEIBO = addAction(QStringLiteral("A_MEIBO"), QStringLiteral("警備員名簿"), &TF_ap_m::A_MEIBOExecute);
    A_MEIBO_IKKATSU = addAction(QStringLiteral("A_MEIBO_IKKATSU"), QStringLiteral("警備員名簿・一括"),
                                &TF_ap_m::A_MEIBO_IKKATSUExecute);
    A_RODOSYAMEIBO = addAction(QStringLiteral("A_RODOSYAMEIBO"), QStringLiteral("労働者名簿"),
                               &TF_ap_m::A_RODOSYAMEIBOExecute);
    A_RODOSYAMEIBO_IKKATSU = addAction(QStringLiteral("A_RODOSYAMEIBO_IKKATSU"), QStringLiteral("労働者名簿・一括"),
                                       &TF_ap_m::A_RODOSYAMEIBO_IKKATSUExecute);
    A_KYOIKU_J_JYOKYO = addAction(QStringLiteral("A_KYOIKU_J_JYOKYO"), QStringLiteral("実施状況（実施簿から）"),
                                  &TF_ap_m::A_KYOIKU_J_JYOKYOExecute);
}

TF_ap_m::~TF_ap_m()
{
    // Clears the pointer before the members go, earlier than QPointer would by itself in the
    // QObject destructor. The comparison spares a different writer that has meanwhile been put
    // there.
    if (F_ap_m == this) F_ap_m = nullptr;
}

// The caption is only the action's label, not the print name: A_TAI is captioned 警備隊一覧, while the
// table knows the report as 警備隊一覧表. The print name has to be set separately before the action
// runs.
QAction *TF_ap_m::addAction(const QString &name, const QString &caption, void (TF_ap_m::*run)())
{
    // Triggered from a menu, an error ends in an error box like a list print's.
    return PreviewRun::reportAction(this, name, caption, [this, run] { (this->*run)(); });
}

// Titles are the lookup keys and must stay unique, since the search stops at the first match.
// Files may repeat: 隊員一覧表 and 隊員住所録 both use syain.xlsx, and three titles use keibiinmeibo.xlsx.
const QList<TF_ap_m::TemplateRow> &TF_ap_m::TemplateTable()
{
    // Built once, on the first call, and shared by all writers afterwards.
    static const QList<TemplateRow> rows = [] {
        auto row = [](const char *title, const char *file, const char *preview, int pageRows) {
            // The line step follows from the threshold: 37 rows give a step of 1, and 0 gives 0,
            // which marks a form without list paging. The path begins with a slash because it is
            // appended directly to ProgramFolder.
            return TemplateRow{.title = QString::fromUtf8(title),
                               .templateFile = QStringLiteral("/print/") + QString::fromUtf8(file),
                               .previewTitle = QString::fromUtf8(preview),
                               .pageRows = pageRows,
                               .lineStep = pageRows > 0 ? 1 : 0};
        };
        return QList<TemplateRow>{
            row("契約先一覧表", "custmor.xlsx", "契約先一覧表", 37),
            row("請求先一覧表", "basyo.xlsx", "請求先一覧表", 37),
            row("業務一覧表", "genba.xlsx", "業務一覧表", 37),
            row("警備隊一覧表", "tai.xlsx", "警備隊一覧表", 37),
            row("苦情処理簿一覧表", "kujyo.xlsx", "苦情処理簿一覧表", 37),
            row("苦情処理簿", "kujyosyoribo.xlsx", "苦情処理簿", 0),
            row("対応履歴一覧表", "taio_rireki.xlsx", "対応履歴一覧表", 37),
            row("隊員一覧表", "syain.xlsx", "隊員一覧表", 36),
            row("隊員住所録", "syain.xlsx", "隊員住所録", 36),
            row("労働者名簿", "rodosyameibo.xlsx", "労働者名簿", 0),
            row("警備員名簿", "keibiinmeibo.xlsx", "警備員名簿", 0),
            row("貸与簿", "taiyobo.xlsx", "貸与簿", 29),
            row("隊員別登録手当一覧表", "t_ichiran.xlsx", "隊員別登録手当一覧表", 37),
            row("隊員別資格一覧表", "shikakusya.xlsx", "隊員別資格一覧表", 37),
            row("隊員別登録控除一覧表", "k_ichiran.xlsx", "隊員別登録控除一覧表", 37),
            row("受払帳", "ukebaraityo.xlsx", "受払帳", 43),
            row("請求単価一覧表", "genba_tanka.xlsx", "請求単価一覧表", 57),
            row("被服・装備品一覧表", "bihin.xlsx", "被服・装備品一覧表", 37),
            row("護身用具一覧表", "goshin_ichiran.xlsx", "護身用具一覧表", 51),
            row("教育実施状況・新任教育", "keibiinmeibo.xlsx", "警備員名簿", 0),
            row("教育実施状況・現任教育", "keibiinmeibo.xlsx", "警備員名簿", 0),
        };
    }();
    return rows;
}

void TF_ap_m::A_PRE_SYORIExecute()
{
    // Has to come first, because the loop writes the title and paper into the F_preview_vb
    // assigned here.
    NewPreview();
    for (const TemplateRow &row : TemplateTable()) {
        // The comparison is exact. When no title matches, the template name and paging values stay
        // as they were, and StartPreview runs with that earlier name.
        if (row.title != PrintName()) continue;
        // Starting from ProgramFolder means that a programFolder given in the options moves the
        // templates along with it.
        m_templateName = ProgramFolder + row.templateFile;
        // A form with 0 rows keeps the paging values already in the writer instead of overwriting
        // them with zeros.
        if (row.pageRows > 0) {
            m_pageRows = row.pageRows;
            m_lineStep = row.lineStep;
        }
        F_preview_vb->SetPrintName(row.previewTitle);
        F_preview_vb->SetPaperName(PaperName());
        break;
    }
    // The caller shows an error; no preview stays behind.
    StartPreview(m_templateName);
}

// F_ap_m is passed by reference, so it already points to the new writer when the created and
// prepare callbacks run.
bool TF_ap_m::Run(const Call &call) { return RunWriter(call, F_ap_m); }

bool TF_ap_m::GuardPages(const std::function<void()> &build) { return PreviewRun::guardPages(build); }

void TF_ap_m::RunListReport(const ListReport &report)
{
    // Kept outside GuardPages so that a failure to open the template reaches the caller instead of
    // being shown here.
    A_PRE_SYORIExecute();
    // The result is dropped on purpose of control flow: a page error has been shown and the
    // preview discarded by then, so this method returns normally either way.
    GuardPages([&] {
        // The paging result is stored only after the run, so LineNo reads 0 during the cell
        // callbacks and stays 0 if one of them throws.
        SetLineNo(0);
        // The sheet is requested by the preview title taken from the table, so changing a
        // previewTitle there also changes the sheet name asked for here.
        SetLineNo(ListPaging::run({.sheet = F_preview_vb->PrintName(),
                                   .list = report.list,
                                   .pageRows = m_pageRows,
                                   .lineStep = m_lineStep,
                                   .pageCells = report.pageCells,
                                   .rowCells = report.rowCells}));
        // The current page must be ended before the preview is finished and shown.
        F_preview_vb->XlsReport1.page().end();
        // Being inside the guard, an error while finishing is handled like one from the page
        // building.
        A_AFTER_SYORIExecute();
    });
}

#include "moc_TF_ap_m.cpp"
