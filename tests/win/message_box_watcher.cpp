#include "tests/win/message_box_watcher.h"

#include <algorithm>
#include <utility>

#include "platform/text_win.h"

namespace {

struct BoxSearch {
    HWND found;
};

std::wstring TextOf(HWND window) {
    wchar_t buffer[4096] = {};
    ::GetWindowTextW(window, buffer, static_cast<int>(std::size(buffer)));
    return buffer;
}

std::wstring ClassOf(HWND window) {
    wchar_t buffer[64] = {};
    ::GetClassNameW(window, buffer, static_cast<int>(std::size(buffer)));
    return buffer;
}

// The message text is the box's static control with the longest text (the icon has none).
std::wstring MessageTextOf(HWND box) {
    std::wstring best;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0) {
            std::wstring text = TextOf(child);
            if (text.size() > best.size()) {
                best = std::move(text);
            }
        }
    }
    return best;
}

// The push buttons' captions, left to right, and whether each fits its button.
void ReadButtons(HWND box, SeenMessageBox& seen) {
    std::vector<std::pair<LONG, std::wstring>> found;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (_wcsicmp(ClassOf(child).c_str(), L"Button") != 0) {
            continue;
        }
        RECT rect{};
        ::GetWindowRect(child, &rect);
        const std::wstring caption = TextOf(child);
        const HDC dc = ::GetDC(child);
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0));
        const HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
        RECT needed{};
        ::DrawTextW(dc, caption.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(dc, old);
        ::ReleaseDC(child, dc);
        // A few pixels either side for the edge and the focus rectangle.
        if (needed.right + 8 > rect.right - rect.left) {
            seen.buttonsFit = false;
        }
        found.emplace_back(rect.left, caption);
    }
    std::sort(found.begin(), found.end());
    for (const auto& [left, caption] : found) {
        seen.buttons.push_back(Narrow(caption));
    }
}

BOOL CALLBACK FindVisibleBox(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<BoxSearch*>(context);
    if (::IsWindowVisible(window) && ClassOf(window) == L"#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher(std::deque<int> answers)
    : m_threadId(::GetCurrentThreadId()),
      m_answers(std::move(answers)),
      m_thread([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
    m_stop = true;
    m_thread.join();
}

std::vector<SeenMessageBox> MessageBoxWatcher::Seen() const {
    std::lock_guard lock(m_mutex);
    return m_seen;
}

void MessageBoxWatcher::Watch() {
    while (!m_stop) {
        BoxSearch search{nullptr};
        ::EnumThreadWindows(m_threadId, FindVisibleBox, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            Answer(search.found);
        }
        ::Sleep(20);
    }
}

void MessageBoxWatcher::Answer(HWND box) {
    int button = IDOK;
    {
        std::lock_guard lock(m_mutex);
        SeenMessageBox seen{Narrow(TextOf(box)), Narrow(MessageTextOf(box))};
        ReadButtons(box, seen);
        // Named buttons are fitted to their names when the box first paints, which may come a
        // moment after it shows: read again until they fit or a second has gone.
        for (int i = 0; i < 50 && !seen.buttonsFit; ++i) {
            ::Sleep(20);
            seen.buttons.clear();
            seen.buttonsFit = true;
            ReadButtons(box, seen);
        }
        m_seen.push_back(std::move(seen));
        if (!m_answers.empty()) {
            button = m_answers.front();
            m_answers.pop_front();
        }
    }
    const HWND control = ::GetDlgItem(box, button);
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(control));
    // Wait until the box has gone, so it is not answered twice.
    for (int i = 0; i < 250 && ::IsWindow(box); ++i) {
        ::Sleep(20);
    }
}
