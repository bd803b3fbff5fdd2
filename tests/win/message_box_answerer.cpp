// Waits (up to the seconds given, default 30) for a message box titled
// 砾晶计算器, prints its text as UTF-8 on standard output and presses its OK
// button, as a user would. Exit status 0 when one was answered, 1 when none
// came.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr wchar_t kTitle[] = L"砾晶计算器";

std::string utf8(const std::wstring &text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0,
                                       nullptr, nullptr);
  std::string out(size > 0 ? size - 1 : 0, '\0');
  if (size > 1)
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr,
                        nullptr);
  return out;
}

// The text of the box's static controls, in order.
BOOL CALLBACK collect_text(HWND child, LPARAM out) {
  wchar_t class_name[32] = {};
  GetClassNameW(child, class_name, 32);
  if (lstrcmpiW(class_name, L"Static") != 0)
    return TRUE;
  wchar_t text[4096] = {};
  GetWindowTextW(child, text, 4096);
  if (text[0])
    *reinterpret_cast<std::wstring *>(out) += std::wstring(text) + L"\n";
  return TRUE;
}

} // namespace

int main(int argc, char **argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  for (int waited = 0; waited < seconds * 10; ++waited) {
    if (HWND box = FindWindowW(L"#32770", kTitle)) {
      Sleep(200); // let it finish drawing, as a reader would
      std::wstring text;
      EnumChildWindows(box, collect_text, reinterpret_cast<LPARAM>(&text));
      std::fputs(utf8(text).c_str(), stdout);
      std::fflush(stdout);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(100);
  }
  std::fputs("no message box\n", stderr);
  return 1;
}
