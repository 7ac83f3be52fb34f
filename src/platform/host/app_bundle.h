#pragma once
// The Ovinta.app folder the build assembles: Contents/Info.plist (an XML property list),
// Contents/Resources/ and the strings table in Contents/Resources/nb.lproj/Localizable.strings.
// Information and strings are read once, at construction.
#include "platform/bundle.h"

namespace ovinta {

class AppBundle : public Bundle {
public:
    // The bundle around the running executable (which lies in Contents/MacOS).
    AppBundle();
    explicit AppBundle(QString bundlePath);

    // The bundle folder that holds the running executable.
    static QString locate();

    std::optional<QString> resourcePath(const QString& name, const QString& type) const override;
    std::optional<DefaultsValue> infoValue(const QString& key) const override;
    const StringsTable& strings() const override { return strings_; }
    QString bundlePath() const override { return bundlePath_; }

    // Why Info.plist or the strings table could not be read; empty when it could (a missing
    // strings table is no error: the texts show as written).
    QString infoError() const { return infoError_; }
    QString stringsError() const { return stringsError_; }

    // The top-level dictionary of an XML property list; none (with a message) when the text is
    // not one.
    static std::optional<DefaultsDictionary> parsePropertyList(const QByteArray& xml,
                                                               QString* error = nullptr);

private:
    QString bundlePath_;
    DefaultsDictionary info_;
    StringsTable strings_;
    QString infoError_;
    QString stringsError_;
};

}  // namespace ovinta
