#pragma once
#include <QDialog>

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

    // Locates gbak: \Path GBAKPath, else gbak on the program search path.
    // Reads \Kankyo BackUpCount (1 when missing or not an integer).
    explicit TF_backup(const Settings &settings, QWidget *parent = nullptr);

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

    bool GbakFlg = false;
    int BackUpCount = 1;
    QString GBAKPath;

private:
    Settings m_settings;
};
