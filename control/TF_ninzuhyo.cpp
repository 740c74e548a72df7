/*
 * Sets up a roster window that counts heads, by handing the base class a declaration of captions,
 * refresh flag and callbacks. The callbacks read the condition dialog through its global pointer
 * when called, so its current choice counts.
 */
#include "TF_ninzuhyo.h"

#include "TDM_db_kansei.h"
#include "TF_ninzuhyo_sql.h"

#include "ui/MainLink.h"

#include <QRadioButton>

QPointer<QWidget> F_ninzuhyo;

TF_ninzuhyo *TF_ninzuhyo::instance() { return qobject_cast<TF_ninzuhyo *>(F_ninzuhyo.data()); }

TF_ninzuhyo::TF_ninzuhyo(QWidget *parent)
    : RosterWindow({.kind = roster::Kind::Headcount,
                    .formName = QStringLiteral("F_ninzuhyo"),
                    .caption = QStringLiteral("人数表"),
                    .menuCaption = QStringLiteral("人数表(&A)"),
                    .refreshFlag = &TDM_db_kansei::NINZUHYO_FLG,
                    .dialog = [] () -> RosterConditions * {
                        if (!F_ninzuhyo_sql) new TF_ninzuhyo_sql(MainLink::window());
                        return F_ninzuhyo_sql.data();
                    },
                    .countPlaced = [] { return F_ninzuhyo_sql && F_ninzuhyo_sql->RB_HAICHI->isChecked(); },
                    .progressCaption = QStringLiteral("人数表作成中")},
                   parent)
{
    // Only the first window registers itself; the destructor clears the pointer only if it is the
    // registered one.
    if (!F_ninzuhyo) F_ninzuhyo = this;
}

TF_ninzuhyo::~TF_ninzuhyo()
{
    if (F_ninzuhyo == this) F_ninzuhyo = nullptr;
}

#include "moc_TF_ninzuhyo.cpp"
