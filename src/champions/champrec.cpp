#include "champrec.h"

#include <algorithm>

#include "codepage.h"

namespace champions {
namespace {

// The code page gives one byte per character, so cutting bytes here cuts characters. A text
// that is still what its stored field gave goes back as that field.
std::string fitField(const std::string& text, const std::string& stored, std::size_t width) {
    if (stored.size() == width && codepage::toUtf8(stored) == text) {
        return stored;
    }
    std::string field = codepage::fromUtf8(text);
    field.resize(width, ' ');
    return field;
}

}  // namespace

ChampRec toRecord(const ChampRow& row) {
    const std::string fields = fitField(row.name, row.storedName, ChampRec::kNameSize) +
                               fitField(row.proc, row.storedProc, ChampRec::kProcSize);
    ChampRec record;
    std::copy(fields.begin(), fields.end(), record.bytes.begin());
    return record;
}

ChampRow fromRecord(const ChampRec& record) {
    ChampRow row(codepage::toUtf8(record.name()), codepage::toUtf8(record.proc()));
    row.storedName = record.name();
    row.storedProc = record.proc();
    return row;
}

ChampRec recordFromBytes(std::string_view bytes) {
    ChampRec record;
    const std::size_t present = std::min(bytes.size(), ChampRec::kSize);
    std::copy_n(bytes.begin(), present, record.bytes.begin());
    return record;
}

}  // namespace champions
