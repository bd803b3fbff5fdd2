// The page file's folder, name, contents and URL, and the removal of old page files.
// The folder lives in the shared temporary directory, so it is created private to the user and
// used only when it is the user's own real directory; the page is never written through a link.
#pragma once

#include <filesystem>
#include <string>

#include "platform/bytes.h"
#include "platform/result.h"

namespace brimle {

inline constexpr char kPageFolderName[] = "brimle_calculator";

std::filesystem::path page_folder(const std::filesystem::path& temp_dir);

// Creates `folder` (mode 0700) and missing parents; accepts an existing folder only when it is a
// directory, not a symbolic link, owned by the effective user.
Status ensure_private_folder(const std::filesystem::path& folder);

// Deletes entries named "app_*.html" (case-sensitive, valid UTF-8). Only unlinks: a folder of that
// name stays. Every failure here is passed over.
void remove_stale_pages(const std::filesystem::path& folder);

// True for a name the stale-page clean-up deletes.
bool is_stale_page_name(const std::string& name);

std::string page_file_name(unsigned long process_id);

// Creates or truncates `file` without following a symbolic link and writes every byte.
Status write_page_file(const std::filesystem::path& file, ByteView bytes);

// "file:///" + the path as text. See page_files.cpp for the characters that are escaped.
std::string page_url(const std::filesystem::path& file);

// Exit clean-up: deletes the page file, then its folder if empty; failures are passed over.
void remove_page_and_folder(const std::filesystem::path& file);

// Text of a file-system path; bytes that are not valid UTF-8 become U+FFFD.
std::string path_text(const std::string& native);
bool is_valid_utf8(const std::string& text);

}  // namespace brimle
