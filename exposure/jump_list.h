#pragma once
// The shortcuts a jump list keeps. Windows records the files a program opened in
// "AutomaticDestinations\<program>.automaticDestinations-ms" beside the Recent items: a compound
// file whose numbered streams are each a shortcut's bytes ("DestList" is the list's own
// bookkeeping). Read as untrusted bytes; a damaged file gives what can be read of it, or nothing.

#include <string>
#include <string_view>
#include <vector>

// Whether `bytes` begin as a shortcut (.lnk) does: its header size and class.
bool IsShellLink(std::string_view bytes);

// The bytes of every shortcut the jump list file holds, in its directory's order.
std::vector<std::string> JumpListLinks(std::string_view file);
