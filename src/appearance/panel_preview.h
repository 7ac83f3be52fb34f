#pragma once
// The sample content of the settings' live panel preview: five applications (Finder, Safari,
// Xcode, Terminal and the Music application), each named and found by its bundle's path, whose
// icon comes from the workspace, and one sample window title for each. The quit module's preview
// lists all but the first; the Galleri board makes its sample window tiles of them.
#include <QString>
#include <QStringList>

#include <vector>

namespace ovinta {

struct PanelPreview {
    struct Example {
        QString name;
        QString bundlePath;
        friend bool operator==(const Example&, const Example&) = default;
    };

    static const std::vector<Example>& examples();
    static const QStringList& titles();
};

}  // namespace ovinta
