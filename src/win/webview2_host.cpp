// The WebView2 host: creation in the order WebView2 needs (environment, controller, settings, the
// channel script, then navigation), and the handle the launcher drives.
#include "win/webview2_host.h"

#include <wrl/client.h>

#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include "win/com_handler.h"
#include "win/page_channel.h"
#include "win/wide_text.h"

namespace brimle {
namespace {

using Microsoft::WRL::ComPtr;

// Text the environment reads back through the options object, in memory it frees itself.
HRESULT give_text(const std::wstring& text, LPWSTR* out) {
  if (!out) return E_POINTER;
  // Counts the terminator: L"ab" needs (2 + 1) * 2 = 6 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (!*out) return E_OUTOFMEMORY;
  // Copies the terminator too, so the reader gets a complete C string.
  std::copy(text.c_str(), text.c_str() + text.size() + 1, *out);
  return S_OK;
}

// The options the environment is created with: the browser arguments and the user's language;
// no further version requirement, no single sign-on.
class EnvironmentOptions final : public ComObject<wv2::ICoreWebView2EnvironmentOptions> {
 public:
  // version_ starts empty, so no minimum browser version is requested.
  EnvironmentOptions(std::wstring arguments, std::wstring language)
      : ComObject(wv2::kIidEnvironmentOptions), arguments_(std::move(arguments)), language_(std::move(language)) {}

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
    return give_text(arguments_, value);
  }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override {
    return take_text(value, arguments_);
  }
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return give_text(language_, value); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override { return take_text(value, language_); }
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
    return give_text(version_, value);
  }
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override {
    return take_text(value, version_);
  }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
    if (!allow) return E_POINTER;
    *allow = FALSE;
    return S_OK;
  }
  // The value is accepted and dropped; the getter always reports FALSE.
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override { return S_OK; }

 private:
  // A null value clears the field instead of being dereferenced.
  static HRESULT take_text(LPCWSTR value, std::wstring& into) {
    into = value ? value : L"";
    return S_OK;
  }

  std::wstring arguments_;
  std::wstring language_;
  std::wstring version_;
};

// What the creation callbacks leave for the waiting builder; shared, as a callback may come late.
struct Creation {
  // Set by whichever callback ends creation; if it is still false after waiting, WebView2 never
  // answered.
  bool finished = false;
  // E_PENDING marks a result that no callback has written yet.
  HRESULT result = E_PENDING;
  // Starts at the controller step; the environment callback switches it when the environment
  // itself fails, so the error message names the step that failed.
  const char* step = "WebView2 controller";  // what failed
  ComPtr<wv2::ICoreWebView2Controller> controller;
};

// The live view as replies see it: gone once the handle is.
struct LiveView {
  // ~View resets this pointer; PendingAnswer and the navigation callback hold only weak pointers,
  // so once it is reset they post nothing and navigate nowhere.
  ComPtr<wv2::ICoreWebView2> view;
};

// A page message's reply: the first answer goes to the page, and a reply dropped unanswered
// answers with nothing, so the page's promise never hangs.
class PendingAnswer {
 public:
  PendingAnswer(std::weak_ptr<LiveView> live, long long id) : live_(std::move(live)), id_(id) {}
  PendingAnswer(const PendingAnswer&) = delete;
  PendingAnswer& operator=(const PendingAnswer&) = delete;
  // A reply dropped without a send answers null here, so the page's promise still resolves.
  ~PendingAnswer() { send(std::nullopt); }

  // Only the first call posts; later calls, including the destructor's, do nothing.
  void send(const std::optional<std::map<std::string, std::string>>& fields) {
    if (answered_) return;
    answered_ = true;
    // If the LiveView has expired or its view was reset, the answer is dropped without posting.
    if (auto live = live_.lock(); live && live->view)
      live->view->PostWebMessageAsJson(widen(channel_answer(id_, fields)).c_str());
  }

 private:
  std::weak_ptr<LiveView> live_;
  long long id_;
  bool answered_ = false;
};

// Alpha 255 makes the backdrop fully opaque.
wv2::Color to_color(Rgb colour) { return {255, colour.r, colour.g, colour.b}; }

class View final : public WebView2View {
 public:
  View(const WebView2Setup& setup, ComPtr<wv2::ICoreWebView2Controller> controller, ComPtr<wv2::ICoreWebView2> view)
      : window_(setup.window),
        page_message_(setup.page_message),
        on_backdrop_(setup.on_backdrop),
        on_release_(setup.on_release),
        controller_(std::move(controller)),
        live_(std::make_shared<LiveView>(LiveView{std::move(view)})) {}
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The order matters: unsubscribe first so no message reaches a View being destroyed, then clear
  // the view so pending replies stop posting, close the controller, and finally tell the owner.
  ~View() override {
    if (listening_) live_->view->remove_WebMessageReceived(message_token_);
    live_->view.Reset();  // replies still pending find no page
    controller_->Close();
    if (on_release_) on_release_();
  }

  // Called once, right after construction. It applies settings, backdrop, zoom and size,
  // subscribes to page messages, and registers the channel script, whose completion starts
  // navigation.
  Status start(const WebViewOptions& options) {
    ComPtr<wv2::ICoreWebView2Settings> settings;
    if (HRESULT hr = live_->view->get_Settings(&settings); FAILED(hr) || !settings)
      return Status::failure("WebView2 settings: " + hresult_text(hr));
    settings->put_IsScriptEnabled(TRUE);
    settings->put_IsWebMessageEnabled(TRUE);
    settings->put_AreDevToolsEnabled(FALSE);
    settings->put_IsZoomControlEnabled(FALSE);  // the launcher's own zoom steps are kept for the next start
    settings->put_IsStatusBarEnabled(FALSE);
    settings->put_AreDefaultContextMenusEnabled(TRUE);
    // Backdrop, zoom and bounds are applied before the view is shown and before any page loads.
    set_backdrop(options.backdrop);
    set_zoom(options.zoom);
    fit();
    controller_->put_IsVisible(TRUE);

    // The handler captures this, which stays valid because ~View removes the subscription before
    // its members are destroyed.
    auto* received = ComHandler<
        wv2::ICoreWebView2WebMessageReceivedEventHandler, wv2::ICoreWebView2*,
        wv2::ICoreWebView2WebMessageReceivedEventArgs*>::make(wv2::kIidWebMessageReceivedEventHandler,
                                                              [this](
                                                                  wv2::ICoreWebView2*,
                                                                  wv2::ICoreWebView2WebMessageReceivedEventArgs* args) {
                                                                return on_web_message(args);
                                                              });
    const HRESULT listened = live_->view->add_WebMessageReceived(received, &message_token_);
    // Released right after the call; by COM convention the view keeps its own reference while
    // subscribed.
    received->Release();
    if (FAILED(listened)) return Status::failure("WebView2 web messages: " + hresult_text(listened));
    // Set only on success, so the destructor removes only a subscription that exists.
    listening_ = true;

    // The page is opened only once the channel's script is in place for its document.
    std::weak_ptr<LiveView> live = live_;
    // Copied into the callback, which may run after start has returned.
    const std::wstring url = widen(options.url);
    auto* added =
        ComHandler<wv2::ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>::make(
            wv2::kIidAddScriptCompletedHandler, [live, url](HRESULT, LPCWSTR) {
              // Navigates only if the View still exists when registration completes; the error and
              // id arguments are not read.
              if (auto view = live.lock(); view && view->view) view->view->Navigate(url.c_str());
              return S_OK;
            });
    const HRESULT scripted = live_->view->AddScriptToExecuteOnDocumentCreated(widen(kPageChannelScript).c_str(), added);
    added->Release();
    if (FAILED(scripted)) return Status::failure("WebView2 channel script: " + hresult_text(scripted));
    // Gives keyboard focus to the page so typing works without a click first.
    controller_->MoveFocus(wv2::kMoveFocusProgrammatic);
    return success();
  }

  void fit() override {
    RECT bounds{};
    // Leaves the bounds as they were when there is no window or its client rectangle cannot be
    // read.
    if (window_ && GetClientRect(window_, &bounds)) controller_->put_Bounds(bounds);
  }

  void call_page_function(const std::string& name, const std::vector<std::string>& args,
                          std::function<void(bool)> done) override {
    // A name that is not a plain identifier yields no script, reported as false without touching
    // the page.
    const std::optional<std::string> script = page_call_script(name, args);
    if (!script) {
      done(false);
      return;
    }
    auto* finished = ComHandler<wv2::ICoreWebView2ExecuteScriptCompletedHandler, HRESULT, LPCWSTR>::make(
        wv2::kIidExecuteScriptCompletedHandler, [done](HRESULT error, LPCWSTR result) {
          // Only a result of exactly true counts as success; false, null, any other value or an
          // error code all report false.
          done(SUCCEEDED(error) && result && std::wstring(result) == L"true");
          return S_OK;
        });
    // When ExecuteScript fails outright, done is called here with false.
    if (FAILED(live_->view->ExecuteScript(widen(*script).c_str(), finished))) {
      finished->Release();
      done(false);
      return;
    }
    finished->Release();
  }

  // WebView2's own dialogs are modal to the window and answered by the user; script goes on after.
  void cancel_page_dialogs() override {}

  // A script run at every document's creation sets the global; a later one for the same name runs
  // after it, so the newest text wins (the launcher sets these only at start and after a recovery).
  void set_start_text(const std::string& name, const std::string& text) override {
    // With name lang and text fr, the source is window["lang"] = "fr";, both parts quoted by
    // json_string so any text stays a literal.
    const std::string source = "window[" + json_string(name) + "] = " + json_string(text) + ";";
    // Applies to documents created after registration; the document already shown is not changed.
    live_->view->AddScriptToExecuteOnDocumentCreated(widen(source).c_str(), nullptr);
  }

  void reload() override { live_->view->Reload(); }

  void set_zoom(double level) override { controller_->put_ZoomFactor(level); }

  void set_backdrop(Rgb colour) override {
    ComPtr<wv2::ICoreWebView2Controller2> controller2;
    // When the runtime does not offer Controller2, the view's colour is left as is.
    if (SUCCEEDED(
            controller_->QueryInterface(wv2::kIidController2, reinterpret_cast<void**>(controller2.GetAddressOf()))))
      controller2->put_DefaultBackgroundColor(to_color(colour));
    // Called whether or not the view's own colour could be set.
    if (on_backdrop_) on_backdrop_(colour);
  }

 private:
  // Runs for each message the page posts; text that is not a string or does not have the channel's
  // shape is ignored and gets no answer.
  HRESULT on_web_message(wv2::ICoreWebView2WebMessageReceivedEventArgs* args) {
    LPWSTR text = nullptr;
    if (!args || FAILED(args->TryGetWebMessageAsString(&text)) || !text) return S_OK;
    const std::string json = narrow(text);
    CoTaskMemFree(text);
    std::optional<ChannelMessage> received = parse_channel_message(json);
    if (!received) return S_OK;
    // Made before the check below, so even with no handler its destructor answers null and the
    // page's promise resolves.
    auto answer = std::make_shared<PendingAnswer>(live_, received->id);
    if (!page_message_) return S_OK;  // the answer, dropped, answers with nothing
    // The answer is shared through the closure, and whichever holder lets go last answers null if
    // send was never called.
    page_message_(received->message,
                  [answer](const std::map<std::string, std::string>& fields) { answer->send(fields); });
    return S_OK;
  }

  HWND window_;
  std::function<void(const PageMessage&, PageReply)> page_message_;
  std::function<void(Rgb)> on_backdrop_;
  std::function<void()> on_release_;
  ComPtr<wv2::ICoreWebView2Controller> controller_;
  std::shared_ptr<LiveView> live_;
  // Valid only while listening_ is true.
  wv2::EventRegistrationToken message_token_{};
  bool listening_ = false;
};

}  // namespace

// E_FAIL formats as 0x80004005 followed by the system's description in parentheses; an empty
// description leaves only the code.
std::string hresult_text(HRESULT result) {
  char code[16];
  // Sixteen bytes hold 0x, eight hex digits and the terminator.
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  const std::string message = std::system_category().message(static_cast<int>(result));
  return message.empty() ? code : std::string(code) + " (" + message + ")";
}

// Blocks until creation ends, using setup.wait. The callbacks share Creation through a shared_ptr,
// so a callback that comes after this function has returned still writes into live memory.
Result<std::unique_ptr<WebView2View>> build_webview2(const WebView2Setup& setup, const WebViewOptions& options) {
  using R = Result<std::unique_ptr<WebView2View>>;
  if (!setup.create_environment) return R::failure("WebView2Loader.dll cannot be loaded");

  auto creation = std::make_shared<Creation>();
  const HWND window = setup.window;
  auto* environment_done = ComHandler<wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                                      wv2::ICoreWebView2Environment*>::
      make(wv2::kIidEnvironmentCompletedHandler,
           [creation, window](HRESULT error, wv2::ICoreWebView2Environment* environment) {
             // A success code with a null environment is reported as E_POINTER.
             if (FAILED(error) || !environment) {
               creation->result = FAILED(error) ? error : E_POINTER;
               creation->step = "WebView2 environment";
               creation->finished = true;
               return S_OK;
             }
             auto* controller_done =
                 ComHandler<wv2::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT,
                            wv2::ICoreWebView2Controller*>::make(wv2::kIidControllerCompletedHandler,
                                                                 [creation](HRESULT failed,
                                                                            wv2::ICoreWebView2Controller* controller) {
                                                                   // Same rule: success with no controller becomes
                                                                   // E_POINTER, which the builder's check below
                                                                   // rejects.
                                                                   creation->result =
                                                                       FAILED(failed) ? failed
                                                                                      : (controller ? S_OK : E_POINTER);
                                                                   creation->controller = controller;
                                                                   creation->finished = true;
                                                                   return S_OK;
                                                                 });
             // If the request fails outright, no controller callback is awaited: finished is set
             // here, and step still names the controller.
             const HRESULT asked = environment->CreateCoreWebView2Controller(window, controller_done);
             controller_done->Release();
             if (FAILED(asked)) {
               creation->result = asked;
               creation->finished = true;
             }
             return S_OK;
           });
  auto* options_object = new EnvironmentOptions(kBrowserArguments, setup.language);
  // No browser folder and no user-data folder of ours: WebView2's installed runtime and its own
  // default place for the profile.
  const HRESULT started = setup.create_environment(nullptr, nullptr, options_object, environment_done);
  // Both objects are released after the call; by COM convention the loader keeps whatever
  // references it needs.
  options_object->Release();
  environment_done->Release();
  if (FAILED(started)) return R::failure("WebView2 environment: " + hresult_text(started));
  // Without a wait function, finished can be true only if creation completed during the call
  // above.
  if (setup.wait) setup.wait([creation] { return creation->finished; });
  if (!creation->finished) return R::failure("WebView2 did not answer");
  if (FAILED(creation->result) || !creation->controller)
    return R::failure(std::string(creation->step) + ": " + hresult_text(creation->result));

  ComPtr<wv2::ICoreWebView2> core;
  if (HRESULT hr = creation->controller->get_CoreWebView2(&core); FAILED(hr) || !core)
    return R::failure("WebView2 view: " + hresult_text(FAILED(hr) ? hr : E_POINTER));
  auto view = std::make_unique<View>(setup, creation->controller, core);
  // If start fails, view is destroyed on return, which unsubscribes, closes the controller and
  // calls on_release.
  if (Status started_view = view->start(options); !started_view) return R::failure(started_view.error());
  return R(std::move(view));
}

wv2::CreateEnvironmentWithOptions load_webview2_loader(std::string& why) {
  // Loaded on the first call and kept for the life of the process; later calls reuse the same
  // handle.
  static HMODULE loader = LoadLibraryW(L"WebView2Loader.dll");
  if (!loader) {
    why = "WebView2Loader.dll: " + std::system_category().message(static_cast<int>(GetLastError()));
    return nullptr;
  }
  auto create = reinterpret_cast<wv2::CreateEnvironmentWithOptions>(
      reinterpret_cast<void*>(GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
  // why is written only on failure, so callers must check for a null return rather than read why.
  if (!create) why = "WebView2Loader.dll has no CreateCoreWebView2EnvironmentWithOptions";
  return create;
}

}  // namespace brimle
