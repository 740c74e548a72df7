#pragma once
#include "ui/RecordCard.h"

class DBComboBox;
class DBComboEdit;
class DBEdit;

// The day-line editor: the current line of the open statement's day lines
// (DM_db_kyuyo->CDS_KYUYO_MEISAI) as a form on a record card. Every typed
// input recalculates the line through the dataset's events; the amounts are
// shown only. The edit window opens it on a positioned line of an unlocked
// statement:
//     TF_kyuyo_sub_edit d(window);
//     Msg::Exec(&d);          // the lines' cursor stays on the line last shown
class TF_kyuyo_sub_edit : public RecordCard {
    Q_OBJECT
public:
    explicit TF_kyuyo_sub_edit(QWidget *parent = nullptr);

    DBComboEdit *DBE_MEISAI_DATE, *DBE_GENBA_ID;
    DBEdit *DBE_GENBA_NAME;
    DBComboBox *DBCB_TYUSHI_FLG, *DBCB_KYUJITSU_KUBUN, *DBCB_CAL_KUBUN, *DBCB_NISSU_KUBUN, *DBCB_NISSU_TANI;
    DBEdit *DBE_JOBAN, *DBE_GEBAN, *DBE_NIKKYU, *DBE_JIKYU, *DBE_TEATE_TANKA, *DBE_WORK_KUBUN, *DBE_NISSU;
    DBEdit *DBE_KYUKEI_JIKAN_D, *DBE_KYUKEI_JIKAN_N, *DBE_KYUKEI_JIKAN;
    QAction *A_LIST;        // F4
    QAction *A_DATE_LIST, *A_GENBA_LIST;

    // The calendar "請求日" on the line's date; OK stores the day.
    void A_DATE_LISTExecute();
    // The site picker restricted to the line's client and billing
    // destination, on the line's site code.
    void A_GENBA_LISTExecute();
    void A_LISTExecute();

    static const QStringList &payKinds();   // the 15 words of "計算方法"
};
