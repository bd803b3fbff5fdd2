// GTK 3 window shell, WebKitGTK web view host and GdkPixbuf-based icon decoder.
#include "gtk/gtk_platform.h"

#include <glib.h>

#include <cstring>
#include <utility>

#include "core/ico.h"
#include "gtk/compat.h"

namespace brimle {
namespace {

// The view that a WebDriver session drives (test builds only); cleared when the view dies.
WebKitWebView* automation_view = nullptr;

class GtkWindowHandle final : public Window {
 public:
  explicit GtkWindowHandle(GtkWidget* widget) : widget_(widget) {}
  GtkWindowHandle(const GtkWindowHandle&) = delete;
  GtkWindowHandle& operator=(const GtkWindowHandle&) = delete;
  ~GtkWindowHandle() override { gtk_widget_destroy(widget_); }
  GtkWidget* widget() const { return widget_; }

 private:
  GtkWidget* widget_;  // a top-level window: GTK owns it until it is destroyed
};

class GtkWebViewHandle final : public WebView {
 public:
  explicit GtkWebViewHandle(GtkWidget* view) : view_(GTK_WIDGET(g_object_ref(view))) {}
  GtkWebViewHandle(const GtkWebViewHandle&) = delete;
  GtkWebViewHandle& operator=(const GtkWebViewHandle&) = delete;
  ~GtkWebViewHandle() override { g_object_unref(view_); }

 private:
  GtkWidget* view_;
};

// A GLib source that is never ready: its prepare step runs when the loop is about to sleep.
struct WaitSource {
  GSource source;
  GtkPlatform* platform;
};

gboolean wait_source_prepare(GSource* source, gint* timeout) {
  *timeout = -1;  // no timed wake-up of our own
  reinterpret_cast<WaitSource*>(source)->platform->deliver_about_to_wait();
  return FALSE;
}

gboolean wait_source_check(GSource*) { return FALSE; }

gboolean wait_source_dispatch(GSource*, GSourceFunc, gpointer) { return G_SOURCE_CONTINUE; }

GSourceFuncs wait_source_funcs = {
    wait_source_prepare, wait_source_check, wait_source_dispatch, nullptr, nullptr, nullptr};

gboolean on_loop_ready(gpointer platform) {
  static_cast<GtkPlatform*>(platform)->deliver_loop_ready();
  return G_SOURCE_REMOVE;
}

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer platform) {
  static_cast<GtkPlatform*>(platform)->deliver_window_event(WindowEvent::CloseRequested);
  return TRUE;  // the launcher decides; the window goes when the launcher releases it
}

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

// Exports reach the launcher as downloads of generated text: ask where to save each one, starting
// in the Downloads folder under the suggested name, instead of silently writing into that folder
// (where a second export of the same day would fail on the existing name).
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
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    gchar* uri = gtk_file_chooser_get_uri(file_chooser);
    webkit_download_set_allow_overwrite(download, TRUE);  // the dialog has asked already
    webkit_download_set_destination(download, uri);
    g_free(uri);
  } else {
    webkit_download_cancel(download);
  }
  g_object_unref(chooser);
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

Result<RgbaImage> decode_png(ByteView png) {
  using R = Result<RgbaImage>;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return R::failure("no PNG loader");
  GError* error = nullptr;
  const bool loaded =
      gdk_pixbuf_loader_write(loader, png.data, png.size, &error) && gdk_pixbuf_loader_close(loader, &error);
  if (!loaded) {
    std::string message = error ? error->message : "PNG decoding failed";
    g_clear_error(&error);
    gdk_pixbuf_loader_close(loader, nullptr);
    g_object_unref(loader);
    return R::failure(message);
  }
  GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader);
  // add_alpha copies, so the result is ours whatever the PNG's colour type was.
  GdkPixbuf* pixbuf = decoded ? gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0) : nullptr;
  g_object_unref(loader);
  if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
    if (pixbuf) g_object_unref(pixbuf);
    return R::failure("PNG is not 8-bit RGBA");
  }
  RgbaImage image;
  image.width = gdk_pixbuf_get_width(pixbuf);
  image.height = gdk_pixbuf_get_height(pixbuf);
  const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 4;
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  image.pixels.resize(row_bytes * image.height);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.pixels.data() + row_bytes * y, pixels + static_cast<std::size_t>(stride) * y, row_bytes);
  g_object_unref(pixbuf);
  return image;
}

}  // namespace

GtkPlatform::GtkPlatform(Options options) : options_(std::move(options)) {}

GtkPlatform::~GtkPlatform() = default;

Status GtkPlatform::create_event_loop() {
  // Before GTK starts: the program name decides where WebKit keeps the page's data, so a
  // renamed executable still finds the saved builds.
  g_set_prgname(options_.program_name.c_str());
  g_set_application_name(options_.application_name.c_str());
  // GTK scales logical sizes by each monitor's factor by itself.
  if (!gtk_init_check(nullptr, nullptr)) return Status::failure("cannot open the display");
  loop_created_ = true;
  return success();
}

Status GtkPlatform::run_loop(EventHandler& handler) {
  if (!loop_created_) return Status::failure("the event loop was never created");
  handler_ = &handler;
  exit_requested_ = false;
  GSource* wait_source = g_source_new(&wait_source_funcs, sizeof(WaitSource));
  reinterpret_cast<WaitSource*>(wait_source)->platform = this;
  // Lowest priority: its prepare step only runs once nothing else is ready.
  g_source_set_priority(wait_source, G_PRIORITY_LOW);
  g_source_attach(wait_source, nullptr);
  g_idle_add_full(G_PRIORITY_DEFAULT, on_loop_ready, this, nullptr);

  gtk_main();

  g_source_destroy(wait_source);
  g_source_unref(wait_source);
  handler.on_loop_exit();
  handler_ = nullptr;
  return success();
}

// GLib's loop already sleeps in poll() until a source is ready; there is nothing to switch.
void GtkPlatform::set_wait() {}

void GtkPlatform::request_exit() {
  if (exit_requested_ || !handler_) return;
  exit_requested_ = true;
  gtk_main_quit();
}

void GtkPlatform::deliver_loop_ready() {
  if (handler_ && !exit_requested_) handler_->on_loop_ready();
}

void GtkPlatform::deliver_about_to_wait() {
  if (handler_ && !exit_requested_) handler_->on_about_to_wait();
}

void GtkPlatform::deliver_window_event(WindowEvent event) {
  if (handler_ && !exit_requested_) handler_->on_window_event(event);
}

Result<std::unique_ptr<Window>> GtkPlatform::create_window(const WindowOptions& options) {
  using R = Result<std::unique_ptr<Window>>;
  if (!loop_created_) return R::failure("the event loop was never created");
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!widget) return R::failure("GTK returned no window");
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_window_set_title(window, options.title.c_str());
  gtk_window_set_default_size(window, options.client_width, options.client_height);
  if (options.icon) {
    const RgbaImage& icon = *options.icon;
    GBytes* bytes = g_bytes_new(icon.pixels.data(), icon.pixels.size());
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4);
    gtk_window_set_icon(window, pixbuf);
    g_object_unref(pixbuf);
    g_bytes_unref(bytes);
  }
  g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete_event), this);
  gtk_widget_show(widget);
  gtk_window_present(window);
  return R(std::make_unique<GtkWindowHandle>(widget));
}

Result<std::unique_ptr<WebView>> GtkPlatform::build_web_view(Window& window, const std::string& url) {
  using R = Result<std::unique_ptr<WebView>>;
  auto* host = dynamic_cast<GtkWindowHandle*>(&window);
  if (!host) return R::failure("the window does not belong to this platform");
  if (!g_file_test(gtk_compat::kBubblewrapPath, G_FILE_TEST_IS_EXECUTABLE))
    return R::failure(std::string("bubblewrap (") + gtk_compat::kBubblewrapPath +
                      ") is missing; it sandboxes the page");

  WebKitWebContext* context = webkit_web_context_get_default();
  if (!web_context_configured_) {
    // Must happen before the first web process starts.
    gtk_compat::enable_web_sandbox(context);
    std::vector<std::string> languages = user_languages();
    std::vector<const gchar*> language_list;
    for (const std::string& language : languages) language_list.push_back(language.c_str());
    language_list.push_back(nullptr);
    if (!languages.empty()) webkit_web_context_set_preferred_languages(context, language_list.data());
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
    if (options_.allow_automation) {
      webkit_web_context_set_automation_allowed(context, TRUE);
      g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started),
                       const_cast<char*>(options_.program_name.c_str()));
    }
    web_context_configured_ = true;
  }

  WebKitSettings* settings =
      webkit_settings_new_with_settings("enable-developer-extras", FALSE, "enable-javascript", TRUE,
                                        "media-playback-requires-user-gesture", FALSE, nullptr);
  // Sound may start without a gesture only when the view is built with this policy.
  WebKitWebsitePolicies* policies =
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                                            "website-policies", policies, "is-controlled-by-automation",
                                            options_.allow_automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  g_object_unref(policies);
  if (!view) return R::failure("WebKit returned no web view");

  g_signal_connect(view, "key-press-event", G_CALLBACK(on_view_key_press), nullptr);
  g_signal_connect(view, "event", G_CALLBACK(on_view_event), nullptr);
  // The window's only child: it fills the client area and follows every resize.
  gtk_container_add(GTK_CONTAINER(host->widget()), view);
  gtk_widget_show(view);
  gtk_widget_grab_focus(view);
  if (options_.allow_automation) {
    automation_view = WEBKIT_WEB_VIEW(view);
    g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&automation_view));
  }
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url.c_str());
  return R(std::make_unique<GtkWebViewHandle>(view));
}

Result<std::vector<IconEntry>> GtkPlatform::read_icon_directory(ByteView ico) {
  using R = Result<std::vector<IconEntry>>;
  auto images = parse_ico(ico);
  if (!images) return R::failure(images.error());
  std::vector<IconEntry> entries;
  for (const IcoImage& image : *images) entries.push_back(image.size);
  return entries;
}

// GdkPixbuf's ICO loader cannot read PNG images inside an ICO, so the directory is read here
// and each PNG goes to the PNG loader.
Result<RgbaImage> GtkPlatform::decode_icon_entry(ByteView ico, std::size_t index) {
  using R = Result<RgbaImage>;
  auto images = parse_ico(ico);
  if (!images) return R::failure(images.error());
  if (index >= images->size()) return R::failure("no icon image " + std::to_string(index));
  const IcoImage& image = (*images)[index];
  if (is_png(image.bytes)) return decode_png(image.bytes);
  if (image.bits_per_pixel == 32) return decode_ico_bitmap(image.bytes);
  return R::failure("icon image is neither PNG nor a 32-bit bitmap");
}

}  // namespace brimle
