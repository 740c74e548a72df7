#include "TF_jisseki_genba_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/CodeTableFields.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_cust_list.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_genba_list.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Qt::StringLiterals;

QPointer<TF_jisseki_genba_sql> F_jisseki_genba_sql;

namespace {

template <class Picker>
std::unique_ptr<PickerDialog> picker(QWidget *parent)
{
    return std::make_unique<Picker>(parent);
}

// A code line on a key copied on the control record: an empty code asks for
// a null key, an unknown one compares the empty key.
ConditionRowDeclaration codeLine(const QString &label, const char *column, const char *valueName,
                                 ConditionCodeDeclaration codes)
{
    return {.label = label, .kind = ConditionKind::Code, .column = QString::fromLatin1(column), .valueName = QString::fromLatin1(valueName),
            .param = QString::fromLatin1(column).section(QLatin1Char('.'), 1), .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close, .blank = ConditionBlank::Null, .codes = std::move(codes),
            .hint = label + u"のコード番号を入力します。"_s};
}

ConditionCodeDeclaration lookupCodes(LookupCopy TDM_db_lookup::*copy, const char *key, const char *code,
                                     const char *name, std::unique_ptr<PickerDialog> (*open)(QWidget *))
{
    return {.copy = [copy]() -> ds::ClientDataSet * { return DM_db_lookup ? &(DM_db_lookup->*copy) : nullptr; },
            .keyField = QString::fromLatin1(key), .codeField = QString::fromLatin1(code), .nameField = QString::fromLatin1(name), .picker = open};
}

ConditionDialogDeclaration jissekiGenbaConditions()
{
    const QString word = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QString::number(d);
    days << u"末日"_s;
    return {
        .formName = u"F_jisseki_genba_sql"_s,
        .caption = word + u"別実績抽出条件"_s,
        .prompt = word + u"別実績を抽出する条件を指定してください。"_s,
        .rows = {
            ResultsConditionDialog::periodRow(u"K.KANSEI_DATE"_s),
            codeLine(u"契約先区分"_s, "K.C_SYOZOKU_ID", "E_C_SYOZOKU_CD",
                     lookupCodes(&TDM_db_lookup::CDS_T_C_SYOZOKU, "SYOZOKU_ID",
                                 "SYOZOKU_CD", "SYOZOKU_NAME", &picker<TF_c_syozoku_list>)),
            codeLine(u"契約先"_s, "K.CUST_ID", "E_CUST_CD",
                     lookupCodes(&TDM_db_lookup::CDS_T_CUSTMOR, "CUST_ID",
                                 "CUST_CD", "CUST_NAME", &picker<TF_cust_list>)),
            codeLine(u"請求先"_s, "K.BASYO_ID", "E_BASYO_CD",
                     lookupCodes(&TDM_db_lookup::CDS_T_BASYO, "BASYO_ID",
                                 "BASYO_CD", "BASYO_NAME", &picker<TF_basyo_list>)),
            codeLine(u"業務区分"_s, "K.G_SYOZOKU_ID", "E_G_SYOZOKU_CD",
                     lookupCodes(&TDM_db_lookup::CDS_T_G_SYOZOKU, "SYOZOKU_ID",
                                 "SYOZOKU_CD", "SYOZOKU_NAME", &picker<TF_g_syozoku_list>)),
            codeLine(word, "K.GENBA_ID", "E_GENBA_CD",
                     {.keyField = u"GENBA_ID"_s, .codeField = u"GENBA_CD"_s, .nameField = u"GENBA_NAME"_s,
                      .find = codefields::siteByCode, .picker = &picker<TF_genba_list>}),
            {.label = u"締め日"_s, .kind = ConditionKind::Choice, .column = u"B.SHIMEBI"_s,
             .operators = {ConditionOp::Is}, .valueName = u"CB6"_s, .param = u"SHIMEBI"_s, .items = days,
             .hint = u"締め日を選択します。"_s},
        },
    };
}

}

TF_jisseki_genba_sql::TF_jisseki_genba_sql(QWidget *parent) : ResultsConditionDialog(jissekiGenbaConditions(), parent)
{
    if (!F_jisseki_genba_sql) F_jisseki_genba_sql = this;
    // The use boxes and operators are numbered from the first optional line.
    row(Period).use->setObjectName(QStringLiteral("CheckBox_KIKAN"));
    for (int i = CSyozoku; i <= Shimebi; ++i) {
        row(i).use->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        if (row(i).op && i != Shimebi) row(i).op->setObjectName(QStringLiteral("CB%1").arg(i));
    }
    // The closing day has no operator: it always compares equal.
    row(Shimebi).op->hide();
    CB6 = row(Shimebi).choice;
    CB6->setCurrentIndex(CB6->count() - 1);
}

#include "moc_TF_jisseki_genba_sql.cpp"
