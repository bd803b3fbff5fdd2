// Page folder checks and fresh private folders on POSIX file systems.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/page_folder.h"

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

Result<fs::path> make_fresh_private_folder(const fs::path& temp_dir) {
  std::string pattern = (temp_dir / (std::string(kPageFolderName) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return Result<fs::path>::failure(pattern + ": " + errno_text(errno));
  return fs::path(pattern);
}

}  // namespace brimle
