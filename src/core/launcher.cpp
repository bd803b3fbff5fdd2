// Launcher state and event handler: builds the page file, the window and the web view on the
// first loop-ready notification and removes the page file when the loop exits.
#include "core/launcher.h"

#include <utility>

#include "core/page_files.h"

namespace brimle {
namespace {

struct Failure {
  const char* message;
  std::string description;
};

// Lives as long as the event loop runs. `window` is set only once start-up has finished.
struct LauncherState {
  std::unique_ptr<Window> window;
  std::unique_ptr<WebView> web_view;
  std::optional<std::filesystem::path> page_file;

  // Window first, then the web view, then the path.
  void release() {
    window.reset();
    web_view.reset();
    page_file.reset();
  }
};

class Launcher final : public EventHandler {
 public:
  Launcher(Platform& platform, const LauncherInputs& inputs) : platform_(platform), inputs_(inputs) {}

  void on_loop_ready() override {
    if (state_.window || failure_) return;
    failure_ = start_up();
    // A failed start ends the loop at once; the clean-up at exit is skipped for it.
    if (failure_) platform_.request_exit();
  }

  void on_window_event(WindowEvent event) override {
    if (event == WindowEvent::CloseRequested) platform_.request_exit();
  }

  void on_about_to_wait() override { platform_.set_wait(); }

  void on_loop_exit() override {
    if (failure_ || !state_.page_file) return;
    remove_page_and_folder(*state_.page_file);
  }

  const std::optional<Failure>& failure() const { return failure_; }
  void release() { state_.release(); }

 private:
  std::optional<Failure> start_up() {
    const std::filesystem::path folder = page_folder(inputs_.temp_dir);
    if (Status made = ensure_private_folder(folder); !made) return Failure{kFailedTempDirectory, made.error()};
    remove_stale_pages(folder);

    const std::filesystem::path file = folder / page_file_name(inputs_.process_id);
    if (Status written = write_page_file(file, inputs_.page); !written)
      return Failure{kFailedWriteHtml, written.error()};
    state_.page_file = file;
    const std::string url = page_url(file);

    WindowOptions options{kWindowTitle, kClientWidth, kClientHeight, load_window_icon(platform_, inputs_.icon)};
    auto window = platform_.create_window(options);
    if (!window) return Failure{kFailedWindow, window.error()};
    auto web_view = platform_.build_web_view(**window, url);
    if (!web_view) return Failure{kFailedWebView, web_view.error()};

    state_.window = std::move(*window);
    state_.web_view = std::move(*web_view);
    return std::nullopt;
  }

  Platform& platform_;
  const LauncherInputs& inputs_;
  LauncherState state_;
  std::optional<Failure> failure_;
};

int stop_with(std::ostream& err, const char* message, const std::string& description) {
  err << message << ": " << description << std::endl;
  return 1;
}

}  // namespace

std::optional<std::size_t> choose_icon_entry(const std::vector<IconEntry>& entries) {
  std::optional<std::size_t> best;
  long best_area = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const long area = static_cast<long>(entries[i].width) * entries[i].height;
    if (area >= best_area) {
      best = i;
      best_area = area;
    }
  }
  return best;
}

std::optional<RgbaImage> load_window_icon(Platform& platform, ByteView ico) {
  auto entries = platform.read_icon_directory(ico);
  if (!entries) return std::nullopt;
  const auto chosen = choose_icon_entry(*entries);
  if (!chosen) return std::nullopt;
  auto image = platform.decode_icon_entry(ico, *chosen);
  if (!image || image->width <= 0 || image->height <= 0) return std::nullopt;
  const std::size_t expected = static_cast<std::size_t>(image->width) * image->height * 4;
  if (image->pixels.size() != expected) return std::nullopt;
  return std::move(*image);
}

int run_launcher(Platform& platform, const LauncherInputs& inputs, std::ostream& err) {
  if (Status loop = platform.create_event_loop(); !loop) return stop_with(err, kFailedEventLoop, loop.error());
  Launcher launcher(platform, inputs);
  const Status run = platform.run_loop(launcher);
  if (const auto& failure = launcher.failure()) return stop_with(err, failure->message, failure->description);
  if (!run) return stop_with(err, kEventLoopError, run.error());
  launcher.release();
  return 0;
}

}  // namespace brimle
