#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The settings store, addressed like the Windows registry under
// HKEY_CURRENT_USER: a key path such as "\Software\TORVELANE\Ravomenda5\Path"
// and a value name. Values are stored in one INI file of the user
// (<config>/TORVELANE/Ravomenda5.ini) and keep their type: a text value
// ("REG_SZ") or an integer value ("REG_DWORD", stored as "dword:XXXXXXXX").
// Reading a value with the other type behaves like reading a missing value.
//
//   Registry reg(Registry::Root + "\\Kankyo");
//   QString s = reg.ReadString("AutoRefresh");          // "" when missing
//   int c = reg.ReadInteger("EnterColor", 0x88FCFF);     // default when missing/wrong type
//   reg.WriteString("FirstTime", "False");
class Registry {
public:
    // Settings root of the program.
    static inline const QString Root = QStringLiteral("\\Software\\TORVELANE\\Ravomenda5");

    explicit Registry(QString key);

    const QString &key() const { return m_key; }

    bool ValueExists(const QString &name) const;
    // Text value, or "" when missing or not a text value.
    QString ReadString(const QString &name) const;
    // Text value, or nothing when missing or not a text value.
    std::optional<QString> TryReadString(const QString &name) const;
    // Integer value, or nothing when missing or not an integer value.
    std::optional<int> TryReadInteger(const QString &name) const;
    int ReadInteger(const QString &name, int fallback) const;
    // "True"/"False" text values (the program's convention for flags).
    bool ReadBool(const QString &name, bool fallback) const;

    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    void WriteBool(const QString &name, bool value);
    void DeleteValue(const QString &name);
    QStringList ValueNames() const;

    // The file behind the store. Tests point it at a temporary file.
    static QString storePath();
    static void setStorePath(const QString &path);
    // Every "key\value" name stored (for tests and diagnostics).
    static QStringList allValueNames();

private:
    QString m_key;
};
