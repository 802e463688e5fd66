// The selection buffer that a selection pass leaves, read once into records:
// per record the number of names on the name stack, the least and greatest
// depth of what was hit, then the names. The hit report, the spoken result,
// the explanation and the pick of 10.2 all format this value, so that they
// agree on where a record starts and on where a broken buffer ends.
#pragma once

#include <GL/gl.h>
#include <cstddef>
#include <optional>
#include <vector>

struct HitRecord {
    // The index of its first word, the name count; the depths follow, then
    // the names.
    std::size_t at = 0;
    // As GL stored it: more than `names` holds when the buffer ends first.
    GLuint nameCount = 0;
    GLuint zmin = 0, zmax = 0;
    // The depths as fractions of 2^32 - 1, as the texts show them.
    double zminDepth = 0.0, zmaxDepth = 0.0;
    // The names the buffer holds.
    std::vector<GLuint> names;
    bool operator==(const HitRecord&) const = default;
};

struct HitRecords {
    // As glRenderMode(GL_RENDER) returned it.
    GLint hits = 0;
    // In the order GL wrote them, as far as the buffer reaches.
    std::vector<HitRecord> records;
    // hits was -1: the buffer was too small, and no record is read.
    bool overflow = false;
    // The last record claims more names than the buffer holds.
    bool namesCut = false;
    // The buffer ends before `hits` records.
    bool recordsMissing = false;

    // The first record's first name, SelectBuffer[3]: what a press picks.
    // None without a record or when that record holds no name.
    std::optional<GLuint> firstName() const;
    bool operator==(const HitRecords&) const = default;
};

// Reads `hits` records from the first `size` words of `buffer`; never reads
// a word at or past `size`.
HitRecords ParseHitRecords(GLint hits, const GLuint* buffer, std::size_t size);
