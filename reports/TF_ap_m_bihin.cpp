// The reports of the equipment stock: the equipment list, the protective-gear
// list, the ledger of one item and the lending register of one guard.
#include "TF_ap_m.h"
#include "GuardWindowSettings.h"
#include "ReportCells.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/text/Cp932.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"

#include <QDate>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

using ReportCells::date;
using ReportCells::number;
using ReportCells::text;
using ReportCells::textOf;

// Reads one column of the company record as text. Without the data module, an open table or a
// record the result is empty, so a report can still print without its company data.
QString companyText(const char *field)
{
    // The pointer is tested first because the other two tests read through it.
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return {};
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(QString::fromLatin1(field)).asString();
}

// A count of the equipment list: a number, 0 for null.
void count(XlsReport &rep, const char *cell, const ds::ClientDataSet &d, const char *field, int offset)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    rep.cell(QString::fromLatin1(cell), 0, offset).setValue(f.isNull() ? 0.0 : f.value().toDouble());
}

// The total count as text ("" for null) followed by the unit.
QString countWithUnit(const ds::ClientDataSet &d)
{
    const ds::Field &su = d.fieldByName(u"SU"_s);
    // Fifteen significant digits print a whole number without decimals: 12 with the unit 個 gives
    // "12個", 2.5 gives "2.5個". A null count leaves the unit standing alone.
    return (su.isNull() ? QString() : QString::number(su.value().toDouble(), 'g', 15)) + textOf(d, "TANI");
}

// Closes the running page and opens another copy of the print sheet. The headings come last, as
// their cells have to land on the page just added. The line counter is left alone; the caller sets
// it back to 0.
void newPage(XlsReport &rep, const std::function<void()> &headings)
{
    rep.page().end();
    F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
    rep.page().add(F_preview_vb->PrintName(), QStringLiteral("1"));
    headings();
}

}

// Adds up the sheet rows that the lines of a remark fill at 50 bytes a row. An empty remark gives
// 0, which A_GOSHIN_ICHIRANExecute treats like a remark of one row.
int TF_ap_m::GoshinRows(const QString &remark)
{
    if (remark.isEmpty()) return 0;
    QStringList lines = remark.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();   // a final line break adds no line
    int rows = 0;
    for (QString line : lines) {
        // Splitting at the line feed leaves the carriage return of a CR LF break on the line.
        // Counted, it would push a line of 50 bytes into a second row.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // In code page 932 a kanji counts two bytes and an ASCII letter one. Text that cannot be
        // encoded there is measured by its UTF-8 length instead.
        const int bytes = cp932::canEncode(line) ? cp932::byteLength(line) : int(line.toUtf8().size());
        // Rounds up: 50 bytes give 99 / 50 = 1 row, 51 bytes give 100 / 50 = 2. A blank line gives
        // 0 and is raised to 1, since it still takes a row.
        rows += qMax(1, (bytes + 49) / 50);
    }
    return rows;
}

void TF_ap_m::A_BIHINExecute()
{
    RunListReport({
        .list = &DM_db_m->CDS_Q_BIHIN,
        .rowCells = [](XlsReport &rep, ds::ClientDataSet &d, int at) {
            text(rep, "**NO", d, "BIHIN_CD", at);
            text(rep, "**HINMOKU", d, "HINMOKU", at);
            text(rep, "**HINMEI", d, "HINMEI", at);
            text(rep, "**SYUBETSU", d, "SYUBETSU", at);
            text(rep, "**TODOKEDE_FLG", d, "TODOKEDE_FLG", at);
            // The three counts go through count, so a null prints as 0.
            count(rep, "**SU", d, "SU", at);
            count(rep, "**KASHI_SU", d, "KASHI_SU", at);
            count(rep, "**ZAIKO_SU", d, "ZAIKO_SU", at);
            text(rep, "**TANI", d, "TANI", at);
            text(rep, "**BIKOU", d, "BIKOU", at);
        },
    });
}

// Prints the flagged items of the equipment list. An item whose remark needs several rows becomes
// a block of ranges, the others are written as single lines through the named cells; both kinds
// advance the same line counter.
void TF_ap_m::A_GOSHIN_ICHIRANExecute()
{
    A_PRE_SYORIExecute();
    GuardPages([this] {
        XlsReport &rep = F_preview_vb->XlsReport1;
        // Taken once before the first page, so a print that runs past midnight carries the same
        // date on its pages.
        const QString dateText = xls::eraDateText(QDate::currentDate()) + QStringLiteral("現在");
        const QString company = companyText("KAISYA_NAME");
        auto headings = [&] {
            rep.cell(u"**DATE"_s, 0, 0).setValue(dateText);
            rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(company);
        };
        rep.page().add(F_preview_vb->PrintName(), QStringLiteral("1"));
        headings();
        constexpr int firstRow = 7;   // sheet row of line 0
        ds::ClientDataSet &d = DM_db_m->CDS_Q_BIHIN;
        d.first();
        SetLineNo(0);
        for (; !d.eof(); d.next()) {
            // Items without the mark are passed over before they take a line, so they leave no
            // gap.
            if (textOf(d, "TODOKEDE_FLG") != QStringLiteral("●")) continue;
            const QString remark = textOf(d, "BIKOU");
            const int rows = GoshinRows(remark);
            const QString name = textOf(d, "HINMEI") + QStringLiteral("　") + textOf(d, "SYUBETSU");
            if (rows > 1) {
                if (m_lineNo + rows - 1 > m_pageRows) {
                    newPage(rep, headings);
                    SetLineNo(0);
                }
                const int top = m_lineNo + firstRow, bottom = top + rows - 1;
                // Set column by column, so that name, count and remark each keep a range of their
                // own.
                for (int c = 0; c < 3; ++c) rep.range(c, top, c, bottom).setAttr(619, true);
                rep.range(0, top, 0, bottom).setValue(name);
                rep.range(1, top, 1, bottom).setValue(countWithUnit(d));
                rep.range(2, top, 2, bottom).setValue(remark);
                SetLineNo(m_lineNo + rows);
            } else {
                // Tested before writing, so a list that ends on the last line of a page starts no
                // empty page after it.
                if (m_lineNo > m_pageRows) {
                    newPage(rep, headings);
                    SetLineNo(0);
                }
                const int at = m_lineNo * m_lineStep;
                rep.cell(u"**HINMEI"_s, 0, at).setValue(name);
                rep.cell(u"**SU"_s, 0, at).setValue(countWithUnit(d));
                rep.cell(u"**BIKOU"_s, 0, at).setValue(remark);
                SetLineNo(m_lineNo + 1);
            }
        }
        rep.page().end();
        A_AFTER_SYORIExecute();
    });
}

// Prints the movements of the item in CDS_BIHIN with a running stock. The stock is summed up here,
// so it depends on the order in which CDS_BIHIN_PRINT delivers its records.
void TF_ap_m::A_UKEBARAITYOExecute()
{
    DM_db_m->BIHIN_PRINT();
    A_PRE_SYORIExecute();
    GuardPages([this] {
        XlsReport &rep = F_preview_vb->XlsReport1;
        const ds::ClientDataSet &item = DM_db_m->CDS_BIHIN;
        const QString heading = textOf(item, "BIHIN_CD") + QStringLiteral("　") + textOf(item, "HINMEI")
                                + QStringLiteral("　") + textOf(item, "SYUBETSU");
        auto headings = [&] { rep.cell(u"**HINMEI"_s, 0, 0).setValue(heading); };
        rep.page().add(F_preview_vb->PrintName(), QStringLiteral("1"));
        headings();
        ds::ClientDataSet &book = DM_db_m->CDS_BIHIN_PRINT;
        // Incoming less outgoing count of the record the cursor stands on, null counting as 0.
        auto movement = [&book] {
            const ds::Field &in = book.fieldByName(u"IN_SU"_s);
            const ds::Field &out = book.fieldByName(u"OUT_SU"_s);
            return (in.isNull() ? 0 : in.asInteger()) - (out.isNull() ? 0 : out.asInteger());
        };
        book.first();
        // The first movement is the opening stock; an empty ledger has no record to read and
        // starts at 0.
        qint64 stock = book.eof() ? 0 : movement();
        SetLineNo(0);
        while (!book.eof()) {
            if (m_lineNo > m_pageRows) {
                newPage(rep, headings);
                SetLineNo(0);
            }
            const int at = m_lineNo * m_lineStep;
            const ds::Field &day = book.fieldByName(u"SHIIRE_DATE"_s);
            // A movement without a date writes the date value 0.
            rep.cell(u"**DATE"_s, 0, at).setValue(day.isNull() ? QVariant(0.0) : QVariant(day.asDateTime()));
            text(rep, "**SHIIRESAKI", book, "SHIIRESAKI", at);
            number(rep, "**TANKA", book, "TANKA", at);
            number(rep, "**IN_SU", book, "IN_SU", at);
            number(rep, "**OUT_SU", book, "OUT_SU", at);
            rep.cell(u"**ZAN_SU"_s, 0, at).setValue(stock);
            text(rep, "**BIKOU", book, "BIKOU", at);
            SetLineNo(m_lineNo + 1);
            book.next();
            // Added after the cursor has moved, for the line written next: movements of +10, -3
            // and +5 print 10, 7 and 12. Past the last record there is no movement to add.
            if (!book.eof()) stock += movement();
        }
        book.close();
        rep.page().end();
        A_AFTER_SYORIExecute();
    });
}

void TF_ap_m::A_TAIYOBOExecute()
{
    // Qt stacks the override cursors and each restore takes off one, hence the loop. Being a
    // destructor, it also runs when an exception leaves the method.
    struct DefaultCursor {
        ~DefaultCursor()
        {
            while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        }
    } defaultCursor;
    A_PRE_SYORIExecute();
    try {
        XlsReport &rep = F_preview_vb->XlsReport1;
        const bool withName = guardsettings::lendingRegisterName.read();
        const ds::ClientDataSet &guard = DM_db_m->CDS_SYAIN;
        const QString title = companyText("BIHIN_NAME") + QStringLiteral("貸与簿");
        const QString company = companyText("KAISYA_NAME");
        const QString remark = textOf(guard, "TAIYOBO_BIKOU");
        auto headings = [&] {
            rep.cell(u"**TITLE"_s, 0, 0).setValue(title);
            rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(company);
            rep.cell(u"**TAIYOBO_BIKOU"_s, 0, 0).setValue(remark);
        };
        ds::ClientDataSet &rows = DM_db_m->CDS_TAIYOBO;
        rows.first();
        rep.page().add(F_preview_vb->PrintName(), QStringLiteral("1"));
        headings();
        // Not part of the headings, so the name appears on the first page only.
        if (withName) rep.cell(u"**SYAIN_NAME"_s, 0, 0).setValue(textOf(guard, "SYAIN_NAME"));
        int line = 0;
        while (!rows.eof()) {
            if (line > m_pageRows) {
                newPage(rep, headings);
                line = 0;
            }
            text(rep, "**HINMEI", rows, "HINMEI", line);
            text(rep, "**SYUBETSU", rows, "SYUBETSU", line);
            number(rep, "**OUT_SU", rows, "OUT_SU", line);
            date(rep, "**OUT_DATE", rows, "OUT_DATE", line);
            number(rep, "**IN_SU", rows, "IN_SU", line);
            date(rep, "**IN_DATE", rows, "IN_DATE", line);
            text(rep, "**BIKOU", rows, "BIKOU", line);
            ++line;
            rows.next();
        }
        rep.page().end();
    } catch (...) {
        // The caller shows the error; the preview is not shown.
        DiscardPreview();
        throw;
    }
    A_AFTER_SYORIExecute();
}
