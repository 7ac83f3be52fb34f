#pragma once
// Where the settings window stands: the selected page, the sidebar's search text, the find
// requests (Command-F) and the About page's visits. The page is remembered under
// "settings.lastPage" by its stored title, the About page never.
//
// Main thread only.
#include "settings/settings_page.h"

#include <QObject>
#include <QString>

#include <functional>

namespace ovinta {

class UserDefaults;

class SettingsNavigation final : public QObject {
    Q_OBJECT
public:
    // Gives the settings window its title; may create the window.
    using TitleSink = std::function<void(const QString& title)>;

    // Starts on the stored last page when `trusted`, else on the behaviour page. Writes nothing.
    SettingsNavigation(UserDefaults& defaults, bool trusted, TitleSink showTitle, QObject* parent = nullptr);

    SettingsPage page() const { return page_; }
    // The About page counts a visit, any other is stored; then the window is titled
    // "Ovinta – <page>". Runs on every assignment.
    void setPage(SettingsPage page);
    // The stored last page, or the layout page.
    SettingsPage previousSettings() const;
    // Raised by every selection of the About page, which shows it anew each time.
    int aboutVisit() const { return aboutVisit_; }

    const QString& search() const { return search_; }
    void setSearch(const QString& search);

    // Only grows; the settings view focuses its search field on each change.
    int findRequest() const { return findRequest_; }
    void requestFind();

signals:
    void pageChanged();
    void searchChanged();
    void findRequestChanged();
    // After any of the above.
    void changed();

private:
    UserDefaults& defaults_;
    TitleSink showTitle_;
    int aboutVisit_ = 0;
    SettingsPage page_ = SettingsPage::layout;
    QString search_;
    int findRequest_ = 0;
};

}  // namespace ovinta
