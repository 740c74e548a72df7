/*
 * Supplies the guard-specific parts of a general picker dialog: its query, columns, search fields,
 * editor and delete handlers all go to PickerDialog in one declaration. The dialog's behaviour
 * comes from that base class; the code here adds only the leaving-date condition through the
 * addConditions override. The reference date is read each time conditions are built, so it has to
 * be set before the list is opened.
 */
#include "TF_syain_list.h"
#include "TF_syain_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "ui/DateText.h"

#include <QDateTime>

QPointer<TF_syain_list> F_syain_list;

// The test on SYAIN_ID filters out no guard that has a key. It gives the statement an open WHERE
// clause to which further conditions can be appended.
QString TF_syain_list::baseQuery()
{
    // The inner join leaves out guards without an affiliation.
    return QStringLiteral("SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.MINARAI_FLG,"
                          " S.SYOZOKU_ID, Z.SYOZOKU_CD, Z.SYOZOKU_NAME FROM T_SYAIN S"
                          " INNER JOIN T_SYOZOKU Z ON S.SYOZOKU_ID = Z.SYOZOKU_ID WHERE S.SYAIN_ID IS NOT NULL");
}

// The column prefix "S." ties the bare column names to T_SYAIN, which matters because the joined
// T_SYOZOKU also has a SYOZOKU_ID. Sorting by the name title is paired with the kana column, since
// kanji order does not follow the reading. The editor, row dataset, lookup copy and delete
// functions must all concern the same table as the key field.
TF_syain_list::TF_syain_list(QWidget *parent)
    : PickerDialog({.formName = QStringLiteral("F_syain_list"),
                    .caption = QStringLiteral("隊員リスト"),
                    .clientSize = QSize(386, 430),
                    .minimumSize = QSize(370, 100),
                    .list = &DM_db_list->CDS_SYAIN_LIST,
                    .table = QStringLiteral("T_SYAIN"),
                    .keyField = QStringLiteral("SYAIN_ID"),
                    .codeField = QStringLiteral("SYAIN_CD"),
                    .nameField = QStringLiteral("SYAIN_NAME"),
                    .searchColumns = {{QStringLiteral("コードNo"), QStringLiteral("SYAIN_CD")},
                                      {QStringLiteral("氏名"), QStringLiteral("SYAIN_NAME")},
                                      {QStringLiteral("ふりがな"), QStringLiteral("SYAIN_NAME_KANA")}},
                    .focusSearchWhenEmpty = true,
                    .baseQuery = baseQuery(),
                    .columnPrefix = QStringLiteral("S."),
                    .kanaField = QStringLiteral("SYAIN_NAME_KANA"),
                    .titleSort = {{QStringLiteral("SYAIN_NAME"), QStringLiteral("SYAIN_NAME_KANA")}},
                    .columns = {{QStringLiteral("SYAIN_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
                                {QStringLiteral("SYAIN_NAME"), QStringLiteral("氏名"), 130},
                                {QStringLiteral("SYOZOKU_NAME"), QStringLiteral("所属"), 100, true, Qt::AlignLeft, Qt::AlignCenter},
                                {QStringLiteral("MINARAI_FLG"), QStringLiteral("見習"), 30, true, Qt::AlignLeft, Qt::AlignCenter}},
                    .hintNoun = QStringLiteral("隊員"),
                    .rightAction = QStringLiteral("A_M_SYAIN"),
                    .actions = PickerDeclaration::Actions::BothFromOne,
                    .newEditor = [](QWidget *p) -> EditDialog * { return new TF_syain_sub(p); },
                    .oneRow = &DM_db_m->CDS_SYAIN,
                    .lookupCopy = &DM_db_lookup->CDS_T_SYAIN,
                    .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_SYAIN_DELETE(key); },
                    .deleteRow = [](const QString &key) { return DM_db_m->SYAIN_DELETE(key); }},
                   parent)
{
}

void TF_syain_list::addConditions(QStringList &where, QVariantMap &params)
{
    // Guards who have not left by the reference date.
    QDate date = DateText::parse(m_taisyaDate);
    // An empty or unreadable reference date falls back to today, so the condition always has a
    // valid date to bind.
    if (!date.isValid()) date = QDate::currentDate();
    where << QStringLiteral("(S.TAISYA > :TAISYA_DATE OR S.TAISYA IS NULL)");
    // The date is bound as midnight and compared with ">". With 2024/05/10 as reference, a TAISYA
    // of 2024/05/10 00:00 is left out and one of 2024/05/11 is listed; guards without a leaving
    // date stay in through the IS NULL branch.
    params.insert(QStringLiteral("TAISYA_DATE"), QDateTime(date, QTime(0, 0)));
}

#include "moc_TF_syain_list.cpp"
