#pragma once
#include "platform/xlsreport/XlsReport.h"
#include "reports/ReportWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class CalendarGrid;
class QAction;
namespace gridprint {
struct Grid;
struct Member;
}

// Report writer of the control area (F_ap_kansei): never shown, one action
// per report. A window prints through Run (ReportWriter's protocol):
//
//     TF_ap_kansei::Run({.printName = u"配置一覧"_s, .action = &TF_ap_kansei::A_D_KANSEIExecute});
//
// Each
// report runs A_PRE_SYORI (template, RowStep, LinesPerPage, preview title
// and paper by the print name; a new preview begun), fills its pages from
// the calling window's datasets as they stand and ends with A_AFTER_SYORI
// (the engine's page count, the viewing options, the modal preview, the
// preview freed in every case). An error while the pages are made frees the
// preview unseen and ends in an error box.
class TF_ap_kansei : public ReportWriter {
    Q_OBJECT
public:
    explicit TF_ap_kansei(const ReportOptions &options = ReportOptions::current(), QObject *parent = nullptr);
    ~TF_ap_kansei() override;

    void SetTemplatePath(const QString &v) { m_templatePath = v; }
    void SetRowStep(int v) { m_rowStep = v; }
    void SetLinesPerPage(int v) { m_linesPerPage = v; }
    void SetLineNo(int v) { m_lineNo = v; }
    QString TemplatePath() const { return m_templatePath; }
    int RowStep() const { return m_rowStep; }
    int LinesPerPage() const { return m_linesPerPage; }
    int LineNo() const { return m_lineNo; }

    // One print name: its template below the program's folder, the layout
    // values (-1: the row leaves the value as it is), preview title and paper.
    struct TemplateRow {
        QString printName;
        QString templateFile;
        int rowStep = -1;
        int linesPerPage = -1;
        QString title;
        QString paper;
    };
    static const QList<TemplateRow> &TemplateTable();

    QAction *A_PRE_SYORI, *A_AFTER_SYORI;
    QAction *A_KINMU_YOTEI, *A_KANSEIHYO, *A_M_KANSEI, *A_KADOHYO, *A_KINMUWARI, *A_KINMUWARI2, *A_KINMU_NINZU,
        *A_HAISYA, *A_KADOHYO2, *A_SHIFT, *A_KADO_KAKUNIN, *A_D_KANSEI, *A_HAISYA_ICHIRAN;

    void A_PRE_SYORIExecute() override;
    // The operating tables of the daily control: the day's records with their
    // guards in two blocks a page ("稼動表", "稼動表2"), or in one block with
    // the day's guidance plans, guidance records and training ("稼動表3").
    void A_KADOHYOExecute();
    void A_KADOHYO2Execute();
    // The board's rows as it shows them.
    void A_KADO_KAKUNINExecute();
    // The daily control's placement rows, record by record.
    void A_D_KANSEIExecute();
    // The views' grids as their windows show them (control/GridPrint).
    void A_KINMUWARIExecute();
    void A_KINMUWARI2Execute();
    void A_KINMU_NINZUExecute();
    void A_HAISYAExecute();
    void A_KANSEIHYOExecute();
    void A_SHIFTExecute();
    // The month calendars of one site and of one guard.
    void A_M_KANSEIExecute();
    void A_KINMU_YOTEIExecute();
    // The dispatch list, 49 lines a page; errors end in a message box.
    void A_HAISYA_ICHIRANExecute();

    // The calling protocol (ReportWriter): a writer in F_ap_kansei while it runs.
    using Call = PrintCall<TF_ap_kansei>;
    static bool Run(const Call &call);
    // The action named actionName (its action of the same name), when enabled.
    static std::function<void(TF_ap_kansei &)> NamedAction(const QString &actionName);

private:
    QAction *addAction(const char *name, const char *caption, void (TF_ap_kansei::*run)());
    XlsReport &report();
    // Runs the pages between A_PRE_SYORI and A_AFTER_SYORI; an error frees
    // the preview unseen and passes on.
    void runPages(const std::function<void(XlsReport &rep)> &pages);
    void newPage(XlsReport &rep, const QString &sheet, bool first);
    // Pages of a window's grid: the page count raised per page, lowered by one at the end.
    void runGrid(const CalendarGrid *grid, const std::function<gridprint::Member(const gridprint::Grid &)> &member);

    QString m_templatePath;
    int m_lineNo = 0;
    int m_rowStep = 0;
    int m_linesPerPage = 0;
};

extern QPointer<TF_ap_kansei> F_ap_kansei;

namespace kansei {
// Links the writer to the prints of the daily control and the board.
void installReportWriter();
}
