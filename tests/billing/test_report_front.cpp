// The billing report front end, the invoice workbook writer and the invoice
// header block, on small templates built by the template builder.
#include "SeikyuFixture.h"

#include "billing/SeikyuHeader.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_xls_seikyu.h"
#include "platform/xlsreport/XlsRenderer.h"
#include "platform/xlsreport/XlsxReader.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The literals in this file are UTF-8, and the texts compared with are QStrings. Japanese marks,
// sheet names and print names go through this helper; QLatin1String is kept for plain ASCII such
// as field names.
QString U(const char *s) { return QString::fromUtf8(s); }

// These two strings are compared whole with the preview's PaperName(), so the wording and spacing
// must match exactly what the front end sets.
const QString A4 = QStringLiteral("A4 210 x 297 mm");
const QString B4 = QStringLiteral("B4 257 x 364 mm");

// The test template under every base name the front end opens.
class TemplateFolder {
public:
    // One template workbook is copied eight times, since the front end picks its file by name. A
    // new print name with its own template needs its base name added here, or the report cannot be
    // started over it.
    TemplateFolder()
    {
        for (const char *base : {"seikyu", "seikyusyo", "seikyusyo_hi", "seikyu_search", "nyukin", "nyukin_yotei",
                                 "seikyu_nyukin", "uriagetyo"})
            QFile::copy(QStringLiteral(INVOICE_TEST_TEMPLATE), path() + QLatin1Char('/') + QLatin1String(base)
                                                                   + QStringLiteral(".xlsx"));
    }
    QString path() const { return m_dir.path(); }

private:
    // The directory and the copied templates are deleted with this object, so it has to outlive
    // the writers that open files in it.
    QTemporaryDir m_dir;
};

// An invoice and a company row held in memory, with the fields the header reads.
struct HeaderRecords {
    // Each set holds one row. The header is given both as arguments, so no database is needed for
    // the header tests.
    ds::ClientDataSet invoice, company;
    HeaderRecords()
    {
        // Text fields not set below stay empty, which is what the plain invoice case relies on:
        // P_OPTION8, P_OPTION9 and SAIHAKKO_FLG have no value until a test gives them one.
        QList<ds::FieldDef> inv;
        for (const char *f : {"P_OPTION8", "P_OPTION9", "SEIKYU_NO", "SEIKYUSAKI", "SEIKYU_TANTO", "SAIHAKKO_FLG",
                              "YUBIN", "ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4", "ADDRESS5"})
            inv << ds::text(QLatin1String(f), 200);
        inv << ds::dateTime(QStringLiteral("HAKKO_DATE")) << ds::integer(QStringLiteral("SEIKYU_Y"))
            << ds::integer(QStringLiteral("SEIKYU_M")) << ds::number(QStringLiteral("TAX_RITSU"));
        for (const ds::FieldDef &d : inv) invoice.addField(d);
        invoice.createDataSet();
        // The row is filled while the append is still pending and posted once at the end. The
        // set() calls in between find the data set outside Browse state and do not call edit().
        invoice.append();
        set(invoice, "SEIKYU_NO", U("000042"));
        set(invoice, "SEIKYUSAKI", U("東和建設株式会社　御中"));
        set(invoice, "HAKKO_DATE", QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        set(invoice, "SEIKYU_Y", 2011);
        set(invoice, "SEIKYU_M", 1);
        set(invoice, "TAX_RITSU", 5);
        invoice.post();

        // Apart from the name, the company row is left empty, so the first header shows which
        // labels are printed even without a value.
        QList<ds::FieldDef> com;
        for (const char *f : {"KAISYA_NAME", "YUBIN", "ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4", "ADDRESS5", "TEL",
                              "FAX", "S_JIGYOSYA_NO"})
            com << ds::text(QLatin1String(f), 200);
        for (const ds::FieldDef &d : com) company.addField(d);
        company.createDataSet();
        company.append();
        set(company, "KAISYA_NAME", U("東和警備保障株式会社"));
        company.post();
    }
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        // A posted row must be put back into edit before a field can be assigned. A row just
        // appended is already open for writing, and calling edit() is skipped for it. Posting is
        // left to the caller.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QLatin1String(field)).setValue(v);
    }
    void setInvoice(const char *field, const QVariant &v)
    {
        set(invoice, field, v);
        // Posting after each change returns the set to Browse, so the header reads a finished row
        // and the next set() opens it again.
        invoice.post();
    }
    void setCompany(const char *field, const QVariant &v)
    {
        set(company, field, v);
        company.post();
    }
};

// The header written into a report page of the sheet: the written cells,
// cell mark -> value (marks left unwritten are absent).
QMap<QString, QVariant> headerOn(TF_ap_seikyu &f, HeaderRecords &r, const QString &sheet, const QDate &today)
{
    // The header writes into the report engine of the global preview, so a preview must have been
    // begun before this is called. ReportFront does that in its constructor.
    XlsReport &rep = F_preview_vb->XlsReport1;
    rep.page().add(sheet, QStringLiteral("1"));
    QMap<QString, QVariant> out;
    // The recorder is installed after the page is added and sees only what the header does. Other
    // kinds of call are dropped, and a mark written twice would keep its last value.
    rep.setRecorder([&out](const XlsCall &c) {
        if (c.kind == XlsCall::CellValue) out.insert(c.name, c.value);
    });
    billing::SEIKYUSYO_ATENA_PRINT(f, r.invoice, r.company, today);
    // The recorder refers to the local map, so it is taken off before the map is returned.
    rep.setRecorder({});
    return out;
}

// A front end over the test templates with its preview begun on "請求書".
struct ReportFront {
    TemplateFolder folder;
    TF_ap_seikyu f;
    // The folder and the print name have to be set before A_PRE_SYORIExecute, which chooses the
    // template from them and starts the preview. The counter is then set to 1, so the first header
    // prints 1 and leaves 2.
    ReportFront()
    {
        f.PrintFolder = folder.path();
        f.SetPrintName(U("請求書"));
        f.A_PRE_SYORIExecute();
        f.SetPageNo(1);
    }
    // The preview is global and not owned by the writer, so it is dropped here. The destructor
    // body runs before the members are destroyed, so the template folder still exists at that
    // moment.
    ~ReportFront() { TF_ap_seikyu::DiscardPreview(); }
};

TEST(InvoiceHeaderTexts, ComposedTexts)
{
    // A given date decides its own era, and today's date matters only when the date is null. So
    // 2011 becomes 2011 - 1988 = 23 even with today in 2024, while a null date on 30 April 2019
    // still yields the old era with blank numbers.
    struct DateCase {
        QVariant date;
        QDate today;
        const char *text;
    };
    const DateCase dates[] = {
        {QDateTime(QDate(2024, 3, 20), QTime(0, 0)), QDate(2024, 1, 1), "令和6年3月20日"},
        {QDateTime(QDate(2011, 1, 31), QTime(13, 5)), QDate(2024, 1, 1), "平成23年1月31日"},
        {QDateTime(QDate(2019, 5, 1), QTime(0, 0)), QDate(2024, 1, 1), "令和1年5月1日"},
        {QVariant(), QDate(2024, 1, 1), "令和　年　月　日"},
        {QVariant(), QDate(2019, 4, 30), "平成　年　月　日"},
    };
    // The time of day has no effect on the text: the second case carries 13:05 and prints the date
    // alone.
    for (const DateCase &c : dates) EXPECT_EQ(billing::issueDateText(c.date, c.today), U(c.text)) << c.text;

    struct MonthCase {
        int y, m;
        const char *text;
    };
    // The era is taken at the month's last day: April 2019 is still 平成.
    const MonthCase months[] = {{2024, 3, "【令和6年3月度】"}, {2019, 4, "【平成31年4月度】"},
                                {2019, 5, "【令和1年5月度】"}, {2011, 1, "【平成23年1月度】"},
                                {1989, 1, "【平成1年1月度】"}};
    for (const MonthCase &c : months) EXPECT_EQ(billing::billingMonthText(c.y, c.m), U(c.text)) << c.text;
    // Without a year and month there is no bracketed text at all, unlike the null issue date,
    // which keeps its labels.
    EXPECT_EQ(billing::billingMonthText(0, 0), QString());

    EXPECT_EQ(billing::invoiceNumberText(U("000042")), U("第000042号"));
    // The rate is printed without needless decimals: 10.0 gives 10 and 10.5 stays 10.5. An integer
    // 8 works like a double, and a null rate leaves out the number but keeps the percent sign and
    // label.
    EXPECT_EQ(billing::taxRateText(10.0), U(" 10% 対象"));
    EXPECT_EQ(billing::taxRateText(10.5), U(" 10.5% 対象"));
    EXPECT_EQ(billing::taxRateText(8), U(" 8% 対象"));
    EXPECT_EQ(billing::taxRateText(QVariant()), U(" % 対象"));

    // The inputs are the person in charge and the registration number. The three results are the
    // person alone, both joined, and the number alone, in the order the loop below compares them.
    struct InCharge {
        const char *tanto, *number, *t1, *t2, *t3;
    };
    // A label appears only with its value, and the two full-width spaces of the joined text only
    // when both parts exist. With the number alone, the joined text is the same as the number
    // text, with no trailing spaces.
    const InCharge charges[] = {
        {"", "", "", "", ""},
        {"", "T1234567890123", "", "登録番号：T1234567890123", "登録番号：T1234567890123"},
        {"経理課", "T1234567890123", "担当: 経理課", "登録番号：T1234567890123　　担当: 経理課", "登録番号：T1234567890123"},
        {"経理課", "", "担当: 経理課", "担当: 経理課", ""},
    };
    for (const InCharge &c : charges) {
        const billing::InChargeTexts t = billing::inChargeTexts(U(c.tanto), U(c.number));
        EXPECT_EQ(t.tanto, U(c.t1));
        EXPECT_EQ(t.combined, U(c.t2));
        EXPECT_EQ(t.jigyosyaNo, U(c.t3));
    }
}

TEST(InvoiceHeader, CellsWrittenAndLeftAlone)
{
    ReportFront front;
    HeaderRecords r;
    // Today is fixed so that the era used for a null issue date does not depend on the day the
    // test runs.
    const QDate today(2024, 6, 1);

    // Plain invoice: no address, no rate, no reissue mark; empty company fields keep their labels.
    QMap<QString, QVariant> w = headerOn(front.f, r, U("全項目"), today);
    QStringList expected{U("**ADDRESS"), U("**HAKKO_DATE"), U("**KAISYA"), U("**PAGE_NO"), U("**S_JIGYOSYA_NO"),
                         U("**SEIKYUSAKI"), U("**SEIKYU_NO"), U("**S_YM"), U("**TANTO"), U("**TANTO2"), U("**TEL"),
                         U("**YUBIN")};
    // The map returns its keys in code order, which differs from the list as typed: the underscore
    // sorts after capital letters, so "**S_YM" comes after "**SEIKYU_NO". Sorting makes the two
    // comparable.
    expected.sort();
    // Comparing the whole key list also proves what was not written. The row already holds a rate
    // of 5, yet "**TAX_RITSU" is absent because P_OPTION9 is empty.
    EXPECT_EQ(w.keys(), expected) << w.keys().join(u' ').toStdString();
    EXPECT_EQ(w[U("**SEIKYU_NO")], U("第000042号"));
    EXPECT_EQ(w[U("**HAKKO_DATE")], U("平成23年1月31日"));
    EXPECT_EQ(w[U("**S_YM")], U("【平成23年1月度】"));
    EXPECT_EQ(w[U("**KAISYA")], U("東和警備保障株式会社"));
    EXPECT_EQ(w[U("**SEIKYUSAKI")], U("東和建設株式会社　御中"));
    // Postal code, address and telephone cells are written even for an empty company row. That
    // replaces the marks in the template, which would otherwise be printed.
    EXPECT_EQ(w[U("**YUBIN")], U("〒"));
    EXPECT_EQ(w[U("**ADDRESS")], QString());
    EXPECT_EQ(w[U("**TEL")], U("TEL: 　FAX: "));
    EXPECT_EQ(w[U("**TANTO")], QString());
    EXPECT_EQ(w[U("**TANTO2")], QString());
    EXPECT_EQ(w[U("**PAGE_NO")], 1);
    // The type is checked apart from the value because a variant holding 1.0 also compares equal
    // to 1. The workbook writer puts the same number in as text.
    EXPECT_EQ(w[U("**PAGE_NO")].typeId(), QMetaType::Int);
    // The header itself advances the counter after using it, so callers set it once and do not
    // count pages themselves.
    EXPECT_EQ(front.f.PageNo(), 2);

    // Address and rate asked for, "1" exactly; a reissue mark of any text.
    r.setInvoice("P_OPTION8", U("1"));
    // From here the rate is printed, because this option asks for it; the value is changed from 5
    // to 10.5 to exercise the decimal form.
    r.setInvoice("P_OPTION9", U("1"));
    r.setInvoice("TAX_RITSU", 10.5);
    r.setInvoice("SAIHAKKO_FLG", U("済"));
    r.setInvoice("HAKKO_DATE", QVariant());
    r.setInvoice("ADDRESS1", U("東京都"));
    // ADDRESS2 is left empty on purpose: the address parts are joined directly, and a missing part
    // in the middle leaves no gap.
    r.setInvoice("ADDRESS3", U("千代田区丸の内1-1"));
    r.setCompany("YUBIN", U("100-0005"));
    r.setCompany("ADDRESS1", U("東京都"));
    r.setCompany("ADDRESS2", U("港区"));
    r.setCompany("TEL", U("03-1111-2222"));
    r.setCompany("FAX", U("03-1111-3333"));
    r.setCompany("S_JIGYOSYA_NO", U("T1234567890123"));
    r.setInvoice("SEIKYU_TANTO", U("経理課"));
    // The same record and the same writer are used again, so this is the second page of the count
    // and prints 2.
    w = headerOn(front.f, r, U("全項目"), today);
    EXPECT_EQ(w[U("**S_YUBIN")], U("〒"));   // the destination has no postal code
    EXPECT_EQ(w[U("**S_ADDRESS")], U("東京都千代田区丸の内1-1"));
    EXPECT_EQ(w[U("**HAKKO_DATE")], U("令和　年　月　日"));
    EXPECT_EQ(w[U("**YUBIN")], U("〒100-0005"));
    EXPECT_EQ(w[U("**ADDRESS")], U("東京都港区"));
    EXPECT_EQ(w[U("**TEL")], U("TEL: 03-1111-2222　FAX: 03-1111-3333"));
    EXPECT_EQ(w[U("**TANTO")], U("担当: 経理課"));
    EXPECT_EQ(w[U("**TANTO2")], U("登録番号：T1234567890123　　担当: 経理課"));
    EXPECT_EQ(w[U("**S_JIGYOSYA_NO")], U("登録番号：T1234567890123"));
    EXPECT_EQ(w[U("**TAX_RITSU")], U(" 10.5% 対象"));
    EXPECT_EQ(w[U("**SAIHAKKO_FLG")], U("再発行"));
    EXPECT_EQ(w[U("**PAGE_NO")], 2);

    // Anything but "1" writes neither the address nor the rate.
    r.setInvoice("P_OPTION8", U("0"));
    // A null option counts the same as "0". The address and the rate of 10.5 are still in the
    // record, so their absence below comes from the options alone.
    r.setInvoice("P_OPTION9", QVariant());
    r.setInvoice("SAIHAKKO_FLG", QVariant());
    w = headerOn(front.f, r, U("全項目"), today);
    for (const char *absent : {"**S_YUBIN", "**S_ADDRESS", "**TAX_RITSU", "**SAIHAKKO_FLG"})
        EXPECT_FALSE(w.contains(U(absent))) << absent;
    // Three headers have been written since the counter was set to 1, which makes 4.
    EXPECT_EQ(front.f.PageNo(), 4);
}

TEST(InvoiceHeader, OptionalCellsMayBeMissingOthersMayNot)
{
    ReportFront front;
    HeaderRecords r;
    // The rate and the registration number are supplied so that the header really has values for
    // the cells this sheet lacks. An empty record would not show that it copes with missing marks.
    r.setInvoice("P_OPTION9", U("1"));
    r.setInvoice("SAIHAKKO_FLG", U("再発行"));
    r.setCompany("S_JIGYOSYA_NO", U("T1234567890123"));

    // Without "**TANTO", "**TANTO2", "**S_JIGYOSYA_NO" and "**TAX_RITSU" the page is completed.
    QMap<QString, QVariant> w = headerOn(front.f, r, U("一部"), QDate(2024, 6, 1));
    EXPECT_EQ(w[U("**PAGE_NO")], 1);
    EXPECT_EQ(w[U("**SAIHAKKO_FLG")], U("再発行"));
    EXPECT_EQ(front.f.PageNo(), 2);

    // Without "**SEIKYU_NO" the header fails and the counter stays.
    EXPECT_THROW(headerOn(front.f, r, U("番号なし"), QDate(2024, 6, 1)), xls::XlsError);
    EXPECT_EQ(front.f.PageNo(), 2);
    // Page 2 is the one the failed header was writing to; page 1 came from the earlier sheet. Its
    // page number cell still holds the mark, so nothing had been put there when the error was
    // thrown.
    const XlsReport &rep = F_preview_vb->XlsReport1;
    EXPECT_TRUE(xls::isNameMark(rep.pageData(2).cells.at({14, 0}).value));   // "**PAGE_NO" untouched
}

// The front end on the billing module: print names, templates, paging, the preview's life.
class BillingReportFront : public SeikyuFixture {
protected:
    // The options supply the print folder and the recorder to the writers and the report engine
    // made later, so tests need not set PrintFolder each time. The base set-up comes first, as the
    // fixture's database and windows are built there.
    void SetUp() override
    {
        SeikyuFixture::SetUp();
        ReportOptions::use({.printFolder = folder.path(),
                            .recorder = [this](const XlsCall &c) { calls << c; }});
    }
    // The recorder holds a pointer to this fixture, so the options are cleared first. The preview
    // goes next, while the fixture's own parts still exist, and the base is torn down last.
    void TearDown() override
    {
        ReportOptions::use({});
        TF_ap_seikyu::DiscardPreview();
        SeikyuFixture::TearDown();
    }
    // A_PRE_SYORI of a writer on the test folder; the preview stays for the caller.
    std::unique_ptr<TF_ap_seikyu> prepared(const QString &printName)
    {
        // No folder is assigned here: it comes from the options installed in SetUp.
        auto f = std::make_unique<TF_ap_seikyu>();
        f->SetPrintName(printName);
        f->A_PRE_SYORIExecute();
        return f;
    }
    QString templateOf(const char *base) const { return folder.path() + QLatin1Char('/') + QLatin1String(base); }

    TemplateFolder folder;
    // The recorder appends to this list for the whole test, so a test clears it before the part it
    // wants to look at.
    QList<XlsCall> calls;
    Msg::Script script;
};

TEST_F(BillingReportFront, PrintNameTable)
{
    // rowsPerPage is the index of the last line on a page, so 37 means 38 lines. The invoice has 0
    // for both numbers.
    struct Row {
        const char *printName, *file;
        int rowsPerPage, rowStep;
        QString paper;
    };
    const Row rows[] = {
        {"請求一覧表", "seikyu.xlsx", 37, 1, A4},      {"請求書", "seikyusyo.xlsx", 0, 0, A4},
        {"請求書検索", "seikyu_search.xlsx", 37, 1, A4}, {"入金一覧表", "nyukin.xlsx", 37, 1, A4},
        {"入金予定一覧表", "nyukin_yotei.xlsx", 47, 1, B4}, {"請求入金一覧表", "seikyu_nyukin.xlsx", 37, 1, B4},
        {"売上帳", "uriagetyo.xlsx", 43, 1, A4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.printName);
        // Calls of the previous print name must go, since the count below has to be exactly two.
        calls.clear();
        auto f = prepared(U(row.printName));
        EXPECT_EQ(f->TemplatePath(), templateOf(row.file));
        EXPECT_EQ(f->RowsPerPage(), row.rowsPerPage);
        EXPECT_EQ(f->RowStep(), row.rowStep);
        // This stops the test when there is no preview, because the next lines dereference it.
        ASSERT_TRUE(F_preview_vb);
        EXPECT_EQ(F_preview_vb->PrintName(), U(row.printName));
        EXPECT_EQ(F_preview_vb->PaperName(), row.paper);
        EXPECT_EQ(F_preview_vb->PageCount(), 1);
        // Option 300 off, then the report begun over the template; no page yet.
        ASSERT_EQ(calls.size(), 2);
        EXPECT_EQ(calls[0].kind, XlsCall::Option);
        EXPECT_EQ(calls[0].code, 300);
        EXPECT_EQ(calls[1].kind, XlsCall::Start);
        EXPECT_EQ(calls[1].name, templateOf(row.file));
        TF_ap_seikyu::DiscardPreview();
    }

    // The print name is compared exactly: nothing chosen, the start fails, no preview remains.
    auto wrong = std::make_unique<TF_ap_seikyu>();
    wrong->PrintFolder = folder.path();
    wrong->SetPrintName(U("請求書 "));
    EXPECT_THROW(wrong->A_PRE_SYORIExecute(), xls::XlsError);
    EXPECT_FALSE(F_preview_vb);
}

TEST_F(BillingReportFront, InvoiceTemplateByTaxExemptSubtotal)
{
    // The report writer is prepared first and its preview dropped at once; the chosen path stays
    // in the writer. The workbook writer then makes its own choice for the same invoice, and the
    // file name is returned once both are compared.
    auto chosen = [this] {
        auto f = prepared(U("請求書"));
        TF_ap_seikyu::DiscardPreview();
        TF_xls_seikyu x;
        x.PrintFolder = folder.path();
        x.SetPrintName(U("請求書"));
        x.SetFileName(folder.path() + QStringLiteral("/out.xlsx"));
        x.A_PRE_SYORIExecute();
        EXPECT_EQ(x.TemplatePath(), f->TemplatePath());   // both writers choose alike
        return QFileInfo(f->TemplatePath()).fileName();
    };
    // The expectations run in sequence on one invoice, and the choice is made afresh in each call:
    // it changes at 5000 and goes back at 0.
    EXPECT_EQ(chosen(), U("seikyusyo.xlsx"));   // no invoice open
    openNew();
    EXPECT_EQ(chosen(), U("seikyusyo.xlsx"));   // empty
    set(invoice(), "S_SYOKEI_HIKAZEI", 5000);
    EXPECT_EQ(chosen(), U("seikyusyo_hi.xlsx"));
    set(invoice(), "S_SYOKEI_HIKAZEI", 0);
    EXPECT_EQ(chosen(), U("seikyusyo.xlsx"));
    set(invoice(), "S_SYOKEI_HIKAZEI", -0.5);
    // The test is for a value other than zero, not for a positive one, and the fraction is not
    // rounded away first.
    EXPECT_EQ(chosen(), U("seikyusyo_hi.xlsx"));
}

TEST_F(BillingReportFront, ListPagingAndTheFinalPageCount)
{
    ds::ClientDataSet list;
    list.define({ds::integer(QStringLiteral("NO")), ds::text(QStringLiteral("NAME"), 40)});
    list.createDataSet();
    // Eighty lines fill two pages of 38 and leave 4 for a third, so both full pages and a partly
    // filled one are covered.
    for (int i = 1; i <= 80; ++i) {
        list.append();
        list.fieldByName(QStringLiteral("NO")).setValue(i);
        list.fieldByName(QStringLiteral("NAME")).setValue(U("請求先%1").arg(i));
        list.post();
    }
    // A value of -1 would show that the dialog was never reached, which a count of 0 could not
    // tell apart from an empty report.
    int shownCount = -1, enginePages = -1;
    // This handler stands in for the user at the modal preview. The counts and options have to be
    // read here, because the preview is freed before RunListReport returns.
    script.dialog([&](QDialog *d) {
        auto *p = qobject_cast<TF_preview_vb *>(d);
        shownCount = p->PageCount();
        enginePages = p->XlsReport1.page().count();
        EXPECT_EQ(p->XlsReport1.option().get(302), 1);
        EXPECT_EQ(p->XlsReport1.option().get(301), -2);
        return int(QDialog::Rejected);
    });
    // Only the prepared writer is wanted, for its print name. The preview made with it is dropped
    // and its calls cleared, since RunListReport begins its own.
    auto f = prepared(U("請求一覧表"));
    TF_ap_seikyu::DiscardPreview();
    calls.clear();
    // The writer walks the list and breaks the pages. The first callback fills a page's fixed
    // cells and runs once a page; the second runs once a record and receives the line's offset
    // from the marked row.
    f->RunListReport({.list = &list,
                      .pageCells = [](XlsReport &rep) { rep.cell(QStringLiteral("**TITLE")).setValue(U("請求一覧表")); },
                      .rowCells = [](XlsReport &rep, ds::ClientDataSet &l, int offset) {
                          rep.cell(QStringLiteral("**NO"), 0, offset).setValue(l.fieldByName(QStringLiteral("NO")).value());
                      }});
    // 38 lines a page with 37: indexes 0 to 37, then 38 starts page 2.
    auto written = [this](int page, int row) {
        QVariant v;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QLatin1String("**NO") && c.page == page && c.row == row) v = c.value;
        return v;
    };
    EXPECT_EQ(written(1, 37), 38);
    EXPECT_FALSE(written(1, 38).isValid());
    EXPECT_EQ(written(2, 0), 39);
    // Pages 1 and 2 hold 76 records, so numbers 77 to 80 take rows 0 to 3 of page 3.
    EXPECT_EQ(written(3, 3), 80);
    int titles = 0;
    for (const XlsCall &c : calls) titles += c.kind == XlsCall::CellValue && c.name == QLatin1String("**TITLE");
    EXPECT_EQ(titles, 3);
    EXPECT_EQ(shownCount, 3);
    EXPECT_EQ(enginePages, 3);
    EXPECT_FALSE(F_preview_vb);

    // Interim counts set by a writer are replaced by the engine's count.
    script.dialog([&](QDialog *d) {
        shownCount = qobject_cast<TF_preview_vb *>(d)->PageCount();
        return int(QDialog::Rejected);
    });
    // The writer's callback adds and ends two pages and then claims 99. The dialog sees 2, so the
    // count is taken over from the engine after the callback has finished.
    f->RunPages([] {
        XlsReport &rep = F_preview_vb->XlsReport1;
        rep.page().add(U("請求一覧表"));
        rep.page().end();
        rep.page().add(U("請求一覧表"));
        rep.page().end();
        F_preview_vb->SetPageCount(99);
    });
    EXPECT_EQ(shownCount, 2);

    // A failing report frees the preview unseen.
    EXPECT_THROW(f->RunPages([] {
        XlsReport &rep = F_preview_vb->XlsReport1;
        rep.page().add(U("請求一覧表"));
        rep.cell(QStringLiteral("**MISSING")).setValue(1);
    }),
                 xls::XlsError);
    EXPECT_FALSE(F_preview_vb);
    EXPECT_TRUE(script.allUsed());
    EXPECT_EQ(script.unexpectedCount(), 0);
}

TEST_F(BillingReportFront, CallingProtocolRestoresWhateverTheActionDid)
{
    ds::ClientDataSet list;
    list.define({ds::text(QStringLiteral("SEIKYU_ID"), 10), ds::integer(QStringLiteral("SORT_ID"))});
    list.createDataSet();
    // The key is padded to ten digits, and SORT_ID alternates 1, 0, 1, 0, 1. The third record is
    // therefore found by the pair "0000000003" and 1.
    for (int i = 1; i <= 5; ++i) {
        list.append();
        list.fieldByName(QStringLiteral("SEIKYU_ID")).setValue(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')));
        list.fieldByName(QStringLiteral("SORT_ID")).setValue(i % 2);
        list.post();
    }
    ds::ClientDataSet other;
    other.define({ds::integer(QStringLiteral("X"))});
    other.createDataSet();

    list.first();
    list.next();
    list.next();   // on 0000000003
    bool frozenDuring = false;
    // The current options are copied and extended, which keeps the folder and the recorder from
    // SetUp in force.
    ReportOptions options = ReportOptions::current();
    // The hook runs when the writer has been created, inside the call to Run. It checks that both
    // data sets are frozen and the wait cursor is on, then moves the list away to give Run a
    // position to restore.
    options.created = [&](ReportWriter &) {
        frozenDuring = list.controlsDisabled() && other.controlsDisabled() && QGuiApplication::overrideCursor();
        list.last();   // the report reads the list
    };
    ReportOptions::use(options);

    // An action that fails: its message shown, writer and preview gone, the row found again.
    EXPECT_FALSE(TF_ap_seikyu::Run({.printName = U("存在しない帳票"),
                                    .action = &TF_ap_seikyu::A_PRE_SYORIExecute,
                                    .dataset = &list,
                                    .keyFields = {QStringLiteral("SEIKYU_ID"), QStringLiteral("SORT_ID")},
                                    .frozen = {&other}}));
    EXPECT_TRUE(frozenDuring);
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].icon, Msg::IconError);
    EXPECT_EQ(script.records[0].text, U("テンプレートファイルが指定されていません。"));
    EXPECT_FALSE(F_ap_seikyu);
    EXPECT_FALSE(F_preview_vb);
    // The hook left the list on record 5, so being on record 3 again means that the row was
    // searched by its keys.
    EXPECT_EQ(list.fieldByName(QStringLiteral("SEIKYU_ID")).asString(), QStringLiteral("0000000003"));
    EXPECT_FALSE(list.controlsDisabled());
    EXPECT_FALSE(other.controlsDisabled());
    EXPECT_FALSE(QGuiApplication::overrideCursor());

    // An action that succeeds leaves nothing behind either.
    EXPECT_TRUE(TF_ap_seikyu::Run({.printName = U("入金一覧表"), .action = &TF_ap_seikyu::A_PRE_SYORIExecute,
                                   .dataset = &list, .keyFields = {QStringLiteral("SEIKYU_ID")}}));
    EXPECT_EQ(script.records.size(), 1);
    EXPECT_FALSE(F_ap_seikyu);
    EXPECT_FALSE(F_preview_vb);
    EXPECT_EQ(list.fieldByName(QStringLiteral("SEIKYU_ID")).asString(), QStringLiteral("0000000003"));
}

// The header of a stored-form invoice on both outputs: the destination's
// address through the invoice's lookups, the page number as integer and text.
TEST_F(BillingReportFront, HeaderOnBothOutputsOverTheOpenInvoice)
{
    // The address goes into the destination's master row and not into the invoice. The lookups
    // must then be refreshed, or the header would be built from the values read before.
    sql(u"UPDATE T_BASYO SET YUBIN = '100-0001', ADDRESS1 = '東京都', ADDRESS2 = '千代田区' WHERE BASYO_ID = '%1'"_s
            .arg(Destination));
    sql(u"UPDATE T_KAISYA SET KAISYA_NAME = '東和警備保障', S_JIGYOSYA_NO = 'T1234567890123'"_s);
    lookup->Master_Refresh();
    openNew();
    set(invoice(), "SEIKYU_NO", U("000042"));
    set(invoice(), "SEIKYU_Y", 2011);
    set(invoice(), "SEIKYU_M", 1);
    set(invoice(), "HAKKO_DATE", QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
    set(invoice(), "P_OPTION8", U("1"));

    // Workbook: three sheets copied from the layout, numbered as text.
    const QString out = folder.path() + QStringLiteral("/請求書.xlsx");
    // The workbook writer needs the output name as well as folder and print name before it is
    // started. The counter is set after the start, as for the report.
    TF_xls_seikyu x;
    x.PrintFolder = folder.path();
    x.SetPrintName(U("請求書"));
    x.SetFileName(out);
    x.A_PRE_SYORIExecute();
    x.SetPageNo(1);
    for (const char *name : {"合計", "合計2", "合計3"}) {
        // The copy is appended behind the last sheet, so its index is the new total less one. It
        // has to be made active first because the header takes no sheet argument and writes to the
        // active one.
        x.Xls1.DuplicateSheet(x.Xls1.FindSheet(U("全項目")), x.Xls1.SheetTotal(), U(name));
        x.Xls1.SetActiveSheetIndex(x.Xls1.SheetTotal() - 1);
        x.SEIKYUSYO_ATENA_PRINT();
    }
    EXPECT_EQ(x.PageNo(), 4);
    // The layouts are removed only after the copies are made. Each index is looked up by name at
    // the moment of removal, since removing a sheet shifts those behind it.
    for (const char *layout : {"全項目", "一部", "番号なし", "請求一覧表"}) x.Xls1.RemoveSheets(x.Xls1.FindSheet(U(layout)), 1);
    x.A_AFTER_SYORIExecute();
    // The finished file is read back from disk, so the checks cover what was saved and not the
    // writer's memory.
    const xls::Book book = xls::XlsxReader::read(out);
    ASSERT_EQ(book.sheets.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const xls::Sheet &s = book.sheets[i];
        EXPECT_EQ(s.cells.at({14, 0}).value, QString::number(i + 1));   // "**PAGE_NO" as text
        EXPECT_EQ(s.cells.at({0, 0}).value, U("〒100-0001"));
        EXPECT_EQ(s.cells.at({1, 0}).value, U("東京都千代田区"));
        EXPECT_EQ(s.cells.at({2, 0}).value, U("第000042号"));
        EXPECT_EQ(s.cells.at({5, 0}).value, U("東和警備保障"));
        EXPECT_EQ(s.cells.at({12, 0}).value, U("登録番号：T1234567890123"));
        // With no person in charge, the joined cell holds the number alone, the same text as the
        // cell below it.
        EXPECT_EQ(s.cells.at({11, 0}).value, U("登録番号：T1234567890123"));   // "**TANTO2" alone
        // This cell may be absent, and at() would throw on it, so its presence is tested first. If
        // it exists, no unreplaced mark may be left in it.
        EXPECT_FALSE(s.cells.count({15, 0}) && xls::isNameMark(s.cells.at({15, 0}).value));
    }

    // Report: the same three pages, numbered as integers.
    auto f = prepared(U("請求書"));
    f->SetPageNo(1);
    // The calls of the start are dropped, so the page numbers collected below come from these
    // three pages.
    calls.clear();
    for (int i = 0; i < 3; ++i) {
        F_preview_vb->XlsReport1.page().add(U("全項目"));
        f->SEIKYUSYO_ATENA_PRINT();
        F_preview_vb->XlsReport1.page().end();
    }
    QVariantList pageNos;
    for (const XlsCall &c : calls)
        if (c.kind == XlsCall::CellValue && c.name == QLatin1String("**PAGE_NO")) pageNos << c.value;
    // The list holds integers, in the order the pages were written; the workbook gave the same
    // numbers as "1", "2" and "3".
    EXPECT_EQ(pageNos, (QVariantList{1, 2, 3}));
    EXPECT_EQ(f->PageNo(), 4);
}

}
