#pragma once
#include <QDialog>
#include <QPointer>

class QAction;
class QFileDialog;
class QGroupBox;
class QPushButton;

// "データの復元": replaces the business database with the contents of a
// backup file through gbak (see DatabaseRestore), then reconnects, upgrades
// the schema and re-opens the lookup lists. Creation closes the business
// connection; the restore is offered only when no other attachment exists.
class TF_restore : public QDialog {
    Q_OBJECT
public:
    // registryRoot: \Path GBAKPath; backupPath: BACKUPPath.
    TF_restore(const QString &registryRoot, const QString &backupPath, QWidget *parent = nullptr);
    ~TF_restore() override;

    void A_RESTOREExecute();

    QGroupBox *GroupBox1;
    QPushButton *BitBtn1;
    QAction *A_RESTORE;
    QFileDialog *OpenDialog1;

    bool RestoreFlg = false;
    QString GBAKPath;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void SetWorking(bool working);
    // An in-place restore's record remains: the action stays disabled.
    void RefusePending();
    // This program's attachments to the business database, which never
    // count as another user's.
    void CloseOwnAttachments();
    // Opens the business connection again after a run that changed nothing.
    void Reconnect();
    QString m_backupPath;
};

extern QPointer<TF_restore> F_restore;
