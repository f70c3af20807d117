/*
 * Reads and drives the controls of a program running in another process. Many control messages
 * carry a pointer that the control's own process follows, so the readers place the structure in a
 * RemoteBuffer there, send the message and copy the result back. Clicks go through xdotool as real
 * mouse input, which arrives some time later. WaitUntil therefore sits under the waits for
 * dialogs, check boxes and closing windows. Dialogs and balloons are found by enumerating
 * top-level windows and comparing their process.
 */
#include "tests/e2e/remote_controls.h"

#include <commctrl.h>

#include <stdexcept>

#include "platform/unique_resource_win.h"

namespace {

// A block of memory in the process that owns `window`.
class RemoteBuffer {
public:
    // Throws if the process cannot be opened or the memory cannot be had. The destructor does not
    // run then, but m_process is already a complete member and closes its own handle.
    RemoteBuffer(HWND window, std::size_t size) : m_size(size) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        m_process.Reset(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                      FALSE, processId));
        if (!m_process) {
            throw std::runtime_error("cannot open the program's process");
        }
        m_address = ::VirtualAllocEx(m_process.Get(), nullptr, size, MEM_COMMIT | MEM_RESERVE,
                                     PAGE_READWRITE);
        if (!m_address) {
            throw std::runtime_error("cannot allocate in the program's process");
        }
    }
    // MEM_RELEASE demands a size of 0 and frees the whole block. The process handle is still open
    // here, because members are destroyed after this body.
    ~RemoteBuffer() { ::VirtualFreeEx(m_process.Get(), m_address, 0, MEM_RELEASE); }

    // The result is an address in the other process: it may be put into messages and structures
    // but must not be dereferenced here.
    void* Address(std::size_t offset = 0) const { return static_cast<char*>(m_address) + offset; }
    void Write(const void* data, std::size_t size, std::size_t offset = 0) {
        ::WriteProcessMemory(m_process.Get(), Address(offset), data, size, nullptr);
    }
    void Read(void* data, std::size_t size, std::size_t offset = 0) const {
        ::ReadProcessMemory(m_process.Get(), Address(offset), data, size, nullptr);
    }

private:
    UniqueKernelHandle m_process;
    void* m_address = nullptr;
    std::size_t m_size;
};

// One block holds the item structure at offset 0 and its text from byte 256 on, clear of the
// structure. With 2048 characters of two bytes, that makes 256 + 4096 = 4352 bytes.
constexpr std::size_t kTextOffset = 256;
constexpr int kTextCapacity = 2048;

// Needs a buffer of that layout in the list's process, and overwrites what an earlier call left in
// it.
std::wstring ItemText(HWND list, RemoteBuffer& buffer, int index, int column) {
    LVITEMW item{};
    item.iSubItem = column;
    // The list writes the text through this pointer, so it has to be the remote address and not
    // one of ours.
    item.pszText = static_cast<wchar_t*>(buffer.Address(kTextOffset));
    item.cchTextMax = kTextCapacity;
    buffer.Write(&item, sizeof(item));
    const auto length =
        ::SendMessageW(list, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(buffer.Address()));
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    // The message returned the length without the terminator, so just that much is copied: 5
    // characters are 10 bytes from offset 256.
    buffer.Read(text.data(), text.size() * sizeof(wchar_t), kTextOffset);
    return text;
}

// `except` lets a search pass over a dialog that is already open and find a second one of the same
// process.
struct DialogSearch {
    DWORD processId;
    HWND except;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<DialogSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    // "#32770" is the system's window class for dialogs, message boxes included.
    if (owner == search->processId && window != search->except && ::IsWindowVisible(window) &&
        wcscmp(className, L"#32770") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindProcessDialog(DWORD processId, HWND except) {
    DialogSearch search{processId, except, nullptr};
    ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A message box can hold its icon in a static control too, so the longest text is taken as the
// message. On equal lengths the first one stays, and without static controls the result is empty.
std::wstring LongestStaticText(HWND box) {
    std::wstring best;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64] = {};
        ::GetClassNameW(child, className, 64);
        // Window class names do not depend on case, so the comparison ignores it.
        if (_wcsicmp(className, L"Static") == 0) {
            std::wstring text = TextOf(child);
            if (text.size() > best.size()) {
                best = std::move(text);
            }
        }
    }
    return best;
}

}  // namespace

// All rows share one remote buffer, which saves opening the process and allocating for each cell.
std::vector<RemoteRow> ReadRows(HWND list) {
    RemoteBuffer buffer(list, kTextOffset + kTextCapacity * sizeof(wchar_t));
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<RemoteRow> rows;
    for (int i = 0; i < count; ++i) {
        const auto state = ::SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK);
        // Bits 12 to 15 of the state hold the state image: 1 is an empty check box, 2 a ticked
        // one. So 0x2000 >> 12 = 2 reads as checked, and a list without check boxes gives 0,
        // unchecked.
        rows.push_back({ItemText(list, buffer, i, 0), ItemText(list, buffer, i, 1),
                        ((state & LVIS_STATEIMAGEMASK) >> 12) == 2});
    }
    return rows;
}

std::vector<std::wstring> ReadColumn(HWND list, int column) {
    RemoteBuffer buffer(list, kTextOffset + kTextCapacity * sizeof(wchar_t));
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::wstring> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(ItemText(list, buffer, i, column));
    }
    return texts;
}

void SetRowChecked(HWND list, int index, bool checked) {
    // A click toggles, so a row already in the wanted state must not be clicked. `at` throws for
    // an index outside the list.
    if (ReadRows(list).at(static_cast<std::size_t>(index)).checked == checked) {
        return;
    }
    // A click on the row's check box, at the left end of the row.
    const RECT row = RowRectOnScreen(list, index);
    // Aims 10 pixels in from the left and at half height: a row from 100 to 120 is clicked at 110.
    XdoTool(L"mousemove " + std::to_wstring(row.left + 10) + L" " +
            std::to_wstring((row.top + row.bottom) / 2) + L" click 1");
    // The list handles the click in its own time, so its state is read again until it has changed.
    WaitUntil([&] { return ReadRows(list).at(static_cast<std::size_t>(index)).checked == checked; },
              3000);
}

void SelectRow(HWND list, int index) {
    RemoteBuffer buffer(list, sizeof(LVITEMW));
    LVITEMW item{};
    // Only the bits named in the mask change, here both to set. Other selected rows of a
    // multiple-selection list keep their selection.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    buffer.Write(&item, sizeof(item));
    ::SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(buffer.Address()));
}

std::vector<std::wstring> ReadColumnHeaders(HWND list) {
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    // The header is a child of the list and lives in the same process, so a buffer opened through
    // the list serves it too.
    RemoteBuffer buffer(list, kTextOffset + kTextCapacity * sizeof(wchar_t));
    std::vector<std::wstring> captions;
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = static_cast<wchar_t*>(buffer.Address(kTextOffset));
        item.cchTextMax = kTextCapacity;
        buffer.Write(&item, sizeof(item));
        ::SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(buffer.Address()));
        // The header message returns no length, so the text ends at its terminator. The last
        // element is not read into and stays zero, which cuts longer captions at 255 characters.
        wchar_t text[256] = {};
        buffer.Read(text, sizeof(text) - sizeof(wchar_t), kTextOffset);
        captions.emplace_back(text);
    }
    return captions;
}

std::wstring ReadStatusText(HWND statusBar, int part) {
    // The low word is the length and the high word the drawing style, so the style has to be
    // dropped.
    const auto length = LOWORD(::SendMessageW(statusBar, SB_GETTEXTLENGTHW, part, 0));
    // The status bar writes a terminator as well: a text of 12 characters needs 26 bytes.
    RemoteBuffer buffer(statusBar, (length + 1) * sizeof(wchar_t));
    ::SendMessageW(statusBar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(buffer.Address()));
    std::wstring text(length, L'\0');
    buffer.Read(text.data(), length * sizeof(wchar_t));
    return text;
}

std::wstring ReadStatusTotals(HWND statusBar) {
    const int parts = static_cast<int>(::SendMessageW(statusBar, SB_GETPARTS, 0, 0));
    // The totals are read from the last part. A bar with a single part gives an empty text.
    return parts > 1 ? ReadStatusText(statusBar, parts - 1) : std::wstring();
}

// Gives 1 for an upward arrow, -1 for a downward one and 0 for none.
int SortArrowOf(HWND list, int column) {
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    RemoteBuffer buffer(header, sizeof(HDITEMW));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    buffer.Write(&item, sizeof(item));
    ::SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(buffer.Address()));
    // The header fills in the same structure that carried the mask, so all of it is copied back
    // before the format is read.
    buffer.Read(&item, sizeof(item));
    return (item.fmt & HDF_SORTUP) ? 1 : (item.fmt & HDF_SORTDOWN) ? -1 : 0;
}

RECT CellRectOnScreen(HWND list, int row, int column) {
    RemoteBuffer buffer(list, sizeof(RECT));
    // This message takes its input in the rectangle itself: `left` says which area is wanted and
    // `top` which column. For column 2 it goes out as {LVIR_LABEL, 2, 0, 0}.
    RECT rect{LVIR_LABEL, column, 0, 0};
    buffer.Write(&rect, sizeof(rect));
    ::SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(buffer.Address()));
    // The answer is in the list's client coordinates. Mapping both corners to the screen turns
    // (10, 40) into (310, 240) when the client area starts at (300, 200).
    buffer.Read(&rect, sizeof(rect));
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT RowRectOnScreen(HWND list, int index) {
    RemoteBuffer buffer(list, sizeof(RECT));
    // For a whole row only `left` is input, and LVIR_BOUNDS asks for the full row with icon and
    // label.
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    buffer.Write(&rect, sizeof(rect));
    ::SendMessageW(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(buffer.Address()));
    buffer.Read(&rect, sizeof(rect));
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The system carries WM_GETTEXT across processes, so a local buffer will do here. A window that
// hangs gives an empty text instead of holding up the test.
std::wstring TextOf(HWND window) {
    wchar_t text[4096] = {};
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 5000, &ignored);
    return text;
}

HWND ChildById(HWND parent, int id) {
    return ::GetDlgItem(parent, id);
}

// On a time-out `box` is null and the other fields keep their defaults, so callers check `box`
// first.
SeenBox WaitForDialog(DWORD processId, DWORD timeoutMs, HWND except) {
    SeenBox seen;
    WaitUntil(
        [&] {
            seen.box = FindProcessDialog(processId, except);
            return seen.box != nullptr;
        },
        timeoutMs);
    if (seen.box) {
        seen.title = TextOf(seen.box);
        seen.text = LongestStaticText(seen.box);
        seen.skinned = HasSkinFrameRemote(seen.box);
    }
    return seen;
}

bool HasSkinFrameRemote(HWND window) {
    // Window properties are kept by the system, so another process can read them too.
    return ::GetPropW(window, L"Murkwell.SkinFrame") != nullptr;
}

// Title, text and frame are read before the button is pressed, as they are gone with the box. The
// returned handle is thus only a record. Finding and closing have 10 seconds each, so the call can
// take about 20.
SeenBox AnswerMessageBox(DWORD processId, int button, HWND except) {
    constexpr DWORD timeoutMs = 10000;
    SeenBox seen = WaitForDialog(processId, timeoutMs, except);
    if (!seen.box) {
        return seen;
    }
    ::PostMessageW(seen.box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(seen.box, button)));
    const HWND box = seen.box;
    // A box that is only hidden counts as closed too.
    WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, timeoutMs);
    return seen;
}

// Success takes the whole `waitMs`, while a dialog that appears ends the wait at once with false.
bool NoDialogWithin(DWORD processId, DWORD waitMs, HWND except) {
    return !WaitUntil([&] { return FindProcessDialog(processId, except) != nullptr; }, waitMs);
}

// The condition is tested before the clock, so it runs at least once even with a time-out of 0. A
// slow condition is not interrupted and can stretch the wait.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (condition()) {
            return true;
        }
        if (::GetTickCount() - start >= timeoutMs) {
            return false;
        }
        ::Sleep(20);
    }
}

bool CloseAndWait(HWND window, DWORD timeoutMs) {
    // Zero stands for "not asked yet", so the first round posts WM_CLOSE at once.
    DWORD lastAsked = 0;
    return WaitUntil(
        [&] {
            if (!::IsWindow(window)) {
                return true;
            }
            // Asks again every half second, for a window that did not act on the first request:
            // one that stays for 1200 ms is asked at about 0, 500 and 1000 ms.
            if (lastAsked == 0 || ::GetTickCount() - lastAsked >= 500) {
                ::PostMessageW(window, WM_CLOSE, 0, 0);
                lastAsked = ::GetTickCount();
            }
            return false;
        },
        timeoutMs);
}

void XdoTool(const std::wstring& arguments) {
    // Wine starts Unix programs too; it cannot wait for them, so give the X server a moment.
    std::wstring commandLine = L"Z:\\usr\\bin\\xdotool " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // Without an application name, the first word of the command line is the program to start.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info)) {
        throw std::runtime_error("cannot start xdotool");
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    ::Sleep(300);
}

namespace {

// A window gets its messages on the thread that created it, so this one is created, served and
// destroyed here. The event is set only after creation, when the thread also has the message queue
// that the later WM_QUIT needs.
DWORD WINAPI RunOtherProgramWindow(void* ready) {
    const HWND window =
        ::CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900,
                          700, 200, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetForegroundWindow(window);
    ::SetEvent(static_cast<HANDLE>(ready));
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ::DestroyWindow(window);
    return 0;
}

}  // namespace

void ClickToFocus(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // Clicks 6 pixels inside the lower left corner: for left 100 and bottom 600 that is (106,
    // 594).
    XdoTool(L"mousemove " + std::to_wstring(rect.left + 6) + L" " +
            std::to_wstring(rect.bottom - 6) + L" click 1");
}

OtherProgramWindow::OtherProgramWindow() {
    // A manual-reset event that starts unset, so the constructor waits until the thread has made
    // its window.
    m_ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_thread = ::CreateThread(nullptr, 0, RunOtherProgramWindow, m_ready, 0, &m_threadId);
    ::WaitForSingleObject(m_ready, 5000);
    // The window covers 900 to 1100 across and 700 to 800 down, so this point lies inside it. The
    // real click helps because Windows may refuse a program's own request for the foreground.
    XdoTool(L"mousemove 1000 760 click 1");
}

OtherProgramWindow::~OtherProgramWindow() {
    ::PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
    ::WaitForSingleObject(m_thread, 5000);
    ::CloseHandle(m_thread);
    ::CloseHandle(m_ready);
}

namespace {

struct BalloonSearch {
    DWORD processId;
    std::wstring text;
};

BOOL CALLBACK FindBalloon(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<BalloonSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    // The style bit means "balloon" only for tooltips, and other classes may use the same bit
    // differently, so the class has to match as well.
    if (owner == search.processId && ::IsWindowVisible(window) &&
        (::GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) &&
        std::wstring(name) == TOOLTIPS_CLASSW) {
        // The text is read during the enumeration, while the balloon is known to be there.
        search.text = TextOf(window);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// Empty when the process shows no balloon, or one without text.
std::wstring BalloonText(DWORD processId) {
    BalloonSearch search{processId, {}};
    ::EnumWindows(FindBalloon, reinterpret_cast<LPARAM>(&search));
    return search.text;
}

int FocusedRowOf(HWND list) {
    // Starting at -1 searches from the first row; the result is -1 when no row has the focus.
    return static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                           MAKELPARAM(LVNI_FOCUSED, 0)));
}

std::vector<int> HighlightedRowsOf(HWND list) {
    std::vector<int> rows;
    // Each search begins after the row found last and ends with -1. With rows 1 and 4 selected,
    // `row` goes -1, 1, 4, -1 and the result is {1, 4}.
    for (int row = -1; (row = static_cast<int>(::SendMessageW(
                            list, LVM_GETNEXTITEM, row, MAKELPARAM(LVNI_SELECTED, 0)))) >= 0;) {
        rows.push_back(row);
    }
    return rows;
}
