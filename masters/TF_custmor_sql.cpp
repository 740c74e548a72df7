/*
 * Describes the search conditions of a client as a list of row declarations and passes that list
 * to ConditionDialog, which does the rest. The row builders are static and keep no state, so
 * another dialog can call them for its own columns. The constructor joins the client's own rows
 * with those from partyRows, and the order of the list is the order given here.
 */
#include "TF_custmor_sql.h"

#include "MasterReferences.h"
#include "PartyDialog.h"
#include "TF_c_syozoku_list.h"
#include "TF_tanto_list.h"

#include "core/TDM_db_lookup.h"
#include "ui/ConditionRows.h"

#include <tuple>

using namespace Qt::StringLiterals;

QPointer<TF_custmor_sql> F_custmor_sql;

namespace {

}

ConditionRowDeclaration TF_custmor_sql::textRow(const char *label, const QString &column, const char *valueName,
                                                int maxLength, ImeMode ime)
{
    return {.label = QString::fromUtf8(label), .column = column, .valueName = QString::fromLatin1(valueName), .maxLength = maxLength, .ime = ime};
}

ConditionRowDeclaration TF_custmor_sql::codeNoRow(const QString &column)
{
    return {.label = u"コードNo"_s, .column = column, .operators = {ConditionOp::Is, ConditionOp::IsNot},
            .valueName = u"VNE_NO"_s, .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
            .blank = ConditionBlank::Null};
}

// `table` is glued to the column name as it stands, so it must bring its own dot: "T_BASYO. " and
// "TEL" give "T_BASYO. TEL", while an empty `table` gives "TEL".
QList<ConditionRowDeclaration> TF_custmor_sql::partyRows(const QString &table)
{
    using K = ConditionKind;
    const QStringList isOrNot{ConditionOp::Is, ConditionOp::IsNot};
    auto column = [&table](const char *name) { return table + QString::fromLatin1(name); };
    QList<ConditionRowDeclaration> rows;
    // An empty `table` becomes T_CUSTMOR for this row, whereas the rows below keep the bare column
    // name.
    rows << ConditionRowDeclaration{
        .label = u"契約先区分"_s, .kind = K::Code,
        .column = (table.isEmpty() ? u"T_CUSTMOR. "_s : table) + u"SYOZOKU_ID"_s,
        .valueName = u"E_SYOZOKU_CD"_s, .param = u"SYOZOKU_ID"_s, .maxLength = 10, .upperCase = true,
        .codes = ConditionRows::codes(references::codeTable(u"T_C_SYOZOKU"_s))};
    // textRow has no argument for containsBytes, so it is set on a copy before the row joins the
    // list.
    ConditionRowDeclaration yubin = textRow("〒", column("YUBIN"), "E_YUBIN", 8, ImeMode::Close);
    yubin.containsBytes = 6;
    rows << yubin;
    rows << textRow("都道府県", column("ADDRESS1"), "E_AD1", 16, ImeMode::Open)
         << textRow("市区町村", column("ADDRESS2"), "E_AD2", 60, ImeMode::Open)
         << textRow("町域", column("ADDRESS3"), "E_AD3", 80, ImeMode::Open)
         << textRow("番地", column("ADDRESS4"), "E_AD4", 120, ImeMode::Close)
         << textRow("ビル名等", column("ADDRESS5"), "E_AD5", 120, ImeMode::Open);
    for (const auto &[label, name, value] : {std::tuple{"TEL", "TEL", "E_TEL"}, std::tuple{"FAX", "FAX", "E_FAX"}}) {
        ConditionRowDeclaration r = textRow(label, column(name), value, 20, ImeMode::Close);
        r.containsBytes = 11;
        rows << r;
    }
    for (const auto &[label, name, value] :
         {std::tuple{"締め日", "SHIMEBI", "CB_SHIMEBI"}, std::tuple{"入金日", "NYUKINBI", "CB_NYUKINBI"}})
        rows << ConditionRowDeclaration{.label = QString::fromUtf8(label), .kind = K::Choice, .column = column(name),
                                        .valueName = QString::fromLatin1(value), .width = 70, .items = PartyDialog::dayWords(),
                                        .orNull = {ConditionOp::IsNot}};
    // The picker is given as a factory: a call makes a new list dialog, which the caller owns.
    rows << ConditionRowDeclaration{
        .label = u"自社担当者"_s, .column = column("TANTO"), .operators = isOrNot, .valueName = u"E_TANTO"_s,
        .maxLength = 10, .upperCase = true, .ime = ImeMode::Open,
        .codes = {.picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
            return std::make_unique<TF_tanto_list>(p);
        }}};
    return rows;
}

// The static builders can run here, before the base class is constructed. With the empty prefix
// the category reads T_CUSTMOR. SYOZOKU_ID and the closing day plain SHIMEBI.
TF_custmor_sql::TF_custmor_sql(QWidget *parent)
    : ConditionDialog({.formName = u"F_custmor_sql"_s,
                       .caption = u"契約先抽出条件"_s,
                       .prompt = u"契約先を一覧表示する条件を指定してください。"_s,
                       .rows = QList<ConditionRowDeclaration>{
                                   codeNoRow(u"CUST_CD"_s),
                                   textRow("ふりがな", u"CUST_NAME_KANA"_s, "E_KANA", 40, ImeMode::Open),
                                   textRow("契約先名", u"CUST_NAME"_s, "E_CUST", 400, ImeMode::Open)}
                               + partyRows(QString())},
                      parent)
{
    // A second instance leaves the pointer on the first; QPointer empties itself when that one is
    // destroyed.
    if (!F_custmor_sql) F_custmor_sql = this;
}

#include "moc_TF_custmor_sql.cpp"
