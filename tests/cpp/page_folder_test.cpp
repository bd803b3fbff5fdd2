// The page folder: created private to the user, refused when it is not the user's own real
// directory, tightened when the user's own is open to others.
#include "core/page_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "scratch_dir.h"

namespace brimle {
namespace {
namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::write_text;

// The mask keeps the setuid, setgid and sticky bits as well as the permissions. A failed stat
// gives 0, which never equals an expected mode.
unsigned mode_of(const fs::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

TEST(PageFolder, IsNamedBrimleCalculatorInTheTemporaryDirectory) {
  // The folder name is joined onto whichever temporary directory is passed in.
  EXPECT_EQ(page_folder("/tmp"), fs::path("/tmp/brimle_calculator"));
}

TEST(PageFolder, IsCreatedWithItsParentsAndPrivateToTheUser) {
  ScratchDir scratch;
  const fs::path folder = scratch.path() / "tmp" / "brimle_calculator";
  // The "tmp" parent does not exist yet, so the check must create the missing parents as well as
  // the folder.
  ASSERT_EQ(check_private_folder(folder).verdict, FolderVerdict::Ready);
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(check_private_folder(folder).verdict, FolderVerdict::Ready) << "an existing folder of the user is fine";
}

TEST(PageFolder, IsRefusedWhenItIsALinkAFileOrAnotherUsersFolder) {
  ScratchDir scratch;
  fs::create_directory(scratch.path() / "elsewhere");
  // A link is refused even though it leads to a real directory.
  fs::create_directory_symlink(scratch.path() / "elsewhere", scratch.path() / "link");
  write_text(scratch.path() / "file", "x");
  EXPECT_EQ(check_private_folder(scratch.path() / "link").verdict, FolderVerdict::Refused);
  EXPECT_EQ(check_private_folder(scratch.path() / "file").verdict, FolderVerdict::Refused);
  // Only root may give a folder to another owner, so this case runs only when the test runs as
  // root.
  if (geteuid() == 0) {
    fs::create_directory(scratch.path() / "foreign");
    ASSERT_EQ(chown((scratch.path() / "foreign").c_str(), 65534, 65534), 0);
    const FolderCheck foreign = check_private_folder(scratch.path() / "foreign");
    EXPECT_EQ(foreign.verdict, FolderVerdict::Refused);
    // The reason must say that the folder belongs to another user.
    EXPECT_NE(foreign.reason.find("another user"), std::string::npos);
  }
}

TEST(PageFolder, OfTheUsersOwnIsMadePrivateWhenOthersMayUseIt) {
  ScratchDir scratch;
  // The modes cover group and other access, the sticky bit (01777) and a folder the owner cannot
  // write to (0500). Each must end exactly at 0700, so missing owner bits are added as well as
  // extra bits removed.
  for (const unsigned mode : {0777u, 0755u, 0711u, 0770u, 01777u, 0500u}) {
    const fs::path folder = scratch.path() / ("brimle_calculator_" + std::to_string(mode));
    fs::create_directory(folder);
    ASSERT_EQ(chmod(folder.c_str(), mode), 0);
    const FolderCheck check = check_private_folder(folder);
    // std::oct prints the mode in octal, as it is written in the list.
    EXPECT_EQ(check.verdict, FolderVerdict::Ready) << std::oct << mode << ": " << check.reason;
    EXPECT_EQ(mode_of(folder), 0700u) << std::oct << mode;
  }
}

TEST(PageFolder, TellsARefusedNameFromAFolderThatCannotBeCreated) {
  ScratchDir scratch;
  fs::create_directory(scratch.path() / "elsewhere");
  ASSERT_EQ(chmod((scratch.path() / "elsewhere").c_str(), 0755), 0);
  fs::create_directory_symlink(scratch.path() / "elsewhere", scratch.path() / "link");
  write_text(scratch.path() / "file", "x");
  const struct {
    fs::path folder;
    FolderVerdict verdict;
    const char* says;
  } cases[] = {
      {scratch.path() / "link", FolderVerdict::Refused, "is a symbolic link"},
      {scratch.path() / "file", FolderVerdict::Refused, "is not a directory"},
      {scratch.path() / "file" / "brimle_calculator", FolderVerdict::Failed, "file"},
      {scratch.path() / "new" / "brimle_calculator", FolderVerdict::Ready, ""},
  };
  for (const auto& c : cases) {
    const FolderCheck check = check_private_folder(c.folder);
    EXPECT_EQ(check.verdict, c.verdict) << c.folder;
    EXPECT_NE(check.reason.find(c.says), std::string::npos) << c.folder << ": " << check.reason;
  }
  // The target was set to 0755 above; checking the link must not change the mode through it.
  EXPECT_EQ(mode_of(scratch.path() / "elsewhere"), 0755u) << "a link's target is never made private";
}

}  // namespace
}  // namespace brimle
