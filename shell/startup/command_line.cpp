/*
 * Turns the words after the program's name into one request, and supplies the line of text for a
 * request that is refused. The first word decides which request is meant; the second is read where
 * that request has a use for it. The caller takes an empty refusal text as leave to go on, so a
 * new refused request needs its own case in RefusalText.
 */
#include "shell/startup/command_line.h"

#include <algorithm>
#include "platform/case_fold.h"

namespace {

// The whole word after its first character must match, in any case: "-SHOWALL" is showall,
// "--showall" is not. The test for an empty word comes first because word[0] is read next.
bool IsSwitch(const std::string& word, std::string_view name) {
    return !word.empty() && (word[0] == '/' || word[0] == '-') &&
           SameIgnoringCase(std::string_view(word).substr(1), name);
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return {};
    }
    if (IsSwitch(arguments[0], "showall")) {
        // Looked for before the general switch test below, which would otherwise refuse
        // /unattended as unknown.
        if (arguments.size() >= 2 && IsSwitch(arguments[1], "unattended")) {
            return {CommandLineRequest::ShowAll, {}, true};
        }
        // Another switch after it is refused: a mistyped /unattended must not wait for a password.
        if (arguments.size() >= 2 && !arguments[1].empty() &&
            (arguments[1][0] == '/' || arguments[1][0] == '-')) {
            return {CommandLineRequest::UnknownSwitch, arguments[1]};
        }
        return {CommandLineRequest::ShowAll, {}};
    }
    if (IsSwitch(arguments[0], "hiddencount")) {
        return {CommandLineRequest::HiddenCount, {}};
    }
    if (IsSwitch(arguments[0], "check")) {
        return {CommandLineRequest::Check, {}};
    }
    if (!IsSwitch(arguments[0], "scan")) {
        // An empty first word counts as no switch, so the window opens.
        const char first = arguments[0].empty() ? '\0' : arguments[0][0];
        if (first == '/' || first == '-') {
            return {CommandLineRequest::UnknownSwitch, arguments[0]};
        }
        return {};
    }
    if (arguments.size() < 2 || arguments[1].empty()) {
        return {CommandLineRequest::ScanUsage, {}};
    }
    // Typed without quotation marks, /scan D:\Old Files arrives as three words and ends here.
    if (arguments.size() > 2) {
        // The words cannot be put back together as they were typed (runs of spaces are gone),
        // and a shorter path would be searched without a word.
        return {CommandLineRequest::ScanSplitPath, arguments[1]};
    }
    return {CommandLineRequest::Scan, arguments[1]};
}

std::string RefusalText(const ParsedCommandLine& parsed) {
    switch (parsed.request) {
        case CommandLineRequest::ScanUsage:
            return "Usage: Murkwell.exe /scan PATH";
        case CommandLineRequest::ScanSplitPath:
            return "The folder to look in has spaces in its name: put it in quotation marks, as in "
                   "Murkwell.exe /scan \"D:\\Old Files\". No folder was searched.";
        case CommandLineRequest::UnknownSwitch:
            return "Murkwell.exe does not know \"" + parsed.path +
                   "\". It knows /showall (with /unattended), /hiddencount, /check and /scan "
                   "PATH.";
        default:
            return {};
    }
}
