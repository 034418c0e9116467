/*
 * Runs a driver command from the wide command line and gives commands their helpers for output,
 * options, polling and finding windows. Waiting goes through WaitFor, which repeats a condition
 * until a deadline. ProbeMenu combines most of the rest: it deletes the old output file, has
 * LoadInto start the probe library in the window's process, then polls for the text the probe
 * leaves beside the library.
 */
#include "tests/e2e/Support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <shellapi.h>

namespace {

// CommandLineToArgvW returns the array and its strings as one block, which a single LocalFree
// releases.
struct TLocalFree {
    void operator()(LPWSTR* Argv) const { LocalFree(Argv); }
};

} // namespace

int RunCommand(const TCommands& Commands) {
    // No line-end translation: texts leave as UTF-8 bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    int Argc = 0;
    // Parsed from the wide command line because main's narrow arguments could lose characters
    // outside the code page. Argv[1] picks the command and the handler gets what follows, possibly
    // nothing.
    const std::unique_ptr<LPWSTR, TLocalFree> Argv(CommandLineToArgvW(GetCommandLineW(), &Argc));
    if (!Argv || Argc < 2) return 2;
    const auto Found = Commands.find(Argv.get()[1]);
    const int Result =
        Found != Commands.end() ? Found->second(TArgs(Argv.get() + 2, Argv.get() + Argc)) : 2;
    std::fflush(stdout);
    return Result;
}

void Print(const std::string& Line) {
    std::fwrite(Line.data(), 1, Line.size(), stdout);
    std::fputc('\n', stdout);
}

std::string Utf8(const std::wstring& Text) {
    // WideCharToMultiByte fails on a length of 0, so empty text returns early. Otherwise the first
    // call measures and the second fills; as the length is explicit, no terminator is counted.
    if (Text.empty()) return {};
    const int Size = WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string Result(static_cast<size_t>(Size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Result.data(), Size,
                        nullptr, nullptr);
    return Result;
}

// Gives place and size, not the two corners: {10, 20, 110, 70} becomes "10 20 100 50".
std::string RectText(const RECT& R) {
    return std::to_string(R.left) + " " + std::to_string(R.top) + " " +
           std::to_string(R.right - R.left) + " " + std::to_string(R.bottom - R.top);
}

bool WaitFor(int Milliseconds, const std::function<bool()>& Condition) {
    const ULONGLONG End = GetTickCount64() + static_cast<ULONGLONG>(std::max(Milliseconds, 0));
    for (;;) {
        // Tested before the clock, so a limit of zero or less still checks once, and the condition
        // gets a last try after the final sleep. The limit doesn't interrupt a slow Condition.
        if (Condition()) return true;
        if (GetTickCount64() >= End) return false;
        Sleep(20);
    }
}

std::wstring Option(const TArgs& Args, const wchar_t* Name) {
    // Stops one short of the end, so a name in last place has no value and gives the same empty
    // result as a missing one. The first match wins.
    for (size_t I = 0; I + 1 < Args.size(); ++I)
        if (Args[I] == Name) return Args[I + 1];
    return {};
}

int WaitOption(const TArgs& Args) {
    // A missing option reads as 0, which makes WaitFor check just once.
    return _wtoi(Option(Args, L"--wait").c_str());
}

namespace {

// EnumWindows hands its callback a single LPARAM, so the wanted name and the results travel
// together behind one pointer.
struct TClassSearch {
    const wchar_t* ClassName;
    std::vector<HWND> Found;
};

BOOL CALLBACK MatchClass(HWND Window, LPARAM Param) {
    auto& Search = *reinterpret_cast<TClassSearch*>(Param);
    wchar_t Name[64] = {};
    GetClassNameW(Window, Name, 64);
    if (std::wstring(Name) == Search.ClassName) Search.Found.push_back(Window);
    // TRUE keeps the enumeration going, so later windows of the class are collected too.
    return TRUE;
}

} // namespace

std::vector<HWND> TopWindows(const wchar_t* ClassName) {
    TClassSearch Search{ClassName, {}};
    EnumWindows(MatchClass, reinterpret_cast<LPARAM>(&Search));
    return Search.Found;
}

HWND VisibleTop(const wchar_t* ClassName) {
    for (HWND Window : TopWindows(ClassName))
        if (IsWindowVisible(Window)) return Window;
    return nullptr;
}

HWND Velmo() {
    return FindWindowW(L"TVelmoForm", L"Velmo");
}

HWND GridOf(HWND Form) {
    // With a null parent FindWindowExW would search the desktop's children instead, hence the test
    // of Form.
    return Form ? FindWindowExW(Form, nullptr, L"VelmoGrid", nullptr) : nullptr;
}

namespace {

// The probe library sits beside this program.
std::wstring ProbePath() {
    wchar_t Path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, Path, MAX_PATH);
    std::wstring Folder(Path);
    // Keeps the separator, so the file name can be appended directly: "C:\t\a.exe" becomes
    // "C:\t\".
    Folder.resize(Folder.find_last_of(L"\\/") + 1);
    return Folder + L"velmo_e2e_probe.dll";
}

// Runs LoadLibraryW(Library) on a new thread inside the process and waits for it.
bool LoadInto(DWORD ProcessId, const std::wstring& Library) {
    const TKernelHandle Process(OpenProcess(PROCESS_CREATE_THREAD | PROCESS_VM_OPERATION |
                                                PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                                            FALSE, ProcessId));
    if (!Process) return false;
    // Counts the terminator, which LoadLibraryW needs to find the end of the path.
    const size_t Bytes = (Library.size() + 1) * sizeof(wchar_t);
    // The path has to lie in the other process's memory, since the thread started there can't read
    // this program's strings.
    void* Remote = VirtualAllocEx(Process.Get(), nullptr, Bytes, MEM_COMMIT, PAGE_READWRITE);
    if (!Remote) return false;
    // kernel32 lies at the same address in every process, so this address is valid there too.
    const auto Start = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    bool Loaded = false;
    if (WriteProcessMemory(Process.Get(), Remote, Library.c_str(), Bytes, nullptr)) {
        const TKernelHandle Thread(
            CreateRemoteThread(Process.Get(), nullptr, 0, Start, Remote, 0, nullptr));
        // True means that the thread ended within five seconds, not that the library loaded;
        // ProbeMenu takes the output file as the proof of that.
        Loaded = Thread && WaitForSingleObject(Thread.Get(), 5000) == WAIT_OBJECT_0;
    }
    VirtualFreeEx(Process.Get(), Remote, 0, MEM_RELEASE);
    return Loaded;
}

// A file that can't be opened gives the same empty text as an empty one, which lets ProbeMenu poll
// on emptiness alone.
std::string ReadFileText(const std::wstring& Path) {
    const TKernelHandle File(CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string Text;
    char Buffer[4096];
    DWORD Read = 0;
    while (File && ReadFile(File.Get(), Buffer, sizeof Buffer, &Read, nullptr) && Read > 0)
        Text.append(Buffer, Read);
    return Text;
}

} // namespace

bool ProbeMenu(HWND Window, std::string& Items) {
    DWORD ProcessId = 0;
    GetWindowThreadProcessId(Window, &ProcessId);
    const std::wstring Probe = ProbePath(), Output = Probe + L".txt";
    // Must come before the load: text left from an earlier probe would otherwise end the wait at
    // once with an old menu.
    DeleteFileW(Output.c_str());
    if (!LoadInto(ProcessId, Probe)) return false;
    // Until the file can be read whole: it appears by a rename, which Wine does not always
    // make visible to an open in the same instant as to a look-up of its attributes.
    if (!WaitFor(5000, [&] { return !(Items = ReadFileText(Output)).empty(); })) return false;
    // Tests only the start of the text. Items keeps what was read even when the result is false.
    return Items.rfind("none", 0) != 0;
}
