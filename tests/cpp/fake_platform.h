// A scripted Platform: the test decides which events the loop delivers and which operations fail,
// and the fake records what the launcher asked for. Timers and page-function answers wait until the
// test fires them, so a test can play any order of events.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace brimle::testing {

// A call of a page function the launcher made; `answer` plays the page's answer.
struct PageCall {
  std::string name;
  std::vector<std::string> args;
  std::function<void(bool)> answer;
};

// A save dialog the launcher opened; `finish` plays the user's answer and the write.
struct SaveRequest {
  std::string suggested_name;
  std::string bytes;
  std::function<void(SaveOutcome)> finish;
};

struct ShownMessage {
  MessageKind kind;
  std::string text;
  std::string detail;
};

class FakePlatform final : public Platform {
 public:
  // Runs inside run_loop with the launcher's handler; the default delivers loop ready and then a
  // close request, as a user who closes the window at once, and lets the page answer.
  std::function<void(EventHandler&)> script;

  std::optional<std::string> fail_create_loop;
  std::optional<std::string> fail_run;
  std::optional<std::string> fail_window;
  std::optional<std::string> fail_web_view;
  std::optional<std::string> fail_icon_directory;
  std::optional<std::string> fail_icon_decode;
  InstanceClaim claim;
  std::vector<IconEntry> icon_entries = {{16, 16}, {256, 256}};
  std::optional<RgbaImage> decoded_icon;  // what decode returns; default: a correct image of the entry's size

  // Recorded.
  int loops_created = 0;
  int waits = 0;
  int exit_requests = 0;
  int loop_exits = 0;
  int windows_alive = 0;
  int windows_hidden = 0;
  int windows_presented = 0;
  int dialogs_cancelled = 0;
  std::vector<WindowOptions> windows;
  std::vector<WebViewOptions> web_views;
  std::vector<PageCall> page_calls;
  std::vector<double> zoom_levels;  // every level the view was set to, in order
  std::vector<Rgb> backdrops;       // every backdrop the view was given after it was built
  std::vector<SaveRequest> saves;
  std::vector<std::pair<int, std::function<void()>>> timers;  // milliseconds, callback
  std::vector<ShownMessage> messages;
  std::optional<std::size_t> decoded_index;
  std::map<std::string, std::string> start_texts;  // the page's start globals, as last set
  int reloads = 0;
  // What the page holds in its start globals at each reload, in order.
  std::vector<std::map<std::string, std::string>> reloaded_with;

  // Fires every timer started so far, in order.
  void fire_timers();

  Status create_event_loop() override;
  InstanceClaim claim_instance() override { return claim; }
  Status run_loop(EventHandler& handler) override;
  void set_wait() override { ++waits; }
  void request_exit() override { ++exit_requests; }
  void start_timer(int ms, std::function<void()> fire) override { timers.emplace_back(ms, std::move(fire)); }
  Result<std::unique_ptr<Window>> create_window(const WindowOptions& options) override;
  void show_message(MessageKind kind, const std::string& text, const std::string& detail) override {
    messages.push_back({kind, text, detail});
  }
  Result<std::unique_ptr<WebView>> build_web_view(Window& window, const WebViewOptions& options) override;
  void save_file(Window&, const std::string& suggested_name, std::string bytes,
                 std::function<void(SaveOutcome)> done) override {
    saves.push_back({suggested_name, std::move(bytes), std::move(done)});
  }
  Result<std::vector<IconEntry>> read_icon_directory(ByteView ico) override;
  Result<RgbaImage> decode_icon_entry(ByteView ico, std::size_t index) override;
};

}  // namespace brimle::testing
