/*
 * Makes the calculator's top-level window and handles its messages. One window class is registered
 * once per process, and the frame is sized so that the client area has the requested logical size
 * at the system DPI. An HICON is built from RGBA pixels. The class procedure finds the WinWindow
 * through GWLP_USERDATA, which the constructor sets and the destructor clears, so messages sent
 * before or after that go to DefWindowProcW. The window passes close and end-of-session to the
 * platform, calls the resize listener on WM_SIZE, follows DPI changes and paints the backdrop
 * brush behind the page.
 */
#include "win/win_window.h"

#include <system_error>
#include <vector>

#include "win/wide_text.h"
#include "win/win_platform.h"

namespace brimle {
namespace {

constexpr wchar_t kWindowClass[] = L"BrimleCalculatorWindow";

// RGB packs the channels as 0x00BBGGRR, the order GDI brushes take.
COLORREF to_colorref(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

// An icon of the RGBA pixels: a 32-bit top-down colour bitmap with its alpha, and an empty mask.
HICON icon_of(const RgbaImage& image) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image.width;
  header.bV5Height = -image.height;  // top-down rows, as the pixels come
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  // With these masks each pixel sits in memory as blue, green, red, alpha, so the loop below swaps
  // red and blue.
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00ff0000;
  header.bV5GreenMask = 0x0000ff00;
  header.bV5BlueMask = 0x000000ff;
  header.bV5AlphaMask = 0xff000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  // When no bitmap is made, the window gets no icon of its own and keeps the class icon.
  if (!colour || !bits) return nullptr;
  auto* out = static_cast<unsigned char*>(bits);
  // Copies whole 4-byte pixels only: an RGBA pixel (10, 20, 30, 255) is stored as 30, 20, 10, 255.
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    out[i] = image.pixels[i + 2];  // BGRA
    out[i + 1] = image.pixels[i + 1];
    out[i + 2] = image.pixels[i];
    out[i + 3] = image.pixels[i + 3];
  }
  // An all-zero monochrome mask; with a 32-bit colour bitmap, the alpha decides what shows
  // through.
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect keeps its own copies of the bitmaps, so both can be deleted here.
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

bool register_class() {
  // A function-local static: registration is tried once per process, and its result, failure
  // included, is kept for later calls.
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = WinWindow::procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));  // the program's own icon
    window_class.lpszClassName = kWindowClass;
    return RegisterClassExW(&window_class) != 0;
  }();
  return registered;
}

std::string last_error_text() { return std::system_category().message(static_cast<int>(GetLastError())); }

}  // namespace

WinWindow::WinWindow(WinPlatform& platform, HWND window, HICON icon, Rgb backdrop)
    : platform_(platform), window_(window), icon_(icon), backdrop_(CreateSolidBrush(to_colorref(backdrop))) {
  // Lets procedure find this object; messages sent earlier, during CreateWindowExW, go to
  // DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WinWindow::~WinWindow() {
  // Cleared before DestroyWindow, so the messages that it sends do not reach an object being
  // destroyed.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  if (icon_) DestroyIcon(icon_);
  DeleteObject(backdrop_);
}

void WinWindow::present() {
  // SW_SHOW alone leaves a minimized window minimized, so it is restored first.
  if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
}

void WinWindow::hide() { ShowWindow(window_, SW_HIDE); }

void WinWindow::set_backdrop(Rgb colour) {
  DeleteObject(backdrop_);
  backdrop_ = CreateSolidBrush(to_colorref(colour));
  // Erasing the whole client area repaints it through WM_ERASEBKGND with the new brush.
  InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK WinWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<WinWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self) return self->handle(message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT WinWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:  // close button, window menu, Alt+F4: the launcher decides
      platform_.deliver_window_event(WindowEvent::CloseRequested);
      // Returning without DefWindowProcW keeps the window from being destroyed.
      return 0;
    case WM_ENDSESSION:  // the user signs out or the system shuts down: leave as after a close
      // wparam is nonzero only when the session really ends.
      if (wparam) platform_.deliver_end_request();
      return 0;
    case WM_SIZE:
      if (on_resize_) on_resize_();
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: the system suggests the rectangle of the same logical size.
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window_, &client);
      FillRect(reinterpret_cast<HDC>(wparam), &client, backdrop_);
      // 1 tells Windows the background is erased.
      return 1;
    }
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

Result<std::unique_ptr<WinWindow>> create_win_window(WinPlatform& platform, const WindowOptions& options) {
  using R = Result<std::unique_ptr<WinWindow>>;
  if (!register_class()) return R::failure("window class: " + last_error_text());
  // The manifest makes the process aware of each monitor's scale; the first window opens at the
  // system's scale and WM_DPICHANGED follows any other monitor.
  const UINT dpi = GetDpiForSystem();
  const DWORD style = WS_OVERLAPPEDWINDOW;
  // Logical to physical pixels: a client width of 400 at 144 DPI gives 600. The call below then
  // widens the rectangle by the frame and caption at that DPI.
  RECT frame{0, 0, MulDiv(options.client_width, static_cast<int>(dpi), 96),
             MulDiv(options.client_height, static_cast<int>(dpi), 96)};
  AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
  HWND window = CreateWindowExW(0, kWindowClass, widen(options.title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) return R::failure(last_error_text());
  HICON icon = options.icon ? icon_of(*options.icon) : nullptr;
  auto handle = std::make_unique<WinWindow>(platform, window, icon, options.backdrop);
  if (icon) {
    // Both sizes use the same icon; the WinWindow destroys it when it goes.
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  SetForegroundWindow(window);
  SetFocus(window);
  return R(std::move(handle));
}

}  // namespace brimle
