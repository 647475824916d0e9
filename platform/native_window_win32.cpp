// The window of platform/native_window.h over the Windows API: USER32's
// standard controls (and COMCTL32's tooltips), wide-character texts, the
// controls in Arial rather than the bold system font.
#include "platform/native_window.h"

// The wide-character names of the system's macros (IDC_ARROW and the like).
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/wide_text.h"

namespace obleg::platform {

namespace {

// The class that registerWindowClass registers and isOurWindow compares against, so only top-level
// windows of this module get the dialog keyboard handling in dispatch.
constexpr wchar_t kWindowClass[] = L"oblegstat.NativeWindow";
// Each control's Windows id is kFirstControlId plus its index in Parts::controls, and WM_COMMAND
// subtracts it back: the third control added (index 2) gets id 1002.
constexpr int kFirstControlId = 1000;  // below are IDOK, IDCANCEL of the dialog keys
// The two subclass ids keep the procedures apart, so each removes only itself on WM_NCDESTROY.
constexpr UINT_PTR kPasteSubclass = 1;
constexpr UINT_PTR kInsetSubclass = 2;



// Edit controls break lines at "\r\n" only.
std::wstring withWindowsLineEnds(const std::string& text) {
  // Every carriage return is dropped and one is put back before each newline, so pairs already
  // present are not doubled: "a\r\nb\nc" becomes L"a\r\nb\r\nc".
  std::wstring result;
  for (const wchar_t c : wideFromUtf8(text)) {
    if (c == L'\r') continue;
    if (c == L'\n') result += L'\r';
    result += c;
  }
  return result;
}

std::wstring windowText(HWND window) {
  // The buffer holds the length plus one for the terminator that GetWindowTextW writes; the result
  // is cut to the count it reports, and a zero or negative count gives an empty string.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  return text;
}

HFONT arialFont(int points, int dpi) {
  LOGFONTW font{};
  // A negative height asks for the character height rather than the cell height, in device pixels
  // of points × dpi / 72: 9 points at 96 dpi give -12, at 144 dpi -18.
  font.lfHeight = -MulDiv(points, dpi, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  lstrcpyW(font.lfFaceName, L"Arial");
  return CreateFontIndirectW(&font);
}

// The kind decides which notifications reach a control's handler in onMessage, which edit controls
// are painted white, and which controls show sends to the bottom.
enum class ControlKind { frame, label, option, checkBox, edit, list, button, textView };

// One per add call, owned through unique_ptr so its address stays fixed while the vector grows;
// pasteSubclass reaches it through that address.
struct Control {
  HWND handle = nullptr;
  ControlKind kind = ControlKind::label;
  std::function<void()> onEvent;
  std::function<bool(const std::string&)> onPaste;
  int topInset = 0;  // list: pixels above its items
};

// The texts that the question box's buttons get, for the hook that sets them.
thread_local const std::wstring* questionCancelText = nullptr;
// The hook of the question box being shown, kept where renameQuestionButtons can hand it to
// CallNextHookEx.
thread_local HHOOK questionHook = nullptr;

LRESULT CALLBACK renameQuestionButtons(int code, WPARAM wParam, LPARAM lParam) {
  // HCBT_ACTIVATE comes just before the box is first activated, when its buttons exist; clearing
  // the text pointer afterwards leaves later activations, of this or any other window on the
  // thread, untouched.
  if (code == HCBT_ACTIVATE && questionCancelText != nullptr) {
    const HWND box = reinterpret_cast<HWND>(wParam);
    SetDlgItemTextW(box, IDCANCEL, questionCancelText->c_str());
    SetDlgItemTextW(box, IDOK, L"OK");
    questionCancelText = nullptr;
  }
  return CallNextHookEx(questionHook, code, wParam, lParam);
}

// Text pasted into an edit field: offered to the field's handler first.
LRESULT CALLBACK pasteSubclass(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
  // The paste is swallowed only when the clipboard holds Unicode text and the handler exists and
  // returns true; an empty or unreadable clipboard, or a false answer, falls through to the edit
  // control's own paste.
  if (message == WM_PASTE) {
    auto* control = reinterpret_cast<Control*>(data);
    std::wstring pasted;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(field)) {
      if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(memory))) {
          pasted = text;
          GlobalUnlock(memory);
        }
      }
      CloseClipboard();
    }
    if (!pasted.empty() && control->onPaste && control->onPaste(utf8FromWide(pasted))) return 0;
  } else if (message == WM_NCDESTROY) {
    // Removed on the last message a window gets, so the subclass never runs after the control is
    // gone; the message still goes on to the default procedure.
    RemoveWindowSubclass(field, pasteSubclass, kPasteSubclass);
  }
  return DefSubclassProc(field, message, wParam, lParam);
}

// A list whose items begin below a strip at its top: the strip is taken from
// the client area and painted in the list's colour.
LRESULT CALLBACK insetSubclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
  // The inset comes as the subclass data, already scaled to the screen in addListBox.
  const int inset = static_cast<int>(data);
  if (message == WM_NCCALCSIZE) {
    // The default frame is computed first and then the client top is moved down by the inset,
    // never past its bottom, so a list shorter than its inset gets an empty client area rather
    // than an inverted one; wParam says which of the two layouts lParam points to.
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                          : *reinterpret_cast<RECT*>(lParam);
    client.top = std::min(client.top + inset, client.bottom);
    return result;
  }
  if (message == WM_NCPAINT) {
    // After the normal frame is drawn, the strip between it and the lowered client top is filled:
    // the client origin minus the window's top-left corner gives the client's place in window
    // coordinates, and the strip spans the client width and the inset rows above it.
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    RECT window;
    GetWindowRect(list, &window);
    POINT clientOrigin{0, 0};
    ClientToScreen(list, &clientOrigin);
    RECT client;
    GetClientRect(list, &client);
    const int left = clientOrigin.x - window.left;
    const int top = clientOrigin.y - window.top;
    RECT strip{left, top - inset, left + client.right, top};
    if (HDC dc = GetWindowDC(list)) {
      FillRect(dc, &strip, GetSysColorBrush(COLOR_WINDOW));
      ReleaseDC(list, dc);
    }
    return result;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, insetSubclass, kInsetSubclass);
  return DefSubclassProc(list, message, wParam, lParam);
}

bool isOurWindow(HWND window) {
  wchar_t name[64] = {};
  return window != nullptr && GetClassNameW(window, name, 64) > 0 &&
         lstrcmpW(name, kWindowClass) == 0;
}

void dispatch(MSG& message) {
  // Tab and the arrow keys move between the controls, as in a dialog.
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  // Keyboard messages that IsDialogMessageW handles for navigation are consumed and must not be
  // translated and dispatched a second time; message boxes and other windows take the usual path.
  if (isOurWindow(root) && IsDialogMessageW(root, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

// Everything Windows hands back for one NativeWindow: windowProcedure finds it through the
// window's user data, so it must keep one address for the window's whole life, which the
// unique_ptr in NativeWindow gives it.
struct NativeWindow::Parts {
  HWND window = nullptr;
  HWND tooltip = nullptr;
  HFONT font = nullptr;
  std::vector<HFONT> viewFonts;
  std::vector<std::unique_ptr<Control>> controls;
  std::function<void()> onClose;
  int dpi = 96;
  // Read in WM_SETCURSOR on every cursor update over the window.
  bool busy = false;
  bool settingText = false;  // a text set by the program is no user edit

  // Converts pixels of a 96 dpi screen to the screen's own, rounded: 100 at 120 dpi gives 125.
  int scaled(int pixels) const { return MulDiv(pixels, dpi, 96); }

  // Ids are indices into controls; a negative or too large id, including the -1 of a failed add,
  // gives null, so the public methods then do nothing.
  Control* control(ControlId id) const {
    return id >= 0 && static_cast<size_t>(id) < controls.size() ? controls[id].get() : nullptr;
  }
  HWND handle(ControlId id) const {
    const Control* c = control(id);
    return c != nullptr ? c->handle : nullptr;
  }

  ControlId add(ControlKind kind, const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                ControlBox box, const std::string& text, std::function<void()> onEvent) {
    if (window == nullptr) return -1;
    // The id is taken before push_back and the Control is stored even when CreateWindowExW fails,
    // so ids stay equal to indices; such a control has a null handle.
    const ControlId id = static_cast<ControlId>(controls.size());
    auto control = std::make_unique<Control>();
    control->kind = kind;
    control->onEvent = std::move(onEvent);
    control->handle = CreateWindowExW(
        extendedStyle, windowClass, wideFromUtf8(text).c_str(), WS_CHILD | WS_VISIBLE | style,
        scaled(box.x), scaled(box.y), scaled(box.w), scaled(box.h), window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + id)),
        GetModuleHandleW(nullptr), nullptr);
    // Without WM_SETFONT the control would draw in the system font; TRUE redraws it at once.
    if (control->handle != nullptr) SendMessageW(control->handle, WM_SETFONT, WPARAM(font), TRUE);
    controls.push_back(std::move(control));
    return id;
  }

  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND: {
        // The low word carries the control id, turned back into an index; commands from unknown
        // ids or from controls without a handler are ignored.
        Control* c = control(static_cast<int>(LOWORD(wParam)) - kFirstControlId);
        if (c == nullptr || !c->onEvent) return 0;
        const WORD code = HIWORD(wParam);
        // Notification codes only mean something for the kind of control sending them, so a click
        // counts only from button kinds and a change only from edit fields, and never while the
        // program itself sets a text.
        const bool clicked = code == BN_CLICKED && c->kind != ControlKind::edit &&
                             c->kind != ControlKind::list;
        const bool edited = code == EN_CHANGE && c->kind == ControlKind::edit && !settingText;
        if (clicked || edited) c->onEvent();
        return 0;
      }
      // Read-only edit controls ask their parent for colours with this message; the brush returned
      // paints their background. The controls are searched one by one.
      case WM_CTLCOLORSTATIC: {
        // Read-only text views are white like the text they show, not grey.
        const HWND from = reinterpret_cast<HWND>(lParam);
        for (const auto& c : controls) {
          if (c->handle == from && c->kind == ControlKind::textView) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
          }
        }
        // Other static controls go on to DefWindowProcW and keep the default colours.
        break;
      }
      case WM_SETCURSOR:
        if (busy) {
          SetCursor(LoadCursorW(nullptr, IDC_WAIT));
          // TRUE stops the default handling from putting the class cursor back.
          return TRUE;
        }
        break;
      case WM_CLOSE:
        // With a handler the window is left as it is and the handler decides; without one the
        // window is hidden and the event loop is told to end with code 0.
        if (onClose) {
          onClose();
        } else {
          ShowWindow(window, SW_HIDE);
          PostQuitMessage(0);
        }
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the Parts pointer given to CreateWindowExW; it is stored in the window's
  // user data for every later message.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* parts = reinterpret_cast<NativeWindow::Parts*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // parts->window is set only after CreateWindowExW returns, so every message sent during
  // creation, WM_NCCREATE included, takes the default path.
  if (parts == nullptr || parts->window != window) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return parts->onMessage(message, wParam, lParam);
}

bool registerWindowClass() {
  // The initialiser runs once per process: common controls are initialised and the class
  // registered once, and a failed registration is remembered, so every later window fails too.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    // The program's icon from its resources (id 1).
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.hIconSm = windowClass.hIcon;
    return RegisterClassExW(&windowClass) != 0;
  }();
  return registered;
}

}  // namespace

NativeWindow::NativeWindow(const std::string& title, int width, int height, int fontPoints)
    : parts_(std::make_unique<Parts>()) {
  if (!registerWindowClass()) return;
  if (HDC screen = GetDC(nullptr)) {
    // The screen's resolution at this moment; every scaled size uses it, and a failing GetDC
    // leaves 96, so sizes stay unscaled.
    parts_->dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  parts_->font = arialFont(fontPoints, parts_->dpi);
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // The scaled client size is grown by AdjustWindowRectEx to the outer size with caption and
  // borders, so the client area is exactly as asked: 400 × 300 at 120 dpi gives a 500 × 375 client
  // area.
  RECT frame{0, 0, parts_->scaled(width), parts_->scaled(height)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int outerWidth = frame.right - frame.left;
  const int outerHeight = frame.bottom - frame.top;
  // Centred on the primary screen's size.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;
  // WS_EX_CONTROLPARENT lets IsDialogMessageW move the focus among the child controls;
  // parts_.get() reaches windowProcedure as lpCreateParams.
  parts_->window = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, wideFromUtf8(title).c_str(), kStyle,
                                   x, y, outerWidth, outerHeight, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), parts_.get());
  if (parts_->window == nullptr) return;
  // Owned by the main window; TTS_NOPREFIX shows ampersands as they are, and the maximum width
  // below makes long tips wrap.
  parts_->tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parts_->window,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
  if (parts_->tooltip != nullptr) {
    SendMessageW(parts_->tooltip, WM_SETFONT, WPARAM(parts_->font), TRUE);
    SendMessageW(parts_->tooltip, TTM_SETMAXTIPWIDTH, 0, parts_->scaled(400));
  }
}

NativeWindow::~NativeWindow() {
  // Destroying the window takes its child controls and the owned tooltip with it; the fonts are
  // deleted afterwards, when no control uses them.
  if (parts_->window != nullptr) DestroyWindow(parts_->window);
  if (parts_->font != nullptr) DeleteObject(parts_->font);
  for (HFONT font : parts_->viewFonts) DeleteObject(font);
}

bool NativeWindow::isOpen() const { return parts_->window != nullptr; }

ControlId NativeWindow::addGroupFrame(ControlBox box, const std::string& text) {
  return parts_->add(ControlKind::frame, L"BUTTON", BS_GROUPBOX, 0, box, text, {});
}

ControlId NativeWindow::addStaticText(ControlBox box, const std::string& text, bool middle) {
  // SS_CENTERIMAGE centres a single line vertically; SS_NOPREFIX shows ampersands as they are.
  const DWORD style = SS_LEFT | SS_NOPREFIX | (middle ? SS_CENTERIMAGE : 0);
  return parts_->add(ControlKind::label, L"STATIC", style, 0, box, text, {});
}

ControlId NativeWindow::addOptionButton(ControlBox box, const std::string& text,
                                        std::function<void()> onClick) {
  // The plain BS_RADIOBUTTON style does not check itself on a click, so only setChecked moves the
  // dot.
  return parts_->add(ControlKind::option, L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 0, box, text,
                     std::move(onClick));
}

ControlId NativeWindow::addCheckBox(ControlBox box, const std::string& text,
                                    std::function<void()> onToggle) {
  // BS_AUTOCHECKBOX flips its own check before onToggle runs, so checked() inside the handler
  // reads the new state.
  return parts_->add(ControlKind::checkBox, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, box, text,
                     std::move(onToggle));
}

ControlId NativeWindow::addEditField(ControlBox box, const std::string& text,
                                     std::function<void()> onChange) {
  // The field gets its first text as it is created, and settingText keeps that text from counting
  // as an edit.
  parts_->settingText = true;
  const ControlId id = parts_->add(ControlKind::edit, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP,
                                   WS_EX_CLIENTEDGE, box, text, std::move(onChange));
  parts_->settingText = false;
  return id;
}

ControlId NativeWindow::addListBox(ControlBox box, int topInset) {
  const ControlId id = parts_->add(
      ControlKind::list, L"LISTBOX",
      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS,
      WS_EX_CLIENTEDGE, box, "", {});
  Control* list = parts_->control(id);
  // Only a positive inset installs the subclass; the inset is scaled here once and passed as the
  // subclass data.
  if (list != nullptr && list->handle != nullptr && topInset > 0) {
    list->topInset = parts_->scaled(topInset);
    SetWindowSubclass(list->handle, insetSubclass, kInsetSubclass,
                      static_cast<DWORD_PTR>(list->topInset));
    // The frame is measured again with the strip taken off.
    SetWindowPos(list->handle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
  return id;
}

ControlId NativeWindow::addPushButton(ControlBox box, const std::string& text,
                                      std::function<void()> onClick) {
  return parts_->add(ControlKind::button, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, box, text,
                     std::move(onClick));
}

ControlId NativeWindow::addTextView(ControlBox box, int fontPoints) {
  const ControlId id = parts_->add(
      ControlKind::textView, L"EDIT",
      ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_VSCROLL, WS_EX_CLIENTEDGE,
      box, "", {});
  // The view's own font goes into viewFonts for the destructor to delete; when it cannot be made,
  // the view keeps the window's font.
  if (HWND view = parts_->handle(id)) {
    // No limit of its own: the caller decides how much it keeps.
    SendMessageW(view, EM_SETLIMITTEXT, 0, 0);
    if (HFONT font = arialFont(fontPoints, parts_->dpi)) {
      parts_->viewFonts.push_back(font);
      SendMessageW(view, WM_SETFONT, WPARAM(font), TRUE);
    }
  }
  return id;
}

void NativeWindow::raiseAbove(ControlId upper, ControlId lower) {
  const HWND up = parts_->handle(upper);
  const HWND low = parts_->handle(lower);
  // Unknown ids or controls without a handle leave the order as it is.
  if (up == nullptr || low == nullptr) return;
  // The one placed after `up` in the sibling order lies below it.
  SetWindowPos(low, up, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void NativeWindow::setTooltip(ControlId id, const std::string& text) {
  const HWND control = parts_->handle(id);
  if (control == nullptr || parts_->tooltip == nullptr) return;
  std::wstring tip = wideFromUtf8(text);
  TTTOOLINFOW tool{};
  // The size of the oldest structure that every version of the controls takes.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip watch the
  // control's mouse messages itself, so nothing needs relaying.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = parts_->window;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = tip.data();
  SendMessageW(parts_->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void NativeWindow::setPasteHandler(ControlId id, std::function<bool(const std::string&)> handler) {
  Control* field = parts_->control(id);
  if (field == nullptr || field->handle == nullptr) return;
  // The handler lives in the Control whose address is the subclass data; a second call replaces
  // the handler and installs the same subclass id again.
  field->onPaste = std::move(handler);
  SetWindowSubclass(field->handle, pasteSubclass, kPasteSubclass,
                    reinterpret_cast<DWORD_PTR>(field));
}

void NativeWindow::setText(ControlId id, const std::string& text) {
  const HWND control = parts_->handle(id);
  if (control == nullptr) return;
  // settingText is held around SetWindowTextW so the EN_CHANGE it sends is not reported to
  // onChange; the line ends are converted so "\n" breaks lines in text views.
  parts_->settingText = true;
  SetWindowTextW(control, withWindowsLineEnds(text).c_str());
  parts_->settingText = false;
}

std::string NativeWindow::text(ControlId id) const {
  const HWND control = parts_->handle(id);
  return control == nullptr ? std::string() : utf8FromWide(windowText(control));
}

void NativeWindow::setEnabled(ControlId id, bool enabled) {
  if (HWND control = parts_->handle(id)) EnableWindow(control, enabled ? TRUE : FALSE);
}

void NativeWindow::setChecked(ControlId id, bool checked) {
  if (HWND control = parts_->handle(id)) {
    // For option buttons this is the only way the dot changes.
    SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

bool NativeWindow::checked(ControlId id) const {
  const HWND control = parts_->handle(id);
  // An indeterminate check and an unknown id both count as unchecked.
  return control != nullptr && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void NativeWindow::setListItems(ControlId id, const std::vector<std::string>& items) {
  const HWND list = parts_->handle(id);
  if (list == nullptr) return;
  // Drawing stops while the list is emptied and refilled, then the whole list is invalidated and
  // painted once. The list has no LBS_SORT, so items keep their order and the indices from
  // selectedItem are positions in `items`.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    const std::wstring text = wideFromUtf8(item);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

std::optional<std::size_t> NativeWindow::selectedItem(ControlId id) const {
  const HWND list = parts_->handle(id);
  if (list == nullptr) return std::nullopt;
  const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // With nothing selected the list answers LB_ERR, which gives nullopt.
  if (index == LB_ERR) return std::nullopt;
  return static_cast<std::size_t>(index);
}

void NativeWindow::appendText(ControlId id, const std::string& text) {
  const HWND view = parts_->handle(id);
  // Empty text leaves the view's selection and scrolling alone.
  if (view == nullptr || text.empty()) return;
  const std::wstring added = withWindowsLineEnds(text);
  // An empty selection is put at the end and replaced by the new text, which inserts it there;
  // EM_SCROLLCARET then brings the end into sight.
  const int end = GetWindowTextLengthW(view);
  SendMessageW(view, EM_SETSEL, end, end);
  SendMessageW(view, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
  SendMessageW(view, EM_SCROLLCARET, 0, 0);
}

void NativeWindow::replaceText(ControlId id, const std::string& text) {
  const HWND view = parts_->handle(id);
  if (view == nullptr) return;
  // Drawing stops so the new text does not show at its top before the view scrolls to its end.
  SendMessageW(view, WM_SETREDRAW, FALSE, 0);
  setText(id, text);
  const int end = GetWindowTextLengthW(view);
  SendMessageW(view, EM_SETSEL, end, end);
  SendMessageW(view, EM_SCROLLCARET, 0, 0);
  SendMessageW(view, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(view, nullptr, TRUE);
}

void NativeWindow::setCloseHandler(std::function<void()> handler) {
  parts_->onClose = std::move(handler);
}

void NativeWindow::show() {
  if (parts_->window == nullptr) return;
  // Group frames lie below the controls they hold, so that a control that
  // keeps its siblings out of its area is not hidden by the frame.
  for (const auto& control : parts_->controls) {
    if (control->kind == ControlKind::frame && control->handle != nullptr) {
      SetWindowPos(control->handle, HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  // UpdateWindow paints the window at once instead of at the event loop's next turn.
  ShowWindow(parts_->window, SW_SHOWNORMAL);
  UpdateWindow(parts_->window);
}

void NativeWindow::hide() {
  if (parts_->window != nullptr) ShowWindow(parts_->window, SW_HIDE);
}

bool NativeWindow::isShown() const {
  return parts_->window != nullptr && IsWindowVisible(parts_->window) != FALSE;
}

void NativeWindow::setBusy(bool busy) {
  // Read by WM_SETCURSOR in onMessage.
  parts_->busy = busy;
  // The cursor changes at once, not at the next mouse move.
  POINT point;
  if (GetCursorPos(&point)) SetCursorPos(point.x, point.y);
}

void NativeWindow::showMessage(const std::string& title, const std::string& text, bool warning) {
  // The box is owned by the window only while it is visible; MessageBoxW runs its own event loop
  // until the box closes.
  MessageBoxW(isShown() ? parts_->window : nullptr, wideFromUtf8(text).c_str(), wideFromUtf8(title).c_str(),
              MB_OK | (warning ? MB_ICONWARNING : MB_ICONINFORMATION));
}

bool NativeWindow::askOkOrCancel(const std::string& title, const std::string& text,
                                 const std::string& cancelText) {
  const std::wstring cancel = wideFromUtf8(cancelText);
  // The pointer is to a local that outlives the modal MessageBoxW call; the hook is set for this
  // thread only, before the box exists, and removed after it has closed.
  questionCancelText = &cancel;
  questionHook = SetWindowsHookExW(WH_CBT, renameQuestionButtons, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(isShown() ? parts_->window : nullptr, wideFromUtf8(text).c_str(),
                                 wideFromUtf8(title).c_str(), MB_OKCANCEL | MB_ICONQUESTION);
  // When the hook could not be set, the box keeps the system's own button texts.
  if (questionHook != nullptr) UnhookWindowsHookEx(questionHook);
  questionHook = nullptr;
  questionCancelText = nullptr;
  // Escape or the box's close button give IDCANCEL, so false.
  return answer == IDOK;
}

void showMessageBox(const std::string& title, const std::string& text) {
  // No owner window; the error icon.
  MessageBoxW(nullptr, wideFromUtf8(text).c_str(), wideFromUtf8(title).c_str(), MB_OK | MB_ICONERROR);
}

int runEventLoop() {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) dispatch(message);
  // GetMessageW returns 0 for WM_QUIT, whose wParam is the code given to quitEventLoop, and -1 on
  // failure, which ends the loop with 1.
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

void quitEventLoop(int code) { PostQuitMessage(code); }

bool dispatchEvents(int milliseconds) {
  // The wait ends at the timeout or on any input, including messages already in the queue because
  // of MWMO_INPUTAVAILABLE; its result is not used, as the queue is drained either way.
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  MSG message;
  // Takes waiting messages of every window of this thread, not only this module's.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the outer loop, which ends on it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    dispatch(message);
  }
  return true;
}

}  // namespace obleg::platform
