// The folder list as a user meets it: folders dragged from another program, row pictures,
// full paths on hover, and columns that fit and keep the widths the user gives them.

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/com_ptr_win.h"
#include "tests/e2e/main_window_fixture.h"

namespace {

// File names offered as Explorer offers them: CF_HDROP in global memory.
class FileNamesData final : public IDataObject {
public:
    // Takes the names by value and moves them in. They are offered in the order given, which is
    // the order the drop test later expects in the list.
    explicit FileNamesData(std::vector<std::wstring> names) : m_names(std::move(names)) {}

    // Success hands out a counted pointer; failure must null the caller's pointer, as COM
    // requires.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count starts at 1 for the test's own hold on the object. Release only counts down and
    // never deletes, so the object has to outlive the DoDragDrop call that uses it.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }  // on the stack

    // Builds a new memory block on each call, so a target may ask repeatedly while the drag hovers
    // and again at the drop.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK) {
            return DV_E_FORMATETC;
        }
        // CF_HDROP wants every name ended by a null and the whole list by one more. The single
        // name "C:\" becomes five characters: three of text and two nulls.
        std::wstring list;
        for (const auto& name : m_names) {
            list += name;
            list.push_back(L'\0');
        }
        list.push_back(L'\0');
        // Header plus names in bytes, not characters: for those five characters, 20 + 5 * 2 = 30.
        const SIZE_T bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
        const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
        // The offset from the start of the block to the first name. It has to agree with the copy
        // to drop + 1 below, which is the first byte after the header.
        drop->pFiles = sizeof(DROPFILES);
        // Marks the names as UTF-16; without it they would be read as ANSI text and end at the
        // first zero byte.
        drop->fWide = TRUE;
        std::memcpy(drop + 1, list.data(), list.size() * sizeof(wchar_t));
        ::GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        // With no release object named, the receiver owns the block and frees it through
        // ReleaseStgMedium, so it isn't freed here.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    // tymed is a set of flags, so a caller that accepts global memory among other media is also
    // served. GetData relies on this same test, which keeps the two answers consistent.
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return format && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL)
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        // The target device pointer must be null even when the call declines, or the caller could
        // try to free a stray pointer.
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (direction != DATADIR_GET) {
            return E_NOTIMPL;
        }
        // The same format and medium that QueryGetData accepts; -1 stands for the whole content
        // rather than one page of it.
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return ::SHCreateStdEnumFmtEtc(1, &format, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    std::vector<std::wstring> m_names;
    ULONG m_references = 1;
};

// Holds the drag over the pointer's place for a few rounds of the drag loop, then lets go, as
// a hand releasing the mouse button would.
class ReleasingSource final : public IDropSource {
public:
    // Hands out the pointer without counting, since AddRef and Release return fixed numbers and
    // the object lives on the test's stack.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Calls one to five continue the drag and the sixth drops. The button state is ignored, so no
    // real mouse button has to be held. The counter is never reset: each drag needs a new source.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override {
        if (escape) {
            return DRAGDROP_S_CANCEL;
        }
        return ++m_rounds < 6 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    int m_rounds = 0;
};

class ListViewTest : public MainWindowTest {
protected:
    // The width in pixels comes back as the message result, so nothing has to be copied out of the
    // other process's memory.
    int ColumnWidth(int column) const {
        return static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
    }
    void MovePointerTo(int x, int y) {
        XdoTool(L"mousemove " + std::to_wstring(x) + L" " + std::to_wstring(y));
    }
};

}  // namespace

TEST_F(ListViewTest, DroppedFoldersAreAddedInOrderAndFilesLeftOut) {
    scratch.MakeFolder(L"Tax");
    scratch.MakeFolder(L"Letters");
    scratch.WriteFile(L"notes.txt", "a file, not a folder");
    PrepareList({});
    Start();
    // DoDragDrop offers the data to the window under the pointer, so the pointer has to be over
    // the list before the drag begins.
    RECT area{};
    ::GetWindowRect(list, &area);
    ::SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);

    ComApartment com;
    FileNamesData data(
        {scratch.PathOf(L"Tax"), scratch.PathOf(L"notes.txt"), scratch.PathOf(L"Letters")});
    ReleasingSource source;
    DWORD effect = DROPEFFECT_NONE;
    // Blocks until the source ends the drag. Copy and link are both offered, so the link effect
    // checked next is the list's own choice.
    ASSERT_EQ(::DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_LINK, &effect),
              DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_LINK));

    // Letters is the last name dropped, so its message shows that the names before it have been
    // dealt with.
    ASSERT_TRUE(WaitForStatus(L"Added: " + scratch.PathOf(L"Letters")));
    EXPECT_EQ(ReadRows(list),
              (std::vector<RemoteRow>{{scratch.PathOf(L"Tax"), L"Visible", false},
                                      {scratch.PathOf(L"Letters"), L"Visible", false}}));
    EXPECT_EQ(SavedList(), (std::vector<StoredEntry>{{Scratch(L"Tax"), "Visible"},
                                                     {Scratch(L"Letters"), "Visible"}}));
}

TEST_F(ListViewTest, DroppedFolderHoldingTheProgramIsRefusedWithAddsMessage) {
    PrepareList({});
    Start();
    RECT area{};
    ::GetWindowRect(list, &area);
    ::SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    ComApartment com;
    FileNamesData data({L"C:\\"});  // the drive the program folder is on
    ReleasingSource source;
    DWORD effect = DROPEFFECT_NONE;
    ASSERT_EQ(::DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_LINK, &effect),
              DRAGDROP_S_DROP);
    // The box is answered only after DoDragDrop has returned. If the program opened it inside the
    // drop itself, the drag call would wait for an answer that comes only here.
    const SeenBox box = AnswerMessageBox(Pid(), IDOK);
    EXPECT_EQ(box.text, L"You cannot hide a folder that contains this program.");
    EXPECT_TRUE(ReadRows(list).empty());
}

TEST_F(ListViewTest, HoveringARowShowsItsFullPathOnlyWhereItIsShortened) {
    const std::string longPath =
        "C:\\Users\\Someone\\Documents\\Kestrelby Projects\\Archive 2019\\Quarterly Reports "
        "and Letters to the Tax Office";
    PrepareList({{"C:\\Tax", "Visible"}, {longPath, "Visible"}});
    Start();
    // Asked for, the text is whole; only the painting shortens it.
    EXPECT_EQ(ReadRows(list)[1].path, Widen(longPath));
    // Walks the top-level tooltip windows, each search continuing after the previous find until
    // none is left. Other programs own tooltips too, hence the process check.
    const auto visibleTip = [&]() -> HWND {
        HWND tip = nullptr;
        for (HWND candidate = nullptr;
             (candidate = ::FindWindowExW(nullptr, candidate, TOOLTIPS_CLASSW, nullptr));) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(candidate, &owner);
            if (owner == Pid() && ::IsWindowVisible(candidate) && !TextOf(candidate).empty()) {
                tip = candidate;
            }
        }
        return tip;
    };
    // "C:\Tax" is shown whole: no tip comes, however long the pointer rests on it.
    const RECT shortRow = RowRectOnScreen(list, 0);
    MovePointerTo(shortRow.left + 20, (shortRow.top + shortRow.bottom) / 2);
    MovePointerTo(shortRow.left + 24, (shortRow.top + shortRow.bottom) / 2);
    // Passing costs the full 1.5 seconds, because the absence of a tip can only be shown by
    // waiting it out.
    EXPECT_FALSE(WaitUntil([&] { return visibleTip() != nullptr; }, 1500));

    const RECT row = RowRectOnScreen(list, 1);
    MovePointerTo(row.left + 120, (row.top + row.bottom) / 2);
    MovePointerTo(row.left + 124, (row.top + row.bottom) / 2);
    HWND tip = nullptr;
    // The assignment keeps the handle of the tip that ended the wait, so the text is read from
    // that same window.
    ASSERT_TRUE(WaitUntil([&] { return (tip = visibleTip()) != nullptr; }));
    EXPECT_EQ(TextOf(tip), Widen(longPath));
}

TEST_F(ListViewTest, ColumnsFitAndTheWidthsTheUserDragsAreKept) {
    std::vector<StoredEntry> many;
    for (int i = 0; i < 60; ++i) {
        many.push_back({"C:\\Folder " + std::to_string(i), "Visible"});
    }
    PrepareList(many);
    Start();
    // Sixty rows need the vertical scroll bar; the columns then fit beside it.
    RECT client{};
    ::GetClientRect(list, &client);
    EXPECT_TRUE(::GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(::GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL);
    // The client area leaves out the scroll bar, so this sum would be too large if the columns ran
    // beneath it.
    EXPECT_LE(ColumnWidth(0) + ColumnWidth(1), client.right);

    // The user drags the divider between the two columns 60 pixels to the left.
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    RECT first{};
    ::GetWindowRect(header, &first);
    // With the header at 100 and a first column of 300, the divider is at 400 and is grabbed at
    // 399.
    first.right = first.left + ColumnWidth(0);  // the divider, with the list scrolled to its left
    const int y = (first.top + first.bottom) / 2;
    const int folderBefore = ColumnWidth(0);
    const int statusBefore = ColumnWidth(1);
    // Press, moves and release go out as one command. The pointer travels from 1 to 61 pixels left
    // of the divider, 60 in all, with a stop on the way.
    XdoTool(L"mousemove " + std::to_wstring(first.right - 1) + L" " + std::to_wstring(y) +
            L" mousedown 1 mousemove " + std::to_wstring(first.right - 30) + L" " +
            std::to_wstring(y) + L" mousemove " + std::to_wstring(first.right - 61) + L" " +
            std::to_wstring(y) + L" mouseup 1");
    // The stop on the way narrows the column by only 29 pixels, so passing 40 means the last move
    // has arrived.
    ASSERT_TRUE(WaitUntil([&] { return ColumnWidth(0) < folderBefore - 40; }));
    const int dragged = ColumnWidth(0);
    EXPECT_EQ(ColumnWidth(1), statusBefore);

    // A resize keeps them; so does a restart.
    RECT outer{};
    ::GetWindowRect(window, &outer);
    ::SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + 120, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    ::Sleep(300);
    EXPECT_NEAR(ColumnWidth(0), dragged, 1);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    // The first run has to be gone before the next starts, so that the widths compared below come
    // from what it stored.
    ASSERT_EQ(program->WaitForExit(), 0);
    program = std::make_unique<ProgramRun>(programFolder);
    AttachToWindow();
    EXPECT_NEAR(ColumnWidth(0), dragged, 1);
    EXPECT_NEAR(ColumnWidth(1), statusBefore, 1);
}

TEST_F(ListViewTest, EachRowShowsItsStateInItsPicture) {
    scratch.MakeFolder(L"Open");
    scratch.MakeFolder(L"VeiledHIDDEN123456");
    // One entry for each state on disk: present under its listed name, present under the hidden
    // name, and present under neither.
    PrepareList({{Scratch(L"Open"), "Visible"},
                 {Scratch(L"Veiled"), "Hidden"},
                 {Scratch(L"Gone"), "Visible"}});
    Start();
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list).size() == 3; }));
    ::Sleep(1500);  // the look at the disk marks the missing one
    // The picture sits between the check box and the text.
    const auto pictureColours = [&](int index) {
        // The scan covers a strip as wide as the row is high, plus 4 pixels, ending where the text
        // starts: 24 columns for a row of 20.
        RECT cell = CellRectOnScreen(list, index, 0);
        RECT row = RowRectOnScreen(list, index);
        const HDC screen = ::GetDC(nullptr);
        int veil = 0;
        int paper = 0;
        int grey = 0;
        for (int y = row.top; y < row.bottom; ++y) {
            for (int x = cell.left - (row.bottom - row.top) - 4; x < cell.left; ++x) {
                // Reads the screen itself, so the list must be uncovered. A point off the screen
                // gives CLR_INVALID, whose components are all 255 and fall in none of the three
                // ranges.
                const COLORREF colour = ::GetPixel(screen, x, y);
                const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
                // Each comparison adds 0 or 1. The ranges are bands rather than exact colours, and
                // no pixel can count in two of them.
                veil += r < 0x40 && g > 0x30 && g < 0x50 && b > 0x40 && b < 0x60;
                paper += r > 0xD0 && g > 0xB0 && g < 0xD8 && b < 0x90;
                grey += r == g && g == b && r > 0xC8 && r < 0xE8;
            }
        }
        ::ReleaseDC(nullptr, screen);
        return std::vector<int>{veil, paper, grey};
    };
    const auto open = pictureColours(0);
    const auto veiled = pictureColours(1);
    const auto gone = pictureColours(2);
    // The open folder shows paper without veil, the hidden one shows both, and the missing one
    // shows grey in place of paper. The minimum counts keep a few stray pixels from passing as a
    // picture.
    EXPECT_EQ(open[0], 0);
    EXPECT_GT(open[1], 20);
    EXPECT_GT(veiled[0], 10);
    EXPECT_GT(veiled[1], 10);
    EXPECT_EQ(gone[1], 0);
    EXPECT_GT(gone[2], 20);
}
