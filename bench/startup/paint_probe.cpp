// The start-up benchmark's stopwatch, a small X11 program on the Linux side (run.sh builds
// it with the host compiler). It starts a command and reads screen pixels every millisecond
// until chosen points of a window show their painted colours: one process that polls with
// one 1x1 image per point reacts within about a millisecond, where a shell loop around
// `import` would take tens of milliseconds per look.
//
//   paint_probe paint --title T --origin X,Y --point X,Y,RRGGBB... [--timeout-ms N] -- cmd...
//       Starts cmd, waits until every point (relative to the origin) has its colour, then
//       checks that a viewable window titled T has its top-left corner at the origin.
//       Prints "paint_ms=... pid=... polls=... poll_us=... cpu_ms=..." (cpu_ms: the
//       process's CPU time when the paint was seen); cmd keeps running.
//   paint_probe exit [--timeout-ms N] -- cmd...
//       Starts cmd and waits for it to end. Prints "exit_ms=... code=...".
//   paint_probe find --title T
//       Prints "X Y W H" of the viewable window titled T.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

struct TPoint {
    int X = 0, Y = 0;
};

struct TProbePoint {
    TPoint At;
    unsigned long Rgb = 0;
};

struct TWindowBox {
    Window Id = 0;
    int X = 0, Y = 0, W = 0, H = 0;
};

struct TOptions {
    std::string Title;
    TPoint Origin;
    std::vector<TProbePoint> Points;
    int TimeoutMs = 20000;
    std::vector<char*> Command;
};

[[noreturn]] void Fail(const char* What) {
    std::fprintf(stderr, "paint_probe: %s\n", What);
    std::exit(2);
}

// The time on a CPU of all the threads of a process so far, in ms (each thread's schedstat
// starts with its nanoseconds on a CPU); -1 where the process cannot be read.
double CpuMsOf(pid_t Pid) {
    const std::string Tasks = "/proc/" + std::to_string(Pid) + "/task";
    DIR* Dir = opendir(Tasks.c_str());
    if (!Dir) return -1;
    double Ns = 0;
    while (const dirent* Entry = readdir(Dir)) {
        if (Entry->d_name[0] == '.') continue;
        if (FILE* Stat = std::fopen((Tasks + "/" + Entry->d_name + "/schedstat").c_str(), "r")) {
            unsigned long long OnCpu = 0;
            if (std::fscanf(Stat, "%llu", &OnCpu) == 1) Ns += static_cast<double>(OnCpu);
            std::fclose(Stat);
        }
    }
    closedir(Dir);
    return Ns / 1e6;
}

double MsSince(TClock::time_point Start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

TPoint ParsePoint(const char* Text) {
    TPoint P;
    if (std::sscanf(Text, "%d,%d", &P.X, &P.Y) != 2) Fail("a point is X,Y");
    return P;
}

TProbePoint ParseProbePoint(const char* Text) {
    TProbePoint P;
    if (std::sscanf(Text, "%d,%d,%lx", &P.At.X, &P.At.Y, &P.Rgb) != 3)
        Fail("a probe point is X,Y,RRGGBB");
    return P;
}

TOptions ParseOptions(int Argc, char** Argv) {
    TOptions Options;
    for (int I = 2; I < Argc; ++I) {
        const std::string Arg = Argv[I];
        if (Arg == "--") {
            Options.Command.assign(Argv + I + 1, Argv + Argc);
            break;
        }
        if (I + 1 >= Argc) Fail("an option lacks its value");
        const char* Value = Argv[++I];
        if (Arg == "--title")
            Options.Title = Value;
        else if (Arg == "--origin")
            Options.Origin = ParsePoint(Value);
        else if (Arg == "--point")
            Options.Points.push_back(ParseProbePoint(Value));
        else if (Arg == "--timeout-ms")
            Options.TimeoutMs = std::atoi(Value);
        else
            Fail("unknown option");
    }
    Options.Command.push_back(nullptr);
    return Options;
}

// Windows come and go while the tree is walked; a vanished one is simply skipped.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// One X connection for the whole run; closed when the probe ends.
class TDisplay {
public:
    TDisplay() : FDisplay(XOpenDisplay(nullptr)) {
        if (!FDisplay) Fail("cannot open the X display");
        XSetErrorHandler(&IgnoreXErrors);
        FRoot = DefaultRootWindow(FDisplay);
        const Visual* V = DefaultVisual(FDisplay, DefaultScreen(FDisplay));
        if (V->red_mask != 0xff0000 || V->green_mask != 0xff00 || V->blue_mask != 0xff)
            Fail("the display must be 24-bit RGB");
    }
    ~TDisplay() { XCloseDisplay(FDisplay); }
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    unsigned long PixelAt(TPoint P) const {
        XImage* Image = XGetImage(FDisplay, FRoot, P.X, P.Y, 1, 1, AllPlanes, ZPixmap);
        if (!Image) return ~0ul;
        const unsigned long Pixel = XGetPixel(Image, 0, 0) & 0xffffff;
        XDestroyImage(Image);
        return Pixel;
    }

    std::optional<TWindowBox> FindViewable(const std::string& Title) const {
        return Search(FRoot, Title);
    }

private:
    std::string NameOf(Window W) const {
        std::string Name;
        XTextProperty Text{};
        const Atom NetName = XInternAtom(FDisplay, "_NET_WM_NAME", False);
        if (XGetTextProperty(FDisplay, W, &Text, NetName) && Text.value) {
            Name.assign(reinterpret_cast<char*>(Text.value), Text.nitems);
            XFree(Text.value);
            return Name;
        }
        char* Plain = nullptr;
        if (XFetchName(FDisplay, W, &Plain) && Plain) {
            Name = Plain;
            XFree(Plain);
        }
        return Name;
    }

    std::optional<TWindowBox> Search(Window W, const std::string& Title) const {
        XWindowAttributes Attributes{};
        if (!XGetWindowAttributes(FDisplay, W, &Attributes)) return std::nullopt;
        if (W != FRoot && Attributes.map_state != IsViewable) return std::nullopt;
        if (W != FRoot && NameOf(W) == Title) {
            TWindowBox Box{W, 0, 0, Attributes.width, Attributes.height};
            Window Child;
            XTranslateCoordinates(FDisplay, W, FRoot, 0, 0, &Box.X, &Box.Y, &Child);
            return Box;
        }
        Window RootOut, Parent, *Children = nullptr;
        unsigned Count = 0;
        if (!XQueryTree(FDisplay, W, &RootOut, &Parent, &Children, &Count)) return std::nullopt;
        std::optional<TWindowBox> Found;
        for (unsigned I = Count; I-- > 0 && !Found;) // topmost first
            Found = Search(Children[I], Title);
        if (Children) XFree(Children);
        return Found;
    }

    Display* FDisplay;
    Window FRoot;
};

pid_t Launch(const std::vector<char*>& Command) {
    if (Command.size() < 2) Fail("no command after --");
    const pid_t Pid = fork();
    if (Pid < 0) Fail("fork failed");
    if (Pid == 0) {
        // Wine's own chatter stays out of the figures.
        const int Null = open("/dev/null", O_RDWR);
        dup2(Null, 0);
        dup2(Null, 1);
        dup2(Null, 2);
        execvp(Command[0], Command.data());
        _exit(127);
    }
    return Pid;
}

int RunPaint(const TOptions& Options) {
    if (Options.Points.empty() || Options.Title.empty()) Fail("paint needs --title and --point");
    const TDisplay Screen;
    const auto AllPainted = [&] {
        for (const TProbePoint& P : Options.Points) {
            const TPoint At{Options.Origin.X + P.At.X, Options.Origin.Y + P.At.Y};
            if (Screen.PixelAt(At) != P.Rgb) return false;
        }
        return true;
    };
    // A window left from an earlier run would be timed as painted at once.
    if (AllPainted()) Fail("the points show their colours before the start");

    const TClock::time_point Start = TClock::now();
    const pid_t Pid = Launch(Options.Command);
    long Polls = 0;
    double PollingMs = 0;
    double PaintedMs = 0;
    double CpuMs = 0;
    for (;;) {
        const TClock::time_point Poll = TClock::now();
        const bool Painted = AllPainted();
        ++Polls;
        PollingMs += MsSince(Poll);
        if (Painted) {
            PaintedMs = std::chrono::duration<double, std::milli>(Poll - Start).count();
            // Read at once: the program goes on working after its paint (activation, its
            // idle time), and a read even a few milliseconds later would count that too.
            CpuMs = CpuMsOf(Pid);
            break;
        }
        int WaitStatus = 0;
        if (waitpid(Pid, &WaitStatus, WNOHANG) == Pid) Fail("the program ended before it painted");
        if (MsSince(Start) > Options.TimeoutMs) {
            kill(Pid, SIGKILL);
            for (const TProbePoint& P : Options.Points)
                std::fprintf(
                    stderr, "paint_probe: (%d,%d) shows %06lx, not %06lx\n", P.At.X, P.At.Y,
                    Screen.PixelAt({Options.Origin.X + P.At.X, Options.Origin.Y + P.At.Y}), P.Rgb);
            Fail("timed out waiting for the paint");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::optional<TWindowBox> Box = Screen.FindViewable(Options.Title);
    if (!Box || Box->X != Options.Origin.X || Box->Y != Options.Origin.Y) {
        kill(Pid, SIGKILL);
        Fail("the colours appeared, but not in the window with that title");
    }
    std::printf("paint_ms=%.1f pid=%d polls=%ld poll_us=%.0f cpu_ms=%.1f\n", PaintedMs,
                static_cast<int>(Pid), Polls, 1000 * PollingMs / static_cast<double>(Polls), CpuMs);
    return 0;
}

int RunExit(const TOptions& Options) {
    const TClock::time_point Start = TClock::now();
    const pid_t Pid = Launch(Options.Command);
    int WaitStatus = 0;
    for (;;) {
        const pid_t Done = waitpid(Pid, &WaitStatus, WNOHANG);
        if (Done == Pid) break;
        if (Done < 0 && errno != EINTR) Fail("waitpid failed");
        if (MsSince(Start) > Options.TimeoutMs) {
            kill(Pid, SIGKILL);
            Fail("timed out waiting for the program to end");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const int Code = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
    std::printf("exit_ms=%.1f code=%d\n", MsSince(Start), Code);
    return 0;
}

int RunFind(const TOptions& Options) {
    const TDisplay Screen;
    const std::optional<TWindowBox> Box = Screen.FindViewable(Options.Title);
    if (!Box) return 1;
    std::printf("%d %d %d %d\n", Box->X, Box->Y, Box->W, Box->H);
    return 0;
}

} // namespace

int main(int Argc, char** Argv) {
    if (Argc < 2) Fail("usage: paint_probe paint|exit|find [options] [-- command...]");
    const std::string Mode = Argv[1];
    const TOptions Options = ParseOptions(Argc, Argv);
    if (Mode == "paint") return RunPaint(Options);
    if (Mode == "exit") return RunExit(Options);
    if (Mode == "find") return RunFind(Options);
    Fail("the mode is paint, exit or find");
}
