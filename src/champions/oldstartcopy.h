#pragma once
// The copy of a file's start that a write in place keeps beside the file until the new start
// is on the disk (fileops.cpp). It goes back into the file only over the torn result of its
// own write: the same file, with the length that write gave it, every byte of the start either
// the old one or the new one. Any other file there (a player's own copy put in its place, a
// later table) is never written over with it.
//
// Its bytes: the old start, the new start, then one line that says what the copy belongs to
// and ends in "complete" once the copy is whole, or in "outdated" once it can never go back:
//
//   <old start><new start>
//   BestRes.dat old start: <n> bytes of file <identity>, <length> bytes long, before a new
//   start of <m> bytes; complete
//
// (one line, after a line feed; the numbers in decimal). An earlier form held only the old
// start and "\nBestRes.dat old start, complete\n": it names no file and no write, so it never
// goes back into one.

#include <cstdint>
#include <string>
#include <string_view>

namespace champions::fileops {

struct OldStartCopy {
    std::string file;          // what tells the file from any other (platform::identity)
    std::uint64_t length = 0;  // the file's length before the write
    std::string oldStart;      // its first bytes then, as many as the new start has or all
    std::string newStart;      // what the write puts there
};

// The bytes of a complete copy.
std::string contentOf(const OldStartCopy& copy);

// Where the word "complete" stands in contentOf(copy), and the word of the same length that
// takes its place once the copy is outdated.
std::size_t stateOffset(const OldStartCopy& copy);
inline constexpr std::string_view kOutdated = "outdated";

struct ReadCopy {
    enum class State {
        CutShort,  // not whole: its writer ended before it touched the file
        Earlier,   // the earlier form: only oldStart is known
        Complete,
        Outdated,  // never to go back, also one whose line cannot be read
    } state = State::CutShort;
    OldStartCopy copy;
};

ReadCopy readCopy(std::string_view bytes);

// Whether a file with this identity, length and start (its first bytes, as many as the new
// start has) is what the copy's write made of its file, at any point of that write.
bool isTornResult(const OldStartCopy& copy, std::string_view file, std::uint64_t length,
                  std::string_view start);

}  // namespace champions::fileops
