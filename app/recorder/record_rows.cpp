#include "app/recorder/record_rows.h"

#include <QCryptographicHash>
#include <charconv>

namespace recorder {
namespace {

void AppendLength(QByteArray& out, std::uint32_t length) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char((length >> shift) & 0xFF));
}

void AppendField(QByteArray& out, const std::string& text) {
    AppendLength(out, std::uint32_t(text.size()));
    out.append(text.data(), qsizetype(text.size()));
}

void AppendField(QByteArray& out, const QByteArray& bytes) {
    AppendLength(out, std::uint32_t(bytes.size()));
    out.append(bytes);
}

QByteArray RowStart(const char* table, std::int64_t id, std::int64_t timeMs) {
    QByteArray out;
    AppendField(out, std::string(table));
    AppendField(out, std::to_string(id));
    AppendField(out, std::to_string(timeMs));
    return out;
}

}  // namespace

std::string HeightText(double height) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, height);
    return ec == std::errc() ? std::string(text, end) : std::string("nan");
}

QByteArray RowBytes(std::int64_t id, const EventRow& row) {
    QByteArray out = RowStart("events", id, row.timeMs);
    for (const std::string* field :
         {&row.kind, &row.subject, &row.value, &row.previous, &row.detail})
        AppendField(out, *field);
    if (row.height)
        AppendField(out, HeightText(*row.height));
    else
        AppendLength(out, 0xFFFFFFFFu);
    AppendField(out, row.unit);
    return out;
}

QByteArray RowBytes(std::int64_t id, const HeightRow& row) {
    QByteArray out = RowStart("heights", id, row.timeMs);
    AppendField(out, HeightText(row.height));
    AppendField(out, row.unit);
    return out;
}

QByteArray RowBytes(std::int64_t id, const AnchorRow& row) {
    QByteArray out = RowStart("anchors", id, row.timeMs);
    AppendField(out, row.table);
    AppendField(out, std::to_string(row.firstId));
    AppendField(out, row.anchor);
    return out;
}

QByteArray ChainHash(const QByteArray& previous, const QByteArray& rowBytes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previous);
    hash.addData(rowBytes);
    return hash.result().left(kChainHashBytes);
}

}  // namespace recorder
