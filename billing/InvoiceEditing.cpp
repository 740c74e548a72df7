/*
 * Takes one invoice from its key to the closed editor. An empty key first asks for destination and
 * period, and a new invoice is then prepared from them. The invoice reaches the editor through the
 * global DM_db_seikyu, not as an argument, so SEIKYU_OPEN, and INS_INI for a new one, must run
 * before the editor is shown.
 */
#include "InvoiceEditing.h"

#include "TDM_db_seikyu.h"
#include "TF_seikyu_insert.h"
#include "TF_seikyu_sub.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/DateBox.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QLineEdit>

namespace billing {

InvoiceEditing editInvoice(const QString &key, QWidget *parent)
{
    InvoiceEditing out;
    if (key.isEmpty()) {
        QString code;
        QDate from, to;
        {
            TF_seikyu_insert d(parent);
            {
                NormalCursorWhileModal plain;
                Msg::Exec(&d);
            }
            // Cancelling returns before SEIKYU_OPEN, with an empty id.
            if (!d.CommitFlg) return out;
            // Copied out here because the dialog is destroyed at the end of this block.
            code = d.E_BASYO_CD->text().trimmed();
            from = d.E_S_DATE->date();
            to = d.E_E_DATE->date();
        }
        QString custId, basyoId;
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT CUST_ID, BASYO_ID FROM T_BASYO WHERE BASYO_CD = :BASYO_CD"));
        q.bind(QStringLiteral("BASYO_CD"), code);
        q.exec();
        if (q.next()) {
            custId = q.value(0).toString();
            basyoId = q.value(1).toString();
        }
        q.close();
        DM_db_seikyu->SEIKYU_OPEN(QString(), QStringLiteral("新規"));
        DM_db_seikyu->INS_INI(custId, basyoId, from, to, DM_db_seikyu->SeikyuY, DM_db_seikyu->SeikyuM);
    } else {
        DM_db_seikyu->SEIKYU_OPEN(key, QStringLiteral("編集"));
    }
    out.opened = true;
    // Read before the editor runs, so the caller gets the key even when nothing is saved.
    out.id = DM_db_seikyu->CDS_SEIKYU.fieldByName(QStringLiteral("SEIKYU_ID")).asString();
    TF_seikyu_sub editor(MainLink::window());
    editor.SetMode(key.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    {
        NormalCursorWhileModal plain;
        Msg::Exec(&editor);
    }
    out.saved = editor.CommitFlg();
    return out;
}

}
