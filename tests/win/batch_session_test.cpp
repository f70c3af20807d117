// A long command's folder work on a worker thread of its own, with a real window's thread as
// the list's: the steps run on the worker, their outcomes come to the window's thread in order,
// a step's message is shown there after its outcome while the next step waits, a box's own
// message loop never applies outcomes under it, and a stop or a window going away never hangs.

#include "commands/batch_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "shell/window/window_list_thread_win.h"
#include "tests/support/scripted_prompter.h"

namespace {

constexpr UINT kNewsMessage = WM_APP + 9;
constexpr UINT_PTR kNewsTimer = 3;

// The window's own loop, until `done` or ten seconds.
void RunMessagesUntil(const std::function<bool()>& done) {
    const DWORD start = ::GetTickCount();
    MSG message;
    while (!done() && ::GetTickCount() - start < 10000) {
        if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0) {
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::DispatchMessageW(&message);
            }
        }
    }
}

// A message box as the window shows one: it runs a message loop of its own for a while (the
// timer and the news keep coming meanwhile), then is answered.
class LoopingPrompter final : public Prompter {
public:
    ScriptedPrompter inner;
    std::vector<DWORD> threads;
    std::function<void()> whileShown;

    PromptAnswer Ask(const std::string& text,
                     const std::string& title,
                     PromptButtons buttons,
                     PromptIcon icon) override {
        threads.push_back(::GetCurrentThreadId());
        const DWORD until = ::GetTickCount() + 300;
        RunMessagesUntil([&] { return ::GetTickCount() >= until; });
        if (whileShown) {
            whileShown();
        }
        return inner.Ask(text, title, buttons, icon);
    }
};

class BatchSessionTest : public ::testing::Test {
protected:
    WindowListThread listThread;
    BatchSession session{listThread, BatchSession::Stepping::OwnThread};
    LoopingPrompter prompter;
    HWND window = nullptr;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<BatchSessionTest*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && (message == kNewsMessage || (message == WM_TIMER && wParam == kNewsTimer))) {
            self->session.Pump();
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"BatchSessionTestWindow";
        ::RegisterClassW(&windowClass);
        window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                   nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        listThread.Attach(window, kNewsMessage, kNewsTimer);
    }
    void TearDown() override { ::DestroyWindow(window); }
};

}  // namespace

TEST_F(BatchSessionTest, StepsRunOnTheWorkerAndTheirOutcomesAndMessagesComeBackInOrder) {
    const DWORD windowThread = ::GetCurrentThreadId();
    std::vector<DWORD> stepThreads(200);
    std::vector<std::pair<std::size_t, bool>> applied;
    std::vector<DWORD> appliedThreads;
    std::atomic<std::size_t> taken{0};
    std::size_t takenWhenShown = 0;
    std::size_t appliedWhenShown = 0;
    std::size_t appliedAfterShown = 0;
    prompter.whileShown = [&] {
        takenWhenShown = taken;
        appliedAfterShown = applied.size();
    };
    std::optional<BatchEnd> ended;
    session.Run(
        200,
        [&](std::size_t index, Prompter& stepPrompter) {
            stepThreads[index] = ::GetCurrentThreadId();
            ++taken;
            if (index == 7) {  // a failure the step tells about
                stepPrompter.Ask("Error 53", "Error", PromptButtons::Ok, PromptIcon::None);
            }
            ::Sleep(index % 50 == 0 ? 20 : 0);
            return index % 3 != 0;
        },
        [&](std::size_t index, bool outcome) {
            applied.emplace_back(index, outcome);
            appliedThreads.push_back(::GetCurrentThreadId());
            if (index == 7) {
                appliedWhenShown = applied.size();
            }
        },
        [&](BatchEnd end) { ended = end; }, prompter);
    RunMessagesUntil([&] { return ended.has_value(); });

    ASSERT_EQ(ended, BatchEnd::Done);
    EXPECT_FALSE(session.Running());
    ASSERT_EQ(applied.size(), 200u);
    for (std::size_t i = 0; i < applied.size(); ++i) {
        EXPECT_EQ(applied[i], std::make_pair(i, i % 3 != 0)) << i;
        EXPECT_NE(stepThreads[i], windowThread) << i;
    }
    for (const DWORD thread : appliedThreads) {
        EXPECT_EQ(thread, windowThread);
    }
    ASSERT_EQ(prompter.threads.size(), 1u);
    EXPECT_EQ(prompter.threads[0], windowThread);
    EXPECT_EQ(prompter.inner.shown[0].text, "Error 53");
    // Shown after its own outcome; meanwhile no step was taken and nothing was applied, though
    // the box's loop ran the timer for 300 ms.
    EXPECT_EQ(appliedWhenShown, 8u);
    EXPECT_EQ(takenWhenShown, 8u);
    EXPECT_EQ(appliedAfterShown, 8u);
}

TEST_F(BatchSessionTest, AStopEndsTheStepsAfterTheOneUnderWayAndAQuietFinishNeedsNoLoop) {
    std::atomic<std::size_t> taken{0};
    std::size_t applied = 0;
    std::optional<BatchEnd> ended;
    session.Run(
        100000,
        [&](std::size_t, Prompter&) {
            ++taken;
            ::Sleep(1);
            return true;
        },
        [&](std::size_t, bool) { ++applied; }, [&](BatchEnd end) { ended = end; }, prompter);
    while (taken < 20) {
        ::Sleep(1);
    }
    session.RequestStop();
    RunMessagesUntil([&] { return ended.has_value(); });
    EXPECT_EQ(ended, BatchEnd::Stopped);
    EXPECT_LT(taken.load(), 100000u);
    EXPECT_EQ(applied, taken.load());  // every step taken is applied, none after the stop

    // A step whose message waits to be shown when the window goes away: the steps stop, and
    // what was done is applied before FinishQuietly returns, with no message loop at all and
    // nothing shown.
    std::atomic<bool> told{false};
    std::vector<std::pair<std::size_t, bool>> outcomes;
    ended.reset();
    session.Run(
        5,
        [&](std::size_t index, Prompter& stepPrompter) {
            if (index == 2) {
                stepPrompter.Ask("Error 75", "Error", PromptButtons::Ok, PromptIcon::None);
                told = true;
            }
            return true;
        },
        [&](std::size_t index, bool outcome) { outcomes.emplace_back(index, outcome); },
        [&](BatchEnd end) { ended = end; }, prompter);
    while (!told) {
        ::Sleep(1);
    }
    ::Sleep(50);  // the worker holds: step 3 waits for the message to be shown
    session.FinishQuietly();
    EXPECT_EQ(ended, BatchEnd::Abandoned);
    EXPECT_FALSE(session.Running());
    EXPECT_EQ(outcomes,
              (std::vector<std::pair<std::size_t, bool>>{{0, true}, {1, true}, {2, true}}));
    EXPECT_TRUE(prompter.threads.empty());  // nothing was shown
}
