#pragma once
#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "設定コピー": asks for a source site and the groups of its data to copy
// into the site the site dialog holds. Nothing is written to the database:
// Copy() changes the open site's pending rows, which the dialog then saves
// or cancels as usual.
//     TF_genba_copy d(this);
//     if (Msg::Exec(&d), d.OkFlg) TF_genba_copy::Copy(d.SourceId(), {...});
class TF_genba_copy : public QDialog {
    Q_OBJECT
public:
    explicit TF_genba_copy(QWidget *parent = nullptr);

    bool OkFlg = false;
    void SetOkFlg(bool v) { OkFlg = v; }

    QLineEdit *E_GENBA_CD, *E_GENBA_NAME;
    QToolButton *B_GENBA;
    QCheckBox *CB_KIHON, *CB_SEIKYU, *CB_KYUYO;
    QPushButton *BB_CANCEL, *BB_COMMIT;
    QAction *A_COMMIT, *A_LIST;

    void A_COMMITExecute();
    void A_GENBA_LISTExecute();
    // The key of the site whose code is typed ("" when none).
    QString SourceId() const;

    struct Groups {
        bool basic = false;     // "基本データ"
        bool billing = false;   // "請求データ（資機材データを含む）"
        bool pay = false;       // "給与データ（手当データを含む）"
    };
    // Copies the groups of the source site into DM_db_m's open site:
    // CDS_GENBA, its patterns (paired by PATTERN_ID), equipment and
    // allowances (replaced, with new keys). A failed post check stops the
    // copy at that row with the check's message.
    static void Copy(const QString &sourceId, Groups groups);

    static QString noSiteText();   // "コピーする" + site word + "を選択してください。"
    static QString noDataText();   // "コピーするデータを選択してください。"

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
