// The remembered backdrop and zoom: reading the page's colours, stepping the zoom, the small file.
#include "core/view_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scratch_dir.h"

namespace brimle {
namespace {
using testing::read_text;
using testing::ScratchDir;
using testing::write_text;

// The cases expect a colour from rgb() or rgba() with three whole-number channels from 0 to 255
// and, for rgba(), an alpha of exactly 1, or from a six-digit hex in either case, with surrounding
// spaces allowed. Zero or half alpha, out-of-range, fractional, missing or unclosed channels,
// keywords, short or non-hex digits and empty text all give nullopt.
TEST(BackdropColour, IsReadFromTheComputedStyleOrHexAndOnlyWhenOpaque) {
  const struct {
    const char* text;
    std::optional<Rgb> colour;
  } cases[] = {
      {"rgb(26, 26, 46)", Rgb{26, 26, 46}},
      {"rgb(240,242,245)", Rgb{240, 242, 245}},
      {" rgba(26, 26, 46, 1) ", Rgb{26, 26, 46}},
      {"#1a1a2e", Rgb{0x1a, 0x1a, 0x2e}},
      {"#F0F2F5", Rgb{0xf0, 0xf2, 0xf5}},
      {"rgba(0, 0, 0, 0)", std::nullopt},
      {"rgba(26, 26, 46, 0.5)", std::nullopt},
      {"rgb(256, 0, 0)", std::nullopt},
      {"rgb(-1, 0, 0)", std::nullopt},
      {"rgb(1.5, 0, 0)", std::nullopt},
      {"rgb(1, 2)", std::nullopt},
      {"rgb(1, 2, 3", std::nullopt},
      {"transparent", std::nullopt},
      {"#12345", std::nullopt},
      {"#12345g", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_css_colour(c.text), c.colour) << c.text;
  // colour_text writes each channel as two lowercase hex digits, so 9 becomes "09" and 255 becomes
  // "ff".
  EXPECT_EQ(colour_text(Rgb{0x1a, 0x1a, 0x2e}), "#1a1a2e");
  EXPECT_EQ(colour_text(Rgb{255, 0, 9}), "#ff0009");
}

// 1.3 lies between the steps 1.25 and 1.5, so In goes to 1.5 and Out to 1.25. 1.1000000001 still
// steps to 1.25, so a level a hair above a step counts as that step. At 2.0 and 0.5 the level
// stays, and Reset gives 1.0 from anywhere.
TEST(ZoomLevel, StepsThroughTheBrowsersLevelsAndStaysAtEitherEnd) {
  const struct {
    double from;
    ZoomKey key;
    double to;
  } cases[] = {
      {1.0, ZoomKey::In, 1.1},           {1.1, ZoomKey::In, 1.25},    {1.75, ZoomKey::In, 2.0},
      {2.0, ZoomKey::In, 2.0},           {1.0, ZoomKey::Out, 0.9},    {0.67, ZoomKey::Out, 0.5},
      {0.5, ZoomKey::Out, 0.5},          {1.3, ZoomKey::Out, 1.25},   {1.3, ZoomKey::In, 1.5},
      {1.1000000001, ZoomKey::In, 1.25}, {1.75, ZoomKey::Reset, 1.0}, {0.5, ZoomKey::Reset, 1.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(next_zoom_level(c.from, c.key), c.to) << c.from;
}

// " 1.5 " is read despite the spaces, "3" is held to 2.0 and "0.1" to 0.5, the ends of the step
// list. Zero, negatives, trailing letters, empty text, NaN and Infinity give no level.
TEST(ZoomLevel, FromThePageIsAPositiveNumberHeldToTheStepsRange) {
  const struct {
    const char* text;
    std::optional<double> level;
  } cases[] = {
      {"1.25", 1.25}, {" 1.5 ", 1.5}, {"1", 1.0},    {"3", 2.0}, {"0.1", 0.5}, {"0", {}},
      {"-1", {}},     {"abc", {}},    {"1.25x", {}}, {"", {}},   {"NaN", {}},  {"Infinity", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_zoom_level(c.text), c.level) << c.text;
  // zoom_text drops trailing zeros, so 1.0 is written as "1" and 1.1 as "1.1".
  EXPECT_EQ(zoom_text(1.25), "1.25");
  EXPECT_EQ(zoom_text(1.1), "1.1");
  EXPECT_EQ(zoom_text(1.0), "1");
  EXPECT_EQ(zoom_text(0.67), "0.67");
}

TEST(ViewStateFile, KeepsWhatWasWrittenAndFallsBackLineByLine) {
  ScratchDir scratch;
  // The "cache" folder does not exist yet, so the asserted write below must create it. Reading
  // before that, with no file, gives the dark backdrop and zoom 1.0.
  const auto file = scratch.path() / "cache" / "view-state";
  EXPECT_EQ(read_view_state(file).backdrop, kDarkBackdrop) << "no file: a first start";
  EXPECT_EQ(read_view_state(file).zoom, 1.0);

  ASSERT_TRUE(write_view_state(file, {Rgb{240, 242, 245}, 1.25}));
  const ViewState read = read_view_state(file);
  EXPECT_EQ(read.backdrop, (Rgb{240, 242, 245}));
  EXPECT_EQ(read.zoom, 1.25);
  // One key=value line each, backdrop first, each ended by a bare LF.
  EXPECT_EQ(read_text(file), "backdrop=#f0f2f5\nzoom=1.25\n");

  // The lines may come in any order. The backdrop line has alpha 0, so it is rejected and the
  // default is kept, while the zoom line still applies and "nonsense" is skipped.
  write_text(file, "zoom=1.5\nbackdrop=rgba(1,2,3,0)\nnonsense\n");
  EXPECT_EQ(read_view_state(file).backdrop, kDarkBackdrop) << "an unreadable line keeps the default";
  EXPECT_EQ(read_view_state(file).zoom, 1.5);
}

}  // namespace
}  // namespace brimle
