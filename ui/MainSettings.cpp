/*
 * Fills MainSettings from the registry, puts defaults in place of empty texts, and answers the
 * windows' questions by comparing those texts. LoadSettings comes first, since the accessors and
 * ConnectionString look only at the members and never at the registry. Apart from the two database
 * paths, defaults stay in memory and are worked out again at the next load. InitialPlacement is
 * independent of the struct and reads its own key.
 */
#include "MainSettings.h"

#include "platform/Registry.h"
#include "platform/WinColor.h"

namespace {
// The comparison is case-sensitive: a stored "true" or "1" reads as off and, not being empty, is
// not replaced by the default either.
const QString kTrue = QStringLiteral("True");
}

void MainSettings::LoadSettings(const QString &programFolder, const QString &documents, int winMajor)
{
    // A root the caller set beforehand is kept. This must precede the Registry objects below,
    // whose keys are built from it.
    if (RegistryRoot.isEmpty()) RegistryRoot = Registry::Root;
    CaptionPanelColor = winMajor > 5 ? 0xA4A0A0 : 0xC0C0C0;

    Registry path(RegistryRoot + QStringLiteral("\\Path"));
    DBPath = path.ReadString(QStringLiteral("DBPath"));
    ZIPPath = path.ReadString(QStringLiteral("ZIPPath"));
    BACKUPPath = path.ReadString(QStringLiteral("BACKUPPath"));
    GRIDPass = path.ReadString(QStringLiteral("GRIDPass"));
    SV_IP1 = path.ReadString(QStringLiteral("SV_IP1"));
    SV_IP2 = path.ReadString(QStringLiteral("SV_IP2"));
    SV_IP3 = path.ReadString(QStringLiteral("SV_IP3"));
    SV_IP4 = path.ReadString(QStringLiteral("SV_IP4"));
    SV_NAME = path.ReadString(QStringLiteral("SV_NAME"));
    SV_CONNECT = path.ReadString(QStringLiteral("SV_CONNECT"));
    SV_PROTOCOL = path.ReadString(QStringLiteral("SV_PROTOCOL"));
    OS_BIT = path.ReadString(QStringLiteral("OS_BIT"));

    // Writing the path back pins it: a later load finds the stored text and no longer follows
    // programFolder.
    if (DBPath.isEmpty()) {
        DBPath = programFolder + QStringLiteral("/data/DATA.FDB");
        path.WriteString(QStringLiteral("DBPath"), DBPath);
    }
    if (ZIPPath.isEmpty()) {
        ZIPPath = programFolder + QStringLiteral("/data/ZIP/ZIP.FDB");
        path.WriteString(QStringLiteral("ZIPPath"), ZIPPath);
    }
    // Not written back, so while the stored value is empty this default follows the documents
    // folder passed to each load.
    if (BACKUPPath.isEmpty()) BACKUPPath = documents + QStringLiteral("/Ravomenda5/backup");
    if (GRIDPass.isEmpty()) GRIDPass = documents + QStringLiteral("/Ravomenda5/grids");
    // Each part falls back alone: a stored first part of 10 with the other three empty gives 10,
    // 0, 0, 1.
    if (SV_IP1.isEmpty()) SV_IP1 = QStringLiteral("127");
    if (SV_IP2.isEmpty()) SV_IP2 = QStringLiteral("0");
    if (SV_IP3.isEmpty()) SV_IP3 = QStringLiteral("0");
    if (SV_IP4.isEmpty()) SV_IP4 = QStringLiteral("1");
    if (SV_NAME.isEmpty()) SV_NAME = QStringLiteral("localhost");
    if (SV_CONNECT.isEmpty()) SV_CONNECT = QStringLiteral("IP");
    if (SV_PROTOCOL.isEmpty()) SV_PROTOCOL = QStringLiteral("TCP");
    // Derived from DBPath, so it has to stay after the DBPath default. A path containing "Program
    // Files (x86)" gives "64bit", any other "32bit"; a stored OS_BIT wins over both.
    if (OS_BIT.isEmpty())
        OS_BIT = DBPath.contains(QStringLiteral("Program Files (x86)")) ? QStringLiteral("64bit")
                                                                        : QStringLiteral("32bit");

    Registry kankyo(RegistryRoot + QStringLiteral("\\Kankyo"));
    auto text = [&](const char *name) { return kankyo.ReadString(QString::fromLatin1(name)); };
    Server = text("Server");
    FirstTime = text("FirstTime");
    GridSave = text("GridSave");
    ShowHintFlg = text("ShowHint");
    AutoBackUp = text("AutoBackUp");
    AutoRefresh = text("AutoRefresh");
    DataSelectFlg = text("DataSelectFlg");
    MenuTab = text("MenuTab");
    SortOrder = text("SortOrder");
    AutoBackUpDisplay = text("AutoBackUpDisplay");
    SecondTruncFlg = text("SecondTruncFlg");
    // An empty MAPURL leaves the member as it was, which on a first load is its initialiser.
    if (const QString map = text("MAPURL"); !map.isEmpty()) MapUrl = map;
    // Each integer alone falls back to its default when missing or not an integer.
    struct { const char *name; int *value; int def; } ints[] = {
        {"TitleFromColor", &TitleFromColor, 0x808080}, {"TitleColor", &TitleColor, 0x4D4D4D},
        {"TitleFontColor", &TitleFontColor, 0xFFFFFF}, {"ReadOnlyColor", &ReadOnlyColor, 0xE8E8E8},
        {"GridColor", &GridColor, 0xE8E8E8}, {"EnterColor", &EnterColor, 0x88FCFF},
        {"LockColor", &LockColor, 0xD7F7DD}, {"MarkColor", &MarkColor, 0xBEB7FD},
        {"JissekiSumiColor", &JissekiSumiColor, 0xFBEAE3},
        {"SelectGridBorderColor", &SelectGridBorderColor, 0xE8A766},
        {"SelectGridColor", &SelectGridColor, 0xFFE8D1}, {"BackUpCountMax", &BackUpCountMax, 20},
    };
    // Writes through the member pointers in the table. Its defaults repeat the initialisers in the
    // header, so change both together, or windows without loaded settings will show other colours.
    for (auto &i : ints) *i.value = kankyo.ReadInteger(QString::fromLatin1(i.name), i.def);

    // The embedded engine serves a plain path: "True" unless the settings name a server.
    if (Server.isEmpty()) Server = kTrue;
    if (FirstTime.isEmpty()) FirstTime = kTrue;
    if (GridSave.isEmpty()) GridSave = kTrue;
    if (ShowHintFlg.isEmpty()) ShowHintFlg = kTrue;
    if (AutoBackUp.isEmpty()) AutoBackUp = kTrue;
    if (AutoRefresh.isEmpty()) AutoRefresh = kTrue;
    if (DataSelectFlg.isEmpty()) DataSelectFlg = kTrue;
    if (MenuTab.isEmpty()) MenuTab = kTrue;
    if (SortOrder.isEmpty()) SortOrder = QStringLiteral("コードNo順");
    if (AutoBackUpDisplay.isEmpty()) AutoBackUpDisplay = QStringLiteral("最小化");
    if (SecondTruncFlg.isEmpty()) SecondTruncFlg = kTrue;

    Registry pcolor(RegistryRoot + QStringLiteral("\\PColor"));
    // Without this a second load would append another sixteen entries to the list.
    CustomColors.clear();
    for (char c = 'A'; c <= 'P'; ++c) {
        const QString name = QStringLiteral("Color") + QLatin1Char(c);
        QString v = pcolor.ReadString(name);
        if (v.isEmpty()) v = QStringLiteral("FFFFFF");
        CustomColors.append(name + QLatin1Char('=') + v);
    }
}

bool MainSettings::ServerIsEmbedded() const { return Server == kTrue; }
bool MainSettings::IsFirstTime() const { return FirstTime == kTrue; }
bool MainSettings::SaveGrids() const { return GridSave == kTrue; }
bool MainSettings::ShowHints() const { return ShowHintFlg.isEmpty() || ShowHintFlg == kTrue; }
bool MainSettings::BackUpAutomatically() const { return AutoBackUp == kTrue; }
bool MainSettings::RefreshAutomatically() const { return AutoRefresh == kTrue; }
bool MainSettings::AskDataSelection() const { return DataSelectFlg == kTrue; }
bool MainSettings::ShowMenuTabs() const { return MenuTab == kTrue; }
bool MainSettings::TruncateSeconds() const { return SecondTruncFlg == kTrue; }
bool MainSettings::SortByKey() const { return SortOrder == QStringLiteral("登録順"); }
// Takes a pointer to member, so one accessor serves every colour. In SelectGridBorderColor's
// default 0xE8A766 the low byte makes red 0x66, green 0xA7 and blue 0xE8.
QColor MainSettings::Color(int MainSettings::*member) const { return WinColor::toQColor(this->*member); }

QString MainSettings::ConnectionString(const QString &p) const
{
    // The embedded engine opens the file directly, so the path goes out without a host and the SV_
    // members are ignored.
    if (ServerIsEmbedded()) return p;
    const QString ip = SV_IP1 + QLatin1Char('.') + SV_IP2 + QLatin1Char('.') + SV_IP3
        + QLatin1Char('.') + SV_IP4;
    // Any protocol other than "TCP" takes the backslash form, and any SV_CONNECT other than "IP"
    // uses SV_NAME. By name with server "localhost", path "x.fdb" becomes "localhost:x.fdb" under
    // TCP and "\\localhost\x.fdb" otherwise.
    const bool tcp = SV_PROTOCOL == QStringLiteral("TCP");
    const bool byIp = SV_CONNECT == QStringLiteral("IP");
    if (tcp) return (byIp ? ip : SV_NAME) + QLatin1Char(':') + p;
    return QStringLiteral("\\\\") + (byIp ? ip : SV_NAME) + QLatin1Char('\\') + p;
}

bool MainSettings::ServerIsThisComputer() const
{
    // The fourth part is not compared, so any last number counts. Server is not consulted either.
    if (SV_CONNECT == QStringLiteral("IP"))
        return SV_IP1 == QStringLiteral("127") && SV_IP2 == QStringLiteral("0")
            && SV_IP3 == QStringLiteral("0");
    return SV_CONNECT == QStringLiteral("NAME") && SV_NAME == QStringLiteral("localhost");
}

QRect InitialPlacement(const QString &registryRoot, bool firstTime, const QRect &workArea, int winMajor)
{
    if (firstTime) {
        // One dimension over the limit is enough: a 1280 x 720 work area gives 1024 x 736 when
        // winMajor is above 5, while exactly 1024 x 768 is returned whole.
        if (workArea.width() > 1024 || workArea.height() > 768)
            return QRect(0, 0, 1024, winMajor > 5 ? 736 : 740);
        return workArea;
    }
    const Registry fmain(registryRoot + QStringLiteral("\\Fmain"));
    const auto top = fmain.TryReadInteger(QStringLiteral("Top"));
    const auto left = fmain.TryReadInteger(QStringLiteral("Left"));
    const auto width = fmain.TryReadInteger(QStringLiteral("Width"));
    const auto height = fmain.TryReadInteger(QStringLiteral("Height"));
    // Tests whether each value was read, not whether it is non-zero, so a stored Top or Left of 0
    // is valid. One missing value discards the other three, which avoids mixing stored and default
    // edges.
    if (!top || !left || !width || !height) return workArea;
    return QRect(*left, *top, *width, *height);
}
