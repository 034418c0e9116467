/*
 * Reads the settings file in blocks and replaces it by writing, flushing, closing and renaming a
 * temporary file. Each step runs only if the one before it succeeded, and a failure after the
 * temporary file is opened removes it again. The cause travels in errno until it is turned into
 * text, so it has to be saved before another call can overwrite it.
 */
#include "common/IniStore.h"

#include "common/IniStoreFault.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    // Gives up the descriptor before closing it, so the destructor cannot close the same number
    // twice. The result matters because close may report a write error late.
    bool Close() {
        const int Fd = FFd;
        FFd = -1;
        return close(Fd) == 0;
    }

private:
    int FFd;
};

// A step the test fault stops fails as on a full disk.
bool StepAllowed(TIniWriteStep Step, int Piece) {
    if (IniWriteStepAllowed(Step, Piece)) return true;
    errno = ENOSPC;
    return false;
}

bool Failed(std::string& Why, int Error) {
    Why = std::strerror(Error);
    return false;
}

bool WriteAll(int Fd, std::string_view Bytes) {
    for (int Piece = 0; !Bytes.empty(); ++Piece) {
        if (!StepAllowed(TIniWriteStep::iwWrite, Piece)) return false;
        // write may take fewer bytes than asked, so only what it took is removed and the loop goes
        // on. With full writes, 150000 bytes go as pieces 0, 1 and 2 of 65536, 65536 and 18928
        // bytes.
        const ssize_t Done = write(Fd, Bytes.data(), std::min(Bytes.size(), IniWritePiece));
        if (Done < 0) return false;
        // No progress counts as a full disk; otherwise the loop could run forever, and errno would
        // not hold a cause.
        if (Done == 0) {
            errno = ENOSPC;
            return false;
        }
        Bytes.remove_prefix(static_cast<size_t>(Done));
    }
    return true;
}

} // namespace

TIniRead ReadIniBytes(const std::string& FileName, std::string& Bytes, std::string& Why) {
    Bytes.clear();
    const TFd File(open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Get() < 0 && (errno == ENOENT || errno == ENOTDIR)) return TIniRead::irMissing;
    // Held at its size from the start, so a large file is never copied while it grows.
    struct stat Info {};
    if (File.Get() >= 0 && fstat(File.Get(), &Info) == 0 && Info.st_size > 0)
        Bytes.reserve(static_cast<size_t>(Info.st_size));
    char Buffer[IniWritePiece];
    for (;;) {
        // A file that would not open fails here with the open's error.
        const ssize_t Done = File.Get() < 0 ? -1 : read(File.Get(), Buffer, sizeof Buffer);
        if (Done < 0) {
            Why = std::strerror(errno);
            return TIniRead::irFailed;
        }
        if (Done == 0) return TIniRead::irRead;
        Bytes.append(Buffer, static_cast<size_t>(Done));
    }
}

bool ReplaceIniBytes(const std::string& FileName, std::string_view Bytes, std::string& Why) {
    mode_t Mode = 0644;
    struct stat Old {};
    if (stat(FileName.c_str(), &Old) == 0) {
        if (!S_ISREG(Old.st_mode)) return Failed(Why, EISDIR);
        // rename needs write permission on the folder, not on the file, so a read-only file has to
        // be refused here.
        if (!(Old.st_mode & S_IWUSR)) return Failed(Why, EACCES);
        Mode = Old.st_mode & 07777;
    }
    const std::string Temp = IniTempName(FileName);
    if (!StepAllowed(TIniWriteStep::iwCreate, 0)) return Failed(Why, errno);
    TFd File(open(Temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, Mode));
    if (File.Get() < 0) return Failed(Why, errno);
    // The flush comes before the rename, so that the settings file's name never points at contents
    // not yet on the disk.
    const bool Written = WriteAll(File.Get(), Bytes) && StepAllowed(TIniWriteStep::iwFlush, 0) &&
                         fsync(File.Get()) == 0;
    // Saved before Close, which may change errno. Close's own error is taken only when the writing
    // had succeeded, so the first cause is the one reported.
    int Error = errno;
    const bool Closed = File.Close();
    if (Written && !Closed) Error = errno;
    if (Written && Closed) {
        if (StepAllowed(TIniWriteStep::iwReplace, 0) && rename(Temp.c_str(), FileName.c_str()) == 0)
            return true;
        Error = errno;
    }
    // Reached only on failure; Error is already saved, so unlink cannot alter the reason given.
    unlink(Temp.c_str());
    return Failed(Why, Error);
}

TAnsiCodec SystemAnsiCodec() {
    return Latin1Codec();
}
