/*
 * Serialises level progress records as compact JSON by appending to the caller's string. A record
 * is written field by field in a fixed order, and its words go through the string escaper. That
 * escaper checks the UTF-8 first, so that valid text can be copied byte by byte while malformed
 * text takes the slower route through the general JSON writer. Nothing is kept between calls, and
 * separators between records are left to the caller.
 */
#include "core/SaveFileWriter.h"

#include "core/LevelSaveData.h"
#include "engine/platform/Json.h"

namespace Lexilink {

namespace {

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text) {
    auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    auto continuation = [&](size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            i += 1;
            continue;
        }
        size_t length = 0;
        // Four lead bytes narrow this range: E0 80 80 would be an overlong form, ED A0 80 a
        // surrogate and F4 90 80 80 a value past U+10FFFF, while F0 80 is overlong again. Later
        // bytes need only the 10xxxxxx pattern.
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) length = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4) length = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        else return false;
        // The bounds test comes first, so text cut off in the middle of a character is rejected
        // before the missing byte is read.
        if (i + 1 >= text.size() || byte(i + 1) < low || byte(i + 1) > high) return false;
        for (size_t k = 2; k < length; ++k)
            if (!continuation(i + k)) return false;
        i += length;
    }
    return true;
}

void AppendInt(std::string& out, long long value) { out += std::to_string(value); }

}  // namespace

void SaveFileWriter::AppendString(std::string& out, std::string_view text) {
    if (!IsValidUtf8(text)) {
        out += engine::Json::Write(engine::JsonValue(std::string(text)));
        return;
    }
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // A plain char may be signed: the byte C3 would then be negative, count as below 0x20 and
        // be escaped as a control character.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void SaveFileWriter::AppendRecord(std::string& out, const LevelSaveData& record) {
    out += "{\"found_words\":[";
    for (size_t i = 0; i < record.foundWords.size(); ++i) {
        if (i) out += ',';
        AppendString(out, record.foundWords[i]);
    }
    out += "],\"hint_indices\":[";
    for (size_t i = 0; i < record.hintIndicesUsed.size(); ++i) {
        // Hints are an array of key and value objects, which keeps their order: CAT with flags
        // true and false gives {"key":"CAT","value":[true,false]}.
        const auto& [word, flags] = record.hintIndicesUsed[i];
        if (i) out += ',';
        out += "{\"key\":";
        AppendString(out, word);
        out += ",\"value\":[";
        for (size_t k = 0; k < flags.size(); ++k) {
            if (k) out += ',';
            out += flags[k] ? "true" : "false";
        }
        out += "]}";
    }
    out += "],\"character_grid\":[";
    for (size_t r = 0; r < record.characterGrid.size(); ++r) {
        if (r) out += ',';
        out += '[';
        const auto& row = record.characterGrid[r];
        for (size_t c = 0; c < row.size(); ++c) {
            if (c) out += ',';
            AppendInt(out, static_cast<long long>(row[c]));
        }
        out += ']';
    }
    out += "],\"completed\":";
    out += record.completed ? "true" : "false";
    out += ",\"extra_words\":";
    AppendInt(out, record.extraWords);
    out += '}';
}

}  // namespace Lexilink
