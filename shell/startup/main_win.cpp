// The program's entry point.

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "commands/show_all_run.h"
#include "platform/console_output_win.h"
#include "platform/text_win.h"
#include "platform/unique_resource_win.h"
#include "shell/console/console_scan_win.h"
#include "shell/console/console_show_all_win.h"
#include "shell/startup/application_win.h"
#include "shell/startup/command_line.h"
#include "shell/startup/startup_trace_win.h"

namespace {

// One running copy per user session.
constexpr wchar_t kInstanceMutexName[] = L"Local\\Kestrelby.Murkwell.Running";

// The words after the program's name, in UTF-8.
std::vector<std::string> CommandLineArguments() {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words && i < count; ++i) {
        arguments.push_back(Narrow(words[i]));
    }
    ::LocalFree(words);
    return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    MarkStartup("entered");
    // A search from the command line reads the disk only: it needs no window, no list and no
    // lock, and may run beside the program.
    const ParsedCommandLine parsed = ParseCommandLine(CommandLineArguments());
    if (const std::string refusal = RefusalText(parsed); !refusal.empty()) {
        ::AttachConsole(ATTACH_PARENT_PROCESS);  // none when started from a window: fine
        ConsoleOutput(STD_ERROR_HANDLE).WriteLine(Widen(refusal));
        return kCommandLineRefused;
    }
    if (parsed.request == CommandLineRequest::Scan) {
        return RunConsoleScan(parsed);
    }

    // Taken before anything else, so that the copy that came first is the one that runs, even
    // while it waits at its password prompt; a second copy ends at once, without a message.
    UniqueKernelHandle instanceMutex(::CreateMutexW(nullptr, FALSE, kInstanceMutexName));
    const bool alreadyRunning = !instanceMutex || ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (parsed.request == CommandLineRequest::ShowAll) {
        // The running copy owns the list: two programs saving it would undo each other.
        if (alreadyRunning) {
            ::AttachConsole(ATTACH_PARENT_PROCESS);
            ConsoleOutput(STD_ERROR_HANDLE)
                .WriteLine(L"Murkwell is running: close it, then try again. No folder was shown.");
            return kShowAllSomeStillHidden;
        }
        return RunShowAll(parsed.unattended);
    }
    if (parsed.request == CommandLineRequest::HiddenCount) {
        return RunHiddenCount();  // reads only: the running copy may be left alone
    }
    if (parsed.request == CommandLineRequest::Check) {
        return RunPrivacyCheck();  // reads only, as /hiddencount
    }
    if (alreadyRunning) {
        return 0;
    }

    Application application;
    return application.Run();
}
