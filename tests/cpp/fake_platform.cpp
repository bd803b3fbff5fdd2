// The scripted platform used by the launcher tests.
#include "fake_platform.h"

namespace brimle::testing {
namespace {

// Counts itself in the platform's windows_alive from construction to destruction, which is how
// tests see that the launcher released its window; present and hide only bump counters.
class FakeWindow final : public Window {
 public:
  FakeWindow(FakePlatform& platform) : platform_(platform) { ++platform_.windows_alive; }
  ~FakeWindow() override { --platform_.windows_alive; }
  void present() override { ++platform_.windows_presented; }
  void hide() override { ++platform_.windows_hidden; }

 private:
  FakePlatform& platform_;
};

// Forwards every call into the platform's recorded fields; page-function callbacks are stored, not
// called, so the test decides when and how the page answers.
class FakeWebView final : public WebView {
 public:
  explicit FakeWebView(FakePlatform& platform) : platform_(platform) {}
  void call_page_function(const std::string& name, const std::vector<std::string>& args,
                          std::function<void(bool)> done) override {
    platform_.page_calls.push_back({name, args, std::move(done)});
  }
  void cancel_page_dialogs() override { ++platform_.dialogs_cancelled; }
  void set_zoom(double level) override { platform_.zoom_levels.push_back(level); }
  void set_backdrop(Rgb colour) override { platform_.backdrops.push_back(colour); }
  void set_start_text(const std::string& name, const std::string& text) override { platform_.start_texts[name] = text; }
  void reload() override {
    ++platform_.reloads;
    // Copies the start texts at each reload, so a test sees what that load got even if the texts
    // change afterwards.
    platform_.reloaded_with.push_back(platform_.start_texts);
  }

 private:
  FakePlatform& platform_;
};

}  // namespace

void FakePlatform::fire_timers() {
  // A timer's callback may start another; those wait for the next call.
  auto due = std::move(timers);
  // A moved-from vector is valid but unspecified, so clearing it gives callbacks an empty list to
  // append their new timers to.
  timers.clear();
  for (auto& timer : due) timer.second();
}

Status FakePlatform::create_event_loop() {
  if (fail_create_loop) return Status::failure(*fail_create_loop);
  ++loops_created;
  return success();
}

// With no script, plays a user who closes at once: ready, one idle, a close request, then every
// stored page call answered true so the pending save finishes.
Status FakePlatform::run_loop(EventHandler& handler) {
  if (script) {
    script(handler);
  } else {
    handler.on_loop_ready();
    handler.on_about_to_wait();
    handler.on_window_event(WindowEvent::CloseRequested);
    for (auto& call : page_calls) call.answer(true);
  }
  // Like a real loop: once an exit is requested the exit notification comes exactly once.
  if (exit_requests > 0) {
    ++loop_exits;
    handler.on_loop_exit();
  }
  // The failure comes back only after the events and exit notification are delivered, as from a
  // loop that ran and then ended with an error.
  if (fail_run) return Status::failure(*fail_run);
  return success();
}

Result<std::unique_ptr<Window>> FakePlatform::create_window(const WindowOptions& options) {
  if (fail_window) return Result<std::unique_ptr<Window>>::failure(*fail_window);
  windows.push_back(options);
  return Result<std::unique_ptr<Window>>(std::make_unique<FakeWindow>(*this));
}

Result<std::unique_ptr<WebView>> FakePlatform::build_web_view(Window&, const WebViewOptions& options) {
  if (fail_web_view) return Result<std::unique_ptr<WebView>>::failure(*fail_web_view);
  web_views.push_back(options);
  return Result<std::unique_ptr<WebView>>(std::make_unique<FakeWebView>(*this));
}

Result<std::vector<IconEntry>> FakePlatform::read_icon_directory(ByteView) {
  if (fail_icon_directory) return Result<std::vector<IconEntry>>::failure(*fail_icon_directory);
  return icon_entries;
}

Result<RgbaImage> FakePlatform::decode_icon_entry(ByteView, std::size_t index) {
  if (fail_icon_decode) return Result<RgbaImage>::failure(*fail_icon_decode);
  decoded_index = index;
  // A test-set image replaces the generated one whatever index was asked; decoded_index is still
  // recorded first.
  if (decoded_icon) return *decoded_icon;
  // at() throws std::out_of_range for an index past icon_entries instead of reading past the
  // vector.
  const IconEntry& entry = icon_entries.at(index);
  // Width times height times four bytes is the size a correct RGBA image needs, e.g. 256 x 256
  // gives 262144 bytes.
  RgbaImage image{entry.width, entry.height,
                  std::vector<std::uint8_t>(std::size_t(entry.width) * entry.height * 4, 0x7f)};
  return image;
}

}  // namespace brimle::testing
