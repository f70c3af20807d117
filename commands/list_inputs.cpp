/*
 * Sorts inputs into three groups with one stateless switch; whether a command is running, and the
 * waiting or refusing itself, are left to the caller.
 */
#include "commands/list_inputs.h"

WhileBusy WhileBusyFor(ListInput input) {
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // new ListInput missing here.
    switch (input) {
        case ListInput::Add:
        case ListInput::AddDropped:
        case ListInput::RemoveTicked:
        case ListInput::RemoveChosen:
        case ListInput::RemoveAll:
        case ListInput::UndoRemove:
        case ListInput::HideTicked:
        case ListInput::HideChosen:
        case ListInput::HideAll:
        case ListInput::ShowTicked:
        case ListInput::ShowChosen:
        case ListInput::ShowAll:
        case ListInput::HideAllUnattended:
        case ListInput::ShowAllUnattended:
        case ListInput::Sort:
        case ListInput::DiskChecked:
        case ListInput::PrivacyCheck:
        case ListInput::Close:
            return WhileBusy::After;
        case ListInput::MarkVisible:
        case ListInput::MarkHidden:
        case ListInput::AddFound:
        case ListInput::RevealFound:
            return WhileBusy::Refused;
        case ListInput::Tick:
        case ListInput::Filter:
        case ListInput::FindHidden:
        case ListInput::Stop:
        case ListInput::Options:
        case ListInput::Help:
        case ListInput::About:
        case ListInput::Website:
            return WhileBusy::Now;
    }
    // Reached only by a value matching no case, such as a number cast to ListInput; refusing it
    // starts nothing.
    return WhileBusy::Refused;
}

std::string RefusedWhileBusyText() {
    return "Another command is still under way. Try this again once it has ended.";
}
