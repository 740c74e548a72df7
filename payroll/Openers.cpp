/*
 * Ties the payroll action names to window pointers and factories, then installs the edit and print
 * callbacks of the statement lists. The print callback turns the chosen statement keys into pairs
 * of statement and guard, using the rows of the shared print dataset, and runs one print job for
 * them all.
 */
#include "Openers.h"

#include "StatementEditing.h"
#include "StatementPrints.h"
#include "TDM_db_kyuyo.h"
#include "TF_ap_kyuyo.h"
#include "StatementPrints.h"
#include "TF_karibarai.h"
#include "TF_karibarai_zandaka.h"
#include "TF_kyuyo.h"
#include "TF_kyuyo_search.h"
#include "TF_kyuyo_sub.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/ListWindow.h"

#include <QHash>
#include "TF_syain_kojo.h"
#include "TF_syain_teate.h"

namespace payroll {

void registerOpeners(MainLink::Openers &openers)
{
    registerLabelSource();
    // The statement list creates its search-condition dialog first.
    openers.window(QStringLiteral("A_KYUYO"), F_kyuyo, [] { return new TF_kyuyo; });
    openers.window(QStringLiteral("A_KARIBARAI"), F_karibarai, [] { return new TF_karibarai; });
    openers.window(QStringLiteral("A_KARIBARAI_ZANDAKA"), F_karibarai_zandaka, [] { return new TF_karibarai_zandaka; });
    openers.window(QStringLiteral("A_KYUYO_SEARCH"), F_kyuyo_search, [] { return new TF_kyuyo_search; });
    openers.window(QStringLiteral("A_SYAIN_TEATE"), F_syain_teate, [] { return new TF_syain_teate; });
    openers.window(QStringLiteral("A_SYAIN_KOJO"), F_syain_kojo, [] { return new TF_syain_kojo; });
    // The lists' "新規" and "編集" open the edit window on the opened statement.
    setStatementEditor(&TF_kyuyo_sub::editOpenStatement);
    // The selection window's chosen statements: the work results statements in one preview.
    setStatementPrint([](const QStringList &KYUYO_IDs, bool withAllowances, QWidget *parent) {
        // The dataset is read when the callback runs, not at registration, so DM_db_kyuyo has to
        // exist by then.
        ds::ClientDataSet &rows = DM_db_kyuyo->CDS_KYUYO_PRINT;
        const ds::Field &id = rows.fieldByName(QStringLiteral("KYUYO_ID")), &guard = rows.fieldByName(QStringLiteral("SYAIN_ID"));
        QHash<QString, QString> guardOf;
        for (int pos = 0; pos < rows.visibleRowCount(); ++pos)
            guardOf.insert(rows.valueAt(pos, id).toString(), rows.valueAt(pos, guard).toString());
        QList<TF_ap_kyuyo::StatementKey> keys;
        // The pairs follow the order of KYUYO_IDs; a key without a visible row gets an empty
        // guard.
        for (const QString &k : KYUYO_IDs) keys.append({k, guardOf.value(k)});
        // print holds keys and withAllowances by reference, so it has to finish before this
        // callback returns.
        const auto print = [&] {
            TF_ap_kyuyo::Run({.printName = QStringLiteral("勤務実績明細書"),
                              .action = [&](TF_ap_kyuyo &w) { w.KyuyoMeisaiIkkatsu(keys, withAllowances); }});
        };
        // A null parent, or one that is not a ListWindow, fails the cast and the job runs
        // directly.
        if (auto *list = qobject_cast<ListWindow *>(parent)) list->PrintList(print);
        else print();
    });
}

}
