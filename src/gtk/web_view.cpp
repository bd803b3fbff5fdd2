// The page's web view on WebKitGTK: context and settings, the handle the launcher drives, the
// message channel with the page, and what the view refuses (any request that leaves the page's
// file, the engine's own zoom gestures).
#include "gtk/web_view.h"

#include <map>
#include <utility>
#include <vector>

#include "gtk/backdrop.h"
#include "gtk/compat.h"
#include "gtk/page_dialogs.h"
#include "gtk/rendering.h"
#include "gtk/save_dialog.h"

namespace brimle {
namespace {

// The view that a WebDriver session drives (test builds only); cleared when the view dies.
WebKitWebView* automation_view = nullptr;

using PageFunctionDone = std::function<void(bool)>;

void on_page_function_done(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PageFunctionDone> done(static_cast<PageFunctionDone*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value) g_object_unref(value);
  const bool returned = error == nullptr;
  g_clear_error(&error);
  (*done)(returned);
}

GdkRGBA to_gdk(Rgb colour) { return {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 1.0}; }

// `text` as a script string literal: quotes, backslashes, control characters and the two line
// separators a script may not hold raw are escaped; other UTF-8 passes as it is.
std::string script_string(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      g_snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

class GtkWebViewHandle final : public WebView {
 public:
  GtkWebViewHandle(GtkWidget* view, WebViewHost host)
      : view_(GTK_WIDGET(g_object_ref(view))),
        host_(std::move(host)),
        dialogs_(WEBKIT_WEB_VIEW(view), host_.application_name) {}
  GtkWebViewHandle(const GtkWebViewHandle&) = delete;
  GtkWebViewHandle& operator=(const GtkWebViewHandle&) = delete;
  ~GtkWebViewHandle() override {
    for (auto& [name, script] : start_scripts_) webkit_user_script_unref(script);
    g_signal_handlers_disconnect_by_data(view(), this);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view())), this);
  }

  const WebViewHost& host() const { return host_; }

  // The arguments travel as values, never as script text: "return name(a0, a1);".
  void call_page_function(const std::string& name, const std::vector<std::string>& args,
                          std::function<void(bool)> done) override {
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    std::string body = "return " + name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string key = "a" + std::to_string(i);
      g_variant_builder_add(&arguments, "{sv}", key.c_str(), g_variant_new_string(args[i].c_str()));
      body += (i ? ", " : "") + key;
    }
    body += ");";
    webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view()), body.c_str(), -1,
                                                   g_variant_builder_end(&arguments), nullptr, nullptr, nullptr,
                                                   on_page_function_done, new PageFunctionDone(std::move(done)));
  }

  void cancel_page_dialogs() override { dialogs_.cancel_all(); }

  void set_zoom(double level) override { webkit_web_view_set_zoom_level(WEBKIT_WEB_VIEW(view()), level); }

  void set_backdrop(Rgb colour) override {
    const GdkRGBA rgba = to_gdk(colour);
    webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view()), &rgba);
    GtkWidget* toplevel = gtk_widget_get_toplevel(view());
    if (GTK_IS_WINDOW(toplevel)) paint_window_backdrop(toplevel, colour);
  }

  // A script at document start that sets the global; it replaces the one set before for that name.
  void set_start_text(const std::string& name, const std::string& text) override {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return;
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view()));
    const std::string source = "window[" + script_string(name) + "] = " + script_string(text) + ";";
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    auto [entry, fresh] = start_scripts_.emplace(name, script);
    if (!fresh) {
      webkit_user_content_manager_remove_script(content, entry->second);
      webkit_user_script_unref(entry->second);
      entry->second = script;
    }
    webkit_user_content_manager_add_script(content, script);
  }

  // After the web process ended the view's own reload starts a new one; the address is the page's
  // file as loaded (the content filter stays with the view).
  void reload() override { webkit_web_view_reload(WEBKIT_WEB_VIEW(view())); }

  GtkWidget* view() const { return view_.get(); }

 private:
  std::map<std::string, WebKitUserScript*> start_scripts_;  // one reference each
  struct Unref {
    void operator()(GtkWidget* widget) const { g_object_unref(widget); }
  };
  std::unique_ptr<GtkWidget, Unref> view_;  // outlives the dialogs, which listen to it
  WebViewHost host_;
  PageDialogs dialogs_;
};

// Ctrl with plus, minus or 0 zooms the page in steps the launcher keeps; the engine never sees
// them. The touchpad pinch stays off: it zooms by accident while scrolling and would not be kept.
gboolean on_view_key_press(GtkWidget*, GdkEventKey* event, gpointer handle) {
  if (!(event->state & GDK_CONTROL_MASK)) return FALSE;
  ZoomKey key;
  switch (event->keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      key = ZoomKey::In;
      break;
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
      key = ZoomKey::Out;
      break;
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
    case GDK_KEY_KP_Insert:  // keypad 0 with Num Lock off
      key = ZoomKey::Reset;
      break;
    default:
      return FALSE;
  }
  const auto& zoom_key = static_cast<GtkWebViewHandle*>(handle)->host().zoom_key;
  if (zoom_key) zoom_key(key);
  return TRUE;
}

gboolean on_view_event(GtkWidget*, GdkEvent* event, gpointer) { return event->type == GDK_TOUCHPAD_PINCH; }

// A crash or kill of the page's web process; the launcher brings the page back. The view's own
// ending (its process closed as the window goes) is no such end.
void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer handle) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  const auto& page_ended = static_cast<GtkWebViewHandle*>(handle)->host().page_ended;
  if (page_ended) page_ended();
}

// The name the page posts to: window.webkit.messageHandlers.brimle.postMessage({kind, ...}).
constexpr char kMessageChannel[] = "brimle";

// A page message's fields as text; anything but an object with plain values reads as no message.
PageMessage read_page_message(JSCValue* value) {
  PageMessage message;
  if (!jsc_value_is_object(value)) return message;
  gchar** names = jsc_value_object_enumerate_properties(value);
  for (gchar** name = names; name && *name; ++name) {
    JSCValue* property = jsc_value_object_get_property(value, *name);
    if (jsc_value_is_string(property) || jsc_value_is_number(property) || jsc_value_is_boolean(property)) {
      gchar* text = jsc_value_to_string(property);
      if (std::string(*name) == "kind")
        message.kind = text;
      else
        message.fields[*name] = text;
      g_free(text);
    }
    g_object_unref(property);
  }
  g_strfreev(names);
  return message;
}

// Holds the page's reply object until the launcher answers or drops the answer (WebKit then
// answers with undefined).
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  // The first answer goes to the page; any later one is dropped.
  void answer(const std::map<std::string, std::string>& fields) {
    if (answered_) return;
    answered_ = true;
    JSCValue* answer = jsc_value_new_object(context_, nullptr, nullptr);
    for (const auto& [name, text] : fields) {
      JSCValue* field = jsc_value_new_string(context_, text.c_str());
      jsc_value_object_set_property(answer, name.c_str(), field);
      g_object_unref(field);
    }
    webkit_script_message_reply_return_value(reply_, answer);
    g_object_unref(answer);
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  bool answered_ = false;
};

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer handle) {
  const auto& page_message = static_cast<GtkWebViewHandle*>(handle)->host().page_message;
  if (!page_message) return FALSE;
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
  page_message(read_page_message(value),
               [pending](const std::map<std::string, std::string>& fields) { pending->answer(fields); });
  return TRUE;  // answered later, or with undefined when the last reference goes
}

// Languages of the user's locale as WebKit expects them ("zh_CN.UTF-8" -> "zh-CN").
std::vector<std::string> user_languages() {
  std::vector<std::string> languages;
  for (const gchar* const* name = g_get_language_names(); *name; ++name) {
    std::string language = *name;
    if (language == "C" || language == "POSIX" || language.find_first_of(".@") != std::string::npos) continue;
    for (char& c : language)
      if (c == '_') c = '-';
    languages.push_back(language);
  }
  return languages;
}

void on_download_destination_chosen(GtkNativeDialog* chooser, gint response, gpointer download_pointer) {
  auto* download = static_cast<WebKitDownload*>(download_pointer);
  if (response == GTK_RESPONSE_ACCEPT) {
    gchar* uri = gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(chooser));
    webkit_download_set_allow_overwrite(download, TRUE);  // the dialog has asked already
    webkit_download_set_destination(download, uri);
    g_free(uri);
  } else {
    webkit_download_cancel(download);
  }
  g_object_unref(download);
  g_object_unref(chooser);
}

// Downloads of generated text: ask where to save each one instead of silently writing into the
// Downloads folder (where a second download of the same day would fail on the existing name). The
// page's own exports come through the message channel instead, which reports the outcome.
gboolean on_download_decide_destination(WebKitDownload* download, const gchar* suggested_name, gpointer) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  GtkFileChooserNative* chooser = new_save_chooser(view ? GTK_WIDGET(view) : nullptr, suggested_name);
  g_signal_connect(chooser, "response", G_CALLBACK(on_download_destination_chosen), g_object_ref(download));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_download_decide_destination), nullptr);
}

WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer) { return automation_view; }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer program_name) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, static_cast<const char*>(program_name));
  webkit_application_info_set_version(info, 1, 1, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), nullptr);
}

WebKitWebContext* configured_context(const WebViewHost& host) {
  static std::string program_name;  // lives as long as the context's signal handlers
  WebKitWebContext* context = webkit_web_context_get_default();
  if (!program_name.empty()) return context;
  program_name = host.program_name;
  // Must happen before the first web process starts.
  gtk_compat::enable_web_sandbox(context);
  std::vector<std::string> languages = user_languages();
  std::vector<const gchar*> language_list;
  for (const std::string& language : languages) language_list.push_back(language.c_str());
  language_list.push_back(nullptr);
  if (!languages.empty()) webkit_web_context_set_preferred_languages(context, language_list.data());
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
  if (host.allow_automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started),
                     const_cast<char*>(program_name.c_str()));
  }
  return context;
}

// Requests the view lets through: the page file itself (in whichever folder it was written), and
// what the page makes in memory (data: and blob: URLs, blank frames). Anything else the markup or a
// script asks for is refused before it leaves the program. A changed rule list needs a new id: the
// store keeps the compiled lists by id.
constexpr char kPageOnlyRulesId[] = "page-only-1";
constexpr char kPageOnlyRules[] = R"([
  {"trigger": {"url-filter": ".*"}, "action": {"type": "block"}},
  {"trigger": {"url-filter": "^file:///.*/app_[0-9]+\\.html$"}, "action": {"type": "ignore-previous-rules"}},
  {"trigger": {"url-filter": "^data:"}, "action": {"type": "ignore-previous-rules"}},
  {"trigger": {"url-filter": "^blob:"}, "action": {"type": "ignore-previous-rules"}},
  {"trigger": {"url-filter": "^about:"}, "action": {"type": "ignore-previous-rules"}}
])";

// The page is loaded only once the view refuses everything else.
struct PendingLoad {
  GtkWidget* view;  // referenced until the load starts
  std::string url;
  WebKitUserContentFilterStore* store;

  ~PendingLoad() {
    g_object_unref(store);
    g_object_unref(view);
  }
};

void load_page(std::unique_ptr<PendingLoad> pending, WebKitUserContentFilter* filter, GError* error) {
  // A view closed meanwhile has no parent any more.
  if (!gtk_widget_get_parent(pending->view)) return;
  if (filter) {
    webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(pending->view)),
                                           filter);
  } else {
    // The page asks for nothing outside its file by itself; it still loads.
    g_printerr("Requests outside the page are not refused: %s\n", error ? error->message : "no filter");
  }
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(pending->view), pending->url.c_str());
}

void on_filter_saved(GObject* store, GAsyncResult* result, gpointer pending) {
  GError* error = nullptr;
  WebKitUserContentFilter* filter =
      webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
  load_page(std::unique_ptr<PendingLoad>(static_cast<PendingLoad*>(pending)), filter, error);
  if (filter) webkit_user_content_filter_unref(filter);
  g_clear_error(&error);
}

// Compiled once and kept in the cache folder; later starts only load it.
void on_filter_loaded(GObject* store, GAsyncResult* result, gpointer pending) {
  WebKitUserContentFilter* filter =
      webkit_user_content_filter_store_load_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, nullptr);
  if (filter) {
    load_page(std::unique_ptr<PendingLoad>(static_cast<PendingLoad*>(pending)), filter, nullptr);
    webkit_user_content_filter_unref(filter);
    return;
  }
  GBytes* rules = g_bytes_new_static(kPageOnlyRules, sizeof kPageOnlyRules - 1);
  webkit_user_content_filter_store_save(WEBKIT_USER_CONTENT_FILTER_STORE(store), kPageOnlyRulesId, rules, nullptr,
                                        on_filter_saved, pending);
  g_bytes_unref(rules);
}

void load_with_page_only_filter(GtkWidget* view, const std::string& url, const std::string& program_name) {
  gchar* folder = g_build_filename(g_get_user_cache_dir(), program_name.c_str(), "content-filters", nullptr);
  auto* pending = new PendingLoad{GTK_WIDGET(g_object_ref(view)), url, webkit_user_content_filter_store_new(folder)};
  g_free(folder);
  webkit_user_content_filter_store_load(pending->store, kPageOnlyRulesId, nullptr, on_filter_loaded, pending);
}

}  // namespace

Result<std::unique_ptr<WebView>> build_gtk_web_view(GtkWidget* window, const WebViewOptions& options,
                                                    const WebViewHost& host) {
  using R = Result<std::unique_ptr<WebView>>;
  if (!g_file_test(gtk_compat::kBubblewrapPath, G_FILE_TEST_IS_EXECUTABLE))
    return R::failure(std::string("bubblewrap (") + gtk_compat::kBubblewrapPath +
                      ") is missing; it sandboxes the page");

  WebKitWebContext* context = configured_context(host);
  WebKitSettings* settings =
      webkit_settings_new_with_settings("enable-developer-extras", FALSE, "enable-javascript", TRUE,
                                        "media-playback-requires-user-gesture", FALSE, nullptr);
  // Sound may start without a gesture only when the view is built with this policy.
  WebKitWebsitePolicies* policies =
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  static const bool gpu = gpu_rendering_available();
  apply_rendering_policy(settings, content, gpu);
  GtkWidget* view = GTK_WIDGET(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, "user-content-manager", content,
      "website-policies", policies, "is-controlled-by-automation", host.allow_automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  g_object_unref(policies);
  g_object_unref(content);
  if (!view) return R::failure("WebKit returned no web view");

  auto handle = std::make_unique<GtkWebViewHandle>(view, host);
  handle->set_backdrop(options.backdrop);
  handle->set_zoom(options.zoom);
  g_signal_connect(view, "key-press-event", G_CALLBACK(on_view_key_press), handle.get());
  g_signal_connect(view, "event", G_CALLBACK(on_view_event), nullptr);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), handle.get());
  WebKitUserContentManager* messages = webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view));
  const std::string signal = std::string("script-message-with-reply-received::") + kMessageChannel;
  g_signal_connect(messages, signal.c_str(), G_CALLBACK(on_script_message), handle.get());
  webkit_user_content_manager_register_script_message_handler_with_reply(messages, kMessageChannel, nullptr);
  // The window's only child: it fills the client area and follows every resize.
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show(view);
  gtk_widget_grab_focus(view);
  if (host.allow_automation) {
    automation_view = WEBKIT_WEB_VIEW(view);
    g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&automation_view));
  }
  load_with_page_only_filter(view, options.url, host.program_name);
  return R(std::move(handle));
}

}  // namespace brimle
