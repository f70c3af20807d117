/*
 * Turns chosen menu items into owner-drawn ones that show a key at the right of their caption.
 * Show copies the caption into a list record and stores that record's address as the menu item's
 * data. Measure and Draw find the record again by that address when the window passes on its
 * messages, and answer false when no record has it. Both use the menu font for the given dpi and
 * the same margins, so the room one reserves fits what the other draws.
 */
#include "present/menu_key_hints_win.h"

#include <algorithm>

#include "platform/gdi_win.h"
#include "platform/unique_resource_win.h"

namespace {

// Rounds to the nearest pixel: 28 at 144 dpi gives 42.
int Scaled(int pixels, int dpi) {
    return ::MulDiv(pixels, dpi, 96);
}

// Where the system's menus begin an item's text and end its key, and the gap between the two.
int TextLeft(int dpi) {
    return Scaled(16, dpi);
}
int KeyRightMargin(int dpi) {
    return Scaled(16, dpi);
}
int CaptionKeyGap(int dpi) {
    return Scaled(28, dpi);
}

// DT_CALCRECT measures without drawing. `format` must treat ampersands as the later drawing does,
// or the reserved width is wrong.
SIZE TextSize(HDC dc, const std::wstring& text, UINT format) {
    RECT rect{};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                format | DT_SINGLELINE | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

const MenuKeyHints::Item* MenuKeyHints::ItemOf(ULONG_PTR data) const {
    for (const Item& item : m_items) {
        if (reinterpret_cast<ULONG_PTR>(&item) == data) {
            return &item;
        }
    }
    return nullptr;
}

bool MenuKeyHints::Show(HMENU menu, UINT id, const std::wstring& hint, int impliedKeyAt) {
    wchar_t caption[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = caption;
    info.cch = static_cast<UINT>(std::size(caption));
    if (!::GetMenuItemInfoW(menu, id, FALSE, &info)) {
        return false;
    }
    // A std::list does not move its elements as it grows, so the address given to the menu below
    // stays good.
    Item& item = m_items.emplace_back();
    item.caption = caption;
    // "Select All" with 7 becomes "Select &All". The default -1, an index past the end or a
    // caption with its own ampersand changes nothing.
    if (impliedKeyAt >= 0 && static_cast<std::size_t>(impliedKeyAt) < item.caption.size() &&
        item.caption.find(L'&') == std::wstring::npos) {
        item.caption.insert(static_cast<std::size_t>(impliedKeyAt), 1, L'&');
    }
    item.hint = hint;
    // The caption stays the item's string; only the drawing is the window's.
    MENUITEMINFOW drawn{};
    drawn.cbSize = sizeof(drawn);
    drawn.fMask = MIIM_FTYPE | MIIM_DATA;
    drawn.fType = MFT_OWNERDRAW;
    drawn.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
    return ::SetMenuItemInfoW(menu, id, FALSE, &drawn) != FALSE;
}

bool MenuKeyHints::Measure(MEASUREITEMSTRUCT& measure, int dpi) const {
    const Item* item = measure.CtlType == ODT_MENU ? ItemOf(measure.itemData) : nullptr;
    if (!item) {
        return false;
    }
    // WM_MEASUREITEM brings no device context, so the screen's serves for measuring.
    const WindowDc screen(nullptr);
    const UniqueFont font = CreateSystemFont(SystemFont::Menu, dpi);
    const SelectedObject selected(screen.Get(), font.Get());
    const SIZE caption = TextSize(screen.Get(), item->caption, 0);
    const SIZE hint = TextSize(screen.Get(), item->hint, DT_NOPREFIX);
    measure.itemWidth = static_cast<UINT>(TextLeft(dpi) + caption.cx + CaptionKeyGap(dpi) +
                                          hint.cx + KeyRightMargin(dpi));
    // Two scaled pixels above and below the text: at 96 dpi a caption 15 high gives 19, and 16 is
    // the least.
    measure.itemHeight =
        static_cast<UINT>(std::max<LONG>(caption.cy + Scaled(4, dpi), Scaled(16, dpi)));
    return true;
}

bool MenuKeyHints::Draw(const DRAWITEMSTRUCT& draw, int dpi) const {
    const Item* item = draw.CtlType == ODT_MENU ? ItemOf(draw.itemData) : nullptr;
    if (!item) {
        return false;
    }
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool grey = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    ::FillRect(draw.hDC, &draw.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const UniqueFont font = CreateSystemFont(SystemFont::Menu, dpi);
    const SelectedObject chosen(draw.hDC, font.Get());
    ::SetBkMode(draw.hDC, TRANSPARENT);
    ::SetTextColor(draw.hDC, ::GetSysColor(grey       ? COLOR_GRAYTEXT
                                           : selected ? COLOR_HIGHLIGHTTEXT
                                                      : COLOR_MENUTEXT));
    // Both texts share this rectangle, one aligned left and one right; the gap counted in Measure
    // keeps them apart.
    RECT text = draw.rcItem;
    text.left += TextLeft(dpi);
    text.right -= KeyRightMargin(dpi);
    // The access key's mark shows as the system shows it: only once the keyboard is in use.
    const UINT prefix = (draw.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    ::DrawTextW(draw.hDC, item->caption.c_str(), static_cast<int>(item->caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
    ::DrawTextW(draw.hDC, item->hint.c_str(), static_cast<int>(item->hint.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    return true;
}
