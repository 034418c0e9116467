#include "common/IniStore.h"

#include "common/IniStoreFault.h"

namespace {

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
