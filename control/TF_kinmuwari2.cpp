/*
 * Supplies the duty roster by guard as a declaration handed to RosterWindow: captions, refresh
 * flag, condition dialog and the test for listing placed guards. F_kinmuwari2 refers to the first
 * window built.
 */
#include "TF_kinmuwari2.h"

#include "TDM_db_kansei.h"
#include "TF_kinmuwari2_sql.h"

#include "ui/MainLink.h"

#include <QCheckBox>

QPointer<QWidget> F_kinmuwari2;

TF_kinmuwari2 *TF_kinmuwari2::instance() { return qobject_cast<TF_kinmuwari2 *>(F_kinmuwari2.data()); }

TF_kinmuwari2::TF_kinmuwari2(QWidget *parent)
    : RosterWindow({.kind = roster::Kind::ByGuard,
                    .formName = QStringLiteral("F_kinmuwari2"),
                    .caption = QStringLiteral("隊員別勤務割表"),
                    .menuCaption = QStringLiteral("隊員別勤務割表(&A)"),
                    .refreshFlag = &TDM_db_kansei::KINMUWARI2_FLG,
                    .dialog = [] () -> RosterConditions * {
                        // The dialog is created on first use and kept in F_kinmuwari2_sql, so its
                        // conditions survive between calls.
                        if (!F_kinmuwari2_sql) new TF_kinmuwari2_sql(MainLink::window());
                        return F_kinmuwari2_sql.data();
                    },
                    .placedOnly = [] { return !F_kinmuwari2_sql || F_kinmuwari2_sql->CB_KADO->isChecked(); }},
                   parent)
{
    if (!F_kinmuwari2) F_kinmuwari2 = this;
}

TF_kinmuwari2::~TF_kinmuwari2()
{
    // A second window leaves the registered one in place.
    if (F_kinmuwari2 == this) F_kinmuwari2 = nullptr;
}

#include "moc_TF_kinmuwari2.cpp"
