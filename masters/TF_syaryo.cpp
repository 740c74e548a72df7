/*
 * Declares the vehicle list for CodeListWindow: member() fills in the table, columns, queries and
 * edit dialog, and the constructor hands them to the base class, which does the rest.
 */
#include "TF_syaryo.h"
#include "TF_syaryo_sub.h"

QPointer<QWidget> F_syaryo;

namespace {
CodeListDeclaration member()
{
    CodeListDeclaration m;
    m.formName = QStringLiteral("F_syaryo");
    m.word = QStringLiteral("車両");
    m.table = QStringLiteral("T_SYARYO");
    m.columns = {
        {QStringLiteral("SYARYO_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
        {QStringLiteral("SYARYO_NAME"), QStringLiteral("車両名"), 180},
        {QStringLiteral("SYARYO_KUBUN"), QStringLiteral("区分"), 70, true, Qt::AlignLeft, Qt::AlignCenter},
        {QStringLiteral("SYARYO_NO"), QStringLiteral("ナンバー"), 120, true, Qt::AlignLeft, Qt::AlignCenter},
        {QStringLiteral("SYOZOKU_NAME"), QStringLiteral("所属"), 100, true, Qt::AlignLeft, Qt::AlignCenter},
        {QStringLiteral("DISABLE_FLG"), QStringLiteral("状態"), 70, true, Qt::AlignLeft, Qt::AlignCenter},
        {QStringLiteral("BIKOU"), QStringLiteral("備考"), 300},
    };
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_syaryo_sub(parent); };
    // The outer join keeps vehicles without an affiliation in the list, with an empty name. The
    // text ends in a blank, so a clause such as the ORDER BY below can follow it directly.
    m.select = QStringLiteral("SELECT  S. *,  SY. SYOZOKU_CD,  SY. SYOZOKU_NAME FROM  T_SYARYO S "
                              "LEFT OUTER JOIN T_SYOZOKU SY ON  S. SYOZOKU_ID = SY. SYOZOKU_ID ");
    m.orderByKey = QStringLiteral("ORDER BY S. SYARYO_ID");
    m.orderByCode = QStringLiteral("ORDER BY S. SYARYO_CD");
    return m;
}
}

TF_syaryo::TF_syaryo(QWidget *parent) : CodeListWindow(member(), parent) {}

#include "moc_TF_syaryo.cpp"
