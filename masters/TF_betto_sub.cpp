#include "TF_betto_sub.h"

#include "core/CodeTables.h"
#include "core/dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
const QString kKazei = QStringLiteral("KAZEI_KUBUN");
}

TF_betto_sub::TF_betto_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("資機材登録"), {307, 215}, QStringLiteral("T_BETTO"), QStringLiteral("資機材"),
                      QStringLiteral("品名"), QStringLiteral("品名を入力してください。"), QString(),
                      {{CodeDialogField::Price, QStringLiteral("TANKA"), QStringLiteral("単価"),
                        QStringLiteral("単価を入力します。"), {}},
                       {CodeDialogField::Price, QStringLiteral("G_TANKA"), QStringLiteral("原価単価"),
                        QStringLiteral("原価単価を入力します。"), {}},
                       {CodeDialogField::Remark, QStringLiteral("BIKOU"), QStringLiteral("備考"),
                        QStringLiteral("備考を入力します。"), {}}}},
                     parent)
{
    CB_KAZEI_KUBUN = new QCheckBox(codes::words::NotTaxable);
    CB_KAZEI_KUBUN->setObjectName(QStringLiteral("CB_KAZEI_KUBUN"));
    addBesideCode(CB_KAZEI_KUBUN);
    setTabOrder(BB_CANCEL, CB_KAZEI_KUBUN);
}

void TF_betto_sub::afterDataSetOpen()
{
    CB_KAZEI_KUBUN->setChecked(dataSet().fieldByName(kKazei).asString() == codes::words::NotTaxable);
}

void TF_betto_sub::beforeStore()
{
    ds::Field &f = dataSet().fieldByName(kKazei);
    const QVariant wanted = CB_KAZEI_KUBUN->isChecked() ? QVariant(codes::words::NotTaxable) : QVariant();
    if (f.value() == wanted || (f.isNull() && wanted.isNull())) return;
    if (dataSet().state() == ds::DataSetState::Browse) dataSet().edit();
    f.setValue(wanted);
}
