// What only the result entry by guard does with a row: the over-60
// overtime, and the site and guard dialogs of its rows and its header.
#include "TF_jisseki_syain_sub.h"

#include "TF_jisseki_syain_sub_option.h"

#include "core/dataset/ClientDataSet.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_sub.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/WaitCursor.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

ds::ClientDataSet &meisai() { return DM_db_jisseki->CDS_KANSEI_MEISAI; }
ds::Field &F(const char *name) { return meisai().fieldByName(QLatin1String(name)); }

// Calls edit() only from Browse, so a row already being edited or inserted stays in its state with
// the values typed so far.
void editRow(ds::ClientDataSet &d)
{
    if (d.state() == ds::DataSetState::Browse) d.edit();
}

}

std::unique_ptr<TF_jisseki_syain_sub_option> TF_jisseki_syain_sub::createOptionDialog()
{
    return std::make_unique<TF_jisseki_syain_sub_option>(MainLink::window() ? MainLink::window() : this);
}

QString TF_jisseki_syain_sub::rowDeleteQuestion() const
{
    return u"この"_s + m_word + u"とその手当を削除してよろしいですか？"_s;
}

// Moves overtime and early-start hours of the current row into the over-60 field, with empty
// fields counting as zero. With 2 hours of K_ZANGYO_JIKAN, 1 of K_HAYADE_JIKAN and 4 already in
// K_ZANGYO60_JIKAN, the last becomes 7 and the other two are cleared.
void TF_jisseki_syain_sub::A_TO_ZANGYO60Execute()
{
    if (!hasRows() || rowPayLocked()) return;
    const qint64 moved = jisseki::orZero(jisseki::fixed(F("K_ZANGYO_JIKAN").value()))
                         + jisseki::orZero(jisseki::fixed(F("K_HAYADE_JIKAN").value()));
    // Nothing to move, so the row is not put into edit and its fields stay as they are.
    if (moved == 0) return;
    applyChange([moved] {
        editRow(meisai());
        const qint64 over = jisseki::orZero(jisseki::fixed(F("K_ZANGYO60_JIKAN").value())) + moved;
        F("K_ZANGYO60_JIKAN").setValue(jisseki::variant(over));
        F("K_HAYADE_JIKAN").clear();
        F("K_ZANGYO_JIKAN").clear();
        meisai().post();
    });
}

void TF_jisseki_syain_sub::A_GENBA_INFOExecute()
{
    if (!hasRows() || !TF_genba_sub::mayOpen(this)) return;
    const QString GENBA_ID = F("GENBA_ID").asString();
    const jisseki::SiteRow *site = DM_db_jisseki->site(GENBA_ID);
    {
        Hourglass wait;
        TF_genba_sub d(this);
        d.SetGenbaId(GENBA_ID);
        // The site lookup may find nothing; the dialog then gets an empty code but still the ID.
        d.SetGenbaCd(site ? site->GENBA_CD.toString() : QString());
        d.SetMode(EditDialog::Mode::Edit);
        // The wait cursor covers the building of the dialog, not its use. It is set again
        // afterwards so that the override Hourglass gives back at the end of the block exists.
        QGuiApplication::restoreOverrideCursor();
        Msg::Exec(&d);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (QWidget *main = MainLink::window()) main->repaint();
    repaint();
}

void TF_jisseki_syain_sub::A_SYAIN_INFOExecute()
{
    ds::ClientDataSet &g = DM_db_jisseki->CDS_KANSEI_SYAIN;
    // The right is tested before the list, so the warning appears even when there is no guard to
    // open.
    if (!MainLink::mayOpen(QStringLiteral("A_M_SYAIN"))) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    if (!g.isActive() || g.isEmpty()) return;
    bool saved = false;
    {
        TF_syain_sub d(this);
        d.SetSyainId(g.fieldByName(QStringLiteral("SYAIN_ID")).asString());
        d.SetSyainCd(g.fieldByName(QStringLiteral("SYAIN_CD")).asString());
        d.SetMode(EditDialog::Mode::Edit);
        Msg::Exec(&d);
        saved = d.CommitFlg();
    }
    // The guard list is reloaded only when the dialog reports a commit; the flag was copied out
    // because the dialog is gone by now.
    if (saved) applyChange([&g] { g.refresh(); });
    repaint();
}
