#pragma once
#include <QString>

class QWidget;

namespace billing {

// What became of an invoice opened for editing.
struct InvoiceEditing {
    bool opened = false;   // false: the new-invoice dialog was cancelled
    bool saved = false;    // the editor saved
    QString id;            // the invoice's key (a new one's too)
};

// A new invoice (empty key: the new-invoice dialog, SEIKYU_OPEN "新規" and
// INS_INI with the dialog's destination, period and billing month) or an
// existing one (SEIKYU_OPEN "編集"), then the invoice editor, modal. Runs
// under the caller's hourglass, lifted while a dialog is up.
InvoiceEditing editInvoice(const QString &key, QWidget *parent);

}
