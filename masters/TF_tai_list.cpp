/*
 * Picks a squad from T_TAI by code or name, narrowed by an extra row for the affiliation. The
 * constructor describes the picker to PickerDialog and then adds the row, whose changes go to
 * E_IDChange; addConditions() lets the row contribute its own term and parameters on SYOZOKU_ID.
 */
#include "TF_tai_list.h"
#include "SyozokuFilterRow.h"
#include "TF_tai_sub.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"

QPointer<TF_tai_list> F_tai_list;

TF_tai_list::TF_tai_list(QWidget *parent)
    : PickerDialog({.formName = QStringLiteral("F_tai_list"),
                    .caption = QStringLiteral("警備隊リスト"),
                    .clientSize = QSize(330, 420),
                    .minimumSize = QSize(250, 100),
                    .list = &DM_db_list->CDS_TAI_LIST,
                    .table = QStringLiteral("T_TAI"),
                    .keyField = QStringLiteral("TAI_ID"),
                    .codeField = QStringLiteral("TAI_CD"),
                    .nameField = QStringLiteral("TAI_NAME"),
                    .searchColumns = {{QStringLiteral("コードNo"), QStringLiteral("TAI_CD")},
                                      {QStringLiteral("警備隊名"), QStringLiteral("TAI_NAME")}},
                    .columns = {{QStringLiteral("TAI_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
                                {QStringLiteral("TAI_NAME"), QStringLiteral("警備隊名"), 180}},
                    .hintNoun = QStringLiteral("警備隊"),
                    .rightAction = QStringLiteral("A_M_TAI"),
                    .actions = PickerDeclaration::Actions::BothFromOne,
                    .newEditor = [](QWidget *p) -> EditDialog * { return new TF_tai_sub(p); },
                    .oneRow = &DM_db_m->CDS_TAI,
                    .deleteRow = [](const QString &key) { return DM_db_m->TAI_DELETE(key); }},
                   parent)
{
    m_affiliation = new SyozokuFilterRow;
    // Both pointers refer to widgets of the filter row and are valid as long as that row lives.
    CB_SYOZOKU = m_affiliation->category;
    CB1 = m_affiliation->op;
    addFilterRow(m_affiliation);
    // Filled before the signal is connected, so a change signalled during filling does not reach
    // E_IDChange.
    m_affiliation->refill();
    connect(m_affiliation, &PickerFilterRow::changed, this, &PickerDialog::E_IDChange);
}

void TF_tai_list::addConditions(QStringList &where, QVariantMap &params)
{
    m_affiliation->addCondition(where, params, QStringLiteral("SYOZOKU_ID"));
}

#include "moc_TF_tai_list.cpp"
