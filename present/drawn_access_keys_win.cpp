/*
 * Gives unmarked buttons and check boxes an access key without changing their text. GiveAccessKeys
 * stores the chosen letter's position as a window property, which CaptionAsDrawn reads to
 * underline it and AnswerDrawnAccessKey reads to match a key press. GiveAccessKeys therefore has
 * to run first, and again when captions change, since a position only suits the caption it was
 * chosen for.
 */
#include "present/drawn_access_keys_win.h"

#include <vector>

#include "platform/case_fold.h"
#include "platform/window_win.h"
#include "present/control_colors_win.h"
#include "present/menu_access_keys.h"

namespace {

constexpr wchar_t kAccessKeyProperty[] = L"Murkwell.AccessKey";  // the letter's place, plus one

bool TakesAnAccessKey(HWND control) {
    const ControlKind kind = KindOfControl(control);
    return kind == ControlKind::CommandButton || kind == ControlKind::CheckBox;
}

// The chosen letter's place in the caption, or -1.
int ChosenPlace(HWND control) {
    // A missing property reads as 0 and so gives -1; a stored 1 means the first letter.
    return static_cast<int>(reinterpret_cast<INT_PTR>(::GetPropW(control, kAccessKeyProperty))) - 1;
}

}  // namespace

void GiveAccessKeys(HWND window, const std::u16string& taken) {
    std::vector<HWND> controls;
    std::vector<std::u16string> captions;
    // Marked keys from the whole window are gathered before any letter is chosen, so a later
    // control's own key is also kept from an earlier unmarked one.
    std::u16string claimed = taken;
    for (const HWND control : ControlsOf(window)) {
        if (!TakesAnAccessKey(control)) {
            continue;
        }
        const std::wstring caption = TextOfWindow(control);
        const std::u16string text(caption.begin(), caption.end());
        if (const char16_t marked = MarkedAccessKey(text)) {
            claimed += marked;  // its own key: the system answers it
            continue;
        }
        controls.push_back(control);
        captions.push_back(text);
    }
    // The answers match `controls` by index, which is why captions and controls are added in
    // pairs. A control left without a letter loses the one from an earlier run.
    const std::vector<int> chosen = ChooseAccessKeys(captions, claimed);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (chosen[i] >= 0) {
            ::SetPropW(controls[i], kAccessKeyProperty,
                       reinterpret_cast<HANDLE>(static_cast<INT_PTR>(chosen[i] + 1)));
        } else {
            ::RemovePropW(controls[i], kAccessKeyProperty);
        }
    }
}

std::wstring CaptionAsDrawn(HWND control) {
    const std::wstring caption = TextOfWindow(control);
    const int place = ChosenPlace(control);
    // Covers a caption shortened since the choice. The text is returned untouched, so a caption's
    // own "&" still marks its key.
    if (place < 0 || place >= static_cast<int>(caption.size())) {
        return caption;
    }
    std::wstring drawn;
    // With place 1, "Save & Exit" becomes "S&ave && Exit".
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (static_cast<int>(i) == place) {
            drawn += L'&';
        } else if (caption[i] == L'&') {
            drawn += L'&';  // a plain ampersand stays one
        }
        drawn += caption[i];
    }
    return drawn;
}

bool AnswerDrawnAccessKey(const MSG& message) {
    // Bit 29 is set while Alt is held; WM_SYSKEYDOWN can also arrive without it. Virtual key codes
    // of letters and digits equal their upper-case characters, hence the comparison with
    // UpperCaseOf below.
    const bool altLetter = message.message == WM_SYSKEYDOWN && (message.lParam & (1 << 29)) &&
                           ((message.wParam >= 'A' && message.wParam <= 'Z') ||
                            (message.wParam >= '0' && message.wParam <= '9'));
    if (!altLetter || !message.hwnd) {
        return false;
    }
    // The key goes to whichever control has the focus, so the search starts from its top-level
    // window.
    const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    const auto key = static_cast<char32_t>(message.wParam);
    for (const HWND control : ControlsOf(root)) {
        const int place = ChosenPlace(control);
        // A hidden or disabled control does not use up the key; the search goes on.
        if (place < 0 || !::IsWindowVisible(control) || !::IsWindowEnabled(control)) {
            continue;
        }
        const std::wstring caption = TextOfWindow(control);
        if (place >= static_cast<int>(caption.size()) ||
            UpperCaseOf(static_cast<char32_t>(caption[place])) != key) {
            continue;
        }
        if (KindOfControl(control) == ControlKind::CheckBox) {
            ::SetFocus(control);
        }
        ::SendMessageW(control, BM_CLICK, 0, 0);
        // The click has been handled by now and may have closed the window, so the remaining
        // handles are left alone.
        return true;
    }
    return false;
}
