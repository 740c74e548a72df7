#pragma once
#include "ui/EditDialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class DBComboBox;
class DBComboEdit;
class DBEdit;
class DBMemo;
class DBTimeEdit;
class TPatternGrid;
class TF_kaisya_sub_kyuyo;
class TF_kaisya_sub_seikyu;

// "会社情報": the company record (DM_db_m's CDS_KAISYA) and the company's
// billing and pay pattern masters (CDS_S_PATTERN_M, CDS_K_PATTERN_M), edited
// and saved together (KAISYA_COMMIT). The main window shows it modally and
// afterwards applies the company's word for a site to its captions.
//
// Check boxes and radio buttons of the options are not bound: they are
// loaded from the row when the dialog shows and written back by the save
// ("RB1".."RB3", "RB7"/"RB8", strings of "1"/"0", "1" or null, "○" or null,
// "True"/"False"). The mode panel shows "編集"; the editing mark is the
// base's CloseChkFlg.
class TF_kaisya_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_kaisya_sub(QWidget *parent = nullptr);
    ~TF_kaisya_sub() override;

    // ---- Actions (A_COMMIT, A_CANCEL and A_LIST come with the base)
    QAction *A_PRINT_OPTION;
    QAction *A_KINGAKU_KUBUN;
    QAction *A_KISYU;
    QAction *A_YUBIN;
    QAction *A_SEIKYU_BIKOU_UPDATE;
    QAction *A_SYOTEI_JIKAN_UPDATE;
    QAction *A_SEIKYU_FORM;
    QAction *A_KYUYO_FORM;
    QAction *A_IMEMODE;              // Ctrl+F1
    QAction *A_IMEMODE_TRIGGER;

    void A_PRINT_OPTIONExecute();
    void A_KINGAKU_KUBUNExecute();
    void A_KISYUExecute();
    void A_YUBINExecute();
    void A_SEIKYU_BIKOU_UPDATEExecute();
    void A_SYOTEI_JIKAN_UPDATEExecute();
    void A_SEIKYU_FORMExecute();
    void A_KYUYO_FORMExecute();

    // ---- Layout
    QPushButton *BB_SEIKYU_FORM, *BB_KYUYO_FORM;
    QTabWidget *PageControl1;        // 請求初期設定 / 給与初期設定 / 管制メール設定
    QWidget *TS_SEIKYU, *TS_KYUYO, *TS_MAIL;
    QTabWidget *PC_SEIKYU;           // 基本単価 / 印刷設定
    QWidget *TS_S_TANKA, *TS_S_PRINT;
    QTabWidget *PC_KYUYO;            // 基本設定 / 基本給 / 固定日額 / 固定時間額 / 日数 / 印刷設定
    QWidget *TS_K_KIHON, *TS_K_KIHONKYU, *TS_K_HI_TANKA, *TS_K_JIKAN_TANKA, *TS_K_NISSU, *TS_K_PRINT;

    // Left panel
    DBEdit *DBE_KAISYA_NAME, *DBE_DAIHYO;
    DBComboEdit *DBE_YUBIN;
    DBEdit *DBE_ADDRESS1, *DBE_ADDRESS2, *DBE_ADDRESS3, *DBE_ADDRESS4, *DBE_ADDRESS5, *DBE_TEL, *DBE_FAX;
    DBComboEdit *DBE_KISYU;
    DBEdit *DBE_KIMATSU, *DBE_S_JIGYOSYA_NO;
    QCheckBox *CB_PASSWORD;
    QLineEdit *E_PASS_WORD;
    DBEdit *DBE_GENBA_NAME, *DBE_NINKU_NAME;
    QCheckBox *CB_S_SUMI_FLG, *CB_K_SUMI_FLG;

    // Billing
    TPatternGrid *RxDBGrid_S_PATTERN;
    DBComboBox *DBC_SEIKYU_FORMAT, *DBC_SEIKYU_MEISAI_FORMAT;
    QRadioButton *RB1, *RB2, *RB3, *RB7, *RB8;
    QCheckBox *CB_P6_GENBA, *CB_P6_NAIYO, *CB_P5_TYUSHI, *CB_P5_KYUJITSU, *CB_P5_WORK;
    QCheckBox *CB_P7_TYUSHI, *CB_P7_KYUJITSU, *CB_P7_WORK, *CB_P7_BIKOU;
    DBComboBox *DBC_TAX_KUBUN, *DBC_TAX_OUT;
    DBEdit *DBE_TAX_RITSU;
    DBMemo *DBM_SEIKYU_BIKOU;
    QPushButton *BB_SEIKYU_BIKOU_UPDATE;
    QCheckBox *CB_P8, *CB_P9, *CB_P2;

    // Pay
    DBEdit *DBE_KYUJITSUSU, *DBE_SYOTEI_JIKAN_HI, *DBE_SYOTEI_JIKAN_TSUKI;
    QPushButton *BB_SYOTEI_JIKAN_UPDATE;
    QCheckBox *CB_HENKEI_JIKAN_FLG;
    DBComboBox *DBC_K_SHIMEBI, *DBC_SHIKYU_TSUKI, *DBC_SHIKYUBI, *DBC_K_SHIMEBI_SYU, *DBC_SHIKYU_SYU,
        *DBC_SHIKYUBI_SYU, *DBC_K_HASU_TANKA, *DBC_K_HASU_KIN_TOTAL, *DBC_K_GENGAKU_TEATE_FLG,
        *DBC_K_KARI_SHIMEBI, *DBC_KYUYO_FORMAT;
    QCheckBox *CB_K_HASU_PRINT_FLG, *CB_K_HASU_KIRIAGE_FLG;
    DBTimeEdit *DBE_SHINYA_S_TIME, *DBE_SHINYA_E_TIME;
    TPatternGrid *RxDBGrid_K_KIHON, *RxDBGrid_K_HI_TANKA, *RxDBGrid_K_JIKAN_TANKA, *RxDBGrid_K_NISSU;
    QCheckBox *CB_KP1_CUST, *CB_KP1_BASYO, *CB_KP1_GENBA, *CB_KP1_NAIYO;
    DBMemo *DBM_KYUYO_BIKOU;
    QCheckBox *CB_KYUYO_SYAIN_CD_OUT_FLG, *CB_KYOYO_HIKADO_OUT_FLG;

    // Control mail
    DBMemo *DBM_MAIL_HEADER, *DBM_MAIL_FOOTER;

    // The card views, owned by this dialog's lifetime.
    TF_kaisya_sub_seikyu *F_kaisya_sub_seikyu;
    TF_kaisya_sub_kyuyo *F_kaisya_sub_kyuyo;

protected:
    // Showing: grid widths, the unbound controls, the password and tax rules.
    void afterDataSetOpen() override;
    // Saving: the unbound controls into the company row.
    void beforeStore() override;

private:
    QWidget *buildLeftPanel();
    QWidget *buildBillingPrint();
    QWidget *buildPayBasic();
    QWidget *buildPayPrint();
    QWidget *buildMail();
    void declareChecks();
    void LoadCheckBoxes();
    void PasswordRule();
    void SetGenbaCaption();
    void KiriageRule(bool on);

    bool m_loading = false;
    QString m_loadedPassword;
};
