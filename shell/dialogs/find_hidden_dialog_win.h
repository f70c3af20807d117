#pragma once
// File > Find Hidden Folders: searches a folder or the fixed drives for hidden folders the list
// does not hold, shows each under its real name, and puts the ticked ones back on the list as
// "Hidden" or reveals them. Nothing on disk changes unless the user asks. Both go through the
// main window's command queue: while another command runs they are refused with a word.

#include <string>
#include <vector>

#include "commands/batch_session.h"
#include "commands/command_queue.h"
#include "commands/folder_commands.h"
#include "platform/dialog_win.h"
#include "platform/message_box_win.h"
#include "present/program_look_win.h"
#include "shell/dialogs/hidden_folder_search_win.h"
#include "shell/window/window_list_thread_win.h"
#include "vault/hidden_folder_scan.h"

class FindHiddenDialog final : public Dialog {
public:
    FindHiddenDialog(FolderCommands& commands,
                     CommandQueue& queue,
                     const FolderList& list,
                     MessageBoxPrompter& prompter,
                     const std::string& appTitle,
                     const ProgramLook& look,
                     std::wstring browseStart);

    // Shows the window until the user closes it, with `owner` disabled meanwhile.
    void Run(HWND owner);

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct FoundRow {
        std::string realPath;  // UTF-8, as the list would hold it
        std::wstring onDisk;
    };

    void OnInit();
    void OnCommand(int id);
    void Browse();
    void StartScan();
    void FillLastColumn();
    void TakeFound();
    void ShowProgress(ScanStage stage);
    void OnScanEnded(bool finished);
    void SetScanning(bool scanning);
    void AddTicked();
    void RevealTicked();
    void OnRevealed(std::vector<std::string> revealed);
    std::vector<std::string> TickedPaths() const;
    // Takes the rows of these folders off the window's list.
    void DropRows(const std::vector<std::string>& realPaths);
    void UpdateButtons();
    void Close();

    FolderCommands& m_commands;
    CommandQueue& m_queue;
    const FolderList& m_list;
    MessageBoxPrompter& m_prompter;
    HWND m_previousPromptOwner = nullptr;
    const std::string& m_appTitle;
    const ProgramLook& m_look;
    std::wstring m_browseStart;

    HiddenFolderSearch m_search;
    // Reveal Now's folder work, off the window's thread, its count in the progress line; a close
    // meanwhile waits for its end.
    class LabelProgress final : public BatchDisplay {
    public:
        HWND label = nullptr;
        void Begin() override {}
        void Report(std::size_t done, std::size_t total) override;
        void End() override {}
    } m_revealProgress;
    WindowListThread m_revealThread;
    BatchSession m_reveal{m_revealThread, BatchSession::Stepping::OwnThread, &m_revealProgress};
    bool m_closeAfterReveal = false;
    ListedFolders m_listed;
    ScanTally m_tally;
    std::vector<FoundRow> m_rows;  // in the order of the window's list
    HWND m_found = nullptr;
};

// What the look-in box says when the search covers every fixed drive.
inline constexpr wchar_t kAllFixedDrives[] = L"All fixed drives";
