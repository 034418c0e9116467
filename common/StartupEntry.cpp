#include "common/StartupEntry.h"

#include "common/UtfText.h"

namespace {

// Windows compares file names without regard to case; the letters of the common scripts
// fold here as its file systems fold them, and "/" stands for "\".
char16_t Folded(char16_t C) {
    if (C == u'/') return u'\\';
    if ((C >= u'A' && C <= u'Z') || (C >= 0xC0 && C <= 0xDE && C != 0xD7) ||
        (C >= 0x391 && C <= 0x3AB && C != 0x3A2) || (C >= 0x410 && C <= 0x42F) ||
        (C >= 0xFF21 && C <= 0xFF3A))
        return static_cast<char16_t>(C + 0x20);
    if (C >= 0x400 && C <= 0x40F) return static_cast<char16_t>(C + 0x50);
    return C;
}

std::u16string FoldedPath(const std::string& Path) {
    std::u16string Text = Utf8ToUtf16(Path);
    for (char16_t& C : Text)
        C = Folded(C);
    return Text;
}

// The program a command starts: the text in its leading quotes, or the whole command when
// it has none; spaces around it do not count.
std::string ProgramOf(const std::string& Command) {
    const size_t First = Command.find_first_not_of(' ');
    if (First == std::string::npos) return "";
    if (Command[First] == '"') {
        const size_t Close = Command.find('"', First + 1);
        return Command.substr(First + 1,
                              Close == std::string::npos ? std::string::npos : Close - First - 1);
    }
    return Command.substr(First, Command.find_last_not_of(' ') - First + 1);
}

} // namespace

bool SwitchedOff(const std::vector<uint8_t>& Approved) {
    return !Approved.empty() && (Approved[0] & 1) != 0;
}

bool StartsThisProgram(const std::optional<std::string>& RunValue,
                       const std::vector<uint8_t>& Approved, const std::string& ExePath) {
    return RunValue && !ExePath.empty() &&
           FoldedPath(ProgramOf(*RunValue)) == FoldedPath(ExePath) && !SwitchedOff(Approved);
}

std::string RunValueFor(const std::string& ExePath) {
    return '"' + ExePath + '"';
}

std::vector<uint8_t> SwitchedOn() {
    std::vector<uint8_t> Value(12, 0);
    Value[0] = 2;
    return Value;
}
