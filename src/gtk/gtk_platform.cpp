// GTK 3 window shell and event loop (signals, timers, message boxes, one copy per user), and the
// GdkPixbuf-based icon decoder. The web view lives in web_view.cpp.
#include "gtk/gtk_platform.h"

#include <glib.h>

#include <cstring>
#include <utility>

#include "core/ico.h"
#include "gtk/backdrop.h"
#include "gtk/compat.h"
#include "gtk/end_signals.h"
#include "gtk/save_dialog.h"
#include "gtk/single_instance.h"
#include "gtk/web_view.h"

namespace brimle {
namespace {

class GtkWindowHandle final : public Window {
 public:
  explicit GtkWindowHandle(GtkWidget* widget) : widget_(widget) {}
  GtkWindowHandle(const GtkWindowHandle&) = delete;
  GtkWindowHandle& operator=(const GtkWindowHandle&) = delete;
  ~GtkWindowHandle() override { gtk_widget_destroy(widget_); }
  GtkWidget* widget() const { return widget_; }

  void present() override { gtk_window_present(GTK_WINDOW(widget_)); }
  void hide() override { gtk_widget_hide(widget_); }

 private:
  GtkWidget* widget_;  // a top-level window: GTK owns it until it is destroyed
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

using TimerCallback = std::function<void()>;

gboolean on_timer(gpointer fire) {
  (*static_cast<TimerCallback*>(fire))();
  return G_SOURCE_REMOVE;
}

void delete_timer(gpointer fire) { delete static_cast<TimerCallback*>(fire); }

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
  // Before GTK, GLib or WebKit start a thread or a process, so that all of them inherit the block.
  block_end_signals();
  // GTK scales logical sizes by each monitor's factor by itself.
  if (!gtk_init_check(nullptr, nullptr)) return Status::failure("cannot open the display");
  loop_created_ = true;
  return success();
}

InstanceClaim GtkPlatform::claim_instance() {
  // The lock sits beside the page's stored data, the thing two copies would spoil.
  gchar* data_folder = g_build_filename(g_get_user_data_dir(), options_.program_name.c_str(), nullptr);
  instance_ = std::make_unique<SingleInstance>(options_.application_id, data_folder, [this](bool first) {
    if (first)
      deliver_loop_ready();
    else
      deliver_started_again();
  });
  g_free(data_folder);
  return instance_->claim();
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
  // A logout, `kill` and Ctrl+C in a terminal: each ends the program the way a close does.
  auto end_signals = std::make_unique<EndSignalWatch>([this] { deliver_end_request(); });
  if (instance_ && instance_->can_run()) {
    // The application's first "activate" is the loop-ready notification.
    instance_->run();
  } else {
    g_idle_add_full(G_PRIORITY_DEFAULT, on_loop_ready, this, nullptr);
    gtk_main();
  }

  // Outside the loop (a message box after a failed start) a signal ends the process at once again.
  end_signals.reset();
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
  if (instance_ && instance_->can_run())
    instance_->quit();
  else
    gtk_main_quit();
}

void GtkPlatform::start_timer(int ms, std::function<void()> fire) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(ms), on_timer, new TimerCallback(std::move(fire)),
                     delete_timer);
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

void GtkPlatform::deliver_end_request() {
  if (handler_ && !exit_requested_) handler_->on_end_requested();
}

void GtkPlatform::deliver_started_again() {
  if (handler_ && !exit_requested_) handler_->on_started_again();
}

void GtkPlatform::deliver_zoom_key(ZoomKey key) {
  if (handler_ && !exit_requested_) handler_->on_zoom_key(key);
}

void GtkPlatform::deliver_page_message(const PageMessage& message, PageReply reply) {
  if (handler_ && !exit_requested_) handler_->on_page_message(message, std::move(reply));
}

void GtkPlatform::deliver_page_ended() {
  if (handler_ && !exit_requested_) handler_->on_page_ended();
}

Result<std::unique_ptr<Window>> GtkPlatform::create_window(const WindowOptions& options) {
  using R = Result<std::unique_ptr<Window>>;
  if (!loop_created_) return R::failure("the event loop was never created");
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!widget) return R::failure("GTK returned no window");
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_window_set_title(window, options.title.c_str());
  gtk_window_set_default_size(window, options.client_width, options.client_height);
  paint_window_backdrop(widget, options.backdrop);
  if (options.icon) {
    const RgbaImage& icon = *options.icon;
    GBytes* bytes = g_bytes_new(icon.pixels.data(), icon.pixels.size());
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4);
    gtk_window_set_icon(window, pixbuf);
    // Message boxes and page dialogs carry the same icon.
    gtk_window_set_default_icon(pixbuf);
    g_object_unref(pixbuf);
    g_bytes_unref(bytes);
  }
  g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete_event), this);
  gtk_widget_show(widget);
  gtk_window_present(window);
  return R(std::make_unique<GtkWindowHandle>(widget));
}

void GtkPlatform::show_message(MessageKind kind, const std::string& text, const std::string& detail) {
  if (!loop_created_) return;
  unblock_end_signals();  // always outside the main loop
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL,
                                             kind == MessageKind::Error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_NONE, "%s", text.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), "关闭", GTK_RESPONSE_CLOSE);
  gtk_window_set_title(GTK_WINDOW(dialog), options_.application_name.c_str());
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

Result<std::unique_ptr<WebView>> GtkPlatform::build_web_view(Window& window, const WebViewOptions& options) {
  using R = Result<std::unique_ptr<WebView>>;
  auto* host = dynamic_cast<GtkWindowHandle*>(&window);
  if (!host) return R::failure("the window does not belong to this platform");
  WebViewHost view_host{
      options_.program_name,
      options_.application_name,
      options_.allow_automation,
      [this](ZoomKey key) { deliver_zoom_key(key); },
      [this](const PageMessage& message, PageReply reply) { deliver_page_message(message, std::move(reply)); },
      [this] { deliver_page_ended(); }};
  return build_gtk_web_view(host->widget(), options, view_host);
}

void GtkPlatform::save_file(Window& parent, const std::string& suggested_name, std::string bytes,
                            std::function<void(SaveOutcome)> done) {
  auto* host = dynamic_cast<GtkWindowHandle*>(&parent);
  save_with_dialog(host ? host->widget() : nullptr, suggested_name, std::move(bytes), std::move(done));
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
