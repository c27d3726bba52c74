"""Private X displays, each with a Russian wine prefix and a wineserver of its own, kept up
while a command runs: the one recipe of the test scripts and the benchmarks.

    python3 winesession.py [--displays N] [--no-wine] -- COMMAND [ARGUMENT...]

Each display is an Xvfb that picks a free number itself (-displayfd), so that runs beside
each other never share one. Its prefix is booted once and cloned for the other displays
(wine.py). The server of each prefix is started before COMMAND and stays up until COMMAND
has ended: a program never starts while the server of the one before it shuts down, and the
system processes that wine starts beside the first program hold no test's output open.

COMMAND runs on display 1, with its prefix and locale (DISPLAY, WINEPREFIX, LC_ALL; --no-wine
gives only DISPLAY), and with TSVETOGAD_SESSION naming a directory that holds, for display
n, the file n.env of that environment, one NAME=VALUE a line, and resources.json, which
hands the displays out to ctest one test at a time (tests/ui/wine-on-display.sh reads both).
Afterwards only this session's servers and displays are ended, and its directory removed.
The exit status is COMMAND's.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import wine as winelib
from xsession import XServer

SESSION_VARIABLE = "TSVETOGAD_SESSION"
_COMMAND_VARIABLES = ("DISPLAY", "WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES", "LC_ALL", "LANG",
                      "LOCPATH")


def _write_env(path, env):
    with open(path, "w", encoding="utf-8") as out:
        for name, value in sorted(env.items()):
            if "\n" in value:
                raise ValueError("%s holds a line break" % name)
            out.write("%s=%s\n" % (name, value))


class Session:
    def __init__(self, displays, with_wine):
        self.root = tempfile.mkdtemp(prefix="tsvetogad-session.")
        self.servers = []
        self.wines = []
        self.envs = []
        try:
            for n in range(1, displays + 1):
                self.servers.append(XServer(os.path.join(self.root, "xvfb-%d.log" % n),
                                            russian_keyboard=False))
            template = None
            for n, server in enumerate(self.servers, 1):
                env = {"DISPLAY": server.display}
                if with_wine:
                    wine = winelib.Wine(os.path.join(self.root, "wine-%d" % n),
                                        locale_directory=self.root)
                    wine.make(server.display, template=template or "")
                    template = template or wine.prefix
                    wine.start_server(server.display, linger=None)
                    self.wines.append(wine)
                    env = {name: wine.environment(server.display)[name]
                           for name in wine.own_variables()}
                    # Wine's errors, such as a window it could not make, in the output
                    # of a test that fails; its other messages stay out.
                    env["WINEDEBUG"] = "-all,err+all"
                self.envs.append(env)
                _write_env(os.path.join(self.root, "%d.env" % n), env)
            groups = [{"id": str(n), "slots": 1} for n in range(1, displays + 1)]
            with open(os.path.join(self.root, "resources.json"), "w") as out:
                json.dump({"version": {"major": 1, "minor": 0},
                           "local": [{"displays": groups}]}, out)
        except BaseException:
            self.close()
            raise

    def run(self, command):
        # The command runs in the prefix's locale, for the programs it starts there under
        # wine, but keeps its home: a compiler cache lives there.
        env = dict(os.environ, **{name: value for name, value in self.envs[0].items()
                                  if name in _COMMAND_VARIABLES})
        env[SESSION_VARIABLE] = self.root
        process = subprocess.Popen(command, env=env)
        # A signal to the session reaches the command first; the session then cleans up.
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(number, lambda signum, frame: process.send_signal(signum))
        return process.wait()

    def close(self):
        for wine in self.wines:
            wine.stop_server()
        for server in self.servers:
            server.stop()
        shutil.rmtree(self.root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--displays", type=int, default=1)
    parser.add_argument("--no-wine", action="store_true", help="only the displays")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    command = arguments.command[1:] if arguments.command[:1] == ["--"] else arguments.command
    if not command or arguments.displays < 1:
        parser.error("a command to run, and one display or more")
    try:
        session = Session(arguments.displays, not arguments.no_wine)
    except (RuntimeError, subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
        output = getattr(error, "output", None) or getattr(error, "stderr", None)
        sys.exit("winesession: the displays and wine could not be set up: %s%s" % (
            error, "\n" + output.decode(errors="replace") if output else ""))
    try:
        status = session.run(command)
    finally:
        session.close()
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
