#include "commands/folder_commands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

#include "vault/disk_check.h"
#include "vault/folder_hider.h"
#include "vault/hidden_folder_scan.h"
#include "vault/list_file.h"

namespace {

constexpr std::size_t kListedFailures = 25;  // folders named in a batch's closing box

// Passes a batch's first few messages on and keeps the rest back, so that hundreds of failures
// do not become hundreds of boxes; the batch then names the failed folders in one box.
class BatchPrompter final : public Prompter {
public:
    explicit BatchPrompter(Prompter& inner) : m_inner(inner) {}

    PromptAnswer Ask(const std::string& text,
                     const std::string& title,
                     PromptButtons buttons,
                     PromptIcon icon) override {
        if (m_shown < kBatchFailureBoxes) {
            ++m_shown;
            return m_inner.Ask(text, title, buttons, icon);
        }
        m_keptBack = true;
        return PromptAnswer::Ok;
    }

    bool KeptBack() const { return m_keptBack; }

private:
    Prompter& m_inner;
    int m_shown = 0;
    bool m_keptBack = false;
};

// Where the messages of a command no one may be there to answer go: nowhere that waits. What
// they were about is told once at the command's end (the failed folders, a failed save).
class NoOnePrompter final : public Prompter {
public:
    PromptAnswer Ask(const std::string& text,
                     const std::string&,
                     PromptButtons buttons,
                     PromptIcon) override {
        last = text;
        return UnansweredAnswer(buttons);
    }
    std::string last;
};

// `header`, then the folders one to a line, the first few of a long list only.
std::string WithFolderNames(std::string header, const std::vector<std::string>& folders) {
    for (std::size_t i = 0; i < folders.size() && i < kListedFailures; ++i) {
        header += "\r\n" + folders[i];
    }
    if (folders.size() > kListedFailures) {
        header += "\r\n... and " + std::to_string(folders.size() - kListedFailures) + " more";
    }
    return header;
}

std::string FailedFoldersText(const std::vector<std::string>& failed, std::string_view to) {
    return WithFolderNames(
        std::to_string(failed.size()) + " folders could not be made " + std::string(to) + ":\r\n",
        failed);
}

using FolderOperation = bool (*)(const std::string&, FolderDisk&, Prompter&);

// A hide cut short between its rename and its attributes is finished: the folder is found
// under the hidden name alone, without them. The result says whether it now stands hidden.
bool FinishHalfHidden(const std::string& path, FolderDisk& disk) {
    if (!IsUsablePath(path)) {
        return false;
    }
    const std::string hiddenPath = HiddenPathOf(path);
    const std::optional<bool> marked = disk.FolderMarkedHidden(hiddenPath);
    if (!marked || *marked) {
        return marked.value_or(false);
    }
    if (disk.FolderExists(path)) {
        return false;  // both names: which one is the listed folder, the disk does not say
    }
    return disk.SetFolderAttributes(hiddenPath, FolderAttributes::AllSet).Succeeded();
}

}  // namespace

bool FolderCommands::Save(Attendance attendance) {
    if (attendance != Attendance::Attended) {
        NoOnePrompter noOne;
        m_unsaved = !SaveList(m_env.rows, m_env.storage, m_env.codePage, noOne);
        if (m_unsaved) {
            Tell(attendance, noOne.last, "Error");
        }
        return !m_unsaved;
    }
    // A failed save has told the user; the rows stay as they are for the next attempt.
    m_unsaved = !SaveList(m_env.rows, m_env.storage, m_env.codePage, m_env.prompter);
    return !m_unsaved;
}

bool FolderCommands::SaveQuietly() {
    NoOnePrompter noOne;
    m_unsaved = !SaveList(m_env.rows, m_env.storage, m_env.codePage, noOne);
    return !m_unsaved;
}

void FolderCommands::Tell(Attendance attendance,
                          const std::string& text,
                          const std::string& title) {
    if (attendance == Attendance::Attended) {
        m_env.prompter.Ask(text, title, PromptButtons::Ok, PromptIcon::None);
    } else if (m_env.notices) {
        m_env.notices->Tell(title, text);
    }
}

void FolderCommands::Refuse(const std::string& text) {
    m_env.prompter.Ask(text, m_env.appTitle, PromptButtons::Ok, PromptIcon::None);
}

std::vector<EntryId> FolderCommands::TickedEntries() const {
    std::vector<EntryId> ticked;
    for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
        if (m_env.rows.IsChecked(i)) {
            ticked.push_back(m_env.rows.IdAt(i));
        }
    }
    return ticked;
}

std::vector<EntryId> FolderCommands::AllEntries() const {
    std::vector<EntryId> all;
    all.reserve(m_env.rows.Count());
    for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
        all.push_back(m_env.rows.IdAt(i));
    }
    return all;
}

void FolderCommands::PutBackRemoved() {
    if (!m_undo.CanUndo(m_env.rows)) {
        // Never a key that silently does nothing.
        m_env.status.SetText(m_undo.Holds() ? "Nothing put back: the list has changed since the "
                                              "last Remove"
                                            : "Nothing to put back");
        return;
    }
    const std::size_t count = m_undo.RemovedCount();
    m_undo.Restore(m_env.rows);
    Save();
    m_env.status.SetText("Put back " + std::to_string(count) + " folders");
}

void FolderCommands::Add() {
    AddFolder(m_env.picker.PickFolder());
}

void FolderCommands::AddDropped(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        if (!path.empty()) {  // an empty path would read as a cancelled pick
            AddFolder(path);
        }
    }
}

void FolderCommands::AddFolder(const std::string& picked) {
    switch (JudgeFolderToAdd(picked, m_env.programFolder, m_env.codePage, m_env.pathRules)) {
        case AddVerdict::Cancelled:
            return;
        case AddVerdict::ContainsProgram:
            Refuse("You cannot hide a folder that contains this program.");
            return;
        case AddVerdict::Drive:
            Refuse("You cannot hide drives.");
            return;
        case AddVerdict::Unstorable:
            Refuse(
                "You cannot hide a folder whose name has characters that the folder list cannot "
                "store.");
            return;
        case AddVerdict::TooLong:
            Refuse("You cannot hide a folder whose path is too long.");
            return;
        case AddVerdict::NeedsSystemWarning: {
            const PromptAnswer answer = m_env.prompter.Ask(
                "Hiding System or Program Files is not recommended and could cause problems "
                "with certain programs or make your computer inoperable.\r\n\r\nAre you sure you "
                "want to add \"" +
                    picked + "\" to your folder list?",
                "Critial Warning", PromptButtons::OkCancel, PromptIcon::None);
            if (answer != PromptAnswer::Ok) {
                return;
            }
            break;
        }
        case AddVerdict::Allowed:
            break;
    }
    // Picked or dropped a moment ago, it may have been hidden since (by a command that ran
    // first): the word says what the disk shows.
    const DiskVerdict verdict = JudgeAgainstDisk(kStatusVisible, LookAtFolder(picked, m_env.disk));
    m_env.rows.Append({picked, std::string(verdict.status), false});
    m_env.status.SetText("Added: " + picked);
    Save();
}

void FolderCommands::RemoveTicked() {
    RemoveEntries(TickedEntries());
}

void FolderCommands::RemoveEntries(const std::vector<EntryId>& chosen) {
    Remove(chosen, false);
}

void FolderCommands::Remove(const std::vector<EntryId>& chosen, bool undoTaken) {
    if (m_env.prompter.Ask("Are you sure you want to remove all selected folders from the list?",
                           "Really Delete?", PromptButtons::OkCancel,
                           PromptIcon::None) != PromptAnswer::Ok) {
        return;
    }
    struct Candidate {
        EntryId id;
        std::size_t hint;  // where it was when the command began
        FolderEntry entry;
    };
    struct Removal {
        std::vector<Candidate> chosen;
        std::vector<bool> removable;
        bool kept = false;
    };
    auto removal = std::make_shared<Removal>();
    const EntryPlaces places(m_env.rows);
    for (const EntryId id : chosen) {
        if (const auto row = places.Find(id)) {
            removal->chosen.push_back({id, *row, m_env.rows.At(*row)});
        }
    }
    std::sort(removal->chosen.begin(), removal->chosen.end(),
              [](const Candidate& a, const Candidate& b) { return a.hint < b.hint; });
    removal->removable.assign(removal->chosen.size(), false);
    if (!undoTaken) {
        m_undo.Before(m_env.rows);
    }
    // The word alone is not trusted: a folder found under its hidden name stays listed, or
    // nothing would be left to bring it back.
    auto removable = [removal, &disk = m_env.disk](std::size_t index, Prompter&) {
        const FolderEntry& entry = removal->chosen[index].entry;
        return entry.status == kStatusVisible &&
               !(IsUsablePath(entry.path) && disk.FolderExists(HiddenPathOf(entry.path)));
    };
    auto applied = [removal](std::size_t index, bool remove) {
        removal->removable[index] = remove;
        removal->kept = removal->kept || !remove;
    };
    // The rows go together at the end, also when the user stopped the walk: the list never
    // changes under the steps.
    auto finished = [this, removal](BatchEnd end) {
        std::vector<std::size_t> rows;
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < removal->chosen.size(); ++i) {
            const Candidate& candidate = removal->chosen[i];
            if (!removal->removable[i]) {
                continue;
            }
            if (const auto row = FindEntry(m_env.rows, candidate.id, candidate.hint)) {
                rows.push_back(*row);
                paths.push_back(candidate.entry.path);
            }
        }
        std::sort(rows.begin(), rows.end());
        const std::size_t removed = rows.size();
        ForgetPlaceAnswers(paths);
        m_env.rows.RemoveRows(rows);
        m_undo.After(m_env.rows);
        if (end == BatchEnd::Abandoned) {
            SaveQuietly();
            return;
        }
        if (removed > 0 && m_env.rows.Count() == 0) {
            Save();  // emptied: saved, and the previous status text stays
            return;
        }
        std::string text = "Removed " + std::to_string(removed) + " folders";
        if (removal->kept) {
            text += ". Could not remove Hidden folders";
        }
        m_env.status.SetText(text);
        Save();
    };
    const std::size_t count = removal->chosen.size();
    Runner().Run(count, removable, applied, finished, m_env.prompter);
}

void FolderCommands::ForgetPlaceAnswers(const std::vector<std::string>& paths) {
    if (!m_env.questions || paths.empty()) {
        return;
    }
    const std::string stored = m_env.questions->NotAskedAbout();
    if (stored.empty()) {
        return;
    }
    if (std::string kept = WithoutNotAskedAbout(stored, paths); kept != stored) {
        m_env.questions->SetNotAskedAbout(kept);
    }
}

void FolderCommands::RemoveAll() {
    if (m_env.prompter.Ask("Really remove all folders?", "Confirm Delete", PromptButtons::OkCancel,
                           PromptIcon::None) != PromptAnswer::Ok) {
        return;
    }
    m_undo.Before(m_env.rows);  // Undo puts the ticks back as they were, too
    CheckAll();
    Remove(TickedEntries(), true);
}

void FolderCommands::Move(const std::vector<EntryId>& chosen, bool hide, Attendance attendance) {
    const std::string_view from = hide ? kStatusVisible : kStatusHidden;
    const std::string toWord(hide ? kStatusHidden : kStatusVisible);
    const FolderOperation operation = hide ? HideFolder : ShowFolder;
    enum class Work { Move, FinishHide };
    struct Item {
        EntryId id;
        std::size_t hint;  // where it was when the command began
        std::string path;
        bool missing;
        Work work;
        std::optional<FolderPresence> seen = {};  // after a failure, written by its step
    };
    struct State {
        std::vector<Item> items;
        std::unique_ptr<Prompter> noOne;
        std::unique_ptr<BatchPrompter> messages;
        int moved = 0;
        std::vector<std::string> failed;
        std::vector<std::string> done;  // the folders moved, in order
        std::chrono::steady_clock::time_point lastSave;
        std::vector<Exposure> recent;  // shortcuts into the folders, offered once they are hidden
        bool lookedEverywhere = true;  // the look before hiding ended in time
        // Entries that name the same folder as an item (the list may hold a folder twice):
        // they take the word the item's folder takes.
        std::unordered_map<std::string, std::vector<EntryId>> namesakes;
    };
    auto state = std::make_shared<State>();
    const EntryPlaces places(m_env.rows);
    for (const EntryId id : chosen) {
        const auto row = places.Find(id);
        if (!row) {
            continue;
        }
        FolderEntry entry = m_env.rows.At(*row);
        if (entry.status == from) {
            state->items.push_back({id, *row, std::move(entry.path), entry.missing, Work::Move});
        } else if (hide && entry.status == kStatusHidden) {
            // Hidden means the name and the attributes: a hide cut short is finished.
            state->items.push_back(
                {id, *row, std::move(entry.path), entry.missing, Work::FinishHide});
        }
    }
    // The folders to move in list order, then the hidden ones to look at: a stop after the
    // first few has moved those the user sees first.
    std::stable_sort(state->items.begin(), state->items.end(), [](const Item& a, const Item& b) {
        return a.work != b.work ? a.work == Work::Move : a.hint < b.hint;
    });
    {
        std::unordered_map<std::string, std::size_t> itemPaths;
        for (const Item& item : state->items) {
            itemPaths.emplace(item.path, 0);
        }
        for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
            const FolderEntry entry = m_env.rows.At(i);
            if (const auto found = itemPaths.find(entry.path); found != itemPaths.end()) {
                state->namesakes[entry.path].push_back(entry.id);
            }
        }
        std::erase_if(state->namesakes, [](const auto& named) { return named.second.size() < 2; });
    }
    const bool anyToMove = std::any_of(state->items.begin(), state->items.end(),
                                       [](const Item& item) { return item.work == Work::Move; });
    const bool attended = attendance == Attendance::Attended;
    if (hide && anyToMove && attended) {
        std::vector<std::string> paths;
        for (const Item& item : state->items) {
            if (item.work == Work::Move) {
                paths.push_back(item.path);
            }
        }
        if (!LookOutBeforeHiding(paths, state->recent)) {
            return;  // the user keeps the folders as they are
        }
        state->lookedEverywhere = !m_env.lookout || m_env.lookout->LastLookWhole();
    }
    // An entry listed "Hidden" that is found in view is hidden too, so any hide may move one.
    if (hide && !state->items.empty() && m_unsaved && !Save(attendance)) {
        // The file would not know the folders hidden now: nothing is hidden until it can.
        m_env.status.SetText("Made 0 folders Hidden");
        Tell(attendance,
             "No folder was hidden: the folder list could not be saved, and a folder hidden now "
             "could not be found again from it. Free some space or close what holds the list "
             "file open, then try again.",
             "Error");
        return;
    }
    Prompter* messages = nullptr;
    if (attended) {
        state->messages = std::make_unique<BatchPrompter>(m_env.prompter);
        messages = state->messages.get();
    } else {
        state->noOne = std::make_unique<NoOnePrompter>();
        messages = state->noOne.get();
    }
    state->lastSave = m_env.now();
    auto step = [state, operation, hide, &disk = m_env.disk](std::size_t index,
                                                             Prompter& prompter) {
        Item& item = state->items[index];
        if (item.work == Work::FinishHide) {
            if (FinishHalfHidden(item.path, disk)) {
                return false;  // nothing moved
            }
            const FolderPresence seen = LookAtFolder(item.path, disk);
            if (!seen.listed || seen.hidden) {
                item.seen = seen;  // not hidden: its word follows the disk
                return false;
            }
            // Listed "Hidden", yet there under its own name (shown by hand, or a list older
            // than the disk): the hide asked for hides it.
            item.work = Work::Move;
        }
        if (operation(item.path, disk, prompter)) {
            return true;
        }
        // The entry's word follows what the disk shows now; a hide found already done, or cut
        // short, stands finished.
        if (hide) {
            FinishHalfHidden(item.path, disk);
        }
        item.seen = LookAtFolder(item.path, disk);
        return false;
    };
    // Nothing here asks or tells anything: the applying of outcomes is never re-entered.
    auto applied = [this, state, toWord](std::size_t index, bool worked) {
        const Item& item = state->items[index];
        std::optional<std::size_t> row = FindEntry(m_env.rows, item.id, item.hint);
        if (!row && (worked || item.seen)) {
            // Not possible while commands run one at a time; if it ever were, the folder keeps
            // a line in the list rather than be stranded.
            m_env.rows.Append({item.path, std::string(kStatusVisible), false});
            row = m_env.rows.Count() - 1;
        }
        const auto alsoNamesakes = [this, &state, &item](const std::string& word) {
            const auto named = state->namesakes.find(item.path);
            if (named == state->namesakes.end()) {
                return;
            }
            for (const EntryId other : named->second) {
                const auto at = FindEntry(m_env.rows, other, 0);
                if (!at) {
                    continue;
                }
                // A word the program does not write is the user's: left for the repairs.
                const std::string status = m_env.rows.At(*at).status;
                if (status != word && (status == kStatusVisible || status == kStatusHidden)) {
                    m_env.rows.SetStatus(*at, word);
                }
            }
        };
        if (worked) {
            m_env.rows.SetStatus(*row, toWord);
            if (item.missing) {
                m_env.rows.SetMissing(*row, false);
            }
            alsoNamesakes(toWord);
            ++state->moved;
            state->done.push_back(item.path);
        } else if (row) {
            if (item.work == Work::Move) {
                state->failed.push_back(item.path);
            }
            const FolderEntry entry = m_env.rows.At(*row);
            if (item.seen) {
                const DiskVerdict verdict = JudgeAgainstDisk(entry.status, *item.seen);
                if (verdict.status != entry.status) {
                    m_env.rows.SetStatus(*row, std::string(verdict.status));
                    alsoNamesakes(std::string(verdict.status));
                }
                if (verdict.missing != entry.missing) {
                    m_env.rows.SetMissing(*row, verdict.missing);
                }
            }
        }
        if (const auto now = m_env.now(); now - state->lastSave >= kBatchSaveInterval) {
            SaveQuietly();  // a failure is told once, by the save at the end
            state->lastSave = now;
        }
    };
    auto finished = [this, state, toWord, hide, attendance](BatchEnd end) {
        m_env.status.SetText("Made " + std::to_string(state->moved) + " folders " + toWord);
        if (end == BatchEnd::Abandoned) {
            SaveQuietly();  // the program is going away: no one is there to be told
            return;
        }
        Save(attendance);
        if (attendance != Attendance::Attended) {
            if (!state->failed.empty()) {
                Tell(attendance, FailedFoldersText(state->failed, toWord), "Error");
            }
            if (hide && attendance == Attendance::Unattended) {
                TellWhereStillSeen(state->done);
            }
            return;
        }
        if (state->messages->KeptBack()) {
            m_env.prompter.Ask(FailedFoldersText(state->failed, toWord), "Error", PromptButtons::Ok,
                               PromptIcon::None);
        }
        if (hide) {
            OfferToRecycleShortcuts(state->recent, state->done);
            if (!state->lookedEverywhere && m_env.notices) {
                m_env.notices->Tell("Hidden folders may still be seen", NotAllLookedAtText());
            }
        }
    };
    const std::size_t count = state->items.size();
    Runner().Run(count, step, applied, finished, *messages);
}

void FolderCommands::HideTicked() {
    Move(TickedEntries(), true, Attendance::Attended);
}

void FolderCommands::HideEntries(const std::vector<EntryId>& chosen) {
    Move(chosen, true, Attendance::Attended);
}

void FolderCommands::ShowTicked() {
    Move(TickedEntries(), false, Attendance::Attended);
}

void FolderCommands::ShowEntries(const std::vector<EntryId>& chosen) {
    Move(chosen, false, Attendance::Attended);
}

bool FolderCommands::MayAskAboutPlaces() const {
    return m_env.lookout && m_env.questions && m_env.questions->MayAsk();
}

bool FolderCommands::LookOutBeforeHiding(const std::vector<std::string>& paths,
                                         std::vector<Exposure>& recent) {
    if (paths.empty() || !MayAskAboutPlaces()) {
        return true;
    }
    std::vector<Exposure> place;
    const std::string notAskedAbout = m_env.questions->NotAskedAbout();
    const NotAskedAbout notAsked(notAskedAbout);
    for (Exposure& exposure : m_env.lookout->Check(paths)) {
        if (IsAboutThePlace(exposure)) {
            if (!notAsked.Holds(exposure.folder)) {
                place.push_back(std::move(exposure));
            }
        } else if (exposure.kind == ExposureKind::RecentItems ||
                   exposure.kind == ExposureKind::JumpListItems) {
            recent.push_back(std::move(exposure));
        }
    }
    if (place.empty()) {
        return true;
    }
    switch (m_env.questions->AskHideAnyway(HideAnywayQuestion(place))) {
        case PlaceQuestions::PlaceAnswer::Hide:
            return true;
        case PlaceQuestions::PlaceAnswer::AlwaysHide: {
            std::vector<std::string> folders;
            for (const Exposure& exposure : place) {
                folders.push_back(exposure.folder);
            }
            m_env.questions->SetNotAskedAbout(WithNotAskedAbout(notAskedAbout, folders));
            return true;
        }
        case PlaceQuestions::PlaceAnswer::Cancel:
            break;
    }
    return false;
}

void FolderCommands::OfferToRecycleShortcuts(const std::vector<Exposure>& recent,
                                             const std::vector<std::string>& hidden) {
    if (recent.empty() || !MayAskAboutPlaces()) {
        return;
    }
    std::vector<std::string> shortcuts;
    std::vector<std::string> jumpLists;
    for (const Exposure& exposure : recent) {
        if (std::find(hidden.begin(), hidden.end(), exposure.folder) != hidden.end()) {
            shortcuts.insert(shortcuts.end(), exposure.shortcuts.begin(), exposure.shortcuts.end());
            jumpLists.insert(jumpLists.end(), exposure.jumpLists.begin(), exposure.jumpLists.end());
        }
    }
    for (auto* files : {&shortcuts, &jumpLists}) {
        std::sort(files->begin(), files->end());
        files->erase(std::unique(files->begin(), files->end()), files->end());
    }
    if (shortcuts.empty()) {
        // Jump lists are only read: what clears them is said, nothing is offered.
        if (!jumpLists.empty()) {
            m_env.prompter.Ask(JumpListsStillNameText(jumpLists.size()), m_env.appTitle,
                               PromptButtons::Ok, PromptIcon::Information);
        }
        return;
    }
    if (m_env.prompter.Ask(RecycleShortcutsQuestion(shortcuts.size(), jumpLists.size()),
                           m_env.appTitle, PromptButtons::YesNo,
                           PromptIcon::Question) != PromptAnswer::Yes) {
        return;
    }
    if (!m_env.lookout->Recycle(shortcuts, hidden)) {
        m_env.prompter.Ask(ShortcutsNotRecycledText(), m_env.appTitle, PromptButtons::Ok,
                           PromptIcon::Warning);
    }
}

void FolderCommands::TellWhereStillSeen(const std::vector<std::string>& hidden) {
    if (!m_env.lookout || !m_env.notices || hidden.empty()) {
        return;
    }
    const std::vector<Exposure> findings = m_env.lookout->Check(hidden);
    if (!m_env.lookout->LastLookWhole()) {
        m_env.notices->Tell("Hidden folders may still be seen", NotAllLookedAtText());
        return;
    }
    if (findings.empty()) {
        return;
    }
    m_env.notices->Tell("Hidden folders can still be seen", ReportFindings(findings).text);
}

void FolderCommands::HideAll(Attendance attendance) {
    CheckAll();
    Move(AllEntries(), true, attendance);
}

void FolderCommands::ShowAll(Attendance attendance) {
    CheckAll();
    Move(AllEntries(), false, attendance);
}

void FolderCommands::CheckAll() {
    for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
        m_env.rows.SetChecked(i, true);
    }
}

void FolderCommands::UncheckAll() {
    for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
        m_env.rows.SetChecked(i, false);
    }
}

void FolderCommands::Mark(EntryId entry, std::string_view status) {
    if (const auto row = FindEntry(m_env.rows, entry, 0)) {
        m_env.rows.SetStatus(*row, std::string(status));
        Save();  // a repair kept only in the window would be undone at the next start
    }
}

void FolderCommands::MarkVisible(EntryId entry) {
    Mark(entry, kStatusVisible);
}

void FolderCommands::MarkHidden(EntryId entry) {
    Mark(entry, kStatusHidden);
}

void FolderCommands::MarkSelectedVisible() {
    if (const auto selected = m_env.rows.Selected()) {
        MarkVisible(m_env.rows.IdAt(*selected));
    }
}

void FolderCommands::MarkSelectedHidden() {
    if (const auto selected = m_env.rows.Selected()) {
        MarkHidden(m_env.rows.IdAt(*selected));
    }
}

std::size_t FolderCommands::ApplyDiskCheck(const PresenceLookup& seen) {
    std::size_t corrected = 0;
    std::size_t finished = 0;
    for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
        const FolderEntry entry = m_env.rows.At(i);
        const auto presence = seen(entry.path);
        if (!presence) {
            continue;
        }
        DiskVerdict verdict = JudgeAgainstDisk(entry.status, *presence);
        if (verdict.status != entry.status || verdict.finishHiding) {
            // What was seen may be old by now (a command may have run since): look again.
            verdict = JudgeAgainstDisk(entry.status, LookAtFolder(entry.path, m_env.disk));
            if (verdict.status != entry.status) {
                m_env.rows.SetStatus(i, std::string(verdict.status));
                ++corrected;
            }
            if (verdict.finishHiding && FinishHalfHidden(entry.path, m_env.disk)) {
                ++finished;
            }
        }
        if (verdict.missing != entry.missing) {
            m_env.rows.SetMissing(i, verdict.missing);
        }
    }
    if (corrected > 0 || finished > 0) {
        std::string text;
        if (corrected > 0) {
            text = "Corrected " + std::to_string(corrected) + " folders to match the disk";
        }
        if (finished > 0) {
            text += std::string(text.empty() ? "" : ". ") + "Finished hiding " +
                    std::to_string(finished) + " folders";
        }
        m_env.status.SetText(text);
        Save();
    }
    return corrected + finished;
}

std::vector<std::string> FolderCommands::AddFoundHidden(const std::vector<std::string>& realPaths) {
    ListedFolders listed(m_env.rows);
    std::vector<std::string> added;
    std::vector<std::string> unstorable;
    for (const auto& path : realPaths) {
        if (listed.Holds(path)) {
            continue;
        }
        if (!ListFileCanStore(path, m_env.codePage)) {
            unstorable.push_back(path);
            continue;
        }
        m_env.rows.Append({path, std::string(kStatusHidden), false});
        listed.Insert(path);
        added.push_back(path);
    }
    if (!added.empty()) {
        m_env.status.SetText("Added " + std::to_string(added.size()) +
                             " hidden folders to the list");
        Save();
    }
    if (!unstorable.empty()) {
        const std::string text = WithFolderNames(
            std::to_string(unstorable.size()) +
                " folders could not be added: the folder list cannot store the characters in "
                "their names. Reveal them instead.\r\n",
            unstorable);
        m_env.prompter.Ask(text, m_env.appTitle, PromptButtons::Ok, PromptIcon::None);
    }
    return added;
}

void FolderCommands::RevealFound(const std::vector<std::string>& realPaths,
                                 BatchRunner& runner,
                                 std::function<void(std::vector<std::string>)> revealed) {
    struct Reveal {
        std::vector<std::string> paths;
        std::unique_ptr<BatchPrompter> messages;
        std::vector<std::string> revealed;
        std::vector<std::string> failed;
    };
    auto reveal = std::make_shared<Reveal>();
    reveal->paths = InRevealOrder(realPaths);
    reveal->messages = std::make_unique<BatchPrompter>(m_env.prompter);
    auto step = [reveal, &disk = m_env.disk](std::size_t index, Prompter& prompter) {
        return ShowFolder(reveal->paths[index], disk, prompter);
    };
    auto applied = [reveal](std::size_t index, bool shown) {
        (shown ? reveal->revealed : reveal->failed).push_back(reveal->paths[index]);
    };
    auto finished = [this, reveal, revealed = std::move(revealed)](BatchEnd end) {
        if (end != BatchEnd::Abandoned && reveal->messages->KeptBack()) {
            m_env.prompter.Ask(FailedFoldersText(reveal->failed, kStatusVisible), "Error",
                               PromptButtons::Ok, PromptIcon::None);
        }
        revealed(std::move(reveal->revealed));
    };
    const std::size_t count = reveal->paths.size();
    runner.Run(count, step, applied, finished, *reveal->messages);
}
