// Launcher state and event handler: builds the page file, the window and the web view on the
// first loop-ready notification; keeps its copy of the player's data and brings the page back when
// its web process ends; on a close request or a request to end, lets the page write what it has not
// saved yet, then removes the page file as the loop exits.
#include "core/launcher.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "core/base64.h"
#include "core/data_copy.h"
#include "core/page_files.h"
#include "core/view_state.h"

namespace brimle {
namespace fs = std::filesystem;
namespace {

struct Failure {
  const char* message;
  std::string description;
};

// Lives as long as the event loop runs. `window` is set only once start-up has finished.
struct LauncherState {
  std::unique_ptr<Window> window;
  std::unique_ptr<WebView> web_view;
  std::optional<PageFile> page_file;

  // Window first, then the web view, then the page file's handle (which keeps the file).
  void release() {
    window.reset();
    web_view.reset();
    page_file.reset();
  }
};

// A temporary directory given relative to the working directory would make a relative page path,
// which a file URL reads as absolute.
fs::path absolute_dir(const fs::path& dir) {
  std::error_code ec;
  fs::path absolute = fs::absolute(dir, ec);
  return ec ? dir : absolute;
}

const char* save_result_word(SaveResult result) {
  switch (result) {
    case SaveResult::Saved:
      return "saved";
    case SaveResult::Cancelled:
      return "cancelled";
    case SaveResult::Failed:
      break;
  }
  return "failed";
}

class Launcher final : public EventHandler {
 public:
  Launcher(Platform& platform, const LauncherInputs& inputs, std::ostream& err)
      : platform_(platform), inputs_(inputs), err_(err) {}

  void on_loop_ready() override {
    if (state_.window || failure_ || leaving_) return;
    failure_ = start_up();
    // A failed start ends the loop at once; the clean-up at exit is skipped for it.
    if (failure_) request_exit();
  }

  void on_window_event(WindowEvent event) override {
    if (event == WindowEvent::CloseRequested) leave();
  }

  void on_end_requested() override { leave(); }

  void on_started_again() override {
    if (state_.window && !leaving_) state_.window->present();
  }

  void on_about_to_wait() override { platform_.set_wait(); }

  void on_zoom_key(ZoomKey key) override {
    if (!state_.web_view || leaving_) return;
    const double level = next_zoom_level(view_.zoom, key);
    if (level == view_.zoom) return;
    apply_zoom(level);
    // The page keeps the level with the player's other choices.
    state_.web_view->call_page_function(kZoomChangedFunction, {zoom_text(level)}, [](bool) {});
  }

  void on_page_message(const PageMessage& message, PageReply reply) override {
    if (!state_.web_view) return;  // the reply, dropped, answers with nothing
    // The save a closing page writes last comes in while the program leaves.
    if (message.kind == kDataCopyMessage) {
      keep_data_copy(message, reply);
      return;
    }
    if (leaving_) return;
    if (message.kind == kBackdropMessage) {
      if (auto colour = parse_css_colour(message.field("colour")); colour && *colour != view_.backdrop) {
        view_.backdrop = *colour;
        state_.web_view->set_backdrop(*colour);
        remember_view();
      }
    } else if (message.kind == kZoomMessage) {
      if (auto level = parse_zoom_level(message.field("level")); level && *level != view_.zoom) apply_zoom(*level);
    } else if (message.kind == kSaveFileMessage) {
      save_export(message, std::move(reply));
    }
  }

  // The page is loaded again with the copy it handed over last; a page that ends again soon after
  // is not: the program ends and says so, the copy on the disk holding the data.
  void on_page_ended() override {
    if (!state_.web_view || leaving_) return;
    const auto now = std::chrono::steady_clock::now();
    if (last_recovery_ && now - *last_recovery_ < std::chrono::milliseconds(kRepeatedPageEndMs)) {
      ended_again_ = Failure{kPageEndedAgain, data_kept_text()};
      leaving_ = true;
      state_.window->hide();
      request_exit();
      return;
    }
    last_recovery_ = now;
    rewrite_missing_page_file();
    hand_copy_to_page("recovered");
    state_.web_view->reload();
  }

  void on_loop_exit() override {
    // A copy the disk refused last time gets one more try.
    if (copy_unwritten_ && held_copy_) write_copy();
    if (failure_ || !state_.page_file) return;
    state_.page_file->remove_with_folder();
  }

  const std::optional<Failure>& failure() const { return failure_; }
  const std::optional<Failure>& ended_again() const { return ended_again_; }
  void release() { state_.release(); }

 private:
  std::optional<Failure> start_up() {
    PlacedPage page = place_page_file(absolute_dir(inputs_.temp_dir), inputs_.runtime_dir,
                                      page_file_name(inputs_.process_id), inputs_.page, err_);
    if (!page.file) return Failure{page.folder_failed ? kFailedTempDirectory : kFailedWriteHtml, page.error};
    const std::string url = page_url(page.file->path());
    state_.page_file = std::move(page.file);

    if (!inputs_.view_state_file.empty()) view_ = read_view_state(inputs_.view_state_file);
    WindowOptions options{kWindowTitle, kClientWidth, kClientHeight, load_window_icon(platform_, inputs_.icon),
                          view_.backdrop};
    auto window = platform_.create_window(options);
    if (!window) return Failure{kFailedWindow, window.error()};
    auto web_view = platform_.build_web_view(**window, WebViewOptions{url, view_.backdrop, view_.zoom});
    if (!web_view) return Failure{kFailedWebView, web_view.error()};

    state_.window = std::move(*window);
    state_.web_view = std::move(*web_view);
    if (!inputs_.data_copy_file.empty()) held_copy_ = read_data_copy(inputs_.data_copy_file);
    hand_copy_to_page("start");
    return std::nullopt;
  }

  // What the next load of the page finds: the copy held (when there is one) and why it loads.
  void hand_copy_to_page(const char* reason) {
    if (held_copy_) {
      state_.web_view->set_start_text(kDataCopyGlobal, held_copy_->text);
      state_.web_view->set_start_text(kDataCopyGenerationGlobal, std::to_string(held_copy_->generation));
    }
    state_.web_view->set_start_text(kLoadReasonGlobal, reason);
  }

  // A newer copy is held at once (a page that ends next is loaded with it) and written to the disk;
  // the page hears whether the disk took it.
  void keep_data_copy(const PageMessage& message, const PageReply& reply) {
    const auto generation = parse_generation(message.field("generation"));
    if (!generation || inputs_.data_copy_file.empty()) return;
    DataCopy copy{*generation, message.field("text")};
    if (!replaces(copy, held_copy_)) {
      reply({{"outcome", "older"}});
      return;
    }
    held_copy_ = std::move(copy);
    const Status written = write_copy();
    if (written)
      reply({{"outcome", "saved"}});
    else
      reply({{"outcome", "failed"}, {"reason", player_reason(written.error())}});
  }

  Status write_copy() {
    Status written = write_data_copy(inputs_.data_copy_file, *held_copy_);
    copy_unwritten_ = !written;
    return written;
  }

  // The page file may have gone with the temporary folder's clean-up while the program ran.
  void rewrite_missing_page_file() {
    std::error_code ec;
    const fs::path path = state_.page_file->path();
    if (fs::exists(path, ec)) return;
    fs::create_directories(path.parent_path(), ec);
    if (auto page = write_page_file(path, inputs_.page)) state_.page_file = std::move(*page);
  }

  std::string data_kept_text() const {
    if (inputs_.data_copy_file.empty()) return "the page's process ended twice within a few seconds";
    return "配置已保存在 " + inputs_.data_copy_file.string() + "，重新启动后即可恢复";
  }

  // The page saves a change 300 ms after it is made, so a window closed at once would lose it. The
  // window goes out of sight at once; the page is asked to write what is pending, and the loop ends
  // on its answer or after the bound, whichever comes first.
  void leave() {
    if (leaving_) return;
    leaving_ = true;
    if (!state_.web_view) {
      request_exit();
      return;
    }
    state_.window->hide();
    // A page waiting in a prompt would run nothing until it is answered.
    state_.web_view->cancel_page_dialogs();
    std::weak_ptr<bool> alive = alive_;
    auto finish = [this, alive] {
      if (alive.lock()) request_exit();
    };
    platform_.start_timer(kPendingWriteBoundMs, finish);
    state_.web_view->call_page_function(kWritePendingFunction, {}, [finish](bool) { finish(); });
  }

  void apply_zoom(double level) {
    view_.zoom = level;
    state_.web_view->set_zoom(level);
    remember_view();
  }

  // A copy that cannot be written only costs the next start its first frame's colour.
  void remember_view() {
    if (!inputs_.view_state_file.empty()) write_view_state(inputs_.view_state_file, view_);
  }

  // The page's export notice waits for this answer: saved, cancelled, or failed with the reason.
  // The file's bytes are its "text", or for a picture the bytes its "base64" field encodes; a
  // picture that does not decode is refused before any dialog opens.
  void save_export(const PageMessage& message, PageReply reply) {
    std::string bytes = message.field("text");
    if (message.fields.count(kSaveFileBase64Field) != 0) {
      auto decoded = decode_base64(message.field(kSaveFileBase64Field));
      if (!decoded) {
        reply({{"outcome", save_result_word(SaveResult::Failed)}, {"reason", kBadFileData}});
        return;
      }
      bytes = std::move(*decoded);
    }
    platform_.save_file(*state_.window, save_dialog_name(message.field("fileName")), std::move(bytes),
                        [reply](SaveOutcome outcome) {
                          reply({{"outcome", save_result_word(outcome.result)}, {"reason", outcome.reason}});
                        });
  }

  void request_exit() {
    if (exit_requested_) return;
    exit_requested_ = true;
    platform_.request_exit();
  }

  Platform& platform_;
  const LauncherInputs& inputs_;
  std::ostream& err_;
  LauncherState state_;
  ViewState view_;  // the backdrop and zoom the window shows now
  std::optional<Failure> failure_;
  std::optional<Failure> ended_again_;  // the page's process ended again right after a recovery
  std::optional<DataCopy> held_copy_;   // the newest copy of the player's data, written or not
  bool copy_unwritten_ = false;         // the disk refused the held copy
  std::optional<std::chrono::steady_clock::time_point> last_recovery_;
  bool leaving_ = false;         // a close or end request has arrived
  bool exit_requested_ = false;  // the loop has been asked to stop
  // Callbacks that may arrive late (the bound's timer, the page's answer) check it first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

int stop_with(std::ostream& err, const char* message, const std::string& description) {
  err << message << ": " << description << std::endl;
  return 1;
}

}  // namespace

std::string save_dialog_name(const std::string& suggested) {
  std::string name = suggested.substr(suggested.find_last_of('/') + 1);
  if (name.empty() || name == "." || name == "..") name = "砾晶计算器.txt";
  return name;
}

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

  const InstanceClaim claim = platform.claim_instance();
  switch (claim.role) {
    case InstanceRole::RaisedOther:
      err << kAlreadyRunning << ": " << claim.detail << std::endl;
      return 0;
    case InstanceRole::OtherUnreachable:
      err << kAlreadyRunning << ": " << claim.detail << std::endl;
      platform.show_message(MessageKind::Information, kAlreadyRunningText, claim.detail);
      return 0;
    case InstanceRole::First:
      // A note such as "no session bus": the calculator still runs once per user.
      if (!claim.detail.empty()) err << claim.detail << std::endl;
      break;
  }

  Launcher launcher(platform, inputs, err);
  const Status run = platform.run_loop(launcher);
  std::optional<Failure> failure = launcher.failure();
  if (!failure && !run) failure = Failure{kEventLoopError, run.error()};
  if (failure) {
    stop_with(err, failure->message, failure->description);
    // The window of a failed start goes before the message box, which a desktop user does see.
    launcher.release();
    platform.show_message(MessageKind::Error, kCannotStartText,
                          std::string(failure->message) + ": " + failure->description);
    return 1;
  }
  launcher.release();
  if (const auto& ended = launcher.ended_again()) {
    stop_with(err, ended->message, ended->description);
    platform.show_message(MessageKind::Error, kPageEndedAgainText, ended->description);
    return 1;
  }
  return 0;
}

}  // namespace brimle
