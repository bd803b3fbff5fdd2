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

int main() {
  brimle::GtkPlatform platform(
      {"brimle-calculator", "砾晶计算器", "org.brimle.Calculator", BRIMLE_ALLOW_AUTOMATION != 0});
  brimle::LauncherInputs inputs;
  inputs.temp_dir = g_get_tmp_dir();  // the user's temporary directory as the system reports it
  // The session's private runtime folder, the fallback when another user holds the shared name.
  if (const char* runtime = g_getenv("XDG_RUNTIME_DIR"); runtime && g_path_is_absolute(runtime))
    inputs.runtime_dir = runtime;
  inputs.process_id = static_cast<unsigned long>(getpid());
  inputs.page = brimle::embedded_page();
  inputs.icon = brimle::embedded_icon();
  return brimle::run_launcher(platform, inputs, std::cerr);
}
