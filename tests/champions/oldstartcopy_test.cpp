// The copy of an old start that a write in place keeps beside the records file: its bytes, a
// copy cut short at any byte, and what counts as the torn result of its own write.

#include "oldstartcopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace champions::fileops {
namespace {

using State = ReadCopy::State;

// The file's identity is fixed, and the lengths are not checked against each other, so a test can
// also build a copy whose numbers do not fit its starts.
OldStartCopy copyOf(std::uint64_t length, std::string oldStart, std::string newStart) {
    return {"2049:131075", length, std::move(oldStart), std::move(newStart)};
}

TEST(OldStartCopy, ItsBytesAreTheTwoStartsAndALineNamingFileAndWrite) {
    const OldStartCopy copy = copyOf(70000, "old!", "new.");
    const std::string bytes = contentOf(copy);
    // The two starts lie back to back with nothing between them, so only the lengths named in the
    // line tell where the old one ends and the new one begins.
    EXPECT_EQ(bytes,
              "old!new.\nBestRes.dat old start: 4 bytes of file 2049:131075, 70000 bytes long, "
              "before a new start of 4 bytes; complete\n");
    // The state is the very last thing in the copy, so it can be overwritten later without moving
    // a byte before it.
    EXPECT_EQ(bytes.substr(stateOffset(copy)), "complete\n");
}

TEST(OldStartCopy, ACompleteCopyReadsBackWithAllItHolds) {
    // Starts that hold line feeds and the line's own beginning, and a short file's start.
    const std::string tricky = "a\nBestRes.dat old start: 1 bytes of file x, 1 bytes long";
    // In each copy here the old start is as long as the smaller of the file's length and the new
    // start: 1300 of 2000 bytes, 600 of 600, none of an empty file. The starts full of line feeds,
    // and those that look like the line, show that the line must not be taken from the first match
    // in the bytes.
    for (const OldStartCopy& copy :
         {copyOf(2000, std::string(1300, 'o'), std::string(1300, 'n')),
          copyOf(600, std::string(600, '\n'), std::string(1300, '\0')),
          copyOf(0, "", std::string(1300, 'n')), copyOf(tricky.size() + 9, tricky, tricky)}) {
        const ReadCopy read = readCopy(contentOf(copy));
        ASSERT_EQ(read.state, State::Complete) << copy.length;
        EXPECT_EQ(read.copy.file, copy.file);
        EXPECT_EQ(read.copy.length, copy.length);
        EXPECT_EQ(read.copy.oldStart, copy.oldStart);
        EXPECT_EQ(read.copy.newStart, copy.newStart);
    }
}

TEST(OldStartCopy, ACopyCutShortAtAnyByteIsNeverComplete) {
    const std::string bytes = contentOf(copyOf(5000, std::string(40, 'o'), std::string(40, 'n')));
    // The sizes run from nothing to one byte short of the whole, so a copy that lacks just its
    // final line feed must not count as complete either.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const State state = readCopy(bytes.substr(0, size)).state;
        EXPECT_NE(state, State::Complete) << size;
        EXPECT_NE(state, State::Earlier) << size;
    }
}

TEST(OldStartCopy, AnOutdatedCopyAndOneThatDoesNotAddUpNeverGoBack) {
    const OldStartCopy copy = copyOf(5000, std::string(40, 'o'), std::string(40, 'n'));
    std::string outdated = contentOf(copy);
    // As many bytes are taken out as kOutdated puts in, as in a write over the state in place. The
    // starts and their numbers stay intact, and the state alone turns the copy down.
    outdated.replace(stateOffset(copy), kOutdated.size(), kOutdated);
    EXPECT_EQ(readCopy(outdated).state, State::Outdated);
    // The numbers of the line against what lies before it.
    std::string longer = contentOf(copy);
    // Now 81 bytes lie before the line, while its numbers add up to 40 + 40 = 80.
    longer.insert(0, "x");
    EXPECT_EQ(readCopy(longer).state, State::Outdated);
    // Here the sum does fit, 39 + 40 = 79 bytes. What fails is the old start itself: a write of 40
    // bytes over a file of 5000 has 40 old bytes to keep, not 39.
    const OldStartCopy tooShort = copyOf(5000, std::string(39, 'o'), std::string(40, 'n'));
    EXPECT_EQ(readCopy(contentOf(tooShort)).state, State::Outdated);
    // Numbers that add up to the starts only past the largest number.
    const std::string huge = "18446744073709551615";
    // In 64 bits 81 + 18446744073709551615 wraps round to 80, just the number of bytes before the
    // line. A plain sum would accept this copy and then look for 81 old bytes among 80, so the
    // lengths have to be compared without overflow.
    EXPECT_EQ(
        readCopy(
            std::string(80, 'x') +
            "\nBestRes.dat old start: 81 bytes of file 1:2, 81 bytes long, before a new start of " +
            huge + " bytes; complete\n")
            .state,
        State::Outdated);
}

TEST(OldStartCopy, TheEarlierFormIsKnownWithItsOldStartOnly) {
    // This form names neither a file nor a new start, so everything before the line is the old
    // start, and the file's identity stays empty.
    const ReadCopy read = readCopy(std::string(1300, 'o') + "\nBestRes.dat old start, complete\n");
    EXPECT_EQ(read.state, State::Earlier);
    EXPECT_EQ(read.copy.oldStart, std::string(1300, 'o'));
    EXPECT_TRUE(read.copy.file.empty());
    EXPECT_EQ(readCopy(std::string(1300, 'o') + "\nBestRes.dat old start, compl").state,
              State::CutShort);
}

// A torn result must be the same file, have a length the write could have left, and hold at each
// place either the old byte or the new one. The order of the blocks does not matter, since a disk
// need not write them in sequence.
TEST(OldStartCopy, OnlyWhatItsOwnWriteMadeOfItsFileIsATornResult) {
    const std::string oldStart = "AAAAAAAAAA";
    const std::string newStart = "BBBBBBBBBB";
    const OldStartCopy large = copyOf(90000, oldStart, newStart);
    const OldStartCopy shortFile = copyOf(4, "AAAA", newStart);
    // The copy is held by reference, so the two copies above have to outlive the list of cases.
    struct Case {
        const char* what;
        const OldStartCopy& copy;
        std::string file;
        std::uint64_t length;
        std::string start;
        bool torn;
    };
    const std::string id = large.file;
    // For the large file only the length 90000 will do. The short one may have any length from its
    // old 4 bytes to the 10 of the write. In "BBAABBB" the first four bytes may be old or new, but
    // the last three lie past the old end and can only be new, which is why the x in "AAAAxBB"
    // rules that file out.
    const std::vector<Case> cases = {
        {"untouched", large, id, 90000, oldStart, true},
        {"written part way", large, id, 90000, "BBBBAAAAAA", true},
        {"written whole", large, id, 90000, newStart, true},
        {"blocks written out of order", large, id, 90000, "AABBAABBAA", true},
        {"another file", large, id + "0", 90000, "BBBBAAAAAA", false},
        {"another length", large, id, 90001, "BBBBAAAAAA", false},
        {"shortened", large, id, 10, "BBBBAAAAAA", false},
        {"another table", large, id, 90000, "BBBBAAAAAC", false},
        {"one byte of neither", large, id, 90000, "BBBBxAAAAA", false},
        {"a short file untouched", shortFile, id, 4, "AAAA", true},
        {"a short file lengthened part way", shortFile, id, 7, "BBAABBB", true},
        {"a short file written whole", shortFile, id, 10, newStart, true},
        {"a short file lengthened by another", shortFile, id, 7, "AAAAxBB", false},
        {"a short file longer than the write", shortFile, id, 11, newStart, false},
        {"a short file shortened", shortFile, id, 3, "AAA", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isTornResult(c.copy, c.file, c.length, c.start), c.torn) << c.what;
    }
}

}  // namespace
}  // namespace champions::fileops
