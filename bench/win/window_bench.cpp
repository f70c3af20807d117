// The real program under load, timed from outside:
//  - a list of 10,000 entries: the time from the main window's load to the list's first paint
//    (reported by the program through MURKWELL_STARTUP_TRACE), and the process's working set;
//  - hide all and show all of 1,000 listed folders through the window's menu, against a bare
//    MoveFileW + SetFileAttributesW loop over the same folders in the same run.
// Needs MURKWELL_DIST (the dist folder, as a Unix path), as the end-to-end tests do.

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>
#include <wtsapi32.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/win/bare_folder_loop.h"
#include "bench/win/hider_loop.h"
#include "platform/text_win.h"
#include "shell/window/main_window_ids.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/remote_controls.h"
#include "vault/list_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

void WriteList(const TestFolder& programFolder, const std::vector<std::string>& paths) {
    SystemCodePage codePage;
    StoredList list;
    for (const auto& path : paths) {
        list.entries.push_back({*codePage.FromUtf8(path), "Visible"});
    }
    programFolder.WriteFile(L"data.dat", FormatListBytes(list));
}

// The last value traced under `name`, or -1.
double LastTracedMilliseconds(const std::wstring& tracePath,
                              const char* name = "load-to-list-painted-ms") {
    double value = -1;
    if (FILE* file = _wfopen(tracePath.c_str(), L"r")) {
        char line[128];
        const std::string format = std::string(name) + " %lf";
        while (std::fgets(line, sizeof(line), file)) {
            std::sscanf(line, format.c_str(), &value);
        }
        std::fclose(file);
    }
    return value;
}

void BenchList(int entries) {
    TestFolder programFolder;
    std::vector<std::string> paths;
    for (int i = 0; i < entries; ++i) {
        paths.push_back("C:\\Users\\Someone\\Documents\\Projects\\Folder " + std::to_string(i));
    }
    WriteList(programFolder, paths);
    const std::wstring tracePath = programFolder.PathOf(L"trace.txt");
    ::SetEnvironmentVariableW(L"MURKWELL_STARTUP_TRACE", tracePath.c_str());

    std::vector<double> loads;
    std::vector<double> diskChecks;
    SIZE_T peakWorkingSet = 0;
    for (int round = 0; round < 5; ++round) {
        ProgramRun program(programFolder);
        const HWND window = program.WaitForWindow(kMainWindowClass);
        if (!window) {
            std::printf("the program did not show its window\n");
            return;
        }
        WaitUntil([&] { return LastTracedMilliseconds(tracePath) >= 0; });
        loads.push_back(LastTracedMilliseconds(tracePath));
        WaitUntil([&] { return LastTracedMilliseconds(tracePath, "disk-check-ms") >= 0; }, 60000);
        diskChecks.push_back(LastTracedMilliseconds(tracePath, "disk-check-ms"));
        ::DeleteFileW(tracePath.c_str());
        ::Sleep(300);
        const HANDLE process =
            ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.ProcessId());
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof(memory);
        if (process && ::GetProcessMemoryInfo(process, &memory, sizeof(memory))) {
            peakWorkingSet = std::max(peakWorkingSet, memory.PeakWorkingSetSize);
        }
        if (process) {
            ::CloseHandle(process);
        }
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        program.WaitForExit();
    }
    ::SetEnvironmentVariableW(L"MURKWELL_STARTUP_TRACE", nullptr);
    std::sort(loads.begin(), loads.end());
    std::printf("%d entries: load to list painted, median of %zu: %.0f ms (best %.0f ms)\n",
                entries, loads.size(), loads[loads.size() / 2], loads.front());
    std::printf("%d entries: peak working set %.1f MiB\n", entries,
                static_cast<double>(peakWorkingSet) / (1024.0 * 1024.0));
    if (entries == 0) {
        return;
    }
    // The floor for the look at the disk after start: both names of every entry, bare.
    std::vector<std::wstring> names;
    for (const auto& path : paths) {
        names.push_back(Widen(path));
        names.push_back(Widen(path + "HIDDEN123456"));
    }
    double bare = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        for (const auto& name : names) {
            (void)::GetFileAttributesW(name.c_str());
        }
        bare = std::min(bare, Seconds(Clock::now() - start) * 1000);
    }
    std::sort(diskChecks.begin(), diskChecks.end());
    const double check = diskChecks[diskChecks.size() / 2];
    std::printf(
        "%d entries: disk check after start, median %.0f ms; bare GetFileAttributesW over "
        "the %zu names %.0f ms; ratio %.2f\n",
        entries, check, names.size(), bare, check / bare);
}

// The status bar's first part, asked with one message: the look must cost the program being
// measured as little as it can, and it is made every few milliseconds.
std::wstring StatusTextNow(HWND statusBar) {
    wchar_t text[64] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(statusBar, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 1000, &copied);
    return text;
}

// From the command's posting to its closing words in the status bar.
double TimeCommand(HWND window, HWND statusBar, int command, const std::wstring& closingWords) {
    const auto start = Clock::now();
    ::PostMessageW(window, WM_COMMAND, command, 0);
    const auto deadline = start + std::chrono::seconds(60);
    while (StatusTextNow(statusBar) != closingWords && Clock::now() < deadline) {
        ::Sleep(10);
    }
    return Seconds(Clock::now() - start);
}

HideRevealTimes ThroughWindow(HWND window, HWND statusBar) {
    HideRevealTimes times;
    times.hide = TimeCommand(window, statusBar, IDM_ACTION_ITEM + 4,  // Hide All Folders
                             L"Made 1000 folders Hidden");
    times.reveal = TimeCommand(window, statusBar, IDM_ACTION_ITEM + 1,  // Show All Folders
                               L"Made 1000 folders Visible");
    return times;
}

// 1,000 folders made in `scratch` and listed as visible in `programFolder`'s list.
struct ListedFolders {
    std::vector<std::wstring> folders;
    std::vector<std::string> paths;  // the same, in UTF-8
};

ListedFolders ListThousandFolders(const TestFolder& programFolder, const TestFolder& scratch) {
    ListedFolders listed;
    for (int i = 0; i < 1000; ++i) {
        const std::wstring name = L"Folder " + std::to_wstring(i);
        scratch.MakeFolder(name);
        listed.folders.push_back(scratch.PathOf(name));
        listed.paths.push_back(Narrow(listed.folders.back()));
    }
    WriteList(programFolder, listed.paths);
    return listed;
}

void BenchHideAll() {
    TestFolder programFolder;
    TestFolder scratch;
    const ListedFolders listed = ListThousandFolders(programFolder, scratch);
    const std::vector<std::string>& paths = listed.paths;
    const std::vector<std::wstring>& folders = listed.folders;
    ProgramRun program(programFolder);
    const HWND window = program.WaitForWindow(kMainWindowClass);
    if (!window) {
        std::printf("the program did not show its window\n");
        return;
    }
    const HWND statusBar = ::GetDlgItem(window, IDC_STATUS_BAR);

    // Four ways over the same folders, taken in turn each round; the best of five rounds each.
    const auto best = [](HideRevealTimes& kept, const HideRevealTimes& round) {
        kept = {std::min(kept.hide, round.hide), std::min(kept.reveal, round.reveal)};
    };
    HideRevealTimes bestBare{1e9, 1e9};
    HideRevealTimes bestChecked{1e9, 1e9};
    HideRevealTimes bestOwnLoop{1e9, 1e9};
    HideRevealTimes bestWindow{1e9, 1e9};
    for (int round = 0; round < 5; ++round) {
        best(bestBare, BareHideRevealLoop(folders));
        best(bestChecked, CheckedHideRevealLoop(folders));
        best(bestOwnLoop, HiderLoop(paths));
        best(bestWindow, ThroughWindow(window, statusBar));
    }
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    program.WaitForExit();
    const auto print = [](const char* way, const HideRevealTimes& times) {
        std::printf("1,000 folders, %-40s hide %.3f s, show %.3f s\n", way, times.hide,
                    times.reveal);
    };
    print("bare loop:", bestBare);
    print("bare loop with a careful hide's checks:", bestChecked);
    print("HideFolder/ShowFolder loop:", bestOwnLoop);
    print("through the window:", bestWindow);
    std::printf(
        "ratio, window over HideFolder/ShowFolder loop: hide all %.2f, show all %.2f "
        "(target 1.05)\n",
        bestWindow.hide / bestOwnLoop.hide, bestWindow.reveal / bestOwnLoop.reveal);
    std::printf(
        "ratio, HideFolder/ShowFolder loop over the checked bare loop: hide %.2f, show "
        "%.2f (target 1.10)\n",
        bestOwnLoop.hide / bestChecked.hide, bestOwnLoop.reveal / bestChecked.reveal);
    std::printf("ratio, window over the bare loop: hide all %.2f, show all %.2f\n",
                bestWindow.hide / bestBare.hide, bestWindow.reveal / bestBare.reveal);
}

// The settings key the program reads its options from.
void SetOption(const wchar_t* name, const wchar_t* value) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrelby\\Murkwell\\Settings", name, REG_SZ,
                      value, static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

bool ListSavedAs(const TestFolder& programFolder, std::size_t count, const char* status) {
    const StoredList saved = ParseListBytes(programFolder.ReadFile(L"data.dat"));
    return saved.entries.size() == count &&
           std::all_of(saved.entries.begin(), saved.entries.end(),
                       [&](const StoredEntry& entry) { return entry.status == status; });
}

double CpuSeconds(HANDLE process) {
    FILETIME created{}, ended{}, kernel{}, user{};
    ::GetProcessTimes(process, &created, &ended, &kernel, &user);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

// Walking away: from the lock message (posted, as the system posts it) to every one of 1,000
// folders hidden and the list saved, and from the sleep message (sent: the system waits for the
// answer) to its answer, against Hide All from the menu and the bare loop; then what the idle
// option's timer costs an idle window.
void BenchWalkAway(int idleSeconds) {
    TestFolder programFolder;
    TestFolder scratch;
    const ListedFolders listed = ListThousandFolders(programFolder, scratch);
    const std::vector<std::string>& paths = listed.paths;
    const std::vector<std::wstring>& folders = listed.folders;
    SetOption(L"chkHideOnLock", L"1");
    SetOption(L"chkHideOnSleep", L"1");
    {
        ProgramRun program(programFolder);
        const HWND window = program.WaitForWindow(kMainWindowClass);
        if (!window) {
            std::printf("the program did not show its window\n");
            return;
        }
        const HWND statusBar = ::GetDlgItem(window, IDC_STATUS_BAR);
        const std::wstring hidden = L"Made 1000 folders Hidden";
        // Read from outside, never through the window (whose thread may still be busy after
        // the folder work): the last folder hidden on disk, then the list saved.
        const std::wstring lastFolder = folders.back() + L"HIDDEN123456";
        const auto lastHidden = [&] {
            const DWORD attributes = ::GetFileAttributesW(lastFolder.c_str());
            constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
            return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kMarks) == kMarks;
        };
        const auto timeUntilSaved = [&](const std::function<void()>& ask) {
            const auto start = Clock::now();
            ask();
            const auto deadline = start + std::chrono::seconds(60);
            while (!lastHidden() && Clock::now() < deadline) {
                ::Sleep(2);
            }
            // The list is saved just after the last folder: read only then, so as not to hold
            // the file while the program writes it.
            while (!ListSavedAs(programFolder, paths.size(), "Hidden") && Clock::now() < deadline) {
                ::Sleep(2);
            }
            const double seconds = Seconds(Clock::now() - start);
            WaitUntil([&] { return StatusTextNow(statusBar) == hidden; });  // the command's end
            return seconds;
        };
        double bare = 1e9, menu = 1e9, lock = 1e9, sleep = 1e9;
        for (int round = 0; round < 5; ++round) {
            bare = std::min(bare, BareHideRevealLoop(folders).hide);
            menu = std::min(menu, timeUntilSaved([&] {
                                ::PostMessageW(window, WM_COMMAND, IDM_ACTION_ITEM + 4,
                                               0);  // Hide All Folders
                            }));
            TimeCommand(window, statusBar, IDM_ACTION_ITEM + 1, L"Made 1000 folders Visible");
            lock = std::min(lock, timeUntilSaved([&] {
                                ::PostMessageW(window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1);
                            }));
            ::PostMessageW(window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 1);
            TimeCommand(window, statusBar, IDM_ACTION_ITEM + 1, L"Made 1000 folders Visible");
            const auto start = Clock::now();
            DWORD_PTR answer = 0;
            ::SendMessageTimeoutW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0, SMTO_ABORTIFHUNG,
                                  60000, &answer);
            const double answered = Seconds(Clock::now() - start);
            if (ListSavedAs(programFolder, paths.size(), "Hidden")) {
                sleep = std::min(sleep, answered);
            }
            ::PostMessageW(window, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
            TimeCommand(window, statusBar, IDM_ACTION_ITEM + 1, L"Made 1000 folders Visible");
        }
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        program.WaitForExit();
        std::printf("1,000 folders hidden and the list saved, best of 5:\n");
        std::printf("  bare loop                     %.3f s\n", bare);
        std::printf("  Hide All from the menu        %.3f s\n", menu);
        std::printf(
            "  the lock message              %.3f s  (%+.0f ms against the menu; "
            "target within 50 ms)\n",
            lock, (lock - menu) * 1000);
        std::printf("  the sleep message's answer    %.3f s  (%+.0f ms against the menu)\n", sleep,
                    (sleep - menu) * 1000);
    }

    // The idle option's timer over an idle window: the program's processor time with the
    // option on (one minute) and off, over the same stretch of an untouched display.
    SetOption(L"chkHideOnLock", L"0");
    SetOption(L"chkHideOnSleep", L"0");
    SetOption(L"txtIdleMinutes", L"1");
    double cpu[2] = {};
    for (const int on : {0, 1}) {
        SetOption(L"chkHideWhenIdle", on ? L"1" : L"0");
        ProgramRun program(programFolder);
        const HWND window = program.WaitForWindow(kMainWindowClass);
        if (!window) {
            std::printf("the program did not show its window\n");
            return;
        }
        ::Sleep(3000);  // past the start's own work
        const HANDLE process =
            ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, program.ProcessId());
        const double before = CpuSeconds(process);
        ::Sleep(static_cast<DWORD>(idleSeconds) * 1000);
        cpu[on] = CpuSeconds(process) - before;
        ::CloseHandle(process);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        program.WaitForExit();
    }
    SetOption(L"chkHideWhenIdle", L"0");
    std::printf(
        "an idle window over %d s (the folders hidden at the first minute): processor time "
        "%.3f s with the idle option on, %.3f s with it off; per hour %+.2f s\n",
        idleSeconds, cpu[1], cpu[0], (cpu[1] - cpu[0]) * 3600.0 / idleSeconds);
}

struct StartFigures {
    double milliseconds = -1;  // process start to a visible window of the class asked for
    double peakMiB = -1;       // peak working set, read once the window has settled
};

StartFigures StartAndMeasure(const std::wstring& exe,
                             const std::wstring& arguments,
                             const std::wstring& folder,
                             const wchar_t* className,
                             const std::wstring& tracePath) {
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    ::DeleteFileW(tracePath.c_str());
    ::SetEnvironmentVariableW(L"MURKWELL_STARTUP_TRACE",
                              tracePath.empty() ? nullptr : tracePath.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    StartFigures figures;
    const auto start = Clock::now();
    if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &info)) {
        ::SetEnvironmentVariableW(L"MURKWELL_STARTUP_TRACE", nullptr);
        return figures;
    }
    ::SetEnvironmentVariableW(L"MURKWELL_STARTUP_TRACE", nullptr);
    HWND found = nullptr;
    const bool shown = WaitUntil(
        [&] {
            found = FindVisibleWindow(info.dwProcessId, className);
            return found != nullptr;
        },
        20000);
    if (shown) {
        figures.milliseconds = Seconds(Clock::now() - start) * 1000;
        ::Sleep(2000);  // the page loaded, the list painted, the look at the disk done
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof(memory);
        if (::GetProcessMemoryInfo(info.hProcess, &memory, sizeof(memory))) {
            figures.peakMiB = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
        }
        ::PostMessageW(found, WM_CLOSE, 0, 0);
    }
    if (::WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) {
        ::TerminateProcess(info.hProcess, 1);
    }
    ::CloseHandle(info.hProcess);
    ::CloseHandle(info.hThread);
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The start's steps a run marked, in the order marked: each step's name with its times since the
// process was created, one a run.
using StepTimes = std::vector<std::pair<std::string, std::vector<double>>>;

void AddMarkedSteps(const std::wstring& tracePath, StepTimes& steps) {
    FILE* file = _wfopen(tracePath.c_str(), L"r");
    if (!file) {
        return;
    }
    char line[128];
    while (std::fgets(line, sizeof(line), file)) {
        char name[64] = {};
        double milliseconds = 0;
        if (std::sscanf(line, "%63s %lf", name, &milliseconds) != 2 ||
            std::string(name).ends_with("-ms")) {
            continue;  // the list's and the disk check's own timings, not steps
        }
        auto step = std::find_if(steps.begin(), steps.end(),
                                 [&](const auto& known) { return known.first == name; });
        if (step == steps.end()) {
            steps.push_back({name, {}});
            step = steps.end() - 1;
        }
        step->second.push_back(milliseconds);
    }
    std::fclose(file);
}

void PrintSteps(const char* subject, const StepTimes& steps) {
    std::printf(
        "where %s's start goes (median ms since the process was created, and since the "
        "step before):\n",
        subject);
    double before = 0;
    for (const auto& [name, times] : steps) {
        const double at = Median(times);
        std::printf("  %-30s %6.1f  %+6.1f\n", name.c_str(), at, at - before);
        before = at;
    }
}

void BenchStartup() {
    TestFolder programFolder;
    TestFolder bigListFolder;
    for (const wchar_t* file : {L"Murkwell.exe", L"banner.html", L"Help.chm"}) {
        const std::wstring source =
            BuiltProgramPath().substr(0, BuiltProgramPath().rfind(L'\\') + 1) + file;
        ::CopyFileW(source.c_str(), programFolder.PathOf(file).c_str(), FALSE);
        ::CopyFileW(source.c_str(), bigListFolder.PathOf(file).c_str(), FALSE);
    }
    std::vector<std::string> paths;
    for (int i = 0; i < 10000; ++i) {
        paths.push_back("C:\\Users\\Someone\\Documents\\Projects\\Folder " + std::to_string(i));
    }
    WriteList(bigListFolder, paths);
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring benchFolder =
        std::wstring(self).substr(0, std::wstring(self).rfind(L'\\') + 1);
    const std::wstring page = L"\"" + programFolder.PathOf(L"banner.html") + L"\"";
    // Not a first start: the help would open beside the window and take the machine meanwhile.
    ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrelby\\Murkwell\\Settings", L"showHelp",
                      REG_SZ, L"0", sizeof(L"0"));

    struct Subject {
        const char* name;
        std::wstring exe;
        std::wstring arguments;
        std::wstring folder;
        const wchar_t* windowClass;
        std::wstring tracePath;
        std::vector<double> times;
        std::vector<double> peaks;
        StepTimes steps;
    };
    std::vector<Subject> subjects = {
        {"bare window",
         benchFolder + L"bare_window.exe",
         L"",
         programFolder.Path(),
         L"BareWindow",
         {},
         {},
         {},
         {}},
        {"bare web-control window",
         benchFolder + L"bare_web_window.exe",
         page,
         programFolder.Path(),
         L"BareWebWindow",
         {},
         {},
         {},
         {}},
        {"Murkwell, empty list",
         programFolder.PathOf(L"Murkwell.exe"),
         L"",
         programFolder.Path(),
         kMainWindowClass,
         programFolder.PathOf(L"trace.txt"),
         {},
         {},
         {}},
        {"Murkwell, 10,000 entries",
         bigListFolder.PathOf(L"Murkwell.exe"),
         L"",
         bigListFolder.Path(),
         kMainWindowClass,
         bigListFolder.PathOf(L"trace.txt"),
         {},
         {},
         {}},
    };
    constexpr int kRounds = 11;
    for (int round = 0; round < kRounds; ++round) {
        for (auto& subject : subjects) {
            const StartFigures figures =
                StartAndMeasure(subject.exe, subject.arguments, subject.folder, subject.windowClass,
                                subject.tracePath);
            if (figures.milliseconds < 0) {
                std::printf("%s: no window came\n", subject.name);
                return;
            }
            subject.times.push_back(figures.milliseconds);
            subject.peaks.push_back(figures.peakMiB);
            AddMarkedSteps(subject.tracePath, subject.steps);
        }
    }
    std::printf(
        "start to window visible (least and median) and peak working set (median), %d "
        "starts each, side by side:\n",
        kRounds);
    for (const auto& subject : subjects) {
        std::printf("  %-26s %4.0f %4.0f ms  %5.1f MiB\n", subject.name,
                    *std::min_element(subject.times.begin(), subject.times.end()),
                    Median(subject.times), Median(subject.peaks));
    }
    PrintSteps(subjects[2].name, subjects[2].steps);
    const double webTime = Median(subjects[1].times);
    const double webPeak = Median(subjects[1].peaks);
    std::printf(
        "Murkwell against the bare web-control window: start +%.0f ms (target +200: the "
        "150 ms pause + 50), memory +%.1f MiB (target +4), with 10,000 entries +%.1f MiB "
        "(target +6)\n",
        Median(subjects[2].times) - webTime, Median(subjects[2].peaks) - webPeak,
        Median(subjects[3].peaks) - webPeak);
}

}  // namespace

// Usage: window_bench [startup|list|hideall|walkaway [idle seconds]]   (the first three when
// none is named)
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    if (only == "walkaway") {
        BenchWalkAway(argc > 2 ? std::max(10, std::atoi(argv[2])) : 120);
        return 0;
    }
    if (only.empty() || only == "startup") {
        BenchStartup();
    }
    if (only.empty() || only == "list") {
        BenchList(0);  // the baseline: the same program with an empty list
        BenchList(10000);
    }
    if (only.empty() || only == "hideall") {
        BenchHideAll();
    }
    return 0;
}
