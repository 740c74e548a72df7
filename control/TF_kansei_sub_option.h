#pragma once
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QPushButton;

// "入力設定" of the control edit window: whether a guard added to a record
// takes the record's planned times (DM_db_kansei->KANSEI_SUB_TIME_COPY, set
// at once) and the window's start page (Tab under "F_kansei_sub", read when
// the window is next created).
//     TF_kansei_sub_option o(this);
//     o.CB_COPY->setChecked(DM_db_kansei->KANSEI_SUB_TIME_COPY);
//     Msg::Exec(&o);
class TF_kansei_sub_option : public QDialog {
    Q_OBJECT
public:
    explicit TF_kansei_sub_option(QWidget *parent = nullptr);
    ~TF_kansei_sub_option() override;

    QCheckBox *CB_COPY;
    QComboBox *CB_TAB;
    QPushButton *Button1;   // "OK"
    QPushButton *Button2;   // "キャンセル"

    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TF_kansei_sub_option> F_kansei_sub_option;
