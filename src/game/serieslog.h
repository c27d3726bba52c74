#pragma once
// What the diary keeps of one series, and where the series tells it that one has ended.
// The series knows no files and no clock: it hands over what it counted, and whoever keeps
// the diary adds the date and the time and writes it down.
//
// A series ends at its limit, when a new one starts, and when the program ends. Every
// attempt is told exactly once: a series that goes on past its limit tells only its
// further attempts when it ends at last. A change of mode tells the attempts played in the
// mode left, so that each line holds the attempts of one mode. A series with no attempt
// tells nothing. Every telling after the first of a series says that it continues one, so
// that the series is counted once however many lines it takes.

#include <cstdint>
#include <optional>

namespace game {

// «Будущее» tests foretelling (the colour is drawn after the guess), «Настоящие» tests
// seeing (it was drawn before).
enum class DiaryMode { Future, Present };

struct SeriesRecord {
    DiaryMode mode = DiaryMode::Future;    // the mode these attempts were played in
    std::int64_t limit = 0;                // 0: unlimited
    std::int64_t displayMilliseconds = 0;  // the display time, as the settings hold it
    std::int64_t attempts = 0;
    std::int64_t hits = 0;
    // Later attempts of a series told before: past its limit, or after a change of mode.
    bool continues = false;
    bool operator==(const SeriesRecord&) const = default;
};

// A date and a time of the player's own clock, to the second.
struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// One line of the diary: a series and when it ended. A line that continues a series names
// it by the time of the series' first line.
struct DiaryEntry {
    LocalDateTime when;
    SeriesRecord series;
    std::optional<LocalDateTime> continues = std::nullopt;
    bool operator==(const DiaryEntry&) const = default;
};

class SeriesLog {
public:
    virtual ~SeriesLog() = default;
    // Called once for each ending with at least one attempt, on the one thread. It must
    // not throw and must not open a window: the game goes on whatever it did.
    virtual void seriesEnded(const SeriesRecord& record) = 0;
    // Called after each change of the series in play, with what an ending now would tell
    // (no attempts: nothing in play), for a log that must keep it against a program that
    // ends without its series ending. The same rules hold.
    virtual void seriesInPlay(const SeriesRecord& untold) { (void)untold; }
};

}  // namespace game
