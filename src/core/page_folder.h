// The folder that holds the page file. It lives in the shared temporary directory, so it is created
// private to the user and used only when it is the user's own real directory; when another user has
// taken the name, a private folder of the user's own takes its place.
#pragma once

#include <filesystem>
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

// Creates `folder` (mode 0700) and missing parents, or checks the existing one: it must be a
// directory, not a symbolic link, owned by the effective user. Group or other permissions on the
// user's own folder are taken away.
FolderCheck check_private_folder(const std::filesystem::path& folder);

// The page folder: "brimle_calculator" in the temporary directory; when that name is refused, the
// same name in the user's runtime directory, else a fresh private folder in the temporary
// directory. Each fallback is said on `notes`. Fails only when no folder can be had.
Result<std::filesystem::path> choose_page_folder(const std::filesystem::path& temp_dir,
                                                 const std::optional<std::filesystem::path>& runtime_dir,
                                                 std::ostream& notes);

}  // namespace brimle
