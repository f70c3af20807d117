// The look Hide and Privacy Check take at where folders can still be seen: 1,000 listed
// folders against 2,000 shortcuts in a Recent folder of its own, 500 jump-list entries in ten
// jump lists, and a few registered sync roots, through the lookout the window uses. Target:
// 200 ms a look.
// Usage: exposure_bench [FOLDERS] [SHORTCUTS] [JUMP-LIST ENTRIES]

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "exposure/exposure_lookout_win.h"
#include "platform/com_ptr_win.h"
#include "platform/text_win.h"
#include "tests/win/jump_list_file.h"

namespace {

using Clock = std::chrono::steady_clock;

std::wstring TempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its path with a backslash, so the name follows directly. The process id
    // keeps runs at the same time in folders of their own.
    std::wstring folder = std::wstring(temp) + name + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// The caller passes the same link object for each shortcut: SetPath replaces the last target, and
// Save writes it to a new file.
bool MakeShortcut(IShellLinkW& link,
                  IPersistFile& file,
                  const std::wstring& at,
                  const std::wstring& target) {
    return SUCCEEDED(link.SetPath(target.c_str())) && SUCCEEDED(file.Save(at.c_str(), TRUE));
}

}  // namespace

int main(int argc, char** argv) {
    // Must be at least 1 when there are shortcuts or jump-list entries, as their targets are
    // picked modulo this count.
    const int folders = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int shortcuts = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int jumpListEntries = argc > 3 ? std::atoi(argv[3]) : 500;
    constexpr int kJumpLists = 10;
    // Declared before the COM pointers and the lookouts, so it is destroyed after them, when they
    // have let go of their objects.
    const ComApartment com;
    const std::wstring recent = TempFolder(L"exposure-bench-recent-");
    // A key of the bench's own under the current user, handed to the lookout below, so the run
    // doesn't depend on the sync roots registered on the machine.
    const std::wstring key =
        L"Software\\MurkwellBench\\SyncRootManager" + std::to_wstring(::GetCurrentProcessId());

    // These are only strings: no folder is made at these paths.
    std::vector<std::string> paths;
    for (int i = 0; i < folders; ++i) {
        paths.push_back("C:\\Users\\Ann\\Documents\\Folder " + std::to_string(i));
    }
    // Each provider gets a key such as OneDrive!S-1-5-21-1!Personal\\UserSyncRoots, with one value
    // named by the user's id that holds the root's path. The size passed is in bytes and takes in
    // the ending null.
    for (const wchar_t* provider : {L"OneDrive", L"Dropbox", L"Box"}) {
        const std::wstring root = std::wstring(L"C:\\Users\\Ann\\") + provider;
        ::RegSetKeyValueW(HKEY_CURRENT_USER,
                          (key + L"\\" + provider + L"!S-1-5-21-1!Personal\\UserSyncRoots").c_str(),
                          L"S-1-5-21-1", REG_SZ, root.c_str(),
                          static_cast<DWORD>((root.size() + 1) * sizeof(wchar_t)));
    }
    {
        // One object serves all the shortcuts, so its creation is paid once. The block releases it
        // before the looks are timed.
        ComPtr<IShellLinkW> link;
        ComPtr<IPersistFile> file;
        if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, link.PutVoid())) ||
            FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid()))) {
            std::puts("the shell's shortcut object is not there");
            return 1;
        }
        // Half point into listed folders, half elsewhere.
        for (int i = 0; i < shortcuts; ++i) {
            // Even numbers go to listed folders in turn: 6 gives folder 3. With the defaults, 0 to
            // 1998 reach each of the 1,000 folders once.
            const std::wstring target =
                i % 2 == 0 ? Widen(paths[static_cast<std::size_t>(i / 2 % folders)]) + L"\\file " +
                                 std::to_wstring(i) + L".txt"
                           : L"C:\\Elsewhere\\file " + std::to_wstring(i) + L".txt";
            MakeShortcut(*link.Get(), *file.Get(),
                         recent + L"\\file " + std::to_wstring(i) + L".txt.lnk", target);
        }
    }

    const std::wstring jumpLists = recent + L"\\AutomaticDestinations";
    ::CreateDirectoryW(jumpLists.c_str(), nullptr);
    for (int list = 0; list < kJumpLists; ++list) {
        std::vector<std::wstring> targets;
        // Deals the entries out in turn: list 3 takes 3, 13, 23 and so on up to 493, which is 50
        // entries a list by default.
        for (int i = list; i < jumpListEntries; i += kJumpLists) {
            // The step of 7 spreads the entries over the folders: entry 150 gives 1050 % 1000,
            // folder 50. As 7 and 1,000 share no factor, the 500 default entries fall on 500
            // different folders.
            targets.push_back(Widen(paths[static_cast<std::size_t>(i * 7 % folders)]) +
                              L"\\opened " + std::to_wstring(i) + L".docx");
        }
        if (!WriteJumpList(
                jumpLists + L"\\" + std::to_wstring(list) + L"bench.automaticDestinations-ms",
                targets)) {
            std::puts("a jump list could not be written");
            return 1;
        }
    }

    ExposureProbe::Places places;
    places.syncRootsRoot = HKEY_CURRENT_USER;
    places.syncRootsKey = key;
    places.recentFolder = recent;
    // Passes the number of findings out through `found` and returns the milliseconds. Each call
    // overwrites `found`, so the count printed is that of the last look.
    const auto timed = [&](SystemExposureLookout& lookout, std::size_t& found) {
        const auto start = Clock::now();
        found = lookout.Check(paths).size();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // The first look of a run with nothing read before it, then the later ones, which only read
    // what changed since.
    std::size_t found = 0;
    std::vector<double> times;
    {
        // One lookout for all five runs, so the later ones can use what the first read. It ends
        // with the block, and the warm-up below starts with a new one.
        SystemExposureLookout lookout(places);
        for (int run = 0; run < 5; ++run) {
            times.push_back(timed(lookout, found));
        }
    }
    // The window's way: the shortcuts and jump lists read on a thread of their own once the
    // start is done, so the first Hide finds them read.
    double warmUp = 0;
    double afterWarmUp = 0;
    {
        SystemExposureLookout lookout(places);
        const auto start = Clock::now();
        lookout.WarmUp();
        // WarmUp returns before the reading is done, so the end is polled for. The sleep between
        // polls can add a little to the warm-up's time.
        while (lookout.WarmingUp()) {
            ::Sleep(1);
        }
        warmUp = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        afterWarmUp = timed(lookout, found);
    }
    // Where the time goes: the shortcuts read, the jump lists read, the drives asked after.
    double reading = 0;
    double readingLists = 0;
    double drives = 0;
    {
        // Asks the probe directly, without the lookout, so that each kind of reading can be timed
        // alone. The results are dropped.
        ExposureProbe probe(places);
        auto start = Clock::now();
        probe.Recent();
        reading = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
        probe.JumpListEntries();
        readingLists = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
        for (const std::string& path : paths) {
            probe.DriveOf(path);
        }
        drives = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const double first = times.front();
    // The first look stays out of the sort, as it is printed by itself. The four later ones are
    // sorted in places 1 to 4, and 1 + (5 - 1) / 2 picks place 3, the upper of the middle two.
    std::sort(times.begin() + 1, times.end());
    std::printf(
        "exposure check: %d folders, %d recent shortcuts, %d jump-list entries: %zu findings\n"
        "  first look after the start's warm-up %.0f ms, later looks median %.0f ms (target "
        "200 ms)\n"
        "  first look with nothing read before %.0f ms; the warm-up itself %.0f ms, off the "
        "window's thread\n",
        folders, shortcuts, jumpListEntries, found, afterWarmUp, times[1 + (times.size() - 1) / 2],
        first, warmUp);
    std::printf(
        "  of which: reading the shortcuts %.0f ms, the jump lists %.0f ms, asking after the "
        "drives %.0f ms\n",
        reading, readingLists, drives);

    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MurkwellBench");
    WIN32_FIND_DATAW data;
    // RemoveDirectoryW takes only empty folders, so the files go first, then the jump-list folder,
    // then the recent folder that holds it.
    const HANDLE find = ::FindFirstFileW((recent + L"\\*.lnk").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            ::DeleteFileW((recent + L"\\" + data.cFileName).c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    for (int list = 0; list < kJumpLists; ++list) {
        ::DeleteFileW(
            (jumpLists + L"\\" + std::to_wstring(list) + L"bench.automaticDestinations-ms")
                .c_str());
    }
    ::RemoveDirectoryW(jumpLists.c_str());
    ::RemoveDirectoryW(recent.c_str());
    return 0;
}
