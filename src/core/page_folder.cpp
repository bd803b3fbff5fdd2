// The order of the page folder and its fallbacks, the same on every system.
#include "core/page_folder.h"

#include <system_error>

namespace brimle {
namespace fs = std::filesystem;

fs::path page_folder(const fs::path& temp_dir) { return temp_dir / kPageFolderName; }

Result<fs::path> walk_page_folders(const fs::path& temp_dir, const std::optional<fs::path>& runtime_dir,
                                   std::ostream& notes, const std::function<FolderTry(const fs::path&)>& use,
                                   bool& folder_failed) {
  using R = Result<fs::path>;
  folder_failed = false;
  std::string why;  // why the folders before the one offered now were passed over
  bool out_of_room = false;
  const auto passed_over = [&](const std::string& reason) { why += (why.empty() ? "" : "; ") + reason; };
  // The folder, when `use` takes it; nothing when it has no room there.
  const auto offer = [&](const fs::path& folder) -> std::optional<R> {
    FolderTry tried = use(folder);
    if (tried.use == FolderUse::Failed) return R::failure(tried.reason);
    if (tried.use == FolderUse::NoRoom) {
      out_of_room = true;
      passed_over(tried.reason);
      return std::nullopt;
    }
    if (!why.empty())
      notes << "Page folder refused (" << why << "); using " << folder.string() << " instead" << std::endl;
    return R(folder);
  };

  const fs::path shared = page_folder(temp_dir);
  const FolderCheck first = check_private_folder(shared);
  // A temporary directory that cannot hold a folder at all leaves nothing to fall back on there.
  if (first.verdict == FolderVerdict::Failed) {
    folder_failed = true;
    return R::failure(first.reason);
  }
  if (first.verdict == FolderVerdict::Ready) {
    if (auto taken = offer(shared)) return *taken;
  } else {
    passed_over(first.reason);
  }

  // Anyone may create the shared name first; the user's own folders cannot be taken that way.
  if (runtime_dir && runtime_dir->is_absolute()) {
    const fs::path own = page_folder(*runtime_dir);
    const FolderCheck second = check_private_folder(own);
    if (second.verdict == FolderVerdict::Ready) {
      if (auto taken = offer(own)) return *taken;
    } else {
      passed_over(second.reason);
    }
  }

  auto fresh = make_fresh_private_folder(temp_dir);
  if (!fresh) {
    folder_failed = !out_of_room;
    return R::failure(why + "; " + fresh.error());
  }
  if (auto taken = offer(*fresh)) return *taken;
  std::error_code ignored;
  fs::remove(*fresh, ignored);  // empty: the page that found no room there is gone already
  return R::failure(why);
}

Result<fs::path> choose_page_folder(const fs::path& temp_dir, const std::optional<fs::path>& runtime_dir,
                                    std::ostream& notes) {
  bool folder_failed = false;
  return walk_page_folders(
      temp_dir, runtime_dir, notes, [](const fs::path&) { return FolderTry{}; }, folder_failed);
}

}  // namespace brimle
