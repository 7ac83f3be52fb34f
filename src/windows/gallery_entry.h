#pragma once
// One row of the switcher's window list: an application, optionally one of its windows, the
// row's number within the application and the window's thumbnail key. Two rows may share a key
// (two windows matched to one capture window), so nothing keys rows by it.
#include "windows/window_ref.h"
#include "windows/window_thumbnail_key.h"

#include <QImage>
#include <QString>

#include <optional>

namespace ovinta {

struct GalleryEntry {
    int appIndex = 0;  // index into the session's application list
    QString name;      // the application's localized name; "App" when it has none
    QImage icon;       // null without one
    std::optional<WindowRef> window;
    int number = 0;  // 0 for the application's first row
    std::optional<WindowThumbnailKey> key;

    // "3-0": unique within a session.
    QString id() const { return QStringLiteral("%1-%2").arg(appIndex).arg(number); }
    // The window's title; the application's name for a row without a window; otherwise the name,
    // " · " and the row's number counted from 1.
    QString title() const {
        if (!window) return name;
        if (!window->title.isEmpty()) return window->title;
        return QStringLiteral("%1 · %2").arg(name).arg(number + 1);
    }

    friend bool operator==(const GalleryEntry& a, const GalleryEntry& b) {
        return a.appIndex == b.appIndex && a.name == b.name && a.icon.cacheKey() == b.icon.cacheKey() &&
               a.window == b.window && a.number == b.number && a.key == b.key;
    }
};

}  // namespace ovinta
