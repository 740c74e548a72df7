#pragma once
#include "platform/xlsreport/XlsReport.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;
class PreviewPageView;

// Report preview "プレビュー": shows the pages a report front end filled into
// XlsReport1, pages and zooms through them, prints a page range, saves the
// filled workbook. A front end runs it like this:
//
//     F_preview_vb = new TF_preview_vb(mainWindow);          // creates F_printout
//     XlsReport &rep = F_preview_vb->XlsReport1;
//     rep.setFileName(TF_preview_vb::PrintFolder() + "/keibiinmeibo.xlsx");
//     rep.report().start();
//     rep.page().add("警備員名簿");  ... rep.cell("**NAME").setValue(...); ...
//     rep.page().end();
//     F_preview_vb->SetPageCount(rep.page().count());
//     F_preview_vb->SetPaperName("A4 210 x 297 mm");
//     F_preview_vb->SetPrintName("警備員名簿");
//     rep.option().set(301, -2); rep.option().set(302, 1);   // and 304-308 as wanted
//     Msg::Exec(F_preview_vb);
//     delete F_preview_vb;                                   // frees F_printout
//
// The zoom chosen in the zoom box and the window's placement are kept under
// the settings key "F_preview_vb" and come back at the next preview.
class TF_preview_vb : public QDialog {
    Q_OBJECT
public:
    explicit TF_preview_vb(QWidget *parent = nullptr);
    ~TF_preview_vb() override;

    // The report engine the front end fills.
    XlsReport XlsReport1;

    void SetPageCount(int count) { m_pageCount = count; }
    void SetPaperName(const QString &text) { m_paperName = text; }
    void SetPrintName(const QString &text) { m_printName = text; }
    int PageCount() const { return m_pageCount; }
    QString PaperName() const { return m_paperName; }
    QString PrintName() const { return m_printName; }

    // The folder of the report templates, beside the program.
    static QString PrintFolder();
    // The settings key of the window.
    static QString RegistryKey();

    // The page shown (option 302 of the page view).
    int CurrentPage() const;
    // The zoom the page is drawn with, in percent.
    double ShownZoom() const;
    // Text of a status bar panel (0 page, 1 title, 2 paper).
    QString StatusText(int panel) const;

    QAction *A_ZOOM_IN;
    QAction *A_ZOOM_OUT;
    QAction *A_FIRST;
    QAction *A_PRE;
    QAction *A_NEXT;
    QAction *A_LAST;
    QAction *A_SAVE;
    QAction *A_PRINTER;
    QAction *A_PRINT;
    QAction *A_CLOSE;
    QComboBox *CB_HI;
    QStatusBar *SB_COMMENT;
    QToolBar *ToolBar;
    QMenuBar *MainMenu;

    // The engine's progress event while printing (public for the print job
    // and its tests).
    void OnProgress(int type, int count, int total, bool &stop);

protected:
    void showEvent(QShowEvent *) override;
    void done(int result) override;

private:
    void prepare();
    void writeSettings();
    void setZoom(int zoom);
    void showPage(int page);
    void setFirstPrevious(bool on);
    void setNextLast(bool on);

    void zoomBoxChosen(int index);
    void zoomStep(int step);
    void first();
    void previous();
    void next();
    void last();
    void save();
    void choosePrinter();
    void print();

    PreviewPageView *m_view;
    QLabel *m_panels[3];
    int m_pageCount = 0;
    QString m_paperName;
    QString m_printName;
    bool m_prepared = false;
};

extern QPointer<TF_preview_vb> F_preview_vb;
