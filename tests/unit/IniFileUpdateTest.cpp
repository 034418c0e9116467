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

} // namespace
