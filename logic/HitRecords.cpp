/*
 * One index walks the flat buffer: three header words, then as many names as the first of them
 * counts, so each record's start depends on the one before it. The names are copied, so the result
 * does not refer to the buffer afterwards.
 */
#include "logic/HitRecords.h"

#include <utility>

std::optional<GLuint> HitRecords::firstName() const
{
    if (records.empty() || records.front().names.empty())
        return std::nullopt;
    return records.front().names.front();
}

HitRecords ParseHitRecords(GLint hits, const GLuint* buffer, std::size_t size)
{
    constexpr double depthDivisor = 4294967295.0;
    HitRecords parsed;
    parsed.hits = hits;
    if (hits < 0) {
        // The contents of an overflowed buffer are GL's to choose.
        parsed.overflow = true;
        return parsed;
    }
    std::size_t at = 0;
    // All three header words must fit: with size 5 and a first record without names, at is 3 and
    // the walk ends.
    for (GLint r = 0; r < hits && at + 3 <= size; ++r) {
        HitRecord record;
        record.at = at;
        record.nameCount = buffer[at];
        record.zmin = buffer[at + 1];
        record.zmax = buffer[at + 2];
        record.zminDepth = static_cast<double>(record.zmin) / depthDivisor;
        record.zmaxDepth = static_cast<double>(record.zmax) / depthDivisor;
        at += 3;
        // A count beyond the buffer ends the walk with this record.
        const std::size_t held = size - at;
        // Comparing with the words left, instead of adding nameCount to at, cannot overflow. With
        // size 5 and a count of 4, held is 2 and two names are kept.
        const bool cut = record.nameCount > held;
        const std::size_t names = cut ? held : record.nameCount;
        record.names.assign(buffer + at, buffer + at + names);
        at += names;
        parsed.records.push_back(std::move(record));
        if (cut) {
            parsed.namesCut = true;
            break;
        }
    }
    // A cut record has been stored too, so this is set only if further records were due after it.
    parsed.recordsMissing = parsed.records.size() < static_cast<std::size_t>(hits);
    return parsed;
}
