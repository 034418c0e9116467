#include "common/IniStore.h"

#include "common/IniStoreFault.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file descriptor closed when it goes out of scope.
class TFd {
public:
    explicit TFd(int Fd) : FFd(Fd) {}
    ~TFd() {
        if (FFd >= 0) close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }
    bool Close() {
        const int Fd = FFd;
        FFd = -1;
        return close(Fd) == 0;
    }

private:
    int FFd;
};

bool WriteAll(int Fd, std::string_view Bytes) {
    for (int Piece = 0; !Bytes.empty(); ++Piece) {
        if (!IniWriteStepAllowed(TIniWriteStep::iwWrite, Piece)) return false;
        const ssize_t Done = write(Fd, Bytes.data(), std::min(Bytes.size(), IniWritePiece));
        if (Done <= 0) return false;
        Bytes.remove_prefix(static_cast<size_t>(Done));
    }
    return true;
}

} // namespace

TIniRead ReadIniBytes(const std::string& FileName, std::string& Bytes) {
    Bytes.clear();
    const TFd File(open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? TIniRead::irMissing : TIniRead::irFailed;
    // Held at its size from the start, so a large file is never copied while it grows.
    struct stat Info {};
    if (fstat(File.Get(), &Info) == 0 && Info.st_size > 0)
        Bytes.reserve(static_cast<size_t>(Info.st_size));
    char Buffer[IniWritePiece];
    for (;;) {
        const ssize_t Done = read(File.Get(), Buffer, sizeof Buffer);
        if (Done < 0) return TIniRead::irFailed;
        if (Done == 0) return TIniRead::irRead;
        Bytes.append(Buffer, static_cast<size_t>(Done));
    }
}

bool ReplaceIniBytes(const std::string& FileName, std::string_view Bytes) {
    mode_t Mode = 0644;
    struct stat Old {};
    if (stat(FileName.c_str(), &Old) == 0) {
        if (!(Old.st_mode & S_IWUSR) || !S_ISREG(Old.st_mode)) return false;
        Mode = Old.st_mode & 07777;
    }
    const std::string Temp = IniTempName(FileName);
    if (!IniWriteStepAllowed(TIniWriteStep::iwCreate, 0)) return false;
    TFd File(open(Temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, Mode));
    if (File.Get() < 0) return false;
    const bool Written = WriteAll(File.Get(), Bytes) &&
                         IniWriteStepAllowed(TIniWriteStep::iwFlush, 0) && fsync(File.Get()) == 0;
    if (File.Close() && Written && IniWriteStepAllowed(TIniWriteStep::iwReplace, 0) &&
        rename(Temp.c_str(), FileName.c_str()) == 0)
        return true;
    unlink(Temp.c_str());
    return false;
}

TAnsiCodec SystemAnsiCodec() {
    return Latin1Codec();
}
