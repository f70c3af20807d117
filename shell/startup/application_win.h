#pragma once
// The program as a whole: its settings, its windows and the order they come and go in.

#include <memory>
#include <optional>
#include <string>

#include "platform/com_ptr_win.h"
#include "platform/message_box_win.h"
#include "platform/text_win.h"
#include "present/about_window_win.h"
#include "present/browser_window_win.h"
#include "present/product_info.h"
#include "protect/machine_registry_win.h"
#include "protect/options_dialog_win.h"
#include "protect/password_hasher_win.h"
#include "protect/password_prompt_win.h"
#include "protect/password_store.h"
#include "protect/user_settings_win.h"
#include "shell/startup/application_title.h"
#include "shell/startup/program_host_win.h"
#include "shell/startup/splash_window_win.h"
#include "shell/window/main_window_win.h"

class Application final : public ProgramHost {
public:
    // `highContrast`: where the high-contrast state is read (the system's setting unless a host
    // shows the program as a high-contrast user sees it).
    explicit Application(HighContrastReader highContrast = SystemHighContrast);
    ~Application() override;

    int Run();

    void OpenOptions() override;
    void OpenAbout() override;
    void AskPassword(GuardedWindow& target, PasswordAction action) override;
    void RunHelp(HWND owner) override;
    void OpenWebsite() override;
    bool BrowserShowing() const override;
    void MainWindowClosing() override;
    void MainWindowGone() override;
    void EndProgram() override;

private:
    void LoadStartup();
    // The main window object, made on first use.
    MainWindow& MakeMainWindow();
    // In the start-up pause: the main window built and its list loaded, false when the start
    // cannot go on (the user has been told why).
    bool LoadMainWindow();
    // When the pause is over: the window shown, or the program ended if it could not load.
    void ShowMainWindow();
    void ReportStartFailure(const std::string& reason);
    // The stealth setting as stored; off, after saying so, when it cannot be read.
    std::string ReadStealthAtStart();
    bool TranslateDialogMessage(MSG& message);

    ProductInfo m_productInfo;
    std::wstring m_programFolder;
    std::string m_programFolderUtf8;
    UserSettings m_settings;
    Win32MachineRegistry m_machine;
    SystemCodePage m_codePage;
    CngPasswordHasher m_hasher;
    PasswordStore m_passwords;
    MessageBoxPrompter m_prompter;
    std::string m_appTitle = kDefaultAppTitle;  // changed by stealth mode
    bool m_startInStealth = false;
    bool m_mainWindowLoaded = false;
    // Entered in the start-up pause, before the main window is built (the start-up window needs
    // no COM); left after every window has gone.
    std::optional<ComApartment> m_com;
    bool m_endWhenBrowserCloses = false;  // the main window has gone; the browser is the last

    // The look every window wears; the windows below are given it, and go before it.
    ProgramLook m_look;
    SplashWindow m_splash;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<OptionsDialog> m_options;
    std::unique_ptr<AboutWindow> m_about;
    std::unique_ptr<BrowserWindow> m_browser;
    std::unique_ptr<PasswordPrompt> m_passwordPrompt;
};
