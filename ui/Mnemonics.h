#pragma once
// The letter a caption marks with "&" for a menu, and what a typed letter acts on when
// several items of one menu share it. The two systems differ there: Windows highlights the
// first item with the letter, greyed or not, moves on to the next at each further press and
// runs none until Enter; Wine runs the first item with the letter at once, which for a
// greyed one does nothing. Neither asks the owner: WM_MENUCHAR comes only for a letter that
// no item has. When exactly one of the items sharing a letter can act, the rule below runs
// that one, so the letter does on both what it would do were it that item's alone.

#include "ui/Actions.h"

#include <string_view>
#include <vector>

// The upper-case ASCII letter or digit after a single "&", or 0 when the caption has none.
char MnemonicOf(std::string_view Caption);

// The position among Items (nullptr: a separator) of the one item that a typed Letter is to
// run: the only enabled one among two or more that share the letter. -1 leaves the letter
// to the menu itself.
int SharedMnemonicTarget(const std::vector<const TAction*>& Items, char32_t Letter);
