// The real program under load, timed from outside:
//  - a list of 10,000 entries: the time from the main window's load to the list's first paint
//    (reported by the program through MURKWELL_STARTUP_TRACE), and the process's working set;
//  - hide all and show all of 1,000 listed folders through the window's menu, against a bare
//    MoveFileW + SetFileAttributesW loop over the same folders in the same run.
// Needs MURKWELL_DIST (the dist folder, as a Unix path), as the end-to-end tests do.

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/win/bare_folder_loop.h"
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

void BenchHideAll() {
    TestFolder programFolder;
    TestFolder scratch;
    std::vector<std::string> paths;
    std::vector<std::wstring> folders;
    for (int i = 0; i < 1000; ++i) {
        const std::wstring name = L"Folder " + std::to_wstring(i);
        scratch.MakeFolder(name);
        folders.push_back(scratch.PathOf(name));
        paths.push_back(Narrow(folders.back()));
    }
    WriteList(programFolder, paths);
    ProgramRun program(programFolder);
    const HWND window = program.WaitForWindow(kMainWindowClass);
    if (!window) {
        std::printf("the program did not show its window\n");
        return;
    }
    const HWND statusBar = ::GetDlgItem(window, IDC_STATUS_BAR);

    HideRevealTimes bestBare{1e9, 1e9};
    HideRevealTimes bestWindow{1e9, 1e9};
    for (int round = 0; round < 5; ++round) {
        const HideRevealTimes bare = BareHideRevealLoop(folders);
        bestBare = {std::min(bestBare.hide, bare.hide), std::min(bestBare.reveal, bare.reveal)};
        const HideRevealTimes viaWindow = ThroughWindow(window, statusBar);
        bestWindow = {std::min(bestWindow.hide, viaWindow.hide),
                      std::min(bestWindow.reveal, viaWindow.reveal)};
    }
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    program.WaitForExit();
    std::printf("1,000 folders, bare loop:     hide %.3f s, show %.3f s\n", bestBare.hide,
                bestBare.reveal);
    std::printf("1,000 folders, through window: hide %.3f s, show %.3f s\n", bestWindow.hide,
                bestWindow.reveal);
    std::printf("ratio: hide all %.2f, show all %.2f\n", bestWindow.hide / bestBare.hide,
                bestWindow.reveal / bestBare.reveal);
}

struct StartFigures {
    double milliseconds = -1;  // process start to a visible window of the class asked for
    double peakMiB = -1;       // peak working set, read once the window has settled
};

StartFigures StartAndMeasure(const std::wstring& exe,
                             const std::wstring& arguments,
                             const std::wstring& folder,
                             const wchar_t* className) {
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    StartFigures figures;
    const auto start = Clock::now();
    if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &info)) {
        return figures;
    }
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

    struct Subject {
        const char* name;
        std::wstring exe;
        std::wstring arguments;
        std::wstring folder;
        const wchar_t* windowClass;
        std::vector<double> times;
        std::vector<double> peaks;
    };
    std::vector<Subject> subjects = {
        {"bare window",
         benchFolder + L"bare_window.exe",
         L"",
         programFolder.Path(),
         L"BareWindow",
         {},
         {}},
        {"bare web-control window",
         benchFolder + L"bare_web_window.exe",
         page,
         programFolder.Path(),
         L"BareWebWindow",
         {},
         {}},
        {"Murkwell, empty list",
         programFolder.PathOf(L"Murkwell.exe"),
         L"",
         programFolder.Path(),
         kMainWindowClass,
         {},
         {}},
        {"Murkwell, 10,000 entries",
         bigListFolder.PathOf(L"Murkwell.exe"),
         L"",
         bigListFolder.Path(),
         kMainWindowClass,
         {},
         {}},
    };
    for (int round = 0; round < 7; ++round) {
        for (auto& subject : subjects) {
            const StartFigures figures = StartAndMeasure(subject.exe, subject.arguments,
                                                         subject.folder, subject.windowClass);
            if (figures.milliseconds < 0) {
                std::printf("%s: no window came\n", subject.name);
                return;
            }
            subject.times.push_back(figures.milliseconds);
            subject.peaks.push_back(figures.peakMiB);
        }
    }
    std::printf("start to window visible and peak working set, median of 7, side by side:\n");
    for (const auto& subject : subjects) {
        std::printf("  %-26s %4.0f ms  %5.1f MiB\n", subject.name, Median(subject.times),
                    Median(subject.peaks));
    }
    const double webTime = Median(subjects[1].times);
    const double webPeak = Median(subjects[1].peaks);
    std::printf(
        "Murkwell against the bare web-control window: start +%.0f ms (target +170: the "
        "150 ms pause + 20), memory +%.1f MiB (target +4), with 10,000 entries +%.1f MiB "
        "(target +6)\n",
        Median(subjects[2].times) - webTime, Median(subjects[2].peaks) - webPeak,
        Median(subjects[3].peaks) - webPeak);
}

}  // namespace

// Usage: window_bench [startup|list|hideall]   (all three when none is named)
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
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
