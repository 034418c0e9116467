#include "common/IniFile.h"

#include "common/IniNumber.h"
#include "common/IniStore.h"
#include "common/UtfText.h"

namespace {

// The profile functions read into a buffer of 2048 UTF-16 code units, ending zero included.
constexpr size_t ValueUnits = 2047;

std::string CutValue(const std::string& Value) {
    if (Value.size() <= ValueUnits) return Value;
    const std::u16string Wide = Utf8ToUtf16(Value);
    return Wide.size() <= ValueUnits ? Value : Utf16ToUtf8(Wide.substr(0, ValueUnits));
}

// The message of a failed write: the file, then the system's reason on a line of its own.
std::string CannotWrite(const std::string& FileName, const std::string& Why) {
    return FileName + " に書き込めません" + (Why.empty() ? "" : "\n" + Why);
}

} // namespace

TIniFile::TIniFile(std::string FileName) : FFileName(std::move(FileName)) {
    std::string Bytes, Why;
    if (ReadIniBytes(FFileName, Bytes, Why) == TIniRead::irRead)
        FText = TIniText(Bytes, SystemAnsiCodec());
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Key,
                                 std::string_view Default) const {
    const auto Value = FText.Value(Section, Key);
    return Value ? CutValue(*Value) : std::string(Default);
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Key, int Default) const {
    return ReadIniInteger(ReadString(Section, Key, ""), Default);
}

std::vector<TIniEntry> TIniFile::ReadSectionEntries(std::string_view Section) const {
    return FText.SectionEntries(Section);
}

bool TIniFile::HasSection(std::string_view Section) const {
    return FText.HasSection(Section);
}

void TIniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value) {
    FWrites.push_back([S = std::string(Section), K = std::string(Key),
                       V = std::string(Value)](TIniText& Text) { Text.SetValue(S, K, V); });
    FWrites.back()(FText);
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Key, int Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TIniFile::AddSection(std::string_view Section, const std::vector<std::string>& Lines) {
    FWrites.push_back(
        [S = std::string(Section), Lines](TIniText& Text) { Text.AddSection(S, Lines); });
    FWrites.back()(FText);
}

void TIniFile::UpdateFile() {
    std::string Bytes, Why;
    const TIniRead Read = ReadIniBytes(FFileName, Bytes, Why);
    if (Read == TIniRead::irFailed) throw EIniFileError(CannotWrite(FFileName, Why));
    TIniText Now = Read == TIniRead::irRead ? TIniText(Bytes, SystemAnsiCodec()) : TIniText();
    for (const auto& Write : FWrites)
        Write(Now);
    const std::string NewBytes = Now.Bytes();
    const bool Unchanged = Read == TIniRead::irRead ? NewBytes == Bytes : FWrites.empty();
    if (!Unchanged && !ReplaceIniBytes(FFileName, NewBytes, Why))
        throw EIniFileError(CannotWrite(FFileName, Why));
    FText = std::move(Now);
    FWrites.clear();
}
