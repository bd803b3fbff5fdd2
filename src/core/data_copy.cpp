// The launcher's copy of the player's data: its text form, reading the newest readable
// generation, and which copy replaces which. Writing it is the system's part (data_copy_posix.cpp,
// data_copy_win.cpp).
#include "core/data_copy.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace brimle {
namespace fs = std::filesystem;

namespace {

// parse_data_copy requires a file's first line to equal this exactly.
constexpr char kHeader[] = "brimle-data-copy 1";

// A file that is missing or cannot be opened reads as no copy, the same as one that does not
// parse.
std::optional<DataCopy> read_one(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse_data_copy(text);
}

}  // namespace

std::string data_copy_file_text(const DataCopy& copy) {
  std::ostringstream out;
  // Generation 7 with text "{}" gives "brimle-data-copy 1\ngeneration 7\nlength 2\n\n{}".
  out << kHeader << "\ngeneration " << copy.generation << "\nlength " << copy.text.size() << "\n\n" << copy.text;
  return out.str();
}

std::optional<std::uint64_t> parse_generation(const std::string& text) {
  // Nineteen nines is below 2^64 − 1 (about 1.8 × 10^19), so the running value cannot wrap; an
  // empty string, a sign or a space is refused.
  if (text.empty() || text.size() > 19) return std::nullopt;  // 19 digits always fit
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

std::optional<DataCopy> parse_data_copy(const std::string& file_text) {
  std::istringstream in(file_text);
  std::string header, generation_line, length_line, blank;
  if (!std::getline(in, header) || header != kHeader) return std::nullopt;
  if (!std::getline(in, generation_line) || generation_line.rfind("generation ", 0) != 0) return std::nullopt;
  if (!std::getline(in, length_line) || length_line.rfind("length ", 0) != 0) return std::nullopt;
  if (!std::getline(in, blank) || !blank.empty()) return std::nullopt;
  // 11 and 7 are the lengths of "generation " and "length ", both checked as prefixes above, so
  // neither substr starts past the end of its line.
  const auto generation = parse_generation(generation_line.substr(11));
  const auto length = parse_generation(length_line.substr(7));
  if (!generation || !length) return std::nullopt;
  // After the blank line the stream stands at the body's first byte; the body must be exactly
  // `length` bytes, so a file cut short or with bytes appended is refused.
  const auto body_start = static_cast<std::size_t>(in.tellg());
  if (file_text.size() - body_start != *length) return std::nullopt;
  return DataCopy{*generation, file_text.substr(body_start)};
}

std::optional<DataCopy> read_data_copy(const fs::path& file) {
  auto current = read_one(file);
  auto previous = read_one(data_copy_sibling(file, ".previous"));
  // The current file wins ties and anything newer: current 5 with previous 4 gives 5, while an
  // unreadable or older current falls back to the previous one, which may itself be nothing.
  if (current && (!previous || current->generation >= previous->generation)) return current;
  return previous;
}

Status write_data_copy(const fs::path& file, const DataCopy& copy) {
  // The new file is moved into place only once it has been fully written and flushed, so a failed
  // first step leaves the current and previous files as they were.
  if (Status written = write_next_generation(file, copy); !written) return written;
  return promote_next_generation(file);
}

bool replaces(const DataCopy& incoming, const std::optional<DataCopy>& held) {
  // An equal generation replaces the held copy, so a repeated save is taken; with no copy held,
  // anything replaces it.
  return !held || incoming.generation >= held->generation;
}

std::string player_reason(const std::string& description) {
  // With no separator, find returns npos and the whole description comes back.
  return description.substr(0, description.find(kDataCopyReasonEnd));
}

}  // namespace brimle
