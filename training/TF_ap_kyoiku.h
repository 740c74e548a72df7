#pragma once
#include "platform/xlsreport/XlsReport.h"
#include "reports/ReportWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
namespace ds { class ClientDataSet; }

// Report host of the training and guidance area (F_ap_kyoiku): never shown,
// one action per report. A window prints through Run:
//
//     TF_ap_kyoiku::Run(u"教育実施簿"_s, &TF_ap_kyoiku::A_KYOIKU_J);
//
// which runs ReportWriter's protocol with the action triggered (an error ends
// in an error box). Each report runs A_PRE_SYORI
// (template, last row, row step, preview title and paper by the report
// name; the report started), fills pages of the sheet named like the
// preview title from the datasets of DM_db_kyoiku as they stand, and ends
// with A_AFTER_SYORI (the engine's page count, the viewing options, the
// modal preview, the preview freed on every path).
class TF_ap_kyoiku : public ReportWriter {
    Q_OBJECT
public:
    explicit TF_ap_kyoiku(const ReportOptions &options = ReportOptions::current(), QObject *parent = nullptr);
    ~TF_ap_kyoiku() override;

    void SetXlsName(const QString &v) { m_xlsName = v; }
    void SetMaxRow(int v) { m_maxRow = v; }
    void SetRowStep(int v) { m_rowStep = v; }
    void SetRowNo(int v) { m_rowNo = v; }
    void SetSDate(const QString &v) { m_sDate = v; }
    void SetEDate(const QString &v) { m_eDate = v; }
    QString XlsName() const { return m_xlsName; }
    int MaxRow() const { return m_maxRow; }
    int RowStep() const { return m_rowStep; }
    int RowNo() const { return m_rowNo; }
    QString SDate() const { return m_sDate; }
    QString EDate() const { return m_eDate; }

    // One report: its name, template file in print/, paper, preview title
    // (also the template sheet), last row and row step (-1: not set).
    struct TemplateRow {
        QString printName;
        QString templateFile;
        QString paper;
        QString title;
        int maxRow = -1;
        int rowStep = -1;
    };
    static const QList<TemplateRow> &TemplateTable();

    QAction *A_PRE_SYORI, *A_AFTER_SYORI;
    QAction *A_KYOIKU_K_ICHIRAN, *A_KYOIKU_K, *A_KYOIKU_K_IKKATSU;
    QAction *A_KYOIKU_J_ICHIRAN, *A_KYOIKU_J, *A_KYOIKU_J_IKKATSU;
    QAction *A_KYOIKU_J_SYUKEI, *A_M_KYOIKU_J;
    QAction *A_SHIDO_K, *A_SHIDO_K_IKKATSU, *A_SHIDO_J, *A_SHIDO_J_IKKATSU;

    void A_PRE_SYORIExecute() override;
    // The plan book of the plan DM_db_kyoiku holds, unsaved edits included,
    // in the layout of the report name ("警備員教育計画書": implementers on
    // the lines, "警備員教育計画書2": the plan's implementers in the head).
    void A_KYOIKU_KExecute();
    // The plan book of every row of CDS_Q_KYOIKU_K, each plan read afresh;
    // the plan datasets are closed afterwards.
    void A_KYOIKU_K_IKKATSUExecute();
    // The list of the rows of CDS_Q_KYOIKU_K, left after its last row.
    void A_KYOIKU_K_ICHIRANExecute();
    // The plan book's pages and its page head.
    void KYOIKU_K_PRINT();
    void KYOIKU_K_HEADER_PRINT();
    // The hours summary of CDS_KYOIKU_J_SYUKEI under the condition line of
    // F_kyoiku_j_syukei, with its totals line.
    void A_KYOIKU_J_SYUKEIExecute();
    // The month of F_m_kyoiku_j: its period, filters and the 42 day cells.
    void A_M_KYOIKU_JExecute();

    // The book of the record DM_db_kyoiku holds, unsaved edits included, in
    // the layout of the report name ("教育実施簿", "教育実施簿2").
    void A_KYOIKU_JExecute();
    // The book of every row of CDS_Q_KYOIKU_J, each record read afresh; the
    // record datasets are closed afterwards.
    void A_KYOIKU_J_IKKATSUExecute();
    // The list of the rows of CDS_Q_KYOIKU_J, left on its last row.
    void A_KYOIKU_J_ICHIRANExecute();

    // The guidance record sheet of the record held by the guidance record
    // editor, with the targets it holds; the sheets of every row of
    // CDS_Q_SHIDO_J, each with its own targets.
    void A_SHIDO_JExecute();
    void A_SHIDO_J_IKKATSUExecute();
    // The guidance plan sheet of the plan the guidance plan editor holds; the
    // plans of CDS_Q_SHIDO_K three to a page, under SDate and EDate.
    void A_SHIDO_KExecute();
    void A_SHIDO_K_IKKATSUExecute();
    // The guidance sheet of d's current row on the page begun; the targets
    // CDS_SHIDO_J_SYAIN holds, or, closed, those of the row.
    void SHIDO_J_PRINT(ds::ClientDataSet &d);

    // The record book's pages, head and attendee grid.
    void KYOIKU_J_PRINT();
    void KYOIKU_J_HEADER_PRINT();
    void KYOIKU_J_SYAIN_PRINT();

    // One page's part of a course line's block: its rows on the page, the
    // content lines it shows and whether it begins the line.
    struct CoursePiece {
        int first = 0, last = 0;
        QString content;
        bool begins = true;
    };
    // Places a course line's block (a row per content line, at least five)
    // from row r on and moves r past it: a block that does not fit the rest of
    // the page begins the next one; a block taller than a page is continued
    // over the following pages, a page's rows at a time. head writes the head
    // of a new page.
    void placeCourse(int &r, const QString &content, const std::function<void()> &head,
                     const std::function<void(const CoursePiece &)> &write);

    // The page protocol: the page ends, the preview's count rises by one, a
    // page of the preview title's sheet begins and head writes its head.
    void NextPage(const std::function<void()> &head = {});

    // The calling protocol: a host in F_ap_kyoiku named printName, the
    // action triggered, the host freed.
    // prepare sets what else the report reads (the guidance plan period).
    static void Run(const QString &printName, QAction *TF_ap_kyoiku::*action,
                    const std::function<void(TF_ap_kyoiku &)> &prepare = {});

    // The date and time texts of the training reports.
    static QString eraDate(const QDate &date);          // gge"年"m"月"d"日"
    static QString eraDateWeekday(const QDate &date);   // gge年m月d日（ddd）
    static QString confirmationDate(const QDate &today); // era name of today and blanks
    static QString hourMinutes(const QVariant &time);   // h:mm, empty for null
    // Hours in the shortest decimal form followed by " h".
    static QString hoursText(const QVariant &hours);
    // The plan book's training period: "2024年度前期" (no blank before the half).
    static QString planPeriod(const QVariant &year, const QVariant &half);
    // The hours field of a kind of training ("JIKAN1" to "JIKAN3"; empty for another kind).
    static QString planHoursField(const QString &kind);
    // The guards a plan of that kind is for.
    static QString planGuards(const QString &kind);

private:
    QAction *addAction(const char *name, const char *caption, void (TF_ap_kyoiku::*run)());
    XlsReport &report();
    // A_PRE_SYORI, the pages, A_AFTER_SYORI; after a failure the preview is
    // discarded unseen and the error passes on; the cursor is reset either way.
    void runPages(const std::function<void(XlsReport &rep)> &pages);
    // The batch frame between A_PRE_SYORI and A_AFTER_SYORI; the cursor is reset afterwards.
    void runBatch(const Batch &batch);
    bool secondLayout() const;
    // The guidance plan sheet's head (the dates of plan on the single sheet,
    // SDate and EDate without one) and a plan's cells at column offset c.
    void shidoKHead(const ds::ClientDataSet *plan);
    void shidoKPlan(const ds::ClientDataSet &plan, int c);
    // The targets of CDS_SHIDO_K_SYAIN ten down each name column from column
    // c on; a seventh column begins a page (pageHead writes its head) at 0.
    void shidoKNames(int &c, const std::function<void()> &pageHead);

    QString m_xlsName;
    int m_maxRow = 0;
    int m_rowStep = 0;
    int m_rowNo = 0;
    QString m_sDate;
    QString m_eDate;
    int m_bookPage = 0;   // the page of the record book being written, from 0
};

extern QPointer<TF_ap_kyoiku> F_ap_kyoiku;
