// A page file is never left written in part: a full disk makes the page move on to the next folder
// as a refused folder does, and a disk with no room anywhere leaves nothing behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>
#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/launcher.h"
#include "core/page_files.h"
#include "fake_platform.h"
#include "scratch_dir.h"

namespace brimle {
namespace {
namespace fs = std::filesystem;
using testing::list_names;
using testing::read_text;
using testing::ScratchDir;
using testing::write_text;

// How the system words a full disk.
#ifdef _WIN32
const std::string kNoRoom = std::system_category().message(ERROR_DISK_FULL);
#else
// The system's own wording for a full disk, which is looked for in notes and error messages.
const std::string kNoRoom = std::generic_category().message(ENOSPC);
#endif

// The page is over 4000 bytes, so each room size tried below cuts it short.
const std::string kPage = "\xef\xbb\xbf<!DOCTYPE html>\r\n<html>" + std::string(4000, 'x') + "</html>\r\n";

// Folders (and what is in them) whose disk holds only so many more bytes of a page, for as long as the guard lives.
class FullDisks {
 public:
  // The hook answers with the room of the first listed disk, in map order, that holds the folder.
  // The folder itself counts: with disk /s, folder /s gives "." and /s/tmp gives "tmp", both
  // accepted, while /t gives "../t" and is skipped. An empty relative path, where none can be
  // formed, is skipped too. Folders outside every disk get nullopt.
  explicit FullDisks(std::map<fs::path, std::size_t> room) {
    set_page_room_for_tests([room](const fs::path& folder) -> std::optional<std::size_t> {
      for (const auto& [disk, bytes] : room) {
        const fs::path inside = folder.lexically_relative(disk);
        if (!inside.empty() && *inside.begin() != "..") return bytes;
      }
      return std::nullopt;
    });
  }
  // Copying is forbidden so that one guard alone clears the hook.
  FullDisks(const FullDisks&) = delete;
  FullDisks& operator=(const FullDisks&) = delete;
  // Clearing the hook lets later writes in the same process use the real disk.
  ~FullDisks() { set_page_room_for_tests(nullptr); }
};

// Every file under `root`, as paths relative to it.
std::vector<std::string> files_under(const fs::path& root) {
  // Directories are left out, so an empty folder left behind does not count as a file.
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
  return files;
}

TEST(PageWrite, AWriteThatRunsOutOfRoomLeavesNothingAndSaysSo) {
  // No room at all, a short write that stores part of the page, and a page one byte too long.
  for (const std::size_t room : {std::size_t{0}, std::size_t{10}, kPage.size() - 1}) {
    ScratchDir scratch;
    write_text(scratch.path() / "notes.txt", "kept");
    FullDisks full({{scratch.path(), room}});
    bool out_of_room = false;

    // The optional flag reports whether the failure was a lack of room.
    const auto written = write_page_file(scratch.path() / "app_1.html", ByteView(kPage), &out_of_room);

    EXPECT_FALSE(written) << room;
    EXPECT_TRUE(out_of_room) << room;
    EXPECT_NE(written.error().find("app_1.html"), std::string::npos) << written.error();
    // Neither the page nor any part file stays, and the file already there is untouched.
    EXPECT_EQ(list_names(scratch.path()), std::vector<std::string>{"notes.txt"}) << "room for " << room;
  }
}

TEST(PageWrite, APageThatJustFitsIsWhole) {
  ScratchDir scratch;
  FullDisks full({{scratch.path(), kPage.size()}});
  // The flag starts true to show that a successful write clears it.
  bool out_of_room = true;
  // Room of exactly the page size is enough.
  ASSERT_TRUE(write_page_file(scratch.path() / "app_1.html", ByteView(kPage), &out_of_room));
  EXPECT_FALSE(out_of_room);
  EXPECT_EQ(list_names(scratch.path()), std::vector<std::string>{"app_1.html"}) << "no part file stays";
  EXPECT_EQ(read_text(scratch.path() / "app_1.html"), kPage);
}

TEST(PageWrite, AFailureOtherThanRoomIsNotTakenForAFullDisk) {
  ScratchDir scratch;
  // A directory in the way makes the write fail for a reason other than room.
  fs::create_directory(scratch.path() / "app_1.html");
  bool out_of_room = true;
  EXPECT_FALSE(write_page_file(scratch.path() / "app_1.html", ByteView(kPage), &out_of_room));
  // The flag is cleared because this failure was not about room.
  EXPECT_FALSE(out_of_room);
  EXPECT_EQ(list_names(scratch.path()), std::vector<std::string>{"app_1.html"});
}

TEST(PageWrite, ReplacesAnOldPageOnlyOnceTheNewOneIsWhole) {
  ScratchDir scratch;
  write_text(scratch.path() / "app_1.html", "an old page of a process with this id");
  {
    // The guard ends with this scope, so the second write has all the room it needs.
    FullDisks full({{scratch.path(), 100}});
    EXPECT_FALSE(write_page_file(scratch.path() / "app_1.html", ByteView(kPage)));
  }
  // The failed write left the old page whole, so the old file is replaced only by a complete new
  // one.
  EXPECT_EQ(read_text(scratch.path() / "app_1.html"), "an old page of a process with this id");
  ASSERT_TRUE(write_page_file(scratch.path() / "app_1.html", ByteView(kPage)));
  EXPECT_EQ(read_text(scratch.path() / "app_1.html"), kPage);
}

// Which folders have no room, and where the page ends up.
struct FullCase {
  const char* what;
  bool temp_full;
  bool runtime_full;
  bool has_runtime;
  // The expected folder the page lands in.
  const char* lands;  // "runtime", "fresh" or "" for nowhere
};

TEST(PagePlacement, AFullFolderIsPassedOverForTheNextOneAndNothingPartialStays) {
  const FullCase cases[] = {
      {"temporary disk full", true, false, true, "runtime"},
      {"temporary disk full, no runtime folder", true, false, false, ""},
      {"both disks full", true, true, true, ""},
  };
  for (const auto& c : cases) {
    ScratchDir scratch;
    const fs::path temp = scratch.path() / "tmp";
    const fs::path runtime = scratch.path() / "run";
    fs::create_directories(temp);
    std::map<fs::path, std::size_t> room;
    // 1000 bytes is less than the page, so a write into the temporary folder starts and then runs
    // out of room.
    if (c.temp_full) room[temp] = 1000;
    if (c.runtime_full) room[runtime] = 0;
    FullDisks full(room);
    std::ostringstream notes;

    // Without a runtime folder, the temporary folder is the only named place to try.
    PlacedPage placed = place_page_file(temp, c.has_runtime ? std::optional<fs::path>(runtime) : std::nullopt,
                                        "app_7.html", ByteView(kPage), notes);

    if (std::string(c.lands) == "runtime") {
      ASSERT_TRUE(placed.file) << c.what << ": " << placed.error;
      EXPECT_EQ(placed.file->path(), runtime / "brimle_calculator" / "app_7.html") << c.what;
      EXPECT_EQ(read_text(placed.file->path()), kPage);
      // rfind(..., 0) == 0 tests for a start: the notes must open with the refusal of the
      // temporary page folder.
      EXPECT_EQ(notes.str().rfind("Page folder refused (" + (temp / "brimle_calculator").string(), 0), 0u)
          << notes.str();
      EXPECT_NE(notes.str().find(kNoRoom), std::string::npos) << notes.str();
      EXPECT_NE(notes.str().find("; using " + (runtime / "brimle_calculator").string()), std::string::npos);
      // The cut page must not stay in the temporary folder, though empty folders may.
      EXPECT_TRUE(files_under(temp).empty()) << c.what << ": the cut page is gone";
      // Removing the page keeps later cases from seeing it.
      placed.file->remove_with_folder();
    } else {
      EXPECT_FALSE(placed.file) << c.what;
      // folder_failed stays false, so the caller can tell a lack of room from a folder that could
      // not be made.
      EXPECT_FALSE(placed.folder_failed) << c.what << ": the folders were there, the room was not";
      EXPECT_NE(placed.error.find(kNoRoom), std::string::npos) << placed.error;
      EXPECT_TRUE(files_under(scratch.path()).empty()) << c.what << ": nothing written in part stays";
      // No fresh "brimle_calculator-" folder stays behind either; it lies under the full temporary
      // disk too.
      for (const std::string& name : list_names(temp))
        EXPECT_EQ(name.rfind("brimle_calculator-", 0), std::string::npos) << c.what << ": " << name << " stays";
    }
  }
}

TEST(PagePlacement, AFreshFolderServesWhenOnlyTheSharedFolderIsFull) {
  ScratchDir scratch;
  const fs::path shared = scratch.path() / "brimle_calculator";
  // Only the shared folder is full; a fresh sibling whose name starts with "brimle_calculator-"
  // lies outside it and has room.
  FullDisks full({{shared, 0}});
  std::ostringstream notes;
  PlacedPage placed = place_page_file(scratch.path(), std::nullopt, "app_7.html", ByteView(kPage), notes);
  ASSERT_TRUE(placed.file) << placed.error;
  EXPECT_EQ(placed.file->path().parent_path().filename().string().rfind("brimle_calculator-", 0), 0u);
  EXPECT_EQ(read_text(placed.file->path()), kPage);
  // Nothing written in part stays in the shared folder.
  EXPECT_TRUE(list_names(shared).empty());
  placed.file->remove_with_folder();
}

// The launcher tells a disk with no room from a folder it cannot make.
TEST(PagePlacement, TheLauncherStopsWithTheWriteMessageWhenNoFolderHasRoom) {
  ScratchDir scratch;
  // The whole scratch tree, and so every folder the launcher may try, has no room.
  FullDisks full({{scratch.path(), 0}});
  testing::FakePlatform platform;
  const LauncherInputs inputs{scratch.path(), std::nullopt, 4120, ByteView(kPage), ByteView(kPage), {}};
  std::ostringstream err;
  EXPECT_NE(run_launcher(platform, inputs, err), 0);
  // The error must open with the write message, which is not the wording used for a folder that
  // cannot be made.
  EXPECT_EQ(err.str().rfind("Failed to write HTML to temp file: ", 0), 0u) << err.str();
  // No window is opened when there is no page to show.
  EXPECT_TRUE(platform.windows.empty());
  EXPECT_TRUE(files_under(scratch.path()).empty()) << "no page written in part";
}

}  // namespace
}  // namespace brimle
