#include "commands/show_all_run.h"

#include <algorithm>

#include "platform/case_fold.h"

#include "commands/folder_commands.h"
#include "vault/folder_hider.h"
#include "vault/list_file.h"
#include "vault/memory_folder_rows.h"

namespace {

class NoStatusLine final : public StatusLine {
public:
    void SetText(const std::string&) override {}
};

// CommandEnvironment holds a reference to a picker, so one must exist; empty text counts as
// cancelled.
class NoPicker final : public FolderPicker {
public:
    std::string PickFolder() override { return {}; }
};

// Matches the exact word only, unlike SaysHidden, so the count is right only once the status words
// have been evened out.
std::size_t CountHidden(const FolderList& rows) {
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        hidden += rows.At(i).status == kStatusHidden ? 1 : 0;
    }
    return hidden;
}

// A folder the list calls hidden (however it is written) or the disk shows under its hidden
// name.
bool StillHidden(const FolderEntry& entry, FolderDisk& disk) {
    // The disk is looked at only when the word does not already say hidden.
    return SaysHidden(entry.status) || LookAtFolder(entry.path, disk).hidden;
}

// Both list files, or why they could not be read (said through `prompter`).
bool LoadForCommandLine(MemoryFolderRows& rows,
                        ListStorage& storage,
                        FolderDisk& disk,
                        const CodePage& codePage,
                        Prompter& prompter,
                        const std::string& appTitle) {
    std::string unreadable;
    const auto stillHidden = [&disk](const FolderEntry& entry) { return StillHidden(entry, disk); };
    const Outcome loaded = LoadBothLists(rows, storage, codePage, stillHidden, unreadable);
    if (loaded.Failed()) {
        prompter.Ask("The folder list could not be read from:\r\n\r\n" + unreadable + "\r\n\r\n" +
                         ErrorLines(loaded.Error()),
                     appTitle, PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    return true;
}

}  // namespace

// Trims blanks at both ends, then compares without regard to case. For " Hidden" the first
// non-blank is at 1 and the last at 6, so 6 characters are kept. Empty or all-blank text returns
// early, since substr would throw on npos.
bool SaysHidden(std::string_view status) {
    constexpr std::string_view kBlanks = " \t";
    const auto first = status.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return false;
    }
    status = status.substr(first, status.find_last_not_of(kBlanks) - first + 1);
    return SameIgnoringCase(status, kStatusHidden);
}

ShowAllOutcome ShowEveryListedFolder(ListStorage& storage,
                                     FolderDisk& disk,
                                     const CodePage& codePage,
                                     Prompter& prompter,
                                     const std::string& programFolder,
                                     const std::string& appTitle) {
    ShowAllOutcome outcome;
    MemoryFolderRows rows;
    if (!LoadForCommandLine(rows, storage, disk, codePage, prompter, appTitle)) {
        return outcome;
    }
    outcome.listRead = true;
    outcome.listed = rows.Count();
    // "hidden", "HIDDEN" or " Hidden" in a list edited by hand mean what they say.
    for (FolderEntry& entry : rows.entries) {
        // Rewritten in memory before any command runs, because CountHidden compares the exact
        // word.
        if (entry.status != kStatusHidden && SaysHidden(entry.status)) {
            entry.status = std::string(kStatusHidden);
        }
    }

    NoStatusLine status;
    NoPicker picker;
    // The values follow the member order of CommandEnvironment. No runner is given, so the folder
    // work runs inside the command itself and the rows can be counted right after ShowAll. The
    // environment keeps references, so rows, status and picker must outlive commands.
    FolderCommands commands(CommandEnvironment{rows, disk, prompter, storage, codePage, status,
                                               picker, programFolder, appTitle});
    // A batch cut short leaves folders renamed that the list calls "Visible": those first.
    commands.ApplyDiskCheck([&disk](const std::string& path) { return LookAtFolder(path, disk); });
    // Counted after the disk check, so folders it has just turned to "Hidden" are included: with 4
    // here and 1 left after ShowAll, made is 3.
    const std::size_t hiddenBefore = CountHidden(rows);
    commands.ShowAll();
    outcome.made = hiddenBefore - CountHidden(rows);

    // What counts is what was saved and what the disk holds, not what this run believes.
    const auto stillHidden = CountListedHidden(storage, disk, codePage, prompter, appTitle);
    // When the list cannot be read again, the rows in memory stand in, but with at least 1, so an
    // unconfirmed run never ends with the exit code for every folder visible.
    outcome.stillHidden = stillHidden ? *stillHidden : std::max<std::size_t>(1, CountHidden(rows));
    return outcome;
}

std::optional<std::size_t> CountListedHidden(ListStorage& storage,
                                             FolderDisk& disk,
                                             const CodePage& codePage,
                                             Prompter& prompter,
                                             const std::string& appTitle) {
    // An unreadable list stays nothing rather than 0, which would claim that no folder is hidden.
    const auto hidden = ListedHiddenFolders(storage, disk, codePage, prompter, appTitle);
    if (!hidden) {
        return std::nullopt;
    }
    return hidden->size();
}

std::optional<std::vector<std::string>> ListedHiddenFolders(ListStorage& storage,
                                                            FolderDisk& disk,
                                                            const CodePage& codePage,
                                                            Prompter& prompter,
                                                            const std::string& appTitle) {
    MemoryFolderRows rows;
    if (!LoadForCommandLine(rows, storage, disk, codePage, prompter, appTitle)) {
        return std::nullopt;
    }
    std::vector<std::string> hidden;
    for (const FolderEntry& entry : rows.entries) {
        if (StillHidden(entry, disk)) {
            hidden.push_back(entry.path);
        }
    }
    return hidden;
}

// Counts above kHiddenCountMost are reported as that value, which also keeps the cast to int
// within range; an unknown count has its own code.
int HiddenCountExitCode(const std::optional<std::size_t>& count) {
    if (!count) {
        return kHiddenCountUnknown;
    }
    return static_cast<int>(std::min<std::size_t>(*count, kHiddenCountMost));
}

// Both tests are needed: an outcome returned early for an unread list has no confirmed count. How
// many folders were made visible plays no part, so a run with nothing to show can succeed.
int ShowAllExitCode(const ShowAllOutcome& outcome) {
    return outcome.listRead && outcome.stillHidden == 0 ? kShowAllEveryFolderVisible
                                                        : kShowAllSomeStillHidden;
}

std::string ShowAllSummary(const ShowAllOutcome& outcome) {
    if (!outcome.listRead) {
        return "The folder list could not be read: no folder was shown.";
    }
    std::string line = "Made " + std::to_string(outcome.made) + " folders Visible";
    if (outcome.stillHidden == 0) {
        return line + "; every listed folder is visible.";
    }
    return line + "; " + std::to_string(outcome.stillHidden) + " listed folders are still hidden.";
}
