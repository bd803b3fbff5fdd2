// The GTK backend's event loop and window on a real display (Xvfb in tools/test.sh): the
// notifications arrive in the launcher's order and a close request ends the loop once.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gtk/compat.h"
#include "gtk/gtk_platform.h"

namespace brimle {
namespace {

// Returns the last toplevel whose title matches, or null; only the list is freed, not the windows
// in it.
GtkWindow* find_toplevel(const char* title) {
  GtkWindow* found = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    const char* t = gtk_window_get_title(GTK_WINDOW(item->data));
    if (t && std::string(t) == title) found = GTK_WINDOW(item->data);
  }
  g_list_free(toplevels);
  return found;
}

// Opens a window when the loop is ready; when the loop first goes idle, asks the window to close as
// its close button does.
class ClosingHandler final : public EventHandler {
 public:
  explicit ClosingHandler(GtkPlatform& platform) : platform_(platform) {}

  void on_loop_ready() override {
    log.push_back("ready");
    // The 2 x 2 icon needs 2 * 2 * 4 = 16 RGBA bytes; the title is what find_toplevel uses to
    // reach the GTK window behind the abstract Window.
    WindowOptions options{"窗口测试", 320, 200, RgbaImage{2, 2, std::vector<std::uint8_t>(16, 0xff)},
                          Rgb{0x12, 0x34, 0x56}};
    auto created = platform_.create_window(options);
    ASSERT_TRUE(created) << created.error();
    window = std::move(*created);
    GtkWindow* gtk_window = find_toplevel("窗口测试");
    ASSERT_NE(gtk_window, nullptr);
    gtk_window_get_default_size(gtk_window, &width, &height);
    has_icon = gtk_window_get_icon(gtk_window) != nullptr;
    cairo_pattern_t* background = gtk_compat::window_background(gtk_widget_get_window(GTK_WIDGET(gtk_window)));
    double r = 0, g = 0, b = 0, a = 0;
    // Cairo gives channels as doubles from 0 to 1, rounded back to bytes: 0x34 is 52, read as
    // about 0.2039, times 255 plus 0.5 is 52.5, truncated to 52.
    if (background && cairo_pattern_get_rgba(background, &r, &g, &b, &a) == CAIRO_STATUS_SUCCESS)
      backdrop = {static_cast<std::uint8_t>(r * 255 + 0.5), static_cast<std::uint8_t>(g * 255 + 0.5),
                  static_cast<std::uint8_t>(b * 255 + 0.5)};
    // A non-null pointer is what lets on_about_to_wait schedule the close; before the window
    // exists it does nothing.
    gtk_window_ = gtk_window;
  }
  void on_window_event(WindowEvent event) override {
    if (event != WindowEvent::CloseRequested) return;
    log.push_back("close");
    // The exit request is the only thing that ends the loop in this test, so a missing
    // CloseRequested would leave it running.
    platform_.request_exit();
  }
  // Once the loop has gone idle with the window shown, the user closes it.
  void on_about_to_wait() override {
    ++waits;
    // The loop goes idle many times; the flag keeps it to one scheduled close.
    if (!gtk_window_ || close_scheduled_) return;
    close_scheduled_ = true;
    // gtk_window_close requests a close as a close button does, so the backend has to turn it into
    // CloseRequested itself.
    g_idle_add(
        [](gpointer w) {
          // The captureless lambda converts to the plain function pointer g_idle_add needs, and
          // returning G_SOURCE_REMOVE runs it once.
          gtk_window_close(GTK_WINDOW(w));
          return G_SOURCE_REMOVE;
        },
        gtk_window_);
    // A source added while the loop prepares to sleep does not wake it by itself.
    g_main_context_wakeup(nullptr);
  }
  void on_loop_exit() override { log.push_back("exit"); }
  void on_end_requested() override { log.push_back("end"); }
  void on_started_again() override { log.push_back("again"); }
  void on_zoom_key(ZoomKey) override { log.push_back("zoom"); }
  void on_page_message(const PageMessage&, PageReply) override { log.push_back("message"); }
  void on_page_ended() override { log.push_back("page ended"); }

  std::vector<std::string> log;
  std::unique_ptr<Window> window;
  Rgb backdrop;
  int waits = 0;
  int width = 0;
  int height = 0;
  bool has_icon = false;

 private:
  GtkPlatform& platform_;
  GtkWindow* gtk_window_ = nullptr;
  bool close_scheduled_ = false;
};

TEST(GtkEventLoop, DeliversReadyThenCloseThenOneExitAndReturnsSuccess) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tools/test.sh runs this under Xvfb)";
  // The program name given here is what g_get_prgname must report after the run.
  GtkPlatform platform({"brimle-calculator-test", "test", "org.brimle.CalculatorTest", false});
  ASSERT_TRUE(platform.create_event_loop());
  ClosingHandler handler(platform);

  const Status run = platform.run_loop(handler);

  EXPECT_TRUE(run) << run.error();
  // Any other notification, such as an end request, would appear in the log and break this exact
  // order.
  EXPECT_EQ(handler.log, (std::vector<std::string>{"ready", "close", "exit"}));
  EXPECT_GT(handler.waits, 0);
  EXPECT_EQ(handler.width, 320);
  EXPECT_EQ(handler.height, 200);
  EXPECT_TRUE(handler.has_icon);
  EXPECT_EQ(handler.backdrop, (Rgb{0x12, 0x34, 0x56}))
      << "the display server fills the window with the page's backdrop";
  EXPECT_STREQ(g_get_prgname(), "brimle-calculator-test") << "fixes where WebKit keeps the page's storage";
  ASSERT_NE(find_toplevel("窗口测试"), nullptr) << "the window stays until the launcher releases it";
  // The toplevel disappears right after this reset, so releasing the Window is what destroys the
  // GTK window, not the loop's exit.
  handler.window.reset();
  EXPECT_EQ(find_toplevel("窗口测试"), nullptr);
}

// Starts a timer when the loop is ready; the timer sends SIGTERM to this process, as a logout does.
class SignalledHandler final : public EventHandler {
 public:
  explicit SignalledHandler(GtkPlatform& platform) : platform_(platform) {}

  void on_loop_ready() override {
    log.push_back("ready");
    // The 20 ms timer fires from inside the running loop, so the signal arrives while the
    // backend's own handling is in place.
    platform_.start_timer(20, [this] {
      log.push_back("timer");
      // If the backend did not catch SIGTERM during the loop, the default action would end the
      // whole test process here.
      raise(SIGTERM);
    });
  }
  void on_window_event(WindowEvent) override {}
  void on_about_to_wait() override {}
  void on_loop_exit() override { log.push_back("exit"); }
  void on_end_requested() override {
    log.push_back("end");
    // Asking for exit from the end request is what produces the final exit entry in the log.
    platform_.request_exit();
  }
  void on_started_again() override {}
  void on_zoom_key(ZoomKey) override {}
  void on_page_message(const PageMessage&, PageReply) override {}
  void on_page_ended() override {}

  std::vector<std::string> log;

 private:
  GtkPlatform& platform_;
};

TEST(GtkEventLoop, DeliversATerminationSignalAsAnEndRequestAndLeavesItsDefaultActionAfterwards) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (tools/test.sh runs this under Xvfb)";
  GtkPlatform platform({"brimle-calculator-test", "test", "org.brimle.CalculatorTest", false});
  ASSERT_TRUE(platform.create_event_loop());
  SignalledHandler handler(platform);

  const Status run = platform.run_loop(handler);

  EXPECT_TRUE(run) << run.error();
  EXPECT_EQ(handler.log, (std::vector<std::string>{"ready", "timer", "end", "exit"}));
  struct sigaction action {};
  // A null new action makes sigaction only read the current disposition of SIGTERM.
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &action), 0);
  EXPECT_EQ(action.sa_handler, SIG_DFL) << "a message box after the loop must not make the program deaf to SIGTERM";
  sigset_t blocked;
  // With a null set, pthread_sigmask changes nothing and only reports the thread's blocked set.
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &blocked), 0);
  // Each of the three must be out of the blocked set after run_loop returns, so the program can
  // again be ended by them.
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    EXPECT_FALSE(sigismember(&blocked, signal)) << signal << " stays blocked";
}

}  // namespace
}  // namespace brimle
