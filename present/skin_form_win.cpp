/*
 * Dresses a window's existing controls in the skin: recolours them, attaches the skin's painting
 * and covers plain labels with skin labels. SkinForm colours first and then attaches the looks;
 * ReplaceLabels is a separate pass. That pass depends on the hidden label made by
 * CreateSkinLabelTemplate, whose parent decides which labels are covered and whose identifier
 * starts the numbering of the new ones.
 */
#include "present/skin_form_win.h"

#include <commctrl.h>

#include <vector>

#include "platform/text_win.h"
#include "platform/window_win.h"
#include "present/control_colors_win.h"
#include "present/high_contrast_win.h"
#include "present/skin_controls_win.h"
#include "present/skin_frame_win.h"
#include "present/skin_label_win.h"
#include "present/skin_rules.h"
#include "present/skin_win.h"

namespace {

// Starting from the template's 0x7000, the first new label gets 0x7001. A later pass that finds
// 0x7003 in use goes on at 0x7004, so identifiers do not collide.
int HighestSkinLabelId(const std::vector<HWND>& controls) {
    int highest = kSkinLabelTemplateId;
    for (const HWND control : controls) {
        if (WindowClassOf(control) == kSkinLabelClass) {
            highest = std::max(highest, ::GetDlgCtrlID(control));
        }
    }
    return highest;
}

}  // namespace

void ApplySkin(HWND window, const Skin& skin) {
    for (const HWND child : ControlsOf(window)) {
        AttachSkinControl(child, skin);
    }
    AttachSkinFrame(window, skin);
}

void ColourForm(HWND window, const Skin& skin) {
    const auto back = skin.Colour(2);
    const auto text = skin.Colour(3);
    const auto panel = skin.Colour(4);
    // All three colours are needed: if the skin lacks one, nothing is coloured and no list or
    // status bar is made to follow the contrast.
    if (!back || !text || !panel) {
        return;
    }
    ColorControls(window, *back, *text, *panel);
    for (const HWND control : ControlsOf(window)) {
        if (KindOfControl(control) == ControlKind::ListView) {
            FollowContrast(control, skin);
        } else if (KindOfControl(control) == ControlKind::StatusBar) {
            FollowContrastInStatusBar(control, skin);
        }
    }
}

void SkinForm(HWND window, const Skin& skin) {
    ColourForm(window, skin);
    ApplySkin(window, skin);
}

void ReplaceLabels(HWND window) {
    const HWND templateLabel = ::GetDlgItem(window, kSkinLabelTemplateId);
    const HWND templateContainer = templateLabel ? ::GetParent(templateLabel) : nullptr;
    if (!templateContainer) {
        return;
    }
    // Listed before any skin label is made, so the loop below never meets its own new windows and
    // each index still matches `described`.
    const std::vector<HWND> controls = ControlsOf(window);
    std::vector<ControlOnWindow> described;
    described.reserve(controls.size());
    for (const HWND control : controls) {
        described.push_back(
            {KindOfControl(control), reinterpret_cast<std::uintptr_t>(::GetParent(control))});
    }
    int nextId = HighestSkinLabelId(controls) + 1;
    for (const std::size_t index :
         LabelsToReplace(described, reinterpret_cast<std::uintptr_t>(templateContainer))) {
        const HWND label = controls[index];
        // The new label becomes a child of the container, so the screen rectangle has to be turned
        // into that container's client pixels.
        RECT rect{};
        ::GetWindowRect(label, &rect);
        ::MapWindowPoints(nullptr, templateContainer, reinterpret_cast<POINT*>(&rect), 2);
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0));
        const HWND skinLabel =
            CreateSkinLabel(templateContainer, nextId++, TextOfWindow(label), rect,
                            (::GetWindowLongW(label, GWL_STYLE) & WS_VISIBLE) != 0, font);
        // The skin label lies just over the plain one, which must not paint through it, and
        // under whatever lay over the plain one.
        ::SetWindowLongW(label, GWL_STYLE, ::GetWindowLongW(label, GWL_STYLE) | WS_CLIPSIBLINGS);
        // SetWindowPos puts a window behind the one it is given, so naming the window above the
        // plain label slots the skin label between the two.
        const HWND above = ::GetWindow(label, GW_HWNDPREV);
        ::SetWindowPos(skinLabel, above && above != skinLabel ? above : HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Covered, it is hidden too: a screen reader would otherwise meet each caption twice.
        if (::GetWindowLongW(label, GWL_STYLE) & WS_VISIBLE) {  // its window may not show yet
            ::ShowWindow(label, SW_HIDE);
        }
    }
}

HWND CreateSkinLabelTemplate(HWND container, const RECT& rect) {
    return CreateSkinLabel(container, kSkinLabelTemplateId, L"Windowed Label", rect, false,
                           nullptr);
}
