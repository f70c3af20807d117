#pragma once
// The first panel of the main window's status bar: where a command says what it did.

#include <string>

class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void SetText(const std::string& text) = 0;
};
