#pragma once
// The updates page ("Oppdateringer") as a plain model over the update wrapper: the check button,
// the last check in the user's locale, the two automatic settings (sent to the updater, never
// written here), the settings' footer, what is new in this version and the maker's two links.
//
// Main thread only.
#include "settings/settings_context.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace ovinta {

class UpdateSettings final : public QObject {
    Q_OBJECT
public:
    // The maker's pages, opened in the browser, never fetched here.
    static constexpr auto makerAddress = "https://ovinta.invalid";
    static constexpr auto changelogAddress = "https://ovinta.invalid/endringer";
    static constexpr auto releasesAddress = "https://ovinta.invalid/versjoner";

    // Texts (Norwegian keys, localised when shown).
    static constexpr auto checkButton = "Se etter oppdateringer …";
    static constexpr auto versionPrefix = "Versjon ";
    static constexpr auto lastCheckTitle = "Sist sjekket";
    static constexpr auto never = "Aldri";
    static constexpr auto checksTitle = "Søk automatisk etter oppdateringer";
    static constexpr auto installsTitle = "Last ned og installer automatisk";
    static constexpr auto askFooter = "Ovinta spør før installasjon med mindre du slår på automatisk installasjon.";
    static constexpr auto availability = "Automatiske oppdateringer er tilgjengelige i utgaven fra ";
    static constexpr auto newHeader = "Nytt i denne versjonen";
    static constexpr auto changelogLink = "Se endringsloggen";
    static constexpr auto releasesLink = "Alle versjoner";

    explicit UpdateSettings(const SettingsContext& context, QObject* parent = nullptr);

    // "Versjon " and the version, which may be empty.
    QString versionLine() const;
    bool checkEnabled() const;
    // Only while a check may start: the application comes forward, then the updater checks.
    void check();
    QString lastCheck(const QLocale& locale = QLocale()) const;

    // The automatic settings' section works only with a started updater.
    bool settingsEnabled() const;
    bool checks() const;
    // Shown on only while checks are on too.
    bool installs() const;
    bool installsEnabled() const;
    // Turning checks off turns installing off first.
    void setChecks(bool on);
    // Installing follows the checks: it cannot be turned on while they are off.
    void setInstalls(bool on);
    QString footer() const;

    // The text of "Changes.txt", when it is there and is UTF-8.
    const std::optional<QString>& changes() const { return changes_; }
    void openChangelog();
    void openReleases();

    // The day, abbreviated month, hour and minute of `date` in `locale` (the locale's own order,
    // 12- or 24-hour clock), in the date's time zone.
    static QString formatCheckDate(const QDateTime& date, const QLocale& locale);
    // The bytes as text when they are valid UTF-8.
    static std::optional<QString> decodeChanges(const QByteArray& bytes);

signals:
    void changed();

private:
    SettingsContext context_;
    std::optional<QString> changes_;
};

}  // namespace ovinta
