/*
 * Judges an entry's status word against the disk in two exclusive cases; anything else, an unknown
 * word included, keeps its word and only `missing` is judged.
 */
#include "vault/disk_check.h"

#include "vault/folder_entry.h"

DiskVerdict JudgeAgainstDisk(std::string_view status, FolderPresence presence) {
    const bool neither = !presence.listed && !presence.hidden;
    const bool hiddenOnly = presence.hidden && !presence.listed;
    if (status == kStatusHidden && presence.listed && !presence.hidden) {
        return {kStatusVisible, false, false};
    }
    if ((status == kStatusVisible || status == kStatusHidden) && hiddenOnly) {
        return {kStatusHidden, false, !presence.hiddenMarked};
    }
    return {status, neither, false};
}
