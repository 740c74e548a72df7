#pragma once
#include "BulkPlacement.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

class DetailGrid;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
namespace ds { class ClientDataSet; }

// "一括配置": the range, times, headcount, dispatch lead and remark of the
// records to create, two options, and the guards with their own times and
// weekdays (DM_db_kansei->CDS_KANSEI_MEISAI_IKKATSU, in memory). "配置実行(&E)"
// checks the input and closes with CommitFlg; the monthly control then runs
// the placement (bulk::run). The list can be saved as a named placement
// pattern of the site and loaded again.
//     TF_kansei_meisai_ikkatsu d(MainLink::window());
//     d.SetGenbaId(site);  d.SetDates(first, last);
//     Msg::Exec(&d);
//     if (d.CommitFlg) bulk::run(*DM_db_kansei, d.Input());
class TF_kansei_meisai_ikkatsu : public QDialog {
    Q_OBJECT
public:
    explicit TF_kansei_meisai_ikkatsu(QWidget *parent = nullptr);
    ~TF_kansei_meisai_ikkatsu() override;

    QString GenbaId;
    bool CommitFlg = false;
    QString GHaichiId, HaichiName;

    // The site and its defaults (planned headcount, times, dispatch lead).
    void SetGenbaId(const QString &genbaId);
    void SetDates(const QDate &first, const QDate &last);

    QLineEdit *E_S_DATE, *E_E_DATE, *E_JOBAN, *E_GEBAN, *E_HAICHI_SU, *E_Y_SYUTSUDO_MIN, *E_BIKOU;
    QToolButton *BT_S_DATE, *BT_E_DATE, *BT_BIKOU;
    QCheckBox *CB_YOTEI, *CB_OTHER;
    QLabel *L_MODE;
    QToolBar *ToolBar1;
    DetailGrid *RxDBGrid1;
    QPushButton *BB_CANCEL, *BB_COMMIT;
    QAction *A_INSERT, *A_DELETE, *A_SYAIN_READ, *A_ZENKAI, *A_SAVE, *A_GENBA_INFO, *A_SYAIN_LIST, *A_LIST,
        *A_COMMIT, *A_CANCEL;

    void A_INSERTExecute();
    void A_DELETEExecute();
    void A_SYAIN_READExecute();
    void A_SYAIN_LISTExecute();
    void A_ZENKAIExecute();
    void A_SAVEExecute();
    void A_GENBA_INFOExecute();
    void A_LISTExecute();
    void A_COMMITExecute();

    // What the run is given (after CommitFlg).
    bulk::Input Input();
    ds::ClientDataSet &rows() const;

    // Loads a saved pattern into the guard list (false when a row's guard is unknown).
    bool LoadPattern(const QString &G_HAICHI_ID, const QString &HAICHI_NAME);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void pickDate(QLineEdit *field, const QString &title);
    void siteDefaults(bool all);
    bool refuse(QLineEdit *field, const QString &text);
    void setCaption();
};

extern QPointer<TF_kansei_meisai_ikkatsu> F_kansei_meisai_ikkatsu;
