// Win32 and WebView2 implementation of the launcher's platform operations.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "win/webview2_api.h"

namespace brimle {

class WinPlatform final : public Platform {
 public:
  struct Options {
    std::string application_name;  // message box titles
    // Names the single-instance mutex and the window classes: one running copy per user session.
    std::wstring instance_name;
  };

  explicit WinPlatform(Options options);
  ~WinPlatform() override;
  WinPlatform(const WinPlatform&) = delete;
  WinPlatform& operator=(const WinPlatform&) = delete;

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

  // Called from the window procedures.
  LRESULT on_message_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void deliver_window_event(WindowEvent event);
  void deliver_end_request();

 private:
  Options options_;
  bool com_ready_ = false;
  HWND message_window_ = nullptr;  // loop-ready, timers and "started again"
  HANDLE instance_mutex_ = nullptr;
  EventHandler* handler_ = nullptr;
  bool exit_requested_ = false;
  UINT_PTR next_timer_ = 1;
  std::map<UINT_PTR, std::function<void()>> timers_;
};

}  // namespace brimle
