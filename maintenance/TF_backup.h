#pragma once
#include <QDialog>

// "データのバックアップ": copies of the business database written by the
// Firebird tool gbak, run as a separate process. The database password goes
// to the tool only through its environment (ISC_PASSWORD), never on its
// command line.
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

    // Automatic backup at shutdown: starts gbak into the next file of the
    // rotation <BACKUPPath>/auto<n>.gbk and returns without waiting.
    void AUTO_BACKUP_EXE();

    // The number of the next automatic backup after `last` with the maximum.
    static int NextAutoNumber(int last, int max);
    // The file of automatic backup n.
    static QString AutoBackupFile(const QString &folder, int n);

    bool GbakFlg = false;
    int BackUpCount = 1;
    QString GBAKPath;
    qint64 StartedPid = 0;   // process id of the last started tool (0: none)

private:
    Settings m_settings;
};
