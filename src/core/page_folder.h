// The folder that holds the page file. It lives in the temporary directory, so it is created
// private to the user and used only when it is the user's own real directory; when another user has
// taken the name (or its disk has no room for the page), a private folder of the user's own takes
// its place.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/result.h"

namespace brimle {

inline constexpr char kPageFolderName[] = "brimle_calculator";

std::filesystem::path page_folder(const std::filesystem::path& temp_dir);

enum class FolderVerdict {
  Ready,    // the user's own private directory
  Refused,  // the name is taken: a link, a file, another user's folder, or one that cannot be made private
  Failed,   // it could not be created at all (its parent is missing or not writable)
};

struct FolderCheck {
  FolderVerdict verdict = FolderVerdict::Failed;
  std::string reason;  // empty when ready
};

// Creates `folder` and missing parents, or checks the existing one: it must be a directory, not a
// link (a symbolic link, or a reparse point on Windows), owned by the user. On POSIX systems it is
// made 0700 and group or other permissions on the user's own folder are taken away.
FolderCheck check_private_folder(const std::filesystem::path& folder);

// A new folder "brimle_calculator-" + six random characters in `temp_dir`, private to the user.
Result<std::filesystem::path> make_fresh_private_folder(const std::filesystem::path& temp_dir);

// What the page did in a folder it was offered: stayed, found no room (go on to the next folder),
// or failed for another reason (stop).
enum class FolderUse { Taken, NoRoom, Failed };
struct FolderTry {
  FolderUse use = FolderUse::Taken;
  std::string reason;
};

// The page folder and its fallbacks in order: "brimle_calculator" in the temporary directory; when
// that name is refused (or `use` finds no room there), the same name in the user's runtime
// directory, else a fresh private folder in the temporary directory. `use` is offered each folder
// that is ready until it takes one. Each fallback is said on `notes`. Fails with `folder_failed` set
// when no folder can be had, and without it when `use` failed.
Result<std::filesystem::path> walk_page_folders(const std::filesystem::path& temp_dir,
                                                const std::optional<std::filesystem::path>& runtime_dir,
                                                std::ostream& notes,
                                                const std::function<FolderTry(const std::filesystem::path&)>& use,
                                                bool& folder_failed);

// The first folder of that walk that is ready.
Result<std::filesystem::path> choose_page_folder(const std::filesystem::path& temp_dir,
                                                 const std::optional<std::filesystem::path>& runtime_dir,
                                                 std::ostream& notes);

}  // namespace brimle
