/*
 * Hides a folder by renaming it with a suffix and then setting its attributes, and shows it again
 * by the same two steps in reverse. Each path is checked before the disk is touched, and a step
 * that fails after the first one succeeded is followed by an attempt to undo the first. The user
 * is told of the failure through the prompter, and the bool result tells the caller whether the
 * entry's status may change.
 */
#include "vault/folder_hider.h"

#include "vault/folder_entry.h"

namespace {

constexpr std::string_view kErrorTitle = "Error";

void ReportInUse(Prompter& prompter, const std::string& path) {
    prompter.Ask(
        "Error: could not hide the following folder because it is currently in use:\r\n\r\n" +
            path +
            "\r\n\r\nClose any program that might be accessing files in this folder.  If the "
            "problem persists it could be a windows explorer error, which can be fixed by "
            "restarting your computer.",
        std::string(kErrorTitle), PromptButtons::Ok, PromptIcon::None);
}

void ReportError(Prompter& prompter, const RuntimeError& error) {
    prompter.Ask(ErrorLines(error), std::string(kErrorTitle), PromptButtons::Ok, PromptIcon::None);
}

// The rename's target name is taken (e.g. a new folder made under the old name while the first
// was hidden): the error as it stands, then which two folders and what to do.
void ReportNameTaken(Prompter& prompter, const RuntimeError& error, const std::string& which) {
    prompter.Ask(ErrorLines(error) + "\r\n\r\n" + which +
                     "\r\n\r\nRename or move one of the two folders, then try again.",
                 std::string(kErrorTitle), PromptButtons::Ok, PromptIcon::None);
}

}  // namespace

// The suffix joins the last name in the path, so the folder stays in its parent: "D:\Data" becomes
// "D:\DataHIDDEN123456".
std::string HiddenPathOf(std::string_view path) {
    std::string hidden(path);
    hidden += kHiddenSuffix;
    return hidden;
}

bool IsUsablePath(std::string_view path) {
    // "\\?\" is the one place a question mark may stand: the long-path prefix.
    const std::string_view body = path.starts_with("\\\\?\\") ? path.substr(4) : path;
    // With the prefix gone, "\\?\C:\Data" is judged as "C:\Data" and "\\?\UNC\server\share" as
    // "UNC\server\share", which is why that start is let through beside the full paths.
    if (body.empty() || (!IsFullPath(body) && !body.starts_with("UNC\\"))) {
        return false;
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Unsigned, so that the bytes of non-ASCII UTF-8 letters count as 128 and up and not as
        // negative values below 32.
        const auto c = static_cast<unsigned char>(body[i]);
        if (c < 32 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') {
            return false;
        }
        // A colon belongs only after a drive letter.
        if (c == ':' && i != 1) {
            return false;
        }
    }
    return true;
}

FolderPresence LookAtFolder(const std::string& path, FolderDisk& disk) {
    if (!IsUsablePath(path)) {
        return {};
    }
    // One query answers two questions: no value means no folder under the hidden name, and a value
    // says whether its attributes are set.
    const std::optional<bool> marked = disk.FolderMarkedHidden(HiddenPathOf(path));
    return {disk.FolderExists(path), marked.has_value(), marked.value_or(false)};
}

namespace {

// Returns true when the path was refused and the user told, so callers stop on true.
bool RefuseUnusable(const std::string& path, Prompter& prompter) {
    if (IsUsablePath(path)) {
        return false;
    }
    ReportError(prompter, {kBadFileNameError, "Bad file name or number"});
    return true;
}

}  // namespace

bool HideFolder(const std::string& path, FolderDisk& disk, Prompter& prompter) {
    if (RefuseUnusable(path, prompter)) {
        return false;
    }
    const std::string hiddenPath = HiddenPathOf(path);
    // The rename comes first because the attributes are then set under the hidden name. If it
    // fails nothing has changed yet, and only the choice of message depends on the error number.
    if (auto renamed = disk.RenameFolder(path, hiddenPath); renamed.Failed()) {
        if (renamed.Error().number == kPathFileAccessError) {
            ReportInUse(prompter, path);
        } else if (renamed.Error().number == kFileAlreadyExistsError) {
            ReportNameTaken(
                prompter, renamed.Error(),
                path + " could not be hidden: a folder named " + hiddenPath + " is already there.");
        } else {
            ReportError(prompter, renamed.Error());
        }
        return false;
    }
    if (auto marked = disk.SetFolderAttributes(hiddenPath, FolderAttributes::AllSet);
        marked.Failed()) {
        // The entry stays "Visible", so the folder must too: take the suffix off again.
        auto restored = disk.RenameFolder(hiddenPath, path);
        // The rename back has already been tried when this box appears. The attribute error is
        // reported first as the cause; a second box follows only if the folder is stuck under its
        // hidden name.
        ReportError(prompter, marked.Error());
        if (restored.Failed()) {
            ReportError(prompter, restored.Error());
        }
        return false;
    }
    return true;
}

bool ShowFolder(const std::string& path, FolderDisk& disk, Prompter& prompter) {
    if (RefuseUnusable(path, prompter)) {
        return false;
    }
    const std::string hiddenPath = HiddenPathOf(path);
    // Done under the hidden name, before the rename. If it fails the folder has not been renamed,
    // so there is no rename to undo.
    if (auto cleared = disk.SetFolderAttributes(hiddenPath, FolderAttributes::Cleared);
        cleared.Failed()) {
        ReportError(prompter, cleared.Error());
        return false;
    }
    if (auto renamed = disk.RenameFolder(hiddenPath, path); renamed.Failed()) {
        // The entry stays "Hidden", so the folder must be wholly hidden again.
        (void)disk.SetFolderAttributes(hiddenPath, FolderAttributes::AllSet);
        if (renamed.Error().number == kFileAlreadyExistsError) {
            ReportNameTaken(prompter, renamed.Error(),
                            path +
                                " could not be shown: a folder of that name is already there, "
                                "so the hidden one keeps its hidden name, " +
                                hiddenPath + ".");
        } else {
            ReportError(prompter, renamed.Error());
        }
        return false;
    }
    return true;
}
