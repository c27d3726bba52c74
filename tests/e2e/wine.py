"""A private wine for the Windows build, set up as on a Russian Windows.

The prefix is made once for a run of the tests, and cloned when a prefix made before is
given in TSVETOGAD_WINE_TEMPLATE (the registry is copied, the system's files are linked: the
programs never write them). While one X display is played on, one wineserver stays up, so
that a program never starts while the server of the one before shuts down. The system
processes that wine starts beside the first program (the desktop among them) are started
with the server, before any program under test, and belong to that display, so the next
display gets a server of its own.

The locale ru_RU.UTF-8 makes wine's ANSI code page 1251 and its decimal separator a comma,
and lets wine encode Cyrillic file names; where the system lacks it, a private copy is made
with localedef.

Run as a script, it makes a prefix to clone: python3 wine.py <directory> makes
<directory>/prefix.
"""

import ctypes
import os
import select
import shutil
import subprocess
import sys

from xsession import TIMEOUT


def _fix_address_layout():
    """Debian's wine64 has no preloader to hold the addresses a Windows process needs
    before the C library takes memory: the loader lies at 0x7d000000, and Linux starts its
    heap at a random place up to 1 GiB above it, now and then over the shared user data at
    0x7ffe0000, and the program dies at once with "failed to map the shared user data".
    Without address randomisation, for this process and every program it starts, the heap
    begins right after the loader."""
    addr_no_randomize = 0x0040000
    libc = ctypes.CDLL(None, use_errno=True)
    current = libc.personality(0xFFFFFFFF)
    if current != -1 and not current & addr_no_randomize:
        libc.personality(current | addr_no_randomize)


_fix_address_layout()


def _first_existing(*candidates):
    return next((c for c in candidates if c and os.path.exists(c)), None)


# Debian keeps wine64 and its server out of PATH.
LOADER = _first_existing(shutil.which("wine64"), "/usr/lib/wine/wine64")
SERVER = _first_existing(shutil.which("wineserver"), "/usr/lib/wine/wineserver",
                         "/usr/lib/wine/wineserver64")
TEMPLATE_VARIABLE = "TSVETOGAD_WINE_TEMPLATE"
_KEEPER_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktopkeeper.c")
_CROSS_COMPILER = _first_existing(shutil.which("x86_64-w64-mingw32-gcc"),
                                  shutil.which("x86_64-w64-mingw32-gcc-posix"))
# The files of the prefix that are copied when it is cloned: the registry and the marker of
# the wine version it was made by. Everything else under drive_c/windows is linked.
_COPIED = ("system.reg", "user.reg", "userdef.reg", ".update-timestamp")
# Long enough for the next program of a test to start, short enough to go soon after a test
# run that was killed.
_SERVER_LINGER = 60


def cross_compile(source, target, *libraries):
    """Builds a Windows program of the tests' own from one C file, linked with libraries in
    the order given."""
    if _CROSS_COMPILER is None:
        raise RuntimeError("no mingw-w64 compiler to build %s" % source)
    subprocess.run([_CROSS_COMPILER, "-O2", "-mwindows", "-o", target, source] +
                   ["-l" + library for library in libraries], check=True, timeout=10 * TIMEOUT)


def russian_locale(directory):
    """The environment for a Russian UTF-8 locale, made under directory when missing."""
    settings = {"LC_ALL": "ru_RU.UTF-8", "LANG": "ru_RU.UTF-8"}
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if any(name.lower().replace("-", "") == "ru_ru.utf8" for name in available):
        return settings
    private = os.path.join(directory, "locale")
    if not os.path.isdir(os.path.join(private, "ru_RU.UTF-8")):
        os.makedirs(private, exist_ok=True)
        # Exit status 1 only warns; the locale is there all the same.
        result = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8",
                                 os.path.join(private, "ru_RU.UTF-8")], capture_output=True)
        if result.returncode not in (0, 1):
            raise RuntimeError("localedef failed: " + result.stderr.decode(errors="replace"))
    return dict(settings, LOCPATH=private)


class Wine:
    """One prefix under root, with a home of its own: wine links the prefix's user folders
    to the home's, and nothing of the tests may land in the real one. The private locale,
    where one is needed, is made under locale_directory, by default root."""

    def __init__(self, root, locale_directory=None):
        if not LOADER or not SERVER:
            raise RuntimeError("wine64 and wineserver are needed (scripts/setup.sh windows)")
        self.root = root
        self.prefix = os.path.join(root, "prefix")
        home = os.path.join(root, "home")
        os.makedirs(home, exist_ok=True)
        self.env = dict(os.environ, WINEPREFIX=self.prefix, HOME=home, WINEDEBUG="-all",
                        # No menu entries of the host's desktop for the shortcuts made inside.
                        WINEDLLOVERRIDES="winemenubuilder.exe=d",
                        **russian_locale(locale_directory or root))
        self._serving = False

    def environment(self, display):
        return dict(self.env, DISPLAY=display)

    def make(self, display, template=None):
        """A fresh prefix: a clone of template when there is one, else booted anew; with
        template None, the one TSVETOGAD_WINE_TEMPLATE names, if any."""
        shutil.rmtree(self.prefix, ignore_errors=True)
        if template is None:
            template = os.environ.get(TEMPLATE_VARIABLE)
        if template and os.path.isfile(os.path.join(template, "system.reg")):
            self._clone(template)
            return
        self._boot(display)

    def _boot(self, display):
        env = self.environment(display)
        subprocess.run([LOADER, "wineboot", "--init"], env=env, capture_output=True,
                       check=True, timeout=10 * TIMEOUT)
        # Xvfb runs no window manager. Windows that wine leaves to one wait for it at every
        # hiding; unmanaged, wine draws their frames itself, as Windows does.
        subprocess.run([LOADER, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed",
                        "/d", "N", "/f"], env=env, capture_output=True, check=True,
                       timeout=TIMEOUT)
        # The first server is left to end: one kept up from the start goes on with two
        # service managers, and COM then waits ten seconds in every program.
        subprocess.run([SERVER, "-w"], env=env, check=True, timeout=10 * TIMEOUT)

    def _clone(self, template):
        os.makedirs(self.prefix)
        for name in _COPIED:
            if os.path.exists(os.path.join(template, name)):
                shutil.copy2(os.path.join(template, name), self.prefix)
        shutil.copytree(os.path.join(template, "dosdevices"),
                        os.path.join(self.prefix, "dosdevices"), symlinks=True)
        drive = os.path.join(template, "drive_c")
        for entry in os.listdir(drive):
            source, target = os.path.join(drive, entry), os.path.join(self.prefix, "drive_c", entry)
            if entry == "windows":
                shutil.copytree(source, target, symlinks=True, copy_function=os.link)
            else:
                shutil.copytree(source, target, symlinks=True)

    def start_server(self, display, linger=_SERVER_LINGER):
        """Starts the prefix's server, to stay up linger seconds after its last program, or
        until stop_server with linger None; a server kept up so also keeps its desktop
        (desktopkeeper.c)."""
        option = "-p" if linger is None else "-p%d" % linger
        subprocess.run([SERVER, option], env=self.environment(display), check=True,
                       timeout=TIMEOUT)
        self._serving = True
        # The first program on a server starts wine's system processes beside it (the
        # desktop, the service manager, the device manager), which take seconds to come up
        # on a busy machine, stay, and inherit its output. Started here by a program that
        # runs to its end, on output of their own, they neither race a program under test
        # for the screen nor hold a pipe of its open.
        log = os.path.join(self.root, "server.log")
        started = self.run(display, "reg", "query", r"HKCU\Software\Wine\X11 Driver",
                           timeout=10 * TIMEOUT, log=log)
        if started.returncode != 0:
            with open(log, "rb") as printed:
                raise RuntimeError("wine did not start on %s (exit status %d): %s" % (
                    display, started.returncode, printed.read().decode(errors="replace")))
        if linger is None:
            self._keep_desktop(display, log)

    def _keep_desktop(self, display, log):
        keeper = self.build_helper(_KEEPER_SOURCE, ["-mwindows"])
        # Ended with every process of the prefix by stop_server. Its word that it holds the
        # desktop comes on a pipe; what wine prints beside it goes to the server's log.
        with open(log, "ab") as output:
            keeper_process = subprocess.Popen(
                [LOADER, keeper], env=self.environment(display), stdin=subprocess.DEVNULL,
                stdout=subprocess.PIPE, stderr=output)
        # A keeper stuck in wine's start would otherwise hold the run for good.
        answered, _, _ = select.select([keeper_process.stdout], [], [], 10 * TIMEOUT)
        ready = keeper_process.stdout.readline() if answered else b""
        keeper_process.stdout.close()
        if ready.strip() != b"ready":
            status = keeper_process.poll()
            if status is None:
                keeper_process.kill()
                keeper_process.wait()
            raise RuntimeError("the desktop keeper did not start on %s (%s); see %s" % (
                display, "no word in %d s" % (10 * TIMEOUT) if status is None
                else "exit status %r" % status, log))

    def build_helper(self, source, options=(), libraries=()):
        """Compiles a helper program of the tests for the prefix; gives its path."""
        program = os.path.join(self.root, os.path.splitext(os.path.basename(source))[0] + ".exe")
        if _CROSS_COMPILER is None:
            raise RuntimeError("no mingw-w64 compiler to build %s" % source)
        subprocess.run([_CROSS_COMPILER, "-O2", *options, "-o", program, source, *libraries],
                       check=True, timeout=10 * TIMEOUT)
        return program

    # What a program of the prefix needs in its environment, beside DISPLAY.
    OWN_VARIABLES = ("WINEPREFIX", "HOME", "WINEDEBUG", "WINEDLLOVERRIDES", "LC_ALL", "LANG",
                     "LOCPATH")

    def own_variables(self):
        return ["DISPLAY"] + [name for name in self.OWN_VARIABLES if name in self.env]

    def stop_server(self):
        """Ends the server and every wine process of the prefix with it."""
        if self._serving:
            subprocess.run([SERVER, "-k"], env=self.env, capture_output=True, timeout=TIMEOUT)
            subprocess.run([SERVER, "-w"], env=self.env, capture_output=True, timeout=TIMEOUT)
            self._serving = False

    def run(self, display, *arguments, timeout=TIMEOUT, log=None):
        """Runs a program of the prefix (reg, winepath, an installer) to its end, its output
        captured, or written to the file log. The first program on a server should write to
        a file: the system processes that wine starts beside it inherit its output, and a
        pipe that they hold open keeps the run waiting until they end."""
        if log is None:
            return subprocess.run([LOADER, *arguments], env=self.environment(display),
                                  capture_output=True, timeout=timeout)
        with open(log, "ab") as output:
            return subprocess.run([LOADER, *arguments], env=self.environment(display),
                                  stdout=output, stderr=subprocess.STDOUT, timeout=timeout)

    def unix_path(self, display, windows_path):
        result = self.run(display, "winepath", "-u", windows_path)
        if result.returncode != 0:
            raise RuntimeError("winepath failed for %r" % windows_path)
        return result.stdout.decode("utf-8").strip()


def make_template(root):
    """Boots the prefix root/prefix for the clones; gives its path."""
    from xsession import XServer
    os.makedirs(root, exist_ok=True)
    server = XServer(os.path.join(root, "xvfb.log"))
    try:
        wine = Wine(root)
        wine.make(server.display, template="")
    finally:
        server.stop()
    return wine.prefix


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: %s <directory>: makes <directory>/prefix to clone" % sys.argv[0])
    print(make_template(os.path.abspath(sys.argv[1])))
