/*
 * Asks for the password in a modeless dialog and, once it matches, runs the action that
 * SetFormToShow last left in m_form and m_action. Create has to come first, because the other
 * calls work on its window; SetFormToShow then sets the request and ShowInFront brings up the
 * prompt. While the action is ContinueStartup, a timer keeps the start-up window hidden and
 * cancelling ends the program. For the other actions, cancelling only closes the prompt.
 */
#include "protect/password_prompt_win.h"

#include "present/drawn_access_keys_win.h"
#include "present/skin_form_win.h"
#include "present/skin_label_win.h"

#include "platform/message_box_win.h"
#include "platform/text_win.h"
#include "platform/window_win.h"
#include "protect/settings_keys.h"
#include "resources/resource_ids.h"

namespace {

constexpr UINT_PTR kHideStartupTimer = 1;
// Four times a second, so a start-up window that gets shown by other code is hidden again within
// about a quarter of a second.
constexpr UINT kHideStartupIntervalMs = 250;

}  // namespace

// Can be called again after Destroy, since the object outlives its window. The form and action of
// the last request are kept until SetFormToShow replaces them.
bool PasswordPrompt::Create() {
    EnsureSkinLabelClass();
    if (!CreateModeless(IDD_PASSWORD, nullptr)) {
        return false;
    }
    ::SendDlgItemMessageW(Handle(), IDC_TXT_PASS, EM_SETPASSWORDCHAR, L'*', 0);
    ::SetDlgItemTextW(Handle(), IDC_TXT_PASS, L"");
    if (m_look.SkinEnabled()) {
        m_look.SkinForm(Handle());
    }
    GiveAccessKeys(Handle(), u"");
    ::SetTimer(Handle(), kHideStartupTimer, kHideStartupIntervalMs, nullptr);
    return true;
}

// Only the address of the form is kept, so the form has to live until the prompt has acted on it
// or been given another.
void PasswordPrompt::SetFormToShow(GuardedWindow& form, PasswordAction action) {
    m_form = &form;
    m_action = action;
    CenterOver(Handle(), form.WindowHandle());  // before the start-up window goes
    if (action == PasswordAction::ContinueStartup) {
        ::ShowWindow(form.WindowHandle(), SW_HIDE);
    }
}

void PasswordPrompt::ShowInFront() {
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetForegroundWindow(Handle());
    ::BringWindowToTop(Handle());
    ::SetFocus(::GetDlgItem(Handle(), IDC_TXT_PASS));
}

void PasswordPrompt::OnOk() {
    // Cleared at each Ok, before the entry is checked, so it happens for a wrong password too.
    m_settings.Write(settings::kTypedPassword, "");
    const HWND edit = ::GetDlgItem(Handle(), IDC_TXT_PASS);
    // The flag belongs to the object, not the window, so creating the prompt again does not repeat
    // the message. The entry is still checked afterwards and gets the usual answer.
    if (m_passwords.Condition() == StoredPassword::Damaged && !m_toldDamaged) {
        // Said once a run: no entry can match, and the user needs to know the way out.
        m_toldDamaged = true;
        MessageBoxPrompter(Handle()).Ask(
            "The stored password is damaged and cannot be read, so no password can be "
            "accepted.\r\n\r\nTo reset it, see \"Resetting a damaged password\" in the help topic "
            "\"The password\".",
            m_appTitle, PromptButtons::Ok, PromptIcon::Warning);
    }
    // A wrong entry leaves the window, the timer and the pending action as they are, so a guarded
    // start goes on waiting.
    if (!m_passwords.Matches(Narrow(TextOfWindow(edit)))) {
        MessageBoxPrompter(Handle()).Ask("That password was incorrect.  Please try again.",
                                         m_appTitle, PromptButtons::Ok, PromptIcon::None);
        ::SetWindowTextW(edit, L"");
        ::SetFocus(edit);
        return;
    }
    ::KillTimer(Handle(), kHideStartupTimer);
    ::ShowWindow(Handle(), SW_HIDE);
    // Copied before the window goes, so the action run below is the one that was pending when the
    // password matched.
    GuardedWindow* form = m_form;
    const PasswordAction action = m_action;
    Destroy();  // the object lives on with its owner; only the window goes
    // No request was ever made, so there is nothing to run.
    if (!form) {
        return;
    }
    // ContinueStartup and LeaveStealth both resume the start, but only the first shows the window
    // beforehand, because only for that action did the prompt hide it.
    switch (action) {
        case PasswordAction::ContinueStartup:
            ::ShowWindow(form->WindowHandle(), SW_SHOW);
            form->ResumeStart();
            break;
        case PasswordAction::LeaveStealth:
            form->ResumeStart();
            break;
        case PasswordAction::HideAll:
            form->HideAll();
            break;
        case PasswordAction::ShowAll:
            form->ShowAll();
            break;
    }
}

// At the start the window is not destroyed here; what happens next is left to m_endProgram. Since
// m_action begins as ContinueStartup, cancelling before any request ends the program too.
void PasswordPrompt::OnCancel() {
    if (m_action == PasswordAction::ContinueStartup) {
        m_endProgram();
        return;
    }
    Destroy();
}

INT_PTR PasswordPrompt::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return FALSE;  // focus is set when the prompt is shown
        case WM_TIMER:
            // Keeps the start-up window out of sight while the prompt guards the start.
            if (wParam == kHideStartupTimer && m_action == PasswordAction::ContinueStartup &&
                m_form) {
                ::ShowWindow(m_form->WindowHandle(), SW_HIDE);
            }
            return TRUE;
        case WM_COMMAND:
            // Enter and Esc come through the dialog manager as IDOK and IDCANCEL, so they need no
            // handling of their own.
            switch (LOWORD(wParam)) {
                case IDOK:
                    OnOk();
                    return TRUE;
                case IDCANCEL:
                    OnCancel();
                    return TRUE;
            }
            break;
        // Closing the window counts as Cancel, so during a guarded start it ends the program
        // instead of merely removing the prompt.
        case WM_CLOSE:
            OnCancel();
            return TRUE;
    }
    return FALSE;
}
