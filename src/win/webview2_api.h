// The WebView2 COM interfaces this backend calls or implements, declared here because the SDK's
// headers are not at hand when cross-building. Each interface keeps Microsoft's published ABI: its
// IID and its methods in vtable order, as in the SDK's WebView2.h (release 1.0.x, the interfaces
// first shipped in WebView2 1.0.622; none has changed since an interface is never changed once
// published). Methods this backend calls carry their real parameters; a slot it never calls is
// declared by name without parameters, only to keep the later slots in their places, and must not
// be called. Interfaces after the last one used are not declared.
#pragma once

#include <unknwn.h>
#include <windows.h>

namespace brimle::wv2 {

// Written by add_WebMessageReceived and passed back to remove_WebMessageReceived to end that one
// subscription; the number has no meaning of its own.
struct EventRegistrationToken {
  __int64 value;
};

// COREWEBVIEW2_COLOR: alpha, red, green, blue.
struct Color {
  // The field order fixes the four-byte layout the runtime expects; the host sets A to 255 so its
  // backdrop is opaque.
  BYTE A;
  BYTE R;
  BYTE G;
  BYTE B;
};

// An unused slot: holds its place in the vtable, never called.
#define BRIMLE_WV2_SLOT(name) virtual HRESULT STDMETHODCALLTYPE name() = 0

// Forward declarations let the handler interfaces below name these types before their full
// declarations further down.
struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2Settings;
struct ICoreWebView2WebMessageReceivedEventArgs;

// {4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d}
inline constexpr IID kIidEnvironmentCompletedHandler = {
    0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
// Implemented by the host and passed to the loader's creation function; Invoke runs with the
// creation's outcome, and environment is usable only when error is a success code.
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error, ICoreWebView2Environment* environment) = 0;
};

// {6c4819f3-c9b7-4260-8127-c9f5bde7f68c}
inline constexpr IID kIidControllerCompletedHandler = {
    0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
// Implemented by the host; Invoke receives the controller requested through
// ICoreWebView2Environment::CreateCoreWebView2Controller, or a failure code.
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error, ICoreWebView2Controller* controller) = 0;
};

// {49511172-cc67-4bca-9923-137112f4c4cc}
inline constexpr IID kIidExecuteScriptCompletedHandler = {
    0x49511172, 0xcc67, 0x4bca, {0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc}};
// result_json is the script's final value as JSON text, so a script ending in true yields the text
// true and one ending in a string yields that string quoted.
struct ICoreWebView2ExecuteScriptCompletedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error, LPCWSTR result_json) = 0;
};

// {b99369f3-9b11-47b5-bc6f-8e7895fcea17}
inline constexpr IID kIidAddScriptCompletedHandler = {
    0xb99369f3, 0x9b11, 0x47b5, {0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17}};
// id names the added script; the host ignores both arguments and uses the call only as the signal
// that the script is registered.
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error, LPCWSTR id) = 0;
};

// {57213f19-00e6-49fa-8e07-898ea01ecbd2}
inline constexpr IID kIidWebMessageReceivedEventHandler = {
    0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};
// sender is the view that raised the event; the host's handler ignores it and reads only the
// arguments.
struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};

// {0f99a40c-e962-4207-9e92-e3d542eff849}
inline constexpr IID kIidWebMessageReceivedEventArgs = {
    0x0f99a40c, 0xe962, 0x4207, {0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49}};
// The two placeholder slots keep TryGetWebMessageAsString in third place after IUnknown's methods.
struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
  BRIMLE_WV2_SLOT(get_Source);
  BRIMLE_WV2_SLOT(get_WebMessageAsJson);
  // Gives text only when the page posted a string; the caller frees that text with CoTaskMemFree.
  virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* message) = 0;
};

// {2fde08a8-1e9a-4766-8c05-95a9ceb9d1c5}: implemented by the backend, read by the loader.
inline constexpr IID kIidEnvironmentOptions = {
    0x2fde08a8, 0x1e9a, 0x4766, {0x8c, 0x05, 0x95, 0xa9, 0xce, 0xb9, 0xd1, 0xc5}};
// Unlike the other interfaces here, this one is implemented by the host, so every method is
// declared with real parameters and each one needs a body.
struct ICoreWebView2EnvironmentOptions : IUnknown {
  // Getters hand out text allocated with CoTaskMemAlloc, which the reader frees.
  virtual HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) = 0;
};

// {b96d755e-0319-4e92-a296-23436f46a1fc}
inline constexpr IID kIidEnvironment = {0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
// Only the first method is declared; the interface's later methods are unreachable through this
// declaration.
struct ICoreWebView2Environment : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  CreateCoreWebView2Controller(HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;
};

// {e562e4f0-d7fa-43ac-8d71-c05150499f00}
inline constexpr IID kIidSettings = {0xe562e4f0, 0xd7fa, 0x43ac, {0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00}};
// The host only writes settings, so each getter is a placeholder, but it stays in front of its
// put_ so every setter keeps its index.
struct ICoreWebView2Settings : IUnknown {
  BRIMLE_WV2_SLOT(get_IsScriptEnabled);
  virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL enabled) = 0;
  BRIMLE_WV2_SLOT(get_IsWebMessageEnabled);
  virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL enabled) = 0;
  BRIMLE_WV2_SLOT(get_AreDefaultScriptDialogsEnabled);
  BRIMLE_WV2_SLOT(put_AreDefaultScriptDialogsEnabled);
  BRIMLE_WV2_SLOT(get_IsStatusBarEnabled);
  virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL enabled) = 0;
  BRIMLE_WV2_SLOT(get_AreDevToolsEnabled);
  virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL enabled) = 0;
  BRIMLE_WV2_SLOT(get_AreDefaultContextMenusEnabled);
  virtual HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL enabled) = 0;
  BRIMLE_WV2_SLOT(get_AreHostObjectsAllowed);
  BRIMLE_WV2_SLOT(put_AreHostObjectsAllowed);
  BRIMLE_WV2_SLOT(get_IsZoomControlEnabled);
  virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL enabled) = 0;
};

// {76eceacb-0462-4d94-ac83-423a6793775e}
inline constexpr IID kIidCoreWebView2 = {0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
// get_Settings directly follows IUnknown's methods; Navigate is two slots further on, after the
// get_Source placeholder.
struct ICoreWebView2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) = 0;
  BRIMLE_WV2_SLOT(get_Source);
  virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;
  BRIMLE_WV2_SLOT(NavigateToString);
  BRIMLE_WV2_SLOT(add_NavigationStarting);
  BRIMLE_WV2_SLOT(remove_NavigationStarting);
  BRIMLE_WV2_SLOT(add_ContentLoading);
  BRIMLE_WV2_SLOT(remove_ContentLoading);
  BRIMLE_WV2_SLOT(add_SourceChanged);
  BRIMLE_WV2_SLOT(remove_SourceChanged);
  BRIMLE_WV2_SLOT(add_HistoryChanged);
  BRIMLE_WV2_SLOT(remove_HistoryChanged);
  BRIMLE_WV2_SLOT(add_NavigationCompleted);
  BRIMLE_WV2_SLOT(remove_NavigationCompleted);
  BRIMLE_WV2_SLOT(add_FrameNavigationStarting);
  BRIMLE_WV2_SLOT(remove_FrameNavigationStarting);
  BRIMLE_WV2_SLOT(add_FrameNavigationCompleted);
  BRIMLE_WV2_SLOT(remove_FrameNavigationCompleted);
  BRIMLE_WV2_SLOT(add_ScriptDialogOpening);
  BRIMLE_WV2_SLOT(remove_ScriptDialogOpening);
  BRIMLE_WV2_SLOT(add_PermissionRequested);
  BRIMLE_WV2_SLOT(remove_PermissionRequested);
  BRIMLE_WV2_SLOT(add_ProcessFailed);
  BRIMLE_WV2_SLOT(remove_ProcessFailed);
  // Scripts added here run in every new document before the page's own scripts; the host passes a
  // null handler when it does not need the id.
  virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) = 0;
  BRIMLE_WV2_SLOT(RemoveScriptToExecuteOnDocumentCreated);
  // The handler receives the script's result as JSON and may run after ExecuteScript has returned.
  virtual HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR script,
                                                  ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;
  BRIMLE_WV2_SLOT(CapturePreview);
  BRIMLE_WV2_SLOT(Reload);
  // The page receives this JSON already parsed into a value, which is how channel answers reach
  // it.
  virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) = 0;
  BRIMLE_WV2_SLOT(PostWebMessageAsString);
  // The token written here must be kept: remove_WebMessageReceived takes it to end the
  // subscription.
  virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                                           EventRegistrationToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken token) = 0;
};

// {4d00c0d1-9434-4eb6-8078-8697a560334f}
inline constexpr IID kIidController = {0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
// The controller owns the view's placement, visibility, zoom and focus; get_CoreWebView2, the last
// slot declared, reaches the view itself.
struct ICoreWebView2Controller : IUnknown {
  BRIMLE_WV2_SLOT(get_IsVisible);
  virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL visible) = 0;
  BRIMLE_WV2_SLOT(get_Bounds);
  // Bounds are in the parent window's client coordinates.
  virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;
  BRIMLE_WV2_SLOT(get_ZoomFactor);
  // A factor of 1.0 shows the page at its normal size.
  virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double factor) = 0;
  BRIMLE_WV2_SLOT(add_ZoomFactorChanged);
  BRIMLE_WV2_SLOT(remove_ZoomFactorChanged);
  BRIMLE_WV2_SLOT(SetBoundsAndZoomFactor);
  // The reason is passed as a plain int; kMoveFocusProgrammatic is the only value the host uses.
  virtual HRESULT STDMETHODCALLTYPE MoveFocus(int reason) = 0;  // COREWEBVIEW2_MOVE_FOCUS_REASON
  BRIMLE_WV2_SLOT(add_MoveFocusRequested);
  BRIMLE_WV2_SLOT(remove_MoveFocusRequested);
  BRIMLE_WV2_SLOT(add_GotFocus);
  BRIMLE_WV2_SLOT(remove_GotFocus);
  BRIMLE_WV2_SLOT(add_LostFocus);
  BRIMLE_WV2_SLOT(remove_LostFocus);
  BRIMLE_WV2_SLOT(add_AcceleratorKeyPressed);
  BRIMLE_WV2_SLOT(remove_AcceleratorKeyPressed);
  BRIMLE_WV2_SLOT(get_ParentWindow);
  BRIMLE_WV2_SLOT(put_ParentWindow);
  BRIMLE_WV2_SLOT(NotifyParentWindowPositionChanged);
  // Shuts the view and its browser content down; the controller is not usable afterwards.
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** view) = 0;
};

// {c979903e-d4ca-4228-92eb-47ee3fa96eab}
inline constexpr IID kIidController2 = {0xc979903e, 0xd4ca, 0x4228, {0x92, 0xeb, 0x47, 0xee, 0x3f, 0xa9, 0x6e, 0xab}};
// Its slots continue after get_CoreWebView2 because it derives from ICoreWebView2Controller; a
// successful QueryInterface with kIidController2 shows the runtime offers it.
struct ICoreWebView2Controller2 : ICoreWebView2Controller {
  BRIMLE_WV2_SLOT(get_DefaultBackgroundColor);
  // The colour fills the view wherever the page itself paints nothing.
  virtual HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(Color colour) = 0;
};

inline constexpr int kMoveFocusProgrammatic = 0;  // COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC

// CreateCoreWebView2EnvironmentWithOptions, exported by WebView2Loader.dll.
using CreateEnvironmentWithOptions =
    HRESULT(STDAPICALLTYPE*)(PCWSTR browser_folder, PCWSTR user_data_folder, ICoreWebView2EnvironmentOptions* options,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);

}  // namespace brimle::wv2
