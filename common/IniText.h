#pragma once
// The settings file as the lines that stand in it, in whatever encoding, byte-order mark and
// line ends an editor gave it. Values are read the way the system's profile functions read
// them, so the files people already have read as before; a write changes only the line of
// the key it writes, and every other byte goes back to the file as it came.
//
// Reading: a section is "[name]" (the name between the first "[" and the last "]", trimmed);
// a key line is "name=value" with spaces trimmed around the name and the value,
// and one enclosing pair of " or ' removed from the value. Names match without regard to
// ASCII case. A key is read from the first section of a name only (its lines from every
// section of it: SectionEntries), and there from the first line of the key;
// a line of that name without "=" hides the key (it reads as missing). Lines that start with
// ";" are comments. A NUL ends what is read of its line (the rest of the line is kept). A line ends
// at LF, at CR LF and at every lone CR, wherever it stands in the file.
//
// Encodings: UTF-16 LE or BE and UTF-8 after their byte-order marks; without one, UTF-16 when
// the zero bytes of ASCII text show it (an even length, at least four code units and one in
// eight an ASCII character, and those outnumbering the units that look the other way round
// twice);
// then UTF-8 when the bytes are valid UTF-8; otherwise the system's ANSI code page. Text the
// encoding cannot hold (a lone surrogate, invalid UTF-8 after a UTF-8 mark) reads as U+FFFD
// but its bytes are kept. An odd last byte of a UTF-16 file is no part of any line: it reads
// as nothing and stays at the very end of the file.
//
// New lines: a key missing from its section goes after the section's last key line (or its
// header), so blank lines and comments before the next section stay there; a missing
// section goes at the end of the file. A new line takes the line end of the
// line it follows, so a part typed in one editor keeps its own; where that line has none (the
// last line of the file) both get the file's first line end, or CR LF in a file without any.
//
// A write is a fixed point: the file read again gives the values written, in the encoding it
// was read in, every other key as before, and the same write again changes no byte. Where
// the plain write would break that, the nearest form that keeps it is written (IniText.cpp
// says which, at each case).
//
// Memory: the file's bytes are held once, and each line is three offsets into them; only
// the lines we write have bytes of their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TIniEncoding { ieUtf8, ieUtf16LE, ieUtf16BE, ieAnsi };

// The system's ANSI code page to and from UTF-8. The Windows layer gives the real one.
struct TAnsiCodec {
    std::function<std::string(std::string_view)> ToUtf8;
    std::function<std::string(std::string_view)> FromUtf8;
};

// One line of a section: its 1-based line number in the file, its name and its value
// (UTF-8, trimmed, enclosing quotes removed). A line without "=" is Bare: Key holds the
// whole line, trimmed, and Value is empty.
struct TIniEntry {
    int Line;
    std::string Key;
    std::string Value;
    bool Bare = false;
};

class TIniText {
public:
    // An empty file: UTF-8 without a byte-order mark, CR LF.
    TIniText() = default;
    // Keeps Bytes: the lines are read in place. Files past 2 GB throw Exception.
    TIniText(std::string Bytes, TAnsiCodec Ansi);

    TIniEncoding Encoding() const { return FEncoding; }
    bool HasBom() const { return FBom; }
    // The file as it would be written: what was read, with only our changes in it.
    std::string Bytes() const;
    // The file as it was read.
    std::string_view ReadBytes() const { return FBody; }

    // The value of the first line of Key in the first section named Section; nothing when
    // either is missing.
    std::optional<std::string> Value(std::string_view Section, std::string_view Key) const;
    // Every line of every section named Section, in the file's order, duplicates included;
    // blank lines and comments are left out (but stay in the file).
    std::vector<TIniEntry> SectionEntries(std::string_view Section) const;
    bool HasSection(std::string_view Section) const;
    // Every section's name as its first header spells it, in the file's order.
    std::vector<std::string> SectionNames() const;

    // Gives the key this value: its line is rewritten from the value on, keeping the name as
    // the user spelt it and the spaces around "="; a missing key or section is added. False
    // when the key already reads as Value, and nothing changes then.
    bool SetValue(std::string_view Section, std::string_view Key, std::string_view Value);
    // Appends "[Section]" and these lines (UTF-8) at the end of the file, in its encoding.
    // Nothing when the section is there already.
    void AddSection(std::string_view Section, const std::vector<std::string>& Lines);

private:
    // A line's bytes are [Begin, End) of the file, or of FOwn where Begin has OwnBit; its
    // line end follows them up to EolEnd.
    struct TLine {
        uint32_t Begin, End, EolEnd;
    };
    static constexpr uint32_t OwnBit = 0x80000000u;
    // Where a line's UTF-8 text lies in FTextBytes.
    struct TTextSpan {
        uint32_t Begin, End;
    };
    // Lines [Begin, End) of the first section named Name, after its header; npos when none.
    struct TSpan {
        size_t Header, Begin, End;
    };

    void Split();
    std::string_view Raw(const TLine& Line) const;
    std::string_view Eol(const TLine& Line) const;
    std::string_view Text(size_t Index) const;
    std::string Decode(std::string_view Raw) const;
    std::string Encode(std::string_view Utf8) const;
    std::optional<TSpan> FindSection(std::string_view Name) const;
    // Puts a line of our own at Index, replacing the line there or inserted before it.
    void PutLine(size_t Index, std::string_view Text, std::string_view Eol, bool Replace);
    // Inserts a line of Text before line Index, with the line end of the line before it.
    void InsertLine(size_t Index, std::string_view Text);
    void ReplaceLine(size_t Index, std::string_view Text);
    std::string FileEol() const;
    // After a write to line Written: keeps the file read in the encoding it was read in.
    void KeepEncoding(size_t Written, std::string_view OldRaw);
    template <class TVisit> void VisitBytes(TVisit Visit) const;

    TIniEncoding FEncoding = TIniEncoding::ieUtf8;
    bool FBom = false;
    bool FTextIsRaw = true; // valid UTF-8: each line's text is its bytes
    TAnsiCodec FAnsi;
    std::string FBody;      // the file as read, its mark included
    std::string FOwn;       // the bytes of the lines we wrote
    std::string FTail;      // the odd last byte of a UTF-16 file
    std::string FTextBytes; // the lines' UTF-8 text, where it is not their bytes themselves
    std::vector<TLine> FLines;
    std::vector<TTextSpan> FTexts; // one a line, unless FTextIsRaw
};
