#pragma once
// The skin engine: once started, it gives the program's message boxes the skin too, since the
// system makes those windows and no load of ours runs for them.

#include <windows.h>

#include "platform/unique_resource_win.h"

class Skin;

// One a thread at a time: started, it watches the thread's new windows until it stops.
class SkinEngine {
public:
    SkinEngine() = default;
    ~SkinEngine();
    SkinEngine(const SkinEngine&) = delete;
    SkinEngine& operator=(const SkinEngine&) = delete;

    void HandSkin(const Skin& skin);
    void Start();
    void Stop();
    bool Running() const { return static_cast<bool>(m_hook); }

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
    // Puts the message box watch on each top-level dialog as it is made.
    static LRESULT WatchNewDialogs(int code, WPARAM wParam, LPARAM lParam);

    const Skin* m_skin = nullptr;
    UniqueHook m_hook;
};
