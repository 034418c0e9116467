/*
 * Reads the letter a caption marks and finds the one enabled item among several sharing a typed
 * letter, with both letters passed through Upper so that case does not matter.
 */
#include "ui/Mnemonics.h"

namespace {

char Upper(char32_t C) {
    if (C >= U'a' && C <= U'z') return static_cast<char>(C - U'a' + U'A');
    if ((C >= U'A' && C <= U'Z') || (C >= U'0' && C <= U'9')) return static_cast<char>(C);
    return 0;
}

} // namespace

char MnemonicOf(std::string_view Caption) {
    // The bound leaves out a trailing "&", which marks nothing. "A&&B &Go" steps over the pair and
    // gives 'G'.
    for (size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        if (Caption[I + 1] == '&') {
            ++I; // "&&" is a plain ampersand
            continue;
        }
        return Upper(static_cast<unsigned char>(Caption[I + 1]));
    }
    return 0;
}

int SharedMnemonicTarget(const std::vector<const TAction*>& Items, char32_t Letter) {
    const char Wanted = Upper(Letter);
    if (Wanted == 0) return -1;
    int Sharing = 0, Enabled = 0, Target = -1;
    for (size_t I = 0; I < Items.size(); ++I) {
        if (!Items[I] || MnemonicOf(Items[I]->Caption) != Wanted) continue;
        ++Sharing;
        if (Items[I]->Enabled) {
            ++Enabled;
            Target = static_cast<int>(I);
        }
    }
    // With two items on S and only the second enabled this gives 1; with both enabled, -1.
    return Sharing >= 2 && Enabled == 1 ? Target : -1;
}
