/*
 * Lists the client categories: member() declares the table, columns, window size and edit dialog,
 * and CodeListWindow works from that declaration.
 */
#include "TF_c_syozoku.h"
#include "TF_c_syozoku_sub.h"

QPointer<QWidget> F_c_syozoku;

namespace {
CodeListDeclaration member()
{
    CodeListDeclaration m;
    m.formName = QStringLiteral("F_c_syozoku");
    m.word = QStringLiteral("契約先区分");
    m.table = QStringLiteral("T_C_SYOZOKU");
    m.columns = {
        {QStringLiteral("SYOZOKU_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
        {QStringLiteral("SYOZOKU_NAME"), QStringLiteral("契約先区分"), 160},
    };
    m.lastRowStays = true;
    m.clientSize = {944, 602};
    // Creates a new dialog per call, with the given widget as its parent.
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_c_syozoku_sub(parent); };
    return m;
}
}

TF_c_syozoku::TF_c_syozoku(QWidget *parent) : CodeListWindow(member(), parent) {}

#include "moc_TF_c_syozoku.cpp"
