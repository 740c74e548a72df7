#pragma once
#include "core/dataset/FixedPoint.h"
#include "platform/xlsreport/XlsReport.h"
#include "reports/ReportWriter.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class ListWindow;
namespace ds { class ClientDataSet; }

// Report writer of payroll (F_ap_kyuyo): never shown, it hosts the payroll
// report actions. A payroll window prints through Run (ReportWriter's protocol):
//
//     TF_ap_kyuyo::Run({.printName = u"前払金一覧表"_s, .action = &TF_ap_kyuyo::A_MAEBARAIExecute});
//
// A list window runs it inside ListWindow::PrintList. Each
// report action runs A_PRE_SYORI (template, preview title, RowMax and RowStep
// by the print name and the company's statement format; the report begun in
// F_preview_vb's XlsReport1), fills pages and ends with A_AFTER_SYORI (page
// count, display options, the modal preview, the preview freed). An error
// while the pages are built discards the preview and passes on.
class TF_ap_kyuyo : public ReportWriter {
    Q_OBJECT
public:
    explicit TF_ap_kyuyo(const ReportOptions &options = ReportOptions::current(), QObject *parent = nullptr);
    ~TF_ap_kyuyo() override;

    void SetTemplatePath(const QString &v) { m_templatePath = v; }
    void SetRowStep(int v) { m_rowStep = v; }
    void SetRowMax(int v) { m_rowMax = v; }
    void SetMeisaiPageNo(int v) { m_meisaiPageNo = v; }
    void SetTeatePageNo(int v) { m_teatePageNo = v; }
    void SetUseOldTeateMeisai(bool v) { m_useOldTeateMeisai = v; }
    QString TemplatePath() const { return m_templatePath; }
    int RowStep() const { return m_rowStep; }
    int RowMax() const { return m_rowMax; }
    int MeisaiPageNo() const { return m_meisaiPageNo; }
    int TeatePageNo() const { return m_teatePageNo; }
    bool UseOldTeateMeisai() const { return m_useOldTeateMeisai; }

    // What A_PRE_SYORI chooses for a print name: the template below the
    // program's folder, and (when set) the page values and preview title.
    struct Layout {
        QString templateFile;   // "/print/kyuyo.xlsx"; empty: a name outside the table
        bool set = false;       // false: no page values, title or paper text
        int rowMax = 0;
        int rowStep = 0;
        QString previewTitle;
    };
    // format: the company's KYUYO_FORMAT; syainCdFlag its KYUYO_SYAIN_CD_OUT_FLG.
    static Layout LayoutFor(const QString &printName, const QString &format, const QString &syainCdFlag,
                            bool useOldTeateMeisai);
    static QString PaperName() { return QStringLiteral("A4 210 x 297 mm"); }

    // PeriodText: the pay statement list's period label ("**DATE").

    QAction *A_PRE_SYORI, *A_AFTER_SYORI;
    QAction *A_MAEBARAI, *A_MAEBARAI_ZANDAKA, *A_KYUYO, *A_TSUKI_TEATE, *A_KOJO;
    QAction *A_KYUYO_MEISAI, *A_KYUYO_MEISAI_IKKATSU, *A_TEATE_MEISAI, *A_KYUYO_SEARCH;

    // Reads USE_OLD_TEATE_MEISAI_FLG below "\Kankyo" (the constructor runs it).
    void FormCreate();
    void A_PRE_SYORIExecute() override;
    // "給与一覧表" of CDS_Q_KYUYO with PeriodText in "**DATE", and "給与検索"
    // of CDS_KYUYO_SEARCH without it: a line per statement, then the totals.
    void A_KYUYOExecute();
    void A_KYUYO_SEARCHExecute();
    // "前払金一覧表" of CDS_Q_KARIBARAI and "前払金残高一覧表" of
    // CDS_KARIBARAI_ZANDAKA, each with the total amount.
    void A_MAEBARAIExecute();
    void A_MAEBARAI_ZANDAKAExecute();
    // "控除一覧表": the listed statements of CDS_Q_KYUYO by deduction type,
    // 12 types a block, every block on pages of its own; the amounts read
    // with SQLQ_KOJO_PRINT before the first page.
    void A_KOJOExecute();
    // "月別手当確認表": the rows of CDS_TMP (the list fills it) with their total.
    void A_TSUKI_TEATEExecute();

    // "勤務実績明細書" of the statement open in DM_db_kyuyo, recalculation
    // suspended meanwhile (also after an error).
    void A_KYUYO_MEISAIExecute();
    // The open statement into the open report: the title, RowStep and
    // MeisaiPageNo are set. Pages of the preview's print name, each with the
    // header; the totals and pay items on the first; then the day counts,
    // the allowances of the summary column, the deductions and the day lines,
    // each block going on over as many pages as it needs.
    void KYUYO_MEISAI_PRINT();
    void NISSU_PRINT_SET();
    void TEATE_PRINT_SET();
    void KYUYO_MEISAI_HEADER();
    void KYUYO_MEISAI_NISSU();
    void KYUYO_MEISAI_TEATE();
    void KYUYO_MEISAI_KOJO();
    void KYUYO_MEISAI_LINES();
    // "手当明細書" of the statement open in DM_db_kyuyo by KYUYO_FORMAT's
    // family and UseOldTeateMeisai (no page for a format outside the eight).
    void A_TEATE_MEISAIExecute();
    // The allowance statement writers: the current cross-tables of dates by
    // types (12 × 36 landscape, 8 × 53 portrait a page) and the older line
    // layouts (a line per date, landscape per date, site and kind).
    void TEATE_MEISAI_YOKO();
    void TEATE_MEISAI_TATE();
    void TEATE_MEISAI_YOKO_OLD();
    void TEATE_MEISAI_TATE_OLD();
    void TEATE_MEISAI_HEADER();
    // The writer of the open statement's allowance statement in the open
    // report (the preview's title, RowMax and TeatePageNo set).
    void TEATE_MEISAI_WRITE();
    // The bulk "勤務実績明細書": the statements of keys (KYUYO_ID, SYAIN_ID)
    // in their order into one preview under the progress window "プレビュー
    // 作成中", each opened, written and closed unsaved, followed by its
    // allowance statement when withTeate and it has per-job or per-day
    // allowances. The cancel is tested before each statement; after a
    // cancel or an error the pages built so far are shown (then the error
    // passes on). A_PRE_SYORI runs first with the print name set.
    struct StatementKey {
        QString kyuyoId, syainId;
    };
    void KyuyoMeisaiIkkatsu(const QList<StatementKey> &keys, bool withTeate);
    // The working date (the header's era name when the pay day is empty).
    QDate Today;

    // A day-count kind with its days in four-decimal fixed point.
    struct NissuPrint {
        QString kubun, tani;
        ds::fixed::Sum nissu;
    };
    // An allowance type with the count and the amount of the statement.
    struct TeatePrint {
        QString teateId, name, kazeiKubun;
        qint64 su = 0;
        ds::fixed::Sum kingaku;
    };
    // A per-job or per-day allowance of the statement and its print mark.
    struct TeateLine {
        QDateTime date;
        QString genbaId, kubun, basyoName, genbaName;
        qint64 kingaku = 0;
        bool wageBase = false;
        bool printed = false;
    };
    QList<NissuPrint> CDS_NISSU_PRINT;
    QList<TeatePrint> CDS_TEATE_PRINT;
    QList<TeateLine> TeateLines;

    // A list report over rows: A_PRE_SYORI, the pages (ListPaging), A_AFTER_SYORI.
    struct ListReport {
        ds::ClientDataSet *rows = nullptr;
        std::function<void(XlsReport &rep)> header;
        std::function<void(XlsReport &rep, ds::ClientDataSet &rows, int rowOffset)> record;
        std::function<void(XlsReport &rep, int rowOffset)> closing;
    };
    void RunListReport(const ListReport &report);
    // RunPages over the preview's report.
    void RunReport(const std::function<void()> &build);

    // The calling protocol (ReportWriter): a writer in F_ap_kyuyo while it runs.
    using Call = PrintCall<TF_ap_kyuyo>;
    static bool Run(const Call &call);

private:
    void statementHeader(int &pageNo);
    void teateCrossTable(int columns, int rows);
    void teateLines(bool landscape);
    QAction *addAction(const QString &name, const QString &caption, void (TF_ap_kyuyo::*run)());
    XlsReport &report();
    void statementList(ds::ClientDataSet &rows, bool withPeriod);

    QString m_templatePath;
    int m_rowStep = 0;
    int m_rowMax = 0;
    int m_meisaiPageNo = 0;
    int m_teatePageNo = 0;
    bool m_useOldTeateMeisai = false;

    // The work results statement's blocks: line numbers, done flags, the
    // cursors of the day counts and types, the printed allowance totals.
    QString m_format;
    int m_summaryLine = 0, m_nissuLine = 0, m_kojoLine = 0, m_meisaiLine = 0;
    bool m_nissuDone = false, m_teateDone = false, m_kojoDone = false, m_linesDone = false;
    int m_nissuPos = 0, m_teatePos = 0;
    ds::fixed::Sum m_inTeateTotal, m_otherTeateTotal;
};

extern QPointer<TF_ap_kyuyo> F_ap_kyuyo;
