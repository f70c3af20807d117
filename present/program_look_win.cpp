/*
 * Applies one skin to windows and message boxes and keeps its high-contrast flag in step with the
 * reader. Start reads the flag before the engine gets the skin. RefreshHighContrast changes only
 * the flag; windows already open take the new colours through RecolourForContrast.
 */
#include "present/program_look_win.h"

#include "present/control_colors_win.h"
#include "present/skin_form_win.h"
#include "present/skin_frame_win.h"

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
    // A null reader brings back the system's own.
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
    for (const HWND window : ThreadWindows()) {
        if (!HasSkinFrame(window)) {
            continue;
        }
        ColourForm(window, m_skin);
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}
