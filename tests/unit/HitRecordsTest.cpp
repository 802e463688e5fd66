// The selection buffer read into records: where each record starts, its
// names, and what a broken buffer leaves (an overflow, a name count that runs
// past the end, fewer records than the hit count), from synthetic buffers.
#include "logic/HitRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

constexpr GLuint kFar = 4294967295u; // depth 1.0
constexpr GLuint kGuard = 777777u;

HitRecord record(std::size_t at, GLuint nameCount, GLuint zmin, GLuint zmax,
                 std::vector<GLuint> names)
{
    // Depths 0 and 2^32 - 1 only: their fractions are exact.
    const auto fraction = [](GLuint depth) { return depth == kFar ? 1.0 : 0.0; };
    return HitRecord{at, nameCount, zmin, zmax, fraction(zmin), fraction(zmax), std::move(names)};
}

} // namespace

void PrintTo(const HitRecords& h, std::ostream* out)
{
    *out << "hits " << h.hits << (h.overflow ? " overflow" : "") << (h.namesCut ? " namesCut" : "")
         << (h.recordsMissing ? " recordsMissing" : "");
    for (const HitRecord& r : h.records) {
        *out << " {at " << r.at << ", count " << r.nameCount << ", " << r.zmin << ".." << r.zmax
             << ", names";
        for (GLuint n : r.names)
            *out << ' ' << n;
        *out << '}';
    }
}

TEST(HitRecords, ParsedFromTheBufferAsFarAsItReaches)
{
    struct Case {
        const char* what;
        GLint hits;
        std::vector<GLuint> buffer;
        HitRecords parsed;
    };
    const Case cases[] = {
        {"records of one, two and no names, back to back",
         3,
         {1, 0, kFar, 2, 2, kFar, kFar, 0, 1000, 0, 0, 0},
         {3,
          {record(0, 1, 0, kFar, {2}), record(4, 2, kFar, kFar, {0, 1000}), record(9, 0, 0, 0, {})},
          false,
          false,
          false}},
        {"zero hits read nothing", 0, {1, 0, 0, 5}, {0, {}, false, false, false}},
        {"an overflow reads nothing", -1, {1, 0, 0, 5}, {-1, {}, true, false, false}},
        {"a name count that runs past the buffer ends the records",
         2,
         {1, 0, 0, 3, 5, 0, kFar, 7},
         {2, {record(0, 1, 0, 0, {3}), record(4, 5, 0, kFar, {7})}, false, true, false}},
        {"a name count past the buffer, more hits announced",
         3,
         {4, 0, 0, 1, 2},
         {3, {record(0, 4, 0, 0, {1, 2})}, false, true, true}},
        {"more hits than records",
         3,
         {1, 0, 0, 9},
         {3, {record(0, 1, 0, 0, {9})}, false, false, true}},
        {"a record cut off in its depths", 1, {1, 0}, {1, {}, false, false, true}},
        {"size 0", 2, {}, {2, {}, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Guard words after `size` would show as names or records if read.
        std::vector<GLuint> guarded = c.buffer;
        guarded.insert(guarded.end(), 8, kGuard);
        EXPECT_EQ(ParseHitRecords(c.hits, guarded.data(), c.buffer.size()), c.parsed);
    }
}

TEST(HitRecords, DepthsAreFractionsOfTheLargestWord)
{
    const std::vector<GLuint> buffer = {1, 2147483648u, 1288490189u, 1};
    const HitRecords parsed = ParseHitRecords(1, buffer.data(), buffer.size());
    ASSERT_EQ(parsed.records.size(), 1u);
    EXPECT_NEAR(parsed.records[0].zminDepth, 0.5, 1e-9);
    EXPECT_NEAR(parsed.records[0].zmaxDepth, 0.3, 1e-9);
}

// A press picks the first record's first name, SelectBuffer[3].
TEST(HitRecords, TheFirstNameIsTheFirstRecordsFirst)
{
    struct Case {
        const char* what;
        GLint hits;
        std::vector<GLuint> buffer;
        std::optional<GLuint> first;
    };
    const Case cases[] = {
        {"two records", 2, {1, 0, 0, 7, 1, 0, 0, 1000}, 7u},
        {"two names in the first", 1, {2, 0, 0, 1000, 3}, 1000u},
        {"no hits", 0, {1, 0, 0, 7}, std::nullopt},
        {"overflow", -1, {1, 0, 0, 7}, std::nullopt},
        {"the first record cut before its name", 1, {1, 0, 0}, std::nullopt},
        // Its word 3 is the next record's count, no name.
        {"a first record without names", 2, {0, 0, 0, 1, 0, 0, 5}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseHitRecords(c.hits, c.buffer.data(), c.buffer.size()).firstName(), c.first);
    }
}
