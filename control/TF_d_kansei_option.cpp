/*
 * Shows three check boxes whose values live in three places: a row of T_KADO_KAKUNIN, the data
 * module and the window of the daily control. showEvent loads two of them, while CB_COPY keeps the
 * state given by the caller. commit passes on the last two only after the row is saved.
 */
#include "TF_d_kansei_option.h"

#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "ui/SaveTexts.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QShowEvent>

namespace {
const QString CountField = QStringLiteral("D_TYUSHI_COUNT_FLG");
}

TF_d_kansei_option::TF_d_kansei_option(QWidget *parent)
    : KanseiCheckDialog("F_d_kansei_option", QStringLiteral("入力設定"), parent)
{
    CB_COPY = addCheck("CB_COPY", QStringLiteral("隊員の配置時に上番・下番時刻を転記する(&T)"));
    CB_TYUSHI_COUNT_FLG = addCheck("CB_TYUSHI_COUNT_FLG", QStringLiteral("中止の隊員を配置数に含める(&E)"));
    CB_P_TOTAL = addCheck("CB_P_TOTAL", QStringLiteral("予定・配置・不足数の合計を表示する(&V)"));
    finish();
}

void TF_d_kansei_option::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; loading again would discard ticks not yet saved.
    if (e->spontaneous()) return;
    OkFlg = false;
    const ds::ClientDataSet *settings = DM_db_lookup ? &DM_db_lookup->CDS_T_KADO_KAKUNIN : nullptr;
    CB_TYUSHI_COUNT_FLG->setChecked(settings && settings->isActive() && !settings->isEmpty()
                                    && settings->fieldByName(CountField).asString() == QLatin1String("1"));
    TF_d_kansei *daily = TF_d_kansei::instance();
    CB_P_TOTAL->setChecked(daily && daily->totalsShown());
}

bool TF_d_kansei_option::commit()
{
    // Stays false when the settings are closed or have no row, so that case is reported as a
    // failed save too.
    bool saved = false;
    if (DM_db_lookup && DM_db_m) {
        ds::ClientDataSet &settings = DM_db_lookup->CDS_T_KADO_KAKUNIN;
        try {
            if (settings.isActive() && !settings.isEmpty()) {
                settings.edit();
                ds::Field &flag = settings.fieldByName(CountField);
                // Off is stored as null, not "0"; showEvent ticks the box for "1" alone.
                if (CB_TYUSHI_COUNT_FLG->isChecked()) flag.setValue(QStringLiteral("1"));
                else flag.clear();
                settings.post();
                saved = DM_db_m->CDS_COMMIT(settings);
            }
        } catch (const ds::DataSetError &) {
            saved = false;
        }
        // cancel drops a row still being edited, cancelUpdates the posted but unsaved change,
        // which a later commit could otherwise send.
        if (!saved && settings.isActive()) {
            if (settings.state() != ds::DataSetState::Browse) settings.cancel();
            settings.cancelUpdates();
        }
    }
    if (!saved) {
        Msg::Error(SaveTexts::error(), this);
        return false;
    }
    if (DM_db_kansei) DM_db_kansei->SetD_KANSEI_TIME_COPY(CB_COPY->isChecked());
    if (TF_d_kansei *daily = TF_d_kansei::instance()) daily->setTotalsShown(CB_P_TOTAL->isChecked());
    return true;
}

#include "moc_TF_d_kansei_option.cpp"
