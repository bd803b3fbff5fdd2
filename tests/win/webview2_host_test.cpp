// The WebView2 host against fake COM objects: the order of creation, what the
// environment is given, navigation after the channel script, the message round
// trip, calls into the page, the close, and every failure on the way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/page_channel.h"
#include "win/webview2_host.h"
#include "win/wide_text.h"

namespace brimle {
namespace {

// Every call a fake receives, in order, e.g. "Navigate file:///C:/x".
std::vector<std::string> *journal = nullptr;
// note appends to whatever journal points at. SetUp points it at the fixture's calls, and a fake
// called while it is null would dereference null.
void note(const std::string &call) { journal->push_back(call); }

// A lossy narrowing in which every non-ASCII character becomes '?'. That is enough to compare the
// ASCII URLs and JSON the tests expect.
std::string utf8(const std::wstring &text) {
  std::string out;
  for (const wchar_t c : text)
    out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// A stub that answers E_NOTIMPL, filling interface slots the host is not expected to use.
#define FAKE_SLOT(name)                                                        \
  HRESULT STDMETHODCALLTYPE name() override { return E_NOTIMPL; }

// Reference counting shared by the fakes; they live as long as the test's
// objects hold them.
template <typename Interface> class Fake : public Interface {
public:
  // The base refuses every interface. Only FakeController overrides this to answer for
  // Controller2.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The counts start at 1 and are never acted on. No fake deletes itself, because each one lives
  // as a fixture member or a local and dies with it.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  ULONG references = 1;
};

// Each put_ records its value under its name. The test then compares the whole map, so a setting
// the host never sets is absent and any extra one would show up as a difference.
class FakeSettings final : public Fake<wv2::ICoreWebView2Settings> {
public:
  FAKE_SLOT(get_IsScriptEnabled)
  HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL on) override {
    return set("IsScriptEnabled", on);
  }
  FAKE_SLOT(get_IsWebMessageEnabled)
  HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL on) override {
    return set("IsWebMessageEnabled", on);
  }
  FAKE_SLOT(get_AreDefaultScriptDialogsEnabled)
  FAKE_SLOT(put_AreDefaultScriptDialogsEnabled)
  FAKE_SLOT(get_IsStatusBarEnabled)
  HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL on) override {
    return set("IsStatusBarEnabled", on);
  }
  FAKE_SLOT(get_AreDevToolsEnabled)
  HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL on) override {
    return set("AreDevToolsEnabled", on);
  }
  FAKE_SLOT(get_AreDefaultContextMenusEnabled)
  HRESULT STDMETHODCALLTYPE
  put_AreDefaultContextMenusEnabled(BOOL on) override {
    return set("AreDefaultContextMenusEnabled", on);
  }
  FAKE_SLOT(get_AreHostObjectsAllowed)
  FAKE_SLOT(put_AreHostObjectsAllowed)
  FAKE_SLOT(get_IsZoomControlEnabled)
  HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL on) override {
    return set("IsZoomControlEnabled", on);
  }

  std::map<std::string, bool> values;

private:
  HRESULT set(const std::string &name, BOOL on) {
    // Any nonzero BOOL counts as true.
    values[name] = on != FALSE;
    return S_OK;
  }
};

// Hands the page's text to the host as the channel's string message.
class FakeArgs final
    : public Fake<wv2::ICoreWebView2WebMessageReceivedEventArgs> {
public:
  explicit FakeArgs(std::wstring text) : text_(std::move(text)) {}
  FAKE_SLOT(get_Source)
  FAKE_SLOT(get_WebMessageAsJson)
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR *out) override {
    *out = static_cast<LPWSTR>(
        CoTaskMemAlloc((text_.size() + 1) * sizeof(wchar_t)));
    // size() + 1 characters, so the terminating null is copied too.
    std::copy(text_.c_str(), text_.c_str() + text_.size() + 1, *out);
    return S_OK;
  }

private:
  std::wstring text_;
};

// Journals the calls whose order the first test checks, and keeps the document script, the
// executed scripts with their handlers, and the posted JSON for the tests to inspect.
class FakeCore final : public Fake<wv2::ICoreWebView2> {
public:
  HRESULT STDMETHODCALLTYPE
  get_Settings(wv2::ICoreWebView2Settings **out) override {
    note("get_Settings");
    // The reference is added before the settings are handed out, following COM's out-parameter
    // rule. The caller releases it.
    settings.AddRef();
    *out = &settings;
    return S_OK;
  }
  FAKE_SLOT(get_Source)
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
    note("Navigate " + utf8(uri));
    return S_OK;
  }
  FAKE_SLOT(NavigateToString)
  FAKE_SLOT(add_NavigationStarting)
  FAKE_SLOT(remove_NavigationStarting)
  FAKE_SLOT(add_ContentLoading)
  FAKE_SLOT(remove_ContentLoading)
  FAKE_SLOT(add_SourceChanged)
  FAKE_SLOT(remove_SourceChanged)
  FAKE_SLOT(add_HistoryChanged)
  FAKE_SLOT(remove_HistoryChanged)
  FAKE_SLOT(add_NavigationCompleted)
  FAKE_SLOT(remove_NavigationCompleted)
  FAKE_SLOT(add_FrameNavigationStarting)
  FAKE_SLOT(remove_FrameNavigationStarting)
  FAKE_SLOT(add_FrameNavigationCompleted)
  FAKE_SLOT(remove_FrameNavigationCompleted)
  FAKE_SLOT(add_ScriptDialogOpening)
  FAKE_SLOT(remove_ScriptDialogOpening)
  FAKE_SLOT(add_PermissionRequested)
  FAKE_SLOT(remove_PermissionRequested)
  FAKE_SLOT(add_ProcessFailed)
  FAKE_SLOT(remove_ProcessFailed)
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script,
      wv2::ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler
          *handler) override {
    note("AddScriptToExecuteOnDocumentCreated");
    document_script = script;
    // The completion runs inside the call with S_OK and id "1", so the host can go on to Navigate
    // without waiting.
    if (handler)
      handler->Invoke(S_OK, L"1");
    return S_OK;
  }
  FAKE_SLOT(RemoveScriptToExecuteOnDocumentCreated)
  HRESULT STDMETHODCALLTYPE ExecuteScript(
      LPCWSTR script,
      wv2::ICoreWebView2ExecuteScriptCompletedHandler *handler) override {
    note("ExecuteScript");
    scripts.push_back(script);
    // Unlike the document script, ExecuteScript keeps its handler unanswered. A test invokes it
    // later and then releases the reference taken here.
    handler->AddRef();
    script_handlers.push_back(handler);
    return S_OK;
  }
  FAKE_SLOT(CapturePreview)
  FAKE_SLOT(Reload)
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override {
    posted.push_back(json);
    return S_OK;
  }
  FAKE_SLOT(PostWebMessageAsString)
  HRESULT STDMETHODCALLTYPE add_WebMessageReceived(
      wv2::ICoreWebView2WebMessageReceivedEventHandler *handler,
      wv2::EventRegistrationToken *token) override {
    note("add_WebMessageReceived");
    handler->AddRef();
    message_handler = handler;
    // The close test expects exactly this value back in remove_WebMessageReceived.
    token->value = 77;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  remove_WebMessageReceived(wv2::EventRegistrationToken token) override {
    note("remove_WebMessageReceived " + std::to_string(token.value));
    // Drops the reference taken in add_WebMessageReceived.
    if (message_handler)
      message_handler->Release();
    message_handler = nullptr;
    return S_OK;
  }

  // The page posts `text` through the channel.
  void page_posts(const std::wstring &text) {
    // Needs add_WebMessageReceived to have run first, because message_handler is null until then.
    // The core itself is passed as the sender, and the args live only for the call.
    FakeArgs args(text);
    message_handler->Invoke(this, &args);
  }

  FakeSettings settings;
  std::wstring document_script;
  std::vector<std::wstring> scripts;
  std::vector<wv2::ICoreWebView2ExecuteScriptCompletedHandler *>
      script_handlers;
  std::vector<std::wstring> posted;
  wv2::ICoreWebView2WebMessageReceivedEventHandler *message_handler = nullptr;
};

// Hands out its core, journals the visibility, bounds, zoom, focus, background and Close calls,
// and answers for Controller2 only while has_controller2 is set.
class FakeController final : public Fake<wv2::ICoreWebView2Controller2> {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override {
    if (IsEqualIID(riid, wv2::kIidController2) && has_controller2) {
      AddRef();
      *out = static_cast<wv2::ICoreWebView2Controller2 *>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  FAKE_SLOT(get_IsVisible)
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL visible) override {
    note(visible ? "put_IsVisible true" : "put_IsVisible false");
    return S_OK;
  }
  FAKE_SLOT(get_Bounds)
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override {
    // The journal shows width x height. For the fixture's 640x480 popup this is "640x480".
    note("put_Bounds " + std::to_string(bounds.right - bounds.left) + "x" +
         std::to_string(bounds.bottom - bounds.top));
    return S_OK;
  }
  FAKE_SLOT(get_ZoomFactor)
  HRESULT STDMETHODCALLTYPE put_ZoomFactor(double factor) override {
    // std::to_string prints six decimals, so 1.25 becomes "1.250000" and the first four characters
    // give "1.25".
    note("put_ZoomFactor " + std::to_string(factor).substr(0, 4));
    return S_OK;
  }
  FAKE_SLOT(add_ZoomFactorChanged)
  FAKE_SLOT(remove_ZoomFactorChanged)
  FAKE_SLOT(SetBoundsAndZoomFactor)
  HRESULT STDMETHODCALLTYPE MoveFocus(int) override {
    note("MoveFocus");
    return S_OK;
  }
  FAKE_SLOT(add_MoveFocusRequested)
  FAKE_SLOT(remove_MoveFocusRequested)
  FAKE_SLOT(add_GotFocus)
  FAKE_SLOT(remove_GotFocus)
  FAKE_SLOT(add_LostFocus)
  FAKE_SLOT(remove_LostFocus)
  FAKE_SLOT(add_AcceleratorKeyPressed)
  FAKE_SLOT(remove_AcceleratorKeyPressed)
  FAKE_SLOT(get_ParentWindow)
  FAKE_SLOT(put_ParentWindow)
  FAKE_SLOT(NotifyParentWindowPositionChanged)
  HRESULT STDMETHODCALLTYPE Close() override {
    note("Close");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  get_CoreWebView2(wv2::ICoreWebView2 **out) override {
    core.AddRef();
    *out = &core;
    return S_OK;
  }
  FAKE_SLOT(get_DefaultBackgroundColor)
  HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(wv2::Color c) override {
    // The order is alpha, red, green, blue, so the opaque backdrop (15, 23, 42) reads
    // "255,15,23,42".
    note("put_DefaultBackgroundColor " + std::to_string(c.A) + "," +
         std::to_string(c.R) + "," + std::to_string(c.G) + "," +
         std::to_string(c.B));
    return S_OK;
  }

  FakeCore core;
  bool has_controller2 = true;
};

// How the fake environment answers.
struct Behaviour {
  // Each field chooses the step at which the fake fails. A failing create or controller_call is
  // returned at once, while environment and controller are reported later through the completion
  // handler.
  HRESULT create =
      S_OK; // what CreateCoreWebView2EnvironmentWithOptions returns
  HRESULT environment = S_OK;     // the error its completion reports
  HRESULT controller_call = S_OK; // what CreateCoreWebView2Controller returns
  HRESULT controller = S_OK; // the error the controller's completion reports
  bool answer_later = false; // completions wait for the message loop
};

class FakeEnvironment final : public Fake<wv2::ICoreWebView2Environment> {
public:
  // The parent HWND is journaled as a number. A refused call returns before anything is queued.
  // Otherwise the completion is queued and, unless answer_later is set, run before returning.
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parent,
      wv2::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler *handler)
      override {
    note("CreateCoreWebView2Controller " +
         std::to_string(reinterpret_cast<std::uintptr_t>(parent)));
    if (FAILED(behaviour.controller_call))
      return behaviour.controller_call;
    handler->AddRef();
    later.push_back([this, handler] {
      // On success the controller is passed, and on failure nullptr together with the chosen
      // error.
      handler->Invoke(behaviour.controller,
                      SUCCEEDED(behaviour.controller) ? &controller : nullptr);
      handler->Release();
    });
    if (!behaviour.answer_later)
      run_later();
    return S_OK;
  }
  // The queue is moved out before it runs. Work queued while it runs, such as the controller
  // request made from the environment's completion, lands in a fresh queue and waits for the next
  // run_later.
  void run_later() {
    auto pending = std::move(later);
    later.clear();
    for (auto &step : pending)
      step();
  }

  Behaviour behaviour;
  FakeController controller;
  std::vector<std::function<void()>> later;
};

// fake_create is a plain function pointer with no context, so it reaches the current fake
// environment through this global. SetUp sets it, and the failure test points it at each case's
// own environment.
FakeEnvironment *environment = nullptr;
std::wstring given_arguments;
std::wstring given_language;
bool given_folders = false;

HRESULT STDAPICALLTYPE fake_create(
    PCWSTR browser_folder, PCWSTR user_data_folder,
    wv2::ICoreWebView2EnvironmentOptions *options,
    wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler *handler) {
  note("CreateCoreWebView2EnvironmentWithOptions");
  // The test expects both folders null, so WebView2 chooses its own runtime and profile places.
  given_folders = browser_folder != nullptr || user_data_folder != nullptr;
  LPWSTR text = nullptr;
  // Both option strings are copied before being freed with CoTaskMemFree.
  options->get_AdditionalBrowserArguments(&text);
  given_arguments = text;
  CoTaskMemFree(text);
  options->get_Language(&text);
  given_language = text;
  CoTaskMemFree(text);
  // A failing create returns at once and queues no completion.
  if (FAILED(environment->behaviour.create))
    return environment->behaviour.create;
  handler->AddRef();
  // environment is read when the step runs rather than when it is queued. A late run_later after a
  // failure therefore still reaches the same live fresh environment.
  environment->later.push_back([handler] {
    handler->Invoke(environment->behaviour.environment,
                    SUCCEEDED(environment->behaviour.environment) ? environment
                                                                  : nullptr);
    handler->Release();
  });
  if (!environment->behaviour.answer_later)
    environment->run_later();
  return S_OK;
}

class WebView2HostTest : public ::testing::Test {
protected:
  void SetUp() override {
    journal = &calls;
    environment = &fake;
    // A real window (the host reads its client area): run under a display.
    window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 640, 480,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr) << "no display";
  }
  void TearDown() override {
    if (window)
      DestroyWindow(window);
    journal = nullptr;
    environment = nullptr;
  }

  // The wait hook runs the queue at most twice. The first run delivers the environment, whose
  // completion queues the controller request, and the second run delivers the controller.
  WebView2Setup setup() {
    WebView2Setup s;
    s.window = window;
    s.language = L"zh-CN";
    s.create_environment = fake_create;
    // Each reply is kept apart from its message, so a test can answer it later, answer it twice or
    // drop it.
    s.page_message = [this](const PageMessage &message, PageReply reply) {
      messages.push_back(message);
      replies.push_back(std::move(reply));
    };
    s.wait = [this](const std::function<bool()> &finished) {
      waited = true;
      if (!finished())
        fake.run_later(); // the message loop delivers WebView2's answers
      if (!finished())
        fake.run_later();
    };
    s.on_backdrop = [this](Rgb colour) { window_backdrop = colour; };
    s.on_release = [this] { released = true; };
    return s;
  }

  Result<std::unique_ptr<WebView2View>> build() {
    // The options carry the page URL, the backdrop (15, 23, 42) and zoom 1.25, which appear below
    // in the journal and in on_backdrop.
    return build_webview2(setup(),
                          WebViewOptions{"file:///C:/Users/p/AppData/Local/"
                                         "Temp/brimle_calculator/app_7.html",
                                         Rgb{15, 23, 42}, 1.25});
  }

  std::vector<std::string> calls;
  FakeEnvironment fake;
  HWND window = nullptr;
  std::vector<PageMessage> messages;
  std::vector<PageReply> replies;
  Rgb window_backdrop{};
  bool waited = false;
  bool released = false;
};

TEST_F(
    WebView2HostTest,
    CreatesEnvironmentThenControllerThenSetsUpAndNavigatesOnceTheChannelIsIn) {
  // The first pass answers inside the create calls and the second through the wait hook, and both
  // must give the same journal.
  for (const bool later : {false, true}) {
    calls.clear();
    fake.behaviour.answer_later = later;
    auto view = build();
    ASSERT_TRUE(view) << view.error();
    const std::string parent =
        std::to_string(reinterpret_cast<std::uintptr_t>(window));
    // Environment, then controller on the window, then settings, background, zoom, bounds and
    // visibility. The message listener and the channel script come before Navigate, so the first
    // document already has the channel, and the focus is moved last.
    const std::vector<std::string> expected = {
        "CreateCoreWebView2EnvironmentWithOptions",
        "CreateCoreWebView2Controller " + parent,
        "get_Settings",
        "put_DefaultBackgroundColor 255,15,23,42",
        "put_ZoomFactor 1.25",
        "put_Bounds 640x480",
        "put_IsVisible true",
        "add_WebMessageReceived",
        "AddScriptToExecuteOnDocumentCreated",
        "Navigate "
        "file:///C:/Users/p/AppData/Local/Temp/brimle_calculator/app_7.html",
        "MoveFocus",
    };
    EXPECT_EQ(calls, expected)
        << (later ? "answers through the loop" : "answers at once");
    // Destroys this round's view before the next round starts.
    view->reset();
  }
  EXPECT_EQ(utf8(given_arguments),
            "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
            "--autoplay-policy=no-user-gesture-required");
  EXPECT_EQ(utf8(given_language), "zh-CN");
  EXPECT_FALSE(given_folders) << "WebView2's own runtime and profile places";
  EXPECT_EQ(window_backdrop, (Rgb{15, 23, 42}));
  // The map has exactly six settings, so a put_ of any other setting would make it differ.
  const std::map<std::string, bool> settings = {
      {"IsScriptEnabled", true},     {"IsWebMessageEnabled", true},
      {"AreDevToolsEnabled", false}, {"IsZoomControlEnabled", false},
      {"IsStatusBarEnabled", false}, {"AreDefaultContextMenusEnabled", true}};
  EXPECT_EQ(fake.controller.core.settings.values, settings);
  EXPECT_EQ(fake.controller.core.document_script, widen(kPageChannelScript));
}

TEST_F(WebView2HostTest,
       APageMessageReachesTheLauncherAndItsAnswerGoesBackUnderItsId) {
  auto view = build();
  ASSERT_TRUE(view) << view.error();
  FakeCore &core = fake.controller.core;
  core.page_posts(
      LR"({"id":4,"message":{"kind":"save-file","fileName":"a.txt","text":"x"}})");
  core.page_posts(LR"({"id":5,"message":{"kind":"zoom","level":"1.1"}})");
  // This text is not a channel message, so page_message is not called for it and only two messages
  // arrive.
  core.page_posts(L"not a channel message");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].kind, "save-file");
  EXPECT_EQ(messages[0].field("fileName"), "a.txt");
  EXPECT_EQ(messages[1].field("level"), "1.1");

  // The first answer is posted under id 4. The second call on the same reply posts nothing, so
  // posted still holds one entry.
  replies[0]({{"outcome", "saved"}, {"reason", ""}});
  replies[0]({{"outcome", "failed"}}); // only the first answer counts
  ASSERT_EQ(core.posted.size(), 1u);
  EXPECT_EQ(utf8(core.posted[0]),
            R"({"id":4,"answer":{"outcome":"saved","reason":""}})");
  // Destroying id 5's reply without an answer posts an answer of null.
  replies.clear(); // a reply dropped unanswered answers with nothing
  ASSERT_EQ(core.posted.size(), 2u);
  EXPECT_EQ(utf8(core.posted[1]), R"({"id":5,"answer":null})");
}

TEST_F(WebView2HostTest, CallsIntoThePageReportWhetherTheFunctionReturned) {
  auto view = build();
  ASSERT_TRUE(view) << view.error();
  FakeCore &core = fake.controller.core;
  std::vector<int> outcomes;
  (*view)->call_page_function("writePendingCalcState", {}, [&](bool returned) {
    outcomes.push_back(returned);
  });
  (*view)->call_page_function(
      "onLauncherZoomChange", {"1.1"},
      [&](bool returned) { outcomes.push_back(returned); });
  (*view)->call_page_function("not a name", {}, [&](bool returned) {
    outcomes.push_back(returned ? 10 : 20);
  });
  ASSERT_EQ(core.scripts.size(), 2u);
  EXPECT_EQ(utf8(core.scripts[1]),
            *page_call_script("onLauncherZoomChange", {"1.1"}));
  EXPECT_EQ(outcomes, std::vector<int>{20})
      << "a name that is not one fails at once";
  // A result of "true" means the function returned and "false" that it threw, so the outcomes
  // become 1 and 0 in call order.
  core.script_handlers[0]->Invoke(S_OK, L"true");
  core.script_handlers[1]->Invoke(S_OK, L"false");
  EXPECT_EQ(outcomes, (std::vector<int>{20, 1, 0}));
  // Gives back the references ExecuteScript took.
  for (auto *handler : core.script_handlers)
    handler->Release();
}

TEST_F(WebView2HostTest,
       ClosingTheViewStopsListeningClosesTheControllerAndSilencesLateReplies) {
  auto view = build();
  ASSERT_TRUE(view) << view.error();
  // Leaves the reply for id 8 unanswered across the close.
  fake.controller.core.page_posts(
      LR"({"id":8,"message":{"kind":"save-file"}})");
  calls.clear();
  view->reset();
  // Closing removes the listener with token 77 and then closes the controller, with no other
  // calls, and runs on_release.
  EXPECT_EQ(calls, (std::vector<std::string>{"remove_WebMessageReceived 77",
                                             "Close"}));
  EXPECT_TRUE(released);
  // The reply outlived the view, and answering it now posts nothing.
  replies[0]({{"outcome", "saved"}});
  EXPECT_TRUE(fake.controller.core.posted.empty())
      << "no page to answer any more";
}

// Each case changes one thing from the working setup, and the error must start with the step's
// text. HRESULTs appear as 0x and eight hex digits, so ERROR_FILE_NOT_FOUND wrapped by
// HRESULT_FROM_WIN32 reads 0x80070002.
TEST_F(WebView2HostTest, EachFailureOnTheWayIsReportedWithItsStep) {
  const struct {
    const char *what;
    void (*set)(WebView2Setup &, Behaviour &);
    const char *starts;
  } cases[] = {
      {"no loader",
       [](WebView2Setup &s, Behaviour &) { s.create_environment = nullptr; },
       "WebView2Loader.dll"},
      {"no runtime",
       [](WebView2Setup &, Behaviour &b) {
         b.create = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
       },
       "WebView2 environment: 0x80070002"},
      {"environment fails",
       [](WebView2Setup &, Behaviour &b) { b.environment = E_ACCESSDENIED; },
       "WebView2 environment: 0x80070005"},
      {"controller refused",
       [](WebView2Setup &, Behaviour &b) { b.controller_call = E_INVALIDARG; },
       "WebView2 controller: 0x80070057"},
      {"controller fails",
       [](WebView2Setup &, Behaviour &b) { b.controller = E_ABORT; },
       "WebView2 controller: 0x80004004"},
      {"never answers",
       [](WebView2Setup &s, Behaviour &b) {
         // The wait hook never runs the queue, so the environment's completion stays pending and
         // build_webview2 must give up with this error.
         b.answer_later = true;
         s.wait = [](const std::function<bool()> &) {};
       },
       "WebView2 did not answer"},
  };
  for (const auto &c : cases) {
    // A new environment per case, so one case's queue and behaviour do not carry into the next.
    // The global is pointed at it before building.
    FakeEnvironment fresh;
    environment = &fresh;
    WebView2Setup s = setup();
    c.set(s, fresh.behaviour);
    auto view = build_webview2(
        s, WebViewOptions{"file:///C:/x/app_1.html", Rgb{}, 1.0});
    EXPECT_FALSE(view) << c.what;
    EXPECT_EQ(view.error().rfind(c.starts, 0), 0u)
        << c.what << ": " << view.error();
    fresh.run_later(); // a late answer after the failure touches nothing that
                       // is gone
  }
}

} // namespace
} // namespace brimle
