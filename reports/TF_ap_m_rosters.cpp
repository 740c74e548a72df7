// The guard roster with its work sheets and training sheets, and the labour
// roster, for one guard or for every listed guard.
#include "TF_ap_m.h"
#include "GuardWindowSettings.h"
#include "ReportCells.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "platform/xlsreport/XlsJpeg.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

using ReportCells::text;
using ReportCells::textOf;

// The company name for the sheets of this file, or an empty text when the data module, the open
// table or its record is missing.
QString companyName()
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return {};
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(u"KAISYA_NAME"_s).asString();
}

QDate dateOf(const ds::ClientDataSet &d, const char *field)
{
    return xls::dateOf(d.fieldByName(QString::fromLatin1(field)).value());
}

// Strings together the fields prefix1 to prefix5 without a separator: "H_ADDRESS" reads H_ADDRESS1
// to H_ADDRESS5. The fields must exist under these names.
QString joined(const ds::ClientDataSet &d, const char *prefix)
{
    QString out;
    for (int i = 1; i <= 5; ++i) out += d.fieldByName(QString::fromLatin1(prefix) + QString::number(i)).asString();
    return out;
}

// Era year, month and day of a date into <prefix>_Y, _M, _D; nothing for null.
void eraYmd(XlsReport &rep, const QString &prefix, const QDate &date, int offset)
{
    // Without a date the three cells stay as the sheet has them.
    if (!date.isValid()) return;
    const xls::EraDateTexts t = xls::eraDateTexts(date);
    rep.cell(prefix + u"_Y"_s, 0, offset).setValue(t.year);
    rep.cell(prefix + u"_M"_s, 0, offset).setValue(t.month);
    rep.cell(prefix + u"_D"_s, 0, offset).setValue(t.day);
}

// One site row: site and its work, first and last day.
void siteLine(XlsReport &rep, const ds::ClientDataSet &sites, int offset)
{
    rep.cell(u"**GYOMU"_s, 0, offset).setValue(textOf(sites, "GENBA_NAME") + u"　"_s + textOf(sites, "GENBA_WORK"));
    eraYmd(rep, u"**J_S"_s, dateOf(sites, "S_DATE"), offset);
    eraYmd(rep, u"**J_E"_s, dateOf(sites, "E_DATE"), offset);
}

void qualificationLine(XlsReport &rep, const ds::ClientDataSet &q, int offset)
{
    text(rep, "**SYUBETSU", q, "SYUBETSU", offset);
    // Cuts the word out of the name: "東京都公安委員会" prints as "東京都".
    rep.cell(u"**KOAN"_s, 0, offset).setValue(textOf(q, "IINKAI").remove(u"公安委員会"_s));
    eraYmd(rep, u"**K"_s, dateOf(q, "KOFU_DATE"), offset);
    // Leaves the bare number: "第123号" prints as "123".
    rep.cell(u"**KOFU_NO"_s, 0, offset).setValue(textOf(q, "KOFU_NO").remove(u"第"_s).remove(u"号"_s));
    text(rep, "**G_KUBUN", q, "G_SYOZOKU_NAME", offset);
}

// One training line into the "K" (basic) or "G" (duty) cells.
void trainingLine(XlsReport &rep, const QString &side, const ds::ClientDataSet &lines, int offset)
{
    // The side is built into the cell names, so "K" addresses **K_Y and "G" addresses **G_Y. Both
    // sides need the same set of cells on the sheet.
    const QString p = u"**"_s + side;
    const QDate held = dateOf(lines, "JISSHI_DATE");
    if (held.isValid()) {
        const xls::EraDateTexts t = xls::eraDateTexts(held);
        rep.cell(p + u"_N"_s, 0, offset).setValue(t.nengo);
        rep.cell(p + u"_Y"_s, 0, offset).setValue(t.year);
        rep.cell(p + u"_M"_s, 0, offset).setValue(t.month);
        rep.cell(p + u"_D"_s, 0, offset).setValue(t.day);
    }
    rep.cell(p + u"_KYOIKU"_s, 0, offset).setValue(textOf(lines, "KOSYU_NAME"));
    const ds::Field &hours = lines.fieldByName(u"JIKAN"_s);
    // Null hours leave the cell untouched, while 0 hours are written.
    if (!hours.isNull()) rep.cell(p + u"_JIKAN"_s, 0, offset).setValue(hours.value().toDouble());
    rep.cell(p + u"_SYAIN"_s, 0, offset).setValue(textOf(lines, "J_SYAIN_NAME"));
}

// The training sheets of the guard in CDS_SYAIN: the lines of
// CDS_SYAIN_KYOIKU that keep accepts, a sheet per fiscal half-year with at
// most 5 basic lines and 15 duty lines of one work category. The filter
// stays on; no sheet without a line.
void trainingSheets(const QString &sheet, std::function<bool(ds::ClientDataSet &)> keep)
{
    ds::ClientDataSet &lines = DM_db_m->CDS_SYAIN_KYOIKU;
    // The filter is set and switched on before the lines are counted, so the count covers only the
    // lines this kind of sheet prints.
    lines.setFilter(std::move(keep));
    lines.setFiltered(true);
    const int count = lines.isActive() ? lines.recordCount() : 0;
    if (count == 0) return;

    XlsReport &rep = F_preview_vb->XlsReport1;
    const QString name = textOf(DM_db_m->CDS_SYAIN, "SYAIN_NAME");
    const QString company = companyName();
    // The two sides of a sheet fill independently, each with its own counter.
    int basic = 0, duty = 0;
    // Adds a sheet without ending one, because MEIBO_PRINT has already ended its last page when
    // the first training sheet begins. That first sheet raises the page count too, and both
    // counters start again at 0.
    auto addSheet = [&] {
        F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
        rep.page().add(sheet, QStringLiteral("1"));
        rep.cell(u"**SYAIN_NAME"_s, 0, 0).setValue(name);
        rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(company);
        basic = 0;
        duty = 0;
    };
    auto newSheet = [&] {
        rep.page().end();
        addSheet();
    };
    auto value = [&lines](const char *field) { return lines.fieldByName(QString::fromLatin1(field)).value(); };

    addSheet();
    lines.first();
    // Taken from the first line, so that line can never count as another half-year and open a
    // second sheet at once.
    QVariant year = value("NENDO"), half = value("HANKI");
    QString category = textOf(lines, "G_SYOZOKU_ID");
    for (int i = 0; i < count && !lines.eof(); ++i, lines.next()) {
        const QVariant lineYear = value("NENDO"), lineHalf = value("HANKI");
        // Compares with the half-year of the running sheet only, so the lines have to come sorted
        // by year and half. Lines in mixed order would open a sheet at each change.
        const bool otherHalf = lineYear != year || lineHalf != half;
        const ds::Field &kubun = lines.fieldByName(u"KUBUN_ID"_s);
        // KUBUN_ID 0 marks a basic line; other values and null go to the duty side.
        if (!kubun.isNull() && kubun.asInteger() == 0) {
            if (basic > 4 || otherHalf) {
                newSheet();
                year = lineYear;
                half = lineHalf;
            }
            trainingLine(rep, u"K"_s, lines, 2 * basic);
            ++basic;
        } else {
            const QString lineCategory = textOf(lines, "G_SYOZOKU_ID");
            // The sixteenth duty line, another half-year or another work category opens a new
            // sheet. While the category is empty there is nothing to differ from, so the line
            // stays on the running sheet.
            if (duty > 14 || otherHalf || (!category.isEmpty() && category != lineCategory)) {
                newSheet();
                year = lineYear;
                half = lineHalf;
                category = lineCategory;
            }
            trainingLine(rep, u"G"_s, lines, 2 * duty);
            // The first line may have had no category; the first duty line that has one then sets
            // it for the sheet.
            if (category.isEmpty()) category = lineCategory;
            ++duty;
        }
    }
    rep.page().end();
}

// The screen cursor back to the default, whatever the callers set.
struct DefaultCursor {
    // Qt keeps override cursors on a stack and one restore removes one of them, so the loop runs
    // until none is left. It also runs while an exception passes through.
    ~DefaultCursor()
    {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
};

// The grouping of the guard dialog's site history: one line per site.
bool perSiteSetting()
{
    return guardsettings::perSite.read();
}

// Loads a dataset for one guard. It is closed first, so that the new SYAIN_ID is in place before
// it opens again.
void reopenGuard(ds::ClientDataSet &d, const QString &id)
{
    d.close();
    d.setParam(QStringLiteral("SYAIN_ID"), id);
    d.open();
}

}

void TF_ap_m::SHINNIN_KYOIKU_PRINT()
{
    // Keeps the two kinds of new-guard training. The text has to match exactly, brackets included.
    trainingSheets(u"教育実施状況"_s, [](ds::ClientDataSet &d) {
        const QString kind = textOf(d, "SHINNIN");
        return kind == u"新任教育（一般）"_s || kind == u"新任教育（特例）"_s;
    });
}

// Prints the in-service training onto its own sheet form. It replaces the filter left by
// SHINNIN_KYOIKU_PRINT, so the two may follow each other without a reset.
void TF_ap_m::KYOIKU_HOJO_PRINT()
{
    trainingSheets(u"警備員名簿補助用紙"_s, [](ds::ClientDataSet &d) { return textOf(d, "SHINNIN") == u"現任教育"_s; });
}

// Prints the complete roster of the guard in CDS_SYAIN: main sheet, work sheets if asked for, then
// training sheets. The datasets must already hold this guard's records. The first main sheet does
// not raise the page count; the pages after it do.
void TF_ap_m::MEIBO_PRINT(const QByteArray &photo)
{
    ds::ClientDataSet &guard = DM_db_m->CDS_SYAIN;
    ds::ClientDataSet &sites = DM_db_m->CDS_SYAIN_GENBA;
    ds::ClientDataSet &training = DM_db_m->CDS_SYAIN_KYOIKU;
    ds::ClientDataSet &qualifications = DM_db_m->CDS_SHIKAKU;
    // The loops below move the cursors of both datasets, and with the controls off the bound views
    // do not follow each step.
    sites.disableControls();
    training.disableControls();
    // The training sheets filter the lines; the dialog's page shows them all again.
    struct Restore {
        ds::ClientDataSet &sites, &training;
        ~Restore()
        {
            // The filter goes before the controls come back, so the views show the full lines at
            // once. As a destructor this also happens when printing fails.
            training.setFilter(nullptr);
            training.setFiltered(false);
            sites.enableControls();
            training.enableControls();
        }
    } restore{sites, training};

    XlsReport &rep = F_preview_vb->XlsReport1;
    const QString mainSheet = u"警備員名簿"_s;
    const QString name = textOf(guard, "SYAIN_NAME");
    const QString company = companyName();
    rep.page().add(mainSheet, QStringLiteral("1"));
    rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(company);
    // The photo is placed only when printing it is switched on, there are bytes and they decode as
    // a JPEG. The decoded image serves as a test; the original bytes are what is placed.
    if (Meibo.doPrint && !photo.isEmpty() && !xls::decodeJpeg(photo).isNull())
        rep.cell(u"**PICTURE"_s, 0, 0).picture().place(photo, Meibo.posX, Meibo.posY, Meibo.width);

    using xls::NullEraDate;
    text(rep, "**KANA", guard, "SYAIN_NAME_KANA", 0);
    rep.cell(u"**SYAIN_NAME"_s, 0, 0).setValue(name);
    xls::writeEraDate(rep, u"**B"_s, guard.fieldByName(u"BIRTH"_s).value(), NullEraDate::CurrentEraName);
    rep.cell(u"**HONSEKI"_s, 0, 0).setValue(joined(guard, "H_ADDRESS"));
    rep.cell(u"**ADDRESS1"_s, 0, 0).setValue(joined(guard, "ADDRESS"));
    text(rep, "**TEL1", guard, "TEL1", 0);
    text(rep, "**TEL2", guard, "TEL2", 0);
    xls::writeEraDate(rep, u"**S"_s, guard.fieldByName(u"NYUSYA"_s).value(), NullEraDate::CurrentEraName);
    xls::writeEraDate(rep, u"**T"_s, guard.fieldByName(u"TAISYA"_s).value(), NullEraDate::CurrentEraName);
    // The two reasons share one cell, one under the other; the line break is written even when one
    // of them is empty.
    rep.cell(u"**TAISYOKU_JIYU"_s, 0, 0)
        .setValue(textOf(guard, "TAISYOKU_JIYU1") + QStringLiteral("\r\n") + textOf(guard, "TAISYOKU_JIYU2"));

    // Site rows: the first ten here, or all of them on work sheets.
    const bool haveSites = sites.isActive();
    if (!Meibo.allRecords) {
        if (haveSites) {
            sites.first();
            for (int line = 0; line <= 9 && !sites.eof(); ++line, sites.next()) siteLine(rep, sites, 2 * line);
        }
    } else {
        // The cell only points to the separate sheets, which are added further down under the same
        // condition.
        rep.cell(u"**GYOMU"_s, 0, 0).setValue(u"別紙のとおり"_s);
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
                rep.cell(u"**SYAIN_NAME"_s, 0, 0).setValue(name);
            }
            // A qualification is one sheet row high, so the line number is the offset as it
            // stands.
            qualificationLine(rep, qualifications, line);
            ++line;
        }
    }
    // The main sheet has to be ended here, since the work sheets and the training sheets both
    // begin by adding a page.
    rep.page().end();

    if (Meibo.allRecords) {
        const QString workSheet = u"従事させる警備業務"_s;
        auto addWorkSheet = [&] {
            F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
            rep.page().add(workSheet, QStringLiteral("1"));
            rep.cell(u"**SYAIN_NAME"_s, 0, 0).setValue(name);
            rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(company);
        };
        // One work sheet is printed even for a guard without sites, as the main sheet refers to
        // it.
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

    // These two come last because they move the cursor of the training lines and leave their
    // filter on, which the Restore object clears at the end.
    SHINNIN_KYOIKU_PRINT();
    KYOIKU_HOJO_PRINT();
}

void TF_ap_m::A_MEIBOExecute()
{
    // Declared ahead of the preparation, so the cursor is reset however the method ends.
    DefaultCursor defaultCursor;
    A_PRE_SYORIExecute();
    try {
        // Prints the photo held in Meibo, where the batch takes it from each guard's record.
        MEIBO_PRINT(Meibo.photo);
    } catch (...) {
        // The caller shows the error; the preview is not shown.
        DiscardPreview();
        throw;
    }
    A_AFTER_SYORIExecute();
}

// Prints the roster for each guard of the list through the same MEIBO_PRINT, after loading that
// guard's data.
void TF_ap_m::A_MEIBO_IKKATSUExecute()
{
    TDM_db_m &dm = *DM_db_m;
    // Read once before the batch, so the site history is grouped the same way for all guards.
    const bool perSite = perSiteSetting();
    RunBatch({
        .driving = &dm.CDS_Q_SYAIN,
        .buildRecord =
            [this, &dm, perSite] {
                const QString id = textOf(dm.CDS_Q_SYAIN, "SYAIN_ID");
                // The guard is loaded first. The two open calls below receive no guard id, so they
                // have to stay behind it.
                reopenGuard(dm.CDS_SYAIN, id);
                reopenGuard(dm.CDS_SHIKAKU, id);
                dm.SYAIN_KYOIKU_OPEN();
                dm.SYAIN_GENBA_OPEN(perSite, Meibo.fromDate, Meibo.toDate);
                const ds::Field &picture = dm.CDS_SYAIN.fieldByName(u"PICTURE1"_s);
                // A guard without a picture gives an empty array, which MEIBO_PRINT prints without
                // a photo.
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

// Prints one labour roster sheet from the record the given dataset stands on. It adds and ends its
// own page but leaves the page count alone, so single print and batch can share it.
void TF_ap_m::RODOSYAMEIBO_PRINT(ds::ClientDataSet &guard)
{
    using xls::NullEraDate;
    XlsReport &rep = F_preview_vb->XlsReport1;
    rep.page().add(u"労働者名簿"_s, QStringLiteral("1"));
    rep.cell(u"**KAISYA_NAME"_s, 0, 0).setValue(companyName());
    text(rep, "**KANA", guard, "SYAIN_NAME_KANA", 0);
    text(rep, "**SYAIN_NAME", guard, "SYAIN_NAME", 0);
    text(rep, "**SEX", guard, "SEX", 0);
    text(rep, "**JYUJI_GYOMU", guard, "JYUJI_GYOMU", 0);
    xls::writeEraDate(rep, u"**B"_s, guard.fieldByName(u"BIRTH"_s).value(), NullEraDate::CurrentEraName);
    text(rep, "**YUBIN", guard, "YUBIN", 0);
    rep.cell(u"**ADDRESS"_s, 0, 0).setValue(joined(guard, "ADDRESS"));
    xls::writeEraDate(rep, u"**S"_s, guard.fieldByName(u"NYUSYA"_s).value(), NullEraDate::CurrentEraName);
    xls::writeEraDate(rep, u"**T"_s, guard.fieldByName(u"TAISYA"_s).value(), NullEraDate::CurrentEraName);
    text(rep, "**TAISYOKU_JIYU1", guard, "TAISYOKU_JIYU1", 0);
    text(rep, "**TAISYOKU_JIYU2", guard, "TAISYOKU_JIYU2", 0);
    text(rep, "**RIREKI", guard, "RIREKI", 0);
    // The cell names follow the field names: "KENKO" copies KENKO_NO into **KENKO_NO.
    for (const char *insurance : {"KENKO", "KOSEI", "KISO", "KOYO"}) {
        const QString n = QString::fromLatin1(insurance);
        rep.cell(u"**"_s + n + u"_NO"_s, 0, 0).setValue(guard.fieldByName(n + u"_NO"_s).asString());
    }
    for (const char *insurance : {"KENKO", "KOSEI", "KISO", "KOYO"}) {
        const QString n = QString::fromLatin1(insurance) + u"_DATE"_s;
        const QDate acquired = xls::dateOf(guard.fieldByName(n).value());
        // Without a valid date the cell is left as it is.
        if (acquired.isValid()) rep.cell(u"**"_s + n, 0, 0).setValue(xls::acquisitionDateText(acquired));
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
        // The half-built preview is dropped before the exception goes on to the caller.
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
                // The labour roster reads only the guard record, so no other dataset is loaded or
                // closed here.
                reopenGuard(dm.CDS_SYAIN, textOf(dm.CDS_Q_SYAIN, "SYAIN_ID"));
                RODOSYAMEIBO_PRINT(dm.CDS_SYAIN);
            },
        .closeDatasets = [&dm] { dm.CDS_SYAIN.close(); },
    });
}
