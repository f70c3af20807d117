/*
 * Covers the start-up command line in two steps: ParseCommandLine sorts the arguments into a
 * request, and RefusalText gives the message for a request that cannot be carried out. The parsed
 * result carries the text the message quotes, such as the unknown switch exactly as typed.
 * Requests that can run get an empty message.
 */
#include "shell/startup/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, ScanTakesThePathThatFollowsAndShowAllStandsAlone) {
    struct Case {
        std::vector<std::string> arguments;
        ParsedCommandLine expected;
    };
    // A first argument starting with a slash or a dash is taken as a switch and must match a known
    // one whole, in any case; "--showall" and "/showall:x" do not. After /showall, a plain word is
    // ignored but an unknown switch is refused, so a misspelt "/unatended" does not run as an
    // attended show-all. The third value in the expected result is true only where /unattended was
    // given.
    const Case cases[] = {
        {{}, {}},
        {{"/scan", "D:\\"}, {CommandLineRequest::Scan, "D:\\"}},
        {{"-SCAN", "C:\\Old Files"}, {CommandLineRequest::Scan, "C:\\Old Files"}},
        {{"/Scan", "\xC3\x84rger"}, {CommandLineRequest::Scan, "\xC3\x84rger"}},
        // An unquoted path with spaces arrives in pieces: searching its first piece would search
        // another folder.
        {{"/scan", "C:\\Old", "Files"}, {CommandLineRequest::ScanSplitPath, "C:\\Old"}},
        {{"/scan"}, {CommandLineRequest::ScanUsage, ""}},
        {{"/scan", ""}, {CommandLineRequest::ScanUsage, ""}},
        {{"/showall"}, {CommandLineRequest::ShowAll, ""}},
        {{"-ShowAll", "ignored"}, {CommandLineRequest::ShowAll, ""}},
        {{"/showall", "/unattended"}, {CommandLineRequest::ShowAll, "", true}},
        {{"-SHOWALL", "-Unattended"}, {CommandLineRequest::ShowAll, "", true}},
        {{"/showall", "/unatended"}, {CommandLineRequest::UnknownSwitch, "/unatended"}},
        {{"/HiddenCount"}, {CommandLineRequest::HiddenCount, ""}},
        {{"-CHECK"}, {CommandLineRequest::Check, ""}},
        {{"/checks"}, {CommandLineRequest::UnknownSwitch, "/checks"}},
        // Words that are not switches leave the start as it always was.
        {{"scan", "C:\\"}, {}},
        {{"C:\\", "/scan"}, {}},
        {{""}, {}},
        // A switch the program does not know is refused rather than opening the window.
        {{"/scanner", "C:\\"}, {CommandLineRequest::UnknownSwitch, "/scanner"}},
        {{"/show"}, {CommandLineRequest::UnknownSwitch, "/show"}},
        {{"/showall2"}, {CommandLineRequest::UnknownSwitch, "/showall2"}},
        {{"/showal"}, {CommandLineRequest::UnknownSwitch, "/showal"}},
        {{"--showall"}, {CommandLineRequest::UnknownSwitch, "--showall"}},
        {{"/showall:x"}, {CommandLineRequest::UnknownSwitch, "/showall:x"}},
        {{"-"}, {CommandLineRequest::UnknownSwitch, "-"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments), c.expected)
            << (c.arguments.empty() ? "(none)" : c.arguments[0]);
    }
}

TEST(CommandLine, EachRefusalSaysWhatToDoInOneLine) {
    EXPECT_EQ(RefusalText({CommandLineRequest::UnknownSwitch, "/showal"}),
              "Murkwell.exe does not know \"/showal\". It knows /showall (with /unattended), "
              "/hiddencount, /check and /scan PATH.");
    EXPECT_NE(RefusalText({CommandLineRequest::ScanSplitPath, "C:\\Old"}).find("quotation marks"),
              std::string::npos);
    EXPECT_EQ(RefusalText({CommandLineRequest::ScanUsage, ""}), "Usage: Murkwell.exe /scan PATH");
    for (const auto request :
         {CommandLineRequest::OpenWindow, CommandLineRequest::Scan, CommandLineRequest::ShowAll,
          CommandLineRequest::HiddenCount, CommandLineRequest::Check}) {
        // The text "x" is passed along to show that the request alone decides: these have nothing
        // to refuse, whatever they carry.
        EXPECT_EQ(RefusalText({request, "x"}), "");
    }
    for (const auto request : {CommandLineRequest::ScanUsage, CommandLineRequest::ScanSplitPath,
                               CommandLineRequest::UnknownSwitch}) {
        // A line feed anywhere, even at the end, would break the one-line rule.
        EXPECT_EQ(RefusalText({request, "x"}).find('\n'), std::string::npos);
    }
}
