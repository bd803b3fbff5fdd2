// Toolkit version requirements and the few calls whose spelling depends on the version.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#if !GTK_CHECK_VERSION(3, 24, 0)
#error "GTK 3.24 or newer is needed"
#endif

// 2.40 brought asynchronous call of page functions with arguments and asynchronous save dialogs
// for downloads; 2.32 the 4.1 API (libsoup 3), sandboxing and website policies.
#if !WEBKIT_CHECK_VERSION(2, 40, 0)
#error "WebKitGTK 2.40 or newer (webkit2gtk-4.1) is needed"
#endif

namespace brimle::gtk_compat {

// Where Debian's WebKitGTK runs bubblewrap from (the path is built into the library).
inline constexpr char kBubblewrapPath[] = "/usr/bin/bwrap";

// Web content runs inside bubblewrap; the setting only takes effect before the first web process.
inline void enable_web_sandbox(WebKitWebContext* context) { webkit_web_context_set_sandbox_enabled(context, TRUE); }

// GTK 3.22 deprecated the window background on the display server in favour of style sheets, but a
// style sheet background on the web view's window stalls WebKit's frames; this is the only way left.
inline void set_window_background(GdkWindow* window, const GdkRGBA* colour) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_set_background_rgba(window, colour);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

inline cairo_pattern_t* window_background(GdkWindow* window) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return gdk_window_get_background_pattern(window);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// GLib 2.74 renamed the flags of a plain unique application.
#if GLIB_CHECK_VERSION(2, 74, 0)
inline constexpr GApplicationFlags kUniqueApplicationFlags = G_APPLICATION_DEFAULT_FLAGS;
#else
inline constexpr GApplicationFlags kUniqueApplicationFlags = G_APPLICATION_FLAGS_NONE;
#endif

}  // namespace brimle::gtk_compat
