#pragma once
#include "ui/PickerDialog.h"

#include <QPointer>

// "契約先リスト": the client picker. Lists the clients that have a valid
// category (joined with T_C_SYOZOKU), narrowed by a prefix on the code, name
// or reading and by the kana row of the reading. Users with the client right
// add, edit and delete clients through the client edit dialog.
//     TF_cust_list p(MainLink::window());
//     if (const auto pick = p.PickForCode(code); pick.chosen) key = pick.key;   // a code field's button or F4
// or  p.CUST_LIST_OPEN(text); Msg::Exec(&p);                // as PickerDialog
class TF_cust_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_cust_list(QWidget *parent = nullptr);
    void CUST_LIST_OPEN(const QString &text) { LIST_OPEN(text); }

    // The list's base query (the join; conditions follow with AND).
    static QString baseQuery();
};

extern QPointer<TF_cust_list> F_cust_list;
