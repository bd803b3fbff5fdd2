// The WebKitGTK view that shows the page: its web context (sandbox, languages, downloads,
// automation), its settings, and the calls from the launcher into the page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

typedef struct _GtkWidget GtkWidget;

namespace brimle {

struct WebViewHost {
  std::string program_name;      // reported to a WebDriver session; names the cache folder
  std::string application_name;  // titles the page's dialogs
  bool allow_automation = false;
  // Where Ctrl + plus, minus and 0 and the page's messages go (the launcher's event handler).
  std::function<void(ZoomKey)> zoom_key;
  std::function<void(const PageMessage&, PageReply)> page_message;
  // The page's web process ended (crashed or killed).
  std::function<void()> page_ended;
};

// Builds the view as the only child of `window`, focused, loading `options.url`. The first call also
// configures the shared web context, which must happen before any web process starts.
Result<std::unique_ptr<WebView>> build_gtk_web_view(GtkWidget* window, const WebViewOptions& options,
                                                    const WebViewHost& host);

}  // namespace brimle
