/*
 * Appends JSON text to one string, with needComma_ deciding whether the next item needs a comma
 * before it. Every value calls Separate first. Opening a container or writing a key clears the
 * flag, so the first member or the value after the colon gets no comma. Closing a container sets
 * it, so a following sibling does get one.
 */
#include "app/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace {

template <typename T>
void AppendShortest(std::string& out, T value) {
    // NaN and infinities have no JSON form, so they are written as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[40];
    // to_chars with no format gives the shortest text that reads back to the same value, so 0.1f
    // is written as 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void JsonWriter::Separate() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    needComma_ = false;
}

void JsonWriter::EndObject() {
    out_ += '}';
    needComma_ = true;
}

void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_ = false;
}

void JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
}

void JsonWriter::Key(std::string_view name) {
    String(name);
    out_ += ':';
    needComma_ = false;
}

void JsonWriter::Number(float value) {
    Separate();
    AppendShortest(out_, value);
}

void JsonWriter::Number(double value) {
    Separate();
    AppendShortest(out_, value);
}

void JsonWriter::Integer(long long value) {
    Separate();
    out_ += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
}

void JsonWriter::String(std::string_view text) {
    Separate();
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\r': out_ += "\\r"; break;
        case '\n': out_ += "\\n"; break;
        case '\t': out_ += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                // Bytes outside ASCII are not text; keep them readable and valid.
                out_ += "\\u00";
                out_ += kHex[c >> 4];
                out_ += kHex[c & 0xF];
            } else {
                out_ += static_cast<char>(c);
            }
        }
    }
    out_ += '"';
}

// Resets the flag too, so the first item written after a clear gets no leading comma.
void JsonWriter::Clear() {
    out_.clear();
    needComma_ = false;
}
