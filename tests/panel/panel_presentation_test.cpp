// The panel's presentation: the row's plan from the stored settings and the display options, the
// preview from a style alone, the settings read when they are asked for, and the Dock badges and
// window titles published while a row is watched.
#include "panel_fixture.h"

#include "model/strip_mode.h"
#include "panel/gallery_items.h"
#include "panel/panel_presentation.h"
#include "windows/dock_badges.h"

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

class PresentationTest : public PanelTest {
protected:
    // Together with the names that rowStyle() shows for all tiles, this is the combination for
    // which a plan asks for window titles.
    GalleryStyle titledRow() const {
        GalleryStyle s = rowStyle();
        s.setShowRowTitle(true);
        return s;
    }

    // The position among the session's apps is also the position of the tile in a plan and the key
    // of its badge. It is -1 when no app has that name, so check it before using it as an index.
    int indexOf(const QString& name) const {
        for (std::size_t i = 0; i < host.sessionApps.size(); ++i)
            if (host.sessionApps[i]->localizedName() == name) return int(i);
        return -1;
    }

    // Shared by the plans and the metrics they are compared with; the two would differ if they
    // were laid out in different areas.
    const QSizeF area{1000, 800};
    // Separate from the fixture's panel but on the same simulated Mac and defaults. As a member of
    // the derived class it is destroyed before ~PanelTest() runs, so the executor run there also
    // finishes the tasks it leaves behind.
    PanelPresentation presentation{services()};
};

// First checks a plan made with nothing stored, then stores one setting at a time. The plain plan
// gives the defaults: an endless strip, not centred on opening, and default settings for the icons
// and the quit button.
TEST_F(PresentationTest, PlanTakesEachStoredSetting) {
    struct Case {
        const char* name;
        const char* key;
        DefaultsValue value;
        std::function<bool(const PanelContentPlan&)> holds;
    };
    // Some stored modes contain letters outside ASCII and are therefore QStringLiteral values,
    // while the keys are plain enough for fromLatin1(). The quit cases compare the whole setting,
    // so they also show that storing one half leaves the other at its default.
    const Case cases[] = {
        {"bounded strip", "navigation.compact", DefaultsValue(QStringLiteral("A · Begrenset")),
         [](const PanelContentPlan& p) { return p.metrics.navigation == StripMode::bounded; }},
        {"pages", "navigation.compact", DefaultsValue(QStringLiteral("Som før")),
         [](const PanelContentPlan& p) { return p.metrics.navigation == StripMode::standard; }},
        {"unknown mode reads as endless", "navigation.compact", DefaultsValue(QStringLiteral("C")),
         [](const PanelContentPlan& p) { return p.metrics.navigation == StripMode::circular; }},
        {"centred on open", NavigableStrip::compactCenterOnOpenKey, DefaultsValue(true),
         [](const PanelContentPlan& p) { return p.centerOnOpen; }},
        {"pointer centres", NavigableStrip::centerPointerKey, DefaultsValue(true),
         [](const PanelContentPlan& p) { return p.strip == NavigableStrip::Environment{false, true}; }},
        {"icons grow", IconHoverMotion::enabledKey, DefaultsValue(true),
         [](const PanelContentPlan& p) { return p.motion.enabled && p.motion.scale(true) > 1; }},
        {"icon duration", IconHoverMotion::durationKey, DefaultsValue(120),
         [](const PanelContentPlan& p) { return p.motion.duration == 120; }},
        {"no quit button", QuitHover::enabledKey, DefaultsValue(false),
         [](const PanelContentPlan& p) { return p.quit == QuitHover::Settings(false, QuitHover::defaultDelay); }},
        {"quit delay", QuitHover::delayKey, DefaultsValue(50),
         [](const PanelContentPlan& p) { return p.quit == QuitHover::Settings(true, 50); }},
    };
    const auto items = buildGalleryItems(host.sessionApps, 0);
    const PanelContentPlan plain = presentation.plan(rowStyle(), items, area);
    EXPECT_EQ(plain.metrics, GalleryMetrics(rowStyle(), int(items.size()), area, StripMode::circular));
    EXPECT_FALSE(plain.centerOnOpen);
    EXPECT_EQ(plain.strip, NavigableStrip::Environment{});
    EXPECT_EQ(plain.motion, IconHoverMotion{});
    EXPECT_EQ(plain.quit, QuitHover::Settings());
    EXPECT_EQ(plain.items, items);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for every case, so a value from an earlier case can't make a later one
        // pass.
        MemoryDefaults stored;
        stored.set(QString::fromLatin1(c.key), c.value);
        PanelServices s = services();
        s.defaults = &stored;
        EXPECT_TRUE(c.holds(PanelPresentation(s).plan(rowStyle(), items, area)));
    }
}

// Reduce Motion has to arrive in three places: the environment, the strip and the icon motion,
// which decide about their animation separately.
TEST_F(PresentationTest, PlanTakesTheDisplayOptions) {
    mac.displayOptions().setReduceMotion(true);
    mac.displayOptions().setReduceTransparency(true);
    mac.displayOptions().setIncreaseContrast(true);
    mac.displayOptions().setAppearance(SystemAppearance::dark);
    const PanelContentPlan p = presentation.plan(rowStyle(), {}, area);
    EXPECT_EQ(p.environment, (PanelEnvironment{true, true, true, ColorScheme::dark}));
    EXPECT_TRUE(p.strip.reduceMotion);
    EXPECT_TRUE(p.motion.reduceMotion);
    // Without display options: the default environment.
    PanelServices s = services();
    // A null display is allowed and gives the default environment, although the simulated Mac
    // still has these options switched on.
    s.display = nullptr;
    EXPECT_EQ(PanelPresentation(s).plan(rowStyle(), {}, area).environment, PanelEnvironment{});
}

// Gallery and focus are shown as a row, while a grid stays a grid. Titles follow the layout that
// was asked for, not the one shown: a gallery becomes a row but still gets no titles, and a real
// row gets them only when its names are shown.
TEST_F(PresentationTest, BoardsShowAsTheRowAndTitlesFollowTheStyleAsGiven) {
    struct Case {
        GalleryStyle::Layout layout;
        GalleryStyle::Names names;
        GalleryStyle::Layout shown;
        bool titles;
    };
    using L = GalleryStyle::Layout;
    using N = GalleryStyle::Names;
    for (const Case& c : {Case{L::row, N::all, L::row, true}, Case{L::row, N::none, L::row, false},
                          Case{L::grid, N::all, L::grid, false}, Case{L::gallery, N::all, L::row, false},
                          Case{L::focus, N::selected, L::row, false}}) {
        SCOPED_TRACE(rawValue(c.layout).toStdString());
        GalleryStyle style = titledRow();
        style.layout = c.layout;
        style.names = c.names;
        const PanelContentPlan p = presentation.plan(style, buildGalleryItems(host.sessionApps, 0), area);
        EXPECT_EQ(p.style.layout, c.shown);
        // Measured from the style in the plan, after the change to a row; the style as given would
        // describe another layout.
        EXPECT_EQ(p.metrics.size, GalleryMetrics(p.style, int(p.items.size()), area, StripMode::circular).size);
        EXPECT_EQ(p.windowTitles, c.titles);
    }
}

// The host's values are set away from their defaults, so a plan that ignored one of them would not
// match.
TEST_F(PresentationTest, SessionPlanHasTheHostsTilesSelectionAndConfirmation) {
    host.originPid = host.sessionApps[1]->processIdentifier();
    GallerySelection s;
    s.index = 2;
    // Differs from the index, so the comparison below fails if the plan carries over only the
    // wrapped position.
    s.unwrappedIndex = 12;
    host.selection.setValue(s);
    host.onRelease = false;
    host.confirmation = QStringLiteral("Klikk");
    const PanelContentPlan p = presentation.plan(host, host.sessionApps, rowStyle(), area);
    EXPECT_EQ(p.items, buildGalleryItems(host.sessionApps, host.originPid));
    EXPECT_EQ(p.selection, s);
    EXPECT_FALSE(p.autoSelect);
    EXPECT_EQ(p.confirmation, QStringLiteral("Klikk"));
    // Planning reads no badges; they come later through watch().
    EXPECT_TRUE(p.badges.empty());
    EXPECT_FALSE(p.preview);
}

// The stored settings and Reduce Motion are set to values that would show in an ordinary plan, so
// a preview that read them would differ from the expected one.
TEST_F(PresentationTest, PreviewIsBuiltFromTheStyleAlone) {
    // Whatever is stored and shown around it.
    defaults.set(QStringLiteral("navigation.compact"), QStringLiteral("A · Begrenset"));
    defaults.set(QString::fromLatin1(NavigableStrip::compactCenterOnOpenKey), true);
    defaults.set(QString::fromLatin1(QuitHover::enabledKey), false);
    mac.displayOptions().setReduceMotion(true);
    const GalleryStyle style = titledRow();
    const auto samples = buildGalleryItems(host.sessionApps, 0);
    const PanelContentPlan p = PanelPresentation::preview(style, samples, area);
    // Without services there is nothing to read, so this plan rests on its defaults. A preview is
    // that plan with two changes: it is marked as a preview and never asks for window titles,
    // although this style would.
    PanelContentPlan expected = PanelPresentation(PanelServices{}).plan(style, samples, area);
    expected.preview = true;
    expected.windowTitles = false;
    EXPECT_EQ(p, expected);
    EXPECT_EQ(p.metrics, GalleryMetrics(style, int(samples.size()), area, StripMode::circular));
    EXPECT_FALSE(p.centerOnOpen);
    EXPECT_EQ(p.environment, PanelEnvironment{});
    EXPECT_TRUE(p.surface().preview);
}

// Needs no fixture, as the surface is worked out from the plan's own fields. Either a preview or
// an embedded panel is drawn as a preview, and a fixed scheme in the style wins over the
// environment: light stays light when the system is dark.
TEST(PanelContentPlan, SurfaceFromPreviewAndEnvironment) {
    struct Case {
        bool preview;
        bool embedded;
        PanelEnvironment environment;
        PanelFinish::Scheme scheme;
        bool drawnAsPreview;
        ColorScheme surrounding;
    };
    using S = PanelFinish::Scheme;
    const Case cases[] = {
        {false, false, {}, S::automatic, false, ColorScheme::light},
        {true, false, {}, S::automatic, true, ColorScheme::light},
        {false, true, {}, S::automatic, true, ColorScheme::light},
        {false, false, {false, true, true, ColorScheme::dark}, S::automatic, false, ColorScheme::dark},
        {false, false, {false, false, false, ColorScheme::dark}, S::light, false, ColorScheme::light},
    };
    for (const auto& c : cases) {
        PanelContentPlan p;
        p.preview = c.preview;
        p.embedded = c.embedded;
        p.environment = c.environment;
        p.style.finish.scheme = c.scheme;
        const GallerySurface s = p.surface();
        EXPECT_EQ(s.preview, c.drawnAsPreview);
        EXPECT_EQ(s.opaque, c.environment.reduceTransparency);
        EXPECT_EQ(s.increasedContrast, c.environment.increaseContrast);
        EXPECT_EQ(s.scheme, c.surrounding);
        EXPECT_EQ(s.style, p.style);
        // The surface may choose a scheme for its content; when it doesn't, the surrounding one
        // applies.
        EXPECT_EQ(p.scheme(), s.plan().contentScheme.value_or(c.surrounding));
    }
}

TEST_F(PresentationTest, FadesAndTheStripsSettingsAreReadWhenAsked) {
    defaults.set(QString::fromLatin1(PanelFade::fadeInKey), 200);
    // Stored as milliseconds, returned as seconds: 200 becomes 0.2. The fade-out was not stored
    // and keeps its default of 0.1.
    EXPECT_EQ(presentation.fades(), (PanelFade::Timings{0.2, 0.1}));
    defaults.set(QString::fromLatin1(NavigableStrip::centerPointerKey), true);
    EXPECT_EQ(presentation.stripEnvironment(), (NavigableStrip::Environment{false, true}));
    // Reduce Motion counts from the moment it is on, before the display's notice arrives.
    mac.displayOptions().setReduceMotion(true);
    // Reduce Motion overrides the stored 200 ms as well as the default, so both fades take no
    // time.
    EXPECT_EQ(presentation.fades(), (PanelFade::Timings{0, 0}));
    EXPECT_EQ(presentation.stripEnvironment(), (NavigableStrip::Environment{true, true}));
    EXPECT_EQ(PanelPresentation(PanelServices{}).fades(), PanelFade::Timings{});
}

// Five writes give four reports. Writing 50 a second time is reported again, since values are not
// compared with the last ones, while the fade key belongs to another setting and is passed over.
// Removing the enabled key brings back its default, true, and keeps the stored delay of 50.
TEST_F(PresentationTest, QuitSettingsArePublishedOnEveryWrite) {
    std::vector<QuitHover::Settings> published;
    QObject::connect(&presentation, &PanelPresentation::quitSettingsChanged,
                     [&](const QuitHover::Settings& s) { published.push_back(s); });
    defaults.set(QString::fromLatin1(QuitHover::enabledKey), false);
    defaults.set(QString::fromLatin1(QuitHover::delayKey), 50);
    defaults.set(QString::fromLatin1(QuitHover::delayKey), 50);
    defaults.set(QStringLiteral("switcher.fadeInMS"), 50);
    defaults.remove(QString::fromLatin1(QuitHover::enabledKey));
    EXPECT_EQ(published, (std::vector<QuitHover::Settings>{
                             {false, 180}, {false, 50}, {false, 50}, {true, 50}}));
}

TEST_F(PresentationTest, AWatchedRowGetsItsBadgesAndTitlesUntilItIsLeft) {
    const int mail = indexOf(QStringLiteral("Mail"));
    // Stops here if the app is missing, because -1 would be cast to a huge index below.
    ASSERT_GE(mail, 0);
    std::vector<AppBadges> badges;
    std::vector<std::vector<GalleryItem>> titled;
    QObject::connect(&presentation, &PanelPresentation::badgesChanged, [&](const AppBadges& b) { badges.push_back(b); });
    QObject::connect(&presentation, &PanelPresentation::itemsChanged,
                     [&](const std::vector<GalleryItem>& items) { titled.push_back(items); });

    const PanelContentPlan plan = presentation.plan(host, host.sessionApps, titledRow(), area);
    // Starts two things: a badge reader that goes on until stopWatching(), and a task that reads
    // the titles once. Both publish through signals, so nothing has arrived until the executor
    // runs.
    presentation.watch(plan, host.sessionApps);
    ASSERT_TRUE(presentation.badges());
    EXPECT_TRUE(presentation.badges()->isRunning());
    EXPECT_TRUE(presentation.titleTask().valid());
    runtime.runUntilIdle();
    ASSERT_FALSE(badges.empty());
    EXPECT_EQ(badges.back().at(mail), AppBadge::label(QStringLiteral("3")));
    ASSERT_EQ(titled.size(), 1u);
    // The signal carries the full list and not just the changed tiles, so a receiver can replace
    // its items and the indices still match.
    ASSERT_EQ(titled[0].size(), plan.items.size());
    EXPECT_EQ(titled[0][std::size_t(mail)].name, QStringLiteral("Innboks – 3 uleste"));

    // Read again every second while watched.
    mac.desktop().setBadge(host.sessionApps[std::size_t(mail)]->processIdentifier(), QStringLiteral("9"));
    runtime.advance(1s);
    EXPECT_EQ(badges.back().at(mail), AppBadge::label(QStringLiteral("9")));

    presentation.stopWatching();
    EXPECT_FALSE(presentation.badges());
    const auto seen = badges.size();
    mac.desktop().setBadge(host.sessionApps[std::size_t(mail)]->processIdentifier(), QStringLiteral("4"));
    // Two seconds would be time for two more readings. The count stays the same, so the new badge
    // "4" was never published.
    runtime.advance(2s);
    EXPECT_EQ(badges.size(), seen);
}

// Checks both ways to get no titles: a row that doesn't ask for them starts no task, and a row
// that is left drops the task it started.
TEST_F(PresentationTest, TitlesOnlyForATitledRowAndNeverForOneLeftEarly) {
    std::vector<std::vector<GalleryItem>> titled;
    QObject::connect(&presentation, &PanelPresentation::itemsChanged,
                     [&](const std::vector<GalleryItem>& items) { titled.push_back(items); });
    presentation.watch(presentation.plan(host, host.sessionApps, rowStyle(), area), host.sessionApps);
    EXPECT_FALSE(presentation.titleTask().valid());
    runtime.runUntilIdle();
    EXPECT_TRUE(titled.empty());

    // A titled row left before its titles are read, then a new row watched at once.
    presentation.watch(presentation.plan(host, host.sessionApps, titledRow(), area), host.sessionApps);
    // The executor has not run since the watch began, so the titles are still unread. They must
    // not turn up later, when the next row is on show and their indices may belong to other apps.
    presentation.stopWatching();
    presentation.watch(presentation.plan(host, host.sessionApps, rowStyle(), area), host.sessionApps);
    runtime.runUntilIdle();
    EXPECT_TRUE(titled.empty());
}

// Badges and titles both depend on the accessibility service. With a null pointer, watch() starts
// neither the reader nor the title task, even though this row asks for titles.
TEST_F(PresentationTest, WithoutAccessibilityNothingIsRead) {
    PanelServices s = services();
    s.accessibility = nullptr;
    PanelPresentation bare(s);
    bare.watch(bare.plan(host, host.sessionApps, titledRow(), area), host.sessionApps);
    EXPECT_FALSE(bare.badges());
    EXPECT_FALSE(bare.titleTask().valid());
}

}  // namespace
}  // namespace ovinta::test
