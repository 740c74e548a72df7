/*
 * Offers vehicles to choose from and narrows the list by dispatch and affiliation. The constructor
 * describes the table to CodeTablePicker and adds two filter rows, whose changes both go to the
 * base's E_IDChange. addConditions turns the state of those rows and the caller's date and used
 * keys into SQL conditions, so the caller has to set these before the first load. rowTextColor
 * marks single rows from the loaded list.
 */
#include "TF_syaryo_list.h"
#include "SyozokuFilterRow.h"
#include "TF_syaryo_sub.h"

#include "core/CodeTables.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/ConditionSql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

QPointer<TF_syaryo_list> F_syaryo_list;

TF_syaryo_list::TF_syaryo_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_syaryo_list"),
                       .caption = QStringLiteral("車両リスト"),
                       .table = QStringLiteral("T_SYARYO"),
                       .searchName = QStringLiteral("車両名"),
                       .nameTitle = QStringLiteral("車両名"),
                       .moreColumns = {{QStringLiteral("SYARYO_NO"), QStringLiteral("ナンバー"), 120, true, Qt::AlignLeft, Qt::AlignCenter}, {QStringLiteral("DISABLE_FLG"), QStringLiteral("状態"), 60, true, Qt::AlignLeft, Qt::AlignCenter}},
                       .hintNoun = QStringLiteral("車両"),
                       .rightAction = QStringLiteral("A_M_SYARYO"),
                       .minimumSize = QSize(440, 100),
                       .clientSize = QSize(424, 419),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_syaryo_sub(p); },
                       .list = &DM_db_list->CDS_SYARYO_LIST},
                      parent)
{
    // The dispatch panel.
    P_HAISYA = new QFrame;
    P_HAISYA->setObjectName(QStringLiteral("P_HAISYA"));
    P_HAISYA->setFixedHeight(23);
    CB_MIHAICHI = new QCheckBox(QStringLiteral("配車済みの車両も表示(&V)"));
    CB_MIHAICHI->setObjectName(QStringLiteral("CB_MIHAICHI"));
    auto *hl = new QHBoxLayout(P_HAISYA);
    hl->setContentsMargins(4, 0, 4, 0);
    hl->addWidget(CB_MIHAICHI);
    hl->addStretch();
    addFilterRow(P_HAISYA);

    // The affiliation row.
    m_affiliation = new SyozokuFilterRow;
    CB_SYOZOKU = m_affiliation->category;
    CB1 = m_affiliation->op;
    addFilterRow(m_affiliation);

    A_CB_READ = new QAction(this);
    connect(A_CB_READ, &QAction::triggered, this, &TF_syaryo_list::A_CB_READExecute);
    // Fills the affiliation box before its changed signal is connected, so this first filling
    // cannot start a search.
    A_CB_READExecute();
    connect(m_affiliation, &PickerFilterRow::changed, this, &PickerDialog::E_IDChange);
    connect(CB_MIHAICHI, &QCheckBox::clicked, this, &PickerDialog::E_IDChange);
}

void TF_syaryo_list::A_CB_READExecute() { m_affiliation->refill(); }

void TF_syaryo_list::addConditions(QStringList &where, QVariantMap &params)
{
    // P_HAISYA counts as shown unless a caller hid it (the picker itself may
    // not be shown yet).
    if (!P_HAISYA->isHidden() && !CB_MIHAICHI->isChecked()) {
        where << QStringLiteral("NOT EXISTS (SELECT 1 FROM T_KANSEI_HAISYA H WHERE H.SYARYO_ID = T_SYARYO.SYARYO_ID "
                                "AND H.HAISYA_DATE = :HAISYA_DATE)");
        // The time of day is dropped, because the query compares for equality: a HaisyaDate of
        // 14:30 is bound as 00:00 of that day.
        params.insert(QStringLiteral("HAISYA_DATE"), QDateTime(HaisyaDate.date(), QTime(0, 0)));
        // The keys become bound parameters with the prefix USED_, and the returned text names
        // them. Without keys it is empty and the condition is left out, since NOT IN with an empty
        // list is not valid SQL.
        const QString used = boundKeyList(UsedSyaryoIds, QStringLiteral("USED_"), params);
        if (!used.isEmpty()) where << QStringLiteral("SYARYO_ID NOT IN (") + used + QLatin1Char(')');
    }
    // Applies whether or not the dispatch conditions above were added.
    m_affiliation->addCondition(where, params, QStringLiteral("SYOZOKU_ID"));
}

QColor TF_syaryo_list::rowTextColor(int row) const
{
    const ds::ClientDataSet &l = list();
    const ds::Field *f = l.isActive() ? l.findField(QStringLiteral("DISABLE_FLG")) : nullptr;
    // A closed list or a missing field gives no match, and the invalid QColor returned below
    // carries no colour of its own.
    if (f && l.valueAt(row, *f).toString() == codes::words::OutOfUse) return QColor(Qt::red);
    return {};
}

#include "moc_TF_syaryo_list.cpp"
