/*
 * Checks RecordsFile against real files in a scratch directory, byte by byte. A test usually puts
 * raw bytes at file(), reads them into a ChampTable through inScratch(), changes some rows, writes
 * the table back and compares the whole file with bytes built here. The rows hold UTF-8 and the
 * file holds Windows-1251, so the helpers spell the expected bytes out as escapes and do not lean
 * on the conversion under test. Locating the path is checked apart from the disk, and the parts
 * for Windows and POSIX cover links, attributes and permission bits.
 */
#include "recordsfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "scratchrecords.h"
#include "windowsapi.h"

namespace champions {
namespace {

using testing::readBytes;
using testing::ScratchRecordsTest;
using testing::utf8;
using testing::writeBytes;
namespace fs = std::filesystem;

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// 26 bytes: name and percentage already fitted to their fields, in Windows-1251.
std::string recordBytes(const std::string& name, const std::string& proc) {
    // resize pads a short text with blanks and cuts a long one, counting bytes: "99" becomes "99"
    // and four blanks. A Cyrillic name must therefore come in Windows-1251, one byte a letter; in
    // UTF-8 it would fill the field twice as fast.
    std::string record = name;
    record.resize(ChampRec::kNameSize, ' ');
    std::string field = proc;
    field.resize(ChampRec::kProcSize, ' ');
    return record + field;
}

// A complete file with a distinct row in every record: "Игрок" and the record number.
std::string fullFile() {
    // Numbers count from 1 while table rows count from 0, so table[11] is the row that reads 12
    // and "12,5".
    std::string bytes;
    for (int k = 1; k <= kRows; ++k) {
        // The blank after \xEA also ends that escape: a hex escape takes in every hex digit that
        // follows it.
        bytes += recordBytes("\xC8\xE3\xF0\xEE\xEA " + std::to_string(k), std::to_string(k) + ",5");
    }
    return bytes;
}

using RecordsFileTest = ScratchRecordsTest;

struct LocateCase {
    std::string directory;
    std::string path;
};

void expectLocated(const std::vector<LocateCase>& cases) {
    for (const LocateCase& c : cases) {
        // The lambda holds c by reference, which is enough because records lives no longer than
        // this pass of the loop.
        const RecordsFile records([&] { return c.directory; });
        const auto path = records.locate();
        ASSERT_TRUE(path.has_value()) << c.directory;
        // Compared as text, not as fs::path: a path comparison goes element by element, so a
        // doubled separator, or on Windows a slash in place of a backslash, would pass unnoticed.
        const std::u8string text = path->u8string();
        EXPECT_EQ(std::string(text.begin(), text.end()), c.path);
    }
}

#ifdef _WIN32
TEST(WindowsRecordsFileLocate, JoinsTheDirectoryAndTheFileName) {
    // Longer than MAX_PATH, the classic Windows limit of 260 characters, so a fixed buffer of that
    // size could not hold it.
    const std::string deep = "C:\\" + std::string(300, 'd');
    // In the last case the blanks are trimmed from the joined path: those in front go, while the
    // two after Games now stand before the separator and stay.
    expectLocated({
        {"C:\\", "C:\\BestRes.dat"},  // a drive root keeps its single backslash
        {"C:\\Games", "C:\\Games\\BestRes.dat"},
        {"C:\\Games\\", "C:\\Games\\BestRes.dat"},
        {"C:/Games/", "C:/Games/BestRes.dat"},  // either separator ends a directory
        {"C:\\Игры", "C:\\Игры\\BestRes.dat"},
        {deep, deep + "\\BestRes.dat"},  // a deep directory is used whole
        {"  C:\\Games  ", "C:\\Games  \\BestRes.dat"},
    });
}
#else
TEST(PosixRecordsFileLocate, JoinsTheDirectoryAndTheFileName) {
    const std::string deep = "/" + std::string(300, 'd');
    // A separator is added only where the directory does not end in one: "/" gives "/BestRes.dat",
    // not "//BestRes.dat".
    expectLocated({
        {"/ab", "/ab/BestRes.dat"},  // three characters are no drive root here
        {"/", "/BestRes.dat"},
        {"/home/player", "/home/player/BestRes.dat"},
        {"/home/player/", "/home/player/BestRes.dat"},
        {"/игры", "/игры/BestRes.dat"},
        {deep, deep + "/BestRes.dat"},           // a deep directory is used whole
        {"  /games  ", "/games  /BestRes.dat"},  // blanks go only at the ends of the whole path
    });
}
#endif

// With nothing to join, the answer is no path at all, rather than a bare "BestRes.dat" that would
// be taken relative to wherever the process runs.
TEST(RecordsFileLocate, AnEmptyCurrentDirectoryGivesNoPath) {
    const RecordsFile records([] { return std::string(); });
    EXPECT_FALSE(records.locate().has_value());
}

TEST_F(RecordsFileTest, TheDefaultAsksTheProcessForItsCurrentDirectory) {
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path());
    const auto path = RecordsFile().locate();
    // Put back before the first assertion: a failed ASSERT leaves the test at once, and the
    // current directory belongs to the whole process, so later tests would run in the scratch
    // directory.
    fs::current_path(before);
    ASSERT_TRUE(path.has_value());
    // The system may report the current directory with its links resolved, so the scratch path is
    // resolved too before the two are compared.
    EXPECT_EQ(*path, fs::canonical(scratch.path()) / "BestRes.dat");
}

TEST_F(RecordsFileTest, AMissingFileIsCreatedEmptyAndWrittenWhole) {
    ChampTable table;
    // A row filled beforehand shows that reading an empty file blanks every row and does not
    // merely leave the table as it was.
    table[7] = {"stale", "stale"};
    ASSERT_EQ(inScratch().read(table).outcome, FileResult::Outcome::Done);
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(fs::file_size(file()), 0u);
    for (const ChampRow& row : table) {
        EXPECT_EQ(row.name, blanks(20));
        EXPECT_EQ(row.proc, blanks(6));
    }

    ASSERT_EQ(inScratch().write(table).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(file()), blanks(kFileSize));
}

TEST_F(RecordsFileTest, RowsComeFromTheirRecordsInOrder) {
    writeBytes(file(), fullFile());
    ChampTable table;
    ASSERT_EQ(inScratch().read(table).outcome, FileResult::Outcome::Done);
    for (int row = 0; row < kRows; ++row) {
        const std::string number = std::to_string(row + 1);
        // A name is 20 characters: five letters, a blank and the number leave 14 less its digits.
        // The percentage is 6: ",5" leaves 4 less the digits. Row 49 thus ends in 12 and 2 blanks.
        EXPECT_EQ(table[row].name, "Игрок " + number + blanks(14 - number.size()));
        EXPECT_EQ(table[row].proc, number + ",5" + blanks(4 - number.size()));
    }
}

TEST_F(RecordsFileTest, AFileReadAndWrittenBackIsByteForByteTheSame) {
    // Bytes beyond record 50 are somebody else's: they must survive untouched.
    const std::string tail = std::string("beyond the table\0\xFF\x98", 20);
    // The tail is given its length because it has a zero byte inside, where a C string would end.
    // Its 20 bytes are 16 of text, that zero, two high bytes and the literal's own closing zero.
    const std::string original = fullFile() + tail;
    writeBytes(file(), original);
    ChampTable table;
    ASSERT_EQ(inScratch().read(table).outcome, FileResult::Outcome::Done);
    ASSERT_EQ(inScratch().write(table).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(file()), original);
}

// 0x98 is no character in Windows-1251: the row shows it as U+FFFD, and a row nobody touched
// still goes back with the byte itself, also after the ranking moved it to another place.
TEST_F(RecordsFileTest, RowsNobodyChangedGoBackByteForByteEvenWithUndefinedBytes) {
    std::string original = fullFile();
    // Offsets are row * 26 plus the place in the record, with the percentage starting at byte 20.
    // Here 2 * 26 + 3 = 55 is the fourth byte of the name. Each replacement is as long as what it
    // replaces, so no later record shifts.
    original.replace(2 * 26 + 3, 1, "\x98");        // the name of row 2
    original.replace(11 * 26 + 20 + 4, 1, "\x98");  // the percentage of row 11
    original.replace(12 * 26, 2, "\x98\x98");       // the name of row 12
    original.replace(49 * 26 + 19, 1, "\x98");      // the last byte of row 49's name
    writeBytes(file(), original);
    ChampTable table;
    ASSERT_EQ(inScratch().read(table).outcome, FileResult::Outcome::Done);
    ASSERT_NE(table[2].name.find("\xEF\xBF\xBD"), std::string::npos) << "shown as U+FFFD";

    // Both rows carry an undefined byte, so the original bytes have to follow the row itself;
    // looked up by position they would land in the wrong record.
    std::swap(table[11], table[12]);  // moved, as the ranking moves rows
    table[40] = {"Новый", "99"};      // entered, as the ranking enters a result
    // Only one field changes, so name and percentage must be judged apart: the name keeps its 0x98
    // while the percentage is converted anew.
    table[49].proc = "12,5";          // the percentage changed, the name not
    ASSERT_EQ(inScratch().write(table).outcome, FileResult::Outcome::Done);

    std::string expected = original;
    // Both halves of the swap are copied from original, since expected has already lost its record
    // 11 by the time the second copy is made.
    expected.replace(11 * 26, 26, original.substr(12 * 26, 26));
    expected.replace(12 * 26, 26, original.substr(11 * 26, 26));
    expected.replace(40 * 26, 26, recordBytes("\xCD\xEE\xE2\xFB\xE9", "99"));
    expected.replace(49 * 26 + 20, 6, "12,5  ");
    EXPECT_EQ(readBytes(file()), expected);
}

TEST_F(RecordsFileTest, AChangedTextIsConvertedAnewThoughItsRowWasRead) {
    std::string original = fullFile();
    original.replace(5 * 26, 1, "\x98");
    writeBytes(file(), original);
    ChampTable table;
    ASSERT_EQ(inScratch().read(table).outcome, FileResult::Outcome::Done);
    table[5].name += "!";  // a longer text: the file cuts it, and the undefined byte shows as "?"
    ASSERT_EQ(inScratch().write(table).outcome, FileResult::Outcome::Done);
    // The name read was 20 characters long: five for the word, a blank, "6" and 13 blanks. The "!"
    // is the 21st and is cut off, yet the text did change, so the undefined byte is not restored.
    EXPECT_EQ(readBytes(file()).substr(5 * 26, 20), "?\xE3\xF0\xEE\xEA 6" + blanks(13));
}

TEST_F(RecordsFileTest, WritingStoresEachRowAtItsOffset) {
    ChampTable table;
    // 26 characters for a field of 20: the cut falls just after the blank that follows the second
    // word, so the surname is lost whole.
    table[0] = {"Александр Сергеевич Пушкин", "100"};
    table[1] = {"Bob", "55,56"};
    table[49] = {"Последний", "0"};
    ASSERT_EQ(inScratch().write(table).outcome, FileResult::Outcome::Done);
    const std::string bytes = readBytes(file());
    ASSERT_EQ(bytes.size(), kFileSize);
    EXPECT_EQ(bytes.substr(0, 26),
              "\xC0\xEB\xE5\xEA\xF1\xE0\xED\xE4\xF0 \xD1\xE5\xF0\xE3\xE5\xE5\xE2\xE8\xF7 100   ");
    EXPECT_EQ(bytes.substr(26, 26), "Bob" + blanks(17) + "55,56 ");
    // Row 2 was never filled and holds empty strings, which are stored as blanks and not as zero
    // bytes.
    EXPECT_EQ(bytes.substr(52, 26), blanks(26));
    EXPECT_EQ(bytes.substr(49 * 26),
              "\xCF\xEE\xF1\xEB\xE5\xE4\xED\xE8\xE9" + blanks(11) + "0" + blanks(5));

    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    // Text comes back as the file holds it, cut and padded to the field, so a row written and read
    // again need not equal the row that was given.
    EXPECT_EQ(back[0].name, "Александр Сергеевич ");
    EXPECT_EQ(back[1].name, "Bob" + blanks(17));
    EXPECT_EQ(back[1].proc, "55,56 ");
}

TEST_F(RecordsFileTest, RecordsBeyondTheEndOfAShortFileAreEmptyRows) {
    // Twelve whole records and the first ten bytes of the thirteenth.
    writeBytes(file(), fullFile().substr(0, 12 * 26 + 10));
    ChampTable table;
    ASSERT_EQ(inScratch().read(table).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(table[11].name, "Игрок 12" + blanks(12));
    EXPECT_EQ(table[11].proc, "12,5  ");
    // The ten bytes present are five letters, a blank, "13" and two blanks; the missing half of
    // the name is filled with blanks. The percentage would start at byte 20, so nothing of it is
    // there.
    EXPECT_EQ(table[12].name, "Игрок 13  " + blanks(10));
    EXPECT_EQ(table[12].proc, blanks(6));
    for (int row = 13; row < kRows; ++row) {
        EXPECT_EQ(table[row].name, blanks(20)) << row;
        EXPECT_EQ(table[row].proc, blanks(6)) << row;
    }
    EXPECT_EQ(fs::file_size(file()), 12u * 26 + 10) << "reading changes no byte";
}

TEST_F(RecordsFileTest, WritingNeverShortensAndFillsUpAShortFile) {
    ChampTable table;
    table[0] = {"A", "1"};
    const std::string firstRecord = "A" + blanks(19) + "1" + blanks(5);
    struct Case {
        std::size_t oldSize;
        std::size_t newSize;
    };
    // The table takes 50 * 26 = 1300 bytes. The sizes stand for an empty file, one that breaks off
    // six bytes into its twentieth record (19 * 26 = 494), and one with 700 bytes beyond the
    // table.
    for (const Case c : {Case{0, kFileSize}, Case{500, kFileSize}, Case{2000, 2000}}) {
        // A filler that is not a blank, so an old byte left inside the table would show.
        std::string old(c.oldSize, '\x7F');
        writeBytes(file(), old);
        ASSERT_EQ(inScratch().write(table).outcome, FileResult::Outcome::Done);
        const std::string bytes = readBytes(file());
        ASSERT_EQ(bytes.size(), c.newSize) << c.oldSize;
        EXPECT_EQ(bytes.substr(0, 26), firstRecord);
        EXPECT_EQ(bytes.substr(26, kFileSize - 26), blanks(kFileSize - 26));
        if (c.oldSize > kFileSize) {
            EXPECT_EQ(bytes.substr(kFileSize), old.substr(kFileSize));
        }
    }
}

#ifdef _WIN32
using WindowsRecordsFileTest = RecordsFileTest;

// A symbolic link as NTFS stores it, a reparse point of the tag IO_REPARSE_TAG_SYMLINK.
struct SymbolicLinkReparse {
    DWORD tag = IO_REPARSE_TAG_SYMLINK;
    // Counts the bytes after the first eight, which are tag, dataLength and reserved.
    WORD dataLength = 0;
    WORD reserved = 0;
    // Offsets and lengths are in bytes, not characters, and the offsets count from the start of
    // names.
    WORD substituteOffset = 0;
    WORD substituteLength = 0;
    WORD printOffset = 0;
    WORD printLength = 0;
    ULONG flags = 0;  // an absolute target
    // Both names stand here one after the other without terminators, so together they may take up
    // to 1024 characters.
    wchar_t names[1024] = {};
};

// Makes the empty file link a symbolic link to target (a full path) through DeviceIoControl,
// as mklink does; the system's error code when it refuses.
DWORD makeSymbolicLink(const fs::path& link, const fs::path& target) {
    const std::wstring print = target.wstring();
    const std::wstring substitute = L"\\??\\" + print;
    SymbolicLinkReparse reparse;
    substitute.copy(reparse.names, substitute.size());
    print.copy(reparse.names + substitute.size(), print.size());
    reparse.substituteLength = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    reparse.printOffset = reparse.substituteLength;
    reparse.printLength = static_cast<WORD>(print.size() * sizeof(wchar_t));
    // The 12 is the four WORDs and the ULONG between the header and the names. For the target C:\t
    // the substitute has 8 characters, 16 bytes, and the print name 8 bytes: printOffset is 16,
    // dataLength 12 + 24 = 36, and 44 bytes go to the system.
    reparse.dataLength = static_cast<WORD>(12 + reparse.substituteLength + reparse.printLength);
    // The file has to exist first: it is opened with OPEN_EXISTING, and with
    // FILE_FLAG_OPEN_REPARSE_POINT so that the handle means the file itself and not whatever it
    // may lead to.
    writeBytes(link, "");
    const HANDLE file =
        CreateFileW(link.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    DWORD returned = 0;
    const BOOL made = DeviceIoControl(file, FSCTL_SET_REPARSE_POINT, &reparse,
                                      8 + reparse.dataLength, nullptr, 0, &returned, nullptr);
    // Taken before CloseHandle, which may set an error code of its own.
    const DWORD error = made ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    return error;
}

bool isReparsePoint(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without this first test a missing path would
    // pass for a link.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

TEST_F(WindowsRecordsFileTest, WritingThroughALinkWritesItsTargetAndKeepsTheLink) {
    writeBytes(scratch / "table.dat", fullFile());
    // Zero is ERROR_SUCCESS, so the branch runs only when the link could not be made.
    if (const DWORD refused = makeSymbolicLink(file(), scratch / "table.dat")) {
        GTEST_SKIP() << "the system makes no symbolic link here: error " << refused;
    }
    ASSERT_TRUE(isReparsePoint(file()));
    ChampTable table;
    ASSERT_EQ(inScratch().read(table).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(table[0].name, "Игрок 1" + blanks(13)) << "read through the link";
    table[0] = {"Через ссылку", "1"};
    ASSERT_EQ(inScratch().write(table).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(isReparsePoint(file())) << "the link was replaced by a plain file";
    EXPECT_EQ(readBytes(scratch / "table.dat").substr(0, 26),
              recordBytes("\xD7\xE5\xF0\xE5\xE7 "
                          "\xF1\xF1\xFB\xEB\xEA\xF3",
                          "1"));
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"BestRes.dat", "table.dat"}));
}

#ifdef TSVETOGAD_LINKED_RECORDS
// The file name that the system gives for the file behind path.
std::wstring finalName(const fs::path& path) {
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT, so links are followed; access 0 is enough to
    // ask for a name.
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    wchar_t name[1024] = {};
    const DWORD length = GetFinalPathNameByHandleW(file, name, 1024, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    return fs::path(std::wstring(name, length)).filename().wstring();
}

// A link that wine shows as a plain file (one of the file system below it): the system still
// knows where it leads, and the link stays a link.
TEST(WindowsRecordsFileLink, ALinkOfTheFileSystemBelowIsWrittenThroughAndStays) {
    const fs::path directory = fs::u8path(TSVETOGAD_LINKED_RECORDS);
    writeBytes(directory / "table.dat", fullFile());
    // BestRes.dat must already stand in this directory as a link to table.dat; the test fills the
    // target but does not make the link.
    ASSERT_EQ(finalName(directory / "BestRes.dat"), L"table.dat") << "BestRes.dat is no link";
    const RecordsFile records([dir = utf8(directory)] { return dir; });
    ChampTable table;
    ASSERT_EQ(records.read(table).outcome, FileResult::Outcome::Done);
    table[0] = {"A", "1"};
    ASSERT_EQ(records.write(table).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(finalName(directory / "BestRes.dat"), L"table.dat") << "replaced by a plain file";
    EXPECT_EQ(readBytes(directory / "table.dat").substr(0, 52),
              recordBytes("A", "1") + fullFile().substr(26, 26));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"BestRes.dat", "table.dat"}));
}
#endif

TEST_F(WindowsRecordsFileTest, ALinkToNoFileIsRefusedAndStaysALink) {
    if (const DWORD refused = makeSymbolicLink(file(), scratch / "gone.dat")) {
        GTEST_SKIP() << "the system makes no symbolic link here: error " << refused;
    }
    // gone.dat is never made. The write must neither create it through the link nor put a plain
    // file where the link stands, which the checks below tell apart.
    const FileResult result = inScratch().write(ChampTable{});
    EXPECT_EQ(result.outcome, FileResult::Outcome::Failed);
    EXPECT_EQ(result.error, utf8(file()) + ": это ссылка, которая не ведёт к файлу");
    EXPECT_TRUE(isReparsePoint(file()));
    EXPECT_EQ(scratch.names(), std::set<std::string>{"BestRes.dat"});
}

TEST_F(WindowsRecordsFileTest, WritingKeepsTheFileAttributes) {
    // The two passes show both directions: a hidden file stays hidden, and one that was not hidden
    // does not become so.
    for (const DWORD attributes :
         {DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE}, DWORD{FILE_ATTRIBUTE_ARCHIVE}}) {
        writeBytes(file(), fullFile());
        ASSERT_TRUE(SetFileAttributesW(file().c_str(), attributes));
        ASSERT_EQ(inScratch().write(ChampTable{}).outcome, FileResult::Outcome::Done);
        EXPECT_EQ(
            GetFileAttributesW(file().c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
            attributes);
        EXPECT_EQ(readBytes(file()), blanks(kFileSize));
    }
}
#else
using PosixRecordsFileTest = RecordsFileTest;

TEST_F(PosixRecordsFileTest, WritingKeepsThePermissionBits) {
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
        writeBytes(file(), fullFile());
        // Set after the file is made, because the umask trims the mode of a new file but not one
        // set here. A usual umask of 022 would turn 0664 into 0644, so a replacement file left at
        // its creation mode would be noticed.
        fs::permissions(file(), mode);
        ASSERT_EQ(inScratch().write(ChampTable{}).outcome, FileResult::Outcome::Done);
        EXPECT_EQ(fs::status(file()).permissions(), mode);
    }
}

TEST_F(PosixRecordsFileTest, WritingThroughALinkReplacesItsTargetAndKeepsTheLink) {
    writeBytes(scratch / "table.dat", fullFile());
    // A relative target is resolved from the directory of the link, so it means the table.dat in
    // the scratch directory.
    fs::create_symlink("table.dat", file());
    ASSERT_EQ(inScratch().write(ChampTable{}).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readBytes(scratch / "table.dat"), blanks(kFileSize));
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"BestRes.dat", "table.dat"}));
}
#endif

TEST_F(RecordsFileTest, WithoutADirectoryNothingIsReadWrittenOrCreated) {
    // Run from the scratch directory, so that a file made by mistake at a relative path shows.
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path());
    const RecordsFile records([] { return std::string(); });
    ChampTable table;
    table[3] = {"kept", "42"};
    const FileResult reading = records.read(table);
    const FileResult writing = records.write(table);
    fs::current_path(before);

    EXPECT_EQ(reading.outcome, FileResult::Outcome::NoDirectory);
    EXPECT_EQ(writing.outcome, FileResult::Outcome::NoDirectory);
    EXPECT_EQ(table[3].name, "kept");
    EXPECT_EQ(table[3].proc, "42");
    // A row of a new table is an empty string, while a completed read would have made it 20
    // blanks: the table was not touched at all.
    EXPECT_EQ(table[4].name, "");
    EXPECT_TRUE(scratch.names().empty());
}

}  // namespace
}  // namespace champions
