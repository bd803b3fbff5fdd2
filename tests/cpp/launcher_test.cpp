// The launcher's start-up, event handling, exit clean-up and failure messages on a fake platform.
#include "core/launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

const std::string kPage = "\xef\xbb\xbf<!DOCTYPE html>\r\n<html></html>\r\n";
const std::string kIcon = "icon bytes the fake never parses";
constexpr unsigned long kPid = 4120;

struct Outcome {
  int status;
  std::string err;
};

class LauncherTest : public ::testing::Test {
 protected:
  Outcome run() {
    LauncherInputs inputs{scratch.path(), kPid, ByteView(kPage), ByteView(kIcon)};
    std::ostringstream err;
    const int status = run_launcher(platform, inputs, err);
    return {status, err.str()};
  }
  fs::path folder() const { return scratch.path() / "brimle_calculator"; }
  fs::path page() const { return folder() / "app_4120.html"; }

  ScratchDir scratch;
  FakePlatform platform;
};

TEST_F(LauncherTest, ShowsThePageInATitledWindowAndRemovesItAtExit) {
  std::string page_while_showing;
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    page_while_showing = read_text(page());
    handler.on_window_event(WindowEvent::Other);
    EXPECT_EQ(platform.exit_requests, 0) << "only a close request ends the loop";
    handler.on_about_to_wait();
    handler.on_window_event(WindowEvent::CloseRequested);
  };

  const Outcome result = run();

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(page_while_showing, kPage);
  ASSERT_EQ(platform.windows.size(), 1u);
  EXPECT_EQ(platform.windows[0].title, std::string("砾晶计算器") + BRIMLE_VERSION);
  EXPECT_EQ(platform.windows[0].client_width, 1120);
  EXPECT_EQ(platform.windows[0].client_height, 770);
  EXPECT_EQ(platform.web_view_urls, std::vector<std::string>{"file://" + page().string()});
  EXPECT_EQ(platform.waits, 1);
  EXPECT_EQ(platform.loop_exits, 1);
  EXPECT_EQ(platform.windows_alive, 0) << "the window is released when the launcher ends";
  EXPECT_FALSE(fs::exists(folder())) << "page file and empty folder are gone";
}

TEST_F(LauncherTest, DeletesStalePagesBeforeWritingItsOwn) {
  fs::create_directories(folder());
  for (const char* name : {"app_17.html", "app_.html", "app_9.HTML", "App_3.html", "app_5.htm", "notes.txt"})
    write_text(folder() / name, "old");
  std::vector<std::string> names_while_showing;
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    names_while_showing = list_names(folder());
    handler.on_window_event(WindowEvent::CloseRequested);
  };

  EXPECT_EQ(run().status, 0);

  EXPECT_EQ(names_while_showing,
            (std::vector<std::string>{"App_3.html", "app_4120.html", "app_5.htm", "app_9.HTML", "notes.txt"}));
  EXPECT_EQ(list_names(folder()), (std::vector<std::string>{"App_3.html", "app_5.htm", "app_9.HTML", "notes.txt"}))
      << "the folder stays while other files remain";
}

TEST_F(LauncherTest, IgnoresASecondLoopReadyOnceShowing) {
  platform.script = [&](EventHandler& handler) {
    handler.on_loop_ready();
    handler.on_loop_ready();
    handler.on_window_event(WindowEvent::CloseRequested);
  };
  EXPECT_EQ(run().status, 0);
  EXPECT_EQ(platform.windows.size(), 1u);
  EXPECT_EQ(platform.web_view_urls.size(), 1u);
}

TEST_F(LauncherTest, GivesTheWindowTheDecodedLargestIcon) {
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
  for (const auto& c : cases) EXPECT_EQ(choose_icon_entry(c.entries), c.chosen);
}

TEST_F(LauncherTest, OpensWithoutAnIconWhenTheIconCannotBeRead) {
  const struct {
    const char* what;
    void (*breakIt)(FakePlatform&);
  } cases[] = {
      {"unreadable directory", [](FakePlatform& p) { p.fail_icon_directory = "not an icon"; }},
      {"undecodable entry", [](FakePlatform& p) { p.fail_icon_decode = "bad PNG"; }},
      {"wrong pixel count",
       [](FakePlatform& p) {
         p.decoded_icon = RgbaImage{256, 256, std::vector<std::uint8_t>(100)};
       }},
      {"empty image",
       [](FakePlatform& p) {
         p.decoded_icon = RgbaImage{0, 0, {}};
       }},
  };
  for (const auto& c : cases) {
    FakePlatform fresh;
    c.breakIt(fresh);
    LauncherInputs inputs{scratch.path(), kPid, ByteView(kPage), ByteView(kIcon)};
    std::ostringstream err;
    EXPECT_EQ(run_launcher(fresh, inputs, err), 0) << c.what;
    EXPECT_EQ(err.str(), "") << c.what << ": nothing is reported";
    ASSERT_EQ(fresh.windows.size(), 1u) << c.what;
    EXPECT_FALSE(fresh.windows[0].icon) << c.what;
    EXPECT_EQ(fresh.web_view_urls.size(), 1u) << c.what;
  }
}

TEST_F(LauncherTest, StopsWithEachMessageAndANonZeroStatus) {
  const struct {
    const char* message;
    void (*breakIt)(FakePlatform&);
    bool page_file_stays;
  } cases[] = {
      {"Failed to create event loop: no display", [](FakePlatform& p) { p.fail_create_loop = "no display"; }, false},
      {"Event loop error: loop ended with status 3", [](FakePlatform& p) { p.fail_run = "loop ended with status 3"; },
       false},
      {"Failed to create window: no window", [](FakePlatform& p) { p.fail_window = "no window"; }, true},
      {"Failed to create WebView: no engine", [](FakePlatform& p) { p.fail_web_view = "no engine"; }, true},
  };
  for (const auto& c : cases) {
    FakePlatform fresh;
    c.breakIt(fresh);
    LauncherInputs inputs{scratch.path(), kPid, ByteView(kPage), ByteView(kIcon)};
    std::ostringstream err;
    EXPECT_NE(run_launcher(fresh, inputs, err), 0) << c.message;
    EXPECT_EQ(err.str(), std::string(c.message) + "\n");
    EXPECT_EQ(fs::exists(page()), c.page_file_stays) << c.message << ": no clean-up after a failed start";
    EXPECT_EQ(fresh.windows_alive, 0) << c.message;
    fs::remove_all(folder());
  }
}

TEST_F(LauncherTest, StopsWhenThePageFolderCannotBeCreated) {
  write_text(scratch.path() / "not-a-dir", "x");
  LauncherInputs inputs{scratch.path() / "not-a-dir", kPid, ByteView(kPage), ByteView(kIcon)};
  std::ostringstream err;
  EXPECT_NE(run_launcher(platform, inputs, err), 0);
  EXPECT_EQ(err.str().rfind("Failed to create temp directory: ", 0), 0u) << err.str();
  EXPECT_TRUE(platform.windows.empty());
  EXPECT_EQ(platform.loop_exits, 1);
}

TEST_F(LauncherTest, RefusesAPageFolderThatIsALinkOrNotTheUsers) {
  fs::create_directory(scratch.path() / "planted");
  fs::create_directory_symlink(scratch.path() / "planted", folder());
  Outcome result = run();
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.err.rfind("Failed to create temp directory: ", 0), 0u) << result.err;
  EXPECT_TRUE(list_names(scratch.path() / "planted").empty()) << "nothing is written through the link";

  if (geteuid() == 0) {
    fs::remove(folder());
    fs::create_directory(folder());
    ASSERT_EQ(chown(folder().c_str(), 65534, 65534), 0);
    FakePlatform fresh;
    LauncherInputs inputs{scratch.path(), kPid, ByteView(kPage), ByteView(kIcon)};
    std::ostringstream err;
    EXPECT_NE(run_launcher(fresh, inputs, err), 0);
    EXPECT_EQ(err.str().rfind("Failed to create temp directory: ", 0), 0u) << err.str();
    EXPECT_FALSE(fs::exists(page()));
  }
}

TEST_F(LauncherTest, StopsWhenThePageFileCannotBeWritten) {
  // A folder under the page file's name survives the stale-page clean-up.
  fs::create_directories(page());
  const Outcome result = run();
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.err.rfind("Failed to write HTML to temp file: ", 0), 0u) << result.err;
  EXPECT_TRUE(platform.windows.empty());
  EXPECT_TRUE(fs::is_directory(page())) << "no clean-up after a failed start";
}

}  // namespace
}  // namespace brimle
