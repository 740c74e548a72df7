#pragma once
#include "platform/xlsreport/XlsReport.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class TF_genba_daityo;
class TotalsWindow;

// Report writer of the profit ledgers: never shown, it hosts the prints of
// the site ledger, the site totals and the totals per person in charge. A
// print command creates one, names the report (and, for the persons, the
// title), runs one action and frees it:
//
//     F_ap_daityo = new TF_ap_daityo;
//     F_ap_daityo->SetPrintName(word + "別集計表");
//     F_ap_daityo->A_GENBA_SYUKEIExecute();   // returns when the preview is closed
//     delete F_ap_daityo;
//
// Each action runs A_PRE_SYORI (template, preview title, paper and page
// rows chosen by the title), fills its pages and ends with A_AFTER_SYORI.
// The actions catch nothing: an error ends the action with the preview
// discarded and passes to the caller.
class TF_ap_daityo : public QObject {
    Q_OBJECT
public:
    explicit TF_ap_daityo(QObject *parent = nullptr);
    ~TF_ap_daityo() override;

    void SetTemplateName(const QString &v) { m_templateName = v; }
    void SetLineStep(int v) { m_lineStep = v; }
    void SetPrintName(const QString &v) { m_printName = v; }
    void SetPrintTitle(const QString &v) { m_printTitle = v; }
    void SetPageRows(int v) { m_pageRows = v; }
    QString TemplateName() const { return m_templateName; }
    int LineStep() const { return m_lineStep; }
    QString PrintName() const { return m_printName; }
    QString PrintTitle() const { return m_printTitle; }
    int PageRows() const { return m_pageRows; }

    // The program's folder (templates below it) and the engine calls' recorder.
    QString ProgramFolder;
    XlsReport::Recorder Recorder;
    // The recorder every new writer starts with (tests of the windows' prints).
    static XlsReport::Recorder DefaultRecorder;

    QAction *A_PRE_SYORI, *A_AFTER_SYORI, *A_GENBA_SYUKEI, *A_GENBA_DAITYO, *A_TANTO_SYUKEI;
    void A_PRE_SYORIExecute();
    void A_AFTER_SYORIExecute();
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

    // The prints of the windows (the calling protocol around one action).
    static void PrintLedger(TF_genba_daityo &w);
    static void PrintSiteTotals(TotalsWindow &w);
    static void PrintPersonTotals(TotalsWindow &w);

private:
    void totalsPages(const QString &sheet, TotalsWindow *window, bool persons);

    QString m_templateName;
    int m_lineStep = 0;
    QString m_printName;
    QString m_printTitle;
    int m_pageRows = 0;
};

extern QPointer<TF_ap_daityo> F_ap_daityo;
