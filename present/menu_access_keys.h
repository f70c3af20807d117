#pragma once
// Access keys for menu items whose caption marks none ("Exit", "Select All"): such an item
// answers to the first letter of its caption that no other item of its menu claims with "&"
// (so "Exit" beside "R&emove All Folders" answers to X, as Windows' own "E&xit" does).

#include <string>
#include <vector>

// The key a caption marks with "&" ("&File": F), folded as the file system folds letters; 0
// for none ("&&" is a plain ampersand).
char16_t MarkedAccessKey(const std::u16string& caption);

// The position of the item that `key` opens among `captions` (as the menu holds them, "&" marks
// included; an empty caption is a separator), or -1. Only items with no marked key answer here:
// a marked key is the system's to handle. Letters compare without case, ASCII only.
int ImpliedAccessKeyItem(const std::vector<std::u16string>& captions, char16_t key);

// Where in `captions[item]` the letter it answers to stands (see ImpliedAccessKeyItem), to be
// drawn underlined; -1 for an item with a marked key, a separator, or no letter left.
int ImpliedAccessKeyPosition(const std::vector<std::u16string>& captions, std::size_t item);

// The access keys of controls whose captions mark none (a window's buttons and check boxes, in
// their order): for each, the position of the first letter or digit of its caption that neither
// `taken` (the menu bar's keys) nor an earlier control claims; -1 where none is left.
std::vector<int> ChooseAccessKeys(const std::vector<std::u16string>& captions,
                                  const std::u16string& taken);
