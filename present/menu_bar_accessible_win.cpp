/*
 * Describes a menu bar through IAccessible as one object, its items being child numbers from 1 and
 * the bar itself CHILDID_SELF. No picture of the bar is kept: a query that depends on the items
 * fetches a fresh SkinMenuBarView through Look and checks the child number against it, because the
 * bar may have changed since the client last counted. Once the window is gone the child count is
 * zero and no item number is valid. Opening an item goes out through the second callback given at
 * creation.
 */
#include "present/menu_bar_accessible_win.h"

#include <cwctype>
#include <string>

#include "present/skin_menu_bar_win.h"

namespace {

// An item's caption as read aloud: the access key's marker gone, "&&" kept as one "&".
std::wstring SpokenCaption(const std::wstring& caption) {
    std::wstring spoken;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the "&" and keeps whatever follows it, so "&Save && Close" becomes "Save & Close".
        // A lone "&" at the very end has nothing to mark and is kept.
        if (caption[i] == L'&' && i + 1 < caption.size()) {
            ++i;
        }
        spoken.push_back(caption[i]);
    }
    return spoken;
}

// Returns the character as the caption has it, case unchanged, or 0 when none is marked; a doubled
// "&" is stepped over as a pair.
wchar_t AccessKeyOf(const std::wstring& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == L'&') {
            if (caption[i + 1] != L'&') {
                return caption[i + 1];
            }
            ++i;
        }
    }
    return 0;
}

// The string belongs to whoever receives it, to be freed with SysFreeString. It is null when
// memory runs out.
BSTR NewBstr(const std::wstring& text) {
    return ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

class MenuBarAccessible final : public IAccessible {
public:
    MenuBarAccessible(HWND window, SkinMenuBarLookup view, SkinMenuBarOpener open)
        : m_window(window), m_view(view), m_open(open) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three. The reference added below belongs to the caller.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ::InterlockedIncrement(&m_references); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the members are gone after `delete this`.
        const LONG left = ::InterlockedDecrement(&m_references);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: the properties are read through IAccessible itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE
    Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) {
            return E_POINTER;
        }
        // The parent is the window's own accessible object, which comes with a reference for the
        // caller to release.
        return ::AccessibleObjectFromWindow(m_window, static_cast<DWORD>(OBJID_WINDOW),
                                            IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) {
            return E_POINTER;
        }
        // A bar that cannot be looked up counts as having no children; it is not reported as an
        // error.
        SkinMenuBarView view;
        *count = Look(view) ? static_cast<long>(view.itemsOnScreen.size()) : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
        // The items are simple elements of this object, named by their child numbers.
        if (!child) {
            return E_POINTER;
        }
        *child = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) {
            return E_POINTER;
        }
        *name = nullptr;
        // Answered before any lookup, so the bar keeps its name even when its view cannot be had.
        if (IsSelf(child)) {
            *name = NewBstr(L"Application");  // the system's name for a window's menu bar
            return S_OK;
        }
        const int item = ItemOf(child);
        SkinMenuBarView view;
        // Look has to come first, since it fills the view whose size the item is checked against;
        // the menu's text is read only for an item in range.
        if (!Look(view) || item < 0 || item >= static_cast<int>(view.itemsOnScreen.size())) {
            return E_INVALIDARG;
        }
        *name = NewBstr(SpokenCaption(MenuItemText(view.menu, item)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return Nothing(value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* description) override {
        return Nothing(description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) {
            return E_POINTER;
        }
        if (!IsSelf(child) && !ValidItem(child)) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        role->lVal = IsSelf(child) ? ROLE_SYSTEM_MENUBAR : ROLE_SYSTEM_MENUITEM;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) {
            return E_POINTER;
        }
        if (!IsSelf(child) && !ValidItem(child)) {
            return E_INVALIDARG;
        }
        state->vt = VT_I4;
        // The bar itself starts with no state; invisibility is added below to bar and items alike,
        // following the window.
        state->lVal = IsSelf(child) ? 0 : STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HASPOPUP;
        if (!::IsWindowVisible(m_window)) {
            state->lVal |= STATE_SYSTEM_INVISIBLE;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return Nothing(help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) {
            *file = nullptr;
        }
        if (topic) {
            *topic = 0;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        if (!shortcut) {
            return E_POINTER;
        }
        *shortcut = nullptr;
        if (IsSelf(child)) {
            return S_FALSE;
        }
        const int item = ItemOf(child);
        SkinMenuBarView view;
        if (!Look(view) || item < 0 || item >= static_cast<int>(view.itemsOnScreen.size())) {
            return E_INVALIDARG;
        }
        // "&file" gives f and is announced as "Alt+F". An item without a marked key gets S_FALSE
        // and a null string.
        const wchar_t key = AccessKeyOf(MenuItemText(view.menu, item));
        if (!key) {
            return S_FALSE;
        }
        *shortcut = NewBstr(std::wstring(L"Alt+") +
                            static_cast<wchar_t>(std::towupper(static_cast<wint_t>(key))));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) {
            return E_POINTER;
        }
        // An empty variant with S_FALSE says that no item has the focus; the selection is answered
        // the same way.
        focus->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) {
            return E_POINTER;
        }
        selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!action) {
            return E_POINTER;
        }
        *action = nullptr;
        if (IsSelf(child)) {
            return S_FALSE;
        }
        // An item past the end is refused here, so "Open" is offered just for items that
        // accDoDefaultAction would accept.
        if (!ValidItem(child)) {
            return E_INVALIDARG;
        }
        *action = NewBstr(L"Open");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE
    accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!left || !top || !width || !height) {
            return E_POINTER;
        }
        SkinMenuBarView view;
        // An empty bar has to be turned away here, because front() below needs at least one item.
        if (!Look(view) || view.itemsOnScreen.empty()) {
            return E_FAIL;
        }
        RECT place = view.itemsOnScreen.front();
        if (IsSelf(child)) {
            // The bar's extent is the box around its items, not the window's width: items at 10 to
            // 50 and 50 to 90 give left 10 and width 80.
            for (const RECT& item : view.itemsOnScreen) {
                ::UnionRect(&place, &place, &item);
            }
        } else {
            const int item = ItemOf(child);
            if (item < 0 || item >= static_cast<int>(view.itemsOnScreen.size())) {
                return E_INVALIDARG;
            }
            place = view.itemsOnScreen[static_cast<std::size_t>(item)];
        }
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (!end) {
            return E_POINTER;
        }
        end->vt = VT_EMPTY;
        SkinMenuBarView view;
        if (!Look(view)) {
            return E_FAIL;
        }
        const long count = static_cast<long>(view.itemsOnScreen.size());
        long to = 0;
        switch (direction) {
            case NAVDIR_FIRSTCHILD:
                // Items have no children of their own, so from an item this gives 0, which the
                // range check below turns into S_FALSE.
                to = IsSelf(start) ? 1 : 0;
                break;
            case NAVDIR_LASTCHILD:
                to = IsSelf(start) ? count : 0;
                break;
            case NAVDIR_NEXT:
            case NAVDIR_RIGHT:
                // The bar has no siblings here, so moving sideways from it leads nowhere.
                to = IsSelf(start) ? 0 : start.lVal + 1;
                break;
            case NAVDIR_PREVIOUS:
            case NAVDIR_LEFT:
                to = IsSelf(start) ? 0 : start.lVal - 1;
                break;
            default:
                return E_INVALIDARG;
        }
        // Catches the 0 used above for "nowhere", an empty bar, and both ends: with three items,
        // next from 3 gives 4 and previous from 1 gives 0. The variant is still empty at this
        // point.
        if (to < 1 || to > count) {
            return S_FALSE;
        }
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        if (!hit) {
            return E_POINTER;
        }
        hit->vt = VT_EMPTY;
        SkinMenuBarView view;
        if (!Look(view)) {
            return S_FALSE;
        }
        for (std::size_t i = 0; i < view.itemsOnScreen.size(); ++i) {
            // PtInRect leaves out the right and bottom edges, so a point on the border of two
            // touching items belongs to the second. The index becomes a child number by adding
            // one.
            if (::PtInRect(&view.itemsOnScreen[i], {x, y})) {
                hit->vt = VT_I4;
                hit->lVal = static_cast<long>(i) + 1;
                return S_OK;
            }
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (IsSelf(child) || !ValidItem(child)) {
            return E_INVALIDARG;
        }
        // S_OK says that the request was passed on, not that the menu is already showing.
        m_open(m_window, ItemOf(child));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The shared answer for properties this object does not supply: a null string and S_FALSE, so
    // the caller has nothing to free.
    static HRESULT Nothing(BSTR* text) {
        if (!text) {
            return E_POINTER;
        }
        *text = nullptr;
        return S_FALSE;
    }
    static bool IsSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // The bar's item for a child number (1 and up), or -1.
    int ItemOf(const VARIANT& child) const {
        // Child 1 is item 0. CHILDID_SELF, negative numbers and variants of another type give -1,
        // which callers must test before indexing.
        return child.vt == VT_I4 && child.lVal > 0 ? static_cast<int>(child.lVal) - 1 : -1;
    }
    // Does a lookup of its own and drops the view afterwards; a method that needs the rectangles
    // or the menu as well calls Look itself and checks the range there.
    bool ValidItem(const VARIANT& child) const {
        SkinMenuBarView view;
        const int item = ItemOf(child);
        return item >= 0 && Look(view) && item < static_cast<int>(view.itemsOnScreen.size());
    }
    bool Look(SkinMenuBarView& view) const {
        // The order matters: the callback is not asked about a destroyed window, and the menu is
        // tested only after the callback has filled the view. A view without a menu counts as no
        // bar.
        return ::IsWindow(m_window) && m_view(m_window, view) && view.menu;
    }

    // Starts at one, the creator's own reference; a creator that passes the object on through
    // QueryInterface still has to release this one.
    LONG m_references = 1;
    HWND m_window;
    SkinMenuBarLookup m_view;
    SkinMenuBarOpener m_open;
};

}  // namespace

IAccessible* CreateMenuBarAccessible(HWND window, SkinMenuBarLookup view, SkinMenuBarOpener open) {
    return new MenuBarAccessible(window, view, open);
}
