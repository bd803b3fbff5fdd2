// Stale-page clean-up, the page file with its lock, and its URL.
#include "core/page_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace brimle {
namespace {
namespace fs = std::filesystem;
using testing::list_names;
using testing::read_text;
using testing::ScratchDir;
using testing::write_text;

TEST(StalePageCleanUp, DeletesOnlyAppPagesWithTheLowerCaseHtmlExtension) {
  ScratchDir scratch;
  const fs::path folder = scratch.path();
  for (const char* name : {"app_17.html", "app_.html", "app_9.HTML", "App_3.html", "app_5.htm", "notes.txt"})
    write_text(folder / name, "x");
  fs::create_directory(folder / "app_x.html");
  write_text(folder / "app_x.html" / "inside.txt", "kept");

  remove_stale_pages(folder);

  // The expected names are in byte order, with upper case first, so this equality also relies on
  // list_names returning names sorted that way. Only app_17.html and app_.html are gone, so an
  // empty part after the underscore still makes a stale page, while other case, a shorter
  // extension or another prefix does not.
  EXPECT_EQ(list_names(folder),
            (std::vector<std::string>{"App_3.html", "app_5.htm", "app_9.HTML", "app_x.html", "notes.txt"}));
  // A directory with a page name is kept along with what is inside it, so clean-up never deletes
  // into a matching folder.
  EXPECT_EQ(read_text(folder / "app_x.html" / "inside.txt"), "kept");
}

TEST(StalePageCleanUp, LeavesAnEmptyFolderWithAPageNameInPlace) {
  ScratchDir scratch;
  fs::create_directory(scratch.path() / "app_1.html");
  remove_stale_pages(scratch.path());
  // Even an empty directory is kept, so the rule is about the kind of entry, not about whether
  // removing it would lose anything.
  EXPECT_TRUE(fs::is_directory(scratch.path() / "app_1.html"));
}

TEST(StalePageCleanUp, RemovesALinkWithAPageNameButNotWhatItPointsTo) {
  ScratchDir scratch;
  write_text(scratch.path() / "target.txt", "precious");
  fs::create_symlink(scratch.path() / "target.txt", scratch.path() / "app_2.html");
  // The link itself is the matching entry, so it is removed while the file it points to must keep
  // its content.
  remove_stale_pages(scratch.path());
  EXPECT_EQ(list_names(scratch.path()), std::vector<std::string>{"target.txt"});
  EXPECT_EQ(read_text(scratch.path() / "target.txt"), "precious");
}

TEST(StalePageCleanUp, PassesOverAFolderThatCannotBeListed) {
  ScratchDir scratch;
  // The folder does not exist, so listing fails; the call must simply return and report nothing.
  EXPECT_NO_FATAL_FAILURE(remove_stale_pages(scratch.path() / "missing"));
}

TEST(StalePageNames, RequireValidUtf8AndTheExactPrefixAndExtension) {
  const struct {
    const char* name;
    bool stale;
  } cases[] = {
      {"app_17.html", true}, {"app_.html", true},      {"app_砾晶.html", true}, {"app_1.tar.html", true},
      {"app_9.HTML", false}, {"App_3.html", false},    {"app_5.htm", false},    {"app_1.html.bak", false},
      {"app.html", false},   {"app_\xff.html", false}, {".html", false},        {"xapp_1.html", false},
  };
  // Streaming the name makes a failure say which case broke.
  for (const auto& c : cases) EXPECT_EQ(is_stale_page_name(c.name), c.stale) << c.name;
}

TEST(PageFileName, IsAppUnderscoreThenTheDecimalProcessIdThenHtml) {
  EXPECT_EQ(page_file_name(4120), "app_4120.html");
  // The id is written without padding, so 7 gives app_7.html.
  EXPECT_EQ(page_file_name(7), "app_7.html");
}

TEST(PageFile, HoldsExactlyThePageBytesAndReplacesALongerOldFile) {
  ScratchDir scratch;
  const fs::path file = scratch.path() / "app_1.html";
  write_text(file, std::string(5000, 'o'));
  // The length is given because the literal holds a NUL byte that would otherwise end the string:
  // 3 + 6 + 2 + 1 + 4 + 7 + 2 bytes make 25. The 5000-byte old file would leave its tail behind if
  // the new page did not fully replace it.
  const std::string page("\xef\xbb\xbf<html>\r\n\0tail</html>\r\n", 25);

  ASSERT_TRUE(write_page_file(file, ByteView(page)));

  EXPECT_EQ(read_text(file), page);
}

TEST(PageFile, IsNotWrittenThroughASymbolicLink) {
  ScratchDir scratch;
  write_text(scratch.path() / "victim.txt", "untouched");
  fs::create_symlink(scratch.path() / "victim.txt", scratch.path() / "app_1.html");

  const auto written = write_page_file(scratch.path() / "app_1.html", ByteView(std::string("page")));

  EXPECT_FALSE(written);
  // On failure the result holds a message, and that message must name the file it was meant to
  // write.
  EXPECT_NE(written.error().find("app_1.html"), std::string::npos);
  EXPECT_EQ(read_text(scratch.path() / "victim.txt"), "untouched");
}

TEST(PageUrl, PutsFileSchemeBeforeThePathAndKeepsSpacesAndNonAsciiLetters) {
  EXPECT_EQ(page_url("/tmp/brimle_calculator/app_4120.html"), "file:///tmp/brimle_calculator/app_4120.html");
  EXPECT_EQ(page_url("/home/玩家 一/tmp/brimle_calculator/app_1.html"),
            "file:///home/玩家 一/tmp/brimle_calculator/app_1.html");
}

TEST(PageUrl, EscapesOnlyCharactersThatWouldNameAnotherFile) {
  EXPECT_EQ(page_url("/tmp/a%b#c?d\\e/app_1.html"), "file:///tmp/a%25b%23c%3Fd%5Ce/app_1.html");
}

TEST(PageUrl, ReplacesBytesThatAreNotUtf8WithTheReplacementCharacter) {
  // Each of the two bytes that are not UTF-8 becomes its own replacement sequence.
  EXPECT_EQ(page_url("/tmp/x\xff\xfey/app_1.html"), "file:///tmp/x\xef\xbf\xbd\xef\xbf\xbdy/app_1.html");
  // Here two bytes open a sequence that z cuts short, and the whole cut-off run becomes a single
  // replacement while z survives.
  EXPECT_EQ(path_text("a\xe7\xa0z"), "a\xef\xbf\xbdz") << "a cut-off sequence is one replacement";
}

TEST(ExitCleanUp, RemovesThePageFileAndTheEmptyFolder) {
  ScratchDir scratch;
  const fs::path folder = scratch.path() / "brimle_calculator";
  fs::create_directory(folder);
  auto page = write_page_file(folder / "app_1.html", ByteView(std::string("page")));
  ASSERT_TRUE(page) << page.error();
  // The page is the only entry, so its removal leaves the folder empty and the folder goes with
  // it.
  page->remove_with_folder();
  EXPECT_FALSE(fs::exists(folder));
}

TEST(ExitCleanUp, KeepsTheFolderWhileOtherFilesRemain) {
  ScratchDir scratch;
  const fs::path folder = scratch.path() / "brimle_calculator";
  fs::create_directory(folder);
  auto page = write_page_file(folder / "app_1.html", ByteView(std::string("page")));
  ASSERT_TRUE(page) << page.error();
  write_text(folder / "app_2.html", "another copy's page");
  page->remove_with_folder();
  // Only this copy's own page is removed; the other copy's page keeps the folder alive.
  EXPECT_EQ(list_names(folder), std::vector<std::string>{"app_2.html"});
}

// Two copies started one after the other: the second's clean-up must not take the first's page.
TEST(StalePageCleanUp, KeepsThePageOfACopyThatStillRunsAndRemovesItOnceThatCopyHasEnded) {
  ScratchDir scratch;
  // The optional keeps the PageFile alive past the inner scope, standing for the first copy still
  // running.
  std::optional<PageFile> running;
  {
    auto written = write_page_file(scratch.path() / "app_10.html", ByteView(std::string("first copy")));
    ASSERT_TRUE(written) << written.error();
    running = std::move(*written);
  }
  write_text(scratch.path() / "app_11.html", "left by a copy that crashed");

  // app_10.html is held by a live PageFile and survives, while app_11.html, written without one,
  // is removed as stale.
  remove_stale_pages(scratch.path());
  EXPECT_EQ(list_names(scratch.path()), std::vector<std::string>{"app_10.html"});
  EXPECT_EQ(read_text(scratch.path() / "app_10.html"), "first copy");

  running.reset();  // the first copy ends without its clean-up (a crash): its page is stale now
  // The file is still on disk but no longer held, so this clean-up now treats it like any other
  // stale page.
  remove_stale_pages(scratch.path());
  EXPECT_TRUE(list_names(scratch.path()).empty());
}

}  // namespace
}  // namespace brimle
