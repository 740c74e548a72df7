#pragma once
// The engine calls of the training reports as recorded, and the previews shown.
#include "support/PageInk.h"
#include "support/WindowFixture.h"

#include "training/TF_ap_kyoiku.h"
#include "ui/TF_preview_vb.h"

#include <functional>

class ReportCalls {
public:
    ReportCalls() { ReportOptions::use({.recorder = [this](const XlsCall &c) { record(c); }}); }
    ~ReportCalls() { ReportOptions::use({}); }

    // The next preview: counted, its title, paper, page count, joined blocks of
    // page 1 and the pages kept; with REPORT_PDF_DIR set and a pdf name, also
    // written there as <name>.pdf for a look.
    void watch(const QString &pdf = {})
    {
        calls.clear();
        script.records.clear();
        script.dialog([this, pdf](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                ++previews;
                title = p->PrintName();
                paper = p->PaperName();
                pageCount = p->PageCount();
                merges = p->XlsReport1.pageCount() ? p->XlsReport1.pageData(1).merges : QList<QRect>();
                book = p->XlsReport1.workbook();
                pages.clear();
                drawn.clear();
                for (int n = 1; n <= p->XlsReport1.pageCount(); ++n) pages << p->XlsReport1.pageData(n);
                const QString dir = qEnvironmentVariable("REPORT_PDF_DIR");
                if (!dir.isEmpty() && !pdf.isEmpty()) p->XlsReport1.writePdf(dir + u'/' + pdf + QStringLiteral(".pdf"));
            }
            return int(QDialog::Rejected);
        });
    }
    // The texts of a kept page that stand inside its print area.
    QStringList printedTexts(int page) const
    {
        QStringList out;
        const xls::Sheet &s = pages.at(page - 1);
        for (const auto &[pos, cell] : s.cells)
            if (s.setup.printArea.contains(pos.second, pos.first) && !cell.value.toString().isEmpty())
                out << cell.value.toString();
        return out;
    }
    // The kept page's cell (or joined block) at a sheet row and column, drawn.
    QImage cellImage(int page, int row, int column) const
    {
        if (!drawn.contains(page)) drawn.insert(page, pageink::page(book, pages.at(page - 1)));
        return pageink::cut(drawn.value(page), pages.at(page - 1), row, column);
    }
    // (page, row) of each value written into the named cell.
    QList<QPair<int, int>> placesOf(const QString &cell) const
    {
        QList<QPair<int, int>> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == cell) out << qMakePair(c.page, c.row);
        return out;
    }
    bool wasWritten(const QString &cell, int page, int row, int column = 0) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == cell && c.page == page && c.row == row && c.column == column)
                return true;
        return false;
    }
    QVariant written(const QString &cell, int page, int row, int column = 0) const
    {
        QVariant v;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == cell && c.page == page && c.row == row && c.column == column)
                v = c.value;
        return v;
    }
    // True when an attribute call with these values was made.
    bool hasAttr(const QString &name, int column, int row, int code, const QVariant &value) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::Attr && c.name == name && c.column == column && c.row == row && c.code == code
                && c.value == value)
                return true;
        return false;
    }
    int pagesAdded() const
    {
        int n = 0;
        for (const XlsCall &c : calls) n += c.kind == XlsCall::PageAdd;
        return n;
    }
    QList<Msg::Record> messages() const
    {
        QList<Msg::Record> out;
        for (const Msg::Record &r : script.records)
            if (r.kind == Msg::Record::Message) out << r;
        return out;
    }

    Msg::Script script;
    QList<XlsCall> calls;
    std::function<void(const XlsCall &)> onCall;
    int previews = 0, pageCount = 0;
    QString title, paper;
    QList<QRect> merges;
    xls::Book book;
    QList<xls::Sheet> pages;
    mutable QHash<int, QImage> drawn;

protected:
    void record(const XlsCall &c)
    {
        calls << c;
        if (onCall) onCall(c);
    }
};
