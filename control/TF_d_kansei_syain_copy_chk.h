#pragma once
#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QPushButton;
class TMultiTitleRxDBGrid;

// "重複隊員の処理": asks whether a guard already placed on the daily
// control's day (DM_db_kansei->D_KANSEI_DATE) is placed once more. Lists
// the records of the day holding a row of his in CDS_COPY_CHK.
//
//     TF_d_kansei_syain_copy_chk d(MainLink::window());
//     d.SetSyainId(id);
//     d.A_DATA_OPENExecute();
//     if (d.isEmpty()) place();                     // free that day: no question
//     else if (Msg::Exec(&d), d.CommitFlg) place();
class TF_d_kansei_syain_copy_chk : public QDialog {
    Q_OBJECT
public:
    explicit TF_d_kansei_syain_copy_chk(QWidget *parent = nullptr);
    ~TF_d_kansei_syain_copy_chk() override;   // closes CDS_COPY_CHK, writes the placement

    void SetSyainId(const QString &v) { SyainId = v; }
    QString SyainId;
    // True only after "配置".
    bool CommitFlg = false;
    // The list holds no record (after A_DATA_OPEN).
    bool isEmpty() const;

    QLabel *L_SYAIN_NAME;
    QLabel *L_MESSAGE;
    QPushButton *B_COMMIT;
    QPushButton *B_CANCEL;
    TMultiTitleRxDBGrid *RxDBGrid1;
    QAction *A_COMMIT;   // F11
    QAction *A_CANCEL;   // F12
    QAction *A_DATA_OPEN;

    void A_DATA_OPENExecute();
    void A_COMMITExecute();
    void A_CANCELExecute();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString registryKey() const;
    bool m_shown = false;
};
