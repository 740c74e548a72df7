/*
 * Supplies the table, columns, size and edit dialog of one code list as a declaration, which
 * CodeListWindow turns into the working window.
 */
#include "TF_g_syozoku.h"
#include "TF_g_syozoku_sub.h"

QPointer<QWidget> F_g_syozoku;

namespace {
CodeListDeclaration member()
{
    CodeListDeclaration m;
    m.formName = QStringLiteral("F_g_syozoku");
    m.word = QStringLiteral("業務区分");
    m.table = QStringLiteral("T_G_SYOZOKU");
    m.columns = {
        {QStringLiteral("SYOZOKU_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
        {QStringLiteral("SYOZOKU_NAME"), QStringLiteral("業務区分"), 160},
        {QStringLiteral("BIKOU"), QStringLiteral("説明"), 300},
    };
    m.lastRowStays = true;
    m.clientSize = {944, 602};
    // Makes a new dialog at each call, with the given parent as its Qt owner.
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_g_syozoku_sub(parent); };
    return m;
}
}

TF_g_syozoku::TF_g_syozoku(QWidget *parent) : CodeListWindow(member(), parent) {}

#include "moc_TF_g_syozoku.cpp"
