#pragma once
// Paths as the system sees them. The list keeps paths as picked; these serve only to compare
// (with FoldCase, platform/case_fold.h, for their letters' case).

#include <string>
#include <string_view>

class PathRules {
public:
    virtual ~PathRules() = default;
    // The full, long, normalised form of a path (no 8.3 names, no "..", no trailing
    // backslash but a drive root's); the text itself when it cannot be resolved.
    virtual std::string CanonicalPath(std::string_view path) const = 0;
};
