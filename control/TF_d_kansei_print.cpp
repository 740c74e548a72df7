/*
 * Offers a single check box, filled from a stored window setting when the dialog is built and
 * written back by commit, which reports success in every case.
 */
#include "TF_d_kansei_print.h"

#include "ui/WindowSetting.h"

#include <QCheckBox>

namespace {
// "備考欄を印刷する", kept with the daily control's settings.
const WindowSetting<bool> dKanseiBikouPrint{.window = QStringLiteral("F_d_kansei"), .name = QStringLiteral("BikouPrint")};
}

TF_d_kansei_print::TF_d_kansei_print(QWidget *parent)
    : KanseiCheckDialog("F_d_kansei_print", QStringLiteral("印刷オプション"), parent)
{
    CB_BIKOU = addCheck("CB_BIKOU", QStringLiteral("備考欄を印刷する(&P)"));
    finish();
    // Done after finish(), once the box exists.
    CB_BIKOU->setChecked(dKanseiBikouPrint.read());
}

bool TF_d_kansei_print::commit()
{
    dKanseiBikouPrint.write(CB_BIKOU->isChecked());
    return true;
}

#include "moc_TF_d_kansei_print.cpp"
