#pragma once
// Murkwell.exe /showall: every listed folder shown again without the main window, for the
// uninstaller and for scripts. Asks for the password first when the program's start asks for
// it, unless `unattended` (/showall /unattended): then no one is there to give it, and nothing
// is shown. Prints one line to the console it was started from; its exit code says whether any
// listed folder is still hidden (see show_all_run.h).

int RunShowAll(bool unattended);

// Murkwell.exe /hiddencount: the number of listed folders hidden now, as the exit code and on
// the console (see show_all_run.h). Changes nothing and asks for nothing.
int RunHiddenCount();

// Murkwell.exe /check: where a listed hidden folder can still be seen, one line a finding on
// the console; exit code 0 when nothing was found, 1 when something was, 2 when the list cannot
// be read (see exposure_check.h). Changes nothing and asks for nothing.
int RunPrivacyCheck();
