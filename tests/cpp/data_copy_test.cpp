// The launcher's copy of the player's data: its file text, a write stopped between its steps, a
// refused write, and the rule that an older copy never replaces a newer one.
#include "core/data_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

const std::string kBuildA = R"({"brimle_calc_v107":"{\"0_E2\":\"80\"}","theme":"light"})";
const std::string kBuildB = R"({"brimle_calc_v107":"{\"0_E2\":\"90\"}","theme":"dark","名字":"\n预设\u2028"})";

TEST(DataCopyText, ReadsBackWhatItWroteAndNothingCutOrGrown) {
  for (const DataCopy& copy : {DataCopy{1, kBuildA}, DataCopy{9999999999999999999ull, kBuildB}, DataCopy{7, ""}}) {
    const std::string text = data_copy_file_text(copy);
    const auto back = parse_data_copy(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->generation, copy.generation);
    EXPECT_EQ(back->text, copy.text);
    if (!copy.text.empty()) {
      EXPECT_FALSE(parse_data_copy(text.substr(0, text.size() - 1))) << "cut short";
    }
    EXPECT_FALSE(parse_data_copy(text + "x")) << "grown";
  }
  const struct {
    const char* text;
  } broken[] = {{""},
                {"brimle-data-copy 2\ngeneration 1\nlength 0\n\n"},
                {"brimle-data-copy 1\ngeneration x\nlength 0\n\n"},
                {"brimle-data-copy 1\ngeneration 1\nlength -1\n\n"},
                {"brimle-data-copy 1\ngeneration 1\nlength 0\n"}};
  for (const auto& b : broken) EXPECT_FALSE(parse_data_copy(b.text)) << b.text;
}

TEST(DataCopyText, GenerationsAreDecimalDigitsOnly) {
  EXPECT_EQ(parse_generation("1734492000123"), 1734492000123ull);
  for (const char* bad : {"", "-1", "1.5", "1e3", " 1", "0x10", "99999999999999999999"})
    EXPECT_FALSE(parse_generation(bad)) << bad;
}

TEST(DataCopyFile, KeepsThePreviousGenerationBesideTheCurrentOne) {
  ScratchDir scratch;
  const fs::path file = scratch.path() / "data" / "launcher-copy";
  ASSERT_TRUE(write_data_copy(file, {1, kBuildA}));
  ASSERT_TRUE(write_data_copy(file, {2, kBuildB}));
  EXPECT_EQ(list_names(file.parent_path()), (std::vector<std::string>{"launcher-copy", "launcher-copy.previous"}));
  EXPECT_EQ(read_data_copy(file)->text, kBuildB);
  EXPECT_EQ(parse_data_copy(read_text(scratch.path() / "data" / "launcher-copy.previous"))->text, kBuildA);
}

// A crash between writing the new generation and moving it into place: the copy before it is read,
// also when the new file was cut short; the next write goes through as usual.
TEST(DataCopyFile, ACrashBeforeTheRenameLeavesThePreviousCopyReadable) {
  ScratchDir scratch;
  const fs::path file = scratch.path() / "launcher-copy";
  ASSERT_TRUE(write_data_copy(file, {5, kBuildA}));
  ASSERT_TRUE(write_next_generation(file, {6, kBuildB}));
  auto read = read_data_copy(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->generation, 5u);
  EXPECT_EQ(read->text, kBuildA);

  write_text(scratch.path() / "launcher-copy.new", data_copy_file_text({7, kBuildB}).substr(0, 20));
  EXPECT_EQ(read_data_copy(file)->generation, 5u);

  ASSERT_TRUE(write_data_copy(file, {8, kBuildB}));
  EXPECT_EQ(read_data_copy(file)->generation, 8u);
  EXPECT_FALSE(fs::exists(scratch.path() / "launcher-copy.new"));
}

// The current file damaged (a disk that lost it, an editor): the previous generation answers.
TEST(DataCopyFile, ADamagedCurrentCopyFallsBackToThePreviousOne) {
  ScratchDir scratch;
  const fs::path file = scratch.path() / "launcher-copy";
  ASSERT_TRUE(write_data_copy(file, {1, kBuildA}));
  ASSERT_TRUE(write_data_copy(file, {2, kBuildB}));
  write_text(file, "brimle-data-copy 1\ngeneration 2\nlength 999\n\n{");
  EXPECT_EQ(read_data_copy(file)->text, kBuildA);
  fs::remove(file);
  EXPECT_EQ(read_data_copy(file)->text, kBuildA);
  fs::remove(scratch.path() / "launcher-copy.previous");
  EXPECT_FALSE(read_data_copy(file));
}

// A folder that takes no new file: the write fails with the player's reason and the copy on the disk
// stays as it was.
TEST(DataCopyFile, ARefusedWriteSaysWhyAndKeepsTheCopyOnTheDisk) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  ScratchDir scratch;
  const fs::path folder = scratch.path() / "data";
  const fs::path file = folder / "launcher-copy";
  ASSERT_TRUE(write_data_copy(file, {1, kBuildA}));
  chmod(folder.c_str(), 0500);
  const Status refused = write_data_copy(file, {2, kBuildB});
  chmod(folder.c_str(), 0700);
  ASSERT_FALSE(refused);
  EXPECT_EQ(player_reason(refused.error()), "没有写入权限");
  EXPECT_NE(refused.error().find(folder.string()), std::string::npos) << refused.error();
  EXPECT_EQ(read_data_copy(file)->text, kBuildA);
}

TEST(DataCopyFile, APathThatIsNoFolderFailsWithoutThrowing) {
  ScratchDir scratch;
  write_text(scratch.path() / "plain", "a file where the folder should be");
  const Status refused = write_data_copy(scratch.path() / "plain" / "launcher-copy", {1, kBuildA});
  ASSERT_FALSE(refused);
  EXPECT_EQ(player_reason(refused.error()), "无法写入文件");
}

TEST(DataCopyOrder, AnOlderCopyNeverReplacesANewerOne) {
  const DataCopy held{100, kBuildB};
  EXPECT_TRUE(replaces({1, kBuildA}, std::nullopt));
  EXPECT_TRUE(replaces({101, kBuildA}, held));
  EXPECT_TRUE(replaces({100, kBuildB}, held)) << "the same save handed again";
  EXPECT_FALSE(replaces({99, kBuildA}, held));
}

}  // namespace
}  // namespace brimle
