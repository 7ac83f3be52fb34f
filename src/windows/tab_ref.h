#pragma once
// One browser tab of a window, as a tab search found it. Its id is the key of the tab's element
// in the WindowAccess that found it.
#include <QString>
#include <QUuid>

namespace ovinta {

struct TabRef {
    QUuid id;
    QString title;  // never empty

    friend bool operator==(const TabRef&, const TabRef&) = default;
};

}  // namespace ovinta
