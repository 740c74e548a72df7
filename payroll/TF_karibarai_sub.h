#pragma once
#include "ui/EditDialog.h"

#include <QPointer>

class DBEdit;
class DBComboEdit;
class DBWordComboBox;
class QLabel;
class QLineEdit;

// "前払金": one advance (DM_db_kyuyo->CDS_KARIBARAI): date, guard, purpose
// (earlier purposes offered), amount and remarks; a settled advance is shown
// with "登録" disabled. Saved by KARIBARAI_COMMIT with its log row.
//
//     TF_karibarai_sub d(MainLink::window());
//     d.SetKariId(key);                       // "" for a new advance
//     d.SetMode(EditDialog::Mode::Edit);
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...
class TF_karibarai_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_karibarai_sub(QWidget *parent = nullptr);
    ~TF_karibarai_sub() override;

    void SetKariId(const QString &id) { SetId(id); }

    DBEdit *DBE_KARI_ID;
    DBComboEdit *DBE_KARI_DATE, *DBE_SYAIN_ID;
    QLineEdit *E_SYAIN_NAME;
    DBWordComboBox *DBCB_MEIMOKU;
    DBEdit *DBE_KINGAKU, *DBE_BIKOU;
    QLabel *L_SEISAN_FLG;
    QAction *A_CALENDAR, *A_SYAIN_LIST;

    void A_CALENDARExecute();
    void A_SYAIN_LISTExecute();

    static QString noDateText();    // "日付を入力してください。"
    static QString noGuardText();   // "隊員を入力して下さい。"

protected:
    void afterDataSetOpen() override;
    void showEvent(QShowEvent *e) override;

private:
    void showGuardName();
};

extern QPointer<TF_karibarai_sub> F_karibarai_sub;
