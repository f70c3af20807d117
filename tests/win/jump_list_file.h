#pragma once
// Writes a jump list as the system keeps one: a compound file with a shortcut in each numbered
// stream, saved by the shell's link object, a "DestList" of its own, and whatever `raw` adds as
// it is (a damaged entry). For the tests and the benchmark; the program only ever reads them.

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "platform/com_ptr_win.h"

inline bool WriteJumpList(const std::wstring& file,
                          const std::vector<std::wstring>& targets,
                          const std::string& raw = {}) {
    ComPtr<IStorage> storage;
    if (FAILED(::StgCreateDocfile(file.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                  0, storage.Put()))) {
        return false;
    }
    const auto create = [&](const std::wstring& name, ComPtr<IStream>& stream) {
        return SUCCEEDED(storage->CreateStream(
            name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put()));
    };
    ComPtr<IStream> list;
    const std::string bookkeeping(96, '\x04');
    if (!create(L"DestList", list) || FAILED(list->Write(bookkeeping.data(), 96, nullptr))) {
        return false;
    }
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistStream> persist;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.PutVoid())) ||
        FAILED(link->QueryInterface(IID_IPersistStream, persist.PutVoid()))) {
        return false;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ComPtr<IStream> stream;
        if (FAILED(link->SetPath(targets[i].c_str())) || !create(std::to_wstring(i + 1), stream) ||
            FAILED(persist->Save(stream.Get(), TRUE))) {
            return false;
        }
    }
    if (!raw.empty()) {
        ComPtr<IStream> stream;
        if (!create(L"ff", stream) ||
            FAILED(stream->Write(raw.data(), static_cast<ULONG>(raw.size()), nullptr))) {
            return false;
        }
    }
    return true;
}
