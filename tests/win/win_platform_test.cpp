// The Win32 backend with real windows (run under a display): the message loop
// and its notifications, timers, the window's title, client size, icon and
// close button, WIC decoding of the program's icon, and the web view's failure
// where WebView2 is missing.
#include "win/win_platform.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "win/wide_text.h"

namespace brimle {
namespace {

// Each test builds a WinPlatform from the same options and calls create_event_loop before any
// other platform call. In the loop test, Recorder is the handler given to run_loop. Its on_ready
// lambda creates the window, reads its title, client rect and big icon back through Win32, posts
// WM_CLOSE and starts a timer. Its on_wait lambda ends the loop only after the timer has fired.
// read_file loads a whole file in binary mode and yields an empty string if it cannot be opened.
std::string read_file(const char *path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `on_ready` at the first loop-ready notification and records what the
// loop delivers.
class Recorder final : public EventHandler {
public:
  std::function<void()> on_ready;
  std::function<void()> on_wait;
  // Kept in delivery order and compared with an exact list, so a repeated exit or a stray
  // notification fails the loop test.
  std::vector<std::string> seen;
  int waits = 0;

  void on_loop_ready() override {
    seen.push_back("ready");
    if (on_ready)
      on_ready();
  }
  void on_window_event(WindowEvent event) override {
    // Every event other than CloseRequested is recorded as "other", so an unexpected event shows
    // up in the comparison instead of being dropped.
    seen.push_back(event == WindowEvent::CloseRequested ? "close requested"
                                                        : "other");
  }
  void on_about_to_wait() override {
    // Only counted, not added to seen, because it fires after each pass of the loop and its number
    // varies.
    ++waits;
    if (on_wait)
      on_wait();
  }
  void on_loop_exit() override { seen.push_back("exit"); }
  void on_end_requested() override { seen.push_back("end requested"); }
  void on_started_again() override { seen.push_back("started again"); }
  // Notifications outside these tests are accepted and ignored.
  void on_zoom_key(ZoomKey) override {}
  void on_page_ended() override {}
  void on_page_message(const PageMessage &, PageReply) override {}
};

WinPlatform::Options test_options() {
  return {"砾晶计算器", L"brimle-calculator-test"};
}

TEST(WinEventLoop,
     DeliversReadyThenTheCloseButtonThenExitOnceAndTimersOnTheMainThread) {
  WinPlatform platform(test_options());
  const Status loop = platform.create_event_loop();
  ASSERT_TRUE(loop) << loop.error();
  Recorder recorder;
  std::unique_ptr<Window> window;
  std::string title;
  RECT client{};
  bool has_icon = false;
  const DWORD main_thread = GetCurrentThreadId();
  DWORD timer_thread = 0;
  recorder.on_ready = [&] {
    // A 2x2 RGBA image needs 2 * 2 * 4 = 16 bytes, here all set to 200.
    RgbaImage icon{2, 2, std::vector<std::uint8_t>(16, 200)};
    auto created = platform.create_window(
        WindowOptions{"砾晶计算器1.1.0", 1120, 770, icon, Rgb{15, 23, 42}});
    ASSERT_TRUE(created) << created.error();
    window = std::move(*created);
    // The lookup uses the widened UTF-8 title, so it only succeeds if the window's title survived
    // the conversion.
    HWND handle = FindWindowW(nullptr, widen("砾晶计算器1.1.0").c_str());
    ASSERT_NE(handle, nullptr);
    wchar_t text[64] = {};
    GetWindowTextW(handle, text, 64);
    title = narrow(text);
    GetClientRect(handle, &client);
    has_icon = SendMessageW(handle, WM_GETICON, ICON_BIG, 0) != 0;
    // The close button: the launcher is asked, the window stays until it
    // decides.
    PostMessageW(handle, WM_CLOSE, 0, 0);
    // The callback stores its thread id, which the test later compares with the thread that runs
    // the loop.
    platform.start_timer(30, [&] { timer_thread = GetCurrentThreadId(); });
  };
  // Once the timer has fired and every pending message is handled, the launcher
  // asks to leave.
  recorder.on_wait = [&] {
    // Leaving before the timer fires would end the loop with timer_thread still 0.
    if (timer_thread == 0)
      return;
    platform.request_exit();
    platform.request_exit(); // a second request changes nothing
  };

  EXPECT_TRUE(platform.run_loop(recorder));

  // WM_CLOSE yields one notification and leaves the window open, and the two exit requests yield a
  // single exit.
  EXPECT_EQ(recorder.seen,
            (std::vector<std::string>{"ready", "close requested", "exit"}));
  EXPECT_EQ(timer_thread, main_thread);
  EXPECT_EQ(title, "砾晶计算器1.1.0");
  const UINT dpi = GetDpiForSystem();
  // The client area is sized in physical pixels: at 144 dpi, MulDiv(1120, 144, 96) gives 1680 and
  // MulDiv(770, 144, 96) gives 1155.
  EXPECT_EQ(client.right, MulDiv(1120, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(770, dpi, 96));
  EXPECT_TRUE(has_icon);
}

TEST(WinIconDecoder, ReadsTheSixImagesAndDecodesThePngsToRgba) {
  WinPlatform platform(test_options());
  const Status loop = platform.create_event_loop();
  ASSERT_TRUE(loop) << loop.error(); // COM for WIC
  const std::string ico = read_file(BRIMLE_ICON_FILE);
  auto entries = platform.read_icon_directory(ByteView(ico));
  ASSERT_TRUE(entries) << entries.error();
  std::vector<int> sizes;
  for (const IconEntry &entry : *entries)
    sizes.push_back(entry.width * 1000 + entry.height);
  EXPECT_EQ(sizes,
            (std::vector<int>{16016, 32032, 48048, 64064, 128128, 256256}));
  // Decodes the first entry and the last entry, the smallest and the largest.
  for (std::size_t index : {std::size_t{0}, std::size_t{5}}) {
    auto image = platform.decode_icon_entry(ByteView(ico), index);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, (*entries)[index].width);
    EXPECT_EQ(image->pixels.size(),
              static_cast<std::size_t>(image->width) * image->height * 4);
    bool opaque_somewhere = false;
    bool clear_somewhere = false;
    // Alpha is every fourth byte, starting at offset 3.
    for (std::size_t i = 3; i < image->pixels.size(); i += 4) {
      opaque_somewhere = opaque_somewhere || image->pixels[i] == 255;
      clear_somewhere = clear_somewhere || image->pixels[i] == 0;
    }
    EXPECT_TRUE(opaque_somewhere && clear_somewhere)
        << "alpha kept: a round icon on a clear square";
  }
  // Six entries need a 6 + 6 * 16 = 102 byte directory, so 200 bytes keep the directory but cut
  // off the data of entry 5.
  const std::string broken = ico.substr(0, 200);
  EXPECT_FALSE(platform.decode_icon_entry(ByteView(broken), 5));
}

TEST(WinWebView, FailsWithTheReasonWhereWebView2IsMissing) {
  // The test is only meaningful where the loader can be neither found nor loaded.
  if (GetModuleHandleW(L"WebView2Loader.dll") ||
      LoadLibraryW(L"WebView2Loader.dll"))
    GTEST_SKIP() << "WebView2 is installed here";
  WinPlatform platform(test_options());
  const Status loop = platform.create_event_loop();
  ASSERT_TRUE(loop) << loop.error();
  auto window = platform.create_window(
      WindowOptions{"砾晶计算器1.1.0", 400, 300, std::nullopt, Rgb{}});
  ASSERT_TRUE(window) << window.error();
  auto view = platform.build_web_view(
      **window, WebViewOptions{"file:///C:/x/app_1.html", Rgb{}, 1.0});
  ASSERT_FALSE(view);
  // rfind at position 0 returns 0 only when the error starts with the DLL's name.
  EXPECT_EQ(view.error().rfind("WebView2Loader.dll", 0), 0u) << view.error();
}

} // namespace
} // namespace brimle
