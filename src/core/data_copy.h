// The launcher's own copy of the player's data. Every save the page makes is also handed to the
// launcher, which keeps it in a file of its own in the user's data folder: when the web view loses
// its stored data (a disk full at start makes WebKit drop the whole store at exit) or its web
// process dies, the next page is filled again from this copy.
//
// The file is replaced whole: the new generation goes to "<file>.new", is flushed to the disk, then
// the current file becomes "<file>.previous" and the new one takes its name. A crash or a full disk
// at any step leaves the current or the previous generation readable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/result.h"

namespace brimle {

// Separates the player's words for a failed write from the system's own description.
inline constexpr char kDataCopyReasonEnd[] = " — ";

// The copy's file with `suffix` added to its name (".new", ".previous").
inline std::filesystem::path data_copy_sibling(const std::filesystem::path& file, const char* suffix) {
  return std::filesystem::path(file.string() + suffix);
}

struct DataCopy {
  // The page's number for this save; a later save always has a higher one.
  std::uint64_t generation = 0;
  // What the page handed over (its stored entries as JSON text); the launcher does not read it.
  std::string text;
};

// The file's text: a header line, the generation, the length of the page's text, a blank line, then
// the text itself. A file cut short or grown reads as no copy.
std::string data_copy_file_text(const DataCopy& copy);
std::optional<DataCopy> parse_data_copy(const std::string& file_text);

// A generation number as the page sends it: decimal digits only.
std::optional<std::uint64_t> parse_generation(const std::string& text);

// The newest readable copy of the current and the previous generation; a ".new" file left by a
// crash is never read.
std::optional<DataCopy> read_data_copy(const std::filesystem::path& file);

// The two steps of a write, apart so that a test can stop between them: the new generation written
// and flushed beside the copy, then moved into its place (the copy before it kept as ".previous").
// A failure's description is the reason in the player's words ("磁盘空间已满"), then the system's.
Status write_next_generation(const std::filesystem::path& file, const DataCopy& copy);
Status promote_next_generation(const std::filesystem::path& file);
Status write_data_copy(const std::filesystem::path& file, const DataCopy& copy);

// Whether a copy handed over replaces the one held: never an older generation over a newer one.
bool replaces(const DataCopy& incoming, const std::optional<DataCopy>& held);

// The reason part of a failed write's description, for the page's notice.
std::string player_reason(const std::string& description);

}  // namespace brimle
