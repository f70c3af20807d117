#pragma once
// Text as the file system compares names without regard to case: each letter of the Basic
// Multilingual Plane replaced by its capital (its simple upper-case mapping), one UTF-16 unit at
// a time, as the system's ordinal comparison ignoring case does; nothing else changes (no
// accents are dropped, "ß" stays "ß", letters past the plane stay as they are). The one way the
// program compares paths (and the few other texts it compares without regard to case).

#include <string>
#include <string_view>

// The capital of `code`, or `code` itself.
char32_t UpperCaseOf(char32_t code);

// `utf8` with every letter in capitals. Bytes that are not UTF-8 stay as they are.
std::string FoldCase(std::string_view utf8);

// Whether `text` and `other` are the same text once folded.
bool SameIgnoringCase(std::string_view text, std::string_view other);

// Whether `part` stands in `text`, both folded.
bool ContainsIgnoringCase(std::string_view text, std::string_view part);
