#include "platform/profile.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <memory>

namespace platform {

namespace {

const char* const kOrganisation = "Tovrin";
const char* const kApplication = "qelcad";

struct ProfileState {
    QString folder;  // empty = the standard configuration folder
    std::unique_ptr<QSettings> settings;
};

ProfileState& state()
{
    static ProfileState s;
    return s;
}

QSettings& settings()
{
    ProfileState& s = state();
    if (!s.settings) {
        if (s.folder.isEmpty()) {
            s.settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                     kOrganisation, kApplication);
        } else {
            s.settings = std::make_unique<QSettings>(
                QDir(s.folder).filePath(QString::fromLatin1(kApplication) + ".ini"),
                QSettings::IniFormat);
        }
    }
    return *s.settings;
}

QString keyPath(const std::string& section, const std::string& key)
{
    // Sections become INI groups. A section or key with a "/" would open a
    // nested group; QSettings keeps such a key as it is within the file.
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

// A written value is on disk when the call returns, so another program
// (the tool editor) reading the same file sees it.
bool commit(QSettings& s)
{
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace

void Profile::setFolder(const std::string& folder)
{
    ProfileState& s = state();
    if (s.settings)
        s.settings->sync();
    s.settings.reset();
    s.folder = QString::fromStdString(folder);
}

std::string Profile::filePath()
{
    return settings().fileName().toStdString();
}

int Profile::getInt(const std::string& section, const std::string& key, int def)
{
    const QVariant v = settings().value(keyPath(section, key));
    if (!v.isValid())
        return def;
    bool ok = false;
    const QString text = v.toString().trimmed();
    const int n = text.toInt(&ok);
    return ok ? n : def;
}

std::string Profile::getString(const std::string& section, const std::string& key,
                               const std::string& def)
{
    const QVariant v = settings().value(keyPath(section, key));
    if (!v.isValid())
        return def;
    // An unquoted value with commas, written by hand, reads as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(',').toStdString();
    if (!v.canConvert<QString>())
        return def;
    return v.toString().toStdString();
}

bool Profile::writeInt(const std::string& section, const std::string& key, int value)
{
    QSettings& s = settings();
    s.setValue(keyPath(section, key), value);
    return commit(s);
}

bool Profile::writeString(const std::string& section, const std::string& key,
                          const std::string& value)
{
    QSettings& s = settings();
    s.setValue(keyPath(section, key), QString::fromStdString(value));
    return commit(s);
}

void Profile::flush()
{
    settings().sync();
}

} // namespace platform
