// Page folder checks and the choice of a private fallback, on POSIX file systems.
#include "core/page_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace brimle {
namespace fs = std::filesystem;

namespace {

std::string errno_text(int error) { return std::generic_category().message(error); }

FolderCheck refused(const fs::path& folder, const std::string& why) {
  return {FolderVerdict::Refused, folder.string() + " " + why};
}

FolderCheck failed(const fs::path& path, int error) {
  return {FolderVerdict::Failed, path.string() + ": " + errno_text(error)};
}

}  // namespace

fs::path page_folder(const fs::path& temp_dir) { return temp_dir / kPageFolderName; }

FolderCheck check_private_folder(const fs::path& folder) {
  std::error_code ec;
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
  if (ec) return {FolderVerdict::Failed, folder.parent_path().string() + ": " + ec.message()};
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return failed(folder, errno);
  // Another local user may have planted a link, a file or a folder of their own under this name.
  struct stat named {};
  if (lstat(folder.c_str(), &named) != 0) return failed(folder, errno);
  if (S_ISLNK(named.st_mode)) return refused(folder, "is a symbolic link");
  if (!S_ISDIR(named.st_mode)) return refused(folder, "is not a directory");
  if (named.st_uid != geteuid()) return refused(folder, "belongs to another user");
  if ((named.st_mode & 07777) == 0700) return {FolderVerdict::Ready, {}};

  // Opened without following links and checked to be the same directory, so the permissions taken
  // away are those of the folder just looked at, even if the name is swapped meanwhile.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return refused(folder, "cannot be opened: " + errno_text(errno));
  struct stat opened {};
  const bool same = fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
  const int tightened = same ? fchmod(fd, 0700) : -1;
  const int error = errno;
  close(fd);
  if (!same) return refused(folder, "changed while it was checked");
  if (tightened != 0) return refused(folder, "is open to other users and cannot be made private: " + errno_text(error));
  return {FolderVerdict::Ready, {}};
}

Result<fs::path> choose_page_folder(const fs::path& temp_dir, const std::optional<fs::path>& runtime_dir,
                                    std::ostream& notes) {
  using R = Result<fs::path>;
  const fs::path shared = page_folder(temp_dir);
  const FolderCheck first = check_private_folder(shared);
  if (first.verdict == FolderVerdict::Ready) return shared;
  // A temporary directory that cannot hold a folder at all leaves nothing to fall back on there.
  if (first.verdict == FolderVerdict::Failed) return R::failure(first.reason);

  // Anyone may create the shared name first; the user's own folders cannot be taken that way.
  std::string why = first.reason;
  if (runtime_dir && runtime_dir->is_absolute()) {
    const fs::path own = page_folder(*runtime_dir);
    const FolderCheck second = check_private_folder(own);
    if (second.verdict == FolderVerdict::Ready) {
      notes << "Page folder refused (" << first.reason << "); using " << own.string() << " instead" << std::endl;
      return own;
    }
    why += "; " + second.reason;
  }
  std::string pattern = (temp_dir / (std::string(kPageFolderName) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return R::failure(why + "; " + pattern + ": " + errno_text(errno));
  notes << "Page folder refused (" << why << "); using " << pattern << " instead" << std::endl;
  return fs::path(pattern);
}

}  // namespace brimle
