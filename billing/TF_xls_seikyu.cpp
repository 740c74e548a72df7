/*
 * Produces an invoice workbook by copying layout sheets of a template and filling their named
 * cells. A_SEIKYUSYOExecute drives the whole run: open, drop unneeded layouts, print the sheets,
 * drop the layouts, close. The billing:: functions do the printing and call back into this object
 * through WriteCell, BeginPage and the other output methods, which act on the active sheet of
 * Xls1. The print name, output file name and, for other print names, the template path must be set
 * before opening.
 */
#include "TF_xls_seikyu.h"

#include "InvoiceSheets.h"
#include "SeikyuHeader.h"
#include "TDM_db_seikyu.h"
#include "TF_ap_seikyu.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QAction>
#include <QFileDialog>

QPointer<TF_xls_seikyu> F_xls_seikyu;

TF_xls_seikyu::TF_xls_seikyu(const ReportOptions &options, QObject *parent)
    : QObject(parent), PrintFolder(options.printFolder.isEmpty() ? TF_preview_vb::PrintFolder() : options.printFolder)
{
    setObjectName(QStringLiteral("F_xls_seikyu"));
    auto action = [this](const char *name, const char *caption) {
        auto *a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    A_PRE_SYORI = action("A_PRE_SYORI", "作成前処理");
    A_AFTER_SYORI = action("A_AFTER_SYORI", "作成後処理");
    A_SEIKYUSYO = action("A_SEIKYUSYO", "請求書");
    // Errors are shown here because an exception must not escape through Qt's signal delivery.
    // Code that calls the Execute methods directly gets the exception itself.
    auto run = [this](QAction *a, void (TF_xls_seikyu::*fn)()) {
        connect(a, &QAction::triggered, this, [this, fn] {
            try {
                (this->*fn)();
            } catch (...) {
                showCaughtError();
            }
        });
    };
    run(A_PRE_SYORI, &TF_xls_seikyu::A_PRE_SYORIExecute);
    run(A_AFTER_SYORI, &TF_xls_seikyu::A_AFTER_SYORIExecute);
    run(A_SEIKYUSYO, &TF_xls_seikyu::A_SEIKYUSYOExecute);

    // This object is no widget and so cannot be the dialog's parent; the destructor deletes it
    // instead.
    SaveDialog1 = new QFileDialog;
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setWindowTitle(QStringLiteral("Excelファイルの作成"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilter(QStringLiteral("Excel ブック (*.xlsx)"));
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
    SaveDialog1->setOption(QFileDialog::ReadOnly, false);
    SaveDialog1->setSizeGripEnabled(true);
}

TF_xls_seikyu::~TF_xls_seikyu()
{
    delete SaveDialog1;
    if (F_xls_seikyu == this) F_xls_seikyu = nullptr;
}

void TF_xls_seikyu::A_PRE_SYORIExecute()
{
    // For this print name a path given earlier through SetTemplatePath is overwritten at each
    // opening. With another name the stored path is used as it is.
    if (m_printName == QStringLiteral("請求書"))
        SetTemplatePath(PrintFolder + QLatin1Char('/') + TF_ap_seikyu::InvoiceTemplateFile());
    Xls1.OpenWorkbook(m_outputFileName, m_templatePath, QVariant());
}

void TF_xls_seikyu::A_AFTER_SYORIExecute() { Xls1.CloseWorkbook(); }

void TF_xls_seikyu::A_SEIKYUSYOExecute()
{
    SetPageNo(1);
    A_PRE_SYORIExecute();
    const ds::ClientDataSet &inv = DM_db_seikyu->CDS_SEIKYU;
    const QString summary = inv.fieldByName(QStringLiteral("SEIKYU_FORMAT")).asString();
    // The detail layout is found by its prefixed sheet name, including the full-width space; the
    // summary layout's name is the field's text alone.
    const QString detail = QStringLiteral("明細　") + inv.fieldByName(QStringLiteral("SEIKYU_MEISAI_FORMAT")).asString();
    // Runs from the last sheet down, because removing a sheet shifts those after it. With four
    // sheets the indexes go 3, 2, 1, 0, and a removal at 2 leaves 1 and 0 valid.
    auto removeSheets = [this](const std::function<bool(const QString &)> &drop) {
        for (int i = Xls1.SheetTotal() - 1; i >= 0; --i) {
            Xls1.SetActiveSheetIndex(i);
            if (drop(Xls1.SheetNameAt(i))) Xls1.RemoveSheets(i, 1);
        }
    };
    // Both layouts are kept even if only one will be printed, and the final pass removes them.
    removeSheets([&](const QString &name) { return name != summary && name != detail; });
    // RB1 gives the summary only, RB2 the summary followed by the detail, and other values, an
    // empty one included, the detail only.
    const QString option = inv.fieldByName(QStringLiteral("P_OPTION1")).asString();
    if (option == QLatin1String("RB1")) {
        SEIKYUSYO_GOKEI_PRINT();
    } else if (option == QLatin1String("RB2")) {
        SEIKYUSYO_GOKEI_PRINT();
        SEIKYUSYO_MEISAI_PRINT();
    } else {
        SEIKYUSYO_MEISAI_PRINT();
    }
    // The layouts are the source of each page copy, so they can go only after the last page, yet
    // before closing writes the file.
    removeSheets([&](const QString &name) { return name == summary || name == detail; });
    A_AFTER_SYORIExecute();
}

void TF_xls_seikyu::SEIKYUSYO_ATENA_PRINT()
{
    billing::SEIKYUSYO_ATENA_PRINT(*this, DM_db_seikyu->CDS_SEIKYU, DM_db_lookup->CDS_T_KAISYA);
}

void TF_xls_seikyu::SEIKYUSYO_GOKEI_PRINT()
{
    billing::SEIKYUSYO_GOKEI_PRINT(*this, *DM_db_seikyu, DM_db_lookup->CDS_T_KAISYA);
}

void TF_xls_seikyu::SEIKYUSYO_MEISAI_PRINT()
{
    billing::SEIKYUSYO_MEISAI_PRINT(*this, *DM_db_seikyu, DM_db_lookup->CDS_T_KAISYA);
}

void TF_xls_seikyu::WriteCell(const QString &name, int rowOffset, const QVariant &value)
{
    Xls1.NamedCell(name, 0, rowOffset);
    Xls1.SetCellValue(value);
}

void TF_xls_seikyu::WritePageNo(int pageNo)
{
    Xls1.NamedCell(QStringLiteral("**PAGE_NO"), 0, 0);
    Xls1.SetCellText(QString::number(pageNo));
}

void TF_xls_seikyu::WriteTimeText(const QString &name, int rowOffset, const QString &text)
{
    Xls1.NamedCell(name, 0, rowOffset);
    Xls1.SetCellValue(text);
    Xls1.SetCellAttribute(23);
}

// The copy is appended behind the last sheet, which keeps the pages in print order, and is made
// active so that the following cell writes land on it. With three sheets the copy gets index 3,
// which is SheetTotal() - 1 afterwards.
void TF_xls_seikyu::BeginPage(const QString &layout, const QString &sheetName, bool)
{
    const int index = Xls1.FindSheet(layout);
    Xls1.DuplicateSheet(index, Xls1.SheetTotal(), sheetName);
    Xls1.SetActiveSheetIndex(Xls1.SheetTotal() - 1);
}

// Each page is a finished sheet of its own, so there is nothing to close.
void TF_xls_seikyu::EndPages() {}

#include "moc_TF_xls_seikyu.cpp"
