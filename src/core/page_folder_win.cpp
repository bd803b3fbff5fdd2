// Page folder checks and fresh private folders on Windows: the folder must be a real directory
// (no reparse point: a symbolic link or junction is refused as a link is on POSIX systems) whose
// owner is the user running the program, compared by SID.
#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <system_error>
#include <vector>

#include "core/page_files.h"
#include "core/page_folder.h"

namespace brimle {
namespace fs = std::filesystem;

namespace {

std::string win32_text(DWORD error) { return std::system_category().message(static_cast<int>(error)); }

FolderCheck refused(const fs::path& folder, const std::string& why) {
  return {FolderVerdict::Refused, path_utf8(folder) + " " + why};
}

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};

// The SID of the user this process runs as, or nothing.
std::vector<unsigned char> current_user_sid() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return {};
  UniqueHandle token(raw);
  DWORD size = 0;
  GetTokenInformation(raw, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  if (size == 0 || !GetTokenInformation(raw, TokenUser, buffer.data(), size, &size)) return {};
  const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
  const DWORD length = GetLengthSid(sid);
  const auto* bytes = static_cast<const unsigned char*>(sid);
  return {bytes, bytes + length};
}

// True when `folder`'s owner is the current user; `why` says what could not be read otherwise.
bool owned_by_user(HANDLE folder, std::string& why) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD error = GetSecurityInfo(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                      nullptr, &descriptor);
  std::unique_ptr<void, LocalFreer> kept(descriptor);
  if (error != ERROR_SUCCESS) {
    why = "has no readable owner: " + win32_text(error);
    return false;
  }
  std::vector<unsigned char> user = current_user_sid();
  if (user.empty()) {
    why = "cannot be compared with the user";
    return false;
  }
  if (!EqualSid(owner, reinterpret_cast<PSID>(user.data()))) {
    why = "belongs to another user";
    return false;
  }
  return true;
}

}  // namespace

FolderCheck check_private_folder(const fs::path& folder) {
  std::error_code ec;
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
  if (ec) return {FolderVerdict::Failed, path_utf8(folder.parent_path()) + ": " + ec.message()};
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return {FolderVerdict::Failed, path_utf8(folder) + ": " + win32_text(GetLastError())};
  // Another user of the machine may have planted a link, a file or a folder of their own here.
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return {FolderVerdict::Failed, path_utf8(folder) + ": " + win32_text(GetLastError())};
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return refused(folder, "is a symbolic link");
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return refused(folder, "is not a directory");
  // Opened as itself, not through a link, so the owner read is the folder's.
  UniqueHandle handle(CreateFileW(folder.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr));
  if (handle.get() == INVALID_HANDLE_VALUE) return refused(folder, "cannot be opened: " + win32_text(GetLastError()));
  std::string why;
  if (!owned_by_user(handle.get(), why)) return refused(folder, why);
  return {FolderVerdict::Ready, {}};
}

Result<fs::path> make_fresh_private_folder(const fs::path& temp_dir) {
  // The user's temporary folder is the user's own on Windows; a new name is enough.
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      suffix += kLetters[(seed >> 33) % 36];
    }
    const fs::path folder = temp_dir / (std::string(kPageFolderName) + "-" + suffix);
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) break;
  }
  return Result<fs::path>::failure(path_utf8(temp_dir / kPageFolderName) + "-XXXXXX: " + win32_text(error));
}

}  // namespace brimle
