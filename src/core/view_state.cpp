// The remembered backdrop and zoom level: parsing, stepping and the small "key=value" file.
#include "core/view_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

namespace brimle {
namespace fs = std::filesystem;

namespace {

// Without this slack, a level such as 1.0000001 would count as above the 1.0 step, so Out would
// step down to 1.0 instead of to 0.9.
constexpr double kZoomTolerance = 1e-6;  // levels read back from text are compared with this slack

// Whitespace-only or empty text gives an empty string; otherwise the span from the first to the
// last non-blank character, so " 1.5\r\n" gives "1.5".
std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole decimal number, nothing before or after it.
std::optional<double> parse_number(const std::string& text) {
  const std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(t.c_str(), &end);
  // strtod must use up the whole trimmed text, so "1.5x" is refused; "inf" and "nan" parse but
  // fail the finite check.
  if (end != t.c_str() + t.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::uint8_t> channel(const std::string& text) {
  const auto value = parse_number(text);
  // Only whole numbers from 0 to 255 pass: "12.5" and "256" give nothing, while "1e2" gives 100.
  if (!value || *value < 0 || *value > 255 || *value != std::floor(*value)) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

}  // namespace

std::optional<Rgb> parse_css_colour(const std::string& text) {
  const std::string t = trim(text);
  // The hex form is exactly '#' and six digits. For "#1a1a2e" the value is 0x1a1a2e, and each
  // shift-and-cast keeps one byte: 0x1a, 0x1a and 0x2e.
  if (t.size() == 7 && t[0] == '#') {
    char* end = nullptr;
    const unsigned long value = std::strtoul(t.c_str() + 1, &end, 16);
    if (end != t.c_str() + t.size()) return std::nullopt;
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
  }
  const bool rgba = t.rfind("rgba(", 0) == 0;
  if (!rgba && t.rfind("rgb(", 0) != 0) return std::nullopt;
  if (t.back() != ')') return std::nullopt;
  // The prefix and the closing parenthesis are cut away: "rgb(26, 26, 46)" has 15 characters, and
  // it keeps 10 of them from index 4, which gives "26, 26, 46".
  const std::string inside = t.substr(rgba ? 5 : 4, t.size() - (rgba ? 6 : 5));
  std::vector<std::string> parts;
  std::stringstream stream(inside);
  for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
  if (parts.size() != (rgba ? 4u : 3u)) return std::nullopt;
  if (rgba) {
    const auto alpha = parse_number(parts[3]);
    // Any alpha other than exactly 1 counts as translucent and is refused. Spaces after the commas
    // are fine because parse_number trims each part.
    if (!alpha || *alpha != 1) return std::nullopt;
  }
  const auto r = channel(parts[0]);
  const auto g = channel(parts[1]);
  const auto b = channel(parts[2]);
  if (!r || !g || !b) return std::nullopt;
  return Rgb{*r, *g, *b};
}

std::string colour_text(Rgb colour) {
  char text[8];
  // Eight bytes hold '#', six hex digits and the terminating NUL.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

std::optional<double> parse_zoom_level(const std::string& text) {
  const auto value = parse_number(text);
  if (!value || *value <= 0) return std::nullopt;
  // The value is clamped but not snapped to a step: "3" gives 2.0, "0.1" gives 0.5 and "1.3" stays
  // 1.3. Zero and negative values give nothing.
  return std::min(std::max(*value, kZoomLevels[0]), std::end(kZoomLevels)[-1]);
}

double next_zoom_level(double current, ZoomKey key) {
  switch (key) {
    case ZoomKey::Reset:
      return 1.0;
    case ZoomKey::In:
      // The first step clearly above current wins, so 1.3 goes to 1.5; from 2.0 no step qualifies.
      for (double level : kZoomLevels)
        if (level > current + kZoomTolerance) return level;
      return current;
    case ZoomKey::Out:
      // The steps are walked from the top, so 1.3 goes to 1.25.
      for (auto level = std::rbegin(kZoomLevels); level != std::rend(kZoomLevels); ++level)
        if (*level < current - kZoomTolerance) return *level;
      return current;
  }
  // Only a key value outside the three cases reaches this line.
  return current;
}

std::string zoom_text(double level) {
  char text[32];
  // "%.2f" rounds to two places, then trailing zeros and a bare dot are dropped: 1.10 gives "1.1"
  // and 1.00 gives "1".
  std::snprintf(text, sizeof text, "%.2f", level);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

ViewState read_view_state(const fs::path& file) {
  ViewState state;
  // If the file cannot be opened, getline fails at once and the defaults stay.
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = trim(line.substr(0, equals));
    // The value keeps its spaces, because both parsers trim. A repeated key overwrites the earlier
    // one, and unknown keys are ignored.
    const std::string value = line.substr(equals + 1);
    if (key == "backdrop") {
      if (auto colour = parse_css_colour(value)) state.backdrop = *colour;
    } else if (key == "zoom") {
      if (auto zoom = parse_zoom_level(value)) state.zoom = *zoom;
    }
  }
  return state;
}

Status write_view_state(const fs::path& file, const ViewState& state) {
  std::error_code ec;
  // This error is not reported here; a missing folder shows up when the part file cannot be
  // written.
  fs::create_directories(file.parent_path(), ec);
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << "backdrop=" << colour_text(state.backdrop) << "\nzoom=" << zoom_text(state.zoom) << "\n";
    // The stream is closed before it is checked, so a failed final flush also counts as a failure.
    out.close();
    if (!out) return Status::failure(part.string() + ": cannot be written");
  }
  // The rename replaces any existing file.
  fs::rename(part, file, ec);
  if (ec) return Status::failure(file.string() + ": " + ec.message());
  return success();
}

}  // namespace brimle
