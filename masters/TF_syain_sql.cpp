/*
 * Declares the search conditions for guards as a table of rows that the general ConditionDialog
 * turns into a dialog. Small helper functions build the common kinds of row, and rows with special
 * needs are written out in full. The constructor then picks one row's check box by its index, so
 * the order of the table and the RowIndex enum must be kept in step.
 */
#include "TF_syain_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syozoku_list.h"
#include "ui/ConditionRows.h"
#include "MasterReferences.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

using namespace ConditionOp;
using K = ConditionKind;

// Labels are Japanese and are decoded as UTF-8, while column and value names are plain ASCII
// identifiers. A row starts with kana-kanji input open unless the caller asks otherwise, as the
// numeric fields do.
ConditionRowDeclaration text(const char *label, const char *column, const char *valueName,
                             ImeMode ime = ImeMode::Open, int containsLimit = 0)
{
    return {.label = QString::fromUtf8(label), .column = QString::fromLatin1(column), .valueName = QString::fromLatin1(valueName),
            .ime = ime, .containsLimit = containsLimit};
}

// Date rows start with today's date unless told otherwise; the birth date passes false because
// today is of no use there.
ConditionRowDeclaration date(const char *label, const char *column, const char *valueName, bool today = true)
{
    return {.label = QString::fromUtf8(label), .kind = K::Date, .column = QString::fromLatin1(column),
            .valueName = QString::fromLatin1(valueName), .startsToday = today};
}

ConditionRowDeclaration amount(const char *label, const char *column, const char *valueName)
{
    return {.label = QString::fromUtf8(label), .kind = K::Amount, .column = QString::fromLatin1(column),
            .valueName = QString::fromLatin1(valueName)};
}

// The items are the words compared with the column, so they must match the words the guard editor
// stores, for instance 月給, 日給 and 時給 for KIHON_HOU.
ConditionRowDeclaration choice(const char *label, const char *column, const char *valueName, QStringList items)
{
    return {.label = QString::fromUtf8(label), .kind = K::Choice, .column = QString::fromLatin1(column),
            .valueName = QString::fromLatin1(valueName), .items = std::move(items)};
}

// The position of a row is its number in RowIndex: the code row is 0, PhotoDate is 23 and the
// final check box is 24. Inserting a row without adding the enum value at the same place shifts
// all later indexes. The two code rows differ: the affiliation is compared with a column of the
// guard, whereas the work category has no column there and is looked up through the link table
// T_SYAIN_G_SYOZOKU, matching on SYAIN_ID.
ConditionDialogDeclaration guardConditions()
{
    return {
        .formName = QStringLiteral("F_syain_sql"),
        .caption = u"隊員抽出条件"_s,
        .prompt = u"隊員を一覧表示する条件を指定してください。"_s,
        .rows = {
            // An empty code: no guard with である, every guard with でない.
            {.label = u"コードNo"_s, .column = "S.SYAIN_CD", .operators = {Is, IsNot}, .valueName = "E_SYAIN_CD",
             .ime = ImeMode::Close, .blank = ConditionBlank::Null},
            text("ふりがな", "S.SYAIN_NAME_KANA", "E_KANA"),
            text("隊員名", "S.SYAIN_NAME", "E_SYAIN_NAME"),
            {.label = u"所属"_s, .kind = K::Code, .column = "S.SYOZOKU_ID", .valueName = "E_SYOZOKU_CD",
             .upperCase = true, .blankText = "0", .unknownKey = "0",
             .codes = ConditionRows::codes(references::codeTable(u"T_SYOZOKU"_s))},
            date("入社日", "S.NYUSYA", "E_NYUSYA"),
            date("退職日", "S.TAISYA", "E_TAISYA"),
            choice("給与計算", "S.KIHON_HOU", "CB_KYUYO_CALC", {u"月給"_s, u"日給"_s, u"時給"_s}),
            amount("月給", "S.GEKKYU", "E_GEKKYU"),
            amount("日給", "S.NIKKYU", "E_NIKKYU"),
            amount("時給", "S.JIKYU", "E_JIKYU"),
            text("従事業務", "S.JYUJI_GYOMU", "E_JYUJI_GYOMU"),
            choice("雇用区分", "S.KOYO_KUBUN", "CB_KOYO_KUBUN",
                   {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s}),
            choice("性別", "S.SEX", "CB_SEX", {u"男"_s, u"女"_s}),
            choice("血液型", "S.BLOOD", "CB_BLOOD", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O"),
                                                      QStringLiteral("AB")}),
            date("生年月日", "S.BIRTH", "E_BIRTH", false),
            // を含む: a long number by its first 11 characters, a postal code by its first 6.
            text("電話番号", "S.TEL1", "E_TEL1", ImeMode::Close, 11),
            text("携帯電話", "S.TEL2", "E_TEL2", ImeMode::Close, 11),
            text("〒", "S.YUBIN", "E_YUBIN", ImeMode::Close, 6),
            text("都道府県", "S.ADDRESS1", "E_ADDRESS1"),
            text("市区町村", "S.ADDRESS2", "E_ADDRESS2"),
            text("町域", "S.ADDRESS3", "E_ADDRESS3"),
            text("番地", "S.ADDRESS4", "E_ADDRESS4", ImeMode::Close),
            {.label = u"業務区分"_s, .kind = K::Code, .valueName = "E_G_SYOZOKU_CD", .param = "G_SYOZOKU_ID",
             .upperCase = true, .unknownKey = "0",
             .codes = ConditionRows::codes(references::codeTable(u"T_G_SYOZOKU"_s)),
             .membership = {.table = "T_SYAIN_G_SYOZOKU", .linkColumn = "SYAIN_ID", .listedColumn = "S.SYAIN_ID",
                            .keyColumn = "SYOZOKU_ID"}},
            date("写真撮影日", "S.PHOTO_DATE", "E_PHOTO_DATE"),
            {.label = u"在籍する隊員のみ表示(&A)"_s, .kind = K::Flag, .sql = "S.TAISYA IS NULL"},
        }};
}

}

// The base class has built the rows by the time the body runs, so the last row can be fetched by
// index.
TF_syain_sql::TF_syain_sql(QWidget *parent) : ConditionDialog(guardConditions(), parent)
{
    // This is the row's own check box under a second name, not a copy; ticking either is the same
    // act. The dialog owns it.
    CB_ZAISEKI = row(Zaiseki).use;
    CB_ZAISEKI->setObjectName(QStringLiteral("CB_ZAISEKI"));
}

#include "moc_TF_syain_sql.cpp"
