/*
 * Exercises screen capture on the simulated Mac: when an image arrives, what makes it fail, what
 * the list of shareable windows holds and how permission affects both. A request answers through a
 * callback, so a test asks first, then moves the virtual runtime forward and looks at the result.
 * The desktop object behind the capture is where tests set the delay, the faults and the
 * permission, and where they read the counts of captures and prompts.
 */
#include "sim_scenario_fixture.h"

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

class CaptureTest : public SimMacTest {
protected:
    ScreenCapture& capture = mac.screenCapture();

    struct Result {
        bool done = false;
        std::optional<QImage> image;
        QString error;
    };
    // The callback shares ownership of the result, so it has somewhere to write even if the test
    // has dropped its own pointer by then. Until it runs, done stays false, which tells a pending
    // capture from one that failed.
    std::shared_ptr<Result> take(CaptureFilter filter, int width = 540, int height = 368) {
        auto result = std::make_shared<Result>();
        CaptureConfiguration configuration;
        configuration.width = width;
        configuration.height = height;
        configuration.nominalResolution = true;
        capture.captureImage(filter, configuration, [result](std::optional<QImage> image, QString error) {
            result->done = true;
            result->image = std::move(image);
            result->error = std::move(error);
        });
        return result;
    }
};

TEST_F(CaptureTest, AnImageArrivesAfterTheCaptureDelay) {
    mac.desktop().setCaptureDelay(40ms);
    auto result = take(CaptureFilter::window(1201));
    EXPECT_FALSE(result->done);
    // Running until idle does not move the clock, so the 40 ms delay is still whole here; 39 ms
    // leaves it one short and the last millisecond completes it.
    runtime.runUntilIdle();
    EXPECT_FALSE(result->done);
    runtime.advance(39ms);
    EXPECT_FALSE(result->done);
    runtime.advance(1ms);
    ASSERT_TRUE(result->done);
    ASSERT_TRUE(result->image);
    EXPECT_EQ(result->image->size(), QSize(540, 368));
    EXPECT_EQ(mac.desktop().captureCount(), 1);
}

TEST_F(CaptureTest, CapturesFail) {
    struct Case {
        const char* what;
        std::function<void(SimDesktop&)> fault;
        CaptureFilter filter;
    };
    const Case cases[] = {
        {"permission revoked", [](SimDesktop& d) { d.setScreenRecordingGranted(false); }, CaptureFilter::window(1201)},
        {"every capture fails", [](SimDesktop& d) { d.setCaptureFails(true); }, CaptureFilter::window(1201)},
        {"this window fails", [](SimDesktop& d) { d.setWindowCaptureFails(1201, true); }, CaptureFilter::window(1201)},
        {"window closed meanwhile", [](SimDesktop& d) { d.closeWindow(1201); }, CaptureFilter::window(1201)},
        {"minimized window", [](SimDesktop&) {}, CaptureFilter::window(1702)},
        {"unknown display", [](SimDesktop&) {}, CaptureFilter::display(9)},
    };
    // The scenario is loaded anew for each case, because a fault left from an earlier one, such as
    // the revoked permission, would make the later captures fail for the wrong reason.
    for (const auto& c : cases) {
        mac.loadFile(defaultScenario());
        mac.desktop().setCaptureDelay(10ms);
        auto result = take(c.filter);
        c.fault(mac.desktop());  // after the request: the state when the image is due counts
        runtime.advance(10ms);
        ASSERT_TRUE(result->done) << c.what;
        EXPECT_FALSE(result->image) << c.what;
        EXPECT_FALSE(result->error.isEmpty()) << c.what;
    }
}

TEST_F(CaptureTest, ShareableContentAndPermission) {
    std::optional<ShareableContent> content;
    QString error;
    bool done = false;
    auto ask = [&] {
        done = false;
        capture.shareableContent(true, false, [&](std::optional<ShareableContent> c, QString e) {
            content = std::move(c);
            error = std::move(e);
            done = true;
        });
        runtime.runUntilIdle();
    };
    ask();
    ASSERT_TRUE(done && content);
    EXPECT_EQ(content->displays.size(), 2u);
    auto w = std::find_if(content->windows.begin(), content->windows.end(), [](auto& w) { return w.windowID == 1702; });
    ASSERT_NE(w, content->windows.end()) << "off-screen windows are included when asked";
    EXPECT_FALSE(w->onScreen);
    EXPECT_EQ(w->ownerPID, pidOf("com.apple.Terminal"));
    EXPECT_EQ(w->frame, QRectF(440, 340, 740, 480));
    EXPECT_TRUE(std::none_of(content->windows.begin(), content->windows.end(),
                             [](auto& w) { return w.layer <= windowLevel(WindowLevelKey::desktopIcon); }));

    mac.desktop().setScreenRecordingGranted(false);
    EXPECT_FALSE(capture.preflightAccess());
    // Asking whether access is there must not prompt the user; requestAccess() below raises the
    // count to 1.
    EXPECT_EQ(mac.desktop().screenRecordingPromptCount(), 0);
    EXPECT_FALSE(capture.requestAccess());
    EXPECT_EQ(mac.desktop().screenRecordingPromptCount(), 1);
    // ask() resets done but not content, so the empty content shows that the callback replaced the
    // list from the first call.
    ask();
    EXPECT_FALSE(content);
    EXPECT_FALSE(error.isEmpty());
    mac.desktop().setScreenRecordingGranted(true);
    EXPECT_TRUE(capture.preflightAccess());
}

TEST_F(CaptureTest, ADisplayImageShowsItsWindows) {
    auto result = take(CaptureFilter::display(1), 756, 491);
    runtime.runUntilIdle();
    ASSERT_TRUE(result->image);
    // Safari's title bar in its colour near the top of its window (60, 60 in points, half scale).
    EXPECT_EQ(result->image->pixelColor(300, 32), QColor("#0A84FF"));
}

}  // namespace
}  // namespace ovinta::test
