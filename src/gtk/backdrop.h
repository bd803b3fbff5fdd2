// The colour behind the page in the window itself: the X server fills the window with it before
// GTK and the web view have drawn anything, and wherever a resize uncovers new area.
#pragma once

#include "platform/platform.h"

typedef struct _GtkWidget GtkWidget;

namespace brimle {

// Gives `window` (a top-level, realized or not) the background `colour`; a later call replaces the
// earlier one.
void paint_window_backdrop(GtkWidget* window, Rgb colour);

}  // namespace brimle
