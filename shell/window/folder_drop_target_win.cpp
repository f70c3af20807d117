/*
 * Turns a shell file drop into a list of folder paths and acts as the window's OLE drop target.
 * DragEnter decides once whether the data holds file names, DragOver repeats that answer while the
 * pointer moves, and Drop reads the names and passes the folders to the receiver. FoldersInDrop
 * needs only an HDROP, so the WM_DROPFILES route can share it.
 */
#include "shell/window/folder_drop_target_win.h"

#include <exception>

std::vector<std::wstring> FoldersInDrop(HDROP drop) {
    std::vector<std::wstring> folders;
    // The index 0xFFFFFFFF asks for the number of names instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length returned leaves out the terminating null. The second call is given size() + 1
        // because the string's own terminator has room for it.
        std::wstring name(::DragQueryFileW(drop, i, nullptr, 0), L'\0');
        if (name.empty() ||
            ::DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1)) == 0) {
            continue;
        }
        const DWORD attributes = ::GetFileAttributesW(name.c_str());
        // The failure value has every bit set, the directory bit too, so it must be ruled out
        // first or a vanished name would pass as a folder.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            folders.push_back(std::move(name));
        }
    }
    return folders;
}

bool FolderDropTarget::Register(HWND window) {
    m_window = window;
    // Older programs drop through WM_DROPFILES; OLE takes the drops of those that use it.
    ::DragAcceptFiles(window, TRUE);
    // OLE must have been initialised on this thread with OleInitialize, or the registration fails.
    // WM_DROPFILES works without it.
    return SUCCEEDED(::RegisterDragDrop(window, this));
}

void FolderDropTarget::Revoke() {
    if (m_window) {
        ::RevokeDragDrop(m_window);
        m_window = nullptr;
    }
}

HRESULT FolderDropTarget::QueryInterface(REFIID iid, void** object) {
    if (!object) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        // No AddRef is needed before handing out the pointer, as the count is fixed and Release
        // destroys nothing.
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

DWORD FolderDropTarget::EffectFor(DWORD allowed) {
    // Link and copy together give link, copy alone gives copy, and a source that allows only a
    // move gets none.
    if (allowed & DROPEFFECT_LINK) {
        return DROPEFFECT_LINK;
    }
    return allowed & DROPEFFECT_COPY ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

namespace {

FORMATETC FileNamesFormat() {
    return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

HRESULT FolderDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    FORMATETC format = FileNamesFormat();
    // Remembered because DragOver is not given the data object.
    m_offersFiles = data && data->QueryGetData(&format) == S_OK;
    *effect = m_offersFiles ? EffectFor(*effect) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT FolderDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    *effect = m_offersFiles ? EffectFor(*effect) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT FolderDropTarget::DragLeave() {
    m_offersFiles = false;
    return S_OK;
}

HRESULT FolderDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    m_offersFiles = false;
    *effect = DROPEFFECT_NONE;
    FORMATETC format = FileNamesFormat();
    STGMEDIUM medium{};
    // From a successful GetData on, the medium belongs to this method and must be released, even
    // if locking it fails. That release frees the drop, so DragFinish is not called here.
    if (!data || FAILED(data->GetData(&format, &medium))) {
        return S_OK;
    }
    std::vector<std::wstring> folders;
    if (const auto drop = static_cast<HDROP>(::GlobalLock(medium.hGlobal))) {
        folders = FoldersInDrop(drop);
        ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    *effect = EffectFor(DROPEFFECT_LINK | DROPEFFECT_COPY);
    // The source waits in its drag loop until this returns: the folders are added after,
    // by a message, so that Add's messages never hold it up.
    try {
        // Called with an empty list too, when the drop held only files or could not be locked.
        m_receiver(folders);
    } catch (const std::exception&) {
        *effect = DROPEFFECT_NONE;  // nothing may be thrown back into the source
    }
    return S_OK;
}
