// The rows a recording keeps, and the fixed byte encoding each row's hash is taken over.
// A row's hash is SHA-256 (its first 16 bytes) over the previous row's hash of the same
// table followed by the row's encoding, so that an edited, inserted or deleted row breaks the chain from there on.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

namespace recorder {

// Something the operator saw happen: start and stop, a setting, the reading's state or
// zone, an alarm, a clock that jumped, the recording's own trouble.
struct EventRow {
    std::int64_t timeMs = 0;  // UTC, milliseconds since 1970
    std::string kind;         // start, stop, setting, state, zone, alarm, clock, recording
    std::string subject;      // what it is about: a setting's name, an alarm's kind, ...
    std::string value;        // what it became
    std::string previous;     // what it was before; empty when nothing was
    std::string detail;       // why, in the program's words (a lost reading's reason, ...)
    std::optional<double> height;  // the reading's height at the time, where it has one
    std::string unit;
    bool operator==(const EventRow&) const = default;
};

// A height as shown, written only when it differs from the one before.
struct HeightRow {
    std::int64_t timeMs = 0;
    double height = 0;
    std::string unit;
    bool operator==(const HeightRow&) const = default;
};

// Where retention cut a table: its first kept row and the hash that row chains from. Anchors
// are never deleted; they form a chain of their own.
struct AnchorRow {
    std::int64_t timeMs = 0;
    std::string table;  // "events" or "heights"
    std::int64_t firstId = 0;
    QByteArray anchor;
    bool operator==(const AnchorRow&) const = default;
};

// The encoding a row's hash covers: a tag for the table, the row's id, then each field as a
// 4-byte big-endian length and its bytes (a missing height has the length 0xFFFFFFFF; a
// height is its shortest text that reads back to the same double).
QByteArray RowBytes(std::int64_t id, const EventRow& row);
QByteArray RowBytes(std::int64_t id, const HeightRow& row);
QByteArray RowBytes(std::int64_t id, const AnchorRow& row);

// A row's hash keeps the first 16 bytes of the SHA-256: 128 bits still cannot be forged
// by search, and the full 32 bytes on every height made two months of heights half again as
// large.
constexpr int kChainHashBytes = 16;

// SHA-256 over `previous` (empty for a table's first row) followed by `rowBytes`, cut to
// kChainHashBytes.
QByteArray ChainHash(const QByteArray& previous, const QByteArray& rowBytes);

// The text a height is stored and exported as: the shortest that reads back exactly.
std::string HeightText(double height);

}  // namespace recorder
