// The billing price list of the sites listed in the site list window.
#include "TF_ap_m.h"
#include "ui/TF_preview_vb.h"

#include "core/PatternRules.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }
QString S(const char *s) { return QString::fromUtf8(s); }

// Hours and prices of a pattern are all zero (null counts as zero).
bool allZero(const ds::ClientDataSet &p)
{
    for (const char *f : {"KIHON_JIKAN", "KYUKEI_JIKAN", "TANKA", "HAYADE_TANKA", "ZANGYO_TANKA"})
        if (patterns::toFixed4(p.fieldByName(L(f)).value()).value_or(0) != 0) return false;
    return true;
}

// A field's value as the cell takes it: a number, a text, or empty for null.
QVariant cellValue(const ds::ClientDataSet &d, const char *field)
{
    const ds::Field &f = d.fieldByName(L(field));
    return f.isNull() ? QVariant() : f.value();
}

}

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
        auto put = [&](const char *cell, const QVariant &v) { rep.cell(L(cell), 0, line * m_lineStep).setValue(v); };
        sites.first();
        while (!sites.eof()) {
            // The header line: merged over the line's nine columns.
            pageCheck();
            const int sheetRow = line * m_lineStep + 3;
            rep.range(0, sheetRow, 8, sheetRow).attr().set(619, true);
            rep.range(0, sheetRow, 8, sheetRow).attr().set(614, 21);
            const QString space = S("　");
            put("**NO", QLatin1Char(' ') + sites.fieldByName(L("GENBA_CD")).asString() + space
                            + sites.fieldByName(L("CUST_NAME")).asString() + space
                            + sites.fieldByName(L("GENBA_NAME")).asString());
            ++line;
            // The monthly price, also when it is 0.
            const ds::Field &monthly = sites.fieldByName(L("S_TSUKI_TANKA"));
            if (!monthly.isNull()) {
                pageCheck();
                put("**WORK_KUBUN", S("月極"));
                put("**TANKA", monthly.value().toDouble());
                put("**CAL_KUBUN", S("円/月"));
                ++line;
            }
            patterns.close();
            patterns.setParam(L("GENBA_ID"), sites.fieldByName(L("GENBA_ID")).asString());
            patterns.open();
            patterns.first();
            while (!patterns.eof()) {
                pageCheck();
                if (!allZero(patterns)) {
                    put("**NO", patterns.fieldByName(L("PATTERN_ID")).asString().toInt());
                    put("**WORK_KUBUN", patterns.fieldByName(L("WORK_KUBUN")).asString());
                    put("**KYUJITSU_KUBUN", patterns.fieldByName(L("KYUJITSU_KUBUN")).asString());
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
        patterns.close();
    } catch (...) {
        // No preview stays behind; the calling command shows the error.
        patterns.close();
        DiscardPreview();
        throw;
    }
    A_AFTER_SYORIExecute();
}
