#include "TF_kyoiku_j_sql.h"

#include "TDM_db_kyoiku.h"

#include "core/TDM_db_lookup.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syozoku_list.h"
#include "ui/DateText.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_kyoiku_j_sql> F_kyoiku_j_sql;

namespace {

ds::ClientDataSet *kyoikuJSqlCopy(LookupCopy TDM_db_lookup::*member)
{
    return DM_db_lookup ? static_cast<ds::ClientDataSet *>(&(DM_db_lookup->*member)) : nullptr;
}

ConditionRowDeclaration kyoikuJSqlCodeRow(const QString &label, const QString &column, const QString &valueName,
                                          LookupCopy TDM_db_lookup::*copy,
                                          std::function<std::unique_ptr<PickerDialog>(QWidget *)> picker)
{
    return {.label = label, .kind = ConditionKind::Code, .column = column,
            .valueName = valueName, .maxLength = 10, .upperCase = true,
            .blank = ConditionBlank::Null, .unknownKey = u"0"_s,
            .codes = {.copy = [copy] { return kyoikuJSqlCopy(copy); }, .keyField = u"SYOZOKU_ID"_s,
                      .codeField = u"SYOZOKU_CD"_s, .nameField = u"SYOZOKU_NAME"_s, .picker = std::move(picker)}};
}

ConditionDialogDeclaration kyoikuJConditions()
{
    using K = ConditionKind;
    using namespace ConditionOp;
    return {
        .formName = u"F_kyoiku_j_sql"_s,
        .caption = u"教育実施抽出条件"_s,
        .prompt = u"教育実施簿を一覧表示する条件を指定してください。"_s,
        .rows = {
            {.label = u"教育期"_s, .kind = K::NumberAndChoice, .column = u"J.NENDO"_s, .valueName = u"E_Y"_s,
             .items = {u"前期"_s, u"後期"_s, QString()}, .secondName = u"CB_HANKI"_s,
             .secondColumn = u"J.HANKI"_s, .suffix = u"年度"_s, .minimum = 2000, .maximum = 2100},
            {.label = u"実施日"_s, .kind = K::DateRange, .column = u"J.JISSHI_DATE"_s, .valueName = u"E_S_DATE"_s,
             .param = u"DATE"_s, .secondName = u"E_E_DATE"_s, .reversible = true,
             .calendarCaption = u"開始日"_s, .calendarCaption2 = u"終了日"_s},
            {.label = u"実施名"_s, .column = u"J.JISSHI_NAME"_s, .valueName = u"E_JISSHI_NAME"_s},
            {.label = u"種別"_s, .kind = K::Choice, .column = u"J.SHINNIN"_s, .valueName = u"CB_SHINNIN"_s,
             .width = 130, .items = {u"新任教育（一般）"_s, u"新任教育（特例）"_s, u"現任教育"_s}},
            {.label = u"教育区分"_s, .kind = K::Choice, .column = u"J.KUBUN_ID"_s, .valueName = u"CB_KUBUN"_s,
             .width = 130, .blank = ConditionBlank::Null},
            kyoikuJSqlCodeRow(u"業務区分"_s, u"J.G_SYOZOKU_ID"_s, u"E_G_SYOZOKU_CD"_s, &TDM_db_lookup::CDS_T_G_SYOZOKU,
                              [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                                  return std::make_unique<TF_g_syozoku_list>(p);
                              }),
            {.label = u"実施場所"_s, .column = u"J.JISSHI_BASYO"_s, .valueName = u"E_JISSHI_BASYO"_s},
            kyoikuJSqlCodeRow(u"所属"_s, u"J.SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s, &TDM_db_lookup::CDS_T_SYOZOKU,
                              [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                                  return std::make_unique<TF_syozoku_list>(p);
                              }),
        }};
}

}

TF_kyoiku_j_sql::TF_kyoiku_j_sql(QWidget *parent) : ConditionDialog(kyoikuJConditions(), parent)
{
    if (!F_kyoiku_j_sql) F_kyoiku_j_sql = this;
    E_Y = row(RowPeriod).edit;
    CB_HANKI = row(RowPeriod).choice;
    E_S_DATE = row(RowDate).edit;
    E_E_DATE = row(RowDate).edit2;
    E_JISSHI_NAME = row(RowName).edit;
    CB_SHINNIN = row(RowShinnin).choice;
    CB_KUBUN = row(RowKubun).choice;
    E_G_SYOZOKU_CD = row(RowGSyozoku).edit;
    E_JISSHI_BASYO = row(RowBasyo).edit;
    E_SYOZOKU_CD = row(RowSyozoku).edit;

    // The month of the demonstration date while the sample data are in use;
    // the training year always from today's date.
    const QDate day = DM_db_kyoiku ? DM_db_kyoiku->today() : QDate::currentDate();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    const QDate today = QDate::currentDate();
    E_Y->setText(QString::number(today.month() <= 8 ? today.year() : today.year() + 1));

    if (DM_db_kyoiku) {
        try {
            fb::Query q(DM_db_kyoiku->connection(), u"SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY KUBUN_NAME"_s);
            q.exec();
            while (q.next()) CB_KUBUN->addItem(q.value(0).toString());
        } catch (const fb::FbError &) {
            // No categories: the row stays empty.
        }
    }
    CB_KUBUN->setCurrentIndex(CB_KUBUN->count() > 0 ? 0 : -1);
}

TF_kyoiku_j_sql::~TF_kyoiku_j_sql()
{
    if (F_kyoiku_j_sql == this) F_kyoiku_j_sql = nullptr;
}

SqlConditions TF_kyoiku_j_sql::RecordConditions() const
{
    SqlConditions c = Conditions();
    const QString kubun = u"KUBUN_ID"_s;
    if (isUsed(RowKubun) && c.params.contains(kubun)) c.params.insert(kubun, CB_KUBUN->currentIndex());
    return c;
}

void TF_kyoiku_j_sql::SetDay(const QDate &day)
{
    SetUsed(RowDate, true);
    E_S_DATE->setText(DateText::format(day));
    E_E_DATE->setText(DateText::format(day));
}

#include "moc_TF_kyoiku_j_sql.cpp"
