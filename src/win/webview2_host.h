// The web view host on Microsoft Edge WebView2: the environment (with the browser arguments and the
// user's language), a controller filling the window, the launcher channel's script, navigation to
// the page file, web messages both ways, zoom and the colour behind the page.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/result.h"
#include "win/webview2_api.h"

namespace brimle {

// The additional browser arguments every environment is created with.
inline constexpr wchar_t kBrowserArguments[] =
    L"--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection --autoplay-policy=no-user-gesture-required";

// What the host needs from its surroundings: where page messages go, how to wait for WebView2's
// answers (the window's message loop; tests' fakes answer at once), and what to run when the view
// goes.
struct WebView2Setup {
  HWND window = nullptr;
  std::wstring language;  // the user's UI language, e.g. "zh-CN"; empty: WebView2's own choice
  wv2::CreateEnvironmentWithOptions create_environment = nullptr;  // null: no loader
  std::function<void(const PageMessage&, PageReply)> page_message;
  std::function<void(const std::function<bool()>& finished)> wait;
  std::function<void(Rgb)> on_backdrop;  // the window behind the view takes the same colour
  std::function<void()> on_release;
};

// The view, once WebView2 has created it; follows the window's client area through fit().
class WebView2View : public WebView {
 public:
  virtual void fit() = 0;
};

// Builds the view and waits for it; fails with the reason when the loader, the runtime, the
// environment or the controller is missing or refuses.
Result<std::unique_ptr<WebView2View>> build_webview2(const WebView2Setup& setup, const WebViewOptions& options);

// CreateCoreWebView2EnvironmentWithOptions from WebView2Loader.dll (beside the program or on the
// search path), loaded once; null with `why` when the loader is not there.
wv2::CreateEnvironmentWithOptions load_webview2_loader(std::string& why);

// "0x80070002 (The system cannot find the file specified.)"
std::string hresult_text(HRESULT result);

}  // namespace brimle
