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

int ReadInteger(const TIniText& Text, std::string_view Section, std::string_view Key, int Default) {
    const auto Value = Text.Value(Section, Key);
    return ReadIniInteger(Value ? CutValue(*Value) : std::string(), Default);
}

bool SameMeaning(TIniMeaning Meaning, int Read, int Value) {
    switch (Meaning) {
    case TIniMeaning::imNonZero:
        return (Read != 0) == (Value != 0);
    case TIniMeaning::imOne:
        return (Read == 1) == (Value == 1);
    case TIniMeaning::imNumber:
        break;
    }
    return Read == Value;
}

// The message of a failed write: the file, then the system's reason on a line of its own.
std::string CannotWrite(const std::string& FileName, const std::string& Why) {
    return FileName + " に書き込めません" + (Why.empty() ? "" : "\n" + Why);
}

} // namespace

TIniFile::TIniFile(std::string FileName) : FFileName(std::move(FileName)) {
    std::string Bytes, Why;
    if (ReadIniBytes(FFileName, Bytes, Why) == TIniRead::irRead)
        FText = TIniText(std::move(Bytes), SystemAnsiCodec());
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Key,
                                 std::string_view Default) const {
    const auto Value = FText.Value(Section, Key);
    return Value ? CutValue(*Value) : std::string(Default);
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Key, int Default) const {
    return ::ReadInteger(FText, Section, Key, Default);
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

void TIniFile::WriteIntegerUnlessSame(std::string_view Section, std::string_view Key, int Value,
                                      int Default, TIniMeaning Meaning) {
    // Decided again on the file as UpdateFile finds it, which the user may have edited.
    FWrites.push_back(
        [S = std::string(Section), K = std::string(Key), Value, Default, Meaning](TIniText& Text) {
            if (!SameMeaning(Meaning, ::ReadInteger(Text, S, K, Default), Value))
                Text.SetValue(S, K, std::to_string(Value));
        });
    FWrites.back()(FText);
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
    // The file as read before is let go first: a save then holds one copy of the file, its
    // lines' offsets and the new bytes, however large the file. (Moved out rather than
    // assigned over: a string assigned a short one keeps its buffer.)
    { const TIniText Gone = std::move(FText); }
    TIniText Now =
        Read == TIniRead::irRead ? TIniText(std::move(Bytes), SystemAnsiCodec()) : TIniText();
    for (const auto& Write : FWrites)
        Write(Now);
    const std::string NewBytes = Now.Bytes();
    const bool Unchanged = Read == TIniRead::irRead ? NewBytes == Now.ReadBytes() : FWrites.empty();
    const bool Failed = !Unchanged && !ReplaceIniBytes(FFileName, NewBytes, Why);
    // Either way this object reads what it wrote; after a failure its writes stay, to be
    // put into the file at the next update.
    FText = std::move(Now);
    if (Failed) throw EIniFileError(CannotWrite(FFileName, Why));
    FWrites.clear();
}
