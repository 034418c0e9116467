// A folder watch holds the system's notification and its quiet timer only while it watches:
// a start that fails keeps neither, and a stop gives both back.

#include "ui/win32/FolderWatch.h"
#include "tests/win32/IniTestFolder.h"
#include "ui/win32/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The handles this process holds, counted in the system's list of every process's handles
// (Wine's GetProcessHandleCount answers 0).
DWORD HandlesHeld() {
    struct TEntry {
        ULONG Process;
        BYTE Type, Flags;
        USHORT Value;
        void* Object;
        ACCESS_MASK Access;
    };
    struct TList {
        ULONG Count;
        TEntry Entries[1];
    };
    using TQuery = LONG(WINAPI*)(int Class, void* Data, ULONG Size, ULONG* Needed);
    const auto Query = reinterpret_cast<TQuery>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    const int SystemHandleInformation = 16;
    std::vector<BYTE> Buffer(1 << 16);
    ULONG Needed = 0;
    LONG Status;
    while ((Status = Query(SystemHandleInformation, Buffer.data(),
                           static_cast<ULONG>(Buffer.size()), &Needed)) ==
           static_cast<LONG>(0xC0000004)) // STATUS_INFO_LENGTH_MISMATCH
        Buffer.resize(std::max<size_t>(Buffer.size() * 2, Needed));
    if (Status != 0) return 0;
    const auto* List = reinterpret_cast<const TList*>(Buffer.data());
    DWORD Count = 0;
    for (ULONG I = 0; I < List->Count; ++I)
        Count += List->Entries[I].Process == GetCurrentProcessId();
    return Count;
}

TEST(FolderWatchTest, HoldsItsHandlesOnlyWhileWatching) {
    Application.Initialize();
    TTempFolder Folder;
    TFolderWatch Watch;
    const DWORD Before = HandlesHeld();
    ASSERT_GT(Before, 0u);
    EXPECT_FALSE(Watch.Start(Folder.Utf8("missing"), [] {}));
    EXPECT_FALSE(Watch.Watching());
    EXPECT_EQ(HandlesHeld(), Before) << "a start that failed";
    ASSERT_TRUE(Watch.Start(Folder.Utf8(""), [] {}));
    EXPECT_TRUE(Watch.Watching());
    EXPECT_EQ(HandlesHeld(), Before + 2) << "the notification and the timer";
    Watch.Stop();
    EXPECT_FALSE(Watch.Watching());
    EXPECT_EQ(HandlesHeld(), Before) << "stopped";
}

} // namespace
