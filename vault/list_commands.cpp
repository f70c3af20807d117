/*
 * Carries out the commands on the folder list: adding, removing, hiding, showing, correcting
 * statuses and taking in folders found by a search. A folder to add is judged first and then
 * appended. Removing, hiding and showing gather the ticked rows and give a runner a step that
 * works on the disk, a function that takes in each result and one that finishes; these share their
 * state through a shared pointer, so it lives as long as the run needs it. Changes to the stored
 * list end in Save, and row positions gathered at the start must stay valid until the finish.
 */
#include "vault/list_commands.h"

#include <algorithm>
#include <memory>
#include <optional>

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
        // The inner prompter's answer is passed back for the first boxes. After that the reply is
        // Ok with nothing shown, which suits messages that only inform and not questions whose
        // answer decides something.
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

// `header`, then the folders one to a line, the first few of a long list only.
std::string WithFolderNames(std::string header, const std::vector<std::string>& folders) {
    // With 30 folders this gives 25 names and then "... and 5 more"; with exactly 25 there is no
    // closing line.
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

// Whether the list file can carry this path in the system's code page.
bool ListFileCanStore(std::string_view path, const CodePage& codePage) {
    // Two separate conditions: the code page must be able to express the characters, and the
    // resulting bytes must be ones the list file format can hold. The bytes are looked at only if
    // the conversion succeeded.
    const auto bytes = codePage.FromUtf8(path);
    return bytes && CanStoreInListFile(*bytes);
}

// Leaves bytes outside A to Z alone, so the parts of a multi-byte UTF-8 letter are compared
// exactly.
char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of the form 10xxxxxx continue a character already counted. A two-byte letter such
        // as é therefore adds one unit, and a four-byte emoji adds two. The text is taken to be
        // valid UTF-8.
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;  // four-byte sequences need a surrogate pair
        }
    }
    return units;
}

}  // namespace

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
    // An empty part counts as contained even in an empty text, where the search returns the end
    // and would otherwise look like a miss.
    return found != text.end() || part.empty();
}

namespace {

bool ContainsProgram(std::string_view picked,
                     std::string_view programFolder,
                     const PathRules* pathRules) {
    // The picked path is sought inside the program's own path, so "C:\Apps" is caught when the
    // program runs from "C:\Apps\Vault". This plain test folds ASCII letters only; the ones below
    // need the path rules, which may be null.
    if (ContainsIgnoringCase(programFolder, picked)) {
        return true;
    }
    if (!pathRules) {
        return false;
    }
    // As typed, and as full long paths: both with every letter folded.
    const auto contains = [&](std::string_view text, std::string_view part) {
        return pathRules->FoldCase(text).find(pathRules->FoldCase(part)) != std::string::npos;
    };
    return contains(programFolder, picked) ||
           contains(pathRules->CanonicalPath(programFolder), pathRules->CanonicalPath(picked));
}

}  // namespace

AddVerdict JudgeFolderToAdd(std::string_view picked,
                            std::string_view programFolder,
                            const CodePage& codePage,
                            const PathRules* pathRules) {
    // The order of the tests decides the answer. An empty pick must go first, because empty text
    // is contained in any path and would be reported as containing the program. A drive that holds
    // the program is refused for that reason, and only other drives reach the drive test.
    if (picked.empty()) {
        return AddVerdict::Cancelled;
    }
    if (ContainsProgram(picked, programFolder, pathRules)) {
        return AddVerdict::ContainsProgram;
    }
    // A drive root such as "D:\" is three characters long.
    if (picked.size() == 3) {
        return AddVerdict::Drive;
    }
    if (!ListFileCanStore(picked, codePage)) {
        return AddVerdict::Unstorable;
    }
    // Measured as the hidden name will be, in UTF-16 units with the 12 characters of the suffix
    // added: a path of 200 units counts as 212. Otherwise a folder could be listed whose hidden
    // name goes over the limit.
    if (Utf16Length(picked) + kHiddenSuffix.size() > kMaxHiddenPathLength) {
        return AddVerdict::TooLong;
    }
    // Comes last because it only leads to a question, and a folder that must be refused should not
    // be asked about first. The text may stand anywhere in the path, so "D:\Windows Tools" is
    // asked about too.
    if (ContainsIgnoringCase(picked, "\\program files") ||
        ContainsIgnoringCase(picked, "\\windows")) {
        return AddVerdict::NeedsSystemWarning;
    }
    return AddVerdict::Allowed;
}

// The result matters to MoveTicked, which stops its saves along the way after a failure; the other
// commands go on regardless.
bool FolderCommands::Save() {
    // A failed save has told the user; the rows stay as they are for the next attempt.
    return SaveList(m_env.rows, m_env.storage, m_env.codePage, m_env.prompter);
}

void FolderCommands::Refuse(const std::string& text) {
    m_env.prompter.Ask(text, m_env.appTitle, PromptButtons::Ok, PromptIcon::None);
}

void FolderCommands::PutBackRemoved(RemoveUndo& undo) {
    if (!undo.CanUndo(m_env.rows)) {
        return;
    }
    // Read before the restore, so the status text does not depend on what the undo still holds
    // afterwards.
    const std::size_t count = undo.RemovedCount();
    undo.Restore(m_env.rows);
    Save();
    m_env.status.SetText("Put back " + std::to_string(count) + " folders");
}

void FolderCommands::Add() {
    AddFolder(m_env.picker.PickFolder());
}

void FolderCommands::AddDropped(const std::vector<std::string>& paths) {
    // Each path is judged, appended and saved on its own, so a refusal of one does not keep the
    // others out.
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
    // Reached by an allowed folder or one the user confirmed. Adding touches only the list: the
    // entry starts as visible and unticked, and the folder on disk stays as it is until a hide
    // command.
    m_env.rows.Append({picked, std::string(kStatusVisible), false});
    m_env.status.SetText("Added: " + picked);
    Save();
}

void FolderCommands::RemoveTicked() {
    if (m_env.prompter.Ask("Are you sure you want to remove all selected folders from the list?",
                           "Really Delete?", PromptButtons::OkCancel,
                           PromptIcon::None) != PromptAnswer::Ok) {
        return;
    }
    struct Candidate {
        std::size_t row;
        FolderEntry entry;
    };
    struct Removal {
        std::vector<Candidate> ticked;
        std::vector<std::size_t> removable;  // rows, ascending
        bool kept = false;
    };
    auto removal = std::make_shared<Removal>();
    for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
        if (m_env.rows.IsChecked(i)) {
            // The entry is copied along with its row, so the steps can judge it without reading
            // the rows while the run is under way.
            removal->ticked.push_back({i, m_env.rows.At(i)});
        }
    }
    // The word alone is not trusted: a folder found under its hidden name stays listed, or
    // nothing would be left to bring it back.
    auto removable = [removal, &disk = m_env.disk](std::size_t index, Prompter&) {
        const FolderEntry& entry = removal->ticked[index].entry;
        // The path is checked before the disk is asked. A visible entry whose path is unusable can
        // therefore still be removed, without a lookup under a name that could mean another
        // folder.
        return entry.status == kStatusVisible &&
               !(IsUsablePath(entry.path) && disk.FolderExists(HiddenPathOf(entry.path)));
    };
    auto applied = [removal](std::size_t index, bool remove) {
        if (remove) {
            // The ticked entries were gathered from the top down, so results applied in step order
            // give the ascending positions that RemoveRows requires.
            removal->removable.push_back(removal->ticked[index].row);
        } else {
            removal->kept = true;
        }
    };
    // The rows go together at the end, also when the user stopped the walk: the list never
    // changes under the steps.
    auto finished = [this, removal] {
        const std::size_t removed = removal->removable.size();
        // Must come before the removal: it reads the paths by row position, and afterwards those
        // positions belong to other entries or to none.
        ForgetPlaceAnswers(removal->removable);
        m_env.rows.RemoveRows(removal->removable);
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
    const std::size_t count = removal->ticked.size();
    Runner().Run(count, removable, applied, finished);
}

void FolderCommands::ForgetPlaceAnswers(const std::vector<std::size_t>& rows) {
    if (!m_env.lookout || rows.empty()) {
        return;
    }
    const std::string stored = m_env.lookout->NotAskedAbout();
    if (stored.empty()) {
        return;
    }
    std::vector<std::string> paths;
    for (const std::size_t row : rows) {
        paths.push_back(m_env.rows.At(row).path);
    }
    // Drops the stored answers for the removed folders, so that one listed again later can be
    // asked about again. Nothing is written when the removal changes no answer.
    if (std::string kept = WithoutNotAskedAbout(stored, paths); kept != stored) {
        m_env.lookout->SetNotAskedAbout(kept);
    }
}

void FolderCommands::RemoveAll() {
    if (m_env.prompter.Ask("Really remove all folders?", "Confirm Delete", PromptButtons::OkCancel,
                           PromptIcon::None) != PromptAnswer::Ok) {
        return;
    }
    // RemoveTicked asks its own question after this one, and the rows stay ticked if the user
    // cancels there.
    CheckAll();
    RemoveTicked();
}

void FolderCommands::MoveTicked(std::string_view from,
                                std::string_view to,
                                FolderOperation operation,
                                bool lookOut) {
    struct Move {
        std::vector<std::size_t> rows;
        std::vector<std::string> paths;  // read by the steps, wherever they run
        std::vector<bool> missing;
        std::optional<BatchPrompter> prompter;
        int moved = 0;
        std::vector<std::string> failed;
        std::chrono::steady_clock::time_point lastSave;
        bool savingAsItGoes = true;  // until a save fails: its message is not repeated every moment
        std::vector<bool> done;
        std::vector<Exposure> recent;  // shortcuts into the folders, offered once they are hidden
    };
    auto move = std::make_shared<Move>();
    for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
        if (!m_env.rows.IsChecked(i)) {
            continue;
        }
        FolderEntry entry = m_env.rows.At(i);
        // Ticked rows with another status are passed over, including words read from the file that
        // are neither of the two known ones. The vectors run in parallel: if rows 2 and 5 qualify,
        // index 1 means row 5 in each of them.
        if (entry.status == from) {
            move->rows.push_back(i);
            move->paths.push_back(std::move(entry.path));
            move->missing.push_back(entry.missing);
        }
    }
    move->done.assign(move->paths.size(), false);
    // Asked before the runner starts, so a refusal leaves both the disk and the rows unchanged.
    if (lookOut && !LookOutBeforeHiding(move->paths, move->recent)) {
        return;  // the user keeps the folders as they are
    }
    move->lastSave = m_env.now();
    auto step = [move, operation, &disk = m_env.disk](std::size_t index, Prompter& prompter) {
        // Made in the first step because it wraps the prompter the runner passes in. It is kept
        // for the whole batch so that its count of boxes carries over from folder to folder; a
        // batch without steps never has one, which the finish has to test for.
        if (!move->prompter) {
            move->prompter.emplace(prompter);
        }
        return operation(move->paths[index], disk, *move->prompter);
    };
    // Only a folder really moved counts: a failed reveal stays "Hidden", so its entry cannot be
    // removed while the folder is still hidden on disk.
    const std::string toWord(to);
    auto applied = [this, move, toWord](std::size_t index, bool worked) {
        if (!worked) {
            move->failed.push_back(move->paths[index]);
            return;
        }
        move->done[index] = true;
        const std::size_t row = move->rows[index];
        m_env.rows.SetStatus(row, toWord);
        // A folder that was just renamed has been found on disk, so an earlier missing mark no
        // longer holds.
        if (move->missing[index]) {
            m_env.rows.SetMissing(row, false);
        }
        ++move->moved;
        // Saving at intervals limits how many moved folders the list file can be behind on if the
        // program ends during a long batch. Once such a save fails, the next attempt is the one at
        // the finish.
        if (const auto now = m_env.now();
            move->savingAsItGoes && now - move->lastSave >= kBatchSaveInterval) {
            move->savingAsItGoes = Save();
            move->lastSave = now;
        }
    };
    auto finished = [this, move, toWord] {
        m_env.status.SetText("Made " + std::to_string(move->moved) + " folders " + toWord);
        Save();
        // The closing box appears only if some messages were held back. It names the failed
        // folders from the start of the batch, including those that already had a box of their
        // own.
        if (move->prompter && move->prompter->KeptBack()) {
            m_env.prompter.Ask(FailedFoldersText(move->failed, toWord), "Error", PromptButtons::Ok,
                               PromptIcon::None);
        }
        // Only folders that really moved are passed on. When showing folders the shortcut list is
        // empty, so the offer below returns at once.
        std::vector<std::string> hidden;
        for (std::size_t i = 0; i < move->paths.size(); ++i) {
            if (move->done[i]) {
                hidden.push_back(move->paths[i]);
            }
        }
        OfferToRecycleShortcuts(move->recent, hidden);
    };
    const std::size_t count = move->rows.size();
    Runner().Run(count, step, applied, finished);
}

void FolderCommands::HideTicked() {
    // The same routine serves both directions; only hiding looks for exposures first.
    MoveTicked(kStatusVisible, kStatusHidden, HideFolder, true);
}

void FolderCommands::ShowTicked() {
    MoveTicked(kStatusHidden, kStatusVisible, ShowFolder, false);
}

bool FolderCommands::LookOutBeforeHiding(const std::vector<std::string>& paths,
                                         std::vector<Exposure>& recent) {
    // True means go ahead, so with no lookout, no folders or no permission to ask the hide simply
    // proceeds.
    if (!m_env.lookout || paths.empty() || !m_env.lookout->MayAsk()) {
        return true;
    }
    std::vector<Exposure> place;
    const std::string notAskedAbout = m_env.lookout->NotAskedAbout();
    for (Exposure& exposure : m_env.lookout->Check(paths)) {
        // Findings are split by when they matter. Those about the place are put to the user now,
        // unless the folder is among those not to be asked about; recent items and jump lists are
        // handed back for after the hide. Other kinds are passed over.
        if (IsAboutThePlace(exposure)) {
            if (!IsNotAskedAbout(notAskedAbout, exposure.folder)) {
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
    switch (m_env.lookout->AskHideAnyway(HideAnywayQuestion(place))) {
        case ExposureLookout::PlaceAnswer::Hide:
            return true;
        case ExposureLookout::PlaceAnswer::AlwaysHide: {
            std::vector<std::string> folders;
            for (const Exposure& exposure : place) {
                folders.push_back(exposure.folder);
            }
            // The new folders are added to the answers read at the start of this method, so
            // earlier ones are carried along.
            m_env.lookout->SetNotAskedAbout(WithNotAskedAbout(notAskedAbout, folders));
            return true;
        }
        case ExposureLookout::PlaceAnswer::Cancel:
            break;
    }
    return false;
}

void FolderCommands::OfferToRecycleShortcuts(const std::vector<Exposure>& recent,
                                             const std::vector<std::string>& hidden) {
    if (recent.empty() || !m_env.lookout || !m_env.lookout->MayAsk()) {
        return;
    }
    std::vector<std::string> shortcuts;
    std::vector<std::string> jumpLists;
    for (const Exposure& exposure : recent) {
        // Shortcuts to a folder that could not be hidden are left out, since that folder is still
        // under its listed name.
        if (std::find(hidden.begin(), hidden.end(), exposure.folder) != hidden.end()) {
            shortcuts.insert(shortcuts.end(), exposure.shortcuts.begin(), exposure.shortcuts.end());
            jumpLists.insert(jumpLists.end(), exposure.jumpLists.begin(), exposure.jumpLists.end());
        }
    }
    for (auto* files : {&shortcuts, &jumpLists}) {
        // The same file can be reported for more than one folder. Sorting brings equal names
        // together, which std::unique needs: {b, a, b} becomes {a, b}, and the question speaks of
        // two files and not three.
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
    if (!m_env.lookout->Recycle(shortcuts)) {
        m_env.prompter.Ask(ShortcutsNotRecycledText(), m_env.appTitle, PromptButtons::Ok,
                           PromptIcon::Warning);
    }
}

void FolderCommands::HideAll() {
    // Ticks every row and leaves it ticked; MoveTicked then picks out those that are still
    // visible.
    CheckAll();
    HideTicked();
}

void FolderCommands::ShowAll() {
    CheckAll();
    ShowTicked();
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

void FolderCommands::MarkSelected(std::string_view status) {
    // Changes only the word in the list, never the folder on disk. Without a selected row nothing
    // happens and nothing is saved.
    if (const auto selected = m_env.rows.Selected()) {
        m_env.rows.SetStatus(*selected, std::string(status));
        Save();  // a repair kept only in the window would be undone at the next start
    }
}

std::size_t FolderCommands::ApplyDiskCheck(const PresenceLookup& seen) {
    std::size_t corrected = 0;
    for (std::size_t i = 0; i < m_env.rows.Count(); ++i) {
        const FolderEntry entry = m_env.rows.At(i);
        const auto presence = seen(entry.path);
        // No answer means the folder was not looked at, so its row keeps both its status and its
        // missing mark.
        if (!presence) {
            continue;
        }
        DiskVerdict verdict = JudgeAgainstDisk(entry.status, *presence);
        if (verdict.status != entry.status) {
            // What was seen may be old by now (a command may have run since): look again.
            verdict = JudgeAgainstDisk(entry.status, LookAtFolder(entry.path, m_env.disk));
            if (verdict.status != entry.status) {
                m_env.rows.SetStatus(i, std::string(verdict.status));
                ++corrected;
            }
        }
        // Uses the newer verdict when a second look was taken. The mark is not stored in the list
        // file, so a change to it alone does not lead to a save.
        if (verdict.missing != entry.missing) {
            m_env.rows.SetMissing(i, verdict.missing);
        }
    }
    if (corrected > 0) {
        m_env.status.SetText("Corrected " + std::to_string(corrected) +
                             " folders to match the disk");
        Save();
    }
    return corrected;
}

void FolderCommands::MarkSelectedVisible() {
    MarkSelected(kStatusVisible);
}

void FolderCommands::MarkSelectedHidden() {
    MarkSelected(kStatusHidden);
}

std::vector<std::string> FolderCommands::AddFoundHidden(const std::vector<std::string>& realPaths) {
    ListedFolders listed(m_env.rows, m_env.pathRules);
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
        // Keeps the set in step with the rows, so a path that occurs twice in the input is added
        // once.
        listed.Insert(path);
        added.push_back(path);
    }
    if (!added.empty()) {
        m_env.status.SetText("Added " + std::to_string(added.size()) +
                             " hidden folders to the list");
        Save();
    }
    if (!unstorable.empty()) {
        // The folders that cannot be stored are gathered into one box at the end. They are absent
        // from the returned list, so the caller can tell which ones still need revealing.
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
        std::optional<BatchPrompter> prompter;
        std::vector<std::string> revealed;
        std::vector<std::string> failed;
    };
    auto reveal = std::make_shared<Reveal>();
    reveal->paths = InRevealOrder(realPaths);
    // Works as in MoveTicked, but on paths that need not be in the list: no row is read or changed
    // here, and the caller learns the outcome through the callback.
    auto step = [reveal, &disk = m_env.disk](std::size_t index, Prompter& prompter) {
        if (!reveal->prompter) {
            reveal->prompter.emplace(prompter);
        }
        return ShowFolder(reveal->paths[index], disk, *reveal->prompter);
    };
    auto applied = [reveal](std::size_t index, bool shown) {
        (shown ? reveal->revealed : reveal->failed).push_back(reveal->paths[index]);
    };
    auto finished = [this, reveal, revealed = std::move(revealed)] {
        if (reveal->prompter && reveal->prompter->KeptBack()) {
            m_env.prompter.Ask(FailedFoldersText(reveal->failed, kStatusVisible), "Error",
                               PromptButtons::Ok, PromptIcon::None);
        }
        // Called after the closing box, also when nothing was revealed. The paths are moved out of
        // the shared state, so the finish is good for one call only.
        revealed(std::move(reveal->revealed));
    };
    const std::size_t count = reveal->paths.size();
    runner.Run(count, step, applied, finished);
}
