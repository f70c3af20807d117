#pragma once
// The program's look for the run, in one object the windows are given: the skin they wear (none
// with skinning off), whether the user's high-contrast theme is on and where that is read, and
// the engine that gives the program's message boxes the skin too.

#include <windows.h>

#include "present/high_contrast_win.h"
#include "present/skin_engine_win.h"
#include "present/skin_win.h"

class ProgramLook {
public:
    explicit ProgramLook(bool skinEnabled) : m_skinEnabled(skinEnabled) {}
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;

    bool SkinEnabled() const { return m_skinEnabled; }
    // The skin every window wears; null with skinning off.
    const Skin* SkinInUse() const { return m_skinEnabled ? &m_skin : nullptr; }

    // Ready before any window loads (the password prompt of a guarded start included): the
    // high-contrast state read, and message boxes skinned from now on. Nothing with skinning off.
    void Start();
    // Message boxes keep the system's look from now on.
    void Stop() { m_engine.Stop(); }
    bool SkinsMessageBoxes() const { return m_engine.Running(); }

    bool HighContrastOn() const { return m_skin.HighContrast(); }
    // Reads the state again (at start, and when the system says settings or colours changed).
    // True when it differs from before.
    bool RefreshHighContrast();
    // Takes the state as given: what RefreshHighContrast does with what it read.
    void NoteHighContrast(bool on) { m_skin.SetHighContrast(on); }
    void ReadHighContrastWith(HighContrastReader reader);

    // Colours the window's controls and gives it the skin's look; nothing with skinning off.
    void SkinForm(HWND window) const;
    // Gives every skinned top-level window of this thread the colours of the state now.
    void RecolourForContrast() const;

private:
    bool m_skinEnabled;
    Skin m_skin{BuiltInSkinPalette()};
    HighContrastReader m_reader = SystemHighContrast;
    SkinEngine m_engine;
};
