/*
 * Describes two master list windows, one over T_KOSYU and one over T_SHIDO, almost wholly as data.
 * Each constructor hands ListWindow a declaration of the data set, statement, key, code and name
 * fields, columns and callbacks, and adds no behaviour of its own. The list and one-row sets
 * belong to DM_db_kyoiku, the lookup copies to DM_db_lookup; their addresses are taken during
 * construction, so both modules must exist before either window is made.
 */
#include "TF_kosyu.h"

#include "TF_kosyu_sub.h"
#include "TF_shido_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "TDM_db_kyoiku.h"

using namespace Qt::StringLiterals;

// Neither constructor below sets these pointers. As QPointers they turn null by themselves when
// the window they point to is destroyed.
QPointer<QWidget> F_kosyu;
QPointer<QWidget> F_shido;

namespace {


// Titles go through fromUtf8 because they hold Japanese text; field names are plain ASCII. Cells
// are centred unless false is passed, which suits the long text columns.
GridColumn column(const char *field, const char *title, int width, bool centred = true)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)};
}

}

// The statement breaks off after ORDER BY, so a sort column has to be appended before it can run.
// titleSort pairs columns that show a name with the id column behind them. The lambdas run on
// demand, so DM_db_delete is not touched during construction.
TF_kosyu::TF_kosyu(QWidget *parent)
    : ListWindow({.formName = u"F_kosyu"_s,
                  .word = u"教育内容"_s,
                  .list = &DM_db_kyoiku->CDS_Q_KOSYU,
                  .select = u"SELECT * FROM T_KOSYU ORDER BY "_s,
                  .keyField = u"KOSYU_ID"_s,
                  .codeField = u"KOSYU_CD"_s,
                  .nameField = u"KOSYU_NAME"_s,
                  .columns = {column("KOSYU_CD", "コードNo", 80), column("KUBUN_NAME", "教育区分", 70),
                              column("SYOZOKU_NAME", "業務区分", 90), column("KOSYU_NAME", "教育事項", 300, false),
                              column("HOUHOU", "教育方法", 100), column("JIKAN1", "一般", 50),
                              column("JIKAN2", "特例", 50), column("JIKAN3", "現任", 50),
                              column("SYAIN_NAME", "実施者", 90)},
                  .editDialog = [](QWidget *p) -> EditDialog * { return new TF_kosyu_sub(p); },
                  .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_KOSYU_DELETE(key); },
                  .oneRow = &DM_db_kyoiku->CDS_KOSYU,
                  .titleSort = {{u"KUBUN_NAME"_s, u"KUBUN_ID"_s}, {u"SYOZOKU_NAME"_s, u"G_SYOZOKU_ID"_s},
                                {u"SYAIN_NAME"_s, u"J_SYAIN_ID"_s}},
                  .lookup = &DM_db_lookup->CDS_T_KOSYU,
                  .codeTable = u"T_KOSYU"_s},
                 parent)
{
}

// The columns are split in two groups, so that the code can stay in view beside the long texts of
// the scrolling group.
TF_shido::TF_shido(QWidget *parent)
    : ListWindow({.formName = u"F_shido"_s,
                  .word = u"指導内容"_s,
                  .list = &DM_db_kyoiku->CDS_Q_SHIDO,
                  .select = u"SELECT * FROM T_SHIDO ORDER BY "_s,
                  .keyField = u"SHIDO_ID"_s,
                  .codeField = u"SHIDO_CD"_s,
                  .nameField = u"SHIDO_JIKOU"_s,
                  .columns = {column("SHIDO_CD", "コードNo", 80), column("SYOZOKU_NAME", "業務区分", 80),
                              column("TANTO_GYOMU", "担当業務", 160, false)},
                  .scrollingColumns = {column("SHIDO_JIKOU", "指導事項", 160, false),
                                       column("SHIDO_HOU", "指導方法", 160, false),
                                       column("SYAIN_NAME", "指導担当者", 90),
                                       column("SHIDO_BASYO", "指導実施場所", 160, false),
                                       column("BIKOU", "摘要", 300, false)},
                  .editDialog = [](QWidget *p) -> EditDialog * { return new TF_shido_sub(p); },
                  .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_SHIDO_DELETE(key); },
                  .oneRow = &DM_db_kyoiku->CDS_SHIDO,
                  .titleSort = {{u"SYOZOKU_NAME"_s, u"G_SYOZOKU_ID"_s}, {u"SYAIN_NAME"_s, u"S_SYAIN_ID"_s}},
                  .lookup = &DM_db_lookup->CDS_T_SHIDO,
                  .codeTable = u"T_SHIDO"_s},
                 parent)
{
}

#include "moc_TF_kosyu.cpp"
