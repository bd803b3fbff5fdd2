/*
 * Decodes padded standard base64 one four-character group at a time. A 256-entry table, built
 * once, gives each character its six-bit value. Each group packs four such values into 24 bits,
 * and the count of '=' characters decides whether one, two or three bytes come out. A length not a
 * multiple of four, a character outside the alphabet or misplaced padding gives nothing.
 */
#include "core/base64.h"

#include <array>
#include <cstdint>

namespace brimle {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

// Every byte outside the 64 alphabet characters keeps kNotInAlphabet, so one lookup catches stray
// bytes; '=' is handled before the lookup.
std::array<int, 256> make_values() {
  std::array<int, 256> values{};
  values.fill(kNotInAlphabet);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
  return values;
}

}  // namespace

std::optional<std::string> decode_base64(const std::string& text) {
  static const std::array<int, 256> values = make_values();
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    std::uint32_t group = 0;
    int padding = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const char c = text[at + i];
      if (c == '=') {
        // Padding only closes the last group, at most two characters, and nothing follows it.
        if (!last || i < 2) return std::nullopt;
        ++padding;
        // A pad still shifts by six so the real bits stay in the high bytes: "TQ==" gives 19, then
        // 16, then two empty shifts, 0x4D0000, which yields the single byte 0x4D.
        group <<= 6;
        continue;
      }
      const int value = values[static_cast<unsigned char>(c)];
      // A padding count above zero here means a character followed a pad inside the last group, as
      // in "TQ=A".
      if (value == kNotInAlphabet || padding > 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    bytes.push_back(static_cast<char>((group >> 16) & 0xff));
    if (padding < 2) bytes.push_back(static_cast<char>((group >> 8) & 0xff));
    if (padding < 1) bytes.push_back(static_cast<char>(group & 0xff));
  }
  return bytes;
}

}  // namespace brimle
