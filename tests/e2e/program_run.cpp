/*
 * Starts the built program inside a test's own folder and holds its process handle, so a test can
 * wait for a window, wait for the end or kill it. The constructor throws when the copy fails, but
 * a failed launch only leaves the handle empty, so a test has to ask Started(). Windows are found
 * by enumerating the top-level ones with a callback that gets its search by pointer.
 * RunWithOutputCaught stands apart: it runs a program to its end through two pipes and keeps no
 * handle afterwards.
 */
#include "tests/e2e/program_run.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// Carries the question into the EnumWindows callback and the answer back; `found` stays null when
// nothing matches.
struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[128] = {};
    ::GetClassNameW(window, className, 128);
    if (owner == search->processId && ::IsWindowVisible(window) &&
        wcscmp(className, search->className) == 0) {
        // Returning FALSE ends the enumeration, so the first match is kept and later ones are not
        // looked at.
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::wstring BuiltProgramPath() {
    const char* dist = std::getenv("MURKWELL_DIST");
    if (!dist) {
        throw std::runtime_error("MURKWELL_DIST is not set");
    }
    return FromUnixPath(dist) + L"\\Murkwell.exe";
}

ProgramRun::ProgramRun(const TestFolder& programFolder) {
    const std::wstring exe = programFolder.PathOf(L"Murkwell.exe");
    // A second run in the same folder uses the copy already there (it may be running).
    if (!programFolder.Exists(L"Murkwell.exe") &&
        !::CopyFileW(BuiltProgramPath().c_str(), exe.c_str(), FALSE)) {
        throw std::runtime_error("cannot copy Murkwell.exe");
    }
    // The quotes keep a path with spaces as one argument. CreateProcessW may write into its
    // command line, so it gets a modifiable string and not a literal.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         programFolder.Path().c_str(), &startup, &info)) {
        ::CloseHandle(info.hThread);
        m_process.Reset(info.hProcess);
        m_processId = info.dwProcessId;
    }
}

ProgramRun::~ProgramRun() {
    // A wait of zero only polls: WAIT_TIMEOUT means the process still runs. One that has already
    // ended is left alone.
    if (m_process && ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(m_process.Get(), 1);
        ::WaitForSingleObject(m_process.Get(), 5000);
    }
}

void ProgramRun::Kill() {
    // The exit code 9 is what a later WaitForExit returns after a kill.
    if (m_process) {
        ::TerminateProcess(m_process.Get(), 9);
        ::WaitForSingleObject(m_process.Get(), 10000);
    }
}

HWND FindVisibleWindow(DWORD processId, const wchar_t* className) {
    WindowSearch search{processId, className, nullptr};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramRun::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
    const DWORD start = ::GetTickCount();
    // The search comes before the clock is checked, so even a time-out of 0 looks once. Unsigned
    // subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    do {
        if (const HWND found = FindVisibleWindow(m_processId, className)) {
            return found;
        }
        ::Sleep(25);
    } while (::GetTickCount() - start < timeoutMs);
    return nullptr;
}

int ProgramRun::WaitForExit(DWORD timeoutMs) {
    // A program that never started also gives -1, without waiting.
    if (!m_process || ::WaitForSingleObject(m_process.Get(), timeoutMs) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(m_process.Get(), &code);
    return static_cast<int>(code);
}

std::wstring WindowText(HWND window) {
    // Longer captions are cut to 511 characters, which leaves room for the terminator.
    wchar_t buffer[512] = {};
    ::GetWindowTextW(window, buffer, 512);
    return buffer;
}

namespace {

// Adds what the pipe holds now, without waiting for more.
void ReadWhatIsThere(HANDLE pipe, std::string& bytes) {
    char buffer[4096];
    DWORD available = 0;
    // ReadFile would block on an empty pipe while a write end is open, so the loop peeks first. A
    // broken pipe makes the peek fail and ends it too.
    while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        DWORD read = 0;
        // With 10000 bytes waiting, the rounds read 4096, 4096 and 1808.
        if (!::ReadFile(pipe, buffer, std::min<DWORD>(available, sizeof(buffer)), &read, nullptr) ||
            read == 0) {
            return;
        }
        bytes.append(buffer, read);
    }
}

}  // namespace

ConsoleRun RunWithOutputCaught(const std::wstring& exe,
                               const std::wstring& arguments,
                               const std::wstring& folder) {
    // Makes both ends of each pipe inheritable, as the child needs the write ends. The read ends
    // lose the flag again below, so the child does not hold them as well.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE outRead = nullptr;
    HANDLE outWrite = nullptr;
    HANDLE errRead = nullptr;
    HANDLE errWrite = nullptr;
    ::CreatePipe(&outRead, &outWrite, &inherit, 0);
    ::CreatePipe(&errRead, &errWrite, &inherit, 0);
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    PROCESS_INFORMATION info{};
    // The exit code stays -1 and both texts stay empty if the program cannot be started.
    ConsoleRun run;
    const BOOL started = ::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                          0, nullptr, folder.c_str(), &startup, &info);
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    if (started) {
        // The output ends when the program does, not when the pipes close: a process it
        // started may hold them on (Wine starts the desktop's process with the caller's
        // standard error).
        const ULONGLONG since = ::GetTickCount64();
        // The wait of 20 ms also paces the reading. Emptying both pipes while the program runs
        // matters: a full pipe would block its next write, and it would never end.
        while (::WaitForSingleObject(info.hProcess, 20) == WAIT_TIMEOUT &&
               ::GetTickCount64() - since < 60000) {
            ReadWhatIsThere(outRead, run.out);
            ReadWhatIsThere(errRead, run.errors);
        }
        // Picks up what was written between the last round and the exit.
        ReadWhatIsThere(outRead, run.out);
        ReadWhatIsThere(errRead, run.errors);
        DWORD code = 0;
        ::GetExitCodeProcess(info.hProcess, &code);
        run.exitCode = static_cast<int>(code);
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
    }
    ::CloseHandle(outRead);
    ::CloseHandle(errRead);
    return run;
}
