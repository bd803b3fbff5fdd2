// The page file and folder on Windows: the page is held against other copies'
// clean-up by a handle that refuses deletion, its URL has forward slashes after
// the drive, and the folder must be a real directory of the user's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/page_files.h"
#include "core/page_folder.h"
#include "scratch_dir.h"

namespace brimle {
namespace {
namespace fs = std::filesystem;
using testing::list_names;
using testing::read_text;
using testing::ScratchDir;
using testing::write_text;

TEST(WindowsPageUrl,
     PutsForwardSlashesAfterTheDriveAndKeepsSpacesAndNonAsciiLetters) {
  EXPECT_EQ(page_url(L"C:\\Users\\player\\AppData\\Local\\Temp\\brimle_"
                     L"calculator\\app_4120.html"),
            "file:///C:/Users/player/AppData/Local/Temp/brimle_calculator/"
            "app_4120.html");
  EXPECT_EQ(page_url(L"D:\\玩家 一\\Temp\\brimle_calculator\\app_1.html"),
            "file:///D:/\xe7\x8e\xa9\xe5\xae\xb6 "
            "\xe4\xb8\x80/Temp/brimle_calculator/app_1.html");
  EXPECT_EQ(page_url(L"C:\\a%b#c\\app_1.html"),
            "file:///C:/a%25b%23c/app_1.html");
}

// running outlives the block below, so the page is held only through the PageFile moved into it.
TEST(WindowsPageFile, IsHeldAgainstAnotherCopysCleanUpUntilItsCopyEnds) {
  ScratchDir scratch;
  std::optional<PageFile> running;
  {
    auto written = write_page_file(scratch.path() / "app_10.html",
                                   ByteView(std::string("first copy")));
    ASSERT_TRUE(written) << written.error();
    // Moving the PageFile out of the result keeps its handle open after written goes out of scope.
    running = std::move(*written);
  }
  write_text(scratch.path() / "app_11.html", "left by a copy that crashed");
  write_text(scratch.path() / "notes.txt", "kept");
  fs::create_directory(scratch.path() / "app_x.html");

  // Of the app_*.html entries, app_11.html is deleted. app_10.html stays because its open handle
  // refuses deletion, the directory app_x.html is left, and notes.txt does not match the pattern.
  remove_stale_pages(scratch.path());
  EXPECT_EQ(
      list_names(scratch.path()),
      (std::vector<std::string>{"app_10.html", "app_x.html", "notes.txt"}));
  // The holding handle still lets other readers open the page.
  EXPECT_EQ(read_text(scratch.path() / "app_10.html"), "first copy")
      << "others may read the page";

  // Resetting closes the handle, so the second clean-up can delete app_10.html too.
  running.reset();
  remove_stale_pages(scratch.path());
  EXPECT_EQ(list_names(scratch.path()),
            (std::vector<std::string>{"app_x.html", "notes.txt"}));
}

TEST(WindowsPageFile, ExitCleanUpRemovesThePageAndTheEmptyFolder) {
  ScratchDir scratch;
  const fs::path folder = scratch.path() / "brimle_calculator";
  fs::create_directory(folder);
  auto page =
      write_page_file(folder / "app_1.html", ByteView(std::string("page")));
  ASSERT_TRUE(page) << page.error();
  // Only the final name exists after the write, so no temporary part file is left behind.
  EXPECT_EQ(list_names(folder), std::vector<std::string>{"app_1.html"})
      << "no part file stays";
  // The page goes first, which leaves the folder empty so it can be removed as well.
  page->remove_with_folder();
  EXPECT_FALSE(fs::exists(folder));
}

// The old page is 5000 bytes and the new one 25. An exact match on read-back shows that nothing of
// the old content remains past the new end.
TEST(WindowsPageFile, ReplacesAnOldPageOfTheSameName) {
  ScratchDir scratch;
  write_text(scratch.path() / "app_1.html", std::string(5000, 'o'));
  // The explicit length 25 keeps the embedded NUL and the text after it in the string, along with
  // the BOM and the CR LF pairs.
  const std::string page("\xef\xbb\xbf<html>\r\n\0tail</html>\r\n", 25);
  auto written = write_page_file(scratch.path() / "app_1.html", ByteView(page));
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(read_text(scratch.path() / "app_1.html"), page);
}

// The first check creates both the missing "tmp" and the folder and answers Ready. The second
// check finds the same folder already there and again answers Ready.
TEST(WindowsPageFolder, IsCreatedWithItsParentsAndRefusedWhenTheNameIsAFile) {
  ScratchDir scratch;
  const fs::path folder = scratch.path() / "tmp" / "brimle_calculator";
  EXPECT_EQ(check_private_folder(folder).verdict, FolderVerdict::Ready)
      << check_private_folder(folder).reason;
  EXPECT_EQ(check_private_folder(folder).verdict, FolderVerdict::Ready)
      << "the user's own folder again";
  // A plain file in the folder's place is Refused, with "is not a directory" in the reason.
  write_text(scratch.path() / "brimle_calculator", "not a folder");
  const FolderCheck file =
      check_private_folder(scratch.path() / "brimle_calculator");
  EXPECT_EQ(file.verdict, FolderVerdict::Refused);
  EXPECT_NE(file.reason.find("is not a directory"), std::string::npos)
      << file.reason;
  // Here the parent is a file, so the folder cannot be made at all and the verdict is Failed
  // rather than Refused.
  write_text(scratch.path() / "blocked", "x");
  EXPECT_EQ(
      check_private_folder(scratch.path() / "blocked" / "brimle_calculator")
          .verdict,
      FolderVerdict::Failed);
}

// Each call makes a new directory named with the prefix plus six more characters, and two calls
// give two different paths.
TEST(WindowsPageFolder, AFreshFolderHasANewNameEachTime) {
  ScratchDir scratch;
  auto first = make_fresh_private_folder(scratch.path());
  auto second = make_fresh_private_folder(scratch.path());
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->filename().string().rfind("brimle_calculator-", 0), 0u);
  EXPECT_EQ(first->filename().string().size(),
            std::string("brimle_calculator-").size() + 6);
  EXPECT_TRUE(fs::is_directory(*first));
}

} // namespace
} // namespace brimle
