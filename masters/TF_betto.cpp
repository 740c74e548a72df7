/*
 * Describes the list window of T_BETTO as data: member() supplies the words, columns and editor,
 * and CodeListWindow does all the work.
 */
#include "TF_betto.h"
#include "TF_betto_sub.h"

QPointer<QWidget> F_betto;

namespace {
CodeListDeclaration member()
{
    CodeListDeclaration m;
    m.formName = QStringLiteral("F_betto");
    m.word = QStringLiteral("資機材");
    m.table = QStringLiteral("T_BETTO");
    m.columns = {
        {QStringLiteral("BETTO_CD"), QStringLiteral("コードNo"), 80},
        {QStringLiteral("BETTO_NAME"), QStringLiteral("品名"), 160},
        {QStringLiteral("KAZEI_KUBUN"), QStringLiteral("税区分"), 50, true, Qt::AlignLeft, Qt::AlignCenter},
        {QStringLiteral("TANKA"), QStringLiteral("単価"), 70},
        {QStringLiteral("G_TANKA"), QStringLiteral("原価単価"), 70},
        {QStringLiteral("BIKOU"), QStringLiteral("備考"), 300},
    };
    // Each call creates a new dialog under the given parent, so no editor is kept between two
    // uses.
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_betto_sub(parent); };
    return m;
}
}

TF_betto::TF_betto(QWidget *parent) : CodeListWindow(member(), parent) {}

#include "moc_TF_betto.cpp"
