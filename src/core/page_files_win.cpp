// Page file writing, its hold and the stale-page clean-up on Windows. The page is held by an open
// handle that shares reading but not deletion, so another copy's clean-up cannot delete it while
// this copy runs; the handle itself deletes it at exit.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "core/page_files.h"

namespace brimle {
namespace fs = std::filesystem;

namespace {

std::string win32_text(DWORD error) { return std::system_category().message(static_cast<int>(error)); }

bool is_out_of_room(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

// UTF-8 of a UTF-16 name; `strict` fails on a lone surrogate instead of putting U+FFFD in its place.
bool utf8_of(const std::wstring& wide, bool strict, std::string& out) {
  out.clear();
  if (wide.empty()) return true;
  const DWORD flags = strict ? WC_ERR_INVALID_CHARS : 0;
  const int size =
      WideCharToMultiByte(CP_UTF8, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  return WideCharToMultiByte(CP_UTF8, flags, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr,
                             nullptr) == size;
}

// Every byte, in as many writes as it takes; ERROR_SUCCESS when all are written.
DWORD write_all(HANDLE file, ByteView bytes, std::size_t room) {
  std::size_t written = 0;
  while (written < bytes.size) {
    if (written >= room) return ERROR_DISK_FULL;
    const std::size_t ask = std::min({bytes.size - written, room - written, std::size_t{1} << 30});
    DWORD n = 0;
    if (!WriteFile(file, bytes.data + written, static_cast<DWORD>(ask), &n, nullptr)) return GetLastError();
    if (n == 0) return ERROR_DISK_FULL;
    written += n;
  }
  return ERROR_SUCCESS;
}

// Marks the open file for deletion when its handle closes.
bool delete_on_close(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Renames the open file to `target`, replacing a file there.
bool rename_open_file(HANDLE file, const fs::path& target) {
  const std::wstring name = target.wstring();
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, name.data(), name.size() * sizeof(wchar_t));
  return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != 0;
}

}  // namespace

void close_native_file(NativeFile file) {
  if (file != kNoFile) CloseHandle(reinterpret_cast<HANDLE>(file));
}

std::string path_utf8(const fs::path& path) {
  std::string text;
  utf8_of(path.wstring(), false, text);
  return text;
}

void remove_stale_pages(const fs::path& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string name;
    // A name that is not valid UTF-16 is never a page of ours.
    if (!utf8_of(found.cFileName, true, name) || !is_stale_page_name(name)) continue;
    const fs::path path = folder / found.cFileName;
    // A running copy's page refuses deletion, so it stays. A link goes, never what it leads to; a
    // real folder with a page's name only fails here.
    const bool is_link = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    const bool is_folder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    if (is_link && is_folder) {
      RemoveDirectoryW(path.c_str());
    } else if (!is_folder) {
      DeleteFileW(path.c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

Result<PageFile> write_page_file(const fs::path& file, ByteView bytes, bool* out_of_room) {
  using R = Result<PageFile>;
  if (out_of_room) *out_of_room = false;
  const auto fail = [&](const std::string& why) { return R::failure(path_utf8(file) + ": " + why); };
  // The part's name is a page name too, so a part left by a crash goes with the next clean-up.
  const fs::path part = file.parent_path() / (file.stem().wstring() + L".part.html");
  DeleteFileW(part.c_str());
  // Deletion is not shared: no other copy's clean-up can take the page while this copy holds it.
  HANDLE handle = CreateFileW(part.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return fail(win32_text(GetLastError()));
  const auto drop_part = [&](const std::string& why) {
    delete_on_close(handle);
    CloseHandle(handle);
    return fail(why);
  };
  if (const DWORD error = write_all(handle, bytes, page_room(file.parent_path())); error != ERROR_SUCCESS) {
    if (out_of_room) *out_of_room = is_out_of_room(error);
    return drop_part(win32_text(error));
  }
  // A link under the page's name is refused, as writing through it would be.
  const DWORD target = GetFileAttributesW(file.c_str());
  if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_REPARSE_POINT))
    return drop_part("is a symbolic link");
  if (!rename_open_file(handle, file)) return drop_part(win32_text(GetLastError()));
  return R(PageFile(file, reinterpret_cast<NativeFile>(handle)));
}

void PageFile::remove_with_folder() {
  // The handle that refuses others deletion deletes the page itself as it closes.
  if (file_ != kNoFile) delete_on_close(reinterpret_cast<HANDLE>(file_));
  close_native_file(file_);
  file_ = kNoFile;
  RemoveDirectoryW(path_.parent_path().c_str());  // fails, as intended, while other files remain
}

}  // namespace brimle
