"""The Windows packages as a player gets them: the portable archive unpacked and played, and
the installer under wine: what its manifest asks for, a silent install for the player alone,
the installed game played from its shortcut and from its program, an install over an earlier
one, an install and an uninstall while the game runs, an install into a folder of the
player's and into a second one, the uninstaller, the quiet uninstall command that the entry
in Add/Remove Programs registers, and the pages of both as a player goes through them.

The packages are the ones cpack made in the folder TSVETOGAD_PACKAGES; the program given is
the build's tsvetogad.exe, which both must carry unchanged. TSVETOGAD_VERSION and
TSVETOGAD_PUBLISHER are the packages' version and publisher, as the build names them.
"""

import glob
import os
import re
import shutil
import subprocess
import xml.etree.ElementTree as ElementTree
import zipfile

import gamecase
import shelllink
import wine as winelib
from game import CHAMPIONS_TITLE, PROMPT_TITLE, Game
from xsession import TIMEOUT, wait_until

NAME = "Цветогад"
UNINSTALL_KEY = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tsvetogad"
# What the installer puts in the program's folder, beside the table.
INSTALLED_FILES = ["LICENSE.txt", "THIRD-PARTY.txt", "Uninstall.exe", "tsvetogad.exe"]
TABLE_SIZE = 50 * 26
# The exit code of an installer or uninstaller that a running game stopped.
STOPPED = 2
PROBE_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "win32probe.c")
# A table the player has played for: one name on the tab "20", the other 49 rows blank.
PLAYERS_TABLE = "Вася".encode("cp1251").ljust(20) + b"95".ljust(6) + b" " * 26 * 49
PLAYERS_DIARY = ("\ufeffДата и время;Режим;Ограничение;Время показа, с;Попыток;Угадано\r\n"
                 "2026-12-24 22:48:17;Будущее;20;3;20;11\r\n").encode("utf-8")


def package(pattern):
    found = glob.glob(os.path.join(os.environ["TSVETOGAD_PACKAGES"], pattern))
    if len(found) != 1:
        raise AssertionError("one package %s expected, found %r" % (pattern, found))
    return found[0]


def built_program():
    with open(gamecase.PROGRAM.path, "rb") as f:
        return f.read()


def files_under(directory):
    return sorted(os.path.relpath(os.path.join(root, name), directory)
                  for root, _, names in os.walk(directory) for name in names)


class PackageTestCase(gamecase.GameTestCase):
    """No game is started for a test: each starts its own copy where it means to."""

    def setUp(self):
        self.directory = os.path.join(gamecase.SCRATCH, self.id().split(".", 1)[-1])
        shutil.rmtree(self.directory, ignore_errors=True)
        os.makedirs(self.directory)

    def play_and_save_the_table(self, folder, program):
        """Starts program in folder, opens the champions table from the menu and saves it
        with "Хорошо", as a player looking at the table does."""
        game = Game(self.desktop, gamecase.PROGRAM, folder, program, log_directory=self.directory)
        try:
            game.open_champions()
            champions = self.desktop.wait_for_window(CHAMPIONS_TITLE)
            self.desktop.focus(champions)
            self.desktop.key("Return")
            self.desktop.wait_until_gone(champions)
            records = os.path.join(folder, "BestRes.dat")
            wait_until(lambda: os.path.isfile(records) and os.path.getsize(records) == TABLE_SIZE,
                       "the table of 50 records in " + folder)
        finally:
            game.stop()


class PortableArchive(PackageTestCase):
    def setUp(self):
        super().setUp()
        self.archive = package("*.zip")
        self.top = os.path.basename(self.archive)[:-len(".zip")]

    def test_holds_the_program_its_licences_and_the_read_me_and_nothing_else(self):
        with zipfile.ZipFile(self.archive) as archive:
            files = sorted(i.filename for i in archive.infolist() if not i.is_dir())
            folders = [i.filename for i in archive.infolist() if i.is_dir()]
            self.assertEqual(files, [self.top + "/" + name for name in (
                "LICENSE.txt", "THIRD-PARTY.txt", "readme.txt", "tsvetogad.exe")])
            self.assertIn(folders, ([], [self.top + "/"]))
            self.assertEqual(archive.read(self.top + "/tsvetogad.exe"), built_program())
            readme = archive.read(self.top + "/readme.txt")
        # What Notepad shows right on any Windows: UTF-8 behind its byte order mark, lines
        # ended by CR LF.
        self.assertTrue(readme.startswith(b"\xef\xbb\xbf"), "a byte order mark")
        text = readme[3:].decode("utf-8")
        self.assertEqual(text.count("\n"), text.count("\r\n"), "every line ends in CR LF")
        self.assertIn("BestRes.dat", text)
        self.assertIn("Как играть", text)

    def test_unpacked_game_keeps_its_table_beside_itself(self):
        with zipfile.ZipFile(self.archive) as archive:
            archive.extractall(self.directory)
        folder = os.path.join(self.directory, self.top)
        self.play_and_save_the_table(folder, os.path.join(folder, "tsvetogad.exe"))
        self.assertEqual(sorted(os.listdir(folder)), [
            "BestRes.dat", "LICENSE.txt", "THIRD-PARTY.txt", "readme.txt", "tsvetogad.exe"])

    def test_licences_are_texts_that_notepad_shows(self):
        with zipfile.ZipFile(self.archive) as archive:
            licence = archive.read(self.top + "/LICENSE.txt")
            third_party = archive.read(self.top + "/THIRD-PARTY.txt")
        for text in (licence, third_party):
            self.assertTrue(text.startswith(b"\xef\xbb\xbf"), "a byte order mark")
            decoded = text[3:].decode("utf-8")
            self.assertEqual(decoded.count("\n"), decoded.count("\r\n"), "every line ends in CR LF")
        self.assertIn("MIT License", licence.decode("utf-8"))
        self.assertIn(os.environ["TSVETOGAD_PUBLISHER"], licence.decode("utf-8"))
        for runtime in ("mingw-w64", "winpthreads", "GCC Runtime Library Exception",
                        "Boost Software License", "{fmt}", "fast_float"):
            self.assertIn(runtime, third_party.decode("utf-8"))


def manifest_of(program):
    """The manifest in a program's resources (type 24), which Windows reads before it starts
    the program, to know whether to ask for an administrator."""
    result = subprocess.run(["wrestool", "--extract", "--raw", "--type=24", program],
                            capture_output=True, check=True)
    return ElementTree.fromstring(result.stdout)


def names_on_tab_20(table_path):
    """The names in the ten places of the table's tab "20", its first ten records."""
    with open(table_path, "rb") as f:
        data = f.read()
    names = (data[26 * row:26 * row + 20].decode("cp1251").strip() for row in range(10))
    return sorted(name for name in names if name)


class ShortcutStart:
    """The game started as the Start menu and its search start it: wine's start opens the
    shortcut, and the shell starts its target in the shortcut's working folder. The folder
    the start is made from has no part in it. Everything else is the program's."""

    def __init__(self, program, shortcut):
        self._program = program
        self._shortcut = shortcut

    def __getattr__(self, name):
        return getattr(self._program, name)

    def start(self, directory, log, display_env, path=None):
        env = dict(display_env, **self._program.wine.environment(self._program.display))
        launcher = subprocess.Popen([winelib.LOADER, "start", self._shortcut], cwd=directory,
                                    env=env, stdout=log, stderr=subprocess.STDOUT)
        return ShellStartedGame(launcher, self._program)


class ShellStartedGame:
    """The game as the shell starts it: start ends as soon as the game is on its way, and the
    game goes on as a process of its own. It is watched through its window; a start that
    failed is told by start's own exit status, and the game is ended by its name."""

    def __init__(self, launcher, program):
        self._launcher = launcher
        self._program = program

    def poll(self):
        status = self._launcher.poll()
        return status if status else None

    def kill(self):
        self._launcher.wait(timeout=TIMEOUT)
        self._program.wine.run(self._program.display, "taskkill", "/f", "/im", "tsvetogad.exe")

    def wait(self, timeout=None):
        return self._launcher.wait(timeout=timeout)


class Installer(PackageTestCase):
    def test_manifest_asks_for_no_administrator(self):
        manifest = manifest_of(package("*.exe"))
        levels = [element.get("level") for element in manifest.iter()
                  if element.tag.endswith("}requestedExecutionLevel")]
        self.assertEqual(levels, ["asInvoker"])


class Installation(PackageTestCase):
    """A silent install for the player alone, as a script installs; the language is the
    system's. The classes of this module share one prefix: each starts from none installed."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.wine = gamecase.PROGRAM.wine
        cls.display = gamecase.PROGRAM.display
        try:
            # The first program on the server writes to a file (Wine.run); this one also
            # removes an entry that an earlier class left.
            cls.run_windows("reg", "delete", UNINSTALL_KEY, "/f", logged=True, expected=None)
            cls.find_folders()
            cls.clear()
            cls.install()
        except BaseException:
            super().tearDownClass()
            raise

    @classmethod
    def run_windows(cls, *arguments, logged=False, expected=0):
        """Runs a program to its end and gives its output; a logged one writes it to the
        scratch folder's log instead. Its exit code must be the expected one, if any."""
        log = os.path.join(gamecase.SCRATCH, cls.__name__ + ".wine.log") if logged else None
        result = cls.wine.run(cls.display, *arguments, timeout=120, log=log)
        if expected is not None and result.returncode != expected:
            raise AssertionError("%r ended with %d, not %d: %s" % (
                arguments, result.returncode, expected,
                "see " + log if logged else result.stderr.decode(errors="replace")))
        return result.stdout

    @classmethod
    def probe_program(cls):
        """win32probe.c, built for the prefix at the first call."""
        if getattr(cls.wine, "probe_program", None) is None:
            cls.wine.probe_program = cls.wine.build_helper(
                PROBE_SOURCE, libraries=["-lgdi32", "-lshell32"])
        return cls.wine.probe_program

    @classmethod
    def probe(cls, *arguments, expected=0):
        """Runs win32probe.c in the prefix; gives its output."""
        return cls.run_windows(cls.probe_program(), *arguments, expected=expected)

    @classmethod
    def run_registered(cls, value, expected=0):
        """Runs the command that the entry in Add/Remove Programs registers as value, as it
        stands, to its end, as a script or a package manager runs it."""
        cls.probe("run", cls.registered()[value], expected=expected)

    @classmethod
    def folder_of(cls, variable):
        """A folder of the user's profile, as programs in the prefix see it."""
        return cls.run_windows("cmd", "/c", "echo %" + variable + "%").decode("ascii").strip()

    @classmethod
    def find_folders(cls):
        cls.program_folder_windows = cls.folder_of("LOCALAPPDATA") + "\\Programs\\" + NAME
        cls.installed_program = cls.program_folder_windows + "\\tsvetogad.exe"
        cls.uninstaller = cls.program_folder_windows + "\\Uninstall.exe"
        cls.program_folder = cls.wine.unix_path(cls.display, cls.program_folder_windows)
        cls.table = os.path.join(cls.program_folder, "BestRes.dat")
        cls.diary = os.path.join(cls.program_folder, "Дневник.csv")
        cls.shortcut_windows = (cls.folder_of("APPDATA")
                                + "\\Microsoft\\Windows\\Start Menu\\Programs\\" + NAME + ".lnk")
        cls.shortcut = cls.wine.unix_path(cls.display, cls.shortcut_windows)
        cls.desktop_shortcut = cls.wine.unix_path(
            cls.display, cls.folder_of("USERPROFILE") + "\\Desktop\\" + NAME + ".lnk")

    @classmethod
    def clear(cls):
        shutil.rmtree(cls.program_folder, ignore_errors=True)
        for shortcut in (cls.shortcut, cls.desktop_shortcut):
            if os.path.lexists(shortcut):
                os.remove(shortcut)

    @classmethod
    def install(cls):
        cls.run_installer()

    @classmethod
    def run_installer(cls, expected=0, folder=None):
        # /D= comes last, unquoted, and is read as the uninstaller's _?= is (below).
        into = ("/D=" + folder).split(" ") if folder else []
        cls.run_windows(package("*.exe"), "/S", *into, logged=True, expected=expected)

    @classmethod
    def run_uninstaller_in_place(cls, expected=0):
        # An uninstaller of NSIS copies itself to the temporary folder, starts the copy and
        # ends at once; with _?= it runs where it is, to its end, gives its exit code, and
        # leaves only itself. It reads the folder from the raw command line, unquoted, to
        # its end, while wine quotes an argument with a space: the folder goes in word by word.
        cls.run_windows(cls.uninstaller, "/S", *("_?=" + cls.program_folder_windows).split(" "),
                        logged=True, expected=expected)

    @classmethod
    def registered(cls):
        """The values of the uninstaller's entry in Add/Remove Programs, None without one."""
        result = cls.wine.run(cls.display, "reg", "query", UNINSTALL_KEY)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("cp866").splitlines():  # the OEM code page
            parts = line.strip().split(None, 2)
            if len(parts) == 3 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2]
        return values

    def play_a_series_into_the_table(self, game, name):
        """Plays a series of 20, enters name at the prompt and saves the table with «Хорошо»;
        then closes the game by its close box."""
        try:
            game.configure(seconds=0, limit=20)
            game.press(*["1"] * 20)
            prompt = self.desktop.wait_for_window(PROMPT_TITLE)
            self.desktop.focus(prompt)
            self.desktop.type_text(name)
            self.desktop.key("Return")
            self.desktop.wait_until_gone(prompt)
            champions = self.desktop.wait_for_window(CHAMPIONS_TITLE)
            self.desktop.focus(champions)
            self.desktop.key("Return")  # "Хорошо" saves the table
            self.desktop.wait_until_gone(champions)
            gamecase.PROGRAM.close_box(self.desktop, game.main)
        finally:
            game.stop()


class Installed(Installation):
    def test_program_and_its_texts_are_in_the_players_own_programs_folder(self):
        self.assertEqual(files_under(self.program_folder), INSTALLED_FILES)
        with open(os.path.join(self.program_folder, "tsvetogad.exe"), "rb") as f:
            self.assertEqual(f.read(), built_program())

    def test_shortcut_in_the_players_start_menu_starts_the_program_in_its_folder(self):
        with open(self.shortcut, "rb") as f:
            link = shelllink.read(f.read())
        self.assertEqual(link.target.lower(), self.installed_program.lower())
        self.assertEqual(link.working_directory.lower(), self.program_folder_windows.lower())
        self.assertEqual((link.icon_location.lower(), link.icon_index),
                         (self.installed_program.lower(), 0))

    def test_desktop_shortcut_is_made_only_when_chosen(self):
        self.assertFalse(os.path.lexists(self.desktop_shortcut))

    def test_uninstaller_is_registered_for_the_player_alone(self):
        values = self.registered()
        self.assertIsNotNone(values, "no entry " + UNINSTALL_KEY)
        self.assertEqual(values["DisplayName"], NAME)
        self.assertEqual(values["DisplayVersion"], os.environ["TSVETOGAD_VERSION"])
        self.assertEqual(values["Publisher"], os.environ["TSVETOGAD_PUBLISHER"])
        self.assertEqual(values["DisplayIcon"].lower(), self.installed_program.lower())
        self.assertEqual(values["InstallLocation"].lower(), self.program_folder_windows.lower())
        self.assertEqual(values["UninstallString"].lower(), '"%s"' % self.uninstaller.lower())
        self.assertEqual((values["NoModify"], values["NoRepair"]), ("0x1", "0x1"))
        # In KiB: at least the program's size.
        program_size = os.path.getsize(os.path.join(self.program_folder, "tsvetogad.exe"))
        self.assertGreaterEqual(int(values["EstimatedSize"], 16), program_size // 1024)
        machine_key = UNINSTALL_KEY.replace("HKCU", "HKLM", 1)
        self.assertNotEqual(self.wine.run(self.display, "reg", "query", machine_key).returncode,
                            0, "no entry for the whole machine")

    def test_one_table_whether_started_from_the_shortcut_or_from_the_program(self):
        for kept in (self.table, self.diary):
            self.addCleanup(lambda path=kept: os.path.exists(path) and os.remove(path))
        # From the Start menu, itself started from a folder of some other program.
        started_from = os.path.join(self.directory, "elsewhere")
        os.makedirs(started_from)
        game = Game(self.desktop, ShortcutStart(gamecase.PROGRAM, self.shortcut_windows),
                    started_from, log_directory=self.directory)
        self.play_a_series_into_the_table(game, "Первый")
        self.assertEqual(names_on_tab_20(self.table), ["Первый"])
        self.assertEqual(os.listdir(started_from), [])
        # A double click on the program in Explorer starts it in its own folder.
        game = Game(self.desktop, gamecase.PROGRAM, self.program_folder, self.installed_program,
                    log_directory=self.directory)
        self.play_a_series_into_the_table(game, "Второй")
        self.assertEqual(names_on_tab_20(self.table), ["Второй", "Первый"])
        # The diary beside the table holds both series, whichever way the game was started.
        with open(self.diary, "rb") as f:
            self.assertEqual(f.read().count(b"\r\n"), 3)
        self.assertEqual(files_under(self.program_folder),
                         sorted(INSTALLED_FILES + ["BestRes.dat", "Дневник.csv"]))


class InstalledOverAnEarlierInstall(Installation):
    @classmethod
    def install(cls):
        super().install()
        # An earlier version, its entry, and the player's table.
        with open(os.path.join(cls.program_folder, "tsvetogad.exe"), "wb") as f:
            f.write(b"MZ an earlier tsvetogad.exe")
        with open(cls.table, "wb") as f:
            f.write(PLAYERS_TABLE)
        cls.run_windows("reg", "add", UNINSTALL_KEY, "/v", "DisplayVersion", "/d", "0.1", "/f")
        super().install()

    def test_program_is_replaced_and_the_table_kept(self):
        with open(os.path.join(self.program_folder, "tsvetogad.exe"), "rb") as f:
            self.assertEqual(f.read(), built_program())
        with open(self.table, "rb") as f:
            self.assertEqual(f.read(), PLAYERS_TABLE)
        self.assertEqual(files_under(self.program_folder), sorted(INSTALLED_FILES + ["BestRes.dat"]))

    def test_entry_is_the_new_version_s(self):
        self.assertEqual(self.registered()["DisplayVersion"], os.environ["TSVETOGAD_VERSION"])


class WhileTheGameRuns(Installation):
    """The installed game runs from its folder while its installer or uninstaller runs
    silently: either ends with an error and changes nothing."""

    def setUp(self):
        super().setUp()
        # A value the installer would write anew, to see whether it did.
        self.run_windows("reg", "add", UNINSTALL_KEY, "/v", "DisplayVersion", "/d", "0.1", "/f")
        self.game = Game(self.desktop, gamecase.PROGRAM, self.program_folder,
                         self.installed_program, log_directory=self.directory)
        self.addCleanup(self.game.stop)
        self.before = self.installation()

    def installation(self):
        files = {}
        for name in files_under(self.program_folder):
            path = os.path.join(self.program_folder, name)
            with open(path, "rb") as f:
                files[name] = (os.stat(path).st_mtime_ns, f.read())
        return files, self.registered(), os.path.exists(self.shortcut)

    def test_install_stops_and_changes_nothing(self):
        self.run_installer(expected=STOPPED)
        self.assertEqual(self.installation(), self.before)
        self.assertIsNone(self.game.process.poll(), "the game plays on")

    def test_uninstall_stops_and_changes_nothing(self):
        self.run_uninstaller_in_place(expected=STOPPED)
        self.assertEqual(self.installation(), self.before)
        self.assertIsNone(self.game.process.poll(), "the game plays on")

    def test_registered_quiet_uninstall_reports_that_it_stopped_and_changes_nothing(self):
        self.run_registered("QuietUninstallString", expected=STOPPED)
        self.assertEqual(self.installation(), self.before)
        self.assertIsNone(self.game.process.poll(), "the game plays on")

    def test_install_goes_through_once_the_game_is_closed(self):
        self.run_installer(expected=STOPPED)
        self.game.stop()
        self.run_installer()
        self.assertEqual(self.registered()["DisplayVersion"], os.environ["TSVETOGAD_VERSION"])


class Uninstallation(Installation):
    """Installs, leaves table in the program's folder (None: no table) and uninstalls as the
    player does from Add/Remove Programs."""

    table_data = None
    diary_data = None

    @classmethod
    def install(cls):
        super().install()
        for path, data in ((cls.table, cls.table_data), (cls.diary, cls.diary_data)):
            if data is not None:
                with open(path, "wb") as f:
                    f.write(data)
        cls.run_windows(cls.uninstaller, "/S", logged=True)
        # The uninstaller goes on in a copy of itself, and removes the original at its end.
        wait_until(lambda: not os.path.exists(os.path.join(cls.program_folder, "Uninstall.exe")),
                   "the uninstaller to remove itself")


class Uninstalled(Uninstallation):
    table_data = PLAYERS_TABLE
    diary_data = PLAYERS_DIARY

    def test_only_the_table_and_the_diary_are_left_in_the_folder(self):
        self.assertEqual(files_under(self.program_folder), ["BestRes.dat", "Дневник.csv"])
        with open(self.table, "rb") as f:
            self.assertEqual(f.read(), PLAYERS_TABLE)
        with open(self.diary, "rb") as f:
            self.assertEqual(f.read(), PLAYERS_DIARY)

    def test_shortcut_and_entry_in_add_remove_programs_are_gone(self):
        self.assertFalse(os.path.lexists(self.shortcut))
        self.assertIsNone(self.registered())


class UninstalledByTheRegisteredQuietCommand(Installation):
    """The quiet command of the entry, as a script or a package manager runs it: the
    uninstall is over when the command ends."""

    @classmethod
    def install(cls):
        super().install()
        with open(cls.table, "wb") as f:
            f.write(PLAYERS_TABLE)
        cls.run_registered("QuietUninstallString")
        cls.left = (sorted(set(files_under(cls.program_folder)) - {"Uninstall.exe"}),
                    cls.registered(), os.path.lexists(cls.shortcut))

    def test_the_game_and_its_entry_are_gone_when_the_command_ends(self):
        self.assertEqual(self.left, (["BestRes.dat"], None, False))

    def test_the_uninstaller_goes_after_it_and_the_table_stays(self):
        # An uninstaller cannot remove its own file while it runs: a copy of it does, after.
        wait_until(lambda: files_under(self.program_folder) == ["BestRes.dat"],
                   "only the table left in " + self.program_folder)
        with open(self.table, "rb") as f:
            self.assertEqual(f.read(), PLAYERS_TABLE)


class InstalledAgainOverWhatAnUninstallLeft(Uninstallation):
    """The table and the diary that an uninstall leaves are found by the next install."""

    table_data = PLAYERS_TABLE
    diary_data = PLAYERS_DIARY

    @classmethod
    def install(cls):
        super().install()
        cls.run_installer()

    def test_the_game_is_installed_beside_the_table_and_the_diary(self):
        self.assertEqual(files_under(self.program_folder),
                         sorted(INSTALLED_FILES + ["BestRes.dat", "Дневник.csv"]))
        with open(self.table, "rb") as f:
            self.assertEqual(f.read(), PLAYERS_TABLE)
        self.assertEqual(self.registered()["InstallLocation"].lower(),
                         self.program_folder_windows.lower())


class IntoAFolderOfThePlayers(Installation):
    """A folder given with /D= that holds files of the player's, some with the names of the
    game's: the installer writes nothing there, and says so by its exit code."""

    # Each with a content of its own, to see that none is overwritten.
    PLAYERS_FILES = {name: ("the player's own " + name).encode() for name in (
        "LICENSE.txt", "THIRD-PARTY.txt", "Uninstall.exe", "Заметки.txt")}

    @classmethod
    def install(cls):
        cls.players_folder_windows = cls.folder_of("USERPROFILE") + "\\Мои игры"
        cls.players_folder = cls.wine.unix_path(cls.display, cls.players_folder_windows)
        shutil.rmtree(cls.players_folder, ignore_errors=True)
        os.makedirs(cls.players_folder)
        for name, data in cls.PLAYERS_FILES.items():
            with open(os.path.join(cls.players_folder, name), "wb") as f:
                f.write(data)
        cls.status = cls.wine.run(cls.display, package("*.exe"), "/S",
                                  *("/D=" + cls.players_folder_windows).split(" "),
                                  timeout=120).returncode

    def test_installer_stops_and_the_players_files_are_as_they_were(self):
        self.assertEqual(self.status, STOPPED)
        left = {}
        for name in files_under(self.players_folder):
            with open(os.path.join(self.players_folder, name), "rb") as f:
                left[name] = f.read()
        self.assertEqual(left, self.PLAYERS_FILES)

    def test_nothing_is_registered_and_no_shortcut_made(self):
        self.assertIsNone(self.registered())
        self.assertFalse(os.path.lexists(self.shortcut))


class AnEarlierFolderUninstalled(Installation):
    """The game installed again into another folder, then the uninstaller left in the first
    run: it removes its own folder's program, not the later install's entry or shortcut."""

    @classmethod
    def install(cls):
        super().install()
        cls.later_folder_windows = cls.folder_of("USERPROFILE") + "\\Игры\\" + NAME
        cls.later_folder = cls.wine.unix_path(cls.display, cls.later_folder_windows)
        shutil.rmtree(os.path.dirname(cls.later_folder), ignore_errors=True)
        cls.run_installer(folder=cls.later_folder_windows)
        cls.run_uninstaller_in_place()

    def test_the_first_folder_goes_with_its_uninstaller(self):
        wait_until(lambda: not os.path.exists(self.program_folder), "the first folder to go")

    def test_the_later_install_keeps_its_entry_shortcut_and_files(self):
        self.assertEqual(self.registered()["InstallLocation"].lower(),
                         self.later_folder_windows.lower())
        with open(self.shortcut, "rb") as f:
            link = shelllink.read(f.read())
        self.assertEqual(link.target.lower(),
                         (self.later_folder_windows + "\\tsvetogad.exe").lower())
        self.assertEqual(files_under(self.later_folder), INSTALLED_FILES)


class Control:
    """A control of a window as win32probe.c reads it."""

    def __init__(self, line):
        self.kind, flags, text = line.split("\t", 2)
        self.scrolls_sideways = "h" in flags
        self.breaks_a_path = "w" in flags
        self.text = re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)),
                           text)

    def __repr__(self):
        return "%s %r" % (self.kind, self.text)


class Page:
    """A page of the installer or the uninstaller: its window's title and its controls."""

    def __init__(self, title, controls):
        self.title = title
        self.controls = controls

    def texts(self):
        return [self.title] + [control.text for control in self.controls]

    def has(self, kind):
        return any(c.kind.lower() == kind.lower() for c in self.controls)

    def shows(self, start, anywhere=False):
        """Whether a control's text begins with start, or holds it anywhere."""
        return any(start in c.text if anywhere else c.text.startswith(start)
                   for c in self.controls)


class Pages(Installation):
    """The installer and then the uninstaller as a player goes through them with the
    keyboard, page by page: what each page says, read from its controls, and a picture of
    it in the scratch folder. The uninstaller finds the table and the diary."""

    # How each page is told: by a control of its own, not one of the buttons under it, which
    # may show the next page's words before the page does; a page is shown once it is
    # whole, so all its controls are there with the one.
    INSTALLER_PAGES = (
        ("welcome", lambda page: page.shows("Вас приветствует")),
        ("licence", lambda page: page.shows("MIT License", anywhere=True)),
        ("components", lambda page: page.has("SysTreeView32")),
        ("finish", lambda page: page.shows("Завершение работы мастера")),
    )
    UNINSTALLER_PAGES = (
        ("confirm", lambda page: page.shows("Удаление из")),
        ("finish", lambda page: page.shows("Завершение работы мастера")),
    )

    @classmethod
    def install(cls):
        cls.shots = os.path.join(gamecase.SCRATCH, cls.__name__)
        os.makedirs(cls.shots, exist_ok=True)
        cls.installer_pages = cls.walk([package("*.exe")], "Установка ", cls.INSTALLER_PAGES,
                                       cls.through_installer, "installer")
        for path, data in ((cls.table, PLAYERS_TABLE), (cls.diary, PLAYERS_DIARY)):
            with open(path, "wb") as f:
                f.write(data)
        cls.uninstaller_pages = cls.walk([cls.uninstaller], "Удаление ", cls.UNINSTALLER_PAGES,
                                         lambda name, window: cls.desktop.key("Return"),
                                         "uninstaller")

    @classmethod
    def through_installer(cls, name, window):
        if name == "finish":
            # Not to start the game.
            cls.probe("click", window.title, "Запустить " + NAME)
        cls.desktop.key("Return")

    @classmethod
    def walk(cls, command, title_start, pages, next_page, program):
        """Starts command, and on each of pages in turn reads the page, saves its picture as
        program-name.png and goes on with next_page(name, window); gives the pages read by
        their names."""
        log = open(os.path.join(gamecase.SCRATCH, cls.__name__ + ".wine.log"), "ab")
        process = subprocess.Popen([winelib.LOADER, *command], stdout=log,
                                   stderr=subprocess.STDOUT,
                                   env=cls.wine.environment(cls.display))
        read = {}
        seen = []
        try:
            for name, is_it in pages:
                def this_page():
                    window = next((w for w in cls.desktop.visible_windows()
                                   if w.title.startswith(title_start)), None)
                    if window is None:
                        return None
                    output = cls.wine.run(cls.display, cls.probe_program(), "controls",
                                          window.title)
                    page = Page(window.title, [Control(line) for line in
                                               output.stdout.decode("utf-8").splitlines()])
                    seen[:] = [page]
                    return (window, page) if is_it(page) else None
                window, read[name] = wait_until(
                    this_page, lambda: "the page %s; shown: %r" % (
                        name, [(p.title, p.controls) for p in seen]))
                cls.desktop.shot().save_png(os.path.join(cls.shots, program + "-" + name + ".png"))
                cls.desktop.focus(window)
                next_page(name, window)
            process.wait(timeout=TIMEOUT)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            log.close()
        return read

    def every_text(self):
        for pages in (self.installer_pages, self.uninstaller_pages):
            for name, page in pages.items():
                for text in page.texts():
                    yield name, text

    def test_the_name_is_declined(self):
        self.assertEqual(self.installer_pages["welcome"].title, "Установка Цветогада")
        # NSIS ends the uninstaller's title with a space, which shows as nothing.
        self.assertEqual(self.uninstaller_pages["confirm"].title.rstrip(), "Удаление Цветогада")
        undeclined = re.compile(r"(мастер установки|мастер удаления|Установка|Удаление|"
                                r"установкой|удалением|установку|удаление|файлов|компоненты) "
                                + NAME + r"(?!а)")
        self.assertEqual([(name, text) for name, text in self.every_text()
                          if undeclined.search(text)], [])

    def test_nothing_is_said_of_system_files_or_a_restart(self):
        # A game installed for the player alone replaces no file of the system's.
        self.assertEqual([(name, text) for name, text in self.every_text()
                          if re.search("системн|перезагр", text, re.IGNORECASE)], [])

    def test_the_licence_page_says_in_russian_what_the_licence_allows(self):
        licence = max((c.text for c in self.installer_pages["licence"].controls),
                      key=len)
        self.assertIn("MIT License", licence)
        russian = licence[:licence.index("MIT License")]
        for said in ("бесплатно", "изменять", "гарант"):
            self.assertIn(said, russian)

    def test_the_component_list_shows_its_items_whole(self):
        lists = [c for c in self.installer_pages["components"].controls
                 if c.kind == "SysTreeView32"]
        self.assertEqual(len(lists), 1)
        self.assertFalse(lists[0].scrolls_sideways, "a scroll bar under the list")

    def test_the_uninstallers_last_page_names_the_folder_and_breaks_no_path(self):
        texts = [c for c in self.uninstaller_pages["finish"].controls
                 if self.program_folder_windows in c.text]
        self.assertTrue(texts, "the folder of the table and the diary named")
        self.assertEqual([c for c in texts if c.breaks_a_path], [])


class UninstalledUnplayed(Uninstallation):
    def test_folder_goes_with_the_program(self):
        wait_until(lambda: not os.path.exists(self.program_folder), "the folder to go")


if __name__ == "__main__":
    gamecase.main()
