#pragma once
// Access keys for the skinned buttons and check boxes whose captions mark none: a letter of each
// caption is chosen (ChooseAccessKeys), drawn underlined by the skin and answered with Alt, the
// caption's text left as it is.

#include <windows.h>

#include <string>

// Chooses the keys of the window's push buttons and check boxes (nested ones too), in the
// window's order, leaving `taken` (its menu bar's keys) alone. Controls with a marked key keep it.
void GiveAccessKeys(HWND window, const std::u16string& taken);

// The caption as the skin draws it: the chosen letter marked with "&" for DrawText; the caption
// itself, with any "&" kept as a plain one, where none was chosen.
std::wstring CaptionAsDrawn(HWND control);

// Alt and a chosen letter, pressed in a window of this thread: presses that button, or ticks
// that check box and puts the keyboard on it. True when the key was one of them.
bool AnswerDrawnAccessKey(const MSG& message);
