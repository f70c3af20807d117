// The settings stores on the real registry, checked from outside with reg.exe.

#include <gtest/gtest.h>

#include "platform/message_box_win.h"
#include "platform/registry_key_win.h"
#include "platform/text_win.h"
#include "protect/add_remove_win.h"
#include "protect/machine_registry_win.h"
#include "protect/settings_keys.h"
#include "protect/user_settings_win.h"
#include "tests/win/child_process.h"
#include "tests/win/message_box_watcher.h"
#include "tests/win/registry_test_support.h"

namespace {

constexpr wchar_t kUserKey[] = L"HKCU\\Software\\Kestrelby\\Murkwell\\Settings";
constexpr wchar_t kMachineKey[] = L"HKLM\\SOFTWARE\\Kestrelby\\Murkwell\\Settings";
constexpr wchar_t kRunKey[] = L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The tests work on the real registry, so it is emptied before each one, in case an earlier run
// was cut short, and again afterwards to leave nothing behind.
class SettingsRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ClearProgramRegistry(); }
    void TearDown() override { ClearProgramRegistry(); }

    UserSettings user{"Kestrelby", "Murkwell"};
    Win32MachineRegistry machine;
};

// The real registry, made to refuse a number of writes (Wine does not enforce permissions).
class RefusingRegistry final : public MachineRegistry {
public:
    explicit RefusingRegistry(int refusals) : m_refusals(refusals) {}
    MachineValue Read(const std::string& keyPath, std::string_view name) override {
        return m_real.Read(keyPath, name);
    }
    Outcome Write(const std::string& keyPath,
                  std::string_view name,
                  std::string_view text) override {
        // The first m_refusals writes fail and later ones reach the registry. With 1, the first
        // attempt is refused and the second is stored.
        if (m_refusals > 0) {
            --m_refusals;
            return Outcome::Failure({70, "Permission denied"});
        }
        return m_real.Write(keyPath, name, text);
    }

private:
    Win32MachineRegistry m_real;
    int m_refusals;
};

}  // namespace

// SetUp has emptied the registry, so each read falls back on the default it is given. For the
// machine store, a value that is not there must not count as an error.
TEST_F(SettingsRegistryTest, FreshInstallationReadsTheDefaults) {
    EXPECT_EQ(user.Read(settings::kStealthMin, "0"), "0");
    EXPECT_EQ(user.Read(settings::kShowHelp, "1"), "1");
    EXPECT_EQ(user.Read(settings::kLegacyPassword, ""), "");
    const auto stealth =
        GetMachineSetting(machine, "Kestrelby", "Murkwell", "Settings", "chkStealth", "0");
    EXPECT_FALSE(stealth.error.has_value());
    EXPECT_EQ(stealth.value, "0");
}

TEST_F(SettingsRegistryTest, UserSettingsAreStringsUnderTheProductKey) {
    user.Write(settings::kStealthMin, "1");
    user.Write(settings::kShowHelp, "0");
    EXPECT_EQ(RegQuery(kUserKey, L"chkStealthMin"), "REG_SZ 1");
    EXPECT_EQ(RegQuery(kUserKey, L"showHelp"), "REG_SZ 0");
    EXPECT_EQ(user.Read("CHKSTEALTHMIN", "0"), "1");  // names match without regard to case
    user.Remove(settings::kStealthMin);
    user.Remove(settings::kStealthMin);  // a second removal is harmless
    // An empty answer shows that the value itself is gone, not merely set back to "0".
    EXPECT_EQ(RegQuery(kUserKey, L"chkStealthMin"), "");
    EXPECT_EQ(user.Read(settings::kStealthMin, "0"), "0");
}

// A value larger than any setting the program writes is read as missing, whatever it holds.
TEST_F(SettingsRegistryTest, AValueLargerThanAnySettingIsReadAsMissing) {
    // The registry holds text as two-byte characters. Half the limit less one leaves room for the
    // terminating null, which brings the value to the limit and not over it.
    user.Write(settings::kHideWithoutAsking, std::string(kMostSettingBytes / 2 - 1, 'x'));
    EXPECT_EQ(user.Read(settings::kHideWithoutAsking, "").size(), kMostSettingBytes / 2 - 1);
    user.Write(settings::kHideWithoutAsking, std::string(kMostSettingBytes, 'x'));  // 8 MB stored
    // The default "none" tells a value taken as missing from one read as empty text.
    EXPECT_EQ(user.Read(settings::kHideWithoutAsking, "none"), "none");
}

TEST_F(SettingsRegistryTest, MachineSettingIsAStringUnderTheMachineKey) {
    // No watcher answers boxes here, so the write has to succeed without one: a box that came up
    // would hold the test until it was closed.
    MessageBoxPrompter prompter;
    SaveMachineSetting(machine, user, prompter, "Kestrelby", "Murkwell", "Settings", "chkStealth",
                       "1");
    EXPECT_EQ(RegQuery(kMachineKey, L"chkStealth"), "REG_SZ 1");
    const auto stealth =
        GetMachineSetting(machine, "Kestrelby", "Murkwell", "Settings", "chkStealth", "0");
    EXPECT_EQ(stealth.value, "1");
}

// Both builds keep the machine settings in the 32-bit view, where the 32-bit program always
// has: on 64-bit Windows the 64-bit view has no such key.
TEST_F(SettingsRegistryTest, MachineSettingsLiveInThe32BitViewInBothBuilds) {
    MessageBoxPrompter prompter;
    SaveMachineSetting(machine, user, prompter, "Kestrelby", "Murkwell", "Settings", "chkStealth",
                       "1");
    // HKLM\SOFTWARE is kept apart for 32-bit and 64-bit programs. The view flag chooses between
    // them whichever build is asking, so the same path can be looked up in both.
    const auto viewHasKey = [](REGSAM view) {
        HKEY key = nullptr;
        const LONG result =
            ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kestrelby\\Murkwell\\Settings", 0,
                            KEY_READ | view, &key);
        if (result == ERROR_SUCCESS) {
            ::RegCloseKey(key);
        }
        return result == ERROR_SUCCESS;
    };
    EXPECT_TRUE(viewHasKey(KEY_WOW64_32KEY));
    BOOL wow64 = FALSE;
    // A 64-bit build runs only on 64-bit Windows; a 32-bit one has to ask, and wow64 is TRUE when
    // the system beneath it is 64-bit. On 32-bit Windows there is a single view, so the check
    // below would find the key just written.
    const bool windows64 =
        sizeof(void*) == 8 || (::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64);
    if (windows64) {
        EXPECT_FALSE(viewHasKey(KEY_WOW64_64KEY));
    }
}

TEST_F(SettingsRegistryTest, NumberInTheMachineStoreIsNotAString) {
    HKEY key = nullptr;
    // The value is written directly, since the store's own Write takes text. RegCreateKeyExW also
    // makes the parent keys that SetUp deleted, and kProgramView puts them where the store reads.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kestrelby\\Murkwell\\Settings", 0,
                                nullptr, 0, KEY_SET_VALUE | kProgramView, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD one = 1;
    ::RegSetValueExW(key, L"chkStealth", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one),
                     sizeof(one));
    ::RegCloseKey(key);

    const auto stealth =
        GetMachineSetting(machine, "Kestrelby", "Murkwell", "Settings", "chkStealth", "0");
    // Asserted, because the lines below read the error.
    ASSERT_TRUE(stealth.error.has_value());
    EXPECT_EQ(stealth.error->code, 0x800407D4u);
    EXPECT_EQ(stealth.error->message, "Registry data not a string");
}

TEST_F(SettingsRegistryTest, PermissionDeniedAnswersAsAPersonWould) {
    struct Case {
        const char* name;
        int refusals;
        std::deque<int> buttons;
        std::string stored;
        int boxes;
    };
    // Abort gives up after one refusal, Retry writes again and gets through because the single
    // refusal is used up, and Ignore leaves the value unwritten. Ignore has to stay last: each
    // pass clears the registry first, and the check after the loop reads what the last pass left
    // there.
    const Case cases[] = {
        {"abort", 1, {IDABORT}, "", 1},
        {"retry", 1, {IDRETRY}, "REG_SZ 1", 1},
        {"ignore", 3, {IDIGNORE}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the "REG_SZ 1" stored by the retry case would still be there for the
        // ignore case, which expects nothing.
        ClearProgramRegistry();
        RefusingRegistry refusing(c.refusals);
        MessageBoxPrompter prompter;
        // The watcher looks for boxes on the thread that makes it, so it is made here and before
        // the save: that call stays inside the box until the watcher's own thread has answered it.
        MessageBoxWatcher watcher(c.buttons);
        SaveMachineSetting(refusing, user, prompter, "Kestrelby", "Murkwell", "Settings",
                           "chkStealth", "1");
        const auto seen = watcher.Seen();
        ASSERT_EQ(static_cast<int>(seen.size()), c.boxes);
        EXPECT_EQ(seen[0].title, "Permission Denied");
        EXPECT_EQ(seen[0].text, PermissionDeniedText("Murkwell"));
        EXPECT_EQ(RegQuery(kMachineKey, L"chkStealth"), c.stored);
    }
    // Ignore was remembered: the next failure passes silently.
    EXPECT_EQ(RegQuery(kUserKey, L"IgnorePermissionDeniedError"), "REG_SZ 1");
    // Another setting than the one that was ignored, so the remembered answer is shown to reach
    // beyond chkStealth. The one refusal makes sure that there is a failure to pass over.
    RefusingRegistry refusing(1);
    MessageBoxPrompter prompter;
    MessageBoxWatcher watcher;
    SaveMachineSetting(refusing, user, prompter, "Kestrelby", "Murkwell", "Settings", "showHelp",
                       "0");
    EXPECT_TRUE(watcher.Seen().empty());
}

TEST_F(SettingsRegistryTest, RunEntryIsQuotedWrittenOnceAndRemoved) {
    // An entry of an older version, unquoted: replaced by the quoted form.
    ASSERT_EQ(RegQuery(kRunKey, L"Murkwell"), "");
    AddRemove().AddToRun(L"Murkwell", L"C:\\Program Files (x86)\\Murkwell\\Murkwell.exe");
    ApplyStartWithWindows(true, L"Murkwell");
    // The second call finds the entry already in place and must leave it as it is, without a
    // second pair of quotes.
    ApplyStartWithWindows(true, L"Murkwell");
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring expected = self;
    // Cuts the path at its last dot, so the expected entry ends in ".exe" whatever extension the
    // module's file name carries.
    expected = expected.substr(0, expected.rfind(L'.')) + L".exe";
    // Quoted: a folder with spaces must never let Windows try "C:\Program.exe" first.
    EXPECT_EQ(RegQuery(kRunKey, L"Murkwell"), "REG_SZ \"" + Narrow(expected) + "\"");

    ApplyStartWithWindows(false, L"Murkwell");
    EXPECT_EQ(RegQuery(kRunKey, L"Murkwell"), "");
    ApplyStartWithWindows(false, L"Murkwell");  // removing a missing entry is harmless
    EXPECT_EQ(RegQuery(kRunKey, L"Murkwell"), "");
}

// A key deleted by another program while it is walked: the walk ends, not spins.
TEST(RegistryEnumeration, AKeyDeletedWhileItIsWalkedEndsTheWalk) {
    constexpr wchar_t kPath[] = L"Software\\Kestrelby\\MurkwellEnumerationTest";
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    const UniqueRegistryKey owned(key);
    // The size of 4 bytes is L"x" with its terminating null, two bytes each.
    for (const wchar_t* name : {L"a", L"b", L"c"}) {
        ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"x"), 4);
    }
    std::vector<LONG> answers;
    // The million is only a ceiling. If a failing status did not end the walk, it would go on
    // asking up to that number, and the count checked below would show it.
    const std::size_t asked = EnumerateIndices(1'000'000, [&](std::size_t index) {
        wchar_t name[16];
        // RegEnumValueW takes the buffer's size in characters and overwrites it with the name's
        // length, so it is set afresh for each call.
        DWORD length = static_cast<DWORD>(std::size(name));
        const LONG status = ::RegEnumValueW(key, static_cast<DWORD>(index), name, &length, nullptr,
                                            nullptr, nullptr, nullptr);
        answers.push_back(status);
        // Deleted after the first value has been read, so the first answer is a success and the
        // later calls work on an open handle whose key has gone.
        if (index == 0) {
            ::RegDeleteTreeW(HKEY_CURRENT_USER, kPath);
            ::RegDeleteKeyW(HKEY_CURRENT_USER, kPath);
        }
        return RegistryEnumStep(status);
    });
    // Three values and the call that finds the end make four at the most.
    EXPECT_LE(asked, 4u);
    EXPECT_EQ(answers.front(), ERROR_SUCCESS);
    EXPECT_NE(answers.back(), ERROR_SUCCESS);
    // Whatever the system answers for a key gone, the walk takes it as the end.
    EXPECT_EQ(RegistryEnumStep(ERROR_KEY_DELETED), EnumStep::End);
    EXPECT_EQ(RegistryEnumStep(ERROR_ACCESS_DENIED), EnumStep::End);
    // ERROR_MORE_DATA means that the entry is there but did not fit the buffer, so the walk passes
    // over it and goes on.
    EXPECT_EQ(RegistryEnumStep(ERROR_MORE_DATA), EnumStep::Skipped);
}
