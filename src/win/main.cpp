// Entry point of 砾晶计算器 on Windows: runs the launcher on the Win32 and WebView2 backend. A GUI
// program: no console, no arguments read.
#include <windows.h>

#include <filesystem>
#include <iostream>

#include "core/launcher.h"
#include "embedded_assets.h"
#include "win/win_platform.h"

namespace {

// The user's temporary folder as the system reports it (GetTempPath: TMP, TEMP, USERPROFILE, Windows).
std::filesystem::path temp_folder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, path);
  return length > 0 && length <= MAX_PATH ? std::filesystem::path(path) : std::filesystem::temp_directory_path();
}

// %LOCALAPPDATA%\brimle-calculator\<name>: the program's own files of this user (none when the
// folder is unknown).
std::filesystem::path local_data_file(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::filesystem::path(folder) / L"brimle-calculator" / name;
}

}  // namespace

int main() {
  brimle::WinPlatform platform({"砾晶计算器", L"brimle-calculator"});
  brimle::LauncherInputs inputs;
  inputs.temp_dir = temp_folder();
  inputs.process_id = GetCurrentProcessId();
  inputs.page = brimle::embedded_page();
  inputs.icon = brimle::embedded_icon();
  inputs.view_state_file = local_data_file(L"view-state");  // the page's backdrop and zoom for the next start
  inputs.data_copy_file = local_data_file(L"launcher-copy");
  return brimle::run_launcher(platform, inputs, std::cerr);
}
