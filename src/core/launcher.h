// The launcher: start-up sequence, window and web view, exit clean-up and failure messages,
// written against the Platform interface only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/platform.h"

namespace brimle {

inline constexpr char kWindowTitle[] = "砾晶计算器" BRIMLE_VERSION;
inline constexpr int kClientWidth = 1120;
inline constexpr int kClientHeight = 770;

inline constexpr char kFailedEventLoop[] = "Failed to create event loop";
inline constexpr char kEventLoopError[] = "Event loop error";
inline constexpr char kFailedTempDirectory[] = "Failed to create temp directory";
inline constexpr char kFailedWriteHtml[] = "Failed to write HTML to temp file";
inline constexpr char kFailedWindow[] = "Failed to create window";
inline constexpr char kFailedWebView[] = "Failed to create WebView";

// What the launcher is given from outside: the system's temporary directory, its process id and
// the two embedded assets.
struct LauncherInputs {
  std::filesystem::path temp_dir;
  unsigned long process_id = 0;
  ByteView page;
  ByteView icon;
};

// Index of the largest image by area; among equal areas the later one wins.
std::optional<std::size_t> choose_icon_entry(const std::vector<IconEntry>& entries);

// The window icon, or nothing when reading, decoding or the pixel count fails.
std::optional<RgbaImage> load_window_icon(Platform& platform, ByteView ico);

// Runs the launcher to its end and returns the process's exit status. A failure writes
// "message: description" to `err` and returns non-zero without the exit clean-up.
int run_launcher(Platform& platform, const LauncherInputs& inputs, std::ostream& err);

}  // namespace brimle
