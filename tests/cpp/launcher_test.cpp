// The launcher's start-up, event handling, exit clean-up and failure messages on a fake platform.
#include "core/launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_copy.h"
#include "core/view_state.h"
#include "fake_platform.h"
#include "scratch_dir.h"

namespace brimle {
namespace {
namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::list_names;
using testing::read_text;
using testing::ScratchDir;
using testing::write_text;

// Starts with the three-byte mark and ends its lines with CR LF like the real page; the launcher
// must write it out unchanged, as the first test compares the page file with these bytes.
const std::string kPage = "\xef\xbb\xbf<!DOCTYPE html>\r\n<html></html>\r\n";
// Only handed to the fake, whose icon directory comes from icon_entries, so these bytes never need
// to form a real icon.
const std::string kIcon = "icon bytes the fake never parses";
// The page file's name comes from the process id, so this pid gives app_4120.html, which page()
// expects.
constexpr unsigned long kPid = 4120;

// What one launcher run returns: its exit status and everything it wrote to the error stream.
struct Outcome {
  int status;
  std::string err;
};

// The launcher's inputs with the test page and icon; no remembered view unless a file is given.
LauncherInputs inputs_in(const fs::path& temp_dir, std::optional<fs::path> runtime_dir = std::nullopt,
                         unsigned long pid = kPid, fs::path view_state_file = {}) {
  // The byte views point at the namespace-level constants, so they stay valid for the whole run.
  return {temp_dir, std::move(runtime_dir), pid, ByteView(kPage), ByteView(kIcon), std::move(view_state_file), {}};
}

// A user closes the window and the page answers the request to write what is pending.
void close_and_let_the_page_answer(FakePlatform& platform, EventHandler& handler) {
  handler.on_window_event(WindowEvent::CloseRequested);
  // Answering true marks the pending save as written, which lets the launcher end the loop without
  // the timer bound firing.
  for (auto& call : platform.page_calls) call.answer(true);
}

class LauncherTest : public ::testing::Test {
 protected:
  // Runs on the fixture's platform, whose recorded fields accumulate; tests with several cases
  // build a fresh FakePlatform each time instead.
  Outcome run() {
    const LauncherInputs inputs = inputs_in(scratch.path());
    std::ostringstream err;
    const int status = run_launcher(platform, inputs, err);
    return {status, err.str()};
  }
  fs::path folder() const { return scratch.path() / "brimle_calculator"; }
  // The launcher's folder sits directly under the temporary directory and the page is named after
  // kPid.
  fs::path page() const { return folder() / "app_4120.html"; }

  ScratchDir scratch;
  FakePlatform platform;
};

TEST_F(LauncherTest, ShowsThePageInATitledWindowAndRemovesItAtExit) {
  std::string page_while_showing;
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    // Read inside the script, while the loop runs, to prove the page file exists with the exact
    // bytes while the window shows it.
    page_while_showing = read_text(page());
    handler.on_window_event(WindowEvent::Other);
    EXPECT_EQ(platform.exit_requests, 0) << "only a close request ends the loop";
    // One idle notification should give exactly one set_wait call, checked below through
    // platform.waits.
    handler.on_about_to_wait();
    close_and_let_the_page_answer(platform, handler);
  };

  const Outcome result = run();

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(page_while_showing, kPage);
  ASSERT_EQ(platform.windows.size(), 1u);
  EXPECT_EQ(platform.windows[0].title, std::string("砾晶计算器") + BRIMLE_VERSION);
  EXPECT_EQ(platform.windows[0].client_width, 1120);
  EXPECT_EQ(platform.windows[0].client_height, 770);
  ASSERT_EQ(platform.web_views.size(), 1u);
  EXPECT_EQ(platform.web_views[0].url, "file://" + page().string());
  EXPECT_EQ(platform.waits, 1);
  EXPECT_EQ(platform.loop_exits, 1);
  EXPECT_EQ(platform.windows_alive, 0) << "the window is released when the launcher ends";
  EXPECT_FALSE(fs::exists(folder())) << "page file and empty folder are gone";
}

TEST_F(LauncherTest, DeletesStalePagesBeforeWritingItsOwn) {
  fs::create_directories(folder());
  // Of these, only app_17.html and app_.html are taken as stale pages: prefix and extension are
  // matched case for case, and an empty number still matches.
  for (const char* name : {"app_17.html", "app_.html", "app_9.HTML", "App_3.html", "app_5.htm", "notes.txt"})
    write_text(folder() / name, "old");
  std::vector<std::string> names_while_showing;
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    names_while_showing = list_names(folder());
    close_and_let_the_page_answer(platform, handler);
  };

  EXPECT_EQ(run().status, 0);

  EXPECT_EQ(names_while_showing,
            (std::vector<std::string>{"App_3.html", "app_4120.html", "app_5.htm", "app_9.HTML", "notes.txt"}));
  // At exit only app_4120.html goes; compare the first test, where the emptied folder itself is
  // removed.
  EXPECT_EQ(list_names(folder()), (std::vector<std::string>{"App_3.html", "app_5.htm", "app_9.HTML", "notes.txt"}))
      << "the folder stays while other files remain";
}

TEST_F(LauncherTest, IgnoresASecondLoopReadyOnceShowing) {
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    handler.on_loop_ready();
    close_and_let_the_page_answer(platform, handler);
  };
  EXPECT_EQ(run().status, 0);
  EXPECT_EQ(platform.windows.size(), 1u);
  EXPECT_EQ(platform.web_views.size(), 1u);
}

TEST_F(LauncherTest, GivesTheWindowTheDecodedLargestIcon) {
  // The 256 x 256 entry sits in the middle, so choosing it proves the choice is by size and not by
  // position.
  platform.icon_entries = {{16, 16}, {256, 256}, {48, 48}};
  EXPECT_EQ(run().status, 0);
  EXPECT_EQ(platform.decoded_index, 1u);
  ASSERT_TRUE(platform.windows.at(0).icon);
  EXPECT_EQ(platform.windows[0].icon->width, 256);
  EXPECT_EQ(platform.windows[0].icon->pixels.size(), 256u * 256 * 4);
}

TEST(IconChoice, TakesTheLargestAreaAndTheLaterEntryOnATie) {
  const struct {
    std::vector<IconEntry> entries;
    std::optional<std::size_t> chosen;
  } cases[] = {
      {{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}, 5},
      {{{256, 256}, {16, 16}}, 0},
      {{{32, 32}, {64, 16}, {16, 64}, {8, 8}}, 2},
      {{{48, 48}, {48, 48}}, 1},
      {{}, std::nullopt},
  };
  // In the third case the first three entries all have area 1024 (32 x 32, 64 x 16, 16 x 64), so
  // the tie goes to the later one, index 2; an empty list chooses nothing.
  for (const auto& c : cases) EXPECT_EQ(choose_icon_entry(c.entries), c.chosen);
}

TEST_F(LauncherTest, OpensWithoutAnIconWhenTheIconCannotBeRead) {
  const struct {
    const char* what;
    // A plain function pointer works here because the captureless lambdas in the table convert to
    // it.
    void (*breakIt)(FakePlatform&);
  } cases[] = {
      {"unreadable directory", [](FakePlatform& p) { p.fail_icon_directory = "not an icon"; }},
      {"undecodable entry", [](FakePlatform& p) { p.fail_icon_decode = "bad PNG"; }},
      {"wrong pixel count",
       [](FakePlatform& p) {
         // Claims 256 x 256 but carries 100 bytes instead of 262144, so the launcher has to check
         // the pixel count itself.
         p.decoded_icon = RgbaImage{256, 256, std::vector<std::uint8_t>(100)};
       }},
      {"empty image",
       [](FakePlatform& p) {
         p.decoded_icon = RgbaImage{0, 0, {}};
       }},
  };
  for (const auto& c : cases) {
    // A fresh platform per case keeps recorded counts and failure options from one case out of the
    // next; the scratch folder is shared.
    FakePlatform fresh;
    c.breakIt(fresh);
    const LauncherInputs inputs = inputs_in(scratch.path());
    std::ostringstream err;
    EXPECT_EQ(run_launcher(fresh, inputs, err), 0) << c.what;
    EXPECT_EQ(err.str(), "") << c.what << ": nothing is reported";
    ASSERT_EQ(fresh.windows.size(), 1u) << c.what;
    EXPECT_FALSE(fresh.windows[0].icon) << c.what;
    EXPECT_EQ(fresh.web_views.size(), 1u) << c.what;
  }
}

TEST_F(LauncherTest, StopsWithEachMessageAndANonZeroStatus) {
  const struct {
    const char* message;
    void (*breakIt)(FakePlatform&);
    bool page_file_stays;
    bool message_box;  // none without a display to show it on
  } cases[] = {
      {"Failed to create event loop: no display", [](FakePlatform& p) { p.fail_create_loop = "no display"; }, false,
       false},
      {"Event loop error: loop ended with status 3", [](FakePlatform& p) { p.fail_run = "loop ended with status 3"; },
       false, true},
      {"Failed to create window: no window", [](FakePlatform& p) { p.fail_window = "no window"; }, true, true},
      {"Failed to create WebView: no engine", [](FakePlatform& p) { p.fail_web_view = "no engine"; }, true, true},
  };
  // page_file_stays holds only where the page was written and the start then failed; with fail_run
  // the default script has already closed normally, so the exit clean-up removed the page before
  // the error came back.
  for (const auto& c : cases) {
    FakePlatform fresh;
    c.breakIt(fresh);
    const LauncherInputs inputs = inputs_in(scratch.path());
    std::ostringstream err;
    EXPECT_NE(run_launcher(fresh, inputs, err), 0) << c.message;
    // The whole error output must be the message and one newline, so nothing else may be printed
    // on these paths.
    EXPECT_EQ(err.str(), std::string(c.message) + "\n");
    EXPECT_EQ(fs::exists(page()), c.page_file_stays) << c.message << ": no clean-up after a failed start";
    EXPECT_EQ(fresh.windows_alive, 0) << c.message;
    if (c.message_box) {
      ASSERT_EQ(fresh.messages.size(), 1u) << c.message;
      EXPECT_EQ(fresh.messages[0].kind, MessageKind::Error);
      EXPECT_EQ(fresh.messages[0].text, "砾晶计算器无法启动");
      EXPECT_EQ(fresh.messages[0].detail, c.message) << "the same reason as on standard error";
    } else {
      EXPECT_TRUE(fresh.messages.empty()) << c.message;
    }
    // Removed between cases so each page_file_stays check starts with no launcher folder at all.
    fs::remove_all(folder());
  }
}

TEST_F(LauncherTest, StopsWhenThePageFolderCannotBeCreated) {
  // A plain file used as the temporary directory makes creating the folder inside it fail.
  write_text(scratch.path() / "not-a-dir", "x");
  const LauncherInputs inputs = inputs_in(scratch.path() / "not-a-dir", scratch.path() / "run");
  std::ostringstream err;
  EXPECT_NE(run_launcher(platform, inputs, err), 0);
  EXPECT_EQ(err.str().rfind("Failed to create temp directory: ", 0), 0u) << err.str();
  EXPECT_TRUE(platform.windows.empty());
  EXPECT_EQ(platform.loop_exits, 1);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].detail + "\n", err.str()) << "the message box gives the same reason";
  // The runtime directory is given yet unused: it only replaces a shared folder that exists and is
  // refused, not one that cannot be made.
  EXPECT_FALSE(fs::exists(scratch.path() / "run" / "brimle_calculator")) << "no fallback for a folder never refused";
}

// Whoever creates the shared folder's name first must not stop the calculator for everyone else.
TEST_F(LauncherTest, ARefusedSharedFolderFallsBackToAPrivateFolderAndSaysSo) {
  const fs::path runtime = scratch.path() / "run";
  fs::create_directory(scratch.path() / "planted");
  const struct {
    const char* what;
    void (*plant)(const fs::path& shared, const fs::path& planted);
  } cases[] = {
      {"a link", [](const fs::path& s, const fs::path& p) { fs::create_directory_symlink(p, s); }},
      {"a file", [](const fs::path& s, const fs::path&) { write_text(s, "not a folder"); }},
  };
  for (const auto& c : cases) {
    for (const bool has_runtime : {true, false}) {
      // remove_all deletes a link itself and not its target, so the planted folder survives
      // between cases.
      fs::remove_all(folder());
      c.plant(folder(), scratch.path() / "planted");
      FakePlatform fresh;
      std::string url_while_showing;
      fresh.script = [&](EventHandler& handler) {
        handler.on_loop_ready();
        ASSERT_EQ(fresh.web_views.size(), 1u);
        url_while_showing = fresh.web_views[0].url;
        close_and_let_the_page_answer(fresh, handler);
      };
      const LauncherInputs inputs =
          inputs_in(scratch.path(), has_runtime ? std::optional<fs::path>(runtime) : std::nullopt);
      std::ostringstream err;

      EXPECT_EQ(run_launcher(fresh, inputs, err), 0) << c.what;

      const std::string fallback =
          has_runtime ? (runtime / "brimle_calculator").string() : (scratch.path() / "brimle_calculator-").string();
      // Only the URL's start is checked, since the private folder's name may go on after the dash.
      EXPECT_EQ(url_while_showing.rfind("file://" + fallback, 0), 0u) << c.what << ": " << url_while_showing;
      // The error text must begin with the refused path and then name the fallback.
      EXPECT_EQ(err.str().rfind("Page folder refused (" + folder().string(), 0), 0u) << err.str();
      EXPECT_NE(err.str().find("; using " + fallback), std::string::npos) << err.str();
      EXPECT_TRUE(fresh.messages.empty()) << "the calculator runs: standard error is enough";
      EXPECT_TRUE(list_names(scratch.path() / "planted").empty()) << "nothing is written through the link";
      EXPECT_FALSE(fs::exists(runtime / "brimle_calculator")) << "the fallback folder is removed at exit";
      // The dash prefix matches only private folders, never the planted shared name, so this
      // checks that the private folder is gone as well.
      for (const std::string& name : list_names(scratch.path()))
        EXPECT_EQ(name.rfind("brimle_calculator-", 0), std::string::npos) << name << " is left behind";
    }
    fs::remove_all(folder());
  }
}

TEST_F(LauncherTest, AnotherUsersSharedFolderIsLeftAloneForAPrivateOne) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  fs::create_directory(folder());
  // The chown makes the folder a real directory that the launcher's ownership check must still
  // refuse.
  ASSERT_EQ(chown(folder().c_str(), 65534, 65534), 0);
  const LauncherInputs inputs = inputs_in(scratch.path(), scratch.path() / "run");
  std::ostringstream err;
  EXPECT_EQ(run_launcher(platform, inputs, err), 0);
  EXPECT_NE(err.str().find("belongs to another user"), std::string::npos) << err.str();
  // Nothing is written into the other user's folder; the page goes to the runtime directory
  // instead.
  EXPECT_FALSE(fs::exists(page()));
  ASSERT_EQ(platform.web_views.size(), 1u);
  EXPECT_EQ(platform.web_views[0].url, "file://" + (scratch.path() / "run/brimle_calculator/app_4120.html").string());
}

TEST_F(LauncherTest, StopsWhenThePageFileCannotBeWritten) {
  // A folder under the page file's name survives the stale-page clean-up.
  fs::create_directories(page());
  // The write fails because a directory already holds the page's path.
  const Outcome result = run();
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.err.rfind("Failed to write HTML to temp file: ", 0), 0u) << result.err;
  EXPECT_TRUE(platform.windows.empty());
  EXPECT_TRUE(fs::is_directory(page())) << "no clean-up after a failed start";
}

// How the page's pending save ends: its answer (written, or the function missing or throwing), or
// silence from a stuck page, which the bound ends.
enum class PageAnswer { Returned, Failed, Never };

TEST_F(LauncherTest, AClosedWindowGoesAtOnceButTheProgramWaitsForThePagesPendingSave) {
  const struct {
    const char* what;
    bool by_signal;
    PageAnswer answer;
  } cases[] = {
      {"close, page writes", false, PageAnswer::Returned}, {"close, page cannot write", false, PageAnswer::Failed},
      {"close, page stuck", false, PageAnswer::Never},     {"signal, page writes", true, PageAnswer::Returned},
      {"signal, page stuck", true, PageAnswer::Never},
  };
  for (const auto& c : cases) {
    FakePlatform fresh;
    bool page_there_while_waiting = false;
    int exits_while_waiting = -1;
    fresh.script = [&](EventHandler& handler) {
      handler.on_loop_ready();
      // by_signal picks how leaving starts: a session end request or a window close.
      if (c.by_signal)
        handler.on_end_requested();
      else
        handler.on_window_event(WindowEvent::CloseRequested);
      // A second request while waiting (a double click on the close button) changes nothing.
      handler.on_window_event(WindowEvent::CloseRequested);
      handler.on_end_requested();
      // Zero requests here show the loop keeps running until the page answers or the bound runs
      // out, even after three end requests.
      exits_while_waiting = fresh.exit_requests;
      page_there_while_waiting = fs::exists(page());
      ASSERT_EQ(fresh.page_calls.size(), 1u) << c.what;
      // Returned answers true and Failed answers false; Never gives no answer, leaving only the
      // timer to end the wait.
      if (c.answer != PageAnswer::Never) fresh.page_calls[0].answer(c.answer == PageAnswer::Returned);
      fresh.fire_timers();  // the bound runs out after the answer, or instead of it
    };
    const LauncherInputs inputs = inputs_in(scratch.path());
    std::ostringstream err;

    EXPECT_EQ(run_launcher(fresh, inputs, err), 0) << c.what;

    EXPECT_EQ(fresh.windows_hidden, 1) << c.what << ": the window leaves the screen at once";
    EXPECT_EQ(fresh.dialogs_cancelled, 1) << c.what << ": an open prompt would keep the page from writing";
    EXPECT_EQ(exits_while_waiting, 0) << c.what;
    EXPECT_TRUE(page_there_while_waiting) << c.what;
    EXPECT_EQ(fresh.page_calls[0].name, "writePendingCalcState");
    EXPECT_TRUE(fresh.page_calls[0].args.empty());
    // In the answering cases both the answer and the fired timer reach the launcher, yet only the
    // first of them requests exit.
    EXPECT_EQ(fresh.exit_requests, 1) << c.what << ": the answer and the bound end the loop once";
    EXPECT_EQ(fresh.loop_exits, 1) << c.what;
    EXPECT_FALSE(fs::exists(folder())) << c.what << ": the page file goes as after a normal close";
    EXPECT_EQ(err.str(), "") << c.what;
  }
}

TEST_F(LauncherTest, ThePendingSaveIsBoundedToASecondOrTwo) {
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    handler.on_window_event(WindowEvent::CloseRequested);
  };
  // No page answer and no fire_timers call, so the bound's timer is still waiting when run
  // returns.
  run();
  // Exactly one timer: the bound for the pending save, with no other timer started on the way out.
  ASSERT_EQ(platform.timers.size(), 1u);
  EXPECT_GE(platform.timers[0].first, 1000);
  EXPECT_LE(platform.timers[0].first, 2000);
}

TEST_F(LauncherTest, AnEndRequestBeforeTheWindowExistsEndsWithoutStarting) {
  platform.script = [&](EventHandler& handler) {
    // The end request arrives before the window and page exist, so the later ready notification
    // must not start them.
    handler.on_end_requested();
    handler.on_loop_ready();
  };
  EXPECT_EQ(run().status, 0);
  EXPECT_EQ(platform.exit_requests, 1);
  EXPECT_TRUE(platform.windows.empty());
  EXPECT_TRUE(platform.page_calls.empty());
  EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(LauncherTest, AStartOfASecondCopyBringsTheWindowForward) {
  platform.script = [&](EventHandler& handler) {
    handler.on_started_again();  // before the window exists: nothing to bring forward
    EXPECT_EQ(platform.windows_presented, 0);
    handler.on_loop_ready();
    handler.on_started_again();
    EXPECT_EQ(platform.windows_presented, 1);
    close_and_let_the_page_answer(platform, handler);
    handler.on_started_again();  // while leaving: the window stays hidden
  };
  EXPECT_EQ(run().status, 0);
  EXPECT_EQ(platform.windows_presented, 1);
}

TEST_F(LauncherTest, TheSecondCopyEndsWithoutTouchingThePageFolder) {
  fs::create_directories(folder());
  // The first copy's page is named after kPid while the second runs as pid 77, so a stale clean-up
  // by the second copy would delete it.
  write_text(page(), "the first copy's page");
  const struct {
    InstanceRole role;
    bool message_box;
  } cases[] = {{InstanceRole::RaisedOther, false}, {InstanceRole::OtherUnreachable, true}};
  for (const auto& c : cases) {
    FakePlatform second;
    // A claim of RaisedOther ends without a message box and OtherUnreachable with an information
    // box; both print the claim's text after Already running.
    second.claim = {c.role, "the open window"};
    const LauncherInputs inputs = inputs_in(scratch.path(), std::nullopt, 77);
    std::ostringstream err;

    EXPECT_EQ(run_launcher(second, inputs, err), 0);

    EXPECT_EQ(err.str(), "Already running: the open window\n");
    EXPECT_EQ(list_names(folder()), std::vector<std::string>{"app_4120.html"}) << "not even the stale clean-up runs";
    EXPECT_TRUE(second.windows.empty());
    EXPECT_EQ(second.loop_exits, 0) << "the loop never ran";
    ASSERT_EQ(second.messages.size(), c.message_box ? 1u : 0u);
    if (c.message_box) {
      EXPECT_EQ(second.messages[0].kind, MessageKind::Information);
      EXPECT_EQ(second.messages[0].text, "砾晶计算器已在运行");
    }
  }
}

TEST_F(LauncherTest, ARelativeTemporaryDirectoryGivesAnAbsolutePageUrl) {
  const fs::path before = fs::current_path();
  // The working directory changes only around the run and is restored before any check, so the
  // ASSERT below cannot leave it inside the scratch folder.
  fs::current_path(scratch.path());
  // Read back from the system rather than built from scratch.path(), so the expected URL uses the
  // same absolute spelling the launcher sees.
  const fs::path working = fs::current_path();
  const LauncherInputs inputs = inputs_in("reltmp");
  std::ostringstream err;
  const int status = run_launcher(platform, inputs, err);
  fs::current_path(before);

  EXPECT_EQ(status, 0) << err.str();
  ASSERT_EQ(platform.web_views.size(), 1u);
  EXPECT_EQ(platform.web_views[0].url, "file://" + (working / "reltmp/brimle_calculator/app_4120.html").string());
}

// The page's messages and the zoom keys, on a launcher whose view state lives in the scratch folder.
class LauncherViewTest : public LauncherTest {
 protected:
  // Starts, runs `while_showing` with the handler, then closes with the page answering.
  Outcome run_showing(const std::function<void(EventHandler&)>& while_showing) {
    // The script refers to while_showing by reference, which stays valid because run_launcher
    // returns before run_showing does.
    platform.script = [&](EventHandler& handler) {
      handler.on_loop_ready();
      while_showing(handler);
      close_and_let_the_page_answer(platform, handler);
    };
    // Every run here reads and writes the view state in the scratch folder, so a later run sees
    // what an earlier one stored.
    const LauncherInputs inputs = inputs_in(scratch.path(), std::nullopt, kPid, view_file());
    std::ostringstream err;
    const int status = run_launcher(platform, inputs, err);
    return {status, err.str()};
  }
  fs::path view_file() const { return scratch.path() / "cache" / "view-state"; }

  static PageReply keep(std::optional<std::map<std::string, std::string>>& into) {
    // The reply copies the fields into the optional it holds by reference, so that optional must
    // outlive every use of the reply.
    return [&into](const std::map<std::string, std::string>& fields) { into = fields; };
  }
};

TEST_F(LauncherViewTest, AFirstStartPaintsThePagesDarkBackdropAtFullSize) {
  run_showing([](EventHandler&) {});
  ASSERT_EQ(platform.windows.size(), 1u);
  EXPECT_EQ(platform.windows[0].backdrop, (Rgb{0x1a, 0x1a, 0x2e}));
  ASSERT_EQ(platform.web_views.size(), 1u);
  EXPECT_EQ(platform.web_views[0].backdrop, (Rgb{0x1a, 0x1a, 0x2e}));
  EXPECT_EQ(platform.web_views[0].zoom, 1.0);
}

TEST_F(LauncherViewTest, WhatThePageReportsIsWhereTheNextStartBegins) {
  const Outcome first = run_showing([](EventHandler& handler) {
    // The page's reply callbacks are ignored here; only the effects on the view and the stored
    // state matter.
    handler.on_page_message({"backdrop", {{"colour", "rgb(240, 242, 245)"}}}, [](const auto&) {});
    handler.on_page_message({"zoom", {{"level", "1.25"}}}, [](const auto&) {});
  });
  EXPECT_EQ(first.status, 0);
  // Each report reaches the live view once, as a backdrop of 240 242 245 and a zoom of 1.25.
  EXPECT_EQ(platform.backdrops, std::vector<Rgb>{(Rgb{240, 242, 245})});
  EXPECT_EQ(platform.zoom_levels, std::vector<double>{1.25});

  // A second launch with a new platform and the same view file shows the reports were stored on
  // disk.
  FakePlatform next;
  next.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    close_and_let_the_page_answer(next, handler);
  };
  const LauncherInputs inputs = inputs_in(scratch.path(), std::nullopt, kPid, view_file());
  std::ostringstream err;
  EXPECT_EQ(run_launcher(next, inputs, err), 0);
  ASSERT_EQ(next.windows.size(), 1u);
  EXPECT_EQ(next.windows[0].backdrop, (Rgb{240, 242, 245})) << "the light theme from the first frame";
  EXPECT_EQ(next.web_views[0].backdrop, (Rgb{240, 242, 245}));
  EXPECT_EQ(next.web_views[0].zoom, 1.25);
}

TEST_F(LauncherViewTest, ReportsThatChangeNothingOrCannotBeReadAreLeftAlone) {
  run_showing([](EventHandler& handler) {
    // The first colour is the default 0x1a 0x1a 0x2e written in decimal, so it changes nothing;
    // the rest cannot be read as a new backdrop.
    for (const char* colour : {"rgb(26, 26, 46)", "rgba(0, 0, 0, 0)", "blue", ""})
      handler.on_page_message({"backdrop", {{"colour", colour}}}, [](const auto&) {});
    // Level 1 is the current zoom, and the others are text that gives no usable level.
    for (const char* level : {"1", "abc", "-2", ""})
      handler.on_page_message({"zoom", {{"level", level}}}, [](const auto&) {});
    // An unknown message type is ignored and opens no save dialog.
    handler.on_page_message({"something else", {}}, [](const auto&) {});
  });
  EXPECT_TRUE(platform.backdrops.empty());
  EXPECT_TRUE(platform.zoom_levels.empty());
  EXPECT_TRUE(platform.saves.empty());
}

TEST_F(LauncherViewTest, ZoomKeysStepTheViewAndThePageKeepsTheLevel) {
  run_showing([](EventHandler& handler) {
    // Five keys give four changes: from 1.0, In goes to 1.1 and then 1.25, Out steps back to 1.1,
    // Reset returns to 1.0, and the second Reset finds 1.0 already set.
    for (ZoomKey key : {ZoomKey::In, ZoomKey::In, ZoomKey::Out, ZoomKey::Reset, ZoomKey::Reset})
      handler.on_zoom_key(key);
  });
  EXPECT_EQ(platform.zoom_levels, (std::vector<double>{1.1, 1.25, 1.1, 1.0})) << "a second Reset changes nothing";
  std::vector<std::string> kept;
  for (const testing::PageCall& call : platform.page_calls)
    if (call.name == "onLauncherZoomChange") kept.push_back(call.args.at(0));
  // The level handed to the page is written in shortest form, so 1.0 appears as 1.
  EXPECT_EQ(kept, (std::vector<std::string>{"1.1", "1.25", "1.1", "1"}));
  // No zoom message came back from the page, so the remembered level stays 1.0 although the view
  // was stepped four times.
  EXPECT_EQ(read_view_state(view_file()).zoom, 1.0);
}

TEST_F(LauncherViewTest, AnExportIsSavedThroughTheDialogAndItsOutcomeAnswersThePage) {
  struct Case {
    SaveOutcome outcome;
    std::map<std::string, std::string> answer;
  };
  const std::vector<Case> cases = {
      {SaveOutcome{SaveResult::Saved, ""}, {{"outcome", "saved"}, {"reason", ""}}},
      {SaveOutcome{SaveResult::Cancelled, ""}, {{"outcome", "cancelled"}, {"reason", ""}}},
      {SaveOutcome{SaveResult::Failed, "磁盘已满"}, {{"outcome", "failed"}, {"reason", "磁盘已满"}}},
  };
  for (const auto& c : cases) {
    // The fixture's platform is replaced per case so saves and page calls from the previous case
    // are gone.
    platform = FakePlatform();
    std::optional<std::map<std::string, std::string>> answer;
    std::optional<std::map<std::string, std::string>> answer_before_the_dialog;
    run_showing([&](EventHandler& handler) {
      handler.on_page_message(
          {"save-file", {{"fileName", "砾晶计算器_预设1_2026-12-15.txt"}, {"text", "{\n  \"0_E2\": 80\n}"}}},
          keep(answer));
      // Copied right after the message and before finish runs, so an empty value shows the reply
      // waits for the dialog's outcome.
      answer_before_the_dialog = answer;
      ASSERT_EQ(platform.saves.size(), 1u);
      // finish plays the dialog's end, and its outcome is what becomes the page's reply.
      platform.saves[0].finish(c.outcome);
    });
    EXPECT_FALSE(answer_before_the_dialog) << "the page waits for the dialog";
    ASSERT_EQ(platform.saves.size(), 1u);
    EXPECT_EQ(platform.saves[0].suggested_name, "砾晶计算器_预设1_2026-12-15.txt");
    EXPECT_EQ(platform.saves[0].bytes, "{\n  \"0_E2\": 80\n}");
    // The reason is empty for saved and cancelled and carries the platform's text only on failure.
    EXPECT_EQ(answer, c.answer);
  }
}

TEST_F(LauncherViewTest, APictureToSaveComesAsBase64AndBadDataFailsWithoutADialog) {
  std::optional<std::map<std::string, std::string>> saved;
  std::optional<std::map<std::string, std::string>> refused;
  run_showing([&](EventHandler& handler) {
    // The base64 text decodes to the eight bytes the check below expects, which reach the dialog
    // unchanged.
    handler.on_page_message({"save-file", {{"fileName", "砾晶配置卡.png"}, {"base64", "iVBORw0KGgo="}}}, keep(saved));
    ASSERT_EQ(platform.saves.size(), 1u);
    platform.saves[0].finish(SaveOutcome{SaveResult::Saved, ""});
    // Text that is not base64 is answered at once with failed and kBadFileData, and no dialog
    // opens.
    handler.on_page_message({"save-file", {{"fileName", "砾晶配置卡.png"}, {"base64", "not base64"}}}, keep(refused));
  });
  ASSERT_EQ(platform.saves.size(), 1u) << "no dialog for data that does not decode";
  EXPECT_EQ(platform.saves[0].suggested_name, "砾晶配置卡.png");
  EXPECT_EQ(platform.saves[0].bytes, std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(saved, (std::map<std::string, std::string>{{"outcome", "saved"}, {"reason", ""}}));
  EXPECT_EQ(refused, (std::map<std::string, std::string>{{"outcome", "failed"}, {"reason", kBadFileData}}));
}

TEST(SaveDialogName, KeepsOnlyTheFileNameOfThePagesSuggestion) {
  EXPECT_EQ(save_dialog_name("砾晶计算器_当前配置_2026-12-15.txt"), "砾晶计算器_当前配置_2026-12-15.txt");
  // Only the last path component is kept, so leading directories such as .. are dropped.
  EXPECT_EQ(save_dialog_name("../../.bashrc"), ".bashrc");
  // A trailing slash leaves no file name, and .. or an empty string is not one, so each gets the
  // default name.
  EXPECT_EQ(save_dialog_name("/tmp/x/"), "砾晶计算器.txt");
  EXPECT_EQ(save_dialog_name(".."), "砾晶计算器.txt");
  EXPECT_EQ(save_dialog_name(""), "砾晶计算器.txt");
}

TEST_F(LauncherViewTest, NothingReachesTheViewOnceTheWindowIsClosing) {
  std::optional<std::map<std::string, std::string>> answer;
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    // After the close request, the zoom key, the zoom report and the save request below all reach
    // a launcher that is leaving.
    handler.on_window_event(WindowEvent::CloseRequested);
    handler.on_zoom_key(ZoomKey::In);
    handler.on_page_message({"zoom", {{"level", "1.5"}}}, [](const auto&) {});
    handler.on_page_message({"save-file", {{"fileName", "a.txt"}, {"text", "x"}}}, keep(answer));
    // Answering the pending save lets the run end; the save request itself never gets a reply,
    // checked below.
    for (auto& call : platform.page_calls) call.answer(true);
  };
  const LauncherInputs inputs = inputs_in(scratch.path(), std::nullopt, kPid, view_file());
  std::ostringstream err;
  EXPECT_EQ(run_launcher(platform, inputs, err), 0);
  EXPECT_TRUE(platform.zoom_levels.empty());
  EXPECT_TRUE(platform.saves.empty());
  EXPECT_FALSE(answer);
}

// The launcher's copy of the player's data, kept in the scratch folder.
class LauncherCopyTest : public LauncherTest {
 protected:
  Outcome run() {
    LauncherInputs inputs = inputs_in(scratch.path());
    // Only this fixture sets the copy file; the other tests keep what inputs_in leaves there.
    inputs.data_copy_file = copy_file;
    std::ostringstream err;
    const int status = run_launcher(platform, inputs, err);
    return {status, err.str()};
  }
  // Hands a copy over as the page does; returns the launcher's answer (empty: none).
  static std::map<std::string, std::string> hand_over(EventHandler& handler, const std::string& generation,
                                                      const std::string& text) {
    std::map<std::string, std::string> answer;
    // The answer is read as soon as on_page_message returns, so only a reply given during that
    // call is seen.
    handler.on_page_message({kDataCopyMessage, {{"generation", generation}, {"text", text}}},
                            [&answer](const std::map<std::string, std::string>& fields) { answer = fields; });
    return answer;
  }
  // The data folder does not exist yet, so the launcher creates it on the first write; the
  // blocked-folder test turns that step into a failure.
  fs::path copy_file = scratch.path() / "data" / "launcher-copy";
};

TEST_F(LauncherCopyTest, WritesEachNewerCopyAndRefusesAnOlderOne) {
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    EXPECT_EQ(platform.start_texts, (std::map<std::string, std::string>{{kLoadReasonGlobal, "start"}}))
        << "no copy yet: the page only learns why it loads";
    using Answer = std::map<std::string, std::string>;
    EXPECT_EQ(hand_over(handler, "20", "{\"b\":\"2\"}"), (Answer{{"outcome", "saved"}}));
    // Generation 10 is below the stored 20, so the newer copy is kept and the answer is older.
    EXPECT_EQ(hand_over(handler, "10", "{\"b\":\"1\"}"), (Answer{{"outcome", "older"}}));
    EXPECT_EQ(hand_over(handler, "x", "{}"), Answer{}) << "no generation: unanswered";
    // The file still holds generation 20's text after the older and the unreadable hand-overs.
    EXPECT_EQ(read_data_copy(copy_file)->text, "{\"b\":\"2\"}");
    handler.on_window_event(WindowEvent::CloseRequested);
    // The save a closing page writes last still counts.
    EXPECT_EQ(hand_over(handler, "30", "{\"b\":\"3\"}"), (Answer{{"outcome", "saved"}}));
    for (auto& call : platform.page_calls) call.answer(true);
  };
  EXPECT_EQ(run().status, 0);
  // The save made while closing is the one on disk after the run.
  EXPECT_EQ(read_data_copy(copy_file)->generation, 30u);

  FakePlatform next;
  next.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    close_and_let_the_page_answer(next, handler);
  };
  LauncherInputs inputs = inputs_in(scratch.path());
  inputs.data_copy_file = copy_file;
  std::ostringstream err;
  EXPECT_EQ(run_launcher(next, inputs, err), 0);
  // The next start hands the stored text and its generation to the page as start globals, next to
  // the load reason.
  EXPECT_EQ(next.start_texts,
            (std::map<std::string, std::string>{
                {kDataCopyGlobal, "{\"b\":\"3\"}"}, {kDataCopyGenerationGlobal, "30"}, {kLoadReasonGlobal, "start"}}));
}

TEST_F(LauncherCopyTest, AFailedWriteTellsThePageWhyAndTheCopyIsStillHandedBackAfterACrash) {
  fs::create_directories(scratch.path() / "data");
  // A plain file named blocked sits where the copy's folder must be created, so the write below
  // has to fail.
  write_text(copy_file.parent_path() / "blocked", "a file where the copy's folder should be");
  copy_file = copy_file.parent_path() / "blocked" / "launcher-copy";
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    const auto answer = hand_over(handler, "7", "{\"b\":\"7\"}");
    EXPECT_EQ(answer.at("outcome"), "failed");
    EXPECT_EQ(answer.at("reason"), "无法写入文件");
    // The ended page is reloaded with the copy kept in memory, although that copy never reached
    // the disk.
    handler.on_page_ended();
    ASSERT_EQ(platform.reloaded_with.size(), 1u);
    EXPECT_EQ(platform.reloaded_with[0].at(kDataCopyGlobal), "{\"b\":\"7\"}") << "the copy held in memory";
    close_and_let_the_page_answer(platform, handler);
  };
  EXPECT_EQ(run().status, 0);
}

TEST_F(LauncherCopyTest, AnEndedPageIsReloadedOnceWithItsLastCopyAndEndingAgainSoonEndsTheProgram) {
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    hand_over(handler, "41", "{\"b\":\"41\"}");
    fs::remove(page());  // the temporary folder's clean-up took the page file meanwhile
    handler.on_page_ended();
    ASSERT_EQ(platform.reloads, 1);
    EXPECT_EQ(platform.reloaded_with[0], (std::map<std::string, std::string>{{kDataCopyGlobal, "{\"b\":\"41\"}"},
                                                                             {kDataCopyGenerationGlobal, "41"},
                                                                             {kLoadReasonGlobal, "recovered"}}));
    // The launcher writes the page file again before reloading, so the reload does not depend on
    // the removed file.
    EXPECT_EQ(read_text(page()), kPage) << "a fresh page file to load";
    hand_over(handler, "42", "{\"b\":\"42\"}");
    // A second end soon after the reload is not recovered: the window is hidden and exit is
    // requested instead.
    handler.on_page_ended();
    EXPECT_EQ(platform.reloads, 1) << "not reloaded a second time";
    EXPECT_EQ(platform.windows_hidden, 1);
    EXPECT_EQ(platform.exit_requests, 1);
  };
  const Outcome outcome = run();
  // Status 1, unlike the 0 of every normal close, marks this run as failed.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("Page process ended again"), std::string::npos) << outcome.err;
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "砾晶计算器的页面接连意外退出");
  EXPECT_NE(platform.messages[0].detail.find(copy_file.string()), std::string::npos);
  // The copy handed over just before the second end is what stays on disk.
  EXPECT_EQ(read_data_copy(copy_file)->text, "{\"b\":\"42\"}") << "the data stays";
  EXPECT_FALSE(fs::exists(page())) << "the exit clean-up ran";
}

}  // namespace
}  // namespace brimle
