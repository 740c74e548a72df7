/*
 * Emulates typed registry values in an INI file through one shared QSettings object. Key path and
 * value name are joined into one settings key, and the type is carried by a text prefix. Readers
 * check that prefix, so a wrong type looks like a missing value. Writers and deletion sync at
 * once, so changes do not wait in memory.
 */
#include "Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>


namespace {

// A leading "dword:" marks an integer; "sz:" marks a text that would otherwise look prefixed.
// Plain text has no prefix.
const QString kDword = QStringLiteral("dword:");
const QString kSz = QStringLiteral("sz:");

QString &storeOverride()
{
    static QString path;
    return path;
}

QSettings &store()
{
    static std::unique_ptr<QSettings> s;
    static QString openedPath;
    const QString path = Registry::storePath();
    // Reopens when the path has changed, so setStorePath() takes effect on the next access.
    // References from an earlier store() call are then dangling.
    if (!s || openedPath != path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        s = std::make_unique<QSettings>(path, QSettings::IniFormat);
        openedPath = path;
    }
    return *s;
}

// "\Software\X\Path" + "DBPath" -> "Software/X/Path/DBPath"
QString settingsKey(const QString &key, const QString &name)
{
    QString k = key;
    // QSettings separates groups with "/", so backslashes are turned and outer slashes cut.
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (k.startsWith(QLatin1Char('/'))) k.remove(0, 1);
    while (k.endsWith(QLatin1Char('/'))) k.chop(1);
    // An empty name addresses the key itself, as ValueNames() needs for its group.
    if (name.isEmpty()) return k;
    return k.isEmpty() ? name : k + QLatin1Char('/') + name;
}

std::optional<QString> raw(const QString &key, const QString &name)
{
    const QVariant v = store().value(settingsKey(key, name));
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

}

Registry::Registry(QString key) : m_key(std::move(key)) {}

QString Registry::storePath()
{
    if (!storeOverride().isEmpty()) return storeOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/TORVELANE/Ravomenda5.ini");
}

void Registry::setStorePath(const QString &path)
{
    storeOverride() = path;
}

bool Registry::ValueExists(const QString &name) const
{
    return store().contains(settingsKey(m_key, name));
}

std::optional<QString> Registry::TryReadString(const QString &name) const
{
    auto v = raw(m_key, name);
    if (!v) return std::nullopt;
    if (v->startsWith(kDword)) return std::nullopt;
    if (v->startsWith(kSz)) return v->mid(kSz.size());
    return v;
}

QString Registry::ReadString(const QString &name) const
{
    return TryReadString(name).value_or(QString());
}

std::optional<int> Registry::TryReadInteger(const QString &name) const
{
    auto v = raw(m_key, name);
    if (!v || !v->startsWith(kDword)) return std::nullopt;
    bool ok = false;
    // Parsed as unsigned because negative numbers are stored as their 32-bit pattern: "ffffffff"
    // reads back as -1.
    const uint n = v->mid(kDword.size()).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return int(n);
}

int Registry::ReadInteger(const QString &name, int fallback) const
{
    return TryReadInteger(name).value_or(fallback);
}

bool Registry::ReadBool(const QString &name, bool fallback) const
{
    auto v = TryReadString(name);
    if (!v) return fallback;
    if (v->compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    if (v->compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
    // Any other text, such as "1", counts as no answer.
    return fallback;
}

void Registry::WriteString(const QString &name, const QString &value)
{
    // The text "dword:5" is stored as "sz:dword:5" and comes back unchanged; unescaped, it would
    // read as an integer.
    const bool escape = value.startsWith(kDword) || value.startsWith(kSz);
    store().setValue(settingsKey(m_key, name), escape ? kSz + value : value);
    store().sync();
}

void Registry::WriteInteger(const QString &name, int value)
{
    store().setValue(settingsKey(m_key, name),
                     kDword + QStringLiteral("%1").arg(uint(value), 8, 16, QLatin1Char('0')));
    store().sync();
}

void Registry::WriteBool(const QString &name, bool value)
{
    WriteString(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void Registry::DeleteValue(const QString &name)
{
    // QSettings also removes everything below the name, so an empty name deletes the whole key.
    store().remove(settingsKey(m_key, name));
    store().sync();
}

QStringList Registry::ValueNames() const
{
    QSettings &s = store();
    s.beginGroup(settingsKey(m_key, QString()));
    const QStringList keys = s.childKeys();
    // The group is state of the shared object; left open, it would prefix every later access.
    s.endGroup();
    return keys;
}

QStringList Registry::allValueNames()
{
    QStringList out;
    for (const QString &k : store().allKeys()) {
        QString n = k;
        n.replace(QLatin1Char('/'), QLatin1Char('\\'));
        out.append(QLatin1Char('\\') + n);
    }
    out.sort();
    return out;
}
