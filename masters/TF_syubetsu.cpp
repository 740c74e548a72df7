/*
 * Declares the list window over T_SYUBETSU for CodeListWindow: member() gives three columns and a
 * callback that makes the dialog for a row. Unlike the affiliation list, it leaves lastRowStays at
 * its default.
 */
#include "TF_syubetsu.h"
#include "TF_syubetsu_sub.h"

QPointer<QWidget> F_syubetsu;

namespace {
CodeListDeclaration member()
{
    CodeListDeclaration m;
    m.formName = QStringLiteral("F_syubetsu");
    m.word = QStringLiteral("資格");
    m.table = QStringLiteral("T_SYUBETSU");
    m.columns = {
        {QStringLiteral("SYUBETSU_CD"), QStringLiteral("コードNo"), 80},
        {QStringLiteral("SYUBETSU"), QStringLiteral("資格"), 160},
        {QStringLiteral("BIKOU"), QStringLiteral("備考"), 300},
    };
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_syubetsu_sub(parent); };
    return m;
}
}

TF_syubetsu::TF_syubetsu(QWidget *parent) : CodeListWindow(member(), parent) {}

#include "moc_TF_syubetsu.cpp"
