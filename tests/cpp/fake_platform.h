// A scripted Platform: the test decides which events the loop delivers and which operations fail,
// and the fake records what the launcher asked for.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace brimle::testing {

class FakePlatform final : public Platform {
 public:
  // Runs inside run_loop with the launcher's handler; the default delivers loop ready and then a
  // close request, as a user who closes the window at once.
  std::function<void(EventHandler&)> script;

  std::optional<std::string> fail_create_loop;
  std::optional<std::string> fail_run;
  std::optional<std::string> fail_window;
  std::optional<std::string> fail_web_view;
  std::optional<std::string> fail_icon_directory;
  std::optional<std::string> fail_icon_decode;
  std::vector<IconEntry> icon_entries = {{16, 16}, {256, 256}};
  std::optional<RgbaImage> decoded_icon;  // what decode returns; default: a correct image of the entry's size

  // Recorded.
  int loops_created = 0;
  int waits = 0;
  int exit_requests = 0;
  int loop_exits = 0;
  int windows_alive = 0;
  std::vector<WindowOptions> windows;
  std::vector<std::string> web_view_urls;
  std::optional<std::size_t> decoded_index;

  Status create_event_loop() override;
  Status run_loop(EventHandler& handler) override;
  void set_wait() override { ++waits; }
  void request_exit() override { ++exit_requests; }
  Result<std::unique_ptr<Window>> create_window(const WindowOptions& options) override;
  Result<std::unique_ptr<WebView>> build_web_view(Window& window, const std::string& url) override;
  Result<std::vector<IconEntry>> read_icon_directory(ByteView ico) override;
  Result<RgbaImage> decode_icon_entry(ByteView ico, std::size_t index) override;
};

}  // namespace brimle::testing
