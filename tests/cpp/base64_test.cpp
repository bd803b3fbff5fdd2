// Base64 as the page sends a picture to save: every padding case decodes to its bytes, binary
// bytes included, and anything that is not padded standard base64 is refused.
#include "core/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace brimle {
namespace {

TEST(DecodeBase64, GivesTheBytesOfEveryPaddingCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYmFy", "foobar"},
      {"iVBORw0KGgo=", std::string("\x89PNG\r\n\x1a\n", 8)},
      {"AP8A/w==", std::string("\x00\xff\x00\xff", 4)},
      {"5Yiw", "到"},
  };
  for (const auto& [text, bytes] : cases) {
    const auto decoded = decode_base64(text);
    ASSERT_TRUE(decoded) << text;
    EXPECT_EQ(*decoded, bytes) << text;
  }
}

TEST(DecodeBase64, RefusesWhatIsNotPaddedStandardBase64) {
  for (const std::string text :
       {"Zg", "Zg=", "Zm9vY", "Zg==Zm9v", "=Zg=", "Z===", "Zm-v", "Zm_v", "Zm9v\n", "Zm 9", "Zm=v"}) {
    EXPECT_FALSE(decode_base64(text)) << text;
  }
}

}  // namespace
}  // namespace brimle
