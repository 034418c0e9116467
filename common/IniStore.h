#pragma once
// Where the settings file's bytes come from and how they go back. A write never changes the
// file in place: the new contents go to a file beside it, are flushed to the disk, and then
// take the old file's place in one step, so a crash or a kill at any moment leaves the old
// file or the new one whole. One implementation per platform.

#include "common/IniText.h"

#include <functional>
#include <string>
#include <string_view>

enum class TIniRead { irRead, irMissing, irFailed };

// irMissing when neither the file nor its folder exists; irFailed when it is there but
// cannot be read (a directory, a file another program holds locked). Why then holds the
// system's own words for the cause, in the user's language.
TIniRead ReadIniBytes(const std::string& FileName, std::string& Bytes, std::string& Why);
// False when the file could not be replaced, with Why as above: it is then as it was, and no
// new file is left beside it. A read-only file is not replaced. A replaced file keeps its
// attributes and its security where the system has them.
bool ReplaceIniBytes(const std::string& FileName, std::string_view Bytes, std::string& Why);
// The new file's name while it is written: the settings file's with ".new" after it. Where
// something that cannot be written over has that name, Windows takes a unique one beside it.
std::string IniTempName(const std::string& FileName);
// The system's ANSI code page. Without one (POSIX), Latin-1 stands in.
TAnsiCodec SystemAnsiCodec();
// Latin-1, with "?" for what it cannot hold, as a code page writes such a character.
TAnsiCodec Latin1Codec();

// A fault that tests put into the write: asked before each step, with the step's number
// among the pieces written; false makes that step fail the way a full disk would.
enum class TIniWriteStep { iwCreate, iwWrite, iwFlush, iwReplace };
using TIniWriteFault = std::function<bool(TIniWriteStep Step, int Piece)>;
void SetIniWriteFault(TIniWriteFault Fault);
// The pieces a new file is written in.
constexpr size_t IniWritePiece = 64 * 1024;
