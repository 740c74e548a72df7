#pragma once
#include "ui/EditDialog.h"

#include <QHash>

class DBComboBox;
class DBComboEdit;
class DBEdit;
class DBMemo;
class DBWordComboBox;
class DateBox;
class DetailGrid;
class GuardPhoto;
class QMenu;
class TMultiTitleRxDBGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QUrl;

// "隊員登録": one guard with his qualifications, standing allowances and
// deductions, work categories and lendings (DM_db_m->CDS_SYAIN and its five
// satellites), saved together. A new guard by SYAIN_COMMIT, an existing one by
// SYAIN_TRIGER, which also carries a changed affiliation into his placements.
//
//     TF_syain_sub d(MainLink::window());
//     d.SetSyainId(id); d.SetSyainCd(cd);         // "" and "" for a new guard
//     d.SetMode(EditDialog::Mode::Edit);          // "修正"
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                      // DM_db_m->CDS_SYAIN holds the saved guard
class TF_syain_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_syain_sub(QWidget *parent = nullptr);
    ~TF_syain_sub() override;

    void SetSyainId(const QString &id) { SetId(id); }
    void SetSyainCd(const QString &cd) { SetCd(cd); }

    // The links of A_MAIL and A_MAP for the guard shown.
    QUrl mailLink() const;
    QUrl mapLink() const;

    QToolBar *ToolBar1;
    QTabWidget *PageControl1;
    QWidget *TS_KIHON;      // "基本情報"
    QWidget *TS_KYUYO;      // "給与・手当・資格"
    QWidget *TS_TAIYO;      // "被服・装備品"
    QWidget *TS_KYOIKU;     // "教育実施状況"
    QWidget *TS_GYOMU;      // "従事業務"

    DBComboEdit *DBE_CD;
    DBComboEdit *DBE_SYOZOKU_CD;
    QLineEdit *E_SYOZOKU_NAME;
    DBEdit *DBE_SYAIN_NAME;
    DBEdit *DBE_SYAIN_NAME_KANA;
    DBComboBox *DBC_SEX;
    DBComboEdit *DBE_BIRTH;
    QLabel *L_AGE;
    DBComboBox *DBC_BLOOD;
    DBComboEdit *DBE_NYUSYA;
    DBComboEdit *DBE_TAISYA;
    QLabel *L_KINZOKU;
    QLabel *L_TAISYA;       // "退　職"
    DBComboBox *DBC_TAISYOKU_JIYU1;
    DBEdit *DBE_TAISYOKU_JIYU2;
    DBComboBox *DBC_KOYO_KUBUN;

    DBComboEdit *DBE_YUBIN;
    DBComboEdit *DBE_H_YUBIN;
    DBEdit *DBE_EMAIL;
    DBMemo *DBM_RIREKI;
    DBMemo *DBM_DOCTOR_SYOKEN;
    DBMemo *DBM_BIKOU;
    DBWordComboBox *DBC_HOSPITAL_NAME;
    DBWordComboBox *DBC_JYUJI_GYOMU;
    QCheckBox *CB_MINARAI;
    QList<QCheckBox *> CB_WEEK;   // 日 月 火 水 木 金 土
    QHash<QString, DBComboEdit *> dateFields;   // column -> field

    DBComboBox *DBC_SHIKYU_KUBUN;
    DBComboBox *DBC_KIHON_HOU;
    DBEdit *DBE_GEKKYU;
    DBEdit *DBE_NIKKYU;
    DBEdit *DBE_JIKYU;
    DBEdit *DBE_SYOTEI_JIKAN_HI;
    DBEdit *DBE_SYOTEI_JIKAN_TSUKI;
    QCheckBox *CB_HENKEI;

    DetailGrid *RxDBGrid1;  // qualifications
    DetailGrid *RxDBGrid3;  // allowances
    DetailGrid *RxDBGrid6;  // deductions
    DetailGrid *RxDBGrid7;  // work categories
    DetailGrid *RxDBGrid2;  // lendings
    TMultiTitleRxDBGrid *RxDBGrid4;  // training, read-only
    TMultiTitleRxDBGrid *RxDBGrid5;  // site history, read-only

    // "被服・装備品": sizes and the remark of the lending register.
    DBEdit *DBE_SHINTYO, *DBE_TAIJYU, *DBE_KOSHI, *DBE_KUTSU;
    DBMemo *DBM_TAIYOBO_BIKOU;
    // "従事業務": period and grouping (JYUJI_GYOMU under the dialog's key).
    DateBox *E_S_DATE, *E_E_DATE;
    QCheckBox *CB_JYUJI_GYOMU;
    // The photo and its menu.
    GuardPhoto *IMG_PHOTO;
    QMenu *PM_PHOTO;
    QAction *A_PHOTO_OPEN, *A_PHOTO_SAVE, *A_PHOTO_DELETE;
    // The print menu: the guard roster, the labour roster, the lending register.
    QMenu *PM_PRINT;
    QAction *A_P_MEIBO, *A_P_RODOSYA, *A_P_TAIYOBO;
    // The work-category grid's menu.
    QAction *A_G_SYOZOKU_ADD, *A_G_SYOZOKU_DELETE;

    QAction *A_DELETE;      // F3
    QAction *A_MAIL;        // F5
    QAction *A_MAP;         // F6
    QAction *A_PHOTO_POPUP; // F7
    QAction *A_EXCEL;       // F8
    QAction *A_PRINT;       // F10
    QAction *A_SYOZOKU_LIST;
    QAction *A_ZIP;
    QAction *A_H_ZIP;
    QAction *A_GRID_LIST;

    void A_DELETEExecute();
    void A_MAILExecute();
    void A_MAPExecute();
    void A_EXCELExecute();
    void A_SYOZOKU_LISTExecute();
    void A_GRID_LISTExecute();
    // Picks the date of a date column in the calendar captioned with its label.
    void PickDate(const QString &column, const QString &caption);
    // The calculators after a change of the monthly or daily pay.
    void NikkyuCalc();
    void JikyuCalc();
    // Row delete, Excel and the photo menu follow the tab shown.
    void ActionsForTab();
    // Loads the training or the site history the first time its page shows.
    void PageShown();
    void KyoikuOpen();
    void GenbaOpen();
    void A_G_SYOZOKU_ADDExecute();
    void A_G_SYOZOKU_DELETEExecute();
    void A_PHOTO_OPENExecute();
    void A_PHOTO_SAVEExecute();
    void A_PHOTO_DELETEExecute();
    void A_P_MEIBOExecute();
    void A_P_RODOSYAExecute();
    void A_P_TAIYOBOExecute();

protected:
    void afterDataSetOpen() override;
    void beforeStore() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildBasicPage();
    void buildPayPage();
    void buildLendingPage();
    void buildTrainingPage();
    void buildHistoryPage();
    void buildMenus();
    void popUnder(QAction *action, QMenu *menu);
    void showPhoto();
    void declareChecks();
    void fillSuggestions();
    void showComputed();
    DBComboEdit *dateEdit(const char *column, const QString &caption);
    DetailGrid *focusedGrid() const;
    QString guardText(const QString &field) const;

    bool m_kyoikuLoaded = false;
    bool m_genbaLoaded = false;
    bool m_historyDescending = false;
};
