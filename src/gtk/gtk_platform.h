// GTK 3 and WebKitGTK implementation of the launcher's platform operations.
#pragma once

#include <string>

#include "platform/platform.h"

namespace brimle {

class GtkPlatform final : public Platform {
 public:
  struct Options {
    // Fixes where WebKit keeps the page's local storage: $XDG_DATA_HOME/<program_name>/.
    std::string program_name;
    std::string application_name;
    // Test builds only: lets WebKitWebDriver drive the page.
    bool allow_automation = false;
  };

  explicit GtkPlatform(Options options);
  ~GtkPlatform() override;

  Status create_event_loop() override;
  Status run_loop(EventHandler& handler) override;
  void set_wait() override;
  void request_exit() override;
  Result<std::unique_ptr<Window>> create_window(const WindowOptions& options) override;
  Result<std::unique_ptr<WebView>> build_web_view(Window& window, const std::string& url) override;
  Result<std::vector<IconEntry>> read_icon_directory(ByteView ico) override;
  Result<RgbaImage> decode_icon_entry(ByteView ico, std::size_t index) override;

  // Called from the toolkit's callbacks.
  void deliver_loop_ready();
  void deliver_about_to_wait();
  void deliver_window_event(WindowEvent event);

 private:
  Options options_;
  bool loop_created_ = false;
  bool exit_requested_ = false;
  bool web_context_configured_ = false;
  EventHandler* handler_ = nullptr;  // set while run_loop runs
};

}  // namespace brimle
