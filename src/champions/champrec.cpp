#include "champrec.h"

#include <algorithm>

#include "codepage.h"

namespace champions {
namespace {

// The code page gives one byte per character, so cutting bytes here cuts characters.
std::string fitField(const std::string& text, std::size_t width) {
    std::string field = codepage::fromUtf8(text);
    field.resize(width, ' ');
    return field;
}

}  // namespace

ChampRec toRecord(const ChampRow& row) {
    const std::string fields =
        fitField(row.name, ChampRec::kNameSize) + fitField(row.proc, ChampRec::kProcSize);
    ChampRec record;
    std::copy(fields.begin(), fields.end(), record.bytes.begin());
    return record;
}

ChampRow fromRecord(const ChampRec& record) {
    return {codepage::toUtf8(record.name()), codepage::toUtf8(record.proc())};
}

ChampRec recordFromBytes(std::string_view bytes) {
    ChampRec record;
    const std::size_t present = std::min(bytes.size(), ChampRec::kSize);
    std::copy_n(bytes.begin(), present, record.bytes.begin());
    return record;
}

}  // namespace champions
