// The "Musikk" page's widgets on Qt's offscreen platform: what each control is called for
// accessibility (the icon-only buttons included), and the preview's sample card as one element.
#include "app/switcher_fixture.h"
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "music/views/music_widget.h"
#include "platform/sim/sim_apple_events.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/module_visibility_view.h"
#include "settings/views/music_settings_view.h"
#include "settings/views/pop_up_picker.h"
#include "settings/views/segmented_picker.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

class MusicSettingsViewTest : public SwitcherTest {
protected:
    // The names an assistive tool reads for a section's buttons, in order.
    static QStringList buttonNames(const QWidget* section) {
        QStringList names;
        if (!section) return names;
        for (GlassButton* b : section->findChildren<GlassButton*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
            names << (a ? a->text(QAccessible::Name) : QString());
        }
        return names;
    }
};

TEST_F(MusicSettingsViewTest, EveryControlIsNamed) {
    launch();
    GalleryLibrary& library = switcher->library();
    library.setIncluded(GalleryModule::music, false, true);
    library.update(GalleryModule::music, {QUrl::fromLocalFile(QStringLiteral("/Users/ida/Music/Etterglod.mp3"))});
    // The Music application runs and has not been allowed yet; Spotify is installed but not
    // running.
    mac.appleEvents().setConsent(QStringLiteral("com.apple.Music"), SimAppleEvents::Consent::undetermined);
    SettingsContext context = switcher->settingsContext();
    context.applicationURL = [this](const QString& id) -> std::optional<QUrl> {
        auto app = mac.desktop().application(id);
        if (!app || app->bundlePath.isEmpty()) return std::nullopt;
        return QUrl::fromLocalFile(app->bundlePath);
    };
    MusicSettingsView view(context);
    spawn(switcher->music().refresh());
    runtime.runUntilIdle();
    runtime.advance(std::chrono::seconds(1));
    runtime.runUntilIdle();
    QApplication::processEvents();

    QStringList toggles;
    for (const ModuleVisibilityControl* c : view.pickersSection()->findChildren<ModuleVisibilityControl*>())
        toggles << c->accessibleName();
    EXPECT_EQ(toggles, QStringList({"Vis musikkspiller i Galleriet", "Vis musikkspiller i Fokus"}));
    EXPECT_EQ(view.sourcePicker()->accessibleName(), "Musikkilde");
    EXPECT_EQ(view.progressPicker()->accessibleName(), "Fremdrift");

    EXPECT_EQ(buttonNames(view.playersSection()), QStringList({"Koble til Musikk", "Åpne Spotify"}));
    // The playlist's icon-only buttons are named by their titles.
    EXPECT_EQ(buttonNames(view.playlistSection()),
              QStringList({"Spill av", "Fjern fra spillelisten", "Legg til lydfiler …"}));

    // Nothing plays on the page: the preview is the sample, one element with its own label.
    MusicWidget* preview = view.previewWidget();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->accessibilityChildrenIgnored());
    EXPECT_EQ(preview->accessibilityLabel(), "Eksempel på musikkspiller");
}

}  // namespace
}  // namespace ovinta::test
