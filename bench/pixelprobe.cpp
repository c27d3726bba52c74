// Watches one pixel of a program's window on an X display, the way a player's eye
// would, and times what it sees against its own clock:
//
//   pixelprobe start [options] -- PROGRAM [ARGS...]
//       starts PROGRAM and prints "PID MS" as soon as one of its windows is mapped
//       and shows --colour at the point --at of its client area: the time from the
//       process's start to its window shown and painted. It then waits for PROGRAM
//       to end, so whoever started the probe can measure the running program and
//       end it by its PID.
//
//   pixelprobe press [options] --pid PID
//       focuses PID's window and, --count times, waits until the point shows
//       --colour (the neutral square), sends --key through XTest, and prints
//       "COLOUR PAINT_MS NEUTRAL_MS": the colour that appeared, when it appeared
//       and when the point was back to --colour, both from the moment the key
//       was sent. A last line "# step MS" tells the mean time between two looks
//       at the pixel while it waited: how finely it saw.
//
//   pixelprobe idle [options] --period MS
//       waits --count times in poll() for MS milliseconds with nothing to wake it,
//       as an event loop waits for its next timer, and prints how late each wait
//       ended: what the kernel adds to such a wait on this machine.
//
// Options: --at X,Y (client coordinates, default 300,200), --colour RRGGBB
// (default c8c8c8), --client-width W and --client-height H (default 624 and 463:
// the client area lies at the bottom of the window, below its menu bar, inside a
// frame as wide at the left, the right and the bottom; a Qt window without a window
// manager has none, a window of wine draws its own), --interval-us N (between two
// looks at the pixel, default 1000), --count N (default 20), --key KEYSYM (default
// 1), --timeout-ms N (default 70000).
//
// A time is taken when the reply with the pixel arrives, so a change is seen at
// most one interval plus one round trip after the X server drew it.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int x = 300;
    int y = 200;
    unsigned long colour = 0xc8c8c8;
    int clientWidth = 624;
    int clientHeight = 463;
    std::chrono::microseconds interval{1000};
    int count = 20;
    std::string key = "1";
    std::chrono::milliseconds timeout{70000};
    pid_t pid = 0;
    int period = 1000;
    std::vector<char*> program;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "pixelprobe: %s\n", message.c_str());
    std::exit(2);
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Options parse(int argc, char* argv[], int first) {
    Options options;
    for (int i = first; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--") {
            options.program.assign(argv + i + 1, argv + argc);
            break;
        }
        if (i + 1 >= argc) {
            fail("missing value for " + std::string(name));
        }
        const char* value = argv[++i];
        if (name == "--at") {
            if (std::sscanf(value, "%d,%d", &options.x, &options.y) != 2) {
                fail("--at wants X,Y");
            }
        } else if (name == "--colour") {
            options.colour = std::strtoul(value, nullptr, 16);
        } else if (name == "--client-width") {
            options.clientWidth = std::atoi(value);
        } else if (name == "--client-height") {
            options.clientHeight = std::atoi(value);
        } else if (name == "--interval-us") {
            options.interval = std::chrono::microseconds(std::atol(value));
        } else if (name == "--count") {
            options.count = std::atoi(value);
        } else if (name == "--key") {
            options.key = value;
        } else if (name == "--timeout-ms") {
            options.timeout = std::chrono::milliseconds(std::atol(value));
        } else if (name == "--period") {
            options.period = std::atoi(value);
        } else if (name == "--pid") {
            options.pid = pid_t(std::atol(value));
        } else {
            fail("unknown option " + std::string(name));
        }
    }
    return options;
}

class Screen {
public:
    Screen() : display_(XOpenDisplay(nullptr)) {
        if (!display_) {
            fail("cannot open the display");
        }
        // A window may go between the listing of the root's children and the
        // question about it; the failed call says so, and the probe carries on.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        root_ = DefaultRootWindow(display_);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    }
    ~Screen() { XCloseDisplay(display_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Display* display() const { return display_; }

    // A mapped top-level window of the process at least as high as its client
    // area. Without a window manager every top-level window is a child of the root.
    std::optional<Window> windowOf(pid_t pid, int clientHeight) const {
        Window rootReturn, parent;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
            return std::nullopt;
        }
        std::optional<Window> found;
        for (unsigned i = count; i-- > 0 && !found;) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.height >= clientHeight &&
                pidOf(children[i]) == pid) {
                found = children[i];
            }
        }
        if (children) {
            XFree(children);
        }
        return found;
    }

    // The screen position of a point of the window's client area. A frame's sides and
    // bottom are equally wide, so what the window is wider than its client area tells
    // them; the caption and the menu bar take the rest of the height.
    std::optional<std::pair<int, int>> clientPoint(Window window, const Options& options) const {
        XWindowAttributes attributes;
        Window child;
        int x = 0, y = 0;
        if (!XGetWindowAttributes(display_, window, &attributes) ||
            !XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child)) {
            return std::nullopt;
        }
        const int border = std::max(0, (attributes.width - options.clientWidth) / 2);
        return std::pair{x + border + options.x,
                         y + attributes.height - border - options.clientHeight + options.y};
    }

    unsigned long pixel(std::pair<int, int> at) const {
        XImage* image = XGetImage(display_, root_, at.first, at.second, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            return ~0ul;
        }
        const unsigned long value = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return value;
    }

private:
    pid_t pidOf(Window window) const {
        Atom type;
        int format;
        unsigned long items, remaining;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &remaining, &data) == Success &&
            data && format == 32 && items == 1) {
            pid = pid_t(*reinterpret_cast<unsigned long*>(data));
        }
        if (data) {
            XFree(data);
        }
        return pid;
    }

    Display* display_;
    Window root_;
    Atom pidAtom_;
};

// How finely the probe sees: the mean time from one look at the pixel to the next.
struct Resolution {
    long looks = 0;
    Clock::duration watched{};
    double stepMs() const {
        return looks ? std::chrono::duration<double, std::milli>(watched).count() / double(looks)
                     : 0.0;
    }
};

// Looks again and again until seen() holds; false when the time is up.
template <typename Seen>
bool pollUntil(const Options& options, Clock::time_point start, Seen seen,
               Resolution* resolution = nullptr) {
    const Clock::time_point first = Clock::now();
    long looks = 1;
    bool found = true;
    while (!seen()) {
        if (Clock::now() - start > options.timeout) {
            found = false;
            break;
        }
        std::this_thread::sleep_for(options.interval);
        ++looks;
    }
    if (resolution && looks > 1) {
        resolution->looks += looks - 1;
        resolution->watched += Clock::now() - first;
    }
    return found;
}

int start(const Options& options) {
    if (options.program.empty()) {
        fail("start wants -- PROGRAM");
    }
    Screen screen;
    std::vector<char*> arguments = options.program;
    arguments.push_back(nullptr);

    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        fail(std::string("cannot start ") + arguments[0]);
    }
    const bool painted = pollUntil(options, started, [&] {
        const std::optional<Window> window = screen.windowOf(pid, options.clientHeight);
        if (!window) {
            return false;
        }
        const auto at = screen.clientPoint(*window, options);
        return at && screen.pixel(*at) == options.colour;
    });
    const double elapsed = millisecondsSince(started);
    if (!painted) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        fail("the window never showed the colour");
    }
    std::printf("%d %.3f\n", int(pid), elapsed);
    std::fflush(stdout);
    waitpid(pid, nullptr, 0);
    return 0;
}

int press(const Options& options) {
    Screen screen;
    Display* display = screen.display();
    const std::optional<Window> window = screen.windowOf(options.pid, options.clientHeight);
    if (!window) {
        fail("no window of process " + std::to_string(options.pid));
    }
    const auto at = screen.clientPoint(*window, options);
    const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(options.key.c_str()));
    if (!at || key == 0) {
        fail("no place to look at or no key to press");
    }
    // Without a window manager nobody else gives the window the keyboard.
    XSetInputFocus(display, *window, RevertToParent, CurrentTime);
    XSync(display, False);

    // A pause of its own before each press, so the presses keep no step with
    // anything periodic in the X server or the program.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pauseMs(100, 300);
    const auto neutral = [&] { return screen.pixel(*at) == options.colour; };
    Resolution resolution;
    for (int i = 0; i < options.count; ++i) {
        if (!pollUntil(options, Clock::now(), neutral)) {
            fail("the square never turned neutral before a press");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));

        const Clock::time_point sent = Clock::now();
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
        unsigned long shown = options.colour;
        const auto coloured = [&] { return (shown = screen.pixel(*at)) != options.colour; };
        if (!pollUntil(options, sent, coloured, &resolution)) {
            fail("the key press painted nothing");
        }
        const double painted = millisecondsSince(sent);
        if (!pollUntil(options, sent, neutral, &resolution)) {
            fail("the square never turned neutral after a press");
        }
        const double ended = millisecondsSince(sent);
        std::printf("%06lx %.3f %.3f\n", shown, painted, ended);
        std::fflush(stdout);
    }
    std::printf("# step %.3f\n", resolution.stepMs());
    return 0;
}

int idle(const Options& options) {
    for (int i = 0; i < options.count; ++i) {
        const Clock::time_point start = Clock::now();
        poll(nullptr, 0, options.period);
        std::printf("%.3f\n", millisecondsSince(start) - options.period);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "start") {
        return start(parse(argc, argv, 2));
    }
    if (mode == "press") {
        return press(parse(argc, argv, 2));
    }
    if (mode == "idle") {
        return idle(parse(argc, argv, 2));
    }
    std::fprintf(stderr,
                 "usage: pixelprobe start [options] -- PROGRAM [ARGS...]\n"
                 "       pixelprobe press [options] --pid PID\n"
                 "       pixelprobe idle [options] --period MS\n");
    return 2;
}
