/*
 * Edits one T_BETTO record, leaving the code, name, price and remark fields to CodeEditDialog. The
 * tax check box is not bound to its field, so afterDataSetOpen sets it from the record and
 * beforeStore writes it back.
 */
#include "TF_betto_sub.h"

#include "core/CodeTables.h"
#include "core/dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
const QString kKazei = QStringLiteral("KAZEI_KUBUN");
}

TF_betto_sub::TF_betto_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("資機材登録"),
                      .clientSize = {307, 215},
                      .table = QStringLiteral("T_BETTO"),
                      .hintWord = QStringLiteral("資機材"),
                      .nameLabel = QStringLiteral("品名"),
                      .nameMessage = QStringLiteral("品名を入力してください。"),
                      .fields = {{.kind = CodeDialogFieldDeclaration::Price, .field = QStringLiteral("TANKA"), .label = QStringLiteral("単価"), .hint = QStringLiteral("単価を入力します。")},
                                 {.kind = CodeDialogFieldDeclaration::Price, .field = QStringLiteral("G_TANKA"), .label = QStringLiteral("原価単価"), .hint = QStringLiteral("原価単価を入力します。")},
                                 {.kind = CodeDialogFieldDeclaration::Remark, .field = QStringLiteral("BIKOU"), .label = QStringLiteral("備考"), .hint = QStringLiteral("備考を入力します。")}}},
                     parent)
{
    CB_KAZEI_KUBUN = new QCheckBox(codes::words::NotTaxable);
    CB_KAZEI_KUBUN->setObjectName(QStringLiteral("CB_KAZEI_KUBUN"));
    addBesideCode(CB_KAZEI_KUBUN);
    // The box is created after the base has built its controls, so its place in the tab order,
    // directly after BB_CANCEL, is set by hand.
    setTabOrder(BB_CANCEL, CB_KAZEI_KUBUN);
}

void TF_betto_sub::afterDataSetOpen()
{
    // Only the exact word ticks the box; null and any other text leave it clear.
    CB_KAZEI_KUBUN->setChecked(dataSet().fieldByName(kKazei).asString() == codes::words::NotTaxable);
}

void TF_betto_sub::beforeStore()
{
    ds::Field &f = dataSet().fieldByName(kKazei);
    const QVariant wanted = CB_KAZEI_KUBUN->isChecked() ? QVariant(codes::words::NotTaxable) : QVariant();
    // An unchanged value returns before edit() is called, so saving does not mark the record as
    // edited for nothing. Null is tested separately, so the result does not depend on how two
    // empty variants compare.
    if (f.value() == wanted || (f.isNull() && wanted.isNull())) return;
    if (dataSet().state() == ds::DataSetState::Browse) dataSet().edit();
    f.setValue(wanted);
}

#include "moc_TF_betto_sub.cpp"
