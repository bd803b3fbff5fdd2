// The window's background: on the display server, which fills the window before anything is drawn
// (and wherever a resize uncovers new area), and in GTK's own drawing of the window, which comes
// before the web view's first frame. The window paints it itself instead of taking the theme's
// background from a style sheet: a style sheet background on the web view's window stalls WebKit's
// composited frames.
#include "gtk/backdrop.h"

#include "gtk/compat.h"

namespace brimle {
namespace {

constexpr char kColourKey[] = "brimle-backdrop";

const GdkRGBA* backdrop_of(GtkWidget* window) {
  return static_cast<const GdkRGBA*>(g_object_get_data(G_OBJECT(window), kColourKey));
}

void apply_on_realize(GtkWidget* window, gpointer) {
  if (const GdkRGBA* rgba = backdrop_of(window)) gtk_compat::set_window_background(gtk_widget_get_window(window), rgba);
}

// Runs before the window's own drawing, which then draws only its children.
gboolean draw_backdrop(GtkWidget* window, cairo_t* cr, gpointer) {
  if (const GdkRGBA* rgba = backdrop_of(window)) {
    gdk_cairo_set_source_rgba(cr, rgba);
    cairo_paint(cr);
  }
  return FALSE;
}

}  // namespace

void paint_window_backdrop(GtkWidget* window, Rgb colour) {
  const bool first = backdrop_of(window) == nullptr;
  auto* rgba = g_new(GdkRGBA, 1);
  *rgba = {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 1.0};
  g_object_set_data_full(G_OBJECT(window), kColourKey, rgba, g_free);
  if (first) {
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(draw_backdrop), nullptr);
    g_signal_connect_after(window, "realize", G_CALLBACK(apply_on_realize), nullptr);
  }
  if (gtk_widget_get_realized(window)) {
    apply_on_realize(window, nullptr);
    gtk_widget_queue_draw(window);
  }
}

}  // namespace brimle
