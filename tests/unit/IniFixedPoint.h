#pragma once
// The rules a save keeps, as one check shared by the unit tests and the fuzz target: the
// file read again gives the values written (as the file's code page holds them), in the
// encoding it was read in, every other key as before, and the same writes again change
// no byte.

#include "common/IniText.h"
#include "common/UtfText.h"

#include <string>
#include <vector>

struct TIniWrite {
    std::string Section, Key, Value;
};

// "" while the rules hold; otherwise the first that broke. The writes name distinct keys.
inline std::string BrokenFixedPoint(const std::string& Bytes, const TAnsiCodec& Ansi,
                                    const std::vector<TIniWrite>& Writes) {
    const TIniText Before(Bytes, Ansi);
    TIniText After(Bytes, Ansi);
    for (const TIniWrite& W : Writes)
        After.SetValue(W.Section, W.Key, W.Value);
    const std::string Saved = After.Bytes();
    const TIniText Again(Saved, Ansi);
    if (Again.Encoding() != Before.Encoding() || Again.HasBom() != Before.HasBom())
        return "the encoding changed";
    const auto Same = [](const std::string& A, const std::string& B) {
        const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
        if (A.size() != B.size()) return false;
        for (size_t I = 0; I < A.size(); ++I)
            if (Lower(A[I]) != Lower(B[I])) return false;
        return true;
    };
    const auto Ours = [&](const std::string& Section, const std::string& Key) {
        for (const TIniWrite& W : Writes)
            if (Same(W.Section, Section) && Same(W.Key, Key)) return true;
        return false;
    };
    for (const TIniWrite& W : Writes) {
        // In the ANSI code page a value reads as the page holds it.
        const std::string Held = Before.Encoding() == TIniEncoding::ieAnsi && Ansi.FromUtf8
                                     ? SanitizeUtf8(Ansi.ToUtf8(Ansi.FromUtf8(W.Value)))
                                     : W.Value;
        if (After.Value(W.Section, W.Key) != Held) return W.Key + " reads otherwise in memory";
        if (Again.Value(W.Section, W.Key) != Held) return W.Key + " reads otherwise from the file";
    }
    for (const std::string& Section : Before.SectionNames())
        for (const TIniEntry& E : Before.SectionEntries(Section))
            if (!E.Bare && !Ours(Section, E.Key) &&
                Again.Value(Section, E.Key) != Before.Value(Section, E.Key))
                return "[" + Section + "] " + E.Key + " of the user's reads otherwise";
    TIniText Second(Saved, Ansi);
    for (const TIniWrite& W : Writes)
        if (Second.SetValue(W.Section, W.Key, W.Value)) return "a second save changes " + W.Key;
    if (Second.Bytes() != Saved) return "a second save changes the bytes";
    return {};
}
