// The save dialog of exports and downloads: a native file chooser over the calculator's window,
// starting in the Downloads folder under the suggested name and asking before it replaces a file.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

typedef struct _GtkFileChooserNative GtkFileChooserNative;
typedef struct _GtkWidget GtkWidget;

namespace brimle {

// A modal save chooser, not shown yet; the caller owns it.
GtkFileChooserNative* new_save_chooser(GtkWidget* parent, const char* suggested_name);

// Shows the chooser and writes `bytes` to the chosen file (replaced whole, or not at all); `done`
// gets the outcome once. The window stays live meanwhile.
void save_with_dialog(GtkWidget* parent, const std::string& suggested_name, std::string bytes,
                      std::function<void(SaveOutcome)> done);

}  // namespace brimle
