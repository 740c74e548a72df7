// The billing price list of the sites listed in the site list window.
#include "TF_ap_m.h"
#include "ui/TF_preview_vb.h"

#include "core/PatternRules.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

// Hours and prices of a pattern are all zero (null counts as zero).
bool allZero(const ds::ClientDataSet &p)
{
    // One value other than 0 is enough to keep a pattern: a TANKA of 1200 with the other four null
    // gives false. A value for which toFixed4 has no result counts as 0.
    for (const char *f : {"KIHON_JIKAN", "KYUKEI_JIKAN", "TANKA", "HAYADE_TANKA", "ZANGYO_TANKA"})
        if (patterns::toFixed4(p.fieldByName(QString::fromLatin1(f)).value()).value_or(0) != 0) return false;
    return true;
}

// A field's value as the cell takes it: a number, a text, or empty for null.
QVariant cellValue(const ds::ClientDataSet &d, const char *field)
{
    const ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    return f.isNull() ? QVariant() : f.value();
}

}

// Prints a header line for each site, then its monthly price and its patterns. The kinds of line
// share one counter, so a site may run on over a page break.
void TF_ap_m::A_S_PATTERNExecute()
{
    A_PRE_SYORIExecute();
    ds::ClientDataSet &sites = DM_db_m->CDS_Q_GENBA;
    ds::ClientDataSet &patterns = DM_db_m->CDS_S_PATTERN;
    try {
        XlsReport &rep = F_preview_vb->XlsReport1;
        const QString title = F_preview_vb->PrintName();
        rep.page().add(title, QStringLiteral("1"));
        int line = 0;
        auto pageCheck = [&] {
            if (line <= m_pageRows) return;
            rep.page().end();
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            rep.page().add(title, QStringLiteral("1"));
            line = 0;
        };
        // Writes to the current line, as line is captured by reference; the counter is raised only
        // when the line is complete.
        auto put = [&](const char *cell, const QVariant &v) { rep.cell(QString::fromLatin1(cell), 0, line * m_lineStep).setValue(v); };
        sites.first();
        while (!sites.eof()) {
            // The header line: merged over the line's nine columns.
            pageCheck();
            const int sheetRow = line * m_lineStep + 3;
            rep.range(0, sheetRow, 8, sheetRow).attr().set(619, true);
            rep.range(0, sheetRow, 8, sheetRow).attr().set(614, 21);
            const QString space = u"　"_s;
            put("**NO", QLatin1Char(' ') + sites.fieldByName(u"GENBA_CD"_s).asString() + space
                            + sites.fieldByName(u"CUST_NAME"_s).asString() + space
                            + sites.fieldByName(u"GENBA_NAME"_s).asString());
            ++line;
            // The monthly price, also when it is 0.
            const ds::Field &monthly = sites.fieldByName(u"S_TSUKI_TANKA"_s);
            if (!monthly.isNull()) {
                pageCheck();
                put("**WORK_KUBUN", u"月極"_s);
                put("**TANKA", monthly.value().toDouble());
                put("**CAL_KUBUN", u"円/月"_s);
                ++line;
            }
            // The patterns are opened anew with the GENBA_ID of the site at hand before the inner
            // loop walks them.
            patterns.close();
            patterns.setParam(u"GENBA_ID"_s, sites.fieldByName(u"GENBA_ID"_s).asString());
            patterns.open();
            patterns.first();
            while (!patterns.eof()) {
                pageCheck();
                // A pattern without hours and prices does not raise the counter, so the next one
                // takes its line.
                if (!allZero(patterns)) {
                    // Written as a number: the text "007" becomes 7, and a text that is no number
                    // becomes 0.
                    put("**NO", patterns.fieldByName(u"PATTERN_ID"_s).asString().toInt());
                    put("**WORK_KUBUN", patterns.fieldByName(u"WORK_KUBUN"_s).asString());
                    put("**KYUJITSU_KUBUN", patterns.fieldByName(u"KYUJITSU_KUBUN"_s).asString());
                    // These cells bear the name of their field behind two asterisks, so one loop
                    // serves them. The joined name is a temporary that lives until put has
                    // returned.
                    for (const char *f : {"KIHON_JIKAN", "KYUKEI_JIKAN", "TANKA", "CAL_KUBUN", "HAYADE_TANKA",
                                          "ZANGYO_TANKA"})
                        put((QByteArray("**") + f).constData(), cellValue(patterns, f));
                    ++line;
                }
                patterns.next();
            }
            sites.next();
        }
        rep.page().end();
        // Closed here and in the catch block, so neither way out leaves the last site's patterns
        // open.
        patterns.close();
    } catch (...) {
        // No preview stays behind; the calling command shows the error.
        patterns.close();
        DiscardPreview();
        throw;
    }
    A_AFTER_SYORIExecute();
}
