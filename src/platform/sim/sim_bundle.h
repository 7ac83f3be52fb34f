#pragma once
// A bundle made in code, for tests: information keys, resources and strings are set directly.
#include "platform/bundle.h"

#include <map>

namespace ovinta {

class SimBundle : public Bundle {
public:
    explicit SimBundle(QString bundlePath = QStringLiteral("/Applications/Ovinta.app"));

    std::optional<QString> resourcePath(const QString& name, const QString& type) const override;
    std::optional<DefaultsValue> infoValue(const QString& key) const override;
    const StringsTable& strings() const override { return strings_; }
    QString bundlePath() const override { return bundlePath_; }

    void setInfoValue(const QString& key, DefaultsValue value);
    void removeInfoValue(const QString& key);
    // Makes "<name>.<type>" present at the given path, or at Contents/Resources/<name>.<type>.
    void addResource(const QString& name, const QString& type, std::optional<QString> path = {});
    void removeResource(const QString& name, const QString& type);
    void setStrings(StringsTable table) { strings_ = std::move(table); }
    void setBundlePath(QString path) { bundlePath_ = std::move(path); }

private:
    QString bundlePath_;
    DefaultsDictionary info_;
    std::map<QString, QString> resources_;
    StringsTable strings_;
};

}  // namespace ovinta
