/*
 * Builds the menu bar and the pop-up menus from tables of captions. An item's command id is its
 * menu's base id plus its own index, and a caption of "-" stands for a separator. The bar goes
 * through each table twice: first to fill the pop-up, then to register with the key hints the
 * items that need drawing. The row menu and the repair menu take their repair items from one
 * helper, so both offer the same ones for a given state.
 */
#include "shell/window/main_menu_win.h"

#include <vector>

#include "platform/text_win.h"
#include "present/menu_access_keys.h"
#include "present/menu_key_hints_win.h"

namespace {

// The id comes from the item's stored index, not its place in the table: base 100 with index 3
// gives 103, wherever the item stands.
void AppendItem(HMENU menu, int idBase, const MenuItemText& item) {
    if (item.caption == "-") {
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        return;
    }
    ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(idBase + item.index),
                  Widen(item.caption).c_str());
}

// The repair items a row's status offers, on their own or at the foot of the row menu.
void AppendRepairItems(HMENU menu, RepairMenuState state) {
    if (state.offerVisible) {
        AppendItem(menu, IDM_ERROR_ITEM, kErrorItems[0]);
    }
    // Tested apart from the first, so a state can bring both items, one or none. Both use the same
    // base id, and their indexes tell them apart.
    if (state.offerHidden) {
        AppendItem(menu, IDM_ERROR_ITEM, kErrorItems[1]);
    }
}

}  // namespace

HMENU CreateMainMenu(MenuKeyHints& keyHints) {
    const HMENU bar = ::CreateMenu();
    for (const auto& menu : kMenuBar) {
        const HMENU popup = ::CreatePopupMenu();
        for (const auto& item : menu.items) {
            AppendItem(popup, menu.idBase, item);
        }
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                      Widen(menu.caption).c_str());
        // Each item is drawn by the window where it has a key to show beside it or a letter it
        // answers to without a mark (underlined, as a marked one is).
        std::vector<std::u16string> captions;
        // A separator keeps an empty caption here, so that captions[i] still belongs to
        // menu.items[i] below.
        for (const auto& item : menu.items) {
            const std::wstring caption = item.caption == "-" ? L"" : Widen(item.caption);
            captions.emplace_back(caption.begin(), caption.end());
        }
        // A second pass, because the implied letter of one item is worked out from the captions of
        // the whole pop-up.
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const auto id = static_cast<UINT>(menu.idBase + menu.items[i].index);
            std::wstring hint;
            for (const MenuKeyHint& keyHint : kKeyHints) {
                if (keyHint.id == static_cast<int>(id)) {
                    hint = Widen(keyHint.hint);
                }
            }
            // Position 0 is a valid letter, so only a negative result means that there is none.
            const int implied = ImpliedAccessKeyPosition(captions, i);
            if (!hint.empty() || implied >= 0) {
                keyHints.Show(popup, id, hint, implied);
            }
        }
    }
    return bar;
}

HMENU CreateRepairMenu(RepairMenuState state) {
    const HMENU popup = ::CreatePopupMenu();
    AppendRepairItems(popup, state);
    return popup;
}

HMENU CreateRowMenu(RepairMenuState state, bool anyTicked, bool canOpen) {
    const HMENU popup = ::CreatePopupMenu();
    for (const RowCommand command : kRowCommands) {
        // Only Open can be greyed; the 0 leaves the other commands enabled.
        const UINT grey = command == RowCommand::Open && !canOpen ? MF_GRAYED : 0;
        ::AppendMenuW(popup, MF_STRING | grey, static_cast<UINT_PTR>(RowCommandId(command)),
                      Widen(RowCommandCaption(command, anyTicked)).c_str());
        if (command == RowCommand::Open) {
            ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        }
    }
    ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendRepairItems(popup, state);
    return popup;
}
