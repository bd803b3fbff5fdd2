// The launcher: start-up sequence, window and web view, the way out (the page's pending save first),
// exit clean-up and failure messages, written against the Platform interface only.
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
inline constexpr char kAlreadyRunning[] = "Already running";

// What a desktop user reads in the message box when the calculator cannot start or runs already.
inline constexpr char kCannotStartText[] = "砾晶计算器无法启动";
inline constexpr char kAlreadyRunningText[] = "砾晶计算器已在运行";

// The page's function that writes a build change still waiting for its auto-save.
inline constexpr char kWritePendingFunction[] = "writePendingCalcState";
// The page's function that keeps a zoom level chosen with Ctrl + plus, minus or 0 for the next start.
inline constexpr char kZoomChangedFunction[] = "onLauncherZoomChange";

// What the page tells the launcher ("kind" of a page message, with its fields):
// its backdrop colour ("colour") at start and after every theme switch,
inline constexpr char kBackdropMessage[] = "backdrop";
// the zoom level it keeps ("level") at start,
inline constexpr char kZoomMessage[] = "zoom";
// and an export file to save ("fileName", "text"), answered with "outcome" ("saved", "cancelled"
// or "failed") and, for a failure, "reason". A picture (the build card) comes as "base64" instead
// of "text"; data that does not decode fails at once with kBadFileData.
inline constexpr char kSaveFileMessage[] = "save-file";
// The player's data the page hands over at every save ("generation", "text"), kept in the
// launcher's copy; answered with "outcome" ("saved", "older" when a newer copy is held already, or
// "failed") and, for a failure, "reason" in the player's words.
inline constexpr char kDataCopyMessage[] = "data-copy";
// What the page finds at load in its global variables: the launcher's copy of its data and that
// copy's generation (both missing when there is none), and why the page loads ("start", or
// "recovered" after its web process ended).
inline constexpr char kDataCopyGlobal[] = "brimleLauncherCopy";
inline constexpr char kDataCopyGenerationGlobal[] = "brimleLauncherCopyGeneration";
inline constexpr char kLoadReasonGlobal[] = "brimleLauncherLoad";
// A web process that ends again this soon after the page was recovered is not recovered once more:
// the player is told, the data stays in the copy, and the program ends.
inline constexpr int kRepeatedPageEndMs = 30000;
inline constexpr char kPageEndedAgain[] = "Page process ended again";
inline constexpr char kPageEndedAgainText[] = "砾晶计算器的页面接连意外退出";

inline constexpr char kSaveFileBase64Field[] = "base64";
inline constexpr char kBadFileData[] = "文件数据无效";
// How long a closing window waits for that write: long enough for a busy page, short enough that a
// stuck one never keeps the program from ending.
inline constexpr int kPendingWriteBoundMs = 1500;

// What the launcher is given from outside: the system's temporary directory (made absolute against
// the working directory), the user's runtime directory when the session has one, its process id,
// the two embedded assets, where to remember the page's backdrop and zoom (none: not kept) and
// where to keep the copy of the player's data.
struct LauncherInputs {
  std::filesystem::path temp_dir;
  std::optional<std::filesystem::path> runtime_dir;
  unsigned long process_id = 0;
  ByteView page;
  ByteView icon;
  std::filesystem::path view_state_file;
  // The launcher's copy of the player's data (none: no copy kept).
  std::filesystem::path data_copy_file;
};

// The name a save dialog starts with: the page's suggestion without any folder part.
std::string save_dialog_name(const std::string& suggested);

// Index of the largest image by area; among equal areas the later one wins.
std::optional<std::size_t> choose_icon_entry(const std::vector<IconEntry>& entries);

// The window icon, or nothing when reading, decoding or the pixel count fails.
std::optional<RgbaImage> load_window_icon(Platform& platform, ByteView ico);

// Runs the launcher to its end and returns the process's exit status. A failure writes
// "message: description" to `err`, shows it in a message box once the loop exists, and returns
// non-zero without the exit clean-up.
int run_launcher(Platform& platform, const LauncherInputs& inputs, std::ostream& err);

}  // namespace brimle
