/*
 * Holds what the stores share across platforms: the test fault consulted before write steps, the
 * temporary file's name and the Latin-1 codec.
 */
#include "common/IniStore.h"

#include "common/IniStoreFault.h"
#include "common/UtfText.h"

namespace {

// Built on first use, so it is ready even if called during static initialisation. An empty
// function lets every step go on.
TIniWriteFault& Fault() {
    static TIniWriteFault Current;
    return Current;
}

} // namespace

void SetIniWriteFault(TIniWriteFault NewFault) {
    Fault() = std::move(NewFault);
}

bool IniWriteStepAllowed(TIniWriteStep Step, int Piece) {
    return !Fault() || Fault()(Step, Piece);
}

std::string IniTempName(const std::string& FileName) {
    return FileName + ".new";
}

TAnsiCodec Latin1Codec() {
    return {[](std::string_view Latin1) {
                std::u16string Wide(Latin1.begin(), Latin1.end());
                // Where char is signed, byte 0xE9 widens to 0xFFE9; the mask brings it back to
                // 0x00E9.
                for (char16_t& C : Wide)
                    C &= 0xFF;
                return Utf16ToUtf8(Wide);
            },
            [](std::string_view Utf8) {
                std::string Out;
                for (char16_t C : Utf8ToUtf16(Utf8))
                    Out += static_cast<char>(C < 0x100 ? C : '?');
                return Out;
            }};
}
