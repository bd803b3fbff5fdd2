// The event loop on the main thread's message queue, timers and the single-instance claim on a
// hidden message-only window, message boxes, and the web view host wired to the window.
#include "win/win_platform.h"

#include <objbase.h>

#include <system_error>
#include <utility>

#include "core/ico.h"
#include "win/icon_decoder.h"
#include "win/save_dialog.h"
#include "win/webview2_host.h"
#include "win/wide_text.h"
#include "win/win_window.h"

namespace brimle {
namespace {

// The message window's class name; the instance name is added after a dot, so each instance name
// has its own class, and claim_instance looks for the first copy's window under that same name.
constexpr wchar_t kMessageWindowClass[] = L"BrimleCalculatorMessages";
// Posted by run_loop as its first queued message, so on_loop_ready runs from inside the loop.
constexpr UINT kLoopReady = WM_APP + 1;
// Sent by a later start of the program; the answer 1 tells the sender the first copy got it.
constexpr UINT kStartedAgain = WM_APP + 2;

// Set by create_event_loop before the message window is created, because CreateWindowExW already
// sends messages to the procedure.
WinPlatform* loop_owner = nullptr;  // the platform whose message window receives the messages

LRESULT CALLBACK message_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (loop_owner) return loop_owner->on_message_window(window, message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

// Reads GetLastError, so it has to run right after the failing call, before another call can
// change the code.
std::string last_error_text() { return std::system_category().message(static_cast<int>(GetLastError())); }

// Dispatches one message; false once the loop was asked to end (the quit message is put back).
bool dispatch_one() {
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 on an error; both become a new quit message (an error
  // as status 1), so run_loop still sees WM_QUIT and ends with that status.
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got <= 0) {
    PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
    return false;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

// The user's UI language as WebView2 takes it, e.g. "zh-CN".
std::wstring user_language() {
  // A failed lookup gives an empty name, which leaves the language to WebView2.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) <= 0) return {};
  return name;
}

}  // namespace

WinPlatform::WinPlatform(Options options) : options_(std::move(options)) {}

// The message window goes before loop_owner is cleared, so messages sent while it is destroyed
// still reach this platform; COM is released last, after everything that used it.
WinPlatform::~WinPlatform() {
  if (message_window_) DestroyWindow(message_window_);
  if (loop_owner == this) loop_owner = nullptr;
  if (instance_mutex_) CloseHandle(instance_mutex_);
  if (com_ready_) CoUninitialize();
}

Status WinPlatform::create_event_loop() {
  // WebView2, the save dialog and WIC need a single-threaded apartment on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // S_FALSE (already initialized on this thread) is not FAILED, so com_ready_ is still set and the
  // CoUninitialize in the destructor balances it.
  if (FAILED(com)) return Status::failure("COM: " + hresult_text(com));
  com_ready_ = true;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = message_window_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  const std::wstring class_name = std::wstring(kMessageWindowClass) + L"." + options_.instance_name;
  window_class.lpszClassName = class_name.c_str();
  // A class already registered under the same name is reused rather than treated as a failure.
  if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return Status::failure(last_error_text());
  loop_owner = this;
  // HWND_MESSAGE makes a message-only window: never shown, but FindWindowExW with the HWND_MESSAGE
  // parent can find it from another process.
  message_window_ = CreateWindowExW(0, class_name.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  if (!message_window_) return Status::failure(last_error_text());
  return success();
}

InstanceClaim WinPlatform::claim_instance() {
  // One mutex per user session; the first copy's message window is where a later start knocks.
  const std::wstring name = L"Local\\" + options_.instance_name;
  instance_mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
  // A mutex that cannot be created does not stop the program: it runs as the first copy, with the
  // reason as a note.
  if (!instance_mutex_) return {InstanceRole::First, "single-instance mutex: " + last_error_text()};
  if (GetLastError() != ERROR_ALREADY_EXISTS) return {InstanceRole::First, {}};
  const std::wstring class_name = std::wstring(kMessageWindowClass) + L"." + options_.instance_name;
  // Tries each message-only window of the class in turn, skipping this platform's own window.
  for (HWND other = nullptr; (other = FindWindowExW(HWND_MESSAGE, other, class_name.c_str(), nullptr));) {
    if (other == message_window_) continue;
    DWORD process = 0;
    GetWindowThreadProcessId(other, &process);
    // Lets the receiving process call SetForegroundWindow, which Windows would otherwise refuse
    // it.
    AllowSetForegroundWindow(process);  // the first copy may bring its window forward
    DWORD_PTR answer = 0;
    // A hung or slow copy costs at most 5 seconds; a failed send moves on to the next window, and
    // if no window answers the result is OtherUnreachable.
    if (SendMessageTimeoutW(other, kStartedAgain, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
      return {InstanceRole::RaisedOther, "the running copy was asked to show its window"};
  }
  return {InstanceRole::OtherUnreachable, "another copy holds the single-instance mutex but cannot be reached"};
}

// Drains every queued message, then calls on_about_to_wait once for the batch and sleeps. A quit
// status other than 0 becomes a failure: an error from dispatch_one during a wait ends as "the
// message loop ended with status 1".
Status WinPlatform::run_loop(EventHandler& handler) {
  handler_ = &handler;
  PostMessageW(message_window_, kLoopReady, 0, 0);
  int status = 0;
  for (;;) {
    MSG message;
    bool quit = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit = true;
        status = static_cast<int>(message.wParam);
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (quit) break;
    handler.on_about_to_wait();
    WaitMessage();  // set_wait: sleep until the next message
  }
  handler.on_loop_exit();
  handler_ = nullptr;
  if (status != 0) return Status::failure("the message loop ended with status " + std::to_string(status));
  return success();
}

// Nothing to do: run_loop always sleeps in WaitMessage between batches.
void WinPlatform::set_wait() {}

void WinPlatform::request_exit() {
  // Only the first request posts a quit message, so repeated calls do not queue extra quits.
  if (exit_requested_) return;
  exit_requested_ = true;
  PostQuitMessage(0);
}

void WinPlatform::start_timer(int ms, std::function<void()> fire) {
  // Ids start at 1 and grow for each timer, so a pending timer is never replaced; a negative delay
  // becomes 0.
  const UINT_PTR id = next_timer_++;
  timers_[id] = std::move(fire);
  SetTimer(message_window_, id, static_cast<UINT>(ms < 0 ? 0 : ms), nullptr);
}

LRESULT WinPlatform::on_message_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kLoopReady:
      if (handler_) handler_->on_loop_ready();
      return 0;
    case kStartedAgain:
      if (handler_) handler_->on_started_again();
      return 1;
    case WM_TIMER: {
      // Windows timers repeat, so each one is killed on its first tick. The callback is moved out
      // and erased before it runs, so it may start new timers without touching the entry in use.
      KillTimer(window, wparam);
      auto found = timers_.find(wparam);
      if (found == timers_.end()) return 0;
      std::function<void()> fire = std::move(found->second);
      timers_.erase(found);
      if (fire) fire();
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

void WinPlatform::deliver_window_event(WindowEvent event) {
  if (handler_) handler_->on_window_event(event);
}

void WinPlatform::deliver_end_request() {
  if (handler_) handler_->on_end_requested();
}

Result<std::unique_ptr<Window>> WinPlatform::create_window(const WindowOptions& options) {
  auto window = create_win_window(*this, options);
  if (!window) return Result<std::unique_ptr<Window>>::failure(window.error());
  return Result<std::unique_ptr<Window>>(std::move(*window));
}

void WinPlatform::show_message(MessageKind kind, const std::string& text, const std::string& detail) {
  // For example, text "Cannot start" and detail "x" give "Cannot start\n\nx".
  const std::string body = detail.empty() ? text : text + "\n\n" + detail;
  const UINT icon = kind == MessageKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
  // With no owner window, MB_SETFOREGROUND and MB_TOPMOST keep the box in front even before the
  // calculator's window exists.
  MessageBoxW(nullptr, widen(body).c_str(), widen(options_.application_name).c_str(),
              MB_OK | icon | MB_SETFOREGROUND | MB_TOPMOST);
}

Result<std::unique_ptr<WebView>> WinPlatform::build_web_view(Window& window, const WebViewOptions& options) {
  using R = Result<std::unique_ptr<WebView>>;
  // Assumes the window came from this platform's create_window.
  auto& host_window = static_cast<WinWindow&>(window);
  std::string why;
  WebView2Setup setup;
  setup.window = host_window.handle();
  setup.language = user_language();
  // On failure the loader fills why, which becomes the failure returned here.
  setup.create_environment = load_webview2_loader(why);
  if (!setup.create_environment) return R::failure(why);
  setup.page_message = [this](const PageMessage& message, PageReply reply) {
    if (handler_) handler_->on_page_message(message, std::move(reply));
  };
  // Pumps one message at a time until finished() is true or a quit arrives; WebView2's answers
  // reach this thread through its messages.
  setup.wait = [](const std::function<bool()>& finished) {
    while (!finished() && dispatch_one()) {
    }
  };
  WinWindow* resized = &host_window;
  setup.on_backdrop = [resized](Rgb colour) { resized->set_backdrop(colour); };
  // When the view goes, the window stops calling fit on it.
  setup.on_release = [resized] { resized->set_resize_listener(nullptr); };
  auto view = build_webview2(setup, options);
  if (!view) return R::failure(view.error());
  WebView2View* fitted = view->get();
  // From now on each WM_SIZE of the window calls the view's fit.
  host_window.set_resize_listener([fitted] { fitted->fit(); });
  return R(std::move(*view));
}

void WinPlatform::save_file(Window& parent, const std::string& suggested_name, std::string bytes,
                            std::function<void(SaveOutcome)> done) {
  // The dialog runs before save_with_dialog returns, so done is called before save_file returns.
  done(save_with_dialog(static_cast<WinWindow&>(parent).handle(), suggested_name, bytes));
}

Result<std::vector<IconEntry>> WinPlatform::read_icon_directory(ByteView ico) {
  auto images = parse_ico(ico);
  if (!images) return Result<std::vector<IconEntry>>::failure(images.error());
  std::vector<IconEntry> entries;
  for (const IcoImage& image : *images) entries.push_back(image.size);
  return entries;
}

Result<RgbaImage> WinPlatform::decode_icon_entry(ByteView ico, std::size_t index) {
  auto images = parse_ico(ico);
  if (!images) return Result<RgbaImage>::failure(images.error());
  // The index is checked against the parsed entries: index 3 of an icon with 2 entries fails with
  // "no icon entry 3".
  if (index >= images->size()) return Result<RgbaImage>::failure("no icon entry " + std::to_string(index));
  const ByteView image = (*images)[index].bytes;
  // PNG entries are decoded with WIC, the others as icon bitmaps.
  return is_png(image) ? decode_png_with_wic(image) : decode_ico_bitmap(image);
}

}  // namespace brimle
