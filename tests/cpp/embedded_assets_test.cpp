// The executable carries the assembled page and the icon byte for byte.
#include "embedded_assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace brimle {
namespace {

// Binary mode keeps every carriage return, so the comparisons below see the file byte for byte.
std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string text(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data), bytes.size}; }

TEST(EmbeddedAssets, HoldTheAssembledPageAndTheIconUnchanged) {
  EXPECT_EQ(text(embedded_page()), read_file(BRIMLE_PAGE_FILE));
  EXPECT_EQ(text(embedded_icon()), read_file(BRIMLE_ICON_FILE));
}

TEST(EmbeddedAssets, PageStartsWithTheByteOrderMarkAndUsesCrLfThroughout) {
  const std::string page = text(embedded_page());
  ASSERT_GT(page.size(), 3u);
  EXPECT_EQ(page.substr(0, 3), "\xef\xbb\xbf");
  // The nine bytes are the closing tag plus CR LF, so the page must end with a complete line.
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] == '\n') {
      // ASSERT ends the test at the first bare line feed, so a wrongly converted page reports one
      // byte offset instead of one failure per line.
      ASSERT_EQ(page[i - 1], '\r') << "bare line feed at byte " << i;
    }
  }
}

}  // namespace
}  // namespace brimle
