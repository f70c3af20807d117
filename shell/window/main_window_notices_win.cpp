/*
 * Tells the user where hidden folders can still be seen, and holds notices back while no one can
 * read them. Tell queues a notice, and ShowHeldNotices empties the queue into one balloon; when
 * the window is not ready it only returns, so it must be called again once that changes.
 * NoteExplorerShowsHidden bypasses the queue, while RunPrivacyCheck answers at once in message
 * boxes.
 */
#include "shell/window/main_window_win.h"

void MainWindow::NoteExplorerShowsHidden() {
    // Returning here leaves the flag unset, so a call made while the window is hidden does not use
    // up the run's one notice.
    if (m_explorerNoticeShown || !::IsWindowVisible(Handle())) {
        return;
    }
    bool anyHidden = false;
    for (std::size_t i = 0; i < m_list.Count() && !anyHidden; ++i) {
        anyHidden = m_list.At(i).status == kStatusHidden;
    }
    ExposureProbe::Places places;
    places.askTheSystem = false;
    // With no hidden folder listed, the test ends before Explorer's setting is looked up.
    if (!anyHidden || !ExplorerShowsHiddenFolders(ExposureProbe(places).Explorer())) {
        return;
    }
    const Exposure setting{ExposureKind::ExplorerShowsProtected, {}, {}, {}, {}};
    m_explorerNoticeShown = true;
    m_notice.Show(Handle(), m_controls.StatusBar(), kNoticeTimer,
                  L"Hidden folders show in Explorer", Widen(FindingExplanation(setting)));
}

void MainWindow::Tell(const std::string& title, const std::string& text) {
    m_heldNotices.emplace_back(title, text);
    ShowHeldNotices();
}

void MainWindow::ShowHeldNotices() {
    if (m_heldNotices.empty() || !::IsWindowVisible(Handle()) || ::IsIconic(Handle()) || m_away) {
        return;  // kept until the window shows and the person is back
    }
    // One balloon for all: what came while no one looked is read together.
    std::string text;
    for (const auto& [title, said] : m_heldNotices) {
        text += (text.empty() ? "" : "\r\n\r\n") + said;
    }
    // Copied before the clear below destroys the original. The balloon has room for one title, so
    // the later notices' titles are dropped.
    const std::string title = m_heldNotices.front().first;
    m_heldNotices.clear();
    m_notice.Show(Handle(), m_controls.StatusBar(), kNoticeTimer, Widen(title), Widen(text));
}

void MainWindow::RunPrivacyCheck() {
    std::vector<std::string> hidden;
    for (std::size_t i = 0; i < m_list.Count(); ++i) {
        if (const FolderEntry entry = m_list.At(i); entry.status == kStatusHidden) {
            hidden.push_back(entry.path);
        }
    }
    if (hidden.empty()) {
        m_prompter.Ask(std::string(kNothingToCheckText), m_appTitle, PromptButtons::Ok,
                       PromptIcon::Information);
        return;
    }
    // One look for all of them, its wait bounded: grouped by folder afterwards.
    std::map<std::string, std::vector<Exposure>> byFolder;
    for (Exposure& exposure : m_lookout.Check(hidden)) {
        // The folder is read as the key before push_back moves the exposure's contents away.
        byFolder[exposure.folder].push_back(std::move(exposure));
    }
    // The callback hands over each folder's findings once and leaves an empty vector behind; a
    // folder without findings gets an empty one as well.
    const std::vector<Exposure> findings = CheckHiddenFolders(
        hidden, ExposureProbe().Explorer(),
        [&](const std::string& path) { return std::exchange(byFolder[path], {}); });
    PrivacyReport report = ReportFindings(findings);
    if (!m_lookout.LastLookWhole()) {
        // What was not looked at may hold findings: "nothing found" would not be true.
        report.text = findings.empty() ? NotAllLookedAtText()
                                       : report.text + "\r\n\r\n" + NotAllLookedAtText();
    }
    if (report.shortcuts.empty()) {
        m_prompter.Ask(report.text, m_appTitle, PromptButtons::Ok,
                       findings.empty() ? PromptIcon::Information : PromptIcon::Warning);
        return;
    }
    const PromptAnswer answer = m_prompter.Ask(
        report.text + "\r\n\r\n" + RecycleFoundShortcutsQuestion(report.shortcuts.size()),
        m_appTitle, PromptButtons::YesNo, PromptIcon::Warning);
    // Recycle runs only after a Yes, so the message below appears only when it was tried and
    // returned false.
    if (answer == PromptAnswer::Yes && !m_lookout.Recycle(report.shortcuts, hidden)) {
        m_prompter.Ask(ShortcutsNotRecycledText(), m_appTitle, PromptButtons::Ok,
                       PromptIcon::Warning);
    }
}
