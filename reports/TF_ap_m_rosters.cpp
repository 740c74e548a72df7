// The guard roster with its work sheets and training sheets, and the labour
// roster, for one guard or for every listed guard.
#include "TF_ap_m.h"
#include "ReportCells.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "platform/Registry.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "platform/xlsreport/XlsJpeg.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"

#include <QGuiApplication>

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }
QString S(const char *s) { return QString::fromUtf8(s); }

using ReportCells::text;
using ReportCells::textOf;

QString companyName()
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return {};
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(L("KAISYA_NAME")).asString();
}

QDate dateOf(const ds::ClientDataSet &d, const char *field)
{
    return xls::dateOf(d.fieldByName(L(field)).value());
}

QString joined(const ds::ClientDataSet &d, const char *prefix)
{
    QString out;
    for (int i = 1; i <= 5; ++i) out += d.fieldByName(QString::fromLatin1(prefix) + QString::number(i)).asString();
    return out;
}

// Era year, month and day of a date into <prefix>_Y, _M, _D; nothing for null.
void eraYmd(XlsReport &rep, const QString &prefix, const QDate &date, int offset)
{
    if (!date.isValid()) return;
    const xls::EraDateTexts t = xls::eraDateTexts(date);
    rep.cell(prefix + L("_Y"), 0, offset).setValue(t.year);
    rep.cell(prefix + L("_M"), 0, offset).setValue(t.month);
    rep.cell(prefix + L("_D"), 0, offset).setValue(t.day);
}

// One site row: site and its work, first and last day.
void siteLine(XlsReport &rep, const ds::ClientDataSet &sites, int offset)
{
    rep.cell(L("**GYOMU"), 0, offset).setValue(textOf(sites, "GENBA_NAME") + S("　") + textOf(sites, "GENBA_WORK"));
    eraYmd(rep, L("**J_S"), dateOf(sites, "S_DATE"), offset);
    eraYmd(rep, L("**J_E"), dateOf(sites, "E_DATE"), offset);
}

void qualificationLine(XlsReport &rep, const ds::ClientDataSet &q, int offset)
{
    text(rep, "**SYUBETSU", q, "SYUBETSU", offset);
    rep.cell(L("**KOAN"), 0, offset).setValue(textOf(q, "IINKAI").remove(S("公安委員会")));
    eraYmd(rep, L("**K"), dateOf(q, "KOFU_DATE"), offset);
    rep.cell(L("**KOFU_NO"), 0, offset).setValue(textOf(q, "KOFU_NO").remove(S("第")).remove(S("号")));
    text(rep, "**G_KUBUN", q, "G_SYOZOKU_NAME", offset);
}

// One training line into the "K" (basic) or "G" (duty) cells.
void trainingLine(XlsReport &rep, const QString &side, const ds::ClientDataSet &lines, int offset)
{
    const QString p = L("**") + side;
    const QDate held = dateOf(lines, "JISSHI_DATE");
    if (held.isValid()) {
        const xls::EraDateTexts t = xls::eraDateTexts(held);
        rep.cell(p + L("_N"), 0, offset).setValue(t.nengo);
        rep.cell(p + L("_Y"), 0, offset).setValue(t.year);
        rep.cell(p + L("_M"), 0, offset).setValue(t.month);
        rep.cell(p + L("_D"), 0, offset).setValue(t.day);
    }
    rep.cell(p + L("_KYOIKU"), 0, offset).setValue(textOf(lines, "KOSYU_NAME"));
    const ds::Field &hours = lines.fieldByName(L("JIKAN"));
    if (!hours.isNull()) rep.cell(p + L("_JIKAN"), 0, offset).setValue(hours.value().toDouble());
    rep.cell(p + L("_SYAIN"), 0, offset).setValue(textOf(lines, "J_SYAIN_NAME"));
}

// The training sheets of the guard in CDS_SYAIN: the lines of
// CDS_SYAIN_KYOIKU that keep accepts, a sheet per fiscal half-year with at
// most 5 basic lines and 15 duty lines of one work category. The filter
// stays on; no sheet without a line.
void trainingSheets(const QString &sheet, std::function<bool(ds::ClientDataSet &)> keep)
{
    ds::ClientDataSet &lines = DM_db_m->CDS_SYAIN_KYOIKU;
    lines.setFilter(std::move(keep));
    lines.setFiltered(true);
    const int count = lines.isActive() ? lines.recordCount() : 0;
    if (count == 0) return;

    XlsReport &rep = F_preview_vb->XlsReport1;
    const QString name = textOf(DM_db_m->CDS_SYAIN, "SYAIN_NAME");
    const QString company = companyName();
    int basic = 0, duty = 0;
    auto addSheet = [&] {
        F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
        rep.page().add(sheet, QStringLiteral("1"));
        rep.cell(L("**SYAIN_NAME"), 0, 0).setValue(name);
        rep.cell(L("**KAISYA_NAME"), 0, 0).setValue(company);
        basic = 0;
        duty = 0;
    };
    auto newSheet = [&] {
        rep.page().end();
        addSheet();
    };
    auto value = [&lines](const char *field) { return lines.fieldByName(L(field)).value(); };

    addSheet();
    lines.first();
    QVariant year = value("NENDO"), half = value("HANKI");
    QString category = textOf(lines, "G_SYOZOKU_ID");
    for (int i = 0; i < count && !lines.eof(); ++i, lines.next()) {
        const QVariant lineYear = value("NENDO"), lineHalf = value("HANKI");
        const bool otherHalf = lineYear != year || lineHalf != half;
        const ds::Field &kubun = lines.fieldByName(L("KUBUN_ID"));
        if (!kubun.isNull() && kubun.asInteger() == 0) {
            if (basic > 4 || otherHalf) {
                newSheet();
                year = lineYear;
                half = lineHalf;
            }
            trainingLine(rep, L("K"), lines, 2 * basic);
            ++basic;
        } else {
            const QString lineCategory = textOf(lines, "G_SYOZOKU_ID");
            if (duty > 14 || otherHalf || (!category.isEmpty() && category != lineCategory)) {
                newSheet();
                year = lineYear;
                half = lineHalf;
                category = lineCategory;
            }
            trainingLine(rep, L("G"), lines, 2 * duty);
            if (category.isEmpty()) category = lineCategory;
            ++duty;
        }
    }
    rep.page().end();
}

// The screen cursor back to the default, whatever the callers set.
struct DefaultCursor {
    ~DefaultCursor()
    {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
};

// The grouping of the guard dialog's site history: one line per site.
bool perSiteSetting()
{
    return Registry(MainLink::settingsKey(QStringLiteral("F_syain_sub"))).ReadString(QStringLiteral("JYUJI_GYOMU"))
           == QStringLiteral("True");
}

void reopenGuard(ds::ClientDataSet &d, const QString &id)
{
    d.close();
    d.setParam(QStringLiteral("SYAIN_ID"), id);
    d.open();
}

}

void TF_ap_m::SHINNIN_KYOIKU_PRINT()
{
    trainingSheets(S("教育実施状況"), [](ds::ClientDataSet &d) {
        const QString kind = textOf(d, "SHINNIN");
        return kind == S("新任教育（一般）") || kind == S("新任教育（特例）");
    });
}

void TF_ap_m::KYOIKU_HOJO_PRINT()
{
    trainingSheets(S("警備員名簿補助用紙"), [](ds::ClientDataSet &d) { return textOf(d, "SHINNIN") == S("現任教育"); });
}

void TF_ap_m::MEIBO_PRINT(const QByteArray &photo)
{
    ds::ClientDataSet &guard = DM_db_m->CDS_SYAIN;
    ds::ClientDataSet &sites = DM_db_m->CDS_SYAIN_GENBA;
    ds::ClientDataSet &training = DM_db_m->CDS_SYAIN_KYOIKU;
    ds::ClientDataSet &qualifications = DM_db_m->CDS_SHIKAKU;
    sites.disableControls();
    training.disableControls();
    // The training sheets filter the lines; the dialog's page shows them all again.
    struct Restore {
        ds::ClientDataSet &sites, &training;
        ~Restore()
        {
            training.setFilter(nullptr);
            training.setFiltered(false);
            sites.enableControls();
            training.enableControls();
        }
    } restore{sites, training};

    XlsReport &rep = F_preview_vb->XlsReport1;
    const QString mainSheet = S("警備員名簿");
    const QString name = textOf(guard, "SYAIN_NAME");
    const QString company = companyName();
    rep.page().add(mainSheet, QStringLiteral("1"));
    rep.cell(L("**KAISYA_NAME"), 0, 0).setValue(company);
    if (Meibo.doPrint && !photo.isEmpty() && !xls::decodeJpeg(photo).isNull())
        rep.cell(L("**PICTURE"), 0, 0).picture().place(photo, Meibo.posX, Meibo.posY, Meibo.width);

    using xls::NullEraDate;
    text(rep, "**KANA", guard, "SYAIN_NAME_KANA", 0);
    rep.cell(L("**SYAIN_NAME"), 0, 0).setValue(name);
    xls::writeEraDate(rep, L("**B"), guard.fieldByName(L("BIRTH")).value(), NullEraDate::CurrentEraName);
    rep.cell(L("**HONSEKI"), 0, 0).setValue(joined(guard, "H_ADDRESS"));
    rep.cell(L("**ADDRESS1"), 0, 0).setValue(joined(guard, "ADDRESS"));
    text(rep, "**TEL1", guard, "TEL1", 0);
    text(rep, "**TEL2", guard, "TEL2", 0);
    xls::writeEraDate(rep, L("**S"), guard.fieldByName(L("NYUSYA")).value(), NullEraDate::CurrentEraName);
    xls::writeEraDate(rep, L("**T"), guard.fieldByName(L("TAISYA")).value(), NullEraDate::CurrentEraName);
    rep.cell(L("**TAISYOKU_JIYU"), 0, 0)
        .setValue(textOf(guard, "TAISYOKU_JIYU1") + QStringLiteral("\r\n") + textOf(guard, "TAISYOKU_JIYU2"));

    // Site rows: the first ten here, or all of them on work sheets.
    const bool haveSites = sites.isActive();
    if (!Meibo.allRecords) {
        if (haveSites) {
            sites.first();
            for (int line = 0; line <= 9 && !sites.eof(); ++line, sites.next()) siteLine(rep, sites, 2 * line);
        }
    } else {
        rep.cell(L("**GYOMU"), 0, 0).setValue(S("別紙のとおり"));
    }

    // Four qualifications a copy of the main sheet; a further copy holds the name only.
    if (qualifications.isActive()) {
        int line = 0;
        for (qualifications.first(); !qualifications.eof(); qualifications.next()) {
            if (line > 3) {
                rep.page().end();
                F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
                line = 0;
                rep.page().add(mainSheet, QStringLiteral("1"));
                rep.cell(L("**SYAIN_NAME"), 0, 0).setValue(name);
            }
            qualificationLine(rep, qualifications, line);
            ++line;
        }
    }
    rep.page().end();

    if (Meibo.allRecords) {
        const QString workSheet = S("従事させる警備業務");
        auto addWorkSheet = [&] {
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            rep.page().add(workSheet, QStringLiteral("1"));
            rep.cell(L("**SYAIN_NAME"), 0, 0).setValue(name);
            rep.cell(L("**KAISYA_NAME"), 0, 0).setValue(company);
        };
        addWorkSheet();
        if (haveSites) {
            int line = 0;
            for (sites.first(); !sites.eof(); sites.next()) {
                if (line > 25) {
                    rep.page().end();
                    line = 0;
                    addWorkSheet();
                }
                siteLine(rep, sites, 2 * line);
                ++line;
            }
        }
        rep.page().end();
    }

    SHINNIN_KYOIKU_PRINT();
    KYOIKU_HOJO_PRINT();
}

void TF_ap_m::A_MEIBOExecute()
{
    DefaultCursor defaultCursor;
    A_PRE_SYORIExecute();
    try {
        MEIBO_PRINT(Meibo.photo);
    } catch (...) {
        // The caller shows the error; the preview is not shown.
        DiscardPreview();
        throw;
    }
    A_AFTER_SYORIExecute();
}

void TF_ap_m::A_MEIBO_IKKATSUExecute()
{
    TDM_db_m &dm = *DM_db_m;
    const bool perSite = perSiteSetting();
    RunBatch({
        .driving = &dm.CDS_Q_SYAIN,
        .buildRecord =
            [this, &dm, perSite] {
                const QString id = textOf(dm.CDS_Q_SYAIN, "SYAIN_ID");
                reopenGuard(dm.CDS_SYAIN, id);
                reopenGuard(dm.CDS_SHIKAKU, id);
                dm.SYAIN_KYOIKU_OPEN();
                dm.SYAIN_GENBA_OPEN(perSite, Meibo.fromDate, Meibo.toDate);
                const ds::Field &picture = dm.CDS_SYAIN.fieldByName(L("PICTURE1"));
                MEIBO_PRINT(picture.isNull() ? QByteArray() : picture.value().toByteArray());
            },
        .closeDatasets =
            [&dm] {
                dm.CDS_SYAIN_KYOIKU.close();
                dm.CDS_SHIKAKU.close();
                dm.CDS_SYAIN_GENBA.close();
                dm.CDS_SYAIN.close();
            },
        .catchRecordFailure = true,
    });
}

void TF_ap_m::RODOSYAMEIBO_PRINT(ds::ClientDataSet &guard)
{
    using xls::NullEraDate;
    XlsReport &rep = F_preview_vb->XlsReport1;
    rep.page().add(S("労働者名簿"), QStringLiteral("1"));
    rep.cell(L("**KAISYA_NAME"), 0, 0).setValue(companyName());
    text(rep, "**KANA", guard, "SYAIN_NAME_KANA", 0);
    text(rep, "**SYAIN_NAME", guard, "SYAIN_NAME", 0);
    text(rep, "**SEX", guard, "SEX", 0);
    text(rep, "**JYUJI_GYOMU", guard, "JYUJI_GYOMU", 0);
    xls::writeEraDate(rep, L("**B"), guard.fieldByName(L("BIRTH")).value(), NullEraDate::CurrentEraName);
    text(rep, "**YUBIN", guard, "YUBIN", 0);
    rep.cell(L("**ADDRESS"), 0, 0).setValue(joined(guard, "ADDRESS"));
    xls::writeEraDate(rep, L("**S"), guard.fieldByName(L("NYUSYA")).value(), NullEraDate::CurrentEraName);
    xls::writeEraDate(rep, L("**T"), guard.fieldByName(L("TAISYA")).value(), NullEraDate::CurrentEraName);
    text(rep, "**TAISYOKU_JIYU1", guard, "TAISYOKU_JIYU1", 0);
    text(rep, "**TAISYOKU_JIYU2", guard, "TAISYOKU_JIYU2", 0);
    text(rep, "**RIREKI", guard, "RIREKI", 0);
    for (const char *insurance : {"KENKO", "KOSEI", "KISO", "KOYO"}) {
        const QString n = QString::fromLatin1(insurance);
        rep.cell(L("**") + n + L("_NO"), 0, 0).setValue(guard.fieldByName(n + L("_NO")).asString());
    }
    for (const char *insurance : {"KENKO", "KOSEI", "KISO", "KOYO"}) {
        const QString n = QString::fromLatin1(insurance) + L("_DATE");
        const QDate acquired = xls::dateOf(guard.fieldByName(n).value());
        if (acquired.isValid()) rep.cell(L("**") + n, 0, 0).setValue(xls::acquisitionDateText(acquired));
    }
    rep.page().end();
}

void TF_ap_m::A_RODOSYAMEIBOExecute()
{
    DefaultCursor defaultCursor;
    A_PRE_SYORIExecute();
    try {
        RODOSYAMEIBO_PRINT(DM_db_m->CDS_SYAIN);
    } catch (...) {
        DiscardPreview();
        throw;
    }
    A_AFTER_SYORIExecute();
}

void TF_ap_m::A_RODOSYAMEIBO_IKKATSUExecute()
{
    TDM_db_m &dm = *DM_db_m;
    RunBatch({
        .driving = &dm.CDS_Q_SYAIN,
        .buildRecord =
            [this, &dm] {
                reopenGuard(dm.CDS_SYAIN, textOf(dm.CDS_Q_SYAIN, "SYAIN_ID"));
                RODOSYAMEIBO_PRINT(dm.CDS_SYAIN);
            },
        .closeDatasets = [&dm] { dm.CDS_SYAIN.close(); },
    });
}
