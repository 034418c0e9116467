#pragma once
// The letter a caption marks with "&" for a menu, and what a typed letter acts on when
// several items of one menu share it: Windows picks the first of them, greyed or not, so a
// greyed item would swallow the letter of the one that can act.

#include "ui/Actions.h"

#include <string_view>
#include <vector>

// The upper-case ASCII letter or digit after a single "&", or 0 when the caption has none.
char MnemonicOf(std::string_view Caption);

// The position among Items (nullptr: a separator) of the one item that a typed Letter is to
// run: the only enabled one among two or more that share the letter. -1 leaves the letter
// to the menu itself.
int SharedMnemonicTarget(const std::vector<const TAction*>& Items, char32_t Letter);
