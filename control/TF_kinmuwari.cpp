/*
 * Sets up RosterWindow as the by-site roster, giving it the texts, refresh flag and conditions
 * dialog it works with, and keeps F_kinmuwari pointing at the first window created.
 */
#include "TF_kinmuwari.h"

#include "TDM_db_kansei.h"
#include "TF_kinmuwari_sql.h"

#include "ui/MainLink.h"

QPointer<QWidget> F_kinmuwari;

TF_kinmuwari *TF_kinmuwari::instance() { return qobject_cast<TF_kinmuwari *>(F_kinmuwari.data()); }

TF_kinmuwari::TF_kinmuwari(QWidget *parent)
    : RosterWindow({.kind = roster::Kind::BySite,
                    .formName = QStringLiteral("F_kinmuwari"),
                    .caption = QStringLiteral("勤務割表"),
                    .menuCaption = QStringLiteral("勤務割表(&A)"),
                    .refreshFlag = &TDM_db_kansei::KINMUWARI_FLG,
                    .dialog = [] () -> RosterConditions * {
                        // The result is read back from F_kinmuwari_sql, so the dialog's
                        // constructor has to set that pointer itself.
                        if (!F_kinmuwari_sql) new TF_kinmuwari_sql(MainLink::window());
                        return F_kinmuwari_sql.data();
                    }},
                   parent)
{
    if (!F_kinmuwari) F_kinmuwari = this;
}

TF_kinmuwari::~TF_kinmuwari()
{
    // A second window was never registered, so its end must not clear the first one's pointer.
    if (F_kinmuwari == this) F_kinmuwari = nullptr;
}

#include "moc_TF_kinmuwari.cpp"
