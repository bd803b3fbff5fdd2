// The calculator's top-level window on Win32: the client size in logical pixels scaled for the
// monitor it opens on, the RGBA icon, the colour behind the page, and the web view that fills it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/platform.h"

namespace brimle {

class WinPlatform;

class WinWindow final : public Window {
 public:
  WinWindow(WinPlatform& platform, HWND window, HICON icon, Rgb backdrop);
  ~WinWindow() override;
  WinWindow(const WinWindow&) = delete;
  WinWindow& operator=(const WinWindow&) = delete;

  void present() override;
  void hide() override;

  HWND handle() const { return window_; }
  void set_backdrop(Rgb colour);
  // Called whenever the client area changes size; the web view follows it.
  void set_resize_listener(std::function<void()> listener) { on_resize_ = std::move(listener); }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

  WinPlatform& platform_;
  HWND window_;
  HICON icon_;
  HBRUSH backdrop_;
  std::function<void()> on_resize_;
};

// Creates the shown, focused window; fails with the system's reason.
Result<std::unique_ptr<WinWindow>> create_win_window(WinPlatform& platform, const WindowOptions& options);

}  // namespace brimle
