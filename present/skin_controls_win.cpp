/*
 * Draws push buttons, check boxes and group boxes in the skin's look by subclassing the standard
 * controls. AttachSkinControl stores a ControlState and installs the subclass; ControlMessage then
 * looks the state up for each message, does the painting itself and leaves input and checking to
 * the standard control. States are kept per thread, so a control must be attached on the thread
 * that handles its messages. When a push button gains or loses the focus, its sibling buttons are
 * asked by posted message to settle which one is the default. WM_NCDESTROY takes down all that was
 * attached.
 */
#include "present/skin_controls_win.h"

#include "platform/callback_guard_win.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/gdi_win.h"
#include "platform/text_win.h"
#include "platform/unique_resource_win.h"
#include "platform/window_states_win.h"
#include "platform/window_win.h"
#include "present/control_colors_win.h"
#include "present/drawn_access_keys_win.h"
#include "present/skin_win.h"

namespace {

constexpr UINT_PTR kControlSubclassId = 0x4D435431;  // "MCT1"
// Its presence alone marks a control as skinned; the value stored carries nothing.
constexpr wchar_t kLookProperty[] = L"Murkwell.SkinLook";
constexpr wchar_t kPictureProperty[] = L"Murkwell.Picture";

enum class Kind { PushButton, CheckBox, GroupBox };

struct ControlState {
    // Not owned: the skin must outlive the controls attached with it.
    const Skin* skin = nullptr;
    Kind kind = Kind::PushButton;
    bool hot = false;
    bool trackingLeave = false;
    // Made the default by the window (Enter presses it while the focus is in no push button).
    bool windowsDefault = false;
};
thread_local WindowStates<ControlState> tControls;

// PS_INSIDEFRAME keeps a thick edge within `rect`. `radius` goes to RoundRect as the width and
// height of the corner ellipse, so 6 rounds each corner over 3 pixels.
void RoundBox(HDC dc, const RECT& rect, COLORREF fill, COLORREF edge, int radius, int width) {
    const UniquePen pen(::CreatePen(PS_INSIDEFRAME, width, edge));
    const UniqueBrush brush(::CreateSolidBrush(fill));
    const SelectedObject selectedPen(dc, pen.Get());
    const SelectedObject selectedBrush(dc, brush.Get());
    ::RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, radius, radius);
}

// A control that was given no font answers null. The font is borrowed either way, so callers must
// not delete it.
HFONT FontOf(HWND control) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

bool ShowsFocus(HWND control) {
    return ::GetFocus() == control &&
           !(::SendMessageW(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

// A control in the same top-level window counts as another button only if its dialog code says
// push button; with the focus in an edit field or a check box the answer is Elsewhere.
FocusPlace FocusPlaceFor(HWND button) {
    const HWND focus = ::GetFocus();
    if (focus == button) {
        return FocusPlace::ThisButton;
    }
    const auto pressedByEnter = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
    if (focus && ::GetAncestor(focus, GA_ROOT) == ::GetAncestor(button, GA_ROOT) &&
        (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & pressedByEnter)) {
        return FocusPlace::AnotherButton;
    }
    return FocusPlace::Elsewhere;
}

// What the window gives static text on it: the background behind check boxes and frames.
HBRUSH BackgroundBrush(HWND control, HDC dc) {
    // The parent may set colours in `dc` while answering, so the painters choose their text colour
    // after this call. The brush remains the parent's and is not deleted here.
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(::GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(control)));
    return brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE);
}

HICON PictureOf(HWND button) {
    return static_cast<HICON>(::GetPropW(button, kPictureProperty));
}

// 0 x 0 for no picture.
SIZE PictureSize(HICON picture) {
    ICONINFO info{};
    if (!picture || !::GetIconInfo(picture, &info)) {
        return {0, 0};
    }
    // GetIconInfo makes new bitmaps that the caller has to delete, hence the two owners. A
    // monochrome icon has no colour bitmap; its 32 x 64 mask then counts as 32 x 32.
    const UniqueBitmap colour(info.hbmColor);
    const UniqueBitmap mask(info.hbmMask);
    BITMAP bitmap{};
    ::GetObjectW(colour ? colour.Get() : mask.Get(), sizeof(bitmap), &bitmap);
    // A monochrome icon's mask holds the picture and its mask one above the other.
    return {bitmap.bmWidth, colour ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// Measures the caption with the font `dc` has selected: the button's.
ButtonFace FaceOf(HDC dc,
                  const std::wstring& caption,
                  HICON picture,
                  const RECT& area,
                  bool pressed,
                  int dpi) {
    const SIZE pictureSize = PictureSize(picture);
    // Starts at zero, so after measuring, right and bottom are the width and height, and an empty
    // caption counts as 0 x 0.
    RECT measure{};
    if (!caption.empty()) {
        ::DrawTextW(dc, caption.c_str(), -1, &measure, DT_SINGLELINE | DT_CALCRECT);
    }
    ButtonFaceInput input;
    input.area = {area.left, area.top, area.right, area.bottom};
    input.dpi = dpi;
    input.pressed = pressed;
    input.pictureWidth = pictureSize.cx;
    input.pictureHeight = pictureSize.cy;
    input.captionWidth = measure.right;
    input.captionHeight = measure.bottom;
    return LayOutButtonFace(input);
}

// CaptionOnly leaves the switch for the last return, the one placing that shortens a caption too
// wide for its box with an ellipsis.
UINT CaptionPlacing(ButtonArrangement arrangement) {
    switch (arrangement) {
        case ButtonArrangement::PictureBeside:
            return DT_LEFT | DT_VCENTER;
        case ButtonArrangement::PictureAbove:
            return DT_CENTER | DT_TOP;
        case ButtonArrangement::CaptionOnly:
            break;
    }
    return DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
}

void PaintPushButton(HWND button, HDC dc, const RECT& area, const ControlState& state) {
    const SkinPalette& colours = state.skin->Palette();
    const LRESULT buttonState = ::SendMessageW(button, BM_GETSTATE, 0, 0);
    const bool enabled = ::IsWindowEnabled(button) != FALSE;
    // The state is masked with `enabled` so that a disabled button is not drawn or laid out as
    // held down.
    const bool pressed = enabled && (buttonState & BST_PUSHED);
    const bool isDefault = LooksLikeTheDefault(FocusPlaceFor(button), state.windowsDefault);
    const bool focused = ShowsFocus(button);

    ::FillRect(dc, &area, BackgroundBrush(button, dc));
    // A colour set for this control replaces the skin's, but only at rest: the disabled, pressed
    // and hot fills below override it.
    COLORREF fill = ControlBackColor(button).value_or(colours.controlBack);
    COLORREF edge = colours.border;
    // The first match wins: disabled, then pressed, then hot, then default or focused. The edge's
    // thickness is chosen apart from this, so a hot default button has the hot fill and still its
    // thick edge.
    if (!enabled) {
        fill = colours.disabledBack;
        edge = colours.disabledBorder;
    } else if (pressed) {
        fill = colours.pressed;
        edge = colours.accent;
    } else if (state.hot) {
        fill = colours.hot;
        edge = colours.accent;
    } else if (isDefault || focused) {
        edge = colours.accent;
    }
    // At least one pixel, so that the lines do not vanish at a small scale.
    const int unit = std::max(1, ScaleToWindow(1, button));
    RECT box = area;
    ::InflateRect(&box, -unit, -unit);
    // The default button has the thick edge; the focus has its own mark, a dotted ring inside
    // the edge, so that the two (and the hover) can be told apart.
    RoundBox(dc, box, fill, edge, ScaleToWindow(6, button), isDefault && enabled ? 2 * unit : unit);
    if (focused && enabled) {
        // DrawFocusRect inverts, so drawing the same rectangle twice would wipe it out; each pass
        // therefore moves one pixel inward. With a unit of 2 the rings lie 6 and 7 pixels inside
        // the box.
        RECT ring = box;
        ::InflateRect(&ring, -3 * unit, -3 * unit);
        // The ring inverts what lies under it; as thick as the edge at this DPI.
        for (int i = 0; i < unit; ++i) {
            ::DrawFocusRect(dc, &ring);
            ::InflateRect(&ring, -1, -1);
        }
    }

    const SelectedObject selectedFont(dc, FontOf(button));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, enabled ? colours.text : colours.disabledText);
    const HICON picture = PictureOf(button);
    const std::wstring caption = CaptionAsDrawn(button);
    // The caption is measured with the font selected above, so that selection has to come first.
    const ButtonFace face = FaceOf(dc, caption, picture, area, pressed, WindowDpi(button));
    if (face.arrangement != ButtonArrangement::CaptionOnly) {
        ::DrawIconEx(dc, face.picture.left, face.picture.top, picture, face.picture.Width(),
                     face.picture.Height(), 0, nullptr, DI_NORMAL);
    }
    RECT text = ToRect(face.caption);
    // The access key's letter is always underlined, as the skin's menu bar underlines its own:
    // a person sees which key reaches the button before reaching for it.
    ::DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | CaptionPlacing(face.arrangement));
}

void PaintCheckBox(HWND checkBox, HDC dc, const RECT& area, const ControlState& state) {
    const SkinPalette& colours = state.skin->Palette();
    const bool enabled = ::IsWindowEnabled(checkBox) != FALSE;
    const LRESULT check = ::SendMessageW(checkBox, BM_GETCHECK, 0, 0);
    const bool pressed = enabled && (::SendMessageW(checkBox, BM_GETSTATE, 0, 0) & BST_PUSHED);
    ::FillRect(dc, &area, BackgroundBrush(checkBox, dc));

    const int unit = std::max(1, ScaleToWindow(1, checkBox));
    const int size = ScaleToWindow(14, checkBox);
    // Centres the box on the height: 14 pixels in an area 20 high start at 3.
    const int top = (area.top + area.bottom - size) / 2;
    const RECT box{area.left + unit, top, area.left + unit + size, top + size};
    COLORREF fill = colours.controlBack;
    COLORREF edge = state.hot || pressed ? colours.accent : colours.border;
    if (!enabled) {
        fill = colours.disabledBack;
        edge = colours.disabledBorder;
    } else if (check == BST_CHECKED) {
        fill = state.hot ? colours.captionButtonHot : colours.accent;
        edge = fill;
    } else if (pressed) {
        fill = colours.pressed;
    }
    RoundBox(dc, box, fill, edge, ScaleToWindow(4, checkBox), unit);
    if (check == BST_CHECKED || check == BST_INDETERMINATE) {
        const UniquePen pen(
            ::CreatePen(PS_SOLID, 2 * unit, enabled ? colours.accentText : colours.disabledText));
        const SelectedObject selectedPen(dc, pen.Get());
        const int s = size;
        // A tick for checked; for the indeterminate state a level bar that stops a quarter of the
        // box short of either side.
        if (check == BST_CHECKED) {
            // Corners in fourteenths of the box: at 14 pixels they lie at (3,7), (6,10) and (11,4)
            // from its top left, at 28 at twice that. Multiplying before dividing keeps the
            // fractions from being cut to zero.
            const POINT tick[] = {{box.left + s * 3 / 14, box.top + s * 7 / 14},
                                  {box.left + s * 6 / 14, box.top + s * 10 / 14},
                                  {box.left + s * 11 / 14, box.top + s * 4 / 14}};
            ::Polyline(dc, tick, 3);
        } else {
            ::MoveToEx(dc, box.left + s / 4, box.top + s / 2, nullptr);
            ::LineTo(dc, box.right - s / 4, box.top + s / 2);
        }
    }

    RECT text{box.right + ScaleToWindow(6, checkBox), area.top, area.right, area.bottom};
    const std::wstring caption = CaptionAsDrawn(checkBox);
    const SelectedObject selectedFont(dc, FontOf(checkBox));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, enabled ? colours.text : colours.disabledText);
    // Its access key underlined always, as a button's is.
    ::DrawTextW(dc, caption.c_str(), -1, &text,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    if (ShowsFocus(checkBox)) {
        // A copy, since DT_CALCRECT overwrites the rectangle it is given.
        RECT measure = text;
        ::DrawTextW(dc, caption.c_str(), -1, &measure, DT_SINGLELINE | DT_CALCRECT);
        // The ring is centred on the height as the caption is, one unit larger all round. A
        // caption cut short by the ellipsis measures wider than its room, so the width is held to
        // the text's right end. A text 15 high in an area 21 high, with a unit of 1, gives a top
        // of 2 and a bottom of 19.
        RECT focus{text.left - unit,
                   (area.top + area.bottom - (measure.bottom - measure.top)) / 2 - unit,
                   std::min(text.right, text.left + (measure.right - measure.left)) + unit, 0};
        focus.bottom = focus.top + (measure.bottom - measure.top) + 2 * unit;
        ::SetTextColor(dc, colours.text);
        ::DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HWND group, HDC dc, const RECT& area, const ControlState& state) {
    const SkinPalette& colours = state.skin->Palette();
    const SelectedObject selectedFont(dc, FontOf(group));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int unit = std::max(1, ScaleToWindow(1, group));
    RECT frame = area;
    frame.top += metrics.tmHeight / 2;
    ::FillRect(dc, &area, BackgroundBrush(group, dc));
    RoundBox(dc, frame, colours.face, colours.border, ScaleToWindow(8, group), unit);
    const std::wstring caption = TextOfWindow(group);
    if (!caption.empty()) {
        RECT text{area.left + ScaleToWindow(10, group), area.top, area.right,
                  area.top + metrics.tmHeight};
        RECT measure = text;
        ::DrawTextW(dc, caption.c_str(), -1, &measure, DT_SINGLELINE | DT_CALCRECT);
        // A strip in the face colour, four units wider than the text on both sides, breaks the
        // frame's top edge behind the caption. It has to come after the frame and before the text.
        RECT back{measure.left - 4 * unit, measure.top, measure.right + 4 * unit, measure.bottom};
        FillSolid(dc, back, colours.face);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, colours.skinLabelText);
        ::DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
}

void Paint(HWND control, HDC dc, const ControlState& state) {
    RECT area{};
    ::GetClientRect(control, &area);
    if (area.right <= 0 || area.bottom <= 0) {
        return;
    }
    // Drawn off screen first so that a state change never flickers.
    const UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    // Made to match `dc`, not the memory DC: a new memory DC holds a monochrome bitmap, and a
    // match for that would have no colours.
    const UniqueBitmap bitmap(::CreateCompatibleBitmap(dc, area.right, area.bottom));
    // Declared last and so destroyed first, while the bitmap and its DC still exist.
    const SelectedObject selected(memory.Get(), bitmap.Get());
    switch (state.kind) {
        case Kind::PushButton:
            PaintPushButton(control, memory.Get(), area, state);
            break;
        case Kind::CheckBox:
            PaintCheckBox(control, memory.Get(), area, state);
            break;
        case Kind::GroupBox:
            PaintGroupBox(control, memory.Get(), area, state);
            break;
    }
    ::BitBlt(dc, 0, 0, area.right, area.bottom, memory.Get(), 0, 0, SRCCOPY);
}

// RDW_UPDATENOW has the control painted before this returns, instead of when the message queue
// next runs dry.
void Repaint(HWND control) {
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Asks a push button to settle whether it is the default, once the focus has moved: the dialog
// manager sets the buttons' styles after the focus messages, so what they would decide is
// overruled.
UINT SettleDefaultMessage() {
    // A registered message has a number of its own, clear of those the button class uses, and
    // stays the same for the whole run.
    static const UINT message = ::RegisterWindowMessageW(L"Murkwell.SettleDefault");
    return message;
}

// Goes through the direct children of `parent` only. Those without a state on this thread are
// passed over, as are check boxes and group boxes. Posting lets the focus change under way finish
// before a button decides.
void AskButtonsToSettle(HWND parent) {
    for (HWND sibling = ::GetWindow(parent, GW_CHILD); sibling;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        const ControlState* siblingState = tControls.Find(sibling);
        if (siblingState && siblingState->kind == Kind::PushButton) {
            ::PostMessageW(sibling, SettleDefaultMessage(), 0, 0);
        }
    }
}

// The button that looks like the default carries the default style, so that Enter presses what
// the eye sees; every other push button gives the style up.
void SettleDefault(HWND button, const ControlState& state) {
    const LONG style = ::GetWindowLongW(button, GWL_STYLE);
    const LONG type = style & BS_TYPEMASK;
    // Other button types are left alone, since writing a push button's type over theirs would
    // change what they are.
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) {
        return;
    }
    const LONG wanted = LooksLikeTheDefault(FocusPlaceFor(button), state.windowsDefault)
                            ? BS_DEFPUSHBUTTON
                            : BS_PUSHBUTTON;
    // BM_SETSTYLE takes the low word of the style, so the other low bits are kept and only the
    // type is replaced: 0x2001 becomes 0x2000 when the button stops being the default. Nothing is
    // sent when the type is already right.
    if (type != wanted) {
        ::SendMessageW(button, BM_SETSTYLE, (style & 0xFFFF & ~BS_TYPEMASK) | wanted, FALSE);
    }
    Repaint(button);
}

// Declared ahead because ControlMessage removes the subclass by this function's address, while the
// function itself calls ControlMessage.
LRESULT CALLBACK ControlSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// BeginPaint also marks the control as painted; without it the system would keep sending WM_PAINT.
void PaintNow(HWND control, const ControlState& state) {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(control, &paint);
    Paint(control, dc, state);
    ::EndPaint(control, &paint);
}

// Hot while the pointer is over the control (a group box never is).
void FollowPointer(HWND control, ControlState& state, UINT message) {
    if (message == WM_MOUSELEAVE) {
        state.hot = false;
        state.trackingLeave = false;
        Repaint(control);
    } else if (!state.hot && state.kind != Kind::GroupBox) {
        // Reached only on the first move over the control, so further moves cause no repaint. A
        // request for WM_MOUSELEAVE serves once, so it is made anew each time the control turns
        // hot.
        state.hot = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, control, 0};
        state.trackingLeave = ::TrackMouseEvent(&track) != FALSE;
        Repaint(control);
    }
}

LRESULT ControlMessage(HWND control,
                       UINT message,
                       WPARAM wParam,
                       LPARAM lParam,
                       UINT_PTR id,
                       DWORD_PTR) {
    ControlState* found = tControls.Find(control);
    // No state is found once WM_NCDESTROY has dropped it; the message then goes on unchanged.
    if (!found) {
        return ::DefSubclassProc(control, message, wParam, lParam);
    }
    ControlState& state = *found;
    if (state.kind == Kind::PushButton) {
        // The number is known only at run time, so it cannot be a case label below.
        if (message == SettleDefaultMessage()) {
            SettleDefault(control, state);
            return 0;
        }
        // Does not return: the message goes on to the switch, where the button handles it and is
        // repainted.
        if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
            AskButtonsToSettle(::GetParent(control));
        }
    }
    switch (message) {
        // Not passed on, or the standard control would paint its own look over the skin's.
        case WM_PAINT:
            PaintNow(control, state);
            return 0;
        // The caller supplies the DC here, so there is no BeginPaint.
        case WM_PRINTCLIENT:
            Paint(control, reinterpret_cast<HDC>(wParam), state);
            return 0;
        case WM_ERASEBKGND:
            // Paint covers the whole client area, and erasing first would only flicker.
            return 1;
        case WM_MOUSEMOVE:
        case WM_MOUSELEAVE:
            FollowPointer(control, state, message);
            break;
        // The button draws itself straight away on these; the skin draws over it at once.
        case BM_SETSTATE:
        case BM_SETCHECK:
        case BM_SETSTYLE:
        case BM_CLICK:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CAPTURECHANGED:
        case WM_UPDATEUISTATE: {
            const LRESULT result = ::DefSubclassProc(control, message, wParam, lParam);
            // The standard handling can run the window's click handler, which may destroy the
            // control and `state` with it. So nothing after the call reads `state`, and a window
            // that is gone is not repainted.
            if (::IsWindow(control)) {
                Repaint(control);
            }
            return result;
        }
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(control, ControlSubclassProc, id);
            ::RemovePropW(control, kLookProperty);
            ::RemovePropW(control, kPictureProperty);
            // `state` refers to freed memory from here on; the call after the switch uses only the
            // arguments.
            tControls.Forget(control);
            break;
    }
    return ::DefSubclassProc(control, message, wParam, lParam);
}

LRESULT CALLBACK ControlSubclassProc(HWND control,
                                     UINT message,
                                     WPARAM wParam,
                                     LPARAM lParam,
                                     UINT_PTR id,
                                     DWORD_PTR data) {
    return GuardSubclassProc("a skinned control", ControlMessage, control, message, wParam, lParam,
                             id, data);
}

}  // namespace

void AttachSkinControl(HWND control, const Skin& skin) {
    // A second call changes nothing, so a control keeps the skin it was first given.
    if (HasSkinLook(control)) {
        return;
    }
    Kind kind;
    switch (KindOfControl(control)) {
        case ControlKind::CommandButton:
            kind = Kind::PushButton;
            break;
        case ControlKind::CheckBox:
            kind = Kind::CheckBox;
            break;
        case ControlKind::Frame:
            kind = Kind::GroupBox;
            break;
        // Other kinds of control keep their standard look: no state, property or subclass is set.
        default:
            return;
    }
    auto state = std::make_unique<ControlState>(ControlState{&skin, kind});
    // Noted now because SettleDefault later rewrites the style as the focus moves, and the
    // window's own choice could no longer be read from it.
    state->windowsDefault = kind == Kind::PushButton && (::GetWindowLongW(control, GWL_STYLE) &
                                                         BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // The state goes in before the subclass, which looks it up from its first message on. `state`
    // is empty after the move.
    tControls.Adopt(control, std::move(state));
    ::SetPropW(control, kLookProperty, reinterpret_cast<HANDLE>(1));
    ::SetWindowSubclass(control, ControlSubclassProc, kControlSubclassId, 0);
    ::InvalidateRect(control, nullptr, TRUE);
}

bool HasSkinLook(HWND control) {
    return ::GetPropW(control, kLookProperty) != nullptr;
}

// The property holds the bare handle, so the icon must last as long as the button shows it.
// Painting reads it afresh, so it may be set before or after AttachSkinControl.
void SetButtonPicture(HWND button, HICON picture) {
    ::SetPropW(button, kPictureProperty, picture);
    // The standard look shows it too, beside the caption.
    ::SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture));
    ::InvalidateRect(button, nullptr, TRUE);
}

// Runs the layout that painting uses, without drawing. Only `dpi` is the caller's choice; the
// area, font and pressed state are the button's at this moment.
ButtonFace SkinnedButtonFace(HWND button, int dpi) {
    RECT area{};
    ::GetClientRect(button, &area);
    const WindowDc dc(button);
    const SelectedObject selectedFont(dc.Get(), FontOf(button));
    const bool pressed = (::SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    return FaceOf(dc.Get(), TextOfWindow(button), PictureOf(button), area,
                  pressed && ::IsWindowEnabled(button), dpi);
}
