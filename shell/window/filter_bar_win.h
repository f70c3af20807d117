#pragma once
// The filter row above the folder list: a label, a box whose text narrows the rows shown, and
// how many rows it shows.
// Closed (hidden) until the user asks for it with Ctrl+F or the menu; Esc closes it again and
// shows every row.

#include <windows.h>

#include <string>

class FilterBar {
public:
    // The row's height in twips while it is open.
    static constexpr int kHeightTwips = 330;

    // Made closed. False when its box could not be made.
    bool Create(HWND window, int labelId, int boxId, int countId, HFONT font);
    void SetFont(HFONT font);
    // Label and box just before `control` in the window's order: Tab reaches the box first.
    void PutBefore(HWND control);

    bool IsOpen() const { return m_open; }
    // Shows the row and puts the keyboard in the box, its text selected.
    void Open();
    // Hides the row and empties the box.
    void Close();
    // Across `width` from `left`, at `top` (twips).
    void Place(int left, int top, int width, int dpi);

    HWND Box() const { return m_box; }
    // Right of the box while it is open: how many folders it shows of all ("4 of 30 folders").
    void ShowCount(const std::string& count);
    // The box's text, UTF-8.
    std::string Text() const;

private:
    HWND m_label = nullptr;
    HWND m_box = nullptr;
    HWND m_count = nullptr;
    bool m_open = false;
};
