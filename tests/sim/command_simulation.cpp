/*
 * Drives the real folder commands against a simulated disk, list storage and clock, and throws as
 * soon as a rule about hidden folders or command order is broken. A Simulation holds what outlives
 * a program run (disk, files, random source, fault plan), while a Process is one run over it,
 * standing in for the window, its boxes and its message queue. RunSimulation draws an event at a
 * time from the seed, kills or ends the process now and then, starts a new one over the same disk,
 * and checks the rules after each event. SweepCommandFaults uses no chance faults: it repeats each
 * command with its first disk operation failed or killed, then its second, until the command ends
 * before the chosen one. Both take a Process through Start, then events or requests, then Drain,
 * and the order checks count only after Drain.
 */
#include "tests/sim/command_simulation.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "commands/batch_session.h"
#include "commands/command_queue.h"
#include "commands/folder_commands.h"
#include "platform/held_back_prompter.h"
#include "protect/walk_away.h"
#include "shell/list/folder_row_model.h"
#include "shell/list/list_sort.h"
#include "tests/sim/sim_world.h"
#include "tests/support/latin1_code_page.h"
#include "vault/disk_check.h"
#include "vault/hidden_folder_scan.h"
#include "vault/list_file.h"

namespace {

// A rule broken: the run stops here.
struct Violation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The throw unwinds through the commands and the queue to RunSimulation or SweepCommandFaults,
// which turn it into a failed outcome. The rule's text is built by the caller even when the rule
// holds, so it must not depend on the failure.
void Require(bool holds, const std::string& rule) {
    if (!holds) {
        throw Violation(rule);
    }
}

// Also one of the folders PickFolder can answer with, so that Add meets the program's own folder.
const std::string kProgramFolder = "C:\\Program";
const std::string kAppTitle = "Murkwell Demo";

// The folders a person works with: plain ones, synced ones (Hide asks about them) and one under
// the system folder (Add warns).
std::vector<std::string> FolderPool() {
    // Gives 11 paths: f0 to f7, s0, s1 and w0. They are picked by index with the seed's random
    // numbers, so adding or reordering paths changes what a given seed replays.
    std::vector<std::string> pool;
    for (int i = 0; i < 8; ++i) {
        pool.push_back("C:\\D\\f" + std::to_string(i));
    }
    pool.push_back("C:\\Sync\\s0");
    pool.push_back("C:\\Sync\\s1");
    pool.push_back("C:\\Windows\\w0");
    return pool;
}

// Gives back the visible path of a hidden one, or an empty string when the path does not end in
// the suffix. A path no longer than the suffix counts as not hidden, so an empty result can only
// mean "no hidden name here", and callers test for just that.
std::string BasePathOfHidden(const std::string& path) {
    if (path.size() <= kHiddenSuffix.size() || !path.ends_with(kHiddenSuffix)) {
        return {};
    }
    return path.substr(0, path.size() - kHiddenSuffix.size());
}

// The paths a list file's bytes hold, any word.
std::set<std::string> ListedIn(const std::string& bytes) {
    std::set<std::string> listed;
    for (const StoredEntry& entry : ParseListBytes(bytes).entries) {
        listed.insert(entry.path);  // ASCII paths: the code page's bytes are the text
    }
    return listed;
}

// The rows as the window keeps them: the row model (sorting included), a selected row, and the
// oracle that no outcome reaches an entry whose folder says otherwise.
class SimRows final : public FolderRows, public SortableList {
public:
    explicit SimRows(SimDisk& disk)
        : m_disk(disk),
          model({[](const std::string& text) { return std::wstring(text.begin(), text.end()); },
                 [](const std::wstring& a, const std::wstring& b) { return a.compare(b); }}) {}

    bool repairing = false;  // a repair by hand runs: the word is the user's

    std::size_t Count() const override { return model.Count(); }
    FolderEntry At(std::size_t index) const override { return model.Row(index); }
    EntryId IdAt(std::size_t index) const override { return model.IdAt(index); }
    void Append(FolderEntry entry) override { model.Append(std::move(entry)); }
    bool IsChecked(std::size_t index) const override { return model.Row(index).checked; }
    void SetChecked(std::size_t index, bool checked) override { model.SetChecked(index, checked); }
    // The check comes before the model is changed, and looks at the disk as it is at this moment.
    // A status other than Visible or Hidden passes unchecked, since it makes no claim that the
    // disk could contradict.
    void SetStatus(std::size_t index, const std::string& status) override {
        const std::string& path = model.Row(index).path;
        if (!repairing && (status == kStatusVisible || status == kStatusHidden)) {
            const FolderPresence seen = LookAtFolder(path, m_disk);
            Require(JudgeAgainstDisk(status, seen).status == status,
                    "rule 3: \"" + status + "\" was given to " + path +
                        ", whose folder the disk shows otherwise");
        }
        model.SetStatus(index, status);
    }
    // The selection is an index, not an entry. With 5 rows and row 4 selected, removing one leaves
    // 4 rows and the selection is dropped; with row 2 selected, removing row 0 keeps index 2,
    // which now names the row that was at 3. What matters to callers is that a selection is below
    // Count after a removal.
    void RemoveRows(const std::vector<std::size_t>& ascending) override {
        model.RemoveRows(ascending);
        if (selected && *selected >= model.Count()) {
            selected.reset();
        }
    }
    void SetMissing(std::size_t index, bool missing) override { model.SetMissing(index, missing); }
    const std::string& KeptTail() const override { return model.KeptTail(); }
    void SetKeptTail(std::string tail) override { model.SetKeptTail(std::move(tail)); }
    std::optional<std::size_t> Selected() const override { return selected; }

    std::size_t EntryCount() const override { return model.Count(); }
    // Matches the columns 1 and 2 that Request's Sort picks from.
    int ColumnCount() const override { return 2; }
    ListSortState SortState() const override { return model.SortState(); }
    Outcome ApplySort(const ListSortState& state) override {
        model.Sort(state);
        return Outcome::Success();
    }

private:
    SimDisk& m_disk;

public:
    FolderRowModel model;
    std::optional<std::size_t> selected;
};

class Simulation;

// The queue the process runs its commands through: the real one, or, to show that the rules
// find what it mends, the way the window queued commands before it.
class SimQueue : public BatchRunner {
public:
    using Hooks = CommandQueue::Hooks;
    // The answer tells Process::Submit what became of the job: Ran when it was run inside this
    // call, Waits when it was kept for later, Refused when it was turned down. Process::Submit
    // checks the answer against the WhileBusyFor table.
    virtual CommandQueue::Taken Submit(ListInput input, std::function<void()> job) = 0;
    virtual void TakeNext() = 0;
    virtual bool Busy() const = 0;
    virtual bool Running() const = 0;
    virtual bool InCommandsCode() const = 0;
    virtual bool RunNow(ListInput input, std::function<void()> job) = 0;
    virtual void Close() = 0;
    // Like Run, but the batch goes to the runner given here instead of the one the queue was built
    // with. Find Hidden Folders has a session of its own and comes in this way, so that its folder
    // work still counts as the queue's running command.
    virtual void RunOn(BatchRunner& runner,
                       std::size_t count,
                       Step step,
                       Applied applied,
                       Finished finished,
                       Prompter& messages) = 0;
};

// Passes each call on unchanged, so that what the rules judge is CommandQueue itself.
class RealQueue final : public SimQueue {
public:
    RealQueue(BatchRunner& batches, Hooks hooks) : m_queue(batches, std::move(hooks)) {}
    CommandQueue::Taken Submit(ListInput input, std::function<void()> job) override {
        return m_queue.Submit(input, std::move(job));
    }
    void TakeNext() override { m_queue.TakeNext(); }
    bool Busy() const override { return m_queue.Busy(); }
    bool Running() const override { return m_queue.Running(); }
    bool InCommandsCode() const override { return m_queue.InCommandsCode(); }
    bool RunNow(ListInput input, std::function<void()> job) override {
        return m_queue.RunNow(input, std::move(job));
    }
    void Close() override { m_queue.Close(); }
    void Run(std::size_t count,
             Step step,
             Applied applied,
             Finished finished,
             Prompter& messages) override {
        m_queue.Run(count, std::move(step), std::move(applied), std::move(finished), messages);
    }
    void RunOn(BatchRunner& runner,
               std::size_t count,
               Step step,
               Applied applied,
               Finished finished,
               Prompter& messages) override {
        m_queue.RunOn(runner, count, std::move(step), std::move(applied), std::move(finished),
                      messages);
    }

private:
    CommandQueue m_queue;
};

// How the window put commands off before the one queue: a command asked for while another ran
// waited in a list of actions, all run in one go when that one ended; an action that started a
// command of its own made the rest find a command running and drop their own; a header click
// and the disk check's result ran as they came out of the list, under whatever had started.
class PutOffQueue final : public SimQueue {
public:
    PutOffQueue(BatchRunner& batches, Hooks hooks)
        : m_batches(batches), m_hooks(std::move(hooks)) {}
    // Never answers Refused: an input that the table would turn down is put off like the others
    // while a command runs, which is why Process::Submit lets this queue wait against the table.
    CommandQueue::Taken Submit(ListInput input, std::function<void()> job) override {
        if (WhileBusyFor(input) == WhileBusy::Now) {
            job();
            return CommandQueue::Taken::Ran;
        }
        // Find Hidden Folders' buttons went straight to the list, whatever ran.
        if (input == ListInput::AddFound || input == ListInput::RevealFound) {
            job();
            return CommandQueue::Taken::Ran;
        }
        // These two skip RunCommand, so neither the started nor the ended hook is called for them
        // and m_running stays as it was. Process::Submit then finds no start to claim and requires
        // that no command is running, which is how a sort under another command is caught.
        const bool direct = input == ListInput::Sort || input == ListInput::DiskChecked;
        auto action = [this, direct, job = std::move(job)] {
            if (direct) {
                job();
            } else {
                RunCommand(job);
            }
        };
        if (m_running) {
            m_putOff.push_back(std::move(action));
            return CommandQueue::Taken::Waits;
        }
        action();
        return CommandQueue::Taken::Ran;
    }
    // Nothing to do, as End runs the whole list itself. This queue does not call the first hook
    // either, so no TakeNext message is posted for it.
    void TakeNext() override {}
    bool Busy() const override { return m_running || !m_putOff.empty(); }
    bool Running() const override { return m_running; }
    bool InCommandsCode() const override { return m_running; }
    // Nothing of the kind then: what walks away waits like anything else.
    bool RunNow(ListInput, std::function<void()>) override { return false; }
    void Close() override { m_putOff.clear(); }
    void Run(std::size_t count,
             Step step,
             Applied applied,
             Finished finished,
             Prompter& messages) override {
        RunOn(m_batches, count, std::move(step), std::move(applied), std::move(finished), messages);
    }
    void RunOn(BatchRunner& runner,
               std::size_t count,
               Step step,
               Applied applied,
               Finished finished,
               Prompter& messages) override {
        // Set before the batch is handed over, so that RunCommand, once the job returns, knows
        // that the command goes on and leaves it to the batch's end to call End.
        m_working = true;
        runner.Run(
            count, std::move(step), std::move(applied),
            [this, finished = std::move(finished)](BatchEnd end) {
                // The command's own finishing code runs while m_running is still true; only then
                // does End let the next ones in.
                finished(end);
                End();
            },
            messages);
    }

private:
    // A job that finds a command running is dropped without a word. Its number then stays in
    // Process::m_waiting, and CheckOrderKept reports it at the end of the run.
    void RunCommand(const std::function<void()>& job) {
        if (m_running) {
            return;
        }
        m_running = true;
        m_working = false;
        m_hooks.started();
        job();
        // No batch was started, so the command was over when its job returned and must be ended
        // here.
        if (!m_working) {
            End();
        }
    }
    // The flags are cleared first so that the first action can start, and the list is emptied by
    // the exchange so that what is put off during the loop goes into a new one. Say ShowAll and
    // then RemoveTicked wait: ShowAll starts a batch, m_running is true again, and RunCommand
    // drops RemoveTicked.
    void End() {
        m_running = false;
        m_working = false;
        m_hooks.ended();
        for (auto& action : std::exchange(m_putOff, {})) {
            action();
        }
    }

    BatchRunner& m_batches;
    Hooks m_hooks;
    std::vector<std::function<void()>> m_putOff;
    bool m_running = false;
    bool m_working = false;
};

// One run of the program, from its start to its end (closed, the session ended, or killed).
class Process final : public FolderPicker,
                      public StatusLine,
                      public Notices,
                      public Prompter,
                      public ExposureLookout,
                      public PlaceQuestions,
                      public BatchSession::ListThread {
public:
    explicit Process(Simulation& sim);

    // Loads the list, takes the look at the disk and posts its result. It has to come before the
    // first event, request or Drain, and once for each Process.
    void Start();
    // One event at the top level; a box's own loop runs more of them, nested.
    void Event(int depth);
    bool Ended() const { return m_ended; }
    // Looks at the queue and both sessions, not at m_posted: a message may still be waiting while
    // this is true. Drain therefore empties the messages before it asks.
    bool Idle() const { return !m_queue.Busy() && !m_session.Running() && !m_reveal.Running(); }
    // With no input any more: what runs and waits comes to its end.
    bool Drain();
    void CheckOrderKept() const;
    // Every rule that holds at any moment.
    void CheckAlways();
    void CheckWhenIdle();

    // The sweep's handles.
    SimRows& Rows() { return m_rows; }
    void Request(int which);
    void EndSession();
    // The person walks away: the computer locks, or goes to sleep.
    void Leave(LeaveEvent event);
    // False until the start's look has been applied. Until then the words in the list may rightly
    // lag behind the disk, for instance after a kill, so CheckWhenIdle holds its judgement back.
    bool lookApplied = false;
    int answerStyle = 0;  // 0: at random; 1: always go on

    // FolderPicker
    std::string PickFolder() override;
    // StatusLine
    void SetText(const std::string& text) override { m_status = text; }
    // Notices
    void Tell(const std::string& title, const std::string& text) override;
    // Prompter: a box runs its own loop, then is answered.
    PromptAnswer Ask(const std::string& text,
                     const std::string& title,
                     PromptButtons buttons,
                     PromptIcon icon) override;
    // ExposureLookout and PlaceQuestions: synced folders are asked about; nothing else is found.
    bool MayAsk() const override { return true; }
    std::vector<Exposure> Check(const std::vector<std::string>& paths) override;
    bool Recycle(const std::vector<std::string>&, const std::vector<std::string>&) override {
        return true;
    }
    PlaceAnswer AskHideAnyway(const std::string& question) override;
    std::string NotAskedAbout() const override;
    void SetNotAskedAbout(const std::string& folders) override;
    // BatchSession::ListThread, for the main window's session
    void Wake() override { m_posted.push_back(Posted::Pump); }
    // Only notes whether the timer is on. Event then gives the timer a share of the draw and pumps
    // the session when it is picked.
    void Tick(bool on) override { m_ticking = on; }

private:
    // The window's message queue, taken first in, first out. Nothing here is handled at the moment
    // it is posted, so that other events can come between a wake and the pump it asks for.
    enum class Posted { Pump, RevealPump, TakeNext, DiskChecked };
    // Find Hidden Folders' own session, and its thread.
    class RevealThread final : public BatchSession::ListThread {
    public:
        // Process is itself the ListThread of the main session, and a session's wake does not say
        // who sent it. This second one keeps the reveal session's wakes and timer apart.
        explicit RevealThread(Process& process) : m_process(process) {}
        void Wake() override { m_process.m_posted.push_back(Posted::RevealPump); }
        void Tick(bool on) override { m_process.m_revealTicking = on; }

    private:
        Process& m_process;
    };
    // Sends a batch through the queue while its steps are taken by the given worker. It holds
    // nothing but two references to parts of Process, so a short-lived one on the stack is enough
    // to start a batch that goes on after it.
    class QueuedReveal final : public BatchRunner {
    public:
        QueuedReveal(SimQueue& queue, BatchRunner& worker) : m_queue(queue), m_worker(worker) {}
        void Run(std::size_t count,
                 Step step,
                 Applied applied,
                 Finished finished,
                 Prompter& messages) override {
            m_queue.RunOn(m_worker, count, std::move(step), std::move(applied), std::move(finished),
                          messages);
        }

    private:
        SimQueue& m_queue;
        BatchRunner& m_worker;
    };

    void Submit(ListInput input, std::function<void()> job, const std::string& name);
    void RandomInput();
    void OutsideChange();
    void Dispatch(Posted posted);
    std::vector<EntryId> Ticked() const;
    std::vector<EntryId> Chosen();
    std::vector<std::string> FoundHidden() const;
    void RunDiskCheck();
    void Trace(const std::string& text);

    // The order of these members matters. MakeQueue runs while the members are being built and
    // hands m_session to the queue, so m_sim and the sessions must stand above m_owned, and
    // m_owned above the reference m_queue. The commands hold a pointer to the queue and are
    // declared after it, so that they are destroyed first.
    Simulation& m_sim;
    SimRows m_rows;
    RevealThread m_revealThread{*this};
    BatchSession m_session{*this, BatchSession::Stepping::ByCaller};
    BatchSession m_reveal{m_revealThread, BatchSession::Stepping::ByCaller};
    std::unique_ptr<SimQueue> m_owned;
    SimQueue& m_queue;
    std::unique_ptr<FolderCommands> m_commands;
    std::deque<Posted> m_posted;
    bool m_ticking = false;
    bool m_revealTicking = false;
    std::string m_status;
    bool m_ended = false;
    bool m_draining = false;  // no more input: only what runs and waits
    int m_depth = 0;
    // What the person asked for, by number, and what has started.
    long m_asked = 0;
    // The highest number that has started. Each command must have a higher one, which is all it
    // takes to prove that commands start in the order asked for.
    long m_lastStarted = 0;
    // Numbers of the commands whose Submit was answered with Waits. A number leaves when its job
    // runs, so what is left after Drain was lost.
    std::set<long> m_waiting;
    bool m_commandRunning = false;
    int m_startsUnclaimed = 0;  // commands the queue started whose own code has not begun

    std::unique_ptr<SimQueue> MakeQueue();
    // The disk as it was at the start, by path. It is applied some events later, when commands or
    // the outside world may already have changed the disk.
    std::map<std::string, FolderPresence> m_lookAtStart;
    // Entries whose word was set by MarkVisible or MarkHidden. The user may say what the disk does
    // not, so CheckWhenIdle forgives these until the word and the disk agree again.
    std::set<EntryId> m_labelledByHand;
    // The boxes open, innermost last: true once closed for no one (the person walked away).
    std::vector<bool> m_boxes;
    // Hide All before returning, as the window does for sleep; false when it had to wait.
    bool HideAllBeforeReturning();
    void CheckSleepHidAll();
};

// The world around the program: it survives each Process, so that what one run leaves on the disk
// and in the list files is what the next one starts from. It also holds the one source of chance,
// so the same options with the same seed give the same run.
class Simulation {
public:
    explicit Simulation(const SimulationOptions& options)
        : options(options), random(options.seed), disk(clock), storage(clock) {
        for (const std::string& path : FolderPool()) {
            disk.MakeFolder(path, true);
        }
        // Set after the folders are made, so that making them cannot meet a fault. From here on
        // the clock asks before an operation whether it is to fail.
        clock.faults = [this](OpKind kind, const std::string& path, long) {
            return FaultFor(kind, path);
        };
        // The draws are made only with the option on, so that seeds run without it keep their
        // sequence. A replay must be given the same options as the run that failed.
        if (options.walkAway) {
            walkAway.onLock = random.Chance(70);
            walkAway.onSleep = random.Chance(70);
        }
        storage.replacing = [this](std::string_view name, std::string_view bytes) {
            CheckSave(name, bytes);
        };
    }

    SimulationOptions options;
    SimRandom random;
    DiskClock clock;
    SimDisk disk;
    SimStorage storage;
    Latin1CodePage codePage;
    std::string notAskedAbout;  // the HideWithoutAsking setting, kept as the registry keeps it
    std::chrono::steady_clock::time_point now{};
    bool storageFull = false;
    // On while the start's look is applied and for the final drain. It silences chance faults and
    // the full disk, but not failOperation, which DecideFault looks at first.
    bool faultsOff = false;
    long faultsMet = 0;  // operations that failed by a fault
    std::deque<std::string> trace;
    int restarts = 0;
    int commands = 0;
    // The sweep's: fail this one operation, once.
    long failOperation = 0;

    // The paths a fault met, while noted (a sleep's hide), and whether a file write met one.
    bool noteFaults = false;
    std::set<std::string> faultedPaths;
    bool writeFaulted = false;
    WalkAwaySwitches walkAway;
    int hiddenBeforeSleep = 0;
    int boxesClosedForNoOne = 0;

    // Decides the fault, then keeps the books: the count that RunDiskCheck compares, and, while a
    // sleep's hide is watched, the paths that CheckSleepHidAll has to excuse.
    Fault FaultFor(OpKind kind, const std::string& path) {
        const Fault fault = DecideFault(kind, path);
        faultsMet += fault != Fault::None;
        if (noteFaults && fault != Fault::None) {
            faultedPaths.insert(path);
            writeFaulted = writeFaulted || kind == OpKind::WriteFile;
        }
        return fault;
    }

    // The order of the tests matters. The sweep's planned fault comes first, so that it strikes
    // even while faultsOff is set, and it returns before a random number is drawn.
    Fault DecideFault(OpKind kind, const std::string&) {
        if (failOperation != 0) {
            // The operation asked about is not counted yet, hence the one added. With 40
            // operations done and failOperation at 41, this is the one that fails. Setting it to 0
            // makes the fault strike once, and tells the sweep that the operation was reached.
            if (clock.operations + 1 == failOperation) {
                failOperation = 0;
                return kind == OpKind::WriteFile ? Fault::DiskFull
                       : kind == OpKind::Rename  ? Fault::InUse
                                                 : Fault::AccessDenied;
            }
            return Fault::None;
        }
        if (faultsOff) {
            return Fault::None;
        }
        if (kind == OpKind::WriteFile && storageFull) {
            return Fault::DiskFull;
        }
        // From here on each question costs a random number, so a change in how many disk
        // operations a command makes shifts all that follows in the same seed.
        if (!random.Chance(options.faultPercent)) {
            return Fault::None;
        }
        // A write fails for want of room; the other kinds fail half the time as in use and half as
        // denied.
        if (kind == OpKind::WriteFile) {
            return Fault::DiskFull;
        }
        return random.Chance(50) ? Fault::InUse : Fault::AccessDenied;
    }

    // Rule 4: no save drops the line of a folder hidden on disk. A folder someone else made
    // under a hidden name is the program's to answer for once a list file names it (Find
    // Hidden Folders' Add to List).
    void CheckSave(std::string_view name, std::string_view bytes) {
        // The record of this file is replaced by the new content before the folders are looked at,
        // so the check judges the list as saved and CheckNothingStranded later reads the same
        // record.
        std::set<std::string>& listed = listedIn[std::string(name)];
        listed = ListedIn(std::string(bytes));
        for (auto& [path, folder] : disk.folders) {
            const std::string base = BasePathOfHidden(path);
            if (base.empty()) {
                continue;
            }
            if (folder.ours) {
                Require(listed.contains(base), "rule 4: a save of " + std::string(name) +
                                                   " drops " + base + ", hidden on disk");
            } else if (listed.contains(base)) {
                // From this save on the folder counts as the program's own, and rules 1 and 4 hold
                // for it. A twin made by OutsideChange starts as not ours; after Add to List has
                // saved its line, dropping that line while it is still hidden is a violation.
                folder.ours = true;
            }
        }
    }

    // Rule 1: every folder of ours under its hidden name is listed in data.dat or data.bak.
    void CheckNothingStranded() {
        // One of the two files is enough, because a kill can fall between the write of one and the
        // write of the other. A file that was never saved counts as listing nothing. Folders not
        // ours are left out, as the program never hid them.
        for (const auto& [path, folder] : disk.folders) {
            const std::string base = BasePathOfHidden(path);
            if (folder.ours && !base.empty()) {
                Require(listedIn["data.dat"].contains(base) || listedIn["data.bak"].contains(base),
                        "rule 1: " + base + " is hidden on disk and listed in neither list file");
            }
        }
    }
    // What each list file lists, kept as each save writes it.
    std::map<std::string, std::set<std::string>> listedIn;

    // Without keepTrace only the last 60 lines are kept: the 61st pushes out the first. That is
    // enough to show what led to a failure without holding the whole trace of each of thousands of
    // seeds.
    void Trace(std::string text) {
        trace.push_back(std::move(text));
        if (!options.keepTrace && trace.size() > 60) {
            trace.pop_front();
        }
    }

    // Each reading moves the time on by 0 to 119 ms, so it never goes back and no run waits for a
    // real clock. A reading also uses a random number, so reading the time once more changes the
    // rest of the seed's run.
    std::chrono::steady_clock::time_point Now() {
        now += std::chrono::milliseconds(random.Below(120));
        return now;
    }
};

// SimulatedNow is handed to the commands as a plain function, which has no room for a Simulation,
// so the one in use is kept here. It must be set before a Process starts and for as long as
// commands run, and there can be only one simulation at a time.
Simulation* gClockOwner = nullptr;  // the simulation whose clock the commands read
std::chrono::steady_clock::time_point SimulatedNow() {
    return gClockOwner->Now();
}

Process::Process(Simulation& sim)
    : m_sim(sim), m_rows(sim.disk), m_owned(MakeQueue()), m_queue(*m_owned) {
    // Built in the body, when the queue exists. Process takes the places of the window's parts in
    // this environment, and the batches go through m_queue, so that a command's folder work is
    // known to the queue that started it.
    m_commands = std::make_unique<FolderCommands>(CommandEnvironment{
        m_rows, sim.disk, *this, sim.storage, sim.codePage, *this, *this, kProgramFolder, kAppTitle,
        &SimulatedNow, nullptr, nullptr, &m_queue, this, this, this});
}

// Called while Process is still being built, so it may use only m_sim and m_session itself. The
// hooks touch members that are built later, which is fine because they run only once commands are
// submitted.
std::unique_ptr<SimQueue> Process::MakeQueue() {
    SimQueue::Hooks hooks{[this] { m_posted.push_back(Posted::TakeNext); },
                          [this] {
                              // Catches a queue that starts a second command before the first has
                              // ended. The start is then left to be claimed by the wrapper in
                              // Submit, which runs right after this hook.
                              Require(!m_commandRunning, "rule 3: a command started under another");
                              m_commandRunning = true;
                              ++m_startsUnclaimed;
                          },
                          [this] { m_commandRunning = false; }};
    if (m_sim.options.putOffQueue) {
        return std::make_unique<PutOffQueue>(m_session, std::move(hooks));
    }
    return std::make_unique<RealQueue>(m_session, std::move(hooks));
}

void Process::Trace(const std::string& text) {
    m_sim.Trace(std::string(static_cast<std::size_t>(m_depth) * 2, ' ') + text);
}

void Process::Start() {
    // A start that can show nothing answers the backup question as the window would by default.
    HeldBackPrompter quiet(PromptAnswer::Yes, "Murkwell");
    // Uses a prompter of its own instead of this Process, so a question during loading does not
    // reach Ask and cannot run nested events before the list is there.
    const Outcome loaded = LoadList(m_rows, m_sim.storage, m_sim.codePage, quiet, kAppTitle);
    Require(loaded.Succeeded(), "the list files could not be read at a start");
    // The look at the disk after the start, as its thread makes it: applied later, when the
    // queue takes it.
    for (std::size_t i = 0; i < m_rows.Count(); ++i) {
        // The look is taken for all rows now, while its result goes through the message queue like
        // other work. That leaves a gap in which commands may run, and ApplyDiskCheck has to cope
        // with a picture that is already old.
        const std::string path = m_rows.At(i).path;
        m_lookAtStart[path] = LookAtFolder(path, m_sim.disk);
    }
    m_posted.push_back(Posted::DiskChecked);
    // Gives one line to read a failure from. An entry "C:\D\f2=Hidden/hidden" has its hidden name
    // and the marks, "/renamed" has the hidden name without the marks, and "/plain" stands for a
    // folder under its visible name.
    std::string entries;
    for (std::size_t i = 0; i < m_rows.Count(); ++i) {
        const FolderEntry entry = m_rows.At(i);
        const FolderPresence& seen = m_lookAtStart[entry.path];
        entries += " " + entry.path + "=" + entry.status + (seen.listed ? "/plain" : "") +
                   (seen.hidden ? (seen.hiddenMarked ? "/hidden" : "/renamed") : "");
    }
    Trace("start:" + entries);
}

void Process::RunDiskCheck() {
    m_sim.faultsOff = true;  // a look cut short by a fault proves nothing; a kill still may
    const long faultsBefore = m_sim.faultsMet;
    // Answers from the look taken at the start. An entry added since then has no answer, and
    // nullopt says that nothing is known about it, which is not the same as a folder that is gone.
    m_commands->ApplyDiskCheck([this](const std::string& path) -> std::optional<FolderPresence> {
        const auto found = m_lookAtStart.find(path);
        if (found == m_lookAtStart.end()) {
            return std::nullopt;
        }
        return found->second;
    });
    m_sim.faultsOff = false;
    // The program was killed part way: lookApplied stays false, and the next start makes a look of
    // its own.
    if (m_sim.clock.dead) {
        return;
    }
    lookApplied = true;
    // The look counts as applied, but the strict check below is skipped: an operation that failed
    // may have left a folder short of its marks.
    if (m_sim.faultsMet != faultsBefore) {
        return;  // the sweep failed one of its operations on purpose
    }
    // Rule 1, its second half: once the look is done, "Hidden" means the name and the marks.
    for (std::size_t i = 0; i < m_rows.Count(); ++i) {
        const FolderEntry entry = m_rows.At(i);
        const FolderPresence seen = LookAtFolder(entry.path, m_sim.disk);
        // Only a folder with its hidden name and no visible one beside it is judged. When both are
        // there, the disk does not say which of them the entry means.
        if (seen.hidden && !seen.listed) {
            Require(entry.status == kStatusHidden, "rule 1: after the start's look " + entry.path +
                                                       " is hidden but listed \"" + entry.status +
                                                       "\"");
            Require(seen.hiddenMarked, "rule 1: after the start's look " + entry.path +
                                           " is listed Hidden but hidden by name alone");
        }
    }
}

void Process::Submit(ListInput input, std::function<void()> job, const std::string& name) {
    // Read before the job is handed over, because the call below can start it, finish it or put it
    // in the queue and so change the answer.
    const bool wasBusy = m_queue.Busy();
    const WhileBusy rule = WhileBusyFor(input);
    const long number = ++m_asked;
    // Wraps the job so that the rules are checked at the moment it really runs, however long it
    // waited. A job of kind Now may run at any time, so it is only traced and its number plays no
    // part in the order.
    auto numbered = [this, number, rule, job = std::move(job), name] {
        if (rule != WhileBusy::Now) {
            // Each runs as a command of its own, never under another.
            if (m_startsUnclaimed == 1) {
                --m_startsUnclaimed;
            } else {
                Require(!m_commandRunning, "rule 3: " + name + " ran under another command");
            }
            // Say command 7 waits and command 8 is asked for later. If 8 started first,
            // m_lastStarted would be 8 when 7 runs, and 7 is not above it.
            Require(number > m_lastStarted, "rule 3: " + name + " started out of the order asked");
            m_lastStarted = number;
            m_waiting.erase(number);
            ++m_sim.commands;
        }
        Trace("runs " + name);
        job();
    };
    const CommandQueue::Taken taken = m_queue.Submit(input, std::move(numbered));
    switch (taken) {
        case CommandQueue::Taken::Refused:
            // Being turned down is right only if the table says so for this input and the queue
            // was busy at the time; an idle queue has no reason to refuse.
            Require(rule == WhileBusy::Refused && wasBusy,
                    "rule 3: " + name + " was refused against the table");
            Trace("refused " + name);
            break;
        case CommandQueue::Taken::Waits:
            Require((rule == WhileBusy::After || m_sim.options.putOffQueue) && wasBusy,
                    "rule 3: " + name + " waits against the table");
            m_waiting.insert(number);
            Trace("waits " + name);
            break;
        case CommandQueue::Taken::Ran:
            // Nothing to note, as the wrapper has already run inside the call and done its own
            // checks.
            break;
    }
}

std::vector<EntryId> Process::Ticked() const {
    return m_commands->TickedEntries();
}

// The ticked rows if there are some, else the highlighted one, else nothing. The command is asked
// for even with an empty list, so that it meets that case too.
std::vector<EntryId> Process::Chosen() {
    const std::vector<EntryId> ticked = Ticked();
    if (!ticked.empty()) {
        return ticked;
    }
    if (m_rows.selected && *m_rows.selected < m_rows.Count()) {
        return {m_rows.IdAt(*m_rows.selected)};
    }
    return {};
}

// Looks through the whole disk for hidden names whose entry is not in the list, whoever made the
// folder, so twins made from outside turn up as well. The result is a snapshot and may be out of
// date when the command that was given it runs.
std::vector<std::string> Process::FoundHidden() const {
    ListedFolders listed(m_rows);
    std::vector<std::string> found;
    for (const auto& [path, folder] : m_sim.disk.folders) {
        const std::string base = BasePathOfHidden(path);
        if (!base.empty() && !listed.Holds(base)) {
            found.push_back(base);
        }
    }
    return found;
}

// The inputs a person (or a hotkey, or the system) gives, by number; the sweep names them.
void Process::Request(int which) {
    FolderCommands& commands = *m_commands;
    SimRandom& random = m_sim.random;
    switch (which) {
        case 0:
            Submit(
                ListInput::Add, [&commands] { commands.Add(); }, "Add");
            break;
        case 1: {
            const auto pool = FolderPool();
            std::vector<std::string> dropped;
            // Drops one to three paths, and the same one may come up twice, so the command must
            // cope with duplicates. The sweep drops f4 only, which its list does not hold.
            for (std::size_t n = 1 + random.Below(3); n > 0; --n) {
                const std::string path =
                    answerStyle == 1 ? "C:\\D\\f4" : pool[random.Below(pool.size())];
                if (m_sim.disk.FolderExists(path)) {  // only folders that are there are dropped
                    dropped.push_back(path);
                }
            }
            Submit(
                ListInput::AddDropped, [&commands, dropped] { commands.AddDropped(dropped); },
                "AddDropped");
            break;
        }
        case 2:
            // The rows are read now, when the person asks, and kept as entry ids and not as
            // indexes. The command may wait while others sort, add or remove rows, and must still
            // reach the entries that were meant.
            Submit(
                ListInput::RemoveTicked,
                [&commands, rows = Ticked()] { commands.RemoveEntries(rows); }, "RemoveTicked");
            break;
        case 3:
            Submit(
                ListInput::RemoveChosen,
                [&commands, rows = Chosen()] { commands.RemoveEntries(rows); }, "RemoveChosen");
            break;
        case 4:
            Submit(
                ListInput::RemoveAll, [&commands] { commands.RemoveAll(); }, "RemoveAll");
            break;
        case 5:
            Submit(
                ListInput::UndoRemove, [&commands] { commands.PutBackRemoved(); }, "Undo");
            break;
        case 6:
            Submit(
                ListInput::HideTicked, [&commands, rows = Ticked()] { commands.HideEntries(rows); },
                "HideTicked");
            break;
        case 7:
            Submit(
                ListInput::HideChosen, [&commands, rows = Chosen()] { commands.HideEntries(rows); },
                "HideChosen");
            break;
        case 8:
            Submit(
                ListInput::ShowTicked, [&commands, rows = Ticked()] { commands.ShowEntries(rows); },
                "ShowTicked");
            break;
        case 9:
            Submit(
                ListInput::ShowChosen, [&commands, rows = Chosen()] { commands.ShowEntries(rows); },
                "ShowChosen");
            break;
        case 10:
            Submit(
                ListInput::HideAll, [&commands] { commands.HideAll(); }, "HideAll");
            break;
        case 11:
            Submit(
                ListInput::ShowAll, [&commands] { commands.ShowAll(); }, "ShowAll");
            break;
        case 12:
            Submit(
                ListInput::HideAllUnattended,
                [&commands] { commands.HideAll(Attendance::Unattended); }, "HotkeyHideAll");
            break;
        case 13:
            Submit(
                ListInput::ShowAllUnattended,
                [&commands] { commands.ShowAll(Attendance::Unattended); }, "HotkeyShowAll");
            break;
        case 14: {
            const int column = 1 + static_cast<int>(random.Below(2));
            Submit(
                ListInput::Sort,
                [this, column] { (void)EnhListViewSortColumns(m_rows, column, false, *this); },
                "Sort" + std::to_string(column));
            break;
        }
        case 15:
        case 16: {
            // Nothing is highlighted, so there is no row to repair and no command is asked for.
            // Otherwise the index is turned into an id at once, as the row may move before the
            // command runs.
            if (!m_rows.selected) {
                break;
            }
            const EntryId entry = m_rows.IdAt(*m_rows.selected);
            const bool visible = which == 15;
            Submit(
                visible ? ListInput::MarkVisible : ListInput::MarkHidden,
                [this, &commands, entry, visible] {
                    // Turns off the disk check in SetStatus for as long as the command sets its
                    // word. If a rule throws in between, the flag stays set, but that run is over
                    // anyway.
                    m_rows.repairing = true;
                    if (visible) {
                        commands.MarkVisible(entry);
                    } else {
                        commands.MarkHidden(entry);
                    }
                    m_rows.repairing = false;
                    // Noted once the command has run, so that CheckWhenIdle does not blame the
                    // program for a word the user chose.
                    m_labelledByHand.insert(entry);
                },
                visible ? "MarkVisible" : "MarkHidden");
            break;
        }
        case 17:
            Submit(
                ListInput::AddFound,
                [&commands, found = FoundHidden()] { (void)commands.AddFoundHidden(found); },
                "AddFound");
            break;
        case 18:
            Submit(
                ListInput::RevealFound,
                [this, &commands, found = FoundHidden()] {
                    QueuedReveal runner(m_queue, m_reveal);
                    commands.RevealFound(found, runner, [](std::vector<std::string>) {});
                },
                "RevealFound");
            break;
        case 19:  // a tick, Select All, Deselect All, a row highlighted, the filter
            Submit(
                ListInput::Tick,
                [this, &commands, &random] {
                    // The draw is made when the job runs. Of five values, 0 ticks all, 1 unticks
                    // all, 2 moves the highlight, and 3 and 4 turn one tick over, so single ticks
                    // are the commonest. An empty list has no row to pick from.
                    const std::size_t count = m_rows.Count();
                    switch (random.Below(5)) {
                        case 0:
                            commands.CheckAll();
                            break;
                        case 1:
                            commands.UncheckAll();
                            break;
                        case 2:
                            if (count > 0) {
                                m_rows.selected = random.Below(count);
                            }
                            break;
                        default:
                            if (count > 0) {
                                const std::size_t row = random.Below(count);
                                m_rows.SetChecked(row, !m_rows.IsChecked(row));
                            }
                            break;
                    }
                },
                "Tick");
            break;
        case 20:
            Submit(
                ListInput::Stop,
                [this] {
                    m_session.RequestStop();
                    m_reveal.RequestStop();
                },
                "Stop");
            break;
        case 21:  // the window closes: what runs stops, what waits runs, then it ends
            // Asked to stop before Close is submitted, so that a long batch comes to its end soon
            // and the queue can get to the Close.
            m_session.RequestStop();
            Submit(
                ListInput::Close, [this] { EndSession(); }, "Close");
            break;
        case 22:
            Trace("the session ends");
            // Ends at once without going through the queue, unlike Close: nothing that waits gets
            // its turn.
            EndSession();
            break;
        case 23:
            Trace("the computer locks");
            Leave(LeaveEvent::Lock);
            break;
        case 24:
            Trace("the computer goes to sleep");
            Leave(LeaveEvent::Suspend);
            break;
        default:
            break;
    }
}

// The queue is closed first. Ending a batch lets the next command in, and PutOffQueue would run
// all that waits from there, so the waiting list must be gone before the sessions are finished.
void Process::EndSession() {
    m_queue.Close();
    m_session.FinishQuietly();
    m_reveal.FinishQuietly();
    m_ended = true;
}

void Process::Leave(LeaveEvent event) {
    // Starts from the most careful answer and relaxes it only on proof. FolderWork needs a running
    // command with none of its own code active and the main session between pumps. A reveal batch
    // runs in the other session, so it stays with CommandsCode.
    QueueState state = QueueState::CommandsCode;
    if (!m_queue.Running()) {
        state = QueueState::Idle;
    } else if (!m_queue.InCommandsCode() && m_session.Running() && !m_session.Pumping()) {
        state = QueueState::FolderWork;
    }
    const LeaveResponse response = DecideOnLeaving(event, m_sim.walkAway, state, false);
    if (response.answerOpenQuestions && !m_boxes.empty()) {
        Trace("the boxes open are closed for no one");
        // Boxes cannot be closed from here, since their Ask calls are further up the stack. Each
        // one finds its flag once the nested event returns, stops its loop and answers for no one.
        std::fill(m_boxes.begin(), m_boxes.end(), true);
        m_sim.boxesClosedForNoOne += static_cast<int>(m_boxes.size());
    }
    switch (response.action) {
        case LeaveAction::Nothing:
            return;
        case LeaveAction::HideAllAfterWhatRuns:
            Submit(
                ListInput::HideAllUnattended,
                [this] { m_commands->HideAll(Attendance::Unattended); }, "HideAll (walked away)");
            return;
        case LeaveAction::StopThenHideAllNow:
            // The batch that runs is brought to its end first, then the hide goes on as in the
            // case below, so that no folder work of the old command is left to undo it.
            m_session.FinishQuietly();
            [[fallthrough]];
        case LeaveAction::HideAllNow:
            if (HideAllBeforeReturning()) {
                ++m_sim.hiddenBeforeSleep;
                CheckSleepHidAll();
            }
            return;
    }
}

bool Process::HideAllBeforeReturning() {
    // While this is on, FaultFor collects the paths that met a fault. What is left from an earlier
    // sleep is cleared first, or it would excuse folders that this hide should have hidden.
    m_sim.noteFaults = true;
    m_sim.faultedPaths.clear();
    m_sim.writeFaulted = false;
    const bool fullBefore = m_sim.storageFull;
    const bool ran = m_queue.RunNow(ListInput::HideAllUnattended, [this] {
        // This job does not pass through the wrapper in Submit, so the start counted by the hook
        // is claimed here. Left unclaimed, it would make the next command look as if it had been
        // started twice, or cover one that ran without a start.
        --m_startsUnclaimed;  // the queue started it as a command of its own
        ++m_sim.commands;
        Trace("runs HideAll (before returning)");
        m_commands->HideAll(Attendance::Leaving);
    });
    m_sim.noteFaults = false;
    // A disk that was full beforehand counts as a failed save even if no write was tried, because
    // the hide may have given up without one.
    m_sim.writeFaulted = m_sim.writeFaulted || fullBefore;
    // Either the hide could not run now, or it ran and others still wait. With a ShowAll waiting,
    // the folders would be shown again after the sleep, so one more hide is put behind it in the
    // queue.
    if (!ran || m_queue.Busy()) {
        // What the person asked for before leaving runs after, and the folders end hidden.
        Submit(
            ListInput::HideAllUnattended, [this] { m_commands->HideAll(Attendance::Unattended); },
            "HideAll (walked away)");
    }
    return ran;
}

// Rule 5: the sleep's message returns with every listed folder hidden that the disk let be.
void Process::CheckSleepHidAll() {
    if (m_sim.clock.dead || m_sim.writeFaulted) {
        return;  // killed, or no save: a folder hidden then could not be found again
    }
    Require(!m_session.Running(), "rule 5: folder work still runs after the sleep's hide");
    for (std::size_t i = 0; i < m_rows.Count(); ++i) {
        const FolderEntry entry = m_rows.At(i);
        // Excused are entries that are already Hidden, whose visible folder is gone, that another
        // program holds open, whose hidden name is taken by a twin, or that met a fault under
        // either name. What remains had nothing in its way and must have been hidden.
        if (entry.status == kStatusHidden || !m_sim.disk.folders.contains(entry.path) ||
            m_sim.disk.busy.contains(entry.path) ||
            m_sim.disk.folders.contains(HiddenPathOf(entry.path)) ||
            m_sim.faultedPaths.contains(entry.path) ||
            m_sim.faultedPaths.contains(HiddenPathOf(entry.path))) {
            continue;
        }
        Require(false, "rule 5: " + entry.path + " is listed \"" + entry.status +
                           "\" and visible when the sleep's message returned");
    }
}

void Process::RandomInput() {
    SimRandom& random = m_sim.random;
    // With the option on, 4 in 100 inputs are a lock or a sleep, half each. The option is tested
    // first, so no random number is used when it is off.
    if (m_sim.options.walkAway && random.Chance(4)) {
        Request(random.Chance(50) ? 23 : 24);
        return;
    }
    // Commands more often than closing or ending the session.
    const int which = static_cast<int>(random.Below(100));
    int input = 0;
    if (which < 94) {
        input = which % 21;
    } else if (which < 97) {
        input = 21;
    } else {
        input = 22;
    }
    Request(input);
}

void Process::OutsideChange() {
    SimRandom& random = m_sim.random;
    SimDisk& disk = m_sim.disk;
    const auto pool = FolderPool();
    // Drawn before the kind of change is known and used by four of the five; for the disk filling
    // up it is drawn all the same.
    const std::string path = pool[random.Below(pool.size())];
    switch (random.Below(5)) {
        case 0:  // a program keeps the folder open, or lets it go
            if (disk.busy.contains(path)) {
                disk.busy.erase(path);
            } else {
                disk.busy.insert(path);
            }
            Trace("outside: " + path + (disk.busy.contains(path) ? " in use" : " let go"));
            break;
        case 1:  // someone makes a folder with the hidden name beside a visible one
            if (disk.folders.contains(path) && !disk.folders.contains(HiddenPathOf(path))) {
                // Made as not ours: the program did not hide it, so rules 1 and 4 leave it alone
                // until a save lists it.
                disk.MakeFolder(HiddenPathOf(path), false);
                Trace("outside: a twin of " + path);
            }
            break;
        case 2:  // ... and takes it away again, while the program does not list it
            // A folder that is ours or listed is left in place. Taking that away would lose it
            // from outside, and the rules could no longer tell this from a mistake of the program.
            if (const auto found = disk.folders.find(HiddenPathOf(path));
                found != disk.folders.end() && !found->second.ours &&
                !ListedFolders(m_rows).Holds(path)) {
                disk.folders.erase(found);
                Trace("outside: the twin of " + path + " goes");
            }
            break;
        case 3:  // a visible folder deleted by hand
            if (disk.folders.contains(path) && !disk.folders.contains(HiddenPathOf(path)) &&
                random.Chance(30)) {
                disk.folders.erase(path);
                Trace("outside: " + path + " deleted");
            }
            break;
        default:  // the disk fills up, or has room again
            m_sim.storageFull = !m_sim.storageFull;
            Trace(m_sim.storageFull ? "outside: the disk is full" : "outside: the disk has room");
            break;
    }
}

void Process::Dispatch(Posted posted) {
    switch (posted) {
        case Posted::Pump:
            m_session.Pump();
            break;
        case Posted::RevealPump:
            m_reveal.Pump();
            break;
        case Posted::TakeNext:
            m_queue.TakeNext();
            break;
        case Posted::DiskChecked:
            // Goes through the queue with a number like a person's command, so the look's result
            // can wait behind others and the order rule covers it.
            Submit(
                ListInput::DiskChecked, [this] { RunDiskCheck(); }, "DiskChecked");
            break;
    }
}

void Process::Event(int depth) {
    if (m_ended || m_sim.clock.dead) {
        return;
    }
    // Puts the depth back however the event ends, by a return or by a rule that throws. Boxes and
    // dialogs run events inside events, and CheckWhenIdle relies on depth 0 meaning the top level.
    struct Depth {
        int& depth;
        int outer;
        ~Depth() { depth = outer; }
    } keep{m_depth, m_depth};
    m_depth = depth;
    SimRandom& random = m_sim.random;
    // Weighted: posted messages, the timer, the worker, the person, the world outside.
    const int posted = m_posted.empty() ? 0 : 30;
    const int timer = (m_ticking || m_revealTicking) ? 12 : 0;
    const int worker = (m_session.Running() || m_reveal.Running()) ? 30 : 0;
    const int input = m_draining ? 0 : depth == 0 ? 22 : 10;
    const int outside = m_draining ? 0 : 3;
    const int total = posted + timer + worker + input + outside;
    if (total == 0) {
        return;  // draining, and nothing to do
    }
    std::size_t pick = random.Below(static_cast<std::size_t>(total));
    if (pick < static_cast<std::size_t>(posted)) {
        const Posted next = m_posted.front();
        m_posted.pop_front();
        Dispatch(next);
        return;
    }
    // Takes the share just passed over off the pick, so that each test below compares against its
    // own share only.
    pick -= static_cast<std::size_t>(posted);
    if (pick < static_cast<std::size_t>(timer)) {
        if (m_ticking) {
            m_session.Pump();
        }
        if (m_revealTicking) {
            m_reveal.Pump();
        }
        return;
    }
    pick -= static_cast<std::size_t>(timer);
    if (pick < static_cast<std::size_t>(worker)) {
        // Both sessions are offered a step in one event, and one without work declines, so it does
        // not matter here which of them is running.
        if (m_session.TakeStep()) {
            Trace("worker: a step");
        }
        if (m_reveal.TakeStep()) {
            Trace("reveal worker: a step");
        }
        return;
    }
    pick -= static_cast<std::size_t>(worker);
    if (pick < static_cast<std::size_t>(input)) {
        RandomInput();
        return;
    }
    OutsideChange();
}

// Works in a fixed order instead of by chance: messages, then the workers, then the queue. True
// means that everything came to rest or the program ended or was killed; false means that 20000
// turns were not enough, taken as commands that never end. Input stays off for this Process
// afterwards, though Request can still be called.
bool Process::Drain() {
    m_draining = true;
    for (int i = 0; i < 20000 && !m_ended && !m_sim.clock.dead; ++i) {
        if (!m_posted.empty()) {
            const Posted next = m_posted.front();
            m_posted.pop_front();
            Dispatch(next);
        } else if (m_session.Running() || m_reveal.Running()) {
            // One step at a time, the reveal session's only when the main one has none. If neither
            // has a step left but one still runs, what is missing is the pump that applies the
            // outcomes, so both are pumped.
            if (!m_session.TakeStep() && !m_reveal.TakeStep()) {
                m_session.Pump();
                m_reveal.Pump();
            }
        } else if (Idle()) {
            return true;
        } else {
            // No message, no folder work and yet not idle: something waits in the queue, so it is
            // prompted directly.
            m_queue.TakeNext();
        }
        CheckAlways();
    }
    return m_ended || m_sim.clock.dead;
}

void Process::CheckOrderKept() const {
    Require(m_waiting.empty(),
            "rule 3: " + std::to_string(m_waiting.size()) + " commands asked for never ran");
}

void Process::CheckAlways() {
    m_sim.CheckNothingStranded();
}

void Process::CheckWhenIdle() {
    // The list and the disk have to agree only at rest: after the start's look, outside boxes,
    // with nothing running or waiting, and before the program has ended. In the middle of a
    // command one of them is always a step ahead.
    if (!lookApplied || m_depth != 0 || !Idle() || m_ended) {
        return;
    }
    for (std::size_t i = 0; i < m_rows.Count(); ++i) {
        const FolderEntry entry = m_rows.At(i);
        if (entry.status != kStatusVisible && entry.status != kStatusHidden) {
            continue;
        }
        const DiskVerdict verdict =
            JudgeAgainstDisk(entry.status, LookAtFolder(entry.path, m_sim.disk));
        if (verdict.status == entry.status) {
            // The word set by hand has come true, so the entry loses its pardon. If the two part
            // again later, the program has to answer for it.
            m_labelledByHand.erase(entry.id);
            continue;
        }
        Require(m_labelledByHand.contains(entry.id),
                "rule 2: " + entry.path + " is listed \"" + entry.status +
                    "\" while no command runs, and the disk shows otherwise");
    }
}

std::string Process::PickFolder() {
    Trace("the folder dialog");
    if (answerStyle == 1) {
        return "C:\\D\\f4";
    }
    // The dialog is modal but keeps handling messages, so up to two events run inside it. The disk
    // and the list may differ afterwards from what the command saw when it opened the dialog.
    for (std::size_t n = m_sim.random.Below(3); n > 0; --n) {
        Event(m_depth + 1);
    }
    const auto pool = FolderPool();
    std::string picked;
    // Of twelve draws one cancels, one gives the drive's root, one the program's own folder, and
    // nine a folder of the pool. An empty path means cancelled, also when the folder drawn is no
    // longer there.
    switch (m_sim.random.Below(12)) {
        case 0:
            break;  // cancelled
        case 1:
            picked = "C:\\";
            break;
        case 2:
            picked = kProgramFolder;
            break;
        default:
            // The dialog shows only folders that are there.
            picked = pool[m_sim.random.Below(pool.size())];
            if (!m_sim.disk.FolderExists(picked)) {
                picked.clear();
            }
            break;
    }
    Trace("picked \"" + picked + "\"");
    return picked;
}

void Process::Tell(const std::string& title, const std::string&) {
    Trace("notice: " + title);
}

PromptAnswer Process::Ask(const std::string& text,
                          const std::string& title,
                          PromptButtons buttons,
                          PromptIcon) {
    Trace("box: " + title + ": " + text.substr(0, 60));
    // A box runs more events, which could pump a session again or change rows while it is still
    // going through them. So no box may open while either session applies outcomes.
    Require(!m_session.Applying() && !m_reveal.Applying(),
            "nothing modal may run while outcomes are applied: \"" + title + "\" was shown");
    const int depth = m_depth;
    // The place of this box in m_boxes. Boxes opened by the nested events are pushed above it and
    // popped before they return, so the index stays right while Leave may set any of the flags.
    const std::size_t box = m_boxes.size();
    m_boxes.push_back(false);
    if (!m_sim.clock.dead && answerStyle == 0) {
        // Up to three events run while the box is open. The loop stops as soon as Leave has
        // flagged this box, as a closed box takes no more input.
        for (std::size_t n = m_sim.random.Below(4); n > 0 && !m_boxes[box]; --n) {
            Event(depth + 1);
            if (!m_sim.clock.dead) {
                CheckAlways();
            }
        }
    }
    m_depth = depth;
    const bool closedForNoOne = m_boxes[box];
    m_boxes.pop_back();
    if (closedForNoOne) {
        Trace("closed for no one: " + title);
        // Nobody is there to answer, so the answer follows from the buttons alone and no random
        // number is drawn for it.
        return UnansweredAnswer(buttons);
    }
    const bool goOn = answerStyle == 1 || m_sim.random.Chance(75);
    switch (buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::OkCancel:
            return goOn ? PromptAnswer::Ok : PromptAnswer::Cancel;
        case PromptButtons::YesNo:
            return goOn ? PromptAnswer::Yes : PromptAnswer::No;
        case PromptButtons::AbortRetryIgnore:
            return PromptAnswer::Abort;
    }
    return PromptAnswer::Cancel;
}

std::vector<Exposure> Process::Check(const std::vector<std::string>& paths) {
    std::vector<Exposure> found;
    for (const std::string& path : paths) {
        if (path.starts_with("C:\\Sync\\")) {
            found.push_back({ExposureKind::SyncedFolder, path, "OneDrive", {}, {}});
        }
    }
    return found;
}

PlaceQuestions::PlaceAnswer Process::AskHideAnyway(const std::string& question) {
    const PromptAnswer answer = Ask(question, kAppTitle, PromptButtons::YesNo, PromptIcon::Warning);
    // Going on is one answer in the box but two for the caller: 30 in 100 also ask for the folder
    // not to be asked about again, which reaches SetNotAskedAbout and outlives a restart.
    if (answer == PromptAnswer::No) {
        return PlaceAnswer::Cancel;
    }
    return m_sim.random.Chance(30) ? PlaceAnswer::AlwaysHide : PlaceAnswer::Hide;
}

std::string Process::NotAskedAbout() const {
    return m_sim.notAskedAbout;
}

void Process::SetNotAskedAbout(const std::string& folders) {
    m_sim.notAskedAbout = folders;
}

std::string Describe(const Simulation& sim, const std::string& rule, int event) {
    return rule + " (seed " + std::to_string(sim.options.seed) + ", event " +
           std::to_string(event) + ")";
}

}  // namespace

SimulationOutcome RunSimulation(const SimulationOptions& options) {
    Simulation sim(options);
    // Set before the Process is made, because its commands may read the time as soon as it starts,
    // and cleared at the end, before the Simulation is destroyed.
    gClockOwner = &sim;
    SimulationOutcome outcome;
    int event = 0;
    try {
        auto process = std::make_unique<Process>(sim);
        process->Start();
        for (; event < options.events; ++event) {
            // Zero means that no kill is planned. With 100 operations done, the kill is set for
            // one of 101 to 130, so it may fall in this event or in a much later one; no second
            // one is drawn until it has struck or the program has ended.
            if (sim.clock.killAfter == 0 && sim.random.Chance(options.killPercent)) {
                sim.clock.killAfter =
                    sim.clock.operations + 1 + static_cast<long>(sim.random.Below(30));
            }
            process->Event(0);
            if (!sim.clock.dead) {
                process->CheckAlways();
                process->CheckWhenIdle();
            }
            if (sim.clock.dead || process->Ended()) {
                // What waited when the program ended or died is dropped with it, as it must be.
                sim.Trace(sim.clock.dead ? "-- killed after disk operation " +
                                               std::to_string(sim.clock.operations)
                                         : "-- the program ended");
                // The old process is destroyed while the clock still counts as dead after a kill,
                // so that its clean-up belongs to the dead program and not to the next one.
                process.reset();
                sim.clock.dead = false;
                sim.clock.killAfter = 0;
                ++sim.restarts;
                // Checked before the new process loads the list, since a start may repair things
                // and so hide what the kill left behind.
                sim.CheckNothingStranded();
                process = std::make_unique<Process>(sim);
                process->Start();
            }
        }
        // No more input: what runs and waits ends, every command asked for ran, the rules hold.
        sim.clock.killAfter = 0;
        // All that could keep a command from ending well is taken away, so a command that still
        // does not end, or a rule that still fails, is the program's doing.
        sim.faultsOff = true;
        sim.storageFull = false;
        sim.disk.busy.clear();
        Require(process->Drain(), "rule 3: the commands never came to an end");
        if (!process->Ended()) {
            process->CheckOrderKept();
            process->CheckWhenIdle();
        }
        sim.CheckNothingStranded();
    } catch (const Violation& violation) {
        // Must stand before the handler for std::exception, which would catch a Violation as well
        // and leave out the disk and the list files from the trace.
        outcome.passed = false;
        outcome.failure = Describe(sim, violation.what(), event);
        sim.Trace("-- the disk:");
        for (const auto& [path, folder] : sim.disk.folders) {
            sim.Trace("   " + path + (folder.marked ? " marked" : "") +
                      (folder.ours ? "" : " (not ours)") +
                      (sim.disk.busy.contains(path) ? " in use" : ""));
        }
        for (const char* name : {"data.dat", "data.bak"}) {
            if (const auto found = sim.storage.files.find(name); found != sim.storage.files.end()) {
                sim.Trace(std::string("-- ") + name + ":");
                for (const StoredEntry& entry : ParseListBytes(found->second).entries) {
                    sim.Trace("   " + entry.path + " " + entry.status);
                }
            }
        }
    } catch (const std::exception& error) {
        outcome.passed = false;
        outcome.failure = Describe(sim, std::string("an exception: ") + error.what(), event);
    }
    outcome.trace.assign(sim.trace.begin(), sim.trace.end());
    outcome.restarts = sim.restarts;
    outcome.operations = sim.clock.operations;
    outcome.commands = sim.commands;
    outcome.hiddenBeforeSleep = sim.hiddenBeforeSleep;
    outcome.boxesClosedForNoOne = sim.boxesClosedForNoOne;
    gClockOwner = nullptr;
    return outcome;
}

namespace {

// The sweep's list: two visible folders, two hidden ones, every row ticked, the second row
// highlighted; and for Undo, a Remove made before.
struct SweepCase {
    const char* name;
    // The number that Process::Request takes; below zero no command is given and the start's own
    // look at the disk is what is swept.
    int request;
    bool removeFirst = false;
    bool halfHiddenFirst = false;  // a hide cut short before the start: the look finishes it
};

// Puts a small fixed world in place of the constructor's folders: f0 and f1 visible, f2 and f3
// under their hidden names. With halfHidden those two lack their marks although the list calls
// them Hidden, as after a hide that was cut short.
void SetUpSweepWorld(Simulation& sim, bool halfHidden) {
    sim.disk.folders.clear();
    for (int i = 0; i < 4; ++i) {
        const std::string path = "C:\\D\\f" + std::to_string(i);
        const bool hidden = i >= 2;
        sim.disk.MakeFolder(hidden ? HiddenPathOf(path) : path, true);
        sim.disk.folders[hidden ? HiddenPathOf(path) : path].marked = hidden && !halfHidden;
    }
    // Exists but is not in the list: the folder that the dialog and the drop give when answerStyle
    // is 1.
    sim.disk.MakeFolder("C:\\D\\f4", true);
    sim.disk.MakeFolder("C:\\D\\lostHIDDEN123456", true);  // what Find Hidden Folders finds
    StoredList list;
    for (int i = 0; i < 4; ++i) {
        list.entries.push_back({"C:\\D\\f" + std::to_string(i), i >= 2 ? "Hidden" : "Visible"});
    }
    list.entries.push_back({"C:\\D\\lost", "Hidden"});
    sim.storage.files["data.dat"] = FormatListBytes(list);
    sim.storage.files["data.bak"] = sim.storage.files["data.dat"];
    // The files were put in place directly, without a save that would have gone through CheckSave,
    // so the record of what they list is set by hand. Without it rule 1 would report f2 as
    // stranded at once.
    sim.listedIn["data.dat"] = ListedIn(sim.storage.files["data.dat"]);
    sim.listedIn["data.bak"] = sim.listedIn["data.dat"];
}

}  // namespace

SweepOutcome SweepCommandFaults() {
    const SweepCase cases[] = {
        {"Add", 0},
        {"AddDropped", 1},
        {"RemoveTicked", 2},
        {"RemoveAll", 4},
        {"Undo", 5, true},
        {"HideTicked", 6},
        {"ShowTicked", 8},
        {"HideAll", 10},
        {"ShowAll", 11},
        {"HotkeyHideAll", 12},
        {"HotkeyShowAll", 13},
        {"MarkVisible", 15},
        {"AddFound", 17},
        {"RevealFound", 18},
        {"DiskCheck", -1, false, true},
    };
    SweepOutcome outcome;
    for (const SweepCase& c : cases) {
        // Each command is swept twice: first with one operation failing and the program going on,
        // then with the program dying at it.
        for (const bool kill : {false, true}) {
            for (long n = 1;; ++n) {
                SimulationOptions options;
                // Each case gets a seed of its own that depends only on its numbers: operation 3
                // gives 3000 when failing and 3001 when killed, so a failing case comes out the
                // same the next time.
                options.seed = static_cast<std::uint64_t>(n) * 1000 + (kill ? 1 : 0);
                options.faultPercent = 0;
                Simulation sim(options);
                gClockOwner = &sim;
                ++outcome.cases;
                const std::string where = std::string(c.name) +
                                          (kill ? ", killed after" : ", failing") +
                                          " disk operation " + std::to_string(n);
                try {
                    SetUpSweepWorld(sim, c.halfHiddenFirst);
                    auto process = std::make_unique<Process>(sim);
                    process->answerStyle = 1;
                    process->Start();
                    // For DiskCheck this part is skipped, so the look posted by Start is still
                    // waiting when the fault is planned below, and the Drain after it runs
                    // straight into it.
                    if (c.request >= 0) {
                        // The start's look first, then a list as the user leaves it.
                        Require(process->Drain(), "the start never came to an end");
                        for (std::size_t i = 0; i < process->Rows().Count(); ++i) {
                            process->Rows().SetChecked(i, i < 4);
                        }
                        process->Rows().selected = 1;
                        // Undo needs something to put back, so the ticked rows are removed first,
                        // without a fault. The rows that are left are unticked, so that Undo
                        // starts from a plain list.
                        if (c.removeFirst) {
                            process->Request(2);
                            Require(process->Drain(), "the Remove never came to an end");
                            for (std::size_t i = 0; i < process->Rows().Count(); ++i) {
                                process->Rows().SetChecked(i, false);
                            }
                        }
                    }
                    // The operations of the start and of the preparation are already counted, so n
                    // counts from the command itself. With 57 done and n at 2, operation 59 is the
                    // one aimed at.
                    const long before = sim.clock.operations;
                    if (kill) {
                        sim.clock.killAfter = before + n;
                    } else {
                        sim.failOperation = before + n;
                    }
                    if (c.request >= 0) {
                        process->Request(c.request);
                    }
                    Require(process->Drain(), "the command never came to an end");
                    // A planned fault sets failOperation to 0 when it strikes, so a value still
                    // there means that the command ended earlier.
                    const bool reached = kill ? sim.clock.dead : sim.failOperation == 0;
                    // A killed process has nothing to answer for any more; what it left behind is
                    // judged below, at the next start.
                    if (!sim.clock.dead) {
                        process->CheckAlways();
                        process->CheckWhenIdle();
                        process->CheckOrderKept();
                    }
                    // The next start, and its look at the disk.
                    process.reset();
                    sim.clock.dead = false;
                    sim.clock.killAfter = 0;
                    // A fault that did not strike would otherwise wait for one of the next start's
                    // operations. That start has to meet a disk without faults, as it is there to
                    // show that the damage is put right.
                    sim.failOperation = 0;
                    sim.CheckNothingStranded();
                    process = std::make_unique<Process>(sim);
                    process->answerStyle = 1;
                    process->Start();
                    Require(process->Drain(), "the next start never came to an end");
                    process->CheckWhenIdle();
                    gClockOwner = nullptr;
                    // Tested only after the next start was checked, so the run without a fault is
                    // judged as well. If a command makes 12 operations, n at 13 is not reached and
                    // ends the sweep of this case.
                    if (!reached) {
                        break;  // the command ended before that operation: this case is swept
                    }
                } catch (const std::exception& error) {
                    gClockOwner = nullptr;
                    outcome.passed = false;
                    outcome.failure = where + ": " + error.what();
                    return outcome;
                }
                // A stop for a command whose operations never run out, such as one that tries
                // again for ever: run 201 is the last, and the case counts as failed.
                if (n > 200) {
                    outcome.passed = false;
                    outcome.failure = std::string(c.name) + " never stops reaching new operations";
                    return outcome;
                }
            }
        }
    }
    return outcome;
}
