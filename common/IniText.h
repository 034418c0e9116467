#pragma once
// The settings file as the lines that stand in it, in whatever encoding, byte-order mark and
// line ends an editor gave it. Values are read the way the system's profile functions read
// them, so the files people already have read as before; a write changes only the line of
// the key it writes, and every other byte goes back to the file as it came.
//
// Reading: a section is "[name]" (the name between the first "[" and the last "]", trimmed);
// a key line is "name=value" with spaces trimmed around the name and the value,
// and one enclosing pair of " or ' removed from the value. Names match without regard to
// ASCII case. Only the first section of a name is read, and in it the first line of a key;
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
// but its bytes are kept.
//
// New lines: a key missing from its section goes after the section's last key line (or its
// header), so blank lines and comments before the next section stay there; a missing
// section goes at the end of the file. A new line takes the line end of the
// line it follows, so a part typed in one editor keeps its own; where that line has none (the
// last line of the file) both get the file's first line end, or CR LF in a file without any.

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

// One key line of a section: its 1-based line number in the file, its name and its value
// (UTF-8, trimmed, enclosing quotes removed).
struct TIniEntry {
    int Line;
    std::string Key;
    std::string Value;
};

class TIniText {
public:
    // An empty file: UTF-8 without a byte-order mark, CR LF.
    TIniText() = default;
    TIniText(std::string_view Bytes, TAnsiCodec Ansi);

    TIniEncoding Encoding() const { return FEncoding; }
    bool HasBom() const { return FBom; }
    // The file as it would be written: what was read, with only our changes in it.
    std::string Bytes() const;

    // The value of the first line of Key in the first section named Section; nothing when
    // either is missing.
    std::optional<std::string> Value(std::string_view Section, std::string_view Key) const;
    // Every key line of the first section named Section, in order, duplicates included;
    // comments and lines without "=" are left out (but stay in the file).
    std::vector<TIniEntry> SectionEntries(std::string_view Section) const;
    bool HasSection(std::string_view Section) const;

    // Gives the key this value: its line is rewritten from the value on, keeping the name as
    // the user spelt it and the spaces around "="; a missing key or section is added. False
    // when the key already reads as Value, and nothing changes then.
    bool SetValue(std::string_view Section, std::string_view Key, std::string_view Value);
    // Appends "[Section]" and these lines (UTF-8) at the end of the file, in its encoding.
    // Nothing when the section is there already.
    void AddSection(std::string_view Section, const std::vector<std::string>& Lines);

private:
    struct TLine {
        std::string Raw;  // the line's bytes in the file's encoding, without its line end
        std::string Eol;  // its line end's bytes, empty for the file's last line
        std::string Text; // the line as UTF-8
    };
    // Lines [Begin, End) of the first section named Name, after its header; npos when none.
    struct TSpan {
        size_t Header, Begin, End;
    };

    void Split(std::string_view Body);
    std::string Encode(std::string_view Utf8) const;
    std::optional<TSpan> FindSection(std::string_view Name) const;
    // Inserts a line of Text before line Index, with the line end of the line before it.
    void InsertLine(size_t Index, std::string_view Text);
    std::string FileEol() const;

    TIniEncoding FEncoding = TIniEncoding::ieUtf8;
    bool FBom = false;
    TAnsiCodec FAnsi;
    std::vector<TLine> FLines;
};
