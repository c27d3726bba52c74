"""Orca, the screen reader of the Linux desktop, reading the game on the test's X display.

Orca runs in a session bus of its own, where the game is started too, so that both meet
on the same accessibility bus. Its speech goes through speech-dispatcher and espeak-ng to
an ALSA device that drops every sound: with no sound device at all speech-dispatcher would
hang at the first word. What Orca says is read from its debug log, whose "SPEECH OUTPUT"
lines hold each text it sent to speech; Orca opens that log block-buffered, so it runs here
through a launcher that opens it line by line.

Orca refuses to start beside another Orca of the same user, and its --replace kills the
others, wherever they run: each Orca here runs in a process namespace of its own (unshare,
as root), where it meets no other, and ends with everything it started when the test's
launcher ends.
"""

import os
import re
import select
import shutil
import subprocess
import textwrap

from xsession import TIMEOUT, die_with_parent, wait_until

ORCA = "/usr/bin/orca"
# Orca and its accessibility bindings are Debian's, for Debian's own Python.
SYSTEM_PYTHON = "/usr/bin/python3"

LAUNCHER = textwrap.dedent("""\
    import builtins, runpy, sys
    log = sys.argv[1]
    plain_open = builtins.open
    def line_by_line(file, mode="r", buffering=-1, *rest, **named):
        if file == log and "w" in mode:
            buffering = 1
        return plain_open(file, mode, buffering, *rest, **named)
    builtins.open = line_by_line
    sys.argv = ["orca", "--debug-file", log]
    runpy.run_path(%r, run_name="__main__")
    """) % ORCA

# A line of the log: "... SPEECH OUTPUT: 'Цветогад.'{'established': False}".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{'established'.*$", re.MULTILINE)


def available():
    """Why Orca cannot run here, or None when it can."""
    for path in (ORCA, SYSTEM_PYTHON, "/usr/bin/speech-dispatcher", "/usr/bin/espeak-ng"):
        if not os.path.exists(path):
            return "%s is not installed (scripts/setup.sh test installs it)" % path
    return None


class ScreenReader:
    """Orca on display, its files and its session bus in directory."""

    def __init__(self, display, directory):
        self.directory = directory
        # A log left by an earlier run would be read as this Orca's.
        shutil.rmtree(directory, ignore_errors=True)
        home = os.path.join(directory, "home")
        runtime = os.path.join(directory, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\n")
        self.log_path = os.path.join(directory, "orca.log")
        self._output = open(os.path.join(directory, "orca.out"), "wb")
        self.env = dict(os.environ, DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"), LC_ALL="C.UTF-8")
        self.env.pop("DBUS_SESSION_BUS_PID", None)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        # The bus, and the accessibility bus that it starts, take the test's own home and
        # runtime folder: the accessibility bus's socket lies there, never where another run
        # or the desktop's own reader has theirs.
        self._bus = self._start_bus()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        # Orca refuses to start beside another Orca of the same user, so it runs where it
        # sees only its own processes; a user other than root needs a user namespace for that.
        own_processes = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
        if os.geteuid() != 0:
            own_processes.insert(1, "--map-current-user")
        self._orca = subprocess.Popen(
            own_processes + [SYSTEM_PYTHON, "-c", LAUNCHER, self.log_path], env=self.env,
            cwd=directory, stdout=self._output, stderr=subprocess.STDOUT,
            preexec_fn=die_with_parent)
        # Orca speaks before it listens to the programs: it is ready once it has started
        # taking their events.
        wait_until(self._listening, self._not_ready)
        # Where the folder's path is too long for a socket, the bus takes a fresh one of its
        # own in /tmp; never the shared one of the user's.
        address = self._accessibility_bus()
        shared = [os.path.join(os.path.expanduser("~"), ".cache", "at-spi")]
        if os.environ.get("XDG_RUNTIME_DIR"):
            shared.append(os.path.join(os.environ["XDG_RUNTIME_DIR"], "at-spi"))
        if any(place in address for place in shared):
            raise AssertionError("the accessibility bus is the user's own: " + address)

    def _log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def _listening(self):
        if self._orca.poll() is not None:
            raise AssertionError(self._not_ready())
        return "ORCA: Starting registry" in self._log()

    def _not_ready(self):
        with open(os.path.join(self.directory, "orca.out"), "rb") as f:
            printed = f.read().decode(errors="replace")[-2000:]
        return "Orca to take the programs' events; it printed: %s" % (printed or "nothing")

    def _accessibility_bus(self):
        """The address of the accessibility bus that the session bus hands out."""
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env, check=True,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TIMEOUT)
        return reply.stdout.decode(errors="replace").strip()

    def _start_bus(self):
        readable, writable = os.pipe()
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=%d" % writable],
            pass_fds=(writable,), env=self.env, stdout=subprocess.DEVNULL, stderr=self._output,
            preexec_fn=die_with_parent)
        os.close(writable)
        address = b""
        while not address.endswith(b"\n"):
            ready, _, _ = select.select([readable], [], [], TIMEOUT)
            chunk = os.read(readable, 256) if ready else b""
            if not chunk:
                bus.kill()
                raise RuntimeError("dbus-daemon did not tell its address")
            address += chunk
        os.close(readable)
        self.bus_address = address.decode().strip()
        return bus

    def spoken(self):
        """Every text Orca has sent to speech so far, in order."""
        return [m.group(1) for m in SPOKEN.finditer(self._log())]

    def wait_for_speech(self, condition, what, after=0):
        """Waits until a text spoken after the first `after` ones fulfils condition; gives its
        index among all spoken texts."""
        def found():
            for index, text in enumerate(self.spoken()[after:], after):
                if condition(text):
                    return index + 1  # never 0, which would read as not found
            return None
        return wait_until(found, lambda: "Orca to speak %s; it spoke: %r" % (
            what, self.spoken()[after:])) - 1

    def keys_taken(self):
        """How many key presses and releases Orca has taken so far."""
        return self._log().count("vvvvv PROCESS ATSPI_KEY_")

    def stop(self):
        # Orca's namespace ends with Orca, speech-dispatcher and its voices with it.
        for process in (self._orca, self._bus):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._output.close()
