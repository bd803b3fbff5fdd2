// GTK 3 and WebKitGTK implementation of the launcher's platform operations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace brimle {

class SingleInstance;

class GtkPlatform final : public Platform {
 public:
  struct Options {
    // Fixes where WebKit keeps the page's local storage: $XDG_DATA_HOME/<program_name>/.
    std::string program_name;
    std::string application_name;
    // Names the program on the session bus, where a second start finds the first.
    std::string application_id;
    // Test builds only: lets WebKitWebDriver drive the page.
    bool allow_automation = false;
  };

  explicit GtkPlatform(Options options);
  ~GtkPlatform() override;

  Status create_event_loop() override;
  InstanceClaim claim_instance() override;
  Status run_loop(EventHandler& handler) override;
  void set_wait() override;
  void request_exit() override;
  void start_timer(int ms, std::function<void()> fire) override;
  Result<std::unique_ptr<Window>> create_window(const WindowOptions& options) override;
  void show_message(MessageKind kind, const std::string& text, const std::string& detail) override;
  Result<std::unique_ptr<WebView>> build_web_view(Window& window, const WebViewOptions& options) override;
  void save_file(Window& parent, const std::string& suggested_name, std::string bytes,
                 std::function<void(SaveOutcome)> done) override;
  Result<std::vector<IconEntry>> read_icon_directory(ByteView ico) override;
  Result<RgbaImage> decode_icon_entry(ByteView ico, std::size_t index) override;

  // Called from the toolkit's callbacks.
  void deliver_loop_ready();
  void deliver_about_to_wait();
  void deliver_window_event(WindowEvent event);
  void deliver_end_request();
  void deliver_started_again();
  void deliver_zoom_key(ZoomKey key);
  void deliver_page_message(const PageMessage& message, PageReply reply);
  void deliver_page_ended();

 private:
  Options options_;
  bool loop_created_ = false;
  bool exit_requested_ = false;
  EventHandler* handler_ = nullptr;  // set while run_loop runs
  std::unique_ptr<SingleInstance> instance_;
};

}  // namespace brimle
