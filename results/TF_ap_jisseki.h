#pragma once
#include "platform/xlsreport/XlsReport.h"
#include "reports/ReportWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
namespace ds { class ClientDataSet; }

// Report writer of the results area (F_ap_jisseki): never shown, it hosts the
// results report actions. A print command runs one through Run
// (ReportWriter's protocol):
//
//     TF_ap_jisseki::Run({.printName = u"実績入力チェックリスト"_s, .action = &TF_ap_jisseki::A_JISSEKI_GENBAExecute});
//
// Each report action runs A_PRE_SYORI (template, paper, MaxRow and RowStep by
// the print name; a new preview begun), fills its pages from the open
// window's datasets and ends with A_AFTER_SYORI (page count, display options,
// the modal preview, the preview freed). An error while the pages are built
// discards the preview and passes on to the caller.
class TF_ap_jisseki : public ReportWriter {
    Q_OBJECT
public:
    explicit TF_ap_jisseki(const ReportOptions &options = ReportOptions::current(), QObject *parent = nullptr);
    ~TF_ap_jisseki() override;

    void SetTemplateFile(const QString &v) { m_templateFile = v; }
    void SetMaxRow(int v) { m_maxRow = v; }
    void SetRowStep(int v) { m_rowStep = v; }
    QString TemplateFile() const { return m_templateFile; }
    int MaxRow() const { return m_maxRow; }
    int RowStep() const { return m_rowStep; }

    // One title of the report table: template below the program's folder,
    // paper text, highest record index of a page and sheet lines a record
    // takes (0 and 0: a report with its own layout).
    struct ReportRow {
        QString printName;
        QString templateFile;
        QString paper;
        int maxRow = 0;
        int rowStep = 0;
    };
    static const QList<ReportRow> &ReportTable();

    QAction *A_PRE_SYORI, *A_AFTER_SYORI;
    QAction *A_JISSEKI_GENBA, *A_JISSEKI_SYAIN, *A_T_KAKUNIN, *A_KINMUJISSEKI;
    QAction *A_JISSEKI_GENBA_MEISAI, *A_JISSEKI_SYAIN_MEISAI, *A_ZANGYO_KAKUNIN;

    void A_PRE_SYORIExecute() override;
    // The check lists of the results lists by site (with totals) and by guard.
    void A_JISSEKI_GENBAExecute();
    void A_JISSEKI_SYAINExecute();
    // The placement rows of the open entry window by site and by guard.
    void A_JISSEKI_GENBA_MEISAIExecute();
    void A_JISSEKI_SYAIN_MEISAIExecute();
    // The allowance check table and the overtime check table as they stand
    // (results/CheckReports.cpp).
    void A_T_KAKUNINExecute();
    void A_ZANGYO_KAKUNINExecute();
    // Their pages: the allowances of rows in their order under the period
    // label; the cell texts of the overtime table's grid, 22 columns by 52
    // rows a page, every page down of a column group before the next group.
    void TeateKakuninPages(ds::ClientDataSet &rows, const QString &kikan, const QString &siteWord);
    void ZangyoKakuninPages(const QList<QStringList> &grid);
    // The work record table as it stands: 31 (hours) or 16 (amounts) day
    // columns by 51 grid rows a page, the totals on the last group of days.
    void A_KINMUJISSEKIExecute();
    void KinmuJissekiPages(const QList<QStringList> &grid);

    // A row-based report: header cells at offset 0 of every page, the cells
    // of each row of rows at row offset n × RowStep (a new page when n passes
    // MaxRow), then the closing lines at the next record index (closing may
    // call newPageIfFull). A_PRE_SYORI before, A_AFTER_SYORI after.
    struct RowReport {
        ds::ClientDataSet *rows = nullptr;
        std::function<void(XlsReport &rep)> header;
        std::function<void(XlsReport &rep, ds::ClientDataSet &rows, int rowOffset)> record;
        std::function<void(XlsReport &rep, int rowOffset)> closing;
    };
    void RunRowReport(const RowReport &report);

    // The calling protocol (ReportWriter): a writer in F_ap_jisseki while it runs.
    using Call = PrintCall<TF_ap_jisseki>;
    static bool Run(const Call &call);
    // Run over an entry window's placement rows: a pending edit posted first
    // (its error shown, nothing printed), the rows frozen on their MEISAI_ID.
    static void RunOnRows(ds::ClientDataSet &rows, const QString &title, void (TF_ap_jisseki::*action)());

private:
    QAction *addAction(const QString &name, const QString &caption, void (TF_ap_jisseki::*run)());
    XlsReport &report();
    void detailReport(bool bySite);

    QString m_templateFile;
    int m_maxRow = 0;
    int m_rowStep = 0;
};

extern QPointer<TF_ap_jisseki> F_ap_jisseki;
