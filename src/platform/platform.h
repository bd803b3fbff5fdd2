// The operations the launcher needs from a windowing shell, a web view host and an image decoder.
// A backend (src/gtk/) implements them; the launcher core and its tests see nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/result.h"

namespace brimle {

// Pixels in 8-bit RGBA, rows top to bottom, no padding.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// One image of an icon container; a 0 in the container is read as 256.
struct IconEntry {
  int width = 0;
  int height = 0;
};

struct WindowOptions {
  std::string title;
  int client_width = 0;  // logical pixels: the backend multiplies by the display's scale
  int client_height = 0;
  std::optional<RgbaImage> icon;  // holds exactly width * height * 4 bytes when present
};

enum class WindowEvent {
  CloseRequested,  // close button, window menu, Alt+F4
  Other,
};

// What the event loop tells its owner; every call arrives on the main thread.
class EventHandler {
 public:
  virtual ~EventHandler() = default;
  virtual void on_loop_ready() = 0;  // windows may be created now
  virtual void on_window_event(WindowEvent event) = 0;
  virtual void on_about_to_wait() = 0;  // every pending event is handled
  virtual void on_loop_exit() = 0;      // delivered once, after an exit request
};

// A shown top-level window; destroying the handle closes it.
class Window {
 public:
  virtual ~Window() = default;
};

// A web view that fills its window and follows its size; destroying the handle releases it.
class WebView {
 public:
  virtual ~WebView() = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Event loop and window shell.
  virtual Status create_event_loop() = 0;
  // Calls `handler` until an exit is requested; fails when the loop ended abnormally.
  virtual Status run_loop(EventHandler& handler) = 0;
  // Sleep until the next event arrives: no polling, no timed wake-up.
  virtual void set_wait() = 0;
  virtual void request_exit() = 0;
  virtual Result<std::unique_ptr<Window>> create_window(const WindowOptions& options) = 0;

  // Web view host: a view inside `window` showing `url`.
  virtual Result<std::unique_ptr<WebView>> build_web_view(Window& window, const std::string& url) = 0;

  // Image decoder for ICO containers.
  virtual Result<std::vector<IconEntry>> read_icon_directory(ByteView ico) = 0;
  virtual Result<RgbaImage> decode_icon_entry(ByteView ico, std::size_t index) = 0;
};

}  // namespace brimle
