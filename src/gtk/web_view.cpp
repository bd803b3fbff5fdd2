// The page's web view on WebKitGTK: context and settings, the handle the launcher drives, and the
// engine features the calculator keeps off.
#include "gtk/web_view.h"

#include <utility>
#include <vector>

#include "gtk/compat.h"
#include "gtk/page_dialogs.h"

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

class GtkWebViewHandle final : public WebView {
 public:
  GtkWebViewHandle(GtkWidget* view, const std::string& dialog_title)
      : view_(GTK_WIDGET(g_object_ref(view))), dialogs_(WEBKIT_WEB_VIEW(view), dialog_title) {}
  GtkWebViewHandle(const GtkWebViewHandle&) = delete;
  GtkWebViewHandle& operator=(const GtkWebViewHandle&) = delete;
  ~GtkWebViewHandle() override = default;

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

 private:
  GtkWidget* view() const { return view_.get(); }

  struct Unref {
    void operator()(GtkWidget* widget) const { g_object_unref(widget); }
  };
  std::unique_ptr<GtkWidget, Unref> view_;  // outlives the dialogs, which listen to it
  PageDialogs dialogs_;
};

// The engine's own zoom stays off: Ctrl with +, -, 0 and the touchpad pinch never reach it.
gboolean on_view_key_press(GtkWidget*, GdkEventKey* event, gpointer) {
  if (!(event->state & GDK_CONTROL_MASK)) return FALSE;
  switch (event->keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_minus:
    case GDK_KEY_0:
    case GDK_KEY_KP_Add:
    case GDK_KEY_KP_Subtract:
    case GDK_KEY_KP_0:
      return TRUE;
    default:
      return FALSE;
  }
}

gboolean on_view_event(GtkWidget*, GdkEvent* event, gpointer) { return event->type == GDK_TOUCHPAD_PINCH; }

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

void on_save_chosen(GtkNativeDialog* chooser, gint response, gpointer download_pointer) {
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

// Downloads of generated text: ask where to save each one, starting in the Downloads folder under
// the suggested name, instead of silently writing into that folder (where a second download of the
// same day would fail on the existing name). The dialog does not hold up the window meanwhile.
gboolean on_download_decide_destination(WebKitDownload* download, const gchar* suggested_name, gpointer) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  GtkWidget* toplevel = view ? gtk_widget_get_toplevel(GTK_WIDGET(view)) : nullptr;
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "保存", GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  GtkFileChooser* file_chooser = GTK_FILE_CHOOSER(chooser);
  gtk_file_chooser_set_do_overwrite_confirmation(file_chooser, TRUE);
  const gchar* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  gtk_file_chooser_set_current_folder(file_chooser, downloads ? downloads : g_get_home_dir());
  gtk_file_chooser_set_current_name(file_chooser, suggested_name);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  g_signal_connect(chooser, "response", G_CALLBACK(on_save_chosen), g_object_ref(download));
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
  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, "website-policies",
                              policies, "is-controlled-by-automation", host.allow_automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  g_object_unref(policies);
  if (!view) return R::failure("WebKit returned no web view");

  auto handle = std::make_unique<GtkWebViewHandle>(view, host.application_name);
  g_signal_connect(view, "key-press-event", G_CALLBACK(on_view_key_press), nullptr);
  g_signal_connect(view, "event", G_CALLBACK(on_view_event), nullptr);
  // The window's only child: it fills the client area and follows every resize.
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show(view);
  gtk_widget_grab_focus(view);
  if (host.allow_automation) {
    automation_view = WEBKIT_WEB_VIEW(view);
    g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&automation_view));
  }
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), options.url.c_str());
  return R(std::move(handle));
}

}  // namespace brimle
