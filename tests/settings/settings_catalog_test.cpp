// The settings pages' stored titles: "settings.lastPage" holds them, so they must not change.
#include "settings/settings_catalog.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(SettingsCatalogTest, FourteenPagesWithTheirStoredTitles) {
    const QStringList titles = {"Oppførsel", "Snarveier", "Automatiseringer", "Søk og appstarter", "Galleri",
                                "Musikk", "Skjermlokk", "Oppsett", "Temaer", "Glass og farger",
                                "Markering og kant", "Tekst og detaljer", "Oppdateringer", "Om Ovinta"};
    auto pages = allCases<SettingsPage>();
    ASSERT_EQ(pages.size(), 14u);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(int(pages[i]), i);
        EXPECT_EQ(rawValue(pages[i]), titles[i]);
        EXPECT_EQ(fromRaw<SettingsPage>(titles[i]), pages[i]);
    }
    EXPECT_FALSE(fromRaw<SettingsPage>(QStringLiteral("oppsett")));
    EXPECT_FALSE(fromRaw<SettingsPage>(QStringLiteral("Oppsett ")));
}

}  // namespace
}  // namespace ovinta
