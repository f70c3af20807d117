/*
 * Appends start-up timings to a text file named by an environment variable, and writes nothing
 * when that is not set. Steps are measured from the creation of the process by the system's clock,
 * the list and disk figures as spans on the performance counter. LoadStarted must come before
 * ListPainted, and DiskCheckApplying before DiskCheckApplied, because the later call subtracts
 * what the earlier one stored.
 */
#include "shell/startup/startup_trace_win.h"

#include <windows.h>

#include <cstdio>

namespace {

long long Now() {
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

double MillisecondsSince(long long start) {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(Now() - start) / static_cast<double>(frequency.QuadPart);
}

// Appends "<name> <milliseconds>" to the trace file, when there is one.
void Record(const char* name, double milliseconds) {
    wchar_t path[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"MURKWELL_STARTUP_TRACE", path, MAX_PATH) == 0) {
        return;
    }
    if (FILE* file = _wfopen(path, L"a")) {
        std::fprintf(file, "%s %.1f\n", name, milliseconds);
        std::fclose(file);
    }
}

// Now, as a file time: to the microsecond where the system has the precise clock (Windows 8 on,
// Wine), else to the system's tick.
ULONGLONG FileTimeNow() {
    using PreciseTime = VOID(WINAPI*)(LPFILETIME);
    // Looked up at run time, since a direct import would keep the program from loading on a system
    // without it.
    const auto precise = reinterpret_cast<PreciseTime>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    FILETIME now{};
    if (precise) {
        precise(&now);
    } else {
        ::GetSystemTimeAsFileTime(&now);
    }
    return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

}  // namespace

void MarkStartup(const char* name) {
    // Just the presence of the variable matters: a value too long for this buffer still gives a
    // non-zero result, the size it would need.
    wchar_t ignored[4];
    if (::GetEnvironmentVariableW(L"MURKWELL_STARTUP_TRACE", ignored, 4) == 0) {
        return;
    }
    FILETIME created{};
    FILETIME unused[3]{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &unused[0], &unused[1], &unused[2])) {
        return;
    }
    const ULONGLONG start =
        (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    // File times count units of 100 ns, so a difference of 1,234,560 is written as 123.5.
    Record(name, static_cast<double>(FileTimeNow() - start) / 10000.0);
}

void StartupTrace::LoadStarted() {
    wchar_t ignored[4];
    m_waiting = ::GetEnvironmentVariableW(L"MURKWELL_STARTUP_TRACE", ignored, 4) > 0;
    m_start = Now();
}

void StartupTrace::ListPainted() {
    if (!m_waiting) {
        return;
    }
    m_waiting = false;
    Record("load-to-list-painted-ms", MillisecondsSince(m_start));
    MarkStartup("list-painted");
}

void StartupTrace::DiskCheckApplying() {
    m_diskCheckStart = Now();
}

void StartupTrace::DiskCheckApplied(double lookMilliseconds) {
    // A look of 12.5 ms that took 3.2 ms to apply is written as 15.7.
    Record("disk-check-ms", lookMilliseconds + MillisecondsSince(m_diskCheckStart));
}
