/*
 * Sets up the vehicles-by-days roster and opens the dispatch list on the day of the selected
 * column. The constructor only hands RosterWindow a declaration, which drives the rest. For the
 * list, ListDate and ListOpenFlg are set around the trigger, and the list reads both while it
 * takes the day over.
 */
#include "TF_haisya.h"

#include "CalendarGrid.h"
#include "TDM_db_kansei.h"
#include "TF_haisya_ichiran.h"
#include "TF_haisya_sql.h"

#include "ui/MainLink.h"

#include <QAction>
#include <QCheckBox>

QPointer<QWidget> F_haisya;

TF_haisya *TF_haisya::instance() { return qobject_cast<TF_haisya *>(F_haisya.data()); }

TF_haisya::TF_haisya(QWidget *parent)
    : RosterWindow({.kind = roster::Kind::ByVehicle,
                    .formName = QStringLiteral("F_haisya"),
                    .caption = QStringLiteral("配車表"),
                    .menuCaption = QStringLiteral("配車表(&A)"),
                    .refreshFlag = &TDM_db_kansei::HAISYA_FLG,
                    .dialog = [] () -> RosterConditions * {
                        // The pointer is not kept because the constructor enters itself in
                        // F_haisya_sql, which the next line returns.
                        if (!F_haisya_sql) new TF_haisya_sql(MainLink::window());
                        return F_haisya_sql.data();
                    },
                    .guardsInCells = [] { return F_haisya_sql && F_haisya_sql->CB_SYAIN->isChecked(); },
                    .progressCaption = QStringLiteral("配車表作成中")},
                   parent)
{
    if (!F_haisya) F_haisya = this;
    connect(A_HAISYA_ICHIRAN, &QAction::triggered, this, &TF_haisya::A_HAISYA_ICHIRANExecute);
}

TF_haisya::~TF_haisya()
{
    if (F_haisya == this) F_haisya = nullptr;
}

void TF_haisya::A_HAISYA_ICHIRANExecute()
{
    QAction *open = MainLink::action(QStringLiteral("A_HAISYA_ICHIRAN"));
    if (!open || !open->isEnabled()) return;
    ListDate = ColumnDate(SG1->Col());
    if (!ListDate.isValid()) return;
    ListOpenFlg = true;
    const TF_haisya_ichiran *before = TF_haisya_ichiran::instance();
    // An unchanged count means no hand-over yet: a list standing at 3 and still at 3 after the
    // trigger is told to take over, and a new list is compared with 0.
    const int handed = before ? before->HandOverCount : 0;
    open->trigger();
    // The list takes the day over when it becomes active; if that has not happened yet, now.
    if (TF_haisya_ichiran *list = TF_haisya_ichiran::instance(); list && list->HandOverCount == (list == before ? handed : 0))
        list->HandOver();
    ListOpenFlg = false;
}

#include "moc_TF_haisya.cpp"
