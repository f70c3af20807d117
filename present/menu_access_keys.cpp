/*
 * Finds access keys in two ways. The Implied functions collect every marked key first and test
 * each unmarked caption against that fixed set, so two items may imply the same letter;
 * ChooseAccessKeys goes down the list and claims as it goes, so its letters stay distinct. Letters
 * are folded before they are stored or compared.
 */
#include "present/menu_access_keys.h"

#include <set>

#include "platform/case_fold.h"

namespace {

char16_t Folded(char16_t letter) {
    return static_cast<char16_t>(UpperCaseOf(letter));
}

bool IsLetterOrDigit(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

std::set<char16_t> ClaimedKeys(const std::vector<std::u16string>& captions) {
    std::set<char16_t> claimed;
    for (const auto& caption : captions) {
        if (const char16_t marked = MarkedAccessKey(caption)) {
            claimed.insert(marked);
        }
    }
    return claimed;
}

// The first letter or digit of `caption` (before its shortcut column) not in `claimed`, or -1.
int FirstFreeLetter(const std::u16string& caption, const std::set<char16_t>& claimed) {
    for (std::size_t i = 0; i < caption.size() && caption[i] != u'\t'; ++i) {
        if (IsLetterOrDigit(caption[i]) && !claimed.count(Folded(caption[i]))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

char16_t MarkedAccessKey(const std::u16string& caption) {
    // Stopping one short of the end keeps the look-ahead in range, so a trailing "&" marks
    // nothing. "A && &B" steps over the pair and gives B.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (caption[i + 1] != u'&') {
                return Folded(caption[i + 1]);
            }
            ++i;  // "&&" is a plain ampersand
        }
    }
    return 0;
}

int ImpliedAccessKeyItem(const std::vector<std::u16string>& captions, char16_t key) {
    const std::set<char16_t> claimed = ClaimedKeys(captions);
    const char16_t wanted = Folded(key);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const std::u16string& caption = captions[i];
        if (caption.empty() || MarkedAccessKey(caption) != 0) {
            continue;
        }
        // Each caption offers one letter only: with E claimed, "Exit" answers to X but not to I.
        // The earliest item wins a tie.
        if (const int at = FirstFreeLetter(caption, claimed);
            at >= 0 && Folded(caption[at]) == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ImpliedAccessKeyPosition(const std::vector<std::u16string>& captions, std::size_t item) {
    if (item >= captions.size() || captions[item].empty() || MarkedAccessKey(captions[item]) != 0) {
        return -1;
    }
    return FirstFreeLetter(captions[item], ClaimedKeys(captions));
}

std::vector<int> ChooseAccessKeys(const std::vector<std::u16string>& captions,
                                  const std::u16string& taken) {
    std::set<char16_t> claimed;
    for (const char16_t key : taken) {
        claimed.insert(Folded(key));
    }
    std::vector<int> chosen;
    for (const std::u16string& caption : captions) {
        const int at = FirstFreeLetter(caption, claimed);
        // "Save" gets 0 and claims S, so a following "Send" gets 1.
        if (at >= 0) {
            claimed.insert(Folded(caption[at]));
        }
        // Added even when -1, so that results and captions keep the same indexes.
        chosen.push_back(at);
    }
    return chosen;
}
