#pragma once
#include "MasterDialogs.h"

#include <QPointer>

class DBMemo;
class DBWordComboBox;
class QComboBox;
class QLineEdit;

// "教育内容登録": one course (DM_db_m->CDS_KOSYU). The category list holds
// the names of T_KOSYU_KUBUN in name order and KUBUN_ID stores the position
// of the chosen one; the work category is cleared and disabled while
// "基本教育" is shown, and required otherwise.
//
//     TF_kosyu_sub d(MainLink::window());
//     d.SetKosyuId(id); d.SetKosyuCd(cd);      // "" and "" for a new course
//     d.SetMode(EditDialog::Mode::Edit);
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                    // CDS_KOSYU holds the saved course
class TF_kosyu_sub : public masterparts::MasterEditDialog {
    Q_OBJECT
public:
    explicit TF_kosyu_sub(QWidget *parent = nullptr);
    ~TF_kosyu_sub() override;

    void SetKosyuId(const QString &id) { SetId(id); }
    void SetKosyuCd(const QString &cd) { SetCd(cd); }

    QComboBox *CB_KUBUN;
    DBComboEdit *DBE_G_SYOZOKU_ID, *DBE_J_SYAIN_ID;
    QLineEdit *DBE_SYOZOKU_NAME, *DBE_SYAIN_NAME;
    DBEdit *DBE_KOSYU_NAME, *DBE_JIKAN1, *DBE_JIKAN2, *DBE_JIKAN3;
    DBMemo *DBM_NAIYO;
    DBWordComboBox *DBCB_HOUHOU;
    QAction *A_CB_READ, *A_G_SYOZOKU_LIST, *A_SYAIN_LIST;

    // Fills the category and method lists and selects the course's entries.
    void A_CB_READExecute();
    void A_G_SYOZOKU_LISTExecute();
    void A_SYAIN_LISTExecute();

    static QString basicCategory();   // "基本教育"

protected:
    void showEvent(QShowEvent *e) override;
    void afterDataSetOpen() override;
    void beforeStore() override;

private:
    // The category shown: the work category follows it.
    void categoryChosen();
    void applyCategoryRule();
};

extern QPointer<TF_kosyu_sub> F_kosyu_sub;
