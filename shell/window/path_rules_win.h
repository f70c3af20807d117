#pragma once
// Paths as Windows names them: full long names (their letters are compared with FoldCase).

#include "platform/path_rules.h"

class Win32PathRules final : public PathRules {
public:
    std::string CanonicalPath(std::string_view path) const override;
};
