/*
 * Fills the spreadsheet templates of the payroll lists from the datasets of DM_db_kyuyo.
 * A_PRE_SYORI comes first: it opens the preview and sets the template, paging and title that
 * LayoutFor works out from the print name and the company's format. A list action then passes its
 * header, record and closing callbacks through RunListReport or RunReport to ListPaging, which
 * calls them as it pages through the rows. The preview's print name ties the two steps together,
 * because it is also the name of the sheet the lists fill.
 */
#include "TF_ap_kyuyo.h"

#include "TDM_db_kyuyo.h"
#include "TF_kyuyo_sql.h"

#include "core/PatternRules.h"
#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/FixedPoint.h"
#include "core/fb/FbQuery.h"
#include "reports/ListPaging.h"
#include "reports/PreviewRun.h"
#include "ui/ListWindow.h"
#include "ui/MainLink.h"
#include "ui/WindowSetting.h"
#include "ui/TF_preview_vb.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCoreApplication>

#include <vector>

using namespace Qt::StringLiterals;

QPointer<TF_ap_kyuyo> F_ap_kyuyo;

namespace {

// The value kinds of the payroll reports: a date only when not null (its
// date part), a field's value as it is, a field's text.
void payDateCell(XlsReport &rep, const QString &cell, ds::ClientDataSet &d, const QString &field, int row)
{
    const QVariant v = d.fieldByName(field).value();
    if (v.isNull()) return;
    rep.cell(cell, 0, row).setValue(v.toDateTime().date());
}

void payValueCell(XlsReport &rep, const QString &cell, ds::ClientDataSet &d, const QString &field, int row)
{
    rep.cell(cell, 0, row).setValue(ds::amount::figure(d.fieldByName(field)));
}

void payTextCell(XlsReport &rep, const QString &cell, ds::ClientDataSet &d, const QString &field, int row)
{
    rep.cell(cell, 0, row).setValue(d.fieldByName(field).asString());
}

const QString payTotalCaption = u"合　計"_s;

// The working-hours formats of the work results statement.
bool payWorkingHoursFormat(const QString &format)
{
    // The comparison is exact, full-width dot included. These three formats share the kinmujikan
    // template; any other text, even an empty one, falls to the plain one.
    return format == u"A4横・労働時間有"_s || format == u"A4横・労働時間休憩有"_s || format == u"A4横・労働時間休憩深夜有"_s;
}

// One company format with its paging. The title names the preview of 勤務実績明細書 only; 手当明細書 uses the
// entry just to confirm that the format is known.
struct PayStatementFormat {
    const char *format;
    int rowMax, rowStep;
    const char *title;
};

// The texts are plain char literals read back with fromUtf8, so the source has to be compiled with
// UTF-8 literals for a format to match.
const PayStatementFormat payStatementFormats[] = {
    {"A4横", 31, 1, "勤務実績明細書"},
    {"A4横・休憩有", 31, 1, "勤務実績明細書・休憩有"},
    {"A4横・労働時間有", 31, 1, "勤務実績明細書・労働時間有"},
    {"A4横・労働時間休憩有", 31, 1, "勤務実績明細書・労働時間休憩有"},
    {"A4横・労働時間休憩深夜有", 31, 1, "勤務実績明細書・労働時間休憩深夜有"},
    {"A4縦", 21, 2, "勤務実績明細書・縦"},
    {"A4縦・休憩有", 21, 2, "勤務実績明細書・縦・休憩有"},
    {"A4縦・手当別", 21, 2, "勤務実績明細書・縦・手当別"},
};

}

TF_ap_kyuyo::TF_ap_kyuyo(const ReportOptions &options, QObject *parent)
    : ReportWriter(options, parent), Today(TF_kyuyo_sql::workingDate())
{
    setObjectName(u"F_ap_kyuyo"_s);
    using T = TF_ap_kyuyo;
    A_PRE_SYORI = addAction(u"A_PRE_SYORI"_s, u"印刷前処理"_s, &T::A_PRE_SYORIExecute);
    A_AFTER_SYORI = addAction(u"A_AFTER_SYORI"_s, u"印刷後処理"_s, &T::A_AFTER_SYORIExecute);
    A_MAEBARAI = addAction(u"A_MAEBARAI"_s, u"前払金一覧表"_s, &T::A_MAEBARAIExecute);
    A_MAEBARAI_ZANDAKA = addAction(u"A_MAEBARAI_ZANDAKA"_s, u"前払金残高一覧表"_s, &T::A_MAEBARAI_ZANDAKAExecute);
    A_KYUYO = addAction(u"A_KYUYO"_s, u"給与一覧表"_s, &T::A_KYUYOExecute);
    A_TSUKI_TEATE = addAction(u"A_TSUKI_TEATE"_s, u"月別手当確認表"_s, &T::A_TSUKI_TEATEExecute);
    A_KOJO = addAction(u"A_KOJO"_s, u"控除一覧表"_s, &T::A_KOJOExecute);
    // The bulk statement print comes with the print selection.
    A_KYUYO_MEISAI = addAction(u"A_KYUYO_MEISAI"_s, u"勤務実績明細書"_s, &T::A_KYUYO_MEISAIExecute);
    A_KYUYO_MEISAI_IKKATSU = addAction(u"A_KYUYO_MEISAI_IKKATSU"_s, u"勤務実績明細書・一括"_s, nullptr);
    A_TEATE_MEISAI = addAction(u"A_TEATE_MEISAI"_s, u"手当明細書"_s, &T::A_TEATE_MEISAIExecute);
    A_KYUYO_SEARCH = addAction(u"A_KYUYO_SEARCH"_s, u"給与検索"_s, &T::A_KYUYO_SEARCHExecute);
    FormCreate();
}

TF_ap_kyuyo::~TF_ap_kyuyo()
{
    // Cleared here, before the base class is torn down, so nothing reaches a half-destroyed writer
    // through the global pointer.
    if (F_ap_kyuyo == this) F_ap_kyuyo = nullptr;
}

QAction *TF_ap_kyuyo::addAction(const QString &name, const QString &caption, void (TF_ap_kyuyo::*run)())
{
    // Without a run method the action still exists under its name but is disabled, and the test in
    // the lambda keeps a trigger from calling through a null member pointer.
    QAction *a = PreviewRun::reportAction(this, name, caption, [this, run] {
        if (run) (this->*run)();
    });
    if (!run) a->setEnabled(false);
    return a;
}

void TF_ap_kyuyo::FormCreate()
{
    // Read once per writer. The flag affects nothing but the preview title of 手当明細書 in LayoutFor.
    SetUseOldTeateMeisai(WindowSetting<bool>{.window = u"Kankyo"_s, .name = u"USE_OLD_TEATE_MEISAI_FLG"_s}.read());
}

// Works from its arguments alone. The six lists have fixed layouts and ignore the format, while
// the two statements depend on it. For example, 手当明細書 with format "A4縦", flag "1" and the old
// style off gives /print/kyuyo_meisai_syain_cd.xlsx, 51 rows, step 1 and the title 手当明細書2・縦.
TF_ap_kyuyo::Layout TF_ap_kyuyo::LayoutFor(const QString &printName, const QString &format, const QString &syainCdFlag,
                                           bool useOldTeateMeisai)
{
    auto list = [](const char *base, int rowMax, const QString &title) {
        return Layout{.templateFile = u"/print/"_s + QString::fromLatin1(base) + u".xlsx"_s,
                      .set = true,
                      .rowMax = rowMax,
                      .rowStep = 1,
                      .previewTitle = title};
    };
    if (printName == u"給与一覧表"_s) return list("kyuyo", 36, printName);
    if (printName == u"給与検索"_s) return list("kyuyo_search", 36, printName);
    if (printName == u"前払金一覧表"_s) return list("maebarai", 37, printName);
    if (printName == u"前払金残高一覧表"_s) return list("maebarai_zandaka", 56, printName);
    if (printName == u"控除一覧表"_s) return list("kojo", 37, printName);
    if (printName == u"月別手当確認表"_s) return list("tsuki_t_kakunin", 37, printName);
    const bool meisai = printName == u"勤務実績明細書"_s;
    // An unknown print name returns an empty layout, for which A_PRE_SYORI sets neither a template
    // path nor paging.
    if (!meisai && printName != u"手当明細書"_s) return {};

    Layout l;
    // The template is chosen before the format is looked up, so a format that is not in the table
    // still gets a template path, but no rows, step or title.
    l.templateFile = (payWorkingHoursFormat(format) ? u"/print/kyuyo_meisai_kinmujikan"_s : u"/print/kyuyo_meisai"_s)
                     + (syainCdFlag == u"1"_s ? u"_syain_cd"_s : QString()) + u".xlsx"_s;
    for (const PayStatementFormat &f : payStatementFormats) {
        if (QString::fromUtf8(f.format) != format) continue;
        const bool portrait = format.startsWith(u"A4縦"_s);
        l.set = true;
        if (meisai) {
            l.rowMax = f.rowMax;
            l.rowStep = f.rowStep;
            l.previewTitle = QString::fromUtf8(f.title);
        } else {
            // The allowance statement takes only the orientation from the format: 51 rows upright
            // or 34 across, one step per line, whatever the table says.
            l.rowMax = portrait ? 51 : 34;
            l.rowStep = 1;
            l.previewTitle = (useOldTeateMeisai ? u"手当明細書"_s : u"手当明細書2"_s) + (portrait ? u"・縦"_s : QString());
        }
        break;
    }
    return l;
}

XlsReport &TF_ap_kyuyo::report()
{
    // Throwing here gives a readable message instead of a null dereference when a report is run
    // without its preview.
    if (!F_preview_vb) throw xls::XlsError(u"プレビューが開かれていません。"_s);
    return F_preview_vb->XlsReport1;
}

void TF_ap_kyuyo::A_PRE_SYORIExecute()
{
    // Has to come first, because the title and paper name below are written through F_preview_vb.
    NewPreview();
    ds::ClientDataSet &company = DM_db_lookup->CDS_T_KAISYA;
    // With the company set closed or empty, the format and flag stay empty. The lists still get
    // their full layout, but a statement then matches no format entry.
    const bool haveCompany = company.isActive() && !company.isEmpty();
    const QString format = haveCompany ? company.fieldByName(u"KYUYO_FORMAT"_s).asString() : QString();
    const QString flag = haveCompany ? company.fieldByName(u"KYUYO_SYAIN_CD_OUT_FLG"_s).asString() : QString();
    const Layout l = LayoutFor(PrintName(), format, flag, m_useOldTeateMeisai);
    if (!l.templateFile.isEmpty()) SetTemplatePath(ProgramFolder + l.templateFile);
    if (l.set) {
        SetRowMax(l.rowMax);
        SetRowStep(l.rowStep);
        // The list reports read this title back as the sheet name, so it must agree with a sheet
        // of the template. It can differ from PrintName(), as with 勤務実績明細書・縦.
        F_preview_vb->SetPrintName(l.previewTitle);
        F_preview_vb->SetPaperName(PaperName());
    }
    // Comes last, so that the preview starts with the template path, row settings and title
    // already in place.
    StartPreview(m_templatePath);
}

void TF_ap_kyuyo::RunReport(const std::function<void()> &build)
{
    RunPages([&] {
        // Called only for its exception: without an open preview it stops the run before build
        // touches F_preview_vb.
        report();
        build();
    });
}

// Adapts a ListReport to ListPaging, adding the sheet name from the preview and the row settings
// left by A_PRE_SYORI. A header or closing that is not given is passed on as an empty function.
void TF_ap_kyuyo::RunListReport(const ListReport &r)
{
    RunReport([&] {
        ListPaging::runClosed({.sheet = F_preview_vb->PrintName(), .list = r.rows, .pageRows = m_rowMax, .lineStep = m_rowStep,
                               .pageCells = r.header, .rowCells = r.record, .closing = r.closing});
    });
}

// Shared by the statement list and the statement search, whose datasets carry the same fields. The
// search has no period, so it passes an empty header function and its **DATE cell is not written.
void TF_ap_kyuyo::statementList(ds::ClientDataSet &rows, bool withPeriod)
{
    const QString period = PeriodText;
    RunListReport({
        .rows = &rows,
        .header = withPeriod ? std::function<void(XlsReport &)>([period](XlsReport &rep) {
            rep.cell(u"**DATE"_s, 0, 0).setValue(period);
        })
                             : std::function<void(XlsReport &)>(),
        .record = [](XlsReport &rep, ds::ClientDataSet &d, int row) {
            payDateCell(rep, u"**HAKKO"_s, d, u"HAKKO_DATE"_s, row);
            payTextCell(rep, u"**NO"_s, d, u"KYUYO_NO"_s, row);
            payValueCell(rep, u"**SYAIN_CD"_s, d, u"SYAIN_CD"_s, row);
            payTextCell(rep, u"**SYAIN"_s, d, u"SYAIN_NAME"_s, row);
            payTextCell(rep, u"**SYOZOKU"_s, d, u"SYOZOKU_NAME"_s, row);
            payTextCell(rep, u"**KIHON_HOU"_s, d, u"KIHON_HOU"_s, row);
            payDateCell(rep, u"**S_DATE"_s, d, u"S_DATE"_s, row);
            payDateCell(rep, u"**E_DATE"_s, d, u"E_DATE"_s, row);
            payValueCell(rep, u"**SU"_s, d, u"SYUKKIN_DAY"_s, row);
            payValueCell(rep, u"**HI_TEATE"_s, d, u"HI_TEATE_TOTAL"_s, row);
            payValueCell(rep, u"**TSUKI_TEATE"_s, d, u"TSUKI_TEATE_TOTAL"_s, row);
            payValueCell(rep, u"**HIKAZEI"_s, d, u"HIKAZEI_KEI"_s, row);
            payValueCell(rep, u"**SHIKYU"_s, d, u"SHIKYU_KEI"_s, row);
            payValueCell(rep, u"**KOJO"_s, d, u"KOJO_KEI"_s, row);
            payValueCell(rep, u"**KARI"_s, d, u"KARI_KEI"_s, row);
            payValueCell(rep, u"**SASHIHIKI"_s, d, u"SASHIHIKI_KEI"_s, row);
            payTextCell(rep, u"**BIKOU"_s, d, u"BIKOU2"_s, row);
        },
        .closing = [&rows](XlsReport &rep, int row) {
            rep.cell(u"**SYOZOKU"_s, 0, row).setValue(payTotalCaption);
            // Pairs of template cell and sum field. The sums are read from the dataset rather than
            // added up while printing, so they do not depend on which rows went through the record
            // callback. The attendance days get no total.
            static const char *totals[][2] = {{"**HI_TEATE", "SUM_HI_TEATE_TOTAL"}, {"**TSUKI_TEATE", "SUM_TSUKI_TEATE_TOTAL"},
                                              {"**HIKAZEI", "SUM_HIKAZEI_KEI"},     {"**SHIKYU", "SUM_SHIKYU_KEI"},
                                              {"**KOJO", "SUM_KOJO_KEI"},           {"**KARI", "SUM_KARI_KEI"},
                                              {"**SASHIHIKI", "SUM_SASHIHIKI_KEI"}};
            for (const auto &t : totals)
                payValueCell(rep, QString::fromLatin1(t[0]), rows, QString::fromLatin1(t[1]), row);
        },
    });
}

void TF_ap_kyuyo::A_KYUYOExecute() { statementList(DM_db_kyuyo->CDS_Q_KYUYO, true); }

void TF_ap_kyuyo::A_KYUYO_SEARCHExecute() { statementList(DM_db_kyuyo->CDS_KYUYO_SEARCH, false); }

void TF_ap_kyuyo::A_MAEBARAIExecute()
{
    ds::ClientDataSet &rows = DM_db_kyuyo->CDS_Q_KARIBARAI;
    RunListReport({
        .rows = &rows,
        .record = [](XlsReport &rep, ds::ClientDataSet &d, int row) {
            payDateCell(rep, u"**K_DATE"_s, d, u"KARI_DATE"_s, row);
            payValueCell(rep, u"**SYAIN_CD"_s, d, u"SYAIN_CD"_s, row);
            payTextCell(rep, u"**SYAIN"_s, d, u"SYAIN_NAME"_s, row);
            payTextCell(rep, u"**SYOZOKU"_s, d, u"SYOZOKU_NAME"_s, row);
            payTextCell(rep, u"**MEIMOKU"_s, d, u"MEIMOKU"_s, row);
            payValueCell(rep, u"**KINGAKU"_s, d, u"KINGAKU"_s, row);
            payTextCell(rep, u"**SEISAN"_s, d, u"SEISAN_FLG"_s, row);
            const ds::Field &y = d.fieldByName(u"KYUYO_Y"_s), &m = d.fieldByName(u"KYUYO_M"_s);
            // The cell stays untouched only when both year and month are null. Year 2024 with
            // month 5 prints as 2024年5月.
            if (!y.value().isNull() || !m.value().isNull())
                rep.cell(u"**KYUYO_Y"_s, 0, row).setValue(y.asString() + u"年"_s + m.asString() + u"月"_s);
            payTextCell(rep, u"**KYUYO_NO"_s, d, u"KYUYO_NO"_s, row);
            payDateCell(rep, u"**HAKKO_DATE"_s, d, u"HAKKO_DATE"_s, row);
            payTextCell(rep, u"**BIKOU"_s, d, u"BIKOU"_s, row);
        },
        .closing = [&rows](XlsReport &rep, int row) {
            rep.cell(u"**SYOZOKU"_s, 0, row).setValue(payTotalCaption);
            payValueCell(rep, u"**KINGAKU"_s, rows, u"SUM_KINGAKU"_s, row);
        },
    });
}

// Prints one row per guard. The closing row totals the balance but not the number of advances.
void TF_ap_kyuyo::A_MAEBARAI_ZANDAKAExecute()
{
    ds::ClientDataSet &rows = DM_db_kyuyo->CDS_KARIBARAI_ZANDAKA;
    RunListReport({
        .rows = &rows,
        .record = [](XlsReport &rep, ds::ClientDataSet &d, int row) {
            payValueCell(rep, u"**NO"_s, d, u"SYAIN_CD"_s, row);
            payTextCell(rep, u"**SYAIN"_s, d, u"SYAIN_NAME"_s, row);
            payTextCell(rep, u"**SYOZOKU"_s, d, u"SYOZOKU_NAME"_s, row);
            payValueCell(rep, u"**KARI_SU"_s, d, u"KARI_SU"_s, row);
            payValueCell(rep, u"**KINGAKU"_s, d, u"KINGAKU"_s, row);
        },
        .closing = [&rows](XlsReport &rep, int row) {
            rep.cell(u"**SYOZOKU"_s, 0, row).setValue(payTotalCaption);
            payValueCell(rep, u"**KINGAKU"_s, rows, u"SUM_KINGAKU"_s, row);
        },
    });
}

// Prints a matrix of statements by deduction type, 12 types to a block, and goes through the whole
// list once per block. All amounts are collected before the first page is written, so each block
// only picks its slice of columns and no query runs during paging.
void TF_ap_kyuyo::A_KOJOExecute()
{
    constexpr int perBlock = 12;
    ds::ClientDataSet &list = DM_db_kyuyo->CDS_Q_KYUYO;
    // The types as the database holds them now: a type added after the
    // lookup list was read still gets its column.
    fb::Query q(DM_db_kyuyo->connection(), TDM_db_kyuyo::SQLQ_KOJO_PRINT);
    // Reuses one query for every key and hands each row over with its position. The statement
    // orders by KOJO_ID and returns every type, with or without an amount, so the same position
    // means the same type for each key. Closing it lets the next key be bound.
    auto run = [&q](const QVariant &key, const std::function<void(int, const fb::Query &)> &each) {
        q.bind(u"KYUYO_ID"_s, key);
        q.exec();
        for (int i = 0; q.next(); ++i) each(i, q);
        q.close();
    };
    QStringList names;
    // The empty key matches no statement, so this pass yields only the type names and fixes the
    // column order.
    run(QString(), [&names](int, const fb::Query &r) { names << r.value(u"KOJO_NAME"_s).toString(); });
    const int types = int(names.size());
    // Rounds up to whole blocks: 30 types give (30 + 11) / 12 = 3 blocks and 36 columns. With no
    // types at all there is still one block, so the statements and their totals are printed.
    const int blocks = std::max(1, (types + perBlock - 1) / perBlock);
    const int columns = blocks * perBlock;
    // Amounts in four-decimal fixed point, a row of columns per statement.
    std::vector<qint64> amounts;
    std::vector<ds::fixed::Sum> totals = std::vector<ds::fixed::Sum>(size_t(columns));
    int statements = 0;
    for (list.first(); !list.eof(); list.next()) {
        // Grows by one zero-filled line per statement. The line pointer must be taken after this,
        // because resizing can move the storage.
        amounts.resize(size_t(statements + 1) * columns, 0);
        qint64 *line = amounts.data() + size_t(statements) * columns;
        run(list.fieldByName(u"KYUYO_ID"_s).value(), [&](int i, const fb::Query &r) {
            // A type added since the names were read would land beyond the known columns; skipping
            // it keeps the index inside the line and the totals.
            if (i >= types) return;
            // A type without an amount on this statement has a null sum, which counts as zero and
            // later leaves its cell blank.
            const qint64 v = patterns::toFixed4(r.value(u"KINGAKU"_s)).value_or(0);
            line[i] = v;
            totals[size_t(i)] += v;
        });
        ++statements;
    }
    // Pads the names with empty strings up to the full blocks, so the header can read 12 titles in
    // the last block too.
    names.resize(columns);

    RunReport([&] {
        for (int b = 0; b < blocks; ++b) {
            const bool last = b == blocks - 1;
            const int first = b * perBlock;
            // Starts again at zero for each block and advances with each printed row. It finds the
            // right amounts only while the list keeps the order it had when they were collected.
            int statement = 0;
            ListPaging::runClosed(
                {.sheet = F_preview_vb->PrintName(),
                 .list = &list,
                 .pageRows = m_rowMax,
                 .lineStep = m_rowStep,
                 .pageCells = [&](XlsReport &rep) {
                     rep.cell(u"**DATE"_s, 0, 0).setValue(PeriodText);
                     for (int c = 0; c < perBlock; ++c) rep.cell(u"**TITLE"_s, c, 0).setValue(names.at(first + c));
                 },
                 .rowCells = [&](XlsReport &rep, ds::ClientDataSet &d, int row) {
                     payDateCell(rep, u"**HAKKO"_s, d, u"HAKKO_DATE"_s, row);
                     payTextCell(rep, u"**NO"_s, d, u"KYUYO_NO"_s, row);
                     payTextCell(rep, u"**SYAIN"_s, d, u"SYAIN_NAME"_s, row);
                     // The line holds the columns of all blocks; adding first selects this block's
                     // twelve. In the second block, column 0 reads index 12.
                     const qint64 *line = amounts.data() + size_t(statement) * columns;
                     for (int c = 0; c < perBlock; ++c)
                         if (line[first + c] != 0)
                             rep.cell(u"**KOJO"_s, c, row).setValue(patterns::fromFixed4(line[first + c]));
                     // The statement's deduction total spans all blocks, so it appears only in the
                     // last one, as does the grand total in the closing row.
                     if (last) payValueCell(rep, u"**KEI"_s, d, u"KOJO_KEI"_s, row);
                     ++statement;
                 },
                 .closing = [&](XlsReport &rep, int row) {
                     rep.cell(u"**SYAIN"_s, 0, row).setAttr(614, 22);
                     rep.cell(u"**SYAIN"_s, 0, row).setValue(payTotalCaption);
                     // A zero total is left blank like a zero amount, unless the sum is held; then
                     // figure decides what is shown.
                     for (int c = 0; c < perBlock; ++c)
                         if (totals[size_t(first + c)].value() != 0 || totals[size_t(first + c)].isHeld())
                             rep.cell(u"**KOJO"_s, c, row).setValue(ds::fixed::figure(totals[size_t(first + c)]));
                     if (last) payValueCell(rep, u"**KEI"_s, list, u"SUM_KOJO_KEI"_s, row);
                 }});
            // Advances the page count between blocks so the next one starts on a page of its own.
            // Nothing is added after the last, which would leave an extra page.
            if (!last) F_preview_vb->SetPageCount(F_preview_vb->PageCount() + 1);
        }
    });
}

void TF_ap_kyuyo::A_TSUKI_TEATEExecute()
{
    // The rows are whatever the caller has put into the scratch dataset, which must offer the
    // statement fields together with TEATE_NAME and KINGAKU.
    ds::ClientDataSet &rows = DM_db_kyuyo->CDS_TMP;
    // Added up by the record callback, unlike the other lists, which read a sum field. The closing
    // row is therefore right only if every row has passed through record exactly once before it.
    // Both callbacks hold a reference, so the sum has to outlive the run.
    ds::fixed::Sum total;
    const QString period = PeriodText;
    RunListReport({
        .rows = &rows,
        .header = [period](XlsReport &rep) { rep.cell(u"**DATE"_s, 0, 0).setValue(period); },
        .record = [&total](XlsReport &rep, ds::ClientDataSet &d, int row) {
            payDateCell(rep, u"**HAKKO"_s, d, u"HAKKO_DATE"_s, row);
            payTextCell(rep, u"**NO"_s, d, u"KYUYO_NO"_s, row);
            payTextCell(rep, u"**SYAIN"_s, d, u"SYAIN_NAME"_s, row);
            payTextCell(rep, u"**SYOZOKU"_s, d, u"SYOZOKU_NAME"_s, row);
            payDateCell(rep, u"**S_DATE"_s, d, u"S_DATE"_s, row);
            payDateCell(rep, u"**E_DATE"_s, d, u"E_DATE"_s, row);
            payValueCell(rep, u"**SU"_s, d, u"SYUKKIN_DAY"_s, row);
            payTextCell(rep, u"**TEATE"_s, d, u"TEATE_NAME"_s, row);
            payValueCell(rep, u"**KINGAKU"_s, d, u"KINGAKU"_s, row);
            // A null amount counts as zero. Adding in four-decimal fixed point avoids the rounding
            // drift of floating-point sums.
            total += patterns::toFixed4(d.fieldByName(u"KINGAKU"_s).value()).value_or(0);
        },
        .closing = [&total](XlsReport &rep, int row) {
            rep.cell(u"**TEATE"_s, 0, row).setAttr(614, 22);
            rep.cell(u"**TEATE"_s, 0, row).setValue(u"合　　　計"_s);
            rep.cell(u"**KINGAKU"_s, 0, row).setValue(ds::fixed::figure(total));
        },
    });
}

bool TF_ap_kyuyo::Run(const Call &call) { return RunWriter(call, F_ap_kyuyo); }

#include "moc_TF_ap_kyuyo.cpp"
