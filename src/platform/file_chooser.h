#pragma once
// The system's open panel: lets the user choose files, folders or applications.
#include <QList>
#include <QString>
#include <QUrl>

namespace ovinta {

struct FileChooserRequest {
    enum class Kind {
        audio,            // audio files only
        applications,     // application bundles only
        filesAndFolders,  // any file or folder
        folders,          // folders only
        files,            // files only, any kind
        images,           // image files only
    };

    Kind kind = Kind::filesAndFolders;
    bool multiple = false;
    QString prompt;          // the confirm button's text
    QString startDirectory;  // empty: the panel's own choice

    friend bool operator==(const FileChooserRequest&, const FileChooserRequest&) = default;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Runs the panel modally; the chosen addresses, or none when cancelled.
    virtual QList<QUrl> choose(const FileChooserRequest& request) = 0;
};

}  // namespace ovinta
