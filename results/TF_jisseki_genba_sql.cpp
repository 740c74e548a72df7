/*
 * Declares the conditions of the results list by site and hands them to ResultsConditionDialog.
 * The constructor then finds the rows by RowIndex, so the order of the declared rows must match
 * that enum: the period, the lines from clientSideRows, then the closing day.
 */
#include "TF_jisseki_genba_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Qt::StringLiterals;

QPointer<TF_jisseki_genba_sql> F_jisseki_genba_sql;

namespace {

using D = ResultsConditionDialog;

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
        .rows = QList<ConditionRowDeclaration>{
            ResultsConditionDialog::periodRow(u"K.KANSEI_DATE"_s),
        } + D::clientSideRows(u"K."_s, word) + QList<ConditionRowDeclaration>{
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
    // CSyozoku is 1 and Shimebi 6, so the use boxes become CheckBox1 to CheckBox6 and the
    // operators CB1 to CB5; CB6 is already the name of the closing day's value box.
    for (int i = CSyozoku; i <= Shimebi; ++i) {
        row(i).use->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        if (row(i).op && i != Shimebi) row(i).op->setObjectName(QStringLiteral("CB%1").arg(i));
    }
    // The closing day has no operator: it always compares equal.
    row(Shimebi).op->hide();
    CB6 = row(Shimebi).choice;
    // The list holds 1 to 31 and then 末日, so the last index, 31, preselects the month's end.
    CB6->setCurrentIndex(CB6->count() - 1);
}

#include "moc_TF_jisseki_genba_sql.cpp"
