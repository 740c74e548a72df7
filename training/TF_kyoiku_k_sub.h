#pragma once
#include "ui/EditDialog.h"

#include <QPointer>

class DetailGrid;
class DBComboEdit;
class DBEdit;
class DBMemo;
class DBWordComboBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolBar;
class QWidget;
class TF_kyoiku_naiyo;

// "教育計画": the modal editor of one training plan with its course lines
// (RxDBGrid1) over CDS_KYOIKU_K and CDS_KYOIKU_K_SUB of DM_db_kyoiku, saved
// by KYOIKU_K_COMMIT.
//     if (EditDialog::isOpenFor(DM_db_kyoiku->CDS_KYOIKU_K)) refuse with PickerDialog::editorOpenText();
//     TF_kyoiku_k_sub d(MainLink::window());
//     d.SetKeikakuId(id);                                     // "" for a new plan
//     d.SetCopyFlg(true); d.SetCopyDataSet(&list);            // a copy of list's current plan
//     d.SetMode(EditDialog::Mode::Edit);                      // "修正"; "新規" is the default
//     Msg::Exec(&d);
//     if (d.CommitFlg()) relocate on DM_db_kyoiku->CDS_KYOIKU_K["KEIKAKU_ID"];
// The implementers are typed per line or together for the plan, as the
// company record's KYOIKU_K_FORMAT says ("設定(&C)" changes it). Closing by
// the close box asks "内容を保存しますか？" until the plan was saved or the
// edit cancelled; Esc does not close it.
class TF_kyoiku_k_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_k_sub(QWidget *parent = nullptr);
    ~TF_kyoiku_k_sub() override;

    void SetKeikakuId(const QString &id) { SetId(id); }
    void SetCopyFlg(bool on) { m_copy = on; }
    void SetCopyDataSet(ds::ClientDataSet *source) { m_copySource = source; }
    void SetEditFlg(bool on) { SetCloseChkFlg(on); }
    bool EditFlg() const { return CloseChkFlg(); }

    // KYOIKU_K_FORMAT of the per-line entry of implementers.
    static QString perLineFormat();      // "実施者を個別表記"
    static QString togetherFormat();     // "実施者をまとめて表記"
    // The company's entry mode is per line.
    static bool implementersPerLine();

    QToolBar *ToolBar1;
    QAction *A_DELETE;         // F3
    QAction *A_SETTING;        // "設定(&C)"
    QAction *A_PRINT;          // F9
    QAction *A_KEIKAKU_DATE, *A_G_SYOZOKU_LIST, *A_SYOZOKU_LIST, *A_S_SYAIN_LIST, *A_NAIYO;

    DBWordComboBox *DBCB_KEIKAKU_NAME;
    DBComboEdit *DBE_KEIKAKU_DATE;
    DBWordComboBox *DBCB_SHINNIN;
    QComboBox *CB_KUBUN;
    DBComboEdit *DBE_G_SYOZOKU_ID;
    QLineEdit *DBE_G_SYOZOKU_NAME;
    QSpinBox *SE_NENDO;
    QComboBox *CB_HANKI;
    DBComboEdit *DBE_SYOZOKU_ID;
    QLineEdit *DBE_SYOZOKU_NAME;
    DBComboEdit *DBE_S_SYAIN_ID;
    QLineEdit *DBE_S_SYAIN_NAME;
    DBWordComboBox *DBCB_JIKI;
    DBEdit *DBE_BIKOU;
    DetailGrid *RxDBGrid1;
    QWidget *P_J_SYAIN;        // "実施者の氏名" with DBM_J_SYAIN_NAME
    DBMemo *DBM_J_SYAIN_NAME;
    TF_kyoiku_naiyo *F_kyoiku_naiyo;

    void A_CB_READExecute();
    // The implementer columns or the panel, as the company's mode says.
    void A_MODEExecute();
    // The category list's position and the half into the record, posted.
    void A_CB_TO_DBExecute();
    void A_DELETEExecute();
    void A_SETTINGExecute();
    // The plan book of what the editor holds, saved or not; a plan without
    // lines is refused.
    void A_PRINTExecute();
    // The plan book's layout by the company's implementer mode.
    static QString printName();
    // The line's content in the memo; OK takes its text.
    void A_NAIYOExecute();
    // The memo's place for the focused cell.
    QPoint naiyoPosition() const;

protected:
    void afterDataSetOpen() override;
    void beforeStore() override;

private:
    void categoryChosen();
    void showNames();
    void linePick();

    bool m_copy = false;
    QPointer<ds::ClientDataSet> m_copySource;
};

extern QPointer<TF_kyoiku_k_sub> F_kyoiku_k_sub;
