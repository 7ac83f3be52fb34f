// The About page as values: the column's width and the card's measures, the artwork chosen, the
// button's title, and the brand movie's play-once rule on the recording player.
#include "platform/sim/sim_media_player.h"
#include "settings/about_ovinta.h"
#include "settings/ovinta_pulse.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Layout = AboutOvinta::Layout;
using Artwork = AboutOvinta::Artwork;

TEST(AboutOvintaTest, TheColumnIsTheRoomLessTheMarginsUpTo740) {
    struct Case {
        double available;
        double w;
    };
    // The margins take 44 in all: 600 leaves 556, and 784 leaves exactly 740, where the cap
    // begins. At 30 the rest would be negative, so the width stops at 0.
    for (const Case& c : {Case{600, 556}, Case{1000, 740}, Case{784, 740}, Case{30, 0}}) {
        SCOPED_TRACE(c.available);
        EXPECT_DOUBLE_EQ(Layout::make(c.available).w, c.w);
    }
    const Layout l = Layout::make(1000);
    // The measures are shares of the capped column width, 740, and not of the 1000 available; the
    // text width, for example, is 0.48 * 740 = 355.2.
    EXPECT_DOUBLE_EQ(l.textLeading, 0.065 * 740);
    EXPECT_DOUBLE_EQ(l.textWidth, 0.48 * 740);
    EXPECT_DOUBLE_EQ(l.textSpacing, 0.055 * 740);
    EXPECT_DOUBLE_EQ(l.signatureWidth, 0.23 * 740);
    EXPECT_DOUBLE_EQ(l.taglineSize, 0.052 * 740);
    EXPECT_DOUBLE_EQ(l.artworkWidth, 0.52 * 740);
    EXPECT_DOUBLE_EQ(l.artworkHeight, 0.44 * 740);
}

TEST(AboutOvintaTest, TheArtworkFallsBackFromMovieToStillToNothing) {
    struct Case {
        const char* name;
        bool reduced, movie, still;
        Artwork expected;
    };
    // The movie wins when there is one and motion is not reduced, even without a still. Otherwise
    // the still is used if there is one, so reduced motion with a movie alone leaves nothing.
    const Case cases[] = {
        {"movie", false, true, true, Artwork::movie},
        {"Reduce Motion", true, true, true, Artwork::still},
        {"no movie", false, false, true, Artwork::still},
        {"movie without still", false, true, false, Artwork::movie},
        {"Reduce Motion without still", true, true, false, Artwork::none},
        {"nothing", false, false, false, Artwork::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AboutOvinta about;
        about.reducedMotion = c.reduced;
        // The fields keep their defaults when a case lacks the movie or the still, and those
        // defaults count as absent.
        if (c.movie) about.brand.motion = QStringLiteral("/x/Ovinta.mp4");
        if (c.still) about.brand.ember = QImage(4, 4, QImage::Format_ARGB32);
        EXPECT_EQ(about.artwork(), c.expected);
    }
}

TEST(AboutOvintaTest, TextsAndTheWordMarksFallback) {
    AboutOvinta about;
    about.destination = SettingsPage::behavior;
    EXPECT_EQ(about.buttonTitle(), "Åpne Oppførsel");
    about.destination = SettingsPage::lid;
    EXPECT_TRUE(about.buttonTitle().startsWith("Åpne "));
    // Without a version the line keeps its trailing space, since the number is simply appended.
    EXPECT_EQ(about.versionLine(), "Versjon ");
    about.brand.version = QStringLiteral("1.2");
    EXPECT_EQ(about.versionLine(), "Versjon 1.2");
    EXPECT_FALSE(about.showsSignature());
    about.brand.signature = QImage(4, 4, QImage::Format_ARGB32);
    EXPECT_TRUE(about.showsSignature());
}

TEST(OvintaPulseTest, PlaysOnceTheFirstTimeItsWindowIsKey) {
    // The steps turn into calls in the switch below. The two joins differ in the second argument
    // of movedToWindow(), which tells whether the window is key already, and leave passes false
    // for both.
    enum Step { joinNotKey, joinKey, becomeKey, leave, remove };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int plays;
        bool playing;
    };
    // In the third case the first becomeKey starts the movie, and the two later ones and the
    // joinKey find it started, so the count stays at 1. A becomeKey counts only while the pulse is
    // in a window and has not been removed.
    const Case cases[] = {
        {"in a window that is not key", {joinNotKey}, 0, false},
        {"that window becomes key", {joinNotKey, becomeKey}, 1, true},
        {"later key changes", {joinNotKey, becomeKey, becomeKey, joinKey, becomeKey}, 1, true},
        {"opening in the key window", {joinKey}, 1, true},
        {"not in a window", {becomeKey}, 0, false},
        {"after leaving its window", {joinNotKey, leave, becomeKey}, 0, false},
        {"removed before the window was key", {joinNotKey, remove, becomeKey}, 0, false},
        {"removed while playing", {joinKey, remove}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own service, so the play count starts from zero.
        SimMediaPlayerService media;
        OvintaPulse pulse(media, QStringLiteral("/x/Ovinta.mp4"));
        // The player is opened on construction, before any window is involved; the steps decide
        // only whether it plays.
        ASSERT_EQ(media.opened().size(), 1u);
        EXPECT_EQ(media.last()->url, QUrl::fromLocalFile("/x/Ovinta.mp4"));
        for (Step s : c.steps) {
            switch (s) {
            case joinNotKey: pulse.movedToWindow(true, false); break;
            case joinKey: pulse.movedToWindow(true, true); break;
            case becomeKey: pulse.windowBecameKey(); break;
            case leave: pulse.movedToWindow(false, false); break;
            case remove: pulse.remove(); break;
            }
        }
        EXPECT_EQ(media.last()->count("play"), c.plays);
        EXPECT_EQ(media.last()->playing, c.playing);
        // This records that the movie was once started, not that it is running: the last case ends
        // with playing false and started() true.
        EXPECT_EQ(pulse.started(), c.plays > 0);
    }
}

TEST(OvintaPulseTest, RemovalPausesAndDropsTheItem) {
    SimMediaPlayerService media;
    OvintaPulse pulse(media, QStringLiteral("/x/Ovinta.mp4"));
    pulse.movedToWindow(true, true);
    pulse.remove();
    // The whole call list is compared, so the order counts: the movie is paused before its item is
    // dropped, and nothing else is called.
    EXPECT_EQ(media.last()->calls, QStringList({"play", "pause", "removeCurrentItem"}));
    EXPECT_FALSE(media.last()->hasItem);
    // After removal the pulse no longer watches for its window becoming key, so a later change
    // cannot start it again.
    EXPECT_FALSE(pulse.observing());
}

}  // namespace
}  // namespace ovinta::test
