/*
 * Fills the options dialog from the per-user settings, the machine store and the password store,
 * and writes the choices back on Ok. LoadOptions runs while the window is being set up; from then
 * on the controls themselves hold the pending choices, and Cancel or closing drops them with the
 * window. A change of a stealth box goes through m_stealthWarning, which can have the box unticked
 * again. OnOk makes its refusing checks before its first write, so a refused Ok leaves the saved
 * options alone.
 */
#include "protect/options_dialog_win.h"

#include <commctrl.h>

#include <exception>

#include "present/drawn_access_keys_win.h"
#include "present/skin_form_win.h"
#include "present/skin_label_win.h"

#include "platform/message_box_win.h"
#include "platform/text_win.h"
#include "platform/window_win.h"
#include "protect/add_remove_win.h"
#include "protect/setting_rules.h"
#include "protect/settings_keys.h"
#include "protect/walk_away.h"
#include "resources/resource_ids.h"

namespace {

// Ties a check box to the settings key that stores it. LoadOptions and OnOk walk the same tables,
// so a new row is both read and saved without further code.
struct OptionBox {
    int id;
    std::string_view key;
};

// The per-user check boxes after the stealth ones, in the order they are read and saved.
constexpr OptionBox kLaterBoxes[] = {
    {IDC_CHK_PASSWORD, settings::kPassword},        {IDC_CHK_PASS_HOTKEY, settings::kPassHotkey},
    {IDC_CHK_PASS_STEALTH, settings::kPassStealth}, {IDC_CHK_HOTKEY_HIDE, settings::kHotkeyHide},
    {IDC_CHK_HOTKEY_SHOW, settings::kHotkeyShow},
};

// When I leave the computer, after the minutes box (read and saved on its own).
constexpr OptionBox kLeavingBoxes[] = {
    {IDC_CHK_HIDE_ON_LOCK, settings::kHideOnLock},
    {IDC_CHK_HIDE_ON_SLEEP, settings::kHideOnSleep},
    {IDC_CHK_HIDE_WHEN_IDLE, settings::kHideWhenIdle},
    {IDC_CHK_HIDE_ON_EXIT, settings::kHideOnExit},
};

}  // namespace

// The dialog's controls are created together with its window, so a window class they use has to be
// registered before that.
bool OptionsDialog::Create(HWND owner) {
    EnsureSkinLabelClass();
    return CreateModeless(IDD_OPTIONS, owner);
}

bool OptionsDialog::IsChecked(int id) const {
    return ::IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

// CheckDlgButton sends no BN_CLICKED, so the follow-up for a stealth box is called by hand. The
// early return when the box already has the wanted state also ends the mutual calls with
// OnStealthBoxChanged.
void OptionsDialog::SetChecked(int id, bool checked) {
    if (IsChecked(id) == checked) {
        return;
    }
    ::CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED);
    if (id == IDC_CHK_STEALTH || id == IDC_CHK_STEALTH_MIN) {
        OnStealthBoxChanged(id);
    }
}

void OptionsDialog::LoadOptions() {
    // Setting the text of an edit control sends EN_CHANGE before the call returns. Without this
    // flag, filling the password boxes below would count as the user editing them.
    m_loading = true;
    SetChecked(IDC_CHK_STARTUP, ReadsAsOne(m_settings.Read(settings::kStartup, settings::kOff)));
    // Has to come before the box is set, because SetChecked reports a change to the gate within
    // the same call.
    m_stealthWarning.Suppress();
    const auto stealth =
        GetMachineSetting(m_machine, m_productInfo.companyName, m_productInfo.productName,
                          settings::kSection, settings::kStealth, settings::kOff);
    // An unreadable value was reported at start; here it reads as off.
    SetChecked(IDC_CHK_STEALTH, !stealth.error && ReadsAsOne(stealth.value));
    m_stealthWarning.Suppress();
    SetChecked(IDC_CHK_STEALTH_MIN,
               ReadsAsOne(m_settings.Read(settings::kStealthMin, settings::kOff)));
    for (const auto& box : kLaterBoxes) {
        SetChecked(box.id, ReadsAsOne(m_settings.Read(box.key, settings::kOff)));
    }
    for (const auto& box : kLeavingBoxes) {
        SetChecked(box.id, ReadsAsOne(m_settings.Read(box.key, settings::kOff)));
    }
    ::SendDlgItemMessageW(Handle(), IDC_TXT_IDLE_MINUTES, EM_LIMITTEXT, 3, 0);
    ::SendDlgItemMessageW(Handle(), IDC_SPN_IDLE_MINUTES, UDM_SETRANGE32, kLeastIdleMinutes,
                          kMostIdleMinutes);
    ::SetDlgItemTextW(Handle(), IDC_TXT_IDLE_MINUTES,
                      std::to_wstring(ReadWalkAwaySwitches(m_settings).idleMinutes).c_str());
    // Must follow the loop over kLeavingBoxes: it reads the idle box, and SetChecked sends no
    // click that would bring the minutes box into line.
    FollowIdleBox();
    // Both boxes get the same text, so an untouched pair passes the comparison in OnOk.
    for (const int id : {IDC_TXT_PASS1, IDC_TXT_PASS2}) {
        ::SendDlgItemMessageW(Handle(), id, EM_SETPASSWORDCHAR, L'*', 0);
        ::SetDlgItemTextW(Handle(), id, m_passwords.IsSet() ? kPasswordPlaceholder : L"");
    }
    m_stealthWarning.Release();
    m_passwordEdited = false;
    m_loading = false;
}

// Disabling keeps the number in the box, so OnOk still reads it, and saves it if it is valid, with
// the idle option off.
void OptionsDialog::FollowIdleBox() {
    const bool idle = IsChecked(IDC_CHK_HIDE_WHEN_IDLE);
    for (const int id : {IDC_TXT_IDLE_MINUTES, IDC_SPN_IDLE_MINUTES}) {
        ::EnableWindow(::GetDlgItem(Handle(), id), idle);
    }
}

// A refusal unticks the box through SetChecked, which calls back here once for the change to off.
// Should that be refused too, SetChecked finds the box already off and returns, so the calls end
// there.
void OptionsDialog::OnStealthBoxChanged(int id) {
    MessageBoxPrompter prompter(Handle());
    if (!m_stealthWarning.OnStealthBoxChanged(m_settings, prompter, m_programFolder)) {
        SetChecked(id, false);
    }
}

void OptionsDialog::OnOk() {
    const std::wstring first = TextOfWindow(::GetDlgItem(Handle(), IDC_TXT_PASS1));
    const std::wstring second = TextOfWindow(::GetDlgItem(Handle(), IDC_TXT_PASS2));
    // Compared even when neither box was edited. Changing only one of them leaves the placeholder
    // in the other, so a new password has to be typed in both.
    if (first != second) {
        MessageBoxPrompter(Handle()).Ask(
            "Your passwords do not match.  Please reenter your password.", m_appTitle,
            PromptButtons::Ok, PromptIcon::None);
        return;
    }
    const std::optional<int> idleMinutes =
        ParseIdleMinutes(Narrow(TextOfWindow(::GetDlgItem(Handle(), IDC_TXT_IDLE_MINUTES))));
    // Minutes that do not parse stop Ok only while the idle option is ticked. The text is selected
    // after the message, so that typing replaces it.
    if (!idleMinutes && IsChecked(IDC_CHK_HIDE_WHEN_IDLE)) {
        MessageBoxPrompter(Handle()).Ask(IdleMinutesRefusedText(), m_appTitle, PromptButtons::Ok,
                                         PromptIcon::None);
        ::SetFocus(::GetDlgItem(Handle(), IDC_TXT_IDLE_MINUTES));
        ::SendDlgItemMessageW(Handle(), IDC_TXT_IDLE_MINUTES, EM_SETSEL, 0, -1);
        return;
    }
    // Untouched boxes keep the password; both cleared remove it. A legacy password is
    // replaced by its hash whenever the boxes hold a real one. The hash is made first: if the
    // system cannot make it, nothing at all is saved and the dialog stays open.
    const PasswordChange passwordChange = m_passwordEdited && first != kPasswordPlaceholder
                                              ? m_passwords.PlanReplace(Narrow(first))
                                              : m_passwords.PlanUpgrade();
    // The last exit that saves nothing. The writes start right after it, so a new check that can
    // refuse Ok belongs above this point.
    if (passwordChange.kind == PasswordChange::Kind::Failed) {
        MessageBoxPrompter(Handle()).Ask(
            "The options could not be saved, because the password could not be protected:\r\n\r\n" +
                passwordChange.failure + "\r\n\r\nNothing has been changed.",
            "Error", PromptButtons::Ok, PromptIcon::Error);
        return;
    }
    // Reads the live controls, so it can be used only until Destroy takes the window away.
    const auto state = [&](int id) { return IsChecked(id) ? settings::kOn : settings::kOff; };
    m_settings.Write(settings::kStartup, state(IDC_CHK_STARTUP));
    // The setting alone only records the choice; this call acts on it. Both take the same box, so
    // they agree.
    ApplyStartWithWindows(IsChecked(IDC_CHK_STARTUP), Widen(m_productInfo.productName));
    MessageBoxPrompter prompter(Handle());
    // May stop to ask the user when the write fails. It reports nothing back, so the remaining
    // options are saved whatever became of this one.
    SaveMachineSetting(m_machine, m_settings, prompter, m_productInfo.companyName,
                       m_productInfo.productName, settings::kSection, settings::kStealth,
                       state(IDC_CHK_STEALTH));
    m_settings.Write(settings::kStealthMin, state(IDC_CHK_STEALTH_MIN));
    for (const auto& box : kLaterBoxes) {
        m_settings.Write(box.key, state(box.id));
    }
    for (const auto& box : kLeavingBoxes) {
        m_settings.Write(box.key, state(box.id));
    }
    if (idleMinutes) {  // with the box unticked, minutes that do not read stay as they were
        m_settings.Write(settings::kIdleMinutes, std::to_string(*idleMinutes));
    }
    // Carries out the plan made before the first write. It runs for untouched boxes too, since
    // PlanUpgrade may have planned a change of its own.
    m_passwords.Apply(passwordChange);
    Destroy();
}

INT_PTR OptionsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            if (m_productInfo.skinEnabled) {
                m_look.SkinForm(Handle());
            }
            ::SetDlgItemTextW(Handle(), IDC_CHK_HIDE_ON_EXIT,
                              Widen("Hide all folders when " + m_productInfo.productName +
                                    " closes or the session ends")
                                  .c_str());
            GiveAccessKeys(Handle(), u"");
            CenterOnOwner(Handle());
            // Runs while the window is being created, so the user cannot change a box before it
            // shows the saved state.
            LoadOptions();
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            // While LoadOptions fills the boxes, the same notification falls through and is left
            // unhandled.
            if ((id == IDC_TXT_PASS1 || id == IDC_TXT_PASS2) && code == EN_CHANGE && !m_loading) {
                // Marks that something was typed, not that the text differs: if the boxes end up
                // holding the placeholder again, OnOk still treats the password as untouched.
                m_passwordEdited = true;
                return TRUE;
            }
            if (id == IDC_CHK_HIDE_WHEN_IDLE && code == BN_CLICKED) {
                FollowIdleBox();
                return TRUE;
            }
            // Only real clicks arrive here; changes made by the program reach OnStealthBoxChanged
            // through SetChecked.
            if ((id == IDC_CHK_STEALTH || id == IDC_CHK_STEALTH_MIN) && code == BN_CLICKED) {
                OnStealthBoxChanged(id);
                return TRUE;
            }
            if (id == IDOK) {
                OnOk();
                return TRUE;
            }
            // Esc arrives here as well, since the dialog manager turns it into IDCANCEL.
            if (id == IDCANCEL) {
                Destroy();
                return TRUE;
            }
            break;
        }
        case WM_CLOSE:
            Destroy();
            return TRUE;
    }
    return FALSE;
}
