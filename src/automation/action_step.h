#pragma once
// One action of an automation rule: what it does, the folder, application or file it acts on, the
// Apple Shortcut it runs and how Finder shows a folder. Stored inside the rule's JSON.
#include "runtime/enum_text.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace ovinta {

struct ActionStep {
    enum class Kind { folder, app, shortcut, path, image, reveal };
    enum class FolderWindow { system, reuse, newWindow };

    QUuid id = QUuid::createUuid();
    Kind kind = Kind::folder;
    std::optional<QUrl> target;
    QString shortcutName;
    bool passInput = false;
    std::optional<FolderWindow> savedFolderWindow;

    // The kinds that act on a folder rule's new file in place of a fixed target.
    static bool consumesFile(Kind kind) { return kind == Kind::path || kind == Kind::image || kind == Kind::reveal; }
    FolderWindow folderWindow() const { return savedFolderWindow.value_or(FolderWindow::system); }
    // The Shortcut's name as the tool is handed it, or none for a name it cannot take.
    std::optional<QString> runnableShortcutName() const;
    // "Åpne mappe · Downloads · Alltid nytt vindu", "Kopier filbane".
    QString summary() const;
    // Why the step cannot run, or none; `newFile` when it belongs to a folder rule, whose runs
    // hand it the new file.
    std::optional<QString> problem(bool newFile) const;

    bool operator==(const ActionStep&) const = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("id", self.id);
        visit("kind", self.kind);
        visit("target", self.target);
        visit("shortcutName", self.shortcutName);
        visit("passInput", self.passInput);
        visit("savedFolderWindow", self.savedFolderWindow);
    }
};

// The last component of an address's path ("Downloads" for file:///Users/x/Downloads/); empty
// for none.
QString lastPathComponent(const QUrl& url);

template <>
struct EnumText<ActionStep::Kind> {
    static constexpr EnumCase<ActionStep::Kind> cases[] = {
        {ActionStep::Kind::folder, u"Åpne mappe"},
        {ActionStep::Kind::app, u"Åpne app"},
        {ActionStep::Kind::shortcut, u"Kjør Apple-snarvei"},
        {ActionStep::Kind::path, u"Kopier filbane"},
        {ActionStep::Kind::image, u"Kopier bilde"},
        {ActionStep::Kind::reveal, u"Vis i Finder"},
    };
};

template <>
struct EnumText<ActionStep::FolderWindow> {
    static constexpr EnumCase<ActionStep::FolderWindow> cases[] = {
        {ActionStep::FolderWindow::system, u"La Finder bestemme"},
        {ActionStep::FolderWindow::reuse, u"Samme vindu når Finder er aktiv"},
        {ActionStep::FolderWindow::newWindow, u"Alltid nytt vindu"},
    };
};

}  // namespace ovinta
