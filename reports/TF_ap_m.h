#pragma once
#include "PreviewRun.h"
#include "ReportWriter.h"
#include "platform/xlsreport/XlsReport.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
namespace ds { class ClientDataSet; }

// Report writer of the master areas: never shown, it only hosts the report
// actions. A print command runs one action through Run:
//
//     TF_ap_m::Run({.printName = u"警備隊一覧表"_s, .action = &TF_ap_m::A_TAIExecute});
//
// (it returns when the preview is closed). Each action runs
// A_PRE_SYORI first (template, preview title, paper and paging values chosen
// by the title; its errors reach the caller), fills pages of the template's
// sheet through the preview's XlsReport1, and ends with A_AFTER_SYORI (the
// preview shown modally and freed). The list actions guard their page
// building: an error shows its message and discards the preview.
class TF_ap_m : public ReportWriter {
    Q_OBJECT
public:
    explicit TF_ap_m(const ReportOptions &options = ReportOptions::current(), QObject *parent = nullptr);
    ~TF_ap_m() override;

    void SetTemplateName(const QString &v) { m_templateName = v; }
    void SetPageRows(int v) { m_pageRows = v; }
    void SetLineStep(int v) { m_lineStep = v; }
    void SetLineNo(int v) { m_lineNo = v; }
    void SetSheetName(const QString &v) { m_sheetName = v; }
    QString TemplateName() const { return m_templateName; }
    int PageRows() const { return m_pageRows; }
    int LineStep() const { return m_lineStep; }
    int LineNo() const { return m_lineNo; }
    QString SheetName() const { return m_sheetName; }

    // One row of the template table: title, template below the program's
    // folder, preview title, page-break threshold and template rows per line
    // (0: a one-record form that sets neither).
    struct TemplateRow {
        QString title;
        QString templateFile;
        QString previewTitle;
        int pageRows = 0;
        int lineStep = 0;
    };
    static const QList<TemplateRow> &TemplateTable();
    static QString PaperName() { return QStringLiteral("A4 210 x 297 mm"); }

    QAction *A_PRE_SYORI, *A_AFTER_SYORI;
    QAction *A_CUSTMOR, *A_BASYO, *A_GENBA, *A_S_PATTERN, *A_TAI;
    QAction *A_KUJYO, *A_KUJYOSYORIBO, *A_TAIO_RIREKI;
    QAction *A_BIHIN, *A_GOSHIN_ICHIRAN, *A_UKEBARAITYO, *A_TAIYOBO;
    QAction *A_SYAIN, *A_SYAIN_ADDRESS, *A_SHIKAKUSYA;
    QAction *A_T_ICHIRAN, *A_K_ICHIRAN;
    QAction *A_MEIBO, *A_MEIBO_IKKATSU, *A_RODOSYAMEIBO, *A_RODOSYAMEIBO_IKKATSU;
    QAction *A_KYOIKU_J_JYOKYO;

    // The choices of the roster options dialog "警備員名簿印刷条件", which
    // the roster's print commands copy here before running the roster.
    // Photo width and offsets are millimetres from the "**PICTURE" cell.
    struct MeiboOptions {
        bool doPrint = true;
        int width = 30, posX = 3, posY = 3;
        bool allRecords = true;       // all site rows on work sheets, else the first ten
        QString fromDate, toDate;     // period of the site rows, "yyyy/mm/dd" or ""
        QByteArray photo;             // A_MEIBO: the JPEG the guard dialog shows
    };
    MeiboOptions Meibo;

    // The attendees of the training record being edited (SYAIN_ID), which
    // the record editor hands over before running A_KYOIKU_J_JYOKYO.
    ds::ClientDataSet *KyoikuJSyain = nullptr;

    void A_PRE_SYORIExecute() override;
    void A_CUSTMORExecute();
    void A_BASYOExecute();
    void A_GENBAExecute();
    // The billing price list of the sites of DM_db_m->CDS_Q_GENBA: per site a
    // header line, the monthly price when set, one line per pattern whose
    // hours and prices are not all 0.
    void A_S_PATTERNExecute();
    void A_TAIExecute();
    // The complaint register's list, the complaint form of the record the
    // complaint dialog holds (saved or not), the contact history's list.
    void A_KUJYOExecute();
    void A_KUJYOSYORIBOExecute();
    void A_TAIO_RIREKIExecute();
    // The equipment list and the protective-gear list of DM_db_m->CDS_Q_BIHIN.
    void A_BIHINExecute();
    void A_GOSHIN_ICHIRANExecute();
    // The ledger of the item the equipment dialog holds (BIHIN_PRINT).
    void A_UKEBARAITYOExecute();
    // The lending register of the guard the guard dialog holds; the name
    // printed when TaiyoboNamePrint of "\F_syain_sub" is "True".
    void A_TAIYOBOExecute();

    // Template rows a protective-gear item takes: per line of its remark,
    // one row for each started 50 bytes of code page 932 (at least one);
    // 0 for an empty remark.
    static int GoshinRows(const QString &remark);
    void A_SYAINExecute();
    void A_SYAIN_ADDRESSExecute();
    void A_SHIKAKUSYAExecute();
    // The standing allowances and deductions of DM_db_syukei as loaded.
    void A_T_ICHIRANExecute();
    void A_K_ICHIRANExecute();

    // The guard roster of the guard in DM_db_m's guard datasets (photo from
    // Meibo.photo); errors pass to the caller.
    void A_MEIBOExecute();
    // The rosters of every row of DM_db_m->CDS_Q_SYAIN, each guard read
    // afresh (photo from PICTURE1); a failing guard ends it with its message.
    void A_MEIBO_IKKATSUExecute();
    // The labour roster of CDS_SYAIN as it stands, and of every listed guard.
    void A_RODOSYAMEIBOExecute();
    void A_RODOSYAMEIBO_IKKATSUExecute();
    // The training status of every attendee of KyoikuJSyain, each guard read
    // afresh: the new-hire sheets or, titled "教育実施状況・現任教育", the
    // in-service supplement sheets. A failing attendee ends it with its message.
    void A_KYOIKU_J_JYOKYOExecute();

    // Roster bodies: each adds and ends its own pages. MEIBO_PRINT builds
    // the main sheets, the work sheets and both training sheets of one
    // guard; the training routines leave their filter on CDS_SYAIN_KYOIKU.
    void MEIBO_PRINT(const QByteArray &photo);
    void SHINNIN_KYOIKU_PRINT();
    void KYOIKU_HOJO_PRINT();
    void RODOSYAMEIBO_PRINT(ds::ClientDataSet &guard);

    // A list report: the cells written at row offset 0 of every page, and
    // the cells of one row of the list at its row offset.
    struct ListReport {
        ds::ClientDataSet *list = nullptr;
        std::function<void(XlsReport &rep)> pageCells;
        std::function<void(XlsReport &rep, ds::ClientDataSet &list, int rowOffset)> rowCells;
    };
    // A_PRE_SYORI, then the list paging over the list from its first row (a
    // new page when LineNo exceeds PageRows), then A_AFTER_SYORI. Everything
    // after A_PRE_SYORI is guarded (GuardPages).
    void RunListReport(const ListReport &report);

    // Runs build; an error it raises is shown in an error box and the preview
    // is discarded unseen. False after an error.
    bool GuardPages(const std::function<void()> &build);


    // The calling protocol (ReportWriter): a writer in F_ap_m while it runs.
    using Call = PrintCall<TF_ap_m>;
    static bool Run(const Call &call);

private:
    QAction *addAction(const QString &name, const QString &caption, void (TF_ap_m::*run)());

    QString m_templateName;
    int m_pageRows = 0;
    int m_lineStep = 0;
    int m_lineNo = 0;
    QString m_sheetName;
};

extern QPointer<TF_ap_m> F_ap_m;
