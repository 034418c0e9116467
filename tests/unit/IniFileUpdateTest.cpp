// The settings file on the disk: read, changed and replaced whole. The same tests run
// natively and, built by MinGW, under Wine, where the Windows store does the work.

#include "common/IniFile.h"
#include "common/IniStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class IniFileUpdateTest : public testing::Test {
protected:
    IniFileUpdateTest() {
        const auto Stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        Folder = fs::temp_directory_path() / ("velmo-update-設定-" + std::to_string(Stamp));
        fs::create_directories(Folder);
        Ini = Folder / "velmo.ini";
    }
    ~IniFileUpdateTest() override {
        SetIniWriteFault({});
        std::error_code Ignored;
        fs::permissions(Ini, fs::perms::owner_write, fs::perm_options::add, Ignored);
        fs::remove_all(Folder, Ignored);
    }
    static std::string Utf8(const fs::path& Path) {
        const std::u8string Text = Path.u8string();
        return std::string(Text.begin(), Text.end());
    }
    void Write(const std::string& Bytes) { std::ofstream(Ini, std::ios::binary) << Bytes; }
    std::string Read() const {
        std::stringstream Text;
        Text << std::ifstream(Ini, std::ios::binary).rdbuf();
        return Text.str();
    }
    // Every file in the folder but the settings file: a new file left behind shows here.
    std::vector<std::string> Strays() const {
        std::vector<std::string> Names;
        for (const auto& Entry : fs::directory_iterator(Folder))
            if (Entry.path().filename() != "velmo.ini")
                Names.push_back(Utf8(Entry.path().filename()));
        return Names;
    }
    void WriteOurKeys(TIniFile& File) {
        File.WriteInteger("Form", "Left", -35);
        File.WriteInteger("Form", "Top", 276);
        File.WriteString("Setting", "StayOnTop", "1");
    }

    fs::path Folder, Ini;
};

TEST_F(IniFileUpdateTest, UpdateFileWritesOurKeysAndKeepsTheRest) {
    Write("\xEF\xBB\xBF; mine 日本語\n[Form]\nLeft=1\nNote=x\n[Mine]\nA=1");
    TIniFile File(Utf8(Ini));
    EXPECT_EQ(File.ReadInteger("Form", "Left", 0), 1);
    File.WriteIntegerUnlessSame("Form", "Left", 5, 0, TIniMeaning::imNumber);
    EXPECT_EQ(File.ReadInteger("Form", "Left", 0), 5) << "read back before UpdateFile";
    WriteOurKeys(File);
    EXPECT_EQ(File.ReadInteger("Form", "Left", 0), -35);
    EXPECT_EQ(Read(), "\xEF\xBB\xBF; mine 日本語\n[Form]\nLeft=1\nNote=x\n[Mine]\nA=1")
        << "nothing reaches the file before UpdateFile";
    File.UpdateFile();
    EXPECT_EQ(Read(), "\xEF\xBB\xBF; mine 日本語\n[Form]\nLeft=-35\nNote=x\nTop=276\n[Mine]\nA=1\n"
                      "[Setting]\nStayOnTop=1\n");
    EXPECT_TRUE(Strays().empty());

    // No file yet: one is made, as the program has always made it.
    fs::remove(Ini);
    TIniFile Fresh(Utf8(Ini));
    EXPECT_EQ(Fresh.ReadInteger("Form", "Left", 404), 404);
    Fresh.UpdateFile();
    EXPECT_FALSE(fs::exists(Ini)) << "nothing written, nothing made";
    WriteOurKeys(Fresh);
    Fresh.UpdateFile();
    EXPECT_EQ(Read(), "[Form]\r\nLeft=-35\r\nTop=276\r\n[Setting]\r\nStayOnTop=1\r\n");
}

// The profile functions' buffer holds 2047 UTF-16 units of a value: a Japanese one keeps
// 2047 characters, three times as many bytes.
TEST_F(IniFileUpdateTest, AValueIsCutAt2047Utf16Units) {
    // The first character differs from the rest, so a cut from the wrong end shows.
    std::string Japanese = "月";
    for (int I = 1; I < 2048; ++I)
        Japanese += "日";
    Write("[Mine]\nLong=" + Japanese + "\nFull=" + Japanese.substr(3) + "\n");
    const TIniFile File(Utf8(Ini));
    EXPECT_EQ(File.ReadString("Mine", "Long", ""), Japanese.substr(0, Japanese.size() - 3));
    EXPECT_EQ(File.ReadString("Mine", "Full", ""), Japanese.substr(3));
}

// Another program (an editor, a second calendar) changed the file after we read it: its
// lines stay, and ours go into what is there now.
TEST_F(IniFileUpdateTest, AFileChangedSinceTheReadKeepsTheNewLines) {
    Write("[Form]\r\nLeft=1\r\nTop=2\r\n");
    TIniFile File(Utf8(Ini));
    WriteOurKeys(File);
    File.AddSection("Holidays", {"2026-12-29=年末"});
    Write("; added later\n[Form]\nTop=9\nLeft=1\n[Holidays]\n2026-05-06=mine\n");
    File.UpdateFile();
    EXPECT_EQ(Read(), "; added later\n[Form]\nTop=276\nLeft=-35\n[Holidays]\n2026-05-06=mine\n"
                      "[Setting]\nStayOnTop=1\n");
    EXPECT_EQ(File.ReadSectionEntries("Holidays").at(0).Value, "mine");

    // Re-saved by an editor as UTF-16 meanwhile: it stays UTF-16.
    File.WriteInteger("Form", "Left", 7);
    Write(std::string("\xFF\xFE[\0F\0o\0r\0m\0]\0\n\0", 16));
    File.UpdateFile();
    EXPECT_EQ(Read(), std::string("\xFF\xFE[\0F\0o\0r\0m\0]\0\n\0L\0e\0f\0t\0=\0"
                                  "7\0\n\0",
                                  30));
}

// A write that stops at any step leaves the old file byte for byte, no new file beside it,
// and throws the message the close shows; once the disk has room again the same writes go in.
TEST_F(IniFileUpdateTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    // Big enough to be written in three pieces.
    const std::string Old =
        "[Mine]\r\nBig=" + std::string(2 * IniWritePiece, 'b') + "\r\n[Form]\r\nLeft=1\r\n";
    const struct {
        TIniWriteStep Step;
        int Piece;
    } Faults[] = {{TIniWriteStep::iwCreate, 0}, {TIniWriteStep::iwWrite, 0},
                  {TIniWriteStep::iwWrite, 1},  {TIniWriteStep::iwWrite, 2},
                  {TIniWriteStep::iwFlush, 0},  {TIniWriteStep::iwReplace, 0}};
    for (const auto& F : Faults) {
        const std::string Where =
            std::to_string(static_cast<int>(F.Step)) + "/" + std::to_string(F.Piece);
        Write(Old);
        TIniFile File(Utf8(Ini));
        WriteOurKeys(File);
        int Seen = 0;
        SetIniWriteFault([&](TIniWriteStep Step, int Piece) {
            if (Step == TIniWriteStep::iwWrite) ++Seen;
            return !(Step == F.Step && Piece == F.Piece);
        });
        try {
            File.UpdateFile();
            ADD_FAILURE() << "no error at " << Where;
        } catch (const EIniFileError& E) {
            // The file, then the system's reason on a line of its own (its words differ by
            // system; the Windows tests hold them to the system's text).
            const std::string Message = E.what(), First = Utf8(Ini) + " に書き込めません\n";
            EXPECT_EQ(Message.substr(0, First.size()), First) << Where;
            EXPECT_GT(Message.size(), First.size()) << Where;
        }
        EXPECT_EQ(Read(), Old) << Where;
        EXPECT_TRUE(Strays().empty()) << Where;
        if (F.Step == TIniWriteStep::iwFlush) {
            EXPECT_EQ(Seen, 3) << "the fault came too late";
        }
        SetIniWriteFault({});
        File.UpdateFile();
        EXPECT_EQ(File.ReadInteger("Form", "Left", 0), -35) << Where;
        std::string New = Old;
        New.replace(New.find("Left=1"), 6, "Left=-35\r\nTop=276");
        EXPECT_EQ(Read(), New + "[Setting]\r\nStayOnTop=1\r\n") << Where;
    }
}

// A file that cannot be read is never replaced: what it holds is unknown.
TEST_F(IniFileUpdateTest, AFileThatCannotBeReadOrReplacedIsLeftAlone) {
    fs::create_directory(Ini);
    TIniFile Directory(Utf8(Ini));
    EXPECT_EQ(Directory.ReadInteger("Form", "Left", 404), 404);
    WriteOurKeys(Directory);
    EXPECT_THROW(Directory.UpdateFile(), EIniFileError);
    EXPECT_TRUE(fs::is_directory(Ini));
    EXPECT_TRUE(fs::is_empty(Ini));
    fs::remove(Ini);

    TIniFile Absent(Utf8(Folder / "absent" / "velmo.ini"));
    WriteOurKeys(Absent);
    EXPECT_THROW(Absent.UpdateFile(), EIniFileError);
    EXPECT_FALSE(fs::exists(Folder / "absent"));

    // A read-only file: an unchanged one is no error, since nothing is written.
    Write("[Form]\nLeft=-35\nTop=276\n[Setting]\nStayOnTop=1\n");
    fs::permissions(Ini, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    TIniFile ReadOnly(Utf8(Ini));
    WriteOurKeys(ReadOnly);
    ReadOnly.UpdateFile();
    ReadOnly.WriteString("Setting", "StayOnTop", "0");
    EXPECT_THROW(ReadOnly.UpdateFile(), EIniFileError);
    EXPECT_EQ(Read(), "[Form]\nLeft=-35\nTop=276\n[Setting]\nStayOnTop=1\n");
    EXPECT_TRUE(Strays().empty());
}

#ifndef _WIN32
// The POSIX store, which the native tests use in place of the Windows one.
TEST_F(IniFileUpdateTest, ThePosixStoreReplacesOnlyARegularFileAndKeepsItsMode) {
    ASSERT_EQ(mkfifo(Ini.c_str(), 0600), 0);
    std::string Why;
    EXPECT_FALSE(ReplaceIniBytes(Utf8(Ini), "[Form]\n", Why));
    EXPECT_TRUE(fs::is_fifo(Ini));
    EXPECT_TRUE(Strays().empty());
    fs::remove(Ini);
    // A link that leads nowhere readable is there but cannot be read: it stays a link.
    fs::create_symlink(Ini, Ini);
    TIniFile Loop(Utf8(Ini));
    WriteOurKeys(Loop);
    EXPECT_THROW(Loop.UpdateFile(), EIniFileError);
    EXPECT_TRUE(fs::is_symlink(Ini));
    fs::remove(Ini);

    // One byte, the least a write does; a new file is made readable by all, less the umask.
    ASSERT_TRUE(ReplaceIniBytes(Utf8(Ini), "\n", Why)) << Why;
    EXPECT_EQ(Read(), "\n");
    const mode_t Mask = umask(0);
    umask(Mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(Ini).permissions()), 0644 & ~Mask);

    // The bytes read replace what the buffer held.
    std::string Bytes = "old";
    Write("[Form]\nLeft=1\n");
    ASSERT_EQ(ReadIniBytes(Utf8(Ini), Bytes, Why), TIniRead::irRead);
    EXPECT_EQ(Bytes, "[Form]\nLeft=1\n");
    fs::permissions(Ini, fs::perms::owner_read | fs::perms::owner_write);
    TIniFile File(Utf8(Ini));
    WriteOurKeys(File);
    File.UpdateFile();
    EXPECT_EQ(fs::status(Ini).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A write the system stops part-way (here at the file size limit, as at a full quota) fails
// with the system's reason and leaves the old file and no other.
TEST_F(IniFileUpdateTest, ThePosixStoreFailsWhereTheSystemStopsAWrite) {
    Write("[Form]\nLeft=1\n");
    rlimit Old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Old), 0);
    rlimit Small = Old;
    Small.rlim_cur = 16;
    const auto Handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
    std::string Why;
    const bool Replaced = ReplaceIniBytes(Utf8(Ini), "[Form]\nLeft=" + std::string(100, '1'), Why);
    setrlimit(RLIMIT_FSIZE, &Old);
    signal(SIGXFSZ, Handler);
    EXPECT_FALSE(Replaced);
    EXPECT_EQ(Why, std::strerror(EFBIG));
    EXPECT_EQ(Read(), "[Form]\nLeft=1\n");
    EXPECT_TRUE(Strays().empty());
}

// A program started with its standard input closed opens the file as descriptor 0: it is
// read and written all the same, and closed after.
TEST_F(IniFileUpdateTest, ThePosixStoreWorksOnDescriptorZero) {
    const int Input = dup(0);
    close(0);
    std::string Why, Bytes;
    const bool Replaced = ReplaceIniBytes(Utf8(Ini), "[Form]\n", Why);
    const TIniRead Read = ReadIniBytes(Utf8(Ini), Bytes, Why);
    const bool LeftOpen = fcntl(0, F_GETFD) != -1;
    if (Input >= 0) {
        dup2(Input, 0);
        close(Input);
    }
    EXPECT_TRUE(Replaced) << Why;
    EXPECT_EQ(Read, TIniRead::irRead) << Why;
    EXPECT_EQ(Bytes, "[Form]\n");
    EXPECT_FALSE(LeftOpen);
}

// Latin-1 stands in for the code page: what it cannot hold is written as "?".
TEST_F(IniFileUpdateTest, ThePosixStoreWritesAQuestionMarkForWhatLatin1CannotHold) {
    Write("; caf\xE9\n[Form]\n");
    TIniFile File(Utf8(Ini));
    File.WriteString("Form", "Name", "\u00FF\u0100日");
    File.UpdateFile();
    EXPECT_EQ(Read(), "; caf\xE9\n[Form]\nName=\xFF??\n");
    EXPECT_EQ(TIniFile(Utf8(Ini)).ReadString("Form", "Name", ""), "\u00FF??");
}
#endif

// The window's close as it writes its keys: each only where the file reads otherwise.
struct TWindowState {
    int Left, Top, StayOnTop, IntoDisplay, CurrentLaw, StartOfWeek;
};
constexpr int CentreLeft = 300, CentreTop = 200;

void SaveLikeTheWindow(TIniFile& File, const TWindowState& S) {
    File.WriteIntegerUnlessSame("Form", "Left", S.Left, CentreLeft, TIniMeaning::imNumber);
    File.WriteIntegerUnlessSame("Form", "Top", S.Top, CentreTop, TIniMeaning::imNumber);
    File.WriteIntegerUnlessSame("Setting", "StayOnTop", S.StayOnTop, 0, TIniMeaning::imNonZero);
    File.WriteIntegerUnlessSame("Setting", "IntoDisplay", S.IntoDisplay, 0, TIniMeaning::imNonZero);
    File.WriteIntegerUnlessSame("Setting", "CurrentLaw", S.CurrentLaw, 0, TIniMeaning::imNonZero);
    File.WriteIntegerUnlessSame("Setting", "StartOfWeek", S.StartOfWeek, 0, TIniMeaning::imOne);
    File.UpdateFile();
}

// A read-only file the user did not change closes without an error, whatever form its keys
// have: missing, or written otherwise than we would write them. A key that reads otherwise
// is written (and fails on the read-only file).
TEST_F(IniFileUpdateTest, TheCloseWritesOnlyWhatReadsOtherwise) {
    const struct {
        const char* Name;
        std::string Bytes;
        TWindowState State;
        bool Written;
    } Cases[] = {
        {"the previous version's file, without StartOfWeek",
         "[Form]\r\nLeft=10\r\nTop=20\r\n[Setting]\r\nStayOnTop=0\r\nIntoDisplay=0\r\n"
         "CurrentLaw=0\r\n",
         {10, 20, 0, 0, 0, 0},
         false},
        {"only [Holidays], the window at the centre",
         "[Holidays]\r\n5/1=x\r\n",
         {CentreLeft, CentreTop, 0, 0, 0, 0},
         false},
        {"numbers written otherwise",
         "[Form]\nLeft=0300\nTop=$C8\n[Setting]\nStayOnTop= 2\n",
         {300, 200, 1, 0, 0, 0},
         false},
        {"flags written otherwise",
         "[Setting]\nStayOnTop=-1\nCurrentLaw=x\nStartOfWeek=7\n",
         {CentreLeft, CentreTop, 1, 0, 0, 0},
         false},
        {"a quoted value", "[Form]\nLeft=\"10\"\n", {10, CentreTop, 0, 0, 0, 0}, false},
        {"a number that reads otherwise",
         "[Form]\nLeft=0300\n",
         {301, CentreTop, 0, 0, 0, 0},
         true},
        {"a missing flag that is on", "[Form]\n", {CentreLeft, CentreTop, 0, 0, 0, 1}, true},
        {"a flag read as 1 only",
         "[Setting]\nStartOfWeek=2\n",
         {CentreLeft, CentreTop, 0, 0, 0, 1},
         true},
        {"a missing place away from the centre", "", {0, CentreTop, 0, 0, 0, 0}, true},
    };
    for (const auto& C : Cases) {
        Write(C.Bytes);
        fs::permissions(Ini,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        TIniFile File(Utf8(Ini));
        if (C.Written)
            EXPECT_THROW(SaveLikeTheWindow(File, C.State), EIniFileError) << C.Name;
        else
            EXPECT_NO_THROW(SaveLikeTheWindow(File, C.State)) << C.Name;
        EXPECT_EQ(Read(), C.Bytes) << C.Name;
        fs::permissions(Ini, fs::perms::owner_write, fs::perm_options::add);
    }
}

} // namespace
