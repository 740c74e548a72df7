#include "TF_d_kansei_print.h"

#include "platform/Registry.h"
#include "ui/MainLink.h"

#include <QCheckBox>

namespace {
Registry windowKey() { return Registry(MainLink::settingsKey(QStringLiteral("F_d_kansei"))); }
}

TF_d_kansei_print::TF_d_kansei_print(QWidget *parent)
    : KanseiCheckDialog("F_d_kansei_print", QStringLiteral("印刷オプション"), parent)
{
    CB_BIKOU = addCheck("CB_BIKOU", QStringLiteral("備考欄を印刷する(&P)"));
    finish();
    CB_BIKOU->setChecked(windowKey().ReadString(QStringLiteral("BikouPrint")) == QLatin1String("True"));
}

bool TF_d_kansei_print::commit()
{
    windowKey().WriteBool(QStringLiteral("BikouPrint"), CB_BIKOU->isChecked());
    return true;
}

#include "moc_TF_d_kansei_print.cpp"
