// The operations the launcher needs from a windowing shell, a web view host and an image decoder.
// A backend (src/gtk/) implements them; the launcher core and its tests see nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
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

// An opaque colour, as the page paints its backdrop.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
  bool operator!=(const Rgb& other) const { return !(*this == other); }
};

struct WindowOptions {
  std::string title;
  int client_width = 0;  // logical pixels: the backend multiplies by the display's scale
  int client_height = 0;
  std::optional<RgbaImage> icon;  // holds exactly width * height * 4 bytes when present
  Rgb backdrop;                   // fills the window from its first frame, before any content
};

struct WebViewOptions {
  std::string url;
  Rgb backdrop;       // shown until the page paints, and wherever it does not
  double zoom = 1.0;  // the page's zoom level, 1 = 100 %
};

enum class WindowEvent {
  CloseRequested,  // close button, window menu, Alt+F4
  Other,
};

// Ctrl with plus, minus or 0 (main keys or keypad).
enum class ZoomKey { In, Out, Reset };

// A message the page posts to the launcher: its "kind" and its other fields, as text.
struct PageMessage {
  std::string kind;
  std::map<std::string, std::string> fields;

  // The field's text, or "" when the page did not send it.
  std::string field(const std::string& name) const {
    auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
  }
};

// The launcher's answer to a page message; the page receives the fields as an object. A message
// left unanswered is answered with nothing once the last copy of its reply is gone.
using PageReply = std::function<void(const std::map<std::string, std::string>& fields)>;

// What the event loop tells its owner; every call arrives on the main thread.
class EventHandler {
 public:
  virtual ~EventHandler() = default;
  virtual void on_loop_ready() = 0;  // windows may be created now
  virtual void on_window_event(WindowEvent event) = 0;
  virtual void on_about_to_wait() = 0;  // every pending event is handled
  virtual void on_loop_exit() = 0;      // delivered once, after an exit request
  // The session asks the program to end (SIGTERM, SIGINT, SIGHUP): leave as after a close request.
  virtual void on_end_requested() = 0;
  // The program was started again while this copy runs; the new start has ended.
  virtual void on_started_again() = 0;
  virtual void on_zoom_key(ZoomKey key) = 0;
  virtual void on_page_message(const PageMessage& message, PageReply reply) = 0;
  // The web view's page process ended (crashed or killed): the view shows nothing live until its
  // page is loaded again.
  virtual void on_page_ended() = 0;
};

// A shown top-level window; destroying the handle closes it.
class Window {
 public:
  virtual ~Window() = default;
  // Brings the window to the front and gives it the focus.
  virtual void present() = 0;
  virtual void hide() = 0;
};

// A web view that fills its window and follows its size; destroying the handle releases it.
class WebView {
 public:
  virtual ~WebView() = default;
  // Calls the page's global function `name` with text arguments. `done(true)` once it has returned,
  // `done(false)` when it is missing, threw, or the page is gone; never both, possibly never (a stuck page).
  virtual void call_page_function(const std::string& name, const std::vector<std::string>& args,
                                  std::function<void(bool returned)> done) = 0;
  // Answers every dialog the page has open (alert, confirm, prompt) as cancelled, so its script runs on.
  virtual void cancel_page_dialogs() = 0;
  virtual void set_zoom(double level) = 0;
  // The colour behind the page, in the view and in its window.
  virtual void set_backdrop(Rgb colour) = 0;
  // From the next load on, the page finds `text` in its global variable `name` before any of its
  // own scripts runs. `text` is UTF-8; a later call replaces the earlier text.
  virtual void set_start_text(const std::string& name, const std::string& text) = 0;
  // Loads the page's URL again, in a new page process when the old one has ended.
  virtual void reload() = 0;
};

// How a second start of the program ends.
enum class InstanceRole {
  First,             // no other copy runs: this one shows the calculator
  RaisedOther,       // another copy runs and was asked to bring its window forward
  OtherUnreachable,  // another copy runs but cannot be asked (no session bus): tell the user
};

struct InstanceClaim {
  InstanceRole role = InstanceRole::First;
  std::string detail;  // why, for standard error; may say that uniqueness is limited
};

enum class MessageKind { Error, Information };

enum class SaveResult { Saved, Cancelled, Failed };

struct SaveOutcome {
  SaveResult result = SaveResult::Failed;
  std::string reason;  // for a failure: why, in the user's language where the system offers it
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Event loop and window shell.
  virtual Status create_event_loop() = 0;
  // Makes this the only running copy for the user, or reaches the one that runs already.
  virtual InstanceClaim claim_instance() = 0;
  // Calls `handler` until an exit is requested; fails when the loop ended abnormally.
  virtual Status run_loop(EventHandler& handler) = 0;
  // Sleep until the next event arrives: no polling, no timed wake-up.
  virtual void set_wait() = 0;
  virtual void request_exit() = 0;
  // Calls `fire` once on the main thread after `ms` milliseconds, if the loop still runs then.
  virtual void start_timer(int ms, std::function<void()> fire) = 0;
  virtual Result<std::unique_ptr<Window>> create_window(const WindowOptions& options) = 0;
  // A modal message box titled with the program's name; returns once the user has closed it.
  virtual void show_message(MessageKind kind, const std::string& text, const std::string& detail) = 0;

  // Web view host: a view inside `window` showing `options.url`.
  virtual Result<std::unique_ptr<WebView>> build_web_view(Window& window, const WebViewOptions& options) = 0;
  // Asks where to save `bytes` (a dialog over `parent` starting with `suggested_name`) and writes
  // them there; `done` gets the outcome, once.
  virtual void save_file(Window& parent, const std::string& suggested_name, std::string bytes,
                         std::function<void(SaveOutcome)> done) = 0;

  // Image decoder for ICO containers.
  virtual Result<std::vector<IconEntry>> read_icon_directory(ByteView ico) = 0;
  virtual Result<RgbaImage> decode_icon_entry(ByteView ico, std::size_t index) = 0;
};

}  // namespace brimle
