// Entry point of 砾晶计算器: runs the launcher on the GTK backend. Takes no arguments.
#include <glib.h>
#include <unistd.h>

#include <iostream>

#include "core/launcher.h"
#include "embedded_assets.h"
#include "gtk/gtk_platform.h"

#ifndef BRIMLE_ALLOW_AUTOMATION
#define BRIMLE_ALLOW_AUTOMATION 0  // only the test build lets WebDriver drive the page
#endif

// Names where WebKit keeps the page's storage and where the launcher keeps its cache.
constexpr char kProgramName[] = "brimle-calculator";

int main() {
  brimle::GtkPlatform platform({kProgramName, "砾晶计算器", "org.brimle.Calculator", BRIMLE_ALLOW_AUTOMATION != 0});
  brimle::LauncherInputs inputs;
  inputs.temp_dir = g_get_tmp_dir();  // the user's temporary directory as the system reports it
  // The session's private runtime folder, the fallback when another user holds the shared name.
  if (const char* runtime = g_getenv("XDG_RUNTIME_DIR"); runtime && g_path_is_absolute(runtime))
    inputs.runtime_dir = runtime;
  inputs.process_id = static_cast<unsigned long>(getpid());
  inputs.page = brimle::embedded_page();
  inputs.icon = brimle::embedded_icon();
  // The page's backdrop and zoom, for the next start's first frame.
  gchar* view_state = g_build_filename(g_get_user_cache_dir(), kProgramName, "view-state", nullptr);
  inputs.view_state_file = view_state;
  g_free(view_state);
  // The copy of the player's data sits beside WebKit's store of the page's own.
  gchar* data_copy = g_build_filename(g_get_user_data_dir(), kProgramName, "launcher-copy", nullptr);
  inputs.data_copy_file = data_copy;
  g_free(data_copy);
  return brimle::run_launcher(platform, inputs, std::cerr);
}
