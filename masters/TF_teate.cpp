/*
 * Declares the allowance list for CodeListWindow: its columns, the dialog that edits a row, and a
 * colour rule that marks certain words in red.
 */
#include "TF_teate.h"
#include "TF_teate_sub.h"
#include "core/CodeTables.h"

QPointer<QWidget> F_teate;

namespace {
CodeListDeclaration member()
{
    CodeListDeclaration m;
    m.formName = QStringLiteral("F_teate");
    m.word = QStringLiteral("手当");
    m.table = QStringLiteral("T_TEATE");
    m.columns = {
        {QStringLiteral("TEATE_CD"), QStringLiteral("コードNo"), 80},
        {QStringLiteral("TEATE_NAME"), QStringLiteral("手当名"), 160},
        {QStringLiteral("KAZEI_KUBUN"), QStringLiteral("課税区分"), 60},
        {QStringLiteral("KIKAN_KUBUN"), QStringLiteral("計上区分"), 60},
        {QStringLiteral("CHINGIN_KUBUN"), QStringLiteral("賃金区分"), 60},
        {QStringLiteral("BIKOU"), QStringLiteral("備考"), 300},
    };
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_teate_sub(parent); };
    // Tax-free and premium-free allowances stand out in red.
    m.cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &colors) {
        colors.text = QColor(Qt::black);
        const bool taxFree = field == QStringLiteral("KAZEI_KUBUN");
        if (!taxFree && field != QStringLiteral("CHINGIN_KUBUN")) return;
        // Reads the row being painted, which need not be the current one.
        const QString value = list.textAt(row, list.fieldByName(field), true);
        if (value == (taxFree ? codes::words::NotTaxable : codes::words::NotCounted)) colors.text = QColor(Qt::red);
    };
    return m;
}
}

TF_teate::TF_teate(QWidget *parent) : CodeListWindow(member(), parent) {}

#include "moc_TF_teate.cpp"
