#include "diaryline.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace champions {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeaderFields =
    "Дата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;Продолжение серии от";
// The header of the first format, whose "," split the display time's column in two in an
// import that takes the comma for a separator too.
constexpr std::string_view kFirstHeaderFields =
    "Дата и время;Режим;Ограничение;Время показа, с;Попыток;Угадано";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFuture = "Будущее";
constexpr std::string_view kPresent = "Настоящие";

constexpr std::size_t kFirstFormatFields = 6, kFields = 7;
// More seconds than this would not fit in milliseconds; the settings allow far fewer.
constexpr std::int64_t kMostSeconds = 1'000'000'000'000'000;
using Fields = std::array<std::string_view, kFields>;

void appendNumber(std::string& text, std::int64_t value, int width = 0) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    for (auto written = end - digits.data(); written < width; ++written) {
        text += '0';
    }
    text.append(digits.data(), end);
}

void appendWhen(std::string& line, const game::LocalDateTime& when) {
    appendNumber(line, when.year, 4);
    // "-MM-DD hh:mm:ss", each part after its separator.
    const std::pair<char, int> parts[] = {{'-', when.month},
                                          {'-', when.day},
                                          {' ', when.hour},
                                          {':', when.minute},
                                          {':', when.second}};
    for (const auto& [separator, value] : parts) {
        line += separator;
        appendNumber(line, value, 2);
    }
}

// Seconds as the settings show them, "3" or "2,5": quoted when the decimal comma is in it.
void appendSeconds(std::string& line, std::int64_t milliseconds) {
    const std::int64_t fraction = milliseconds % 1000;
    if (fraction == 0) {
        appendNumber(line, milliseconds / 1000);
        return;
    }
    line += '"';
    appendNumber(line, milliseconds / 1000);
    line += ',';
    std::string digits;
    appendNumber(digits, fraction, 3);
    while (digits.back() == '0') {
        digits.pop_back();
    }
    line += digits;
    line += '"';
}

// A whole number of 1 to 18 digits. Read digit by digit: a diary of a million lines holds
// four million of them.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "3", "2,5", "0.25", "1,125": whole seconds, or up to three decimals after "," or ".".
std::optional<std::int64_t> milliseconds(std::string_view text) {
    const std::size_t mark = text.find_first_of(",.");
    const auto whole = wholeNumber(text.substr(0, mark));
    if (!whole || *whole >= kMostSeconds) {
        return std::nullopt;
    }
    std::int64_t value = *whole * 1000;
    if (mark != std::string_view::npos) {
        const std::string_view decimals = text.substr(mark + 1);
        const auto fraction = wholeNumber(decimals);
        if (!fraction || decimals.size() > 3) {
            return std::nullopt;
        }
        std::int64_t scale = 1;
        for (std::size_t digits = decimals.size(); digits < 3; ++digits) {
            scale *= 10;
        }
        value += *fraction * scale;
    }
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The number that count digits make from text[at] on; -1 when one of them is no digit.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (const char c : text.substr(at, count)) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<game::LocalDateTime> parseWhen(std::string_view text) {
    // 2026-12-24 22:48:17
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const game::LocalDateTime when{digitsAt(text, 0, 4),  digitsAt(text, 5, 2),
                                   digitsAt(text, 8, 2),  digitsAt(text, 11, 2),
                                   digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    if (when.year < 1 || when.month < 1 || when.month > 12 || when.day < 1 ||
        when.day > daysIn(when.year, when.month) || when.hour < 0 || when.hour > 23 ||
        when.minute < 0 || when.minute > 59 || when.second < 0 || when.second > 59) {
        return std::nullopt;
    }
    return when;
}

// The fields between ";" of a line without a quote; their count, or 0 for more than kFields.
std::size_t splitPlain(std::string_view line, Fields& fields) {
    // One pass over the characters: a short line is cut faster so than by a search for each
    // separator.
    std::size_t field = 0, start = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == ';') {
            if (field + 1 == fields.size()) {
                return 0;
            }
            fields[field++] = line.substr(start, at - start);
            start = at + 1;
        }
    }
    fields[field] = line.substr(start);
    return field + 1;
}

// The fields of a line with quotes, as a spreadsheet writes them: a field between quotes may
// hold ";" and "" for a quote. The unquoted texts are kept in store, which is large enough
// from the start so that the fields' views stay valid. 0 for an unended quote or too many.
std::size_t splitQuoted(std::string_view line, Fields& fields, std::string& store) {
    store.clear();
    store.reserve(line.size());
    std::size_t field = 0, at = 0;
    for (;;) {
        const std::size_t start = store.size();
        if (at < line.size() && line[at] == '"') {
            for (++at;; ++at) {
                if (at == line.size()) {
                    return 0;
                }
                if (line[at] == '"' && (at + 1 == line.size() || line[at + 1] != '"')) {
                    break;
                }
                at += line[at] == '"' ? 1 : 0;
                store += line[at];
            }
            ++at;
            if (at < line.size() && line[at] != ';') {
                return 0;
            }
        } else {
            for (; at < line.size() && line[at] != ';'; ++at) {
                store += line[at];
            }
        }
        fields[field++] = std::string_view(store).substr(start);
        if (at == line.size()) {
            return field;
        }
        if (field == fields.size()) {
            return 0;
        }
        ++at;  // past the ";"
    }
}

std::size_t splitFields(std::string_view line, Fields& fields, std::string& store) {
    return line.find('"') == std::string_view::npos ? splitPlain(line, fields)
                                                    : splitQuoted(line, fields, store);
}

std::string_view withoutLineEnd(std::string_view line) {
    if (line.ends_with('\n')) {
        line.remove_suffix(1);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

std::optional<game::DiaryEntry> entryOf(const Fields& fields, std::size_t count) {
    const auto when = parseWhen(fields[0]);
    const bool future = fields[1] == kFuture;
    if (!when || (!future && fields[1] != kPresent)) {
        return std::nullopt;
    }
    const bool firstFormat = count == kFirstFormatFields;
    const auto limit = wholeNumber(fields[2]), attempts = wholeNumber(fields[4]),
               hits = wholeNumber(fields[5]);
    const auto shown = firstFormat ? wholeNumber(fields[3]) : milliseconds(fields[3]);
    if (!limit || !shown || !attempts || !hits || *attempts == 0 || *hits > *attempts ||
        (firstFormat && *shown >= kMostSeconds)) {
        return std::nullopt;
    }
    game::DiaryEntry entry{*when,
                           {future ? game::DiaryMode::Future : game::DiaryMode::Present, *limit,
                            firstFormat ? *shown * 1000 : *shown, *attempts, *hits, false},
                           std::nullopt};
    if (!firstFormat && !fields[6].empty()) {
        entry.continues = parseWhen(fields[6]);
        if (!entry.continues) {
            return std::nullopt;
        }
        entry.series.continues = true;
    }
    return entry;
}

}  // namespace

std::string diaryHeader() {
    std::string header(kByteOrderMark);
    header += kHeaderFields;
    header += kLineEnd;
    return header;
}

bool isDiaryHeader(std::string_view line) {
    line = withoutLineEnd(line);
    if (line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    Fields fields, expected;
    std::string store;
    const std::size_t count = splitFields(line, fields, store);
    for (const std::string_view header : {kHeaderFields, kFirstHeaderFields}) {
        if (count != 0 && splitPlain(header, expected) == count &&
            std::equal(fields.begin(), fields.begin() + std::ptrdiff_t(count), expected.begin())) {
            return true;
        }
    }
    return false;
}

bool beginsAsAHeader(std::string_view bytes) {
    const std::string header = diaryHeader();
    return bytes.size() < header.size() && header.starts_with(bytes);
}

std::string diaryLine(const game::DiaryEntry& entry) {
    const game::SeriesRecord& series = entry.series;
    std::string line;
    appendWhen(line, entry.when);
    line += ';';
    line += series.mode == game::DiaryMode::Future ? kFuture : kPresent;
    line += ';';
    appendNumber(line, series.limit);
    line += ';';
    appendSeconds(line, series.displayMilliseconds);
    for (const std::int64_t number : {series.attempts, series.hits}) {
        line += ';';
        appendNumber(line, number);
    }
    line += ';';
    if (entry.continues) {
        appendWhen(line, *entry.continues);
    }
    line += kLineEnd;
    return line;
}

std::optional<game::DiaryEntry> parseDiaryLine(std::string_view line) {
    Fields fields;
    std::string store;
    const std::size_t count = splitFields(withoutLineEnd(line), fields, store);
    if (count != kFirstFormatFields && count != kFields) {
        return std::nullopt;
    }
    return entryOf(fields, count);
}

}  // namespace champions
