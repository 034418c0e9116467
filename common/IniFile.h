#pragma once
// The settings file: read whole when the object is made, read from memory, changed in memory
// by the writes, and written back whole by UpdateFile. Only our own keys' lines change; see
// IniText.h for how the file is read and what a write adds.

#include "common/IniFileError.h"
#include "common/IniText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What an integer key means to the program, for a write that is needed only where the
// file would read otherwise.
enum class TIniMeaning {
    imNumber,  // the number itself
    imNonZero, // on when not 0
    imOne,     // on when 1
};

class TIniFile {
public:
    // FileName is the full path, UTF-8. A missing or unreadable file reads as empty.
    explicit TIniFile(std::string FileName);

    const std::string& FileName() const { return FFileName; }

    // Default when the section or key is missing. A value is cut to 2047 UTF-16 code
    // units, as the system's profile functions cut it.
    std::string ReadString(std::string_view Section, std::string_view Key,
                           std::string_view Default) const;
    // Default also when the value is not one integer (see ReadIniInteger).
    int ReadInteger(std::string_view Section, std::string_view Key, int Default) const;
    std::vector<TIniEntry> ReadSectionEntries(std::string_view Section) const;
    bool HasSection(std::string_view Section) const;

    // In memory until UpdateFile.
    void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
    // Decimal, with "-" when negative.
    void WriteInteger(std::string_view Section, std::string_view Key, int Value);
    // Writes Value only where the key, as the file holds it at UpdateFile, does not already
    // read as Value: read with ReadInteger and Default, then taken by Meaning. So a missing
    // key that reads as the program's value, "0300" for 300 or "2" for a flag that is on,
    // leaves the file as the user left it (and a read-only one gives no error).
    void WriteIntegerUnlessSame(std::string_view Section, std::string_view Key, int Value,
                                int Default, TIniMeaning Meaning);
    // Appends "[Section]" and Lines (UTF-8) unless the section is there; see TIniText.
    void AddSection(std::string_view Section, const std::vector<std::string>& Lines);

    // Reads the file again and puts this object's writes into what is there now, so that
    // lines another program added since are kept; then the file is replaced whole when that
    // changes it. Throws EIniFileError "<path> に書き込めません", with the system's reason
    // on the next line, when the file cannot be read or replaced: it is then as it was,
    // with none of the writes in it.
    void UpdateFile();

private:
    std::string FFileName;
    TIniText FText;
    // The writes since the file was read, to be put into it again when it has changed.
    std::vector<std::function<void(TIniText&)>> FWrites;
};
