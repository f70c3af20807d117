#pragma once
// The commands the user gives on the folder list: add, remove, hide, show, tick and repair.
// Each one that changes entries or the disk ends by saving the list. They are run one at a time
// by the command queue; their folder work goes to the batch runner, and each outcome comes
// back to the entry it belongs to, found by its id.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/add_rules.h"
#include "commands/batch_runner.h"
#include "commands/folder_picker.h"
#include "commands/remove_undo.h"
#include "commands/status_line.h"
#include "exposure/exposure_lookout.h"
#include "exposure/place_questions.h"
#include "platform/code_page.h"
#include "platform/path_rules.h"
#include "platform/prompter.h"
#include "vault/folder_disk.h"
#include "vault/folder_hider.h"
#include "vault/folder_rows.h"
#include "vault/list_storage.h"

class BatchProgress;

// What is told without stopping anything, for a command no one may be there to answer (a
// hotkey's Hide All): shown beside the window when it shows, kept until it does.
class Notices {
public:
    virtual ~Notices() = default;
    virtual void Tell(const std::string& title, const std::string& text) = 0;
};

// Whether someone is there to answer: a hotkey or the password prompt may come from someone who
// has just walked away. Leaving: no one is there and the system gives no time (it goes to sleep,
// the session ends), so nothing is looked at after the folder work either.
enum class Attendance { Attended, Unattended, Leaving };

using SteadyClock = std::chrono::steady_clock::time_point (*)();

// A batch saves the list at least this often, so that an interruption loses at most this much
// work; what it loses, the check against the disk at the next start puts right.
inline constexpr std::chrono::milliseconds kBatchSaveInterval{250};
// A batch shows this many failure messages; the rest are listed in one box at its end.
inline constexpr int kBatchFailureBoxes = 3;

// What the disk showed of a path a moment ago, or nothing when it was not looked at.
using PresenceLookup = std::function<std::optional<FolderPresence>(const std::string& path)>;

struct CommandEnvironment {
    FolderRows& rows;
    FolderDisk& disk;
    Prompter& prompter;
    ListStorage& storage;
    const CodePage& codePage;
    StatusLine& status;
    FolderPicker& picker;
    const std::string& programFolder;  // UTF-8, as the running executable's folder
    const std::string& appTitle;       // read at each use: stealth mode may change it
    SteadyClock now = &std::chrono::steady_clock::now;
    const PathRules* pathRules = nullptr;  // without, only ASCII letters fold, on the texts
    BatchProgress* progress = nullptr;     // the folder work done right here reports to it
    // Where the folder work of Hide, Show, their "All" forms and Remove runs; without one, in
    // the command itself, reporting to `progress`.
    BatchRunner* runner = nullptr;
    // Where the folders Hide hides can still be seen: asked before and after Hide; without one,
    // Hide asks nothing of the kind.
    ExposureLookout* lookout = nullptr;
    // Where an unattended command's messages go; without, they are dropped.
    Notices* notices = nullptr;
    // What Hide asks about a folder's place, and where the answers are kept; without, Hide
    // asks nothing of the kind.
    PlaceQuestions* questions = nullptr;
};

class FolderCommands {
public:
    explicit FolderCommands(CommandEnvironment environment) : m_env(environment) {}

    void Add();
    // Folders dragged onto the list, in the order given: each goes through Add's tests and
    // messages as if it had been picked.
    void AddDropped(const std::vector<std::string>& paths);
    void RemoveTicked();
    // The rows the command acts on, chosen when it was asked for (Delete, the row menu): those
    // of them still listed when it runs.
    void RemoveEntries(const std::vector<EntryId>& chosen);
    void RemoveAll();
    void HideTicked();
    void HideEntries(const std::vector<EntryId>& chosen);
    void ShowTicked();
    void ShowEntries(const std::vector<EntryId>& chosen);
    void HideAll(Attendance attendance = Attendance::Attended);
    void ShowAll(Attendance attendance = Attendance::Attended);
    void CheckAll();
    void UncheckAll();
    // The ticked entries, in list order.
    std::vector<EntryId> TickedEntries() const;
    // The rows the last Remove took out, back where they were; saved, and said in the status
    // bar. When the list has changed since, nothing is put back and the status bar says so.
    void PutBackRemoved();
    bool CanPutBack() const { return m_undo.CanUndo(m_env.rows); }
    // The two repairs of the right-click menu: the entry's status word, then a save.
    void MarkVisible(EntryId entry);
    void MarkHidden(EntryId entry);
    void MarkSelectedVisible();
    void MarkSelectedHidden();
    // Brings the entries in line with what the disk showed at start (a batch cut short by a
    // crash leaves folders renamed that the list still calls "Visible", or a folder renamed
    // without its attributes), finishing hides that were cut short. Corrections are saved and
    // counted in the status bar; the result is their number.
    std::size_t ApplyDiskCheck(const PresenceLookup& seen);
    // Folders found on disk under their hidden names (given by their real paths) put on the
    // list as "Hidden". Those the list holds already are left out; those whose path the list
    // file cannot store are named in one message. Saves; the result is the paths added.
    std::vector<std::string> AddFoundHidden(const std::vector<std::string>& realPaths);
    // Reveals found folders, each before the folders inside it, through `runner`; the list is
    // not changed. Failures are told as a batch's are; at the end `revealed` hears the paths
    // revealed.
    void RevealFound(const std::vector<std::string>& realPaths,
                     BatchRunner& runner,
                     std::function<void(std::vector<std::string>)> revealed);

private:
    void AddFolder(const std::string& picked);
    // `undoTaken`: the list was kept for Undo Remove before the command ticked anything.
    void Remove(const std::vector<EntryId>& chosen, bool undoTaken);
    // Hide (`hide`) or Show the `chosen` entries that carry the word it moves from; each
    // success turns it into the other. Saves as it goes and at the end, and reports. A hide
    // also finishes, among the chosen "Hidden" entries, any whose attributes were never set.
    void Move(const std::vector<EntryId>& chosen, bool hide, Attendance attendance);
    // False when the user would rather not hide folders the lookout found in plain sight
    // somewhere; the Recent shortcuts into them are kept in `recent` for after.
    // Whether Hide may ask about the folders' place and offer to clear their traces now.
    bool MayAskAboutPlaces() const;
    bool LookOutBeforeHiding(const std::vector<std::string>& paths, std::vector<Exposure>& recent);
    // Folders taken out of the list lose their Always Hide answer.
    void ForgetPlaceAnswers(const std::vector<std::string>& paths);
    // Offers the shortcuts into the folders `hidden` now to the Recycle Bin.
    void OfferToRecycleShortcuts(const std::vector<Exposure>& recent,
                                 const std::vector<std::string>& hidden);
    // After an unattended hide: where the folders can still be seen, told without a question.
    void TellWhereStillSeen(const std::vector<std::string>& hidden);
    BatchRunner& Runner() { return m_env.runner ? *m_env.runner : m_inline; }
    // Saves, telling the user when it fails (through `told`, or a notice when no one is there).
    bool Save(Attendance attendance = Attendance::Attended);
    // Saves without a word: for the saves made while outcomes are applied.
    bool SaveQuietly();
    void Tell(Attendance attendance, const std::string& text, const std::string& title);
    void Refuse(const std::string& text);
    void Mark(EntryId entry, std::string_view status);
    std::vector<EntryId> AllEntries() const;

    CommandEnvironment m_env;
    InlineBatchRunner m_inline{m_env.progress};
    RemoveUndo m_undo;
    // The last save failed: the list file may lack entries the window has, so nothing is
    // hidden until a save has worked (a folder hidden now could not be found again by the file).
    bool m_unsaved = false;
};
