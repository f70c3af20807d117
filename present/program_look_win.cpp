#include "present/program_look_win.h"

#include <vector>

#include "platform/callback_guard_win.h"
#include "present/skin_form_win.h"
#include "present/skin_frame_win.h"

namespace {

BOOL CALLBACK CollectTopWindow(HWND window, LPARAM list) {
    return GuardCallback(
        "the window listing",
        [&]() -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        [&] { return FALSE; });
}

}  // namespace

void ProgramLook::Start() {
    if (!m_skinEnabled) {
        return;
    }
    (void)RefreshHighContrast();
    m_engine.HandSkin(m_skin);
    m_engine.Start();
}

bool ProgramLook::RefreshHighContrast() {
    const bool on = m_reader();
    const bool changed = on != m_skin.HighContrast();
    NoteHighContrast(on);
    return changed;
}

void ProgramLook::ReadHighContrastWith(HighContrastReader reader) {
    m_reader = reader ? reader : SystemHighContrast;
}

void ProgramLook::SkinForm(HWND window) const {
    if (m_skinEnabled) {
        ::SkinForm(window, m_skin);
    }
}

void ProgramLook::RecolourForContrast() const {
    if (!m_skinEnabled) {
        return;
    }
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectTopWindow,
                        reinterpret_cast<LPARAM>(&windows));
    for (const HWND window : windows) {
        if (!HasSkinFrame(window)) {
            continue;
        }
        ColourForm(window, m_skin);
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}
