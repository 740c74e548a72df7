/*
 * Declares the list window over T_SYOZOKU as data: member() names the table, the columns with
 * their widths and the dialog for a row, and the constructor hands this to CodeListWindow, which
 * does the work.
 */
#include "TF_syozoku.h"
#include "TF_syozoku_sub.h"

QPointer<QWidget> F_syozoku;

namespace {
CodeListDeclaration member()
{
    CodeListDeclaration m;
    m.formName = QStringLiteral("F_syozoku");
    m.word = QStringLiteral("隊員所属");
    m.table = QStringLiteral("T_SYOZOKU");
    m.columns = {
        {QStringLiteral("SYOZOKU_CD"), QStringLiteral("コードNo"), 80},
        {QStringLiteral("SYOZOKU_NAME"), QStringLiteral("隊員所属"), 160},
    };
    m.lastRowStays = true;
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_syozoku_sub(parent); };
    return m;
}
}

TF_syozoku::TF_syozoku(QWidget *parent) : CodeListWindow(member(), parent) {}

#include "moc_TF_syozoku.cpp"
