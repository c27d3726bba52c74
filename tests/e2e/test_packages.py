"""The Windows packages as a player gets them: the portable archive unpacked and played, and
the installer run silently under wine, the installed game played from its shortcut's folder,
then the uninstaller.

The packages are the ones cpack made in the folder TSVETOGAD_PACKAGES; the program given is
the build's tsvetogad.exe, which both must carry unchanged.
"""

import glob
import os
import shutil
import zipfile

import gamecase
import shelllink
from game import CHAMPIONS_TITLE, Game
from xsession import wait_until

NAME = "Цветогад"
PROGRAM_FOLDER = "C:\\Program Files\\" + NAME
INSTALLED_PROGRAM = PROGRAM_FOLDER + "\\tsvetogad.exe"
UNINSTALLER = PROGRAM_FOLDER + "\\Uninstall.exe"
UNINSTALL_KEY = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tsvetogad"
TABLE_SIZE = 50 * 26
# A table the player has played for: one name on the tab "20", the other 49 rows blank.
PLAYERS_TABLE = "Вася".encode("cp1251").ljust(20) + b"95".ljust(6) + b" " * 26 * 49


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

    def test_holds_the_program_and_the_read_me_and_nothing_else(self):
        with zipfile.ZipFile(self.archive) as archive:
            files = sorted(i.filename for i in archive.infolist() if not i.is_dir())
            folders = [i.filename for i in archive.infolist() if i.is_dir()]
            self.assertEqual(files, [self.top + "/readme.txt", self.top + "/tsvetogad.exe"])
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
        self.assertEqual(sorted(os.listdir(folder)), ["BestRes.dat", "readme.txt", "tsvetogad.exe"])


class Installation(PackageTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.wine = gamecase.PROGRAM.wine
        cls.display = gamecase.PROGRAM.display
        try:
            cls.install()
        except BaseException:
            super().tearDownClass()
            raise

    @classmethod
    def run_windows(cls, *arguments, logged=False):
        """Runs a program to its end and gives its output; a logged one writes it to the
        scratch folder's log instead."""
        log = os.path.join(gamecase.SCRATCH, cls.__name__ + ".wine.log") if logged else None
        result = cls.wine.run(cls.display, *arguments, timeout=120, log=log)
        if result.returncode != 0:
            raise AssertionError("%r ended with %d: %s" % (
                arguments, result.returncode,
                "see " + log if logged else result.stderr.decode(errors="replace")))
        return result.stdout

    @classmethod
    def install(cls):
        # /S: silent, as an administrator's script installs; the language is the system's.
        cls.run_windows(package("*.exe"), "/S", logged=True)
        cls.program_folder = cls.wine.unix_path(cls.display, PROGRAM_FOLDER)
        local = cls.folder_of("LOCALAPPDATA")
        cls.players_folder_windows = local + "\\" + NAME
        cls.players_folder = cls.wine.unix_path(cls.display, cls.players_folder_windows)
        cls.shortcut = cls.wine.unix_path(
            cls.display, cls.folder_of("APPDATA") + "\\Microsoft\\Windows\\Start Menu\\Programs\\"
            + NAME + "\\" + NAME + ".lnk")

    @classmethod
    def folder_of(cls, variable):
        """A folder of the user's profile, as programs in the prefix see it."""
        return cls.run_windows("cmd", "/c", "echo %" + variable + "%").decode("ascii").strip()

    def registered(self):
        """The values of the uninstaller's entry in Add/Remove Programs, None without one."""
        result = self.wine.run(self.display, "reg", "query", UNINSTALL_KEY)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("cp866").splitlines():  # the OEM code page
            parts = line.strip().split(None, 2)
            if len(parts) == 3 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2]
        return values


class Installed(Installation):
    def test_program_is_in_program_files_with_its_uninstaller_only(self):
        self.assertEqual(files_under(self.program_folder), ["Uninstall.exe", "tsvetogad.exe"])
        with open(os.path.join(self.program_folder, "tsvetogad.exe"), "rb") as f:
            self.assertEqual(f.read(), built_program())

    def test_shortcut_starts_the_program_in_the_players_folder(self):
        with open(self.shortcut, "rb") as f:
            link = shelllink.read(f.read())
        self.assertEqual(link.target.lower(), INSTALLED_PROGRAM.lower())
        self.assertEqual(link.working_directory.lower(), self.players_folder_windows.lower())
        self.assertTrue(os.path.isdir(self.players_folder), "the installer made the folder")
        self.assertEqual((link.icon_location.lower(), link.icon_index),
                         (INSTALLED_PROGRAM.lower(), 0))

    def test_uninstaller_is_registered_for_add_remove_programs(self):
        values = self.registered()
        self.assertIsNotNone(values, "no entry " + UNINSTALL_KEY)
        self.assertEqual(values["DisplayName"], NAME)
        self.assertEqual(values["UninstallString"].lower(), '"%s"' % UNINSTALLER.lower())
        self.assertEqual(values["DisplayIcon"].lower(), INSTALLED_PROGRAM.lower())

    def test_installed_game_keeps_its_table_in_the_players_folder(self):
        before = files_under(self.program_folder)
        self.play_and_save_the_table(self.players_folder, INSTALLED_PROGRAM)
        self.assertEqual(files_under(self.program_folder), before, "nothing new in Program Files")


class Uninstallation(Installation):
    """Installs, leaves table in the player's folder (None: an empty folder) and uninstalls."""

    table = None

    @classmethod
    def install(cls):
        super().install()
        # The folder may hold a table of an earlier test's game.
        shutil.rmtree(cls.players_folder)
        os.makedirs(cls.players_folder)
        if cls.table is not None:
            with open(os.path.join(cls.players_folder, "BestRes.dat"), "wb") as f:
                f.write(cls.table)
        # An uninstaller of NSIS copies itself to the temporary folder, starts the copy and
        # ends at once; with _?= it runs where it is, to its end, and leaves only itself.
        # It reads the folder from the raw command line, unquoted, to its end, while wine
        # quotes an argument with a space: the folder goes in word by word.
        cls.run_windows(UNINSTALLER, "/S", *("_?=" + PROGRAM_FOLDER).split(" "), logged=True)


class Uninstalled(Uninstallation):
    table = PLAYERS_TABLE

    def test_program_and_shortcuts_are_gone(self):
        self.assertEqual(files_under(self.program_folder), ["Uninstall.exe"])
        self.assertFalse(os.path.exists(os.path.dirname(self.shortcut)),
                         "the Start-menu folder is removed with its shortcuts")

    def test_entry_in_add_remove_programs_is_gone(self):
        self.assertIsNone(self.registered())

    def test_players_table_is_kept(self):
        with open(os.path.join(self.players_folder, "BestRes.dat"), "rb") as f:
            self.assertEqual(f.read(), PLAYERS_TABLE)


class UninstalledUnplayed(Uninstallation):
    def test_empty_players_folder_goes_with_the_program(self):
        self.assertFalse(os.path.exists(self.players_folder))
        self.assertEqual(files_under(self.program_folder), ["Uninstall.exe"])


if __name__ == "__main__":
    gamecase.main()
