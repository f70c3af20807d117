/*
 * Shows system message boxes and adjusts them from a thread-local hook that catches the box as it
 * is activated. Show records the box and installs the hook before the modal call; the hook fills
 * in the window handle, renames buttons and centres the box, then a one-time subclass fits the
 * buttons at first paint. The record stays until the call returns, which lets
 * AnswerOpenBoxesForNoOne reach boxes still waiting. All this state belongs to one thread, so that
 * function sees only the boxes of the thread calling it.
 */
#include "platform/message_box_win.h"
#include "platform/unique_resource_win.h"

#include "platform/callback_guard_win.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "platform/text_win.h"
#include "platform/window_win.h"

namespace {

UINT ButtonStyle(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::OkCancel:
            return MB_OKCANCEL;
        case PromptButtons::AbortRetryIgnore:
            return MB_ABORTRETRYIGNORE;
        case PromptButtons::YesNo:
            return MB_YESNO;
        case PromptButtons::Ok:
            break;
    }
    return MB_OK;
}

UINT IconStyle(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return MB_ICONINFORMATION;
        case PromptIcon::Warning:
            return MB_ICONWARNING;
        case PromptIcon::Error:
            return MB_ICONERROR;
        case PromptIcon::Question:
            return MB_ICONQUESTION;
        case PromptIcon::None:
            break;
    }
    return 0;
}

// The box being shown on this thread, once it first becomes active: placed over the middle of
// the window that asked (the system would put it in the middle of the screen), and its buttons
// renamed where the question names them.
thread_local UniqueHook tActivationHook;
thread_local bool tCentre = false;
// Borrowed from AskNamed for the length of its call; null leaves the system's captions.
thread_local const std::vector<std::wstring>* tButtonNames = nullptr;

// The boxes this thread shows, innermost last; each box's window once it has become active.
struct OpenBox {
    // Null from the moment Show adds the entry until the hook sees the box.
    HWND box = nullptr;
    int unanswered;  // the button no one there would press
};
thread_local std::vector<OpenBox> tOpenBoxes;

// Buttons renamed longer than the system made them are widened to their text, the row kept
// centred, and the box widened where the row would not fit in it.
void FitButtons(HWND box, const int* ids, std::size_t count) {
    struct Placed {
        HWND button;
        RECT rect;
        int width;
    };
    std::vector<Placed> row;
    const HDC dc = ::GetDC(box);
    for (std::size_t i = 0; i < count; ++i) {
        const HWND button = ::GetDlgItem(box, ids[i]);
        // Not every box has each button, and those missing take no part in the row.
        if (!button) {
            continue;
        }
        // Converted from screen to client coordinates, which moving a child window requires.
        RECT rect{};
        ::GetWindowRect(button, &rect);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
        wchar_t text[64] = {};
        ::GetWindowTextW(button, text, static_cast<int>(std::size(text)));
        // Null when the button uses the system font; a stock font is then measured instead.
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0));
        RECT needed{};
        {
            // The inner scope puts the old font back before the device context is released.
            const SelectedObject chosenFont(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
            ::DrawTextW(dc, text, -1, &needed, DT_CALCRECT | DT_SINGLELINE);
        }
        // As much room either side of the text as the button is high, the system's own look.
        const int height = rect.bottom - rect.top;
        // The button's height is added once to the text's width: text 100 wide in a button 23 high
        // needs 123. A button already wider keeps its width.
        row.push_back({button, rect, std::max<int>(rect.right - rect.left, needed.right + height)});
    }
    ::ReleaseDC(box, dc);
    if (row.empty()) {
        return;
    }
    // Taken from the first two buttons as the system placed them, so `ids` must follow their order
    // from left to right.
    const int gap = row.size() > 1 ? std::max<int>(row[1].rect.left - row[0].rect.right, 4) : 0;
    // Widths of 123, 80 and 75 with gaps of 8 make a row of 294.
    int rowWidth = gap * static_cast<int>(row.size() - 1);
    for (const Placed& placed : row) {
        rowWidth += placed.width;
    }
    RECT client{};
    ::GetClientRect(box, &client);
    const int margin = std::max<int>(gap, 8);
    // That row with margins of 8 needs 310. In a client area of 280 the box grows by 30, added to
    // the outer width so that the frame keeps its size.
    if (rowWidth + 2 * margin > client.right) {
        RECT outer{};
        ::GetWindowRect(box, &outer);
        ::SetWindowPos(box, nullptr, 0, 0,
                       outer.right - outer.left + rowWidth + 2 * margin - client.right,
                       outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetClientRect(box, &client);
    }
    // Uses the client width read again after any widening; in the example the row starts at 8.
    int x = (client.right - rowWidth) / 2;
    for (const Placed& placed : row) {
        ::SetWindowPos(placed.button, nullptr, x, placed.rect.top, placed.width,
                       placed.rect.bottom - placed.rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        x += placed.width + gap;
    }
}

constexpr UINT_PTR kFitButtonsId = 0x4D424631;  // "MBF1"
// Declared ahead because a subclass is removed by naming the same procedure and id it was
// installed with.
LRESULT CALLBACK FitButtonsWhenPainted(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

LRESULT FitButtonsOnFirstPaint(HWND box,
                               UINT message,
                               WPARAM wParam,
                               LPARAM lParam,
                               UINT_PTR id,
                               DWORD_PTR) {
    // Does its work once: the subclass goes at the first paint, or at the window's end if it never
    // painted. It is removed before the buttons move, so messages that causes do not start the
    // fitting again.
    if (message == WM_PAINT || message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(box, FitButtonsWhenPainted, id);
        if (message == WM_PAINT) {
            const int ids[] = {IDYES, IDNO, IDCANCEL};
            FitButtons(box, ids, std::size(ids));
        }
    }
    // Runs after the fitting, so the box is painted with its buttons already in place.
    return ::DefSubclassProc(box, message, wParam, lParam);
}

LRESULT CALLBACK FitButtonsWhenPainted(HWND box,
                                       UINT message,
                                       WPARAM wParam,
                                       LPARAM lParam,
                                       UINT_PTR id,
                                       DWORD_PTR data) {
    return GuardSubclassProc("the message box's buttons", FitButtonsOnFirstPaint, box, message,
                             wParam, lParam, id, data);
}

LRESULT OnMessageBoxActivated(int code, WPARAM wParam, LPARAM lParam) {
    // Copied first, because the hook may be released below while the last line still passes its
    // handle on.
    const HHOOK hook = tActivationHook.Get();
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        ::GetClassNameW(box, className, static_cast<int>(std::size(className)));
        // The system's class name for dialogs, message boxes included. Activation of a window of
        // another class leaves the hook waiting.
        if (::lstrcmpW(className, L"#32770") == 0) {
            // Released before the box is changed, so later activations do not repeat the work.
            tActivationHook.Reset();
            // Show added the innermost entry just before the box was made, so an entry still
            // without a window is this one's.
            if (!tOpenBoxes.empty() && !tOpenBoxes.back().box) {
                tOpenBoxes.back().box = box;
            }
            if (tButtonNames) {
                const int ids[] = {IDYES, IDNO, IDCANCEL};
                // Names pair with buttons by position; missing names leave the system's captions
                // and surplus ones are ignored.
                for (std::size_t i = 0; i < std::size(ids) && i < tButtonNames->size(); ++i) {
                    ::SetDlgItemTextW(box, ids[i], (*tButtonNames)[i].c_str());
                }
                // The system may still place its buttons after this; they are fitted to
                // their names when the box first paints.
                ::SetWindowSubclass(box, FitButtonsWhenPainted, kFitButtonsId, 0);
            }
            // Set only when there is an owner to centre on.
            if (tCentre) {
                CenterOnOwner(box);
            }
        }
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK WhenActivated(int code, WPARAM wParam, LPARAM lParam) {
    return GuardHookProc("the message box placement", OnMessageBoxActivated, code, wParam, lParam);
}

PromptAnswer AnswerOf(int result) {
    switch (result) {
        case IDOK:
            return PromptAnswer::Ok;
        case IDABORT:
            return PromptAnswer::Abort;
        case IDRETRY:
            return PromptAnswer::Retry;
        case IDIGNORE:
            return PromptAnswer::Ignore;
        case IDYES:
            return PromptAnswer::Yes;
        case IDNO:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Cancel;  // also a box closed without a button
    }
}

// The button that gives `answer`.
int ButtonOf(PromptAnswer answer) {
    // Searches AnswerOf backwards, so the two directions cannot drift apart: for No it passes over
    // the others and returns IDNO.
    for (const int button : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
        if (AnswerOf(button) == answer) {
            return button;
        }
    }
    return IDCANCEL;
}

}  // namespace

PromptAnswer MessageBoxPrompter::Ask(const std::string& text,
                                     const std::string& title,
                                     PromptButtons buttons,
                                     PromptIcon icon) {
    // The unattended answer is turned back into a button id here, because closing a box later
    // means pressing an actual button.
    return AnswerOf(Show(text, title, ButtonStyle(buttons) | IconStyle(icon),
                         ButtonOf(UnansweredAnswer(buttons))));
}

int MessageBoxPrompter::AskNamed(const std::string& text,
                                 const std::string& title,
                                 PromptIcon icon,
                                 const std::vector<std::string>& names) {
    std::vector<std::wstring> wide;
    for (const std::string& name : names) {
        wide.push_back(Widen(name));
    }
    // Points at a local vector, which is sound because Show returns only after the box has closed;
    // it is cleared before the vector goes.
    tButtonNames = &wide;
    const int result = Show(text, title, MB_YESNOCANCEL | IconStyle(icon), IDCANCEL);
    tButtonNames = nullptr;
    // MessageBoxW gives 0 when it fails, and that too becomes IDCANCEL.
    return result == IDYES || result == IDNO ? result : IDCANCEL;
}

int MessageBoxPrompter::Show(const std::string& text,
                             const std::string& title,
                             UINT style,
                             int unanswered) {
    // Without an owner the box must still hold every window of the program, not float free.
    const UINT modality = m_owner ? MB_APPLMODAL : MB_TASKMODAL;
    tCentre = m_owner != nullptr;
    // Limited to this thread. It must be in place before MessageBoxW, which creates and activates
    // the box without returning in between.
    if (!tActivationHook) {
        tActivationHook.Reset(
            ::SetWindowsHookExW(WH_CBT, WhenActivated, nullptr, ::GetCurrentThreadId()));
    }
    // Added before the call so that the hook has an entry to fill in.
    tOpenBoxes.push_back({nullptr, unanswered});
    // Blocks while running its own message loop, so other code on this thread can run meanwhile,
    // including further boxes that stack on top of this one.
    const int result =
        ::MessageBoxW(m_owner, Widen(text).c_str(), Widen(title).c_str(), style | modality);
    tOpenBoxes.pop_back();
    tActivationHook.Reset();  // when the box never became active
    return result;
}

int MessageBoxPrompter::AnswerOpenBoxesForNoOne() {
    int closed = 0;
    // The last entry is the innermost box, whose call must return before the ones beneath it can.
    for (auto open = tOpenBoxes.rbegin(); open != tOpenBoxes.rend(); ++open) {
        // Skips a box not yet activated, or one whose window has gone while its entry remains.
        if (open->box && ::IsWindow(open->box)) {
            ::PostMessageW(open->box, WM_COMMAND, MAKEWPARAM(open->unanswered, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(open->box, open->unanswered)));
            // Counts the presses requested. They are posted, so no box has closed yet and the list
            // does not change during this walk; Show removes each entry later.
            ++closed;
        }
    }
    return closed;
}
