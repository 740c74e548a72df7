#pragma once
#include <QDialog>

class QAction;
class QFileDialog;
class QGroupBox;
class QPushButton;

// "データのバックアップ": copies of the business database written by the
// Firebird tool gbak, run as a separate process. The database password goes
// to the tool only through its environment (ISC_PASSWORD), never on its
// command line. Backup files are readable by their owner only.
class TF_backup : public QDialog {
    Q_OBJECT
public:
    // What the dialog reads of the main window's settings.
    struct Settings {
        QString registryRoot;        // settings root (\Kankyo BackUpCount, \Path GBAKPath)
        QString backupPath;          // BACKUPPath: folder of the backups
        int backUpCountMax = 20;     // BackUpCountMax: automatic backups kept in rotation
        QString autoBackUpDisplay;   // AutoBackUpDisplay
    };

    // Locates gbak: \Path GBAKPath, else gbak on the program search path,
    // else the picker. Reads \Kankyo BackUpCount (1 when missing or not an integer).
    explicit TF_backup(const Settings &settings, QWidget *parent = nullptr);
    ~TF_backup() override;

    // Manual backup into the file chosen in SaveDialog1, with progress and
    // "中止"; the completion message only when the tool ended well.
    void MANUAL_BACKUP_EXE();

    // Automatic backup at shutdown into the next file of the rotation
    // <BACKUPPath>/auto<n>.gbk; returns without waiting for the tool.
    // Through a server the tool starts at once. A file opened by the embedded
    // engine stays locked to this process while it is attached, so there the
    // start is held until StartHeldBackup() runs after the disconnection.
    void AUTO_BACKUP_EXE();

    // Starts the automatic backup held for the disconnection, if any.
    static void StartHeldBackup();
    static bool HasHeldBackup();
    // Process id of the last started backup tool (0: none yet).
    static qint64 LastStartedPid();

    // The backup folder used when none is set: documents folder + "Ravomenda5/backup".
    static QString DefaultFolder();
    // The number of the next automatic backup after `last` with the maximum.
    static int NextAutoNumber(int last, int max);
    // The file of automatic backup n.
    static QString AutoBackupFile(const QString &folder, int n);

    QGroupBox *GroupBox1;
    QPushButton *BitBtn1;
    QAction *A_BACKUP;
    QFileDialog *SaveDialog1;

    bool GbakFlg = false;
    int BackUpCount = 1;
    QString GBAKPath;

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Contents disabled while the tool runs (the progress window, a child of
    // this dialog, stays usable).
    void SetWorking(bool working);
    Settings m_settings;
};
