#pragma once
// Where the installed applications are: the file manager's application folders, the Finder's
// bundle and the Spotlight index's query for application bundles. Any thread.
#include <QString>
#include <QStringList>

#include <optional>

namespace ovinta {

class ApplicationFolders {
public:
    static constexpr auto applicationBundleQuery = "kMDItemContentType == 'com.apple.application-bundle'";

    virtual ~ApplicationFolders() = default;

    // The Applications folders of the user, local and system domains, in that order.
    virtual QStringList applicationDirectories() const = 0;
    // "/System/Library/CoreServices/Finder.app" on the Mac.
    virtual QString finderPath() const = 0;
    // The "kMDItemPath" of each result of `query` inside the folders of `scopes`, in the index's
    // order (a result may lack a path: an empty text); none when the query cannot be created or
    // run.
    virtual std::optional<QStringList> metadataQuery(const QString& query, const QStringList& scopes) const = 0;
};

}  // namespace ovinta
