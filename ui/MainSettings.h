#pragma once
#include <QColor>
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>

// The settings and run-time state the main window holds for every window
// (TF_main derives from it; area windows read it through MainLink::settings()).
// Each member is its own property: assigning it only stores the value.
// Colours are Windows colour values (red in the low byte): WinColor::toQColor,
// or the typed accessors below.
struct MainSettings {
    QString RegistryRoot;                 // "\Software\TORVELANE\Ravomenda5"
    QString ACCOUNT_ID = QStringLiteral("-999");
    bool FirstActivateFlg = true;
    bool StartErrFlg = false;
    bool SampleFlg = false;
    QDate SampleDate = QDate(2011, 1, 20);
    bool S_LOCK_OFF = true;
    bool K_LOCK_OFF = true;
    int CaptionPanelColor = 0xA4A0A0;
    bool ChildCountFlg = false;

    // \Path
    QString BACKUPPath, GRIDPass;
    QString SV_IP1, SV_IP2, SV_IP3, SV_IP4, SV_NAME, SV_CONNECT, SV_PROTOCOL, OS_BIT;
    // \Kankyo (texts "True"/"False" and words, as stored)
    QString Server, GridSave, ShowHintFlg, AutoBackUp, AutoRefresh, DataSelectFlg, MenuTab,
        SortOrder, AutoBackUpDisplay, SecondTruncFlg;
    int TitleFromColor = 0x808080, TitleColor = 0x4D4D4D, TitleFontColor = 0xFFFFFF,
        ReadOnlyColor = 0xE8E8E8, GridColor = 0xE8E8E8, EnterColor = 0x88FCFF,
        LockColor = 0xD7F7DD, MarkColor = 0xBEB7FD, JissekiSumiColor = 0xFBEAE3,
        SelectGridBorderColor = 0xE8A766, SelectGridColor = 0xFFE8D1;
    int BackUpCountMax = 20;
    // The map service of the dialogs' map links (MAPURL; scheme and host).
    QString MapUrl = QStringLiteral("https://www.google.co.jp");
    QString FBVersion, ODSVersion;   // server version, on-disk structure version

    // Read at start-up and kept for the connections and the backup.
    QString DBPath, ZIPPath;              // database files
    QString FirstTime;                    // as read, before it is written "False"
    QStringList CustomColors;             // "ColorA=FFFFFF" .. "ColorP=..."

    // The \Kankyo flags as the windows use them: a flag is on when its text
    // is "True"; an unset flag (no main window) is off,
    // except the hints, which show unless switched off.
    bool ServerIsEmbedded() const;      // Server
    bool IsFirstTime() const;           // FirstTime
    bool SaveGrids() const;             // GridSave
    bool ShowHints() const;             // ShowHintFlg
    bool BackUpAutomatically() const;   // AutoBackUp
    bool RefreshAutomatically() const;  // AutoRefresh
    bool AskDataSelection() const;      // DataSelectFlg
    bool ShowMenuTabs() const;          // MenuTab
    bool TruncateSeconds() const;       // SecondTruncFlg
    // SortOrder "登録順": lists ordered by key rather than by code.
    bool SortByKey() const;
    // A colour setting as a colour (MainSettings::SelectGridBorderColor and so on).
    QColor Color(int MainSettings::*member) const;

    // Reads \Path, \Kankyo and \PColor under RegistryRoot with their defaults,
    // writing back DBPath and ZIPPath when they were empty.
    // programFolder: folder of the program; documents: the user's documents folder.
    void LoadSettings(const QString &programFolder, const QString &documents, int winMajor);

    // The connection string of a database file by Server, SV_PROTOCOL and
    // SV_CONNECT (compared exactly, case-sensitively).
    QString ConnectionString(const QString &path) const;
    // The server counts as this computer (the service check tool is offered).
    bool ServerIsThisComputer() const;
};

// The main window's placement at start-up: on a first start the work area,
// or 1024 x 736 (740 on old Windows) at the top left when the work area is
// larger than 1024 x 768; otherwise \Fmain Top, Left, Width, Height, or the
// work area when any of them cannot be read.
QRect InitialPlacement(const QString &registryRoot, bool firstTime, const QRect &workArea, int winMajor);
