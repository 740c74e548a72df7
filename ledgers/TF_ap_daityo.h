#pragma once
#include "platform/xlsreport/XlsReport.h"
#include "reports/ReportWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class TF_genba_daityo;
class TotalsWindow;

// Report writer of the profit ledgers: never shown, it hosts the prints of
// the site ledger, the site totals and the totals per person in charge. A
// print command runs one action through Run (ReportWriter's protocol), the
// persons' title set by the call's prepare.
//
// Each action runs A_PRE_SYORI (template, preview title, paper and page
// rows chosen by the title), fills its pages and ends with A_AFTER_SYORI.
// The actions catch nothing: an error ends the action with the preview
// discarded and passes to the caller.
class TF_ap_daityo : public ReportWriter {
    Q_OBJECT
public:
    explicit TF_ap_daityo(const ReportOptions &options = ReportOptions::current(), QObject *parent = nullptr);
    ~TF_ap_daityo() override;

    void SetTemplateName(const QString &v) { m_templateName = v; }
    void SetLineStep(int v) { m_lineStep = v; }
    void SetPrintTitle(const QString &v) { m_printTitle = v; }
    void SetPageRows(int v) { m_pageRows = v; }
    QString TemplateName() const { return m_templateName; }
    int LineStep() const { return m_lineStep; }
    QString PrintTitle() const { return m_printTitle; }
    int PageRows() const { return m_pageRows; }

    QAction *A_PRE_SYORI, *A_AFTER_SYORI, *A_GENBA_SYUKEI, *A_GENBA_DAITYO, *A_TANTO_SYUKEI;
    void A_PRE_SYORIExecute() override;
    // The site ledger of DM_db_syukei: its months on "業務台帳1", its guards on "業務台帳2".
    void A_GENBA_DAITYOExecute();
    // The site totals of F_genba_syukei and the totals per person of F_tanto_syukei.
    void A_GENBA_SYUKEIExecute();
    void A_TANTO_SYUKEIExecute();

    struct TemplateRow {
        QString title, templateFile, previewTitle;
        int pageRows = 0;
    };
    // With the company's word for a site as it is now.
    static QList<TemplateRow> TemplateTable();
    static QString PaperName() { return QStringLiteral("A4 210 x 297 mm"); }
    // "**KIKAN" and "**JIKAN": both sides around "～", an empty one left empty.
    static QString SpanText(const QString &from, const QString &to) { return from + QStringLiteral("～") + to; }

    // The calling protocol (ReportWriter): a writer in F_ap_daityo while it runs.
    using Call = PrintCall<TF_ap_daityo>;
    static bool Run(const Call &call);
    // The prints of the windows.
    static void PrintLedger(TF_genba_daityo &w);
    static void PrintSiteTotals(TotalsWindow &w);
    static void PrintPersonTotals(TotalsWindow &w);

private:
    void totalsPages(const QString &sheet, TotalsWindow *window, bool persons);

    QString m_templateName;
    int m_lineStep = 0;
    QString m_printTitle;
    int m_pageRows = 0;
};

extern QPointer<TF_ap_daityo> F_ap_daityo;
