/*
 * Turns one declaration into a complete search window for guidance: the condition dialog, the list
 * with its query, printing, and the way to the editor. Free functions translate the declaration
 * into what the base classes expect, and the window keeps a copy for its later calls. Load() joins
 * the select text, the dialog's terms and the order, binds the values and opens the list. Values
 * from the daily control take the same path, since presetFromDailyControl() only fills in the
 * dialog before the query is run.
 */
#include "GuidanceLists.h"
#include "TF_ap_kyoiku.h"

#include "GuidanceEditor.h"
#include "TDM_db_kyoiku.h"
#include "TF_kyoiku_syain_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/DisplayFormat.h"
#include "masters/MasterReferences.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QLineEdit>


using namespace Qt::StringLiterals;

namespace {

// The options of a code row on a key column: an empty code asks for a null
// key, an unknown one compares unknownKey.
ConditionRowDeclaration guidanceCodeOptions(const QString &label, const QString &column, const QString &unknownKey)
{
    // The parameter name is what follows the first dot: "K.GENBA_ID" gives "GENBA_ID". A column
    // without a dot would give an empty name, so the declared prefix has to include the alias and
    // its dot.
    return {.label = label, .param = column.section(u'.', 1), .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
            .blank = ConditionBlank::Null, .unknownKey = unknownKey};
}

ConditionDialogDeclaration guidanceConditions(const GuidanceConditionsDeclaration &g)
{
    const QString site = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    const QString &p = g.prefix;
    // Guard codes chosen in the implementer picker.
    ConditionRowDeclaration implementer =
        ConditionRows::code(references::guard(), p + u"S_SYAIN_ID"_s, u"E_S_SYAIN_CD"_s,
                            guidanceCodeOptions(u"指導担当者"_s, p + u"S_SYAIN_ID"_s, g.unknownKey));
    implementer.codes.picker = [](QWidget *parent) -> std::unique_ptr<PickerDialog> {
        return std::make_unique<TF_kyoiku_syain_list>(parent);
    };
    // GuidanceConditions fetches its edits through the Row constants, so the order of these rows
    // and those constants have to change together.
    return {
        .formName = g.formName,
        .caption = g.caption,
        .prompt = g.prompt,
        .rows = {
            {.label = u"実施日"_s, .kind = ConditionKind::DateRange, .column = p + u"SHIDO_DATE"_s,
             .valueName = u"E_S_DATE"_s, .param = u"DATE"_s, .secondName = u"E_E_DATE"_s,
             .calendarCaption = u"開始日"_s, .calendarCaption2 = u"終了日"_s},
            ConditionRows::code(references::codeTable(u"T_G_SYOZOKU"_s), p + u"G_SYOZOKU_ID"_s, u"E_G_SYOZOKU_CD"_s,
                                guidanceCodeOptions(u"業務区分"_s, p + u"G_SYOZOKU_ID"_s, g.unknownKey)),
            ConditionRows::code(references::client(), p + u"CUST_ID"_s, u"E_CUST_CD"_s,
                                guidanceCodeOptions(u"契約先"_s, p + u"CUST_ID"_s, g.unknownKey)),
            ConditionRows::code(references::site(), p + u"GENBA_ID"_s, u"E_GENBA_CD"_s,
                                guidanceCodeOptions(site, p + u"GENBA_ID"_s, QString())),
            ConditionRows::code(references::codeTable(u"T_SYOZOKU"_s), p + u"SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s,
                                guidanceCodeOptions(u"所属"_s, p + u"SYOZOKU_ID"_s, g.unknownKey)),
            implementer,
        }};
}

}

// ---------------------------------------------------------------------------

GuidanceConditions::GuidanceConditions(const GuidanceConditionsDeclaration &g, QWidget *parent)
    : ConditionDialog(guidanceConditions(g), parent)
{
    E_S_DATE = row(RowDate).edit;
    E_E_DATE = row(RowDate).edit2;
    E_G_SYOZOKU_CD = row(RowGSyozoku).edit;
    E_CUST_CD = row(RowCust).edit;
    E_GENBA_CD = row(RowGenba).edit;
    E_SYOZOKU_CD = row(RowSyozoku).edit;
    E_S_SYAIN_CD = row(RowSSyain).edit;
    // The period starts as the whole current month: a day in February of a leap year gives the 1st
    // to the 29th. Without the data module the system date is used.
    const QDate day = DM_db_kyoiku ? DM_db_kyoiku->today() : QDate::currentDate();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    // The dates are filled in either way; the declaration decides whether the row starts switched
    // on.
    if (g.dateChecked) SetUsed(RowDate, true);
}

// Switches the date row on and puts the same day at both ends, so the range covers that single
// day.
void GuidanceConditions::SetDay(const QDate &day)
{
    SetUsed(RowDate, true);
    E_S_DATE->setText(DateText::format(day));
    E_E_DATE->setText(DateText::format(day));
}

QPair<QDate, QDate> GuidanceConditions::DatePeriod() const
{
    // A row that is switched off gives two invalid dates, even though its edits still hold text.
    if (!isUsed(RowDate)) return {};
    return {DateText::parse(E_S_DATE->text()), DateText::parse(E_E_DATE->text())};
}

// ---------------------------------------------------------------------------

namespace {

ListWindowDeclaration guidanceListDeclaration(const GuidanceListDeclaration &g)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const QString site = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    // The site column comes first among the scrolling ones, followed by those of the declaration;
    // date and client are in the separate group of columns.
    QList<GridColumn> right{{.fieldName = u"GENBA_NAME"_s, .title = site, .width = 180}};
    right += g.scrollingColumns;
    return {
        .formName = g.formName,
        .word = g.word,
        .clientSize = {1000, 600},
        .list = g.list,
        .keyField = g.keyField,
        .nameField = u"GENBA_NAME"_s,
        .columns = {{.fieldName = u"SHIDO_DATE"_s, .title = u"実施日"_s, .width = 80, .alignment = centre},
                    {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 180}},
        .scrollingColumns = right,
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .deleteQuestion = &GuidanceListWindow::deleteQuestionOf,
    };
}

SearchListDeclaration guidanceSearchDeclaration(const GuidanceListDeclaration &g)
{
    return {.sqlHint = g.sqlHint, .printCaption = u"印刷 [F10]"_s, .printHint = g.printHint};
}

}

GuidanceListWindow::GuidanceListWindow(const GuidanceListDeclaration &g, GuidanceConditions *conditions,
                                       QWidget *parent)
    : DailyControlList(guidanceListDeclaration(g), guidanceSearchDeclaration(g), conditions, g.dailyFlag, parent),
      m_guidance(g)
{
    connect(A_PRINT, &QAction::triggered, this, [this] {
        if (!list().isActive() || list().isEmpty()) return;
        PrintList([this] {
            // Without withPeriod both dates stay invalid and are handed to the report host in that
            // form.
            const QPair<QDate, QDate> period = m_guidance.withPeriod ? Sql()->DatePeriod() : QPair<QDate, QDate>();
            TF_ap_kyoiku::Run(m_guidance.printName, m_guidance.printAction, [period](TF_ap_kyoiku &host) {
                host.SetSDate(TF_ap_kyoiku::eraDateWeekday(period.first));
                host.SetEDate(TF_ap_kyoiku::eraDateWeekday(period.second));
            });
        });
    });
    RecordCountCheck();
}

// The cast holds because the constructor accepts a GuidanceConditions and passes that same object
// to the base as its dialog.
GuidanceConditions *GuidanceListWindow::Sql() const { return static_cast<GuidanceConditions *>(Conditions()); }

QString GuidanceListWindow::selectText() const
{
    // The left joins keep records whose codes are null or match no row. The IS NOT NULL test on
    // the key gives the statement its WHERE, so the dialog's terms can follow as AND terms, and
    // the closing blank separates whatever comes next. Both names go into one arg() call, so the
    // inserted table name is not searched for %2.
    return u"SELECT K.*, S.SYOZOKU_NAME, G.SYOZOKU_NAME AS G_SYOZOKU_NAME, C.CUST_NAME, B.GENBA_NAME,"
           " Y.SYAIN_NAME AS S_SYAIN_NAME FROM %1 K"
           " LEFT JOIN T_SYOZOKU S ON S.SYOZOKU_ID = K.SYOZOKU_ID"
           " LEFT JOIN T_G_SYOZOKU G ON G.SYOZOKU_ID = K.G_SYOZOKU_ID"
           " LEFT JOIN T_CUSTMOR C ON C.CUST_ID = K.CUST_ID"
           " LEFT JOIN T_GENBA B ON B.GENBA_ID = K.GENBA_ID"
           " LEFT JOIN T_SYAIN Y ON Y.SYAIN_ID = K.S_SYAIN_ID"
           " WHERE K.%2 IS NOT NULL "_s.arg(m_guidance.table, m_guidance.keyField);
}

// The key as second column gives records of the same day a fixed order.
QString GuidanceListWindow::orderText() const { return u"ORDER BY K.SHIDO_DATE, K.%1"_s.arg(m_guidance.keyField); }

QString GuidanceListWindow::deleteQuestionOf(ds::ClientDataSet &list)
{
    const QDate day = list.fieldByName(u"SHIDO_DATE"_s).asDateTime().date();
    return DateText::format(day) + u' ' + list.fieldByName(u"GENBA_NAME"_s).asString() + u" を削除してよろしいですか？"_s;
}

QString GuidanceListWindow::periodText(const QDate &day)
{
    // An invalid day gives empty text, so nothing is formatted from it.
    if (!day.isValid()) return {};
    return xls::eraDateText(day) + ds::formatDateTime(u"（ddd）"_s, QDateTime(day, QTime(0, 0)));
}

void GuidanceListWindow::Load()
{
    GuidanceConditions *c = Sql();
    // The text and the bound values come from this one object, so the parameters named in the
    // statement are those that get bound. Binding has to follow setCommandText() and come before
    // open().
    const SqlConditions conditions = c->Conditions();
    ds::ClientDataSet &l = list();
    l.setCommandText(selectText() + conditions.andTerms() + orderText());
    conditions.bindTo(l);
    l.open();
    // Stored after open(), so if that throws, the period of the previous query remains.
    m_queryPeriod = c->DatePeriod();
}

// Runs the editor as a modal dialog and reports whether it saved. An empty key means a new record,
// and a copy is a new record that also has this list as its source. On false, savedKey is left
// untouched.
bool GuidanceListWindow::openRecord(const QString &key, bool copy, QString *savedKey)
{
    ds::ClientDataSet &record = *m_guidance.record;
    // The editors of this list share one record dataset, so a second editor is refused while one
    // is open on it. The cursor is set to normal first because a caller such as
    // A_INS_COPYExecute() still holds the hourglass.
    if (EditDialog::isOpenFor(record)) {
        NormalCursorWhileModal plain;
        Msg::Warning(PickerDialog::editorOpenText(), this);
        return false;
    }
    // The main window is the parent, but the unique_ptr owns the dialog and deletes it on return.
    std::unique_ptr<GuidanceEditor> d(m_guidance.editor(MainLink::window()));
    d->SetId(key);
    // This applies to copies too, since they arrive with an empty key.
    if (key.isEmpty() && m_guidance.newDatedToday) d->SetShidoDate(QDateTime(QDate::currentDate(), QTime(0, 0)));
    if (copy) {
        d->SetCopyFlg(true);
        d->SetCopyDataSet(&list());
    }
    d->SetMode(key.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    {
        NormalCursorWhileModal plain;
        Msg::Exec(d.get());
    }
    if (!d->CommitFlg()) return false;
    // Read from the dataset and not from key, which is empty for a new record.
    if (savedKey && record.isActive()) *savedKey = record.fieldByName(m_guidance.keyField).asString();
    return true;
}

bool GuidanceListWindow::DeleteRow(const QString &key) { return m_guidance.remove(key); }

void GuidanceListWindow::presetFromDailyControl(const QDate &day, const std::optional<QString> &workCategoryCode)
{
    GuidanceConditions *c = Sql();
    // An invalid day or a missing code leaves its row as it stood in the dialog; neither is reset,
    // so conditions set earlier still take part in the query.
    if (day.isValid()) c->SetDay(day);
    if (!workCategoryCode) return;
    c->SetUsed(GuidanceConditions::RowGSyozoku, true);
    c->E_G_SYOZOKU_CD->setText(*workCategoryCode);
}

#include "moc_GuidanceLists.cpp"
