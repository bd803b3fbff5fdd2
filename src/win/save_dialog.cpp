/*
 * Asks the user where an export should go with the shell's save dialog, then writes the bytes
 * there, and turns every failure into a SaveOutcome with readable text. save_with_dialog creates
 * the dialog and sets its file types, default extension, suggested name and options. It shows the
 * dialog modal to parent, reads the chosen file-system path and hands it to write_file. write_file
 * creates or truncates that file, writes in a loop, flushes, and deletes the file on any failure.
 * Cancelling gives Cancelled with no text; both HRESULTs and Win32 codes go through error_text.
 */
#include "win/save_dialog.h"

#include <shobjidl.h>
#include <wrl/client.h>

#include <system_error>

#include "win/wide_text.h"

namespace brimle {
namespace {

// The system's reason, in the user's language.
std::string error_text(DWORD error) {
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address in
  // text, which is why &text is cast and why the buffer is released with LocalFree.
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length && text ? std::wstring(text, length) : L"";
  LocalFree(text);
  // System messages end in a line break, so "Access is denied.\r\n" becomes "Access is denied.";
  // if nothing is left, the standard library's text for the same code is used instead.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return message.empty() ? std::system_category().message(static_cast<int>(error)) : narrow(message);
}

SaveOutcome failed(DWORD error) { return {SaveResult::Failed, error_text(error)}; }

// Every byte to `path`, replacing an older file.
SaveOutcome write_file(const std::wstring& path, const std::string& bytes) {
  // Share mode 0 keeps other readers and writers out while the file is written, and CREATE_ALWAYS
  // truncates an existing file.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failed(GetLastError());
  std::size_t written = 0;
  DWORD error = ERROR_SUCCESS;
  while (written < bytes.size()) {
    DWORD n = 0;
    // WriteFile may write fewer bytes than asked, so the loop resumes from written; a zero count
    // is treated as failure so the loop cannot spin forever.
    if (!WriteFile(file, bytes.data() + written, static_cast<DWORD>(bytes.size() - written), &n, nullptr) || n == 0) {
      // A zero-byte write with no error code set is reported as a full disk.
      error = n == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL : GetLastError();
      break;
    }
    written += n;
  }
  if (error == ERROR_SUCCESS && !FlushFileBuffers(file)) error = GetLastError();
  CloseHandle(file);
  if (error != ERROR_SUCCESS) {
    DeleteFileW(path.c_str());  // a cut export is worse than none
    return failed(error);
  }
  return {SaveResult::Saved, {}};
}

}  // namespace

SaveOutcome save_with_dialog(HWND parent, const std::string& suggested_name, const std::string& bytes) {
  using Microsoft::WRL::ComPtr;
  ComPtr<IFileSaveDialog> dialog;
  HRESULT hr = CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog));
  if (FAILED(hr)) return failed(static_cast<DWORD>(hr));
  const COMDLG_FILTERSPEC types[] = {{L"文本文件 (*.txt)", L"*.txt"}, {L"所有文件", L"*.*"}};
  dialog->SetFileTypes(2, types);
  // Appends .txt when the user types a name without an extension.
  dialog->SetDefaultExtension(L"txt");
  dialog->SetFileName(widen(suggested_name).c_str());
  // FOS_OVERWRITEPROMPT makes the dialog ask before replacing, so write_file can replace silently;
  // FOS_FORCEFILESYSTEM makes the result have a real path for SIGDN_FILESYSPATH.
  dialog->SetOptions(FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_NOREADONLYRETURN);
  hr = dialog->Show(parent);
  if (hr == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return {SaveResult::Cancelled, {}};
  if (FAILED(hr)) return failed(static_cast<DWORD>(hr));
  ComPtr<IShellItem> item;
  if (FAILED(hr = dialog->GetResult(&item))) return failed(static_cast<DWORD>(hr));
  wchar_t* path = nullptr;
  if (FAILED(hr = item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return failed(static_cast<DWORD>(hr));
  // The path is copied before CoTaskMemFree releases the shell's buffer.
  const std::wstring chosen = path;
  CoTaskMemFree(path);
  return write_file(chosen, bytes);
}

}  // namespace brimle
