#pragma once
// A one-pass reader for well-formed JSON with comments, the common case of the game's data files, several
// times quicker than nlohmann's lexer. It gives up at the first thing it does not take for certain (any
// error, a byte-order mark, a control byte, a number beyond 64 bits or a double, nesting past kDeepest), and
// the caller then parses the text again with nlohmann's parser, which has the last word on what is valid and
// the words for what is wrong. On a text it takes whole, it makes the calls on `sax` that
// nlohmann::json::sax_parse(text, &sax, json, strict, ignore_comments) makes, in the same order.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace toval {

// True when `text` was one value, blanks and comments around it, and every call on `sax` returned true.
template <class Sax>
bool scanJson(std::string_view text, Sax& sax);

template <class Sax>
class JsonScan {
public:
    static constexpr int kDeepest = 512;

    JsonScan(std::string_view text, Sax& sax) : at_(text.data()), end_(text.data() + text.size()), sax_(sax) {}

    bool run() { return skipBlank() && value(0) && skipBlank() && at_ == end_; }

private:
    using json = nlohmann::json;

    bool skipBlank() {
        while (at_ != end_) {
            const char c = *at_;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++at_;
            } else if (c != '/') {
                return true;
            } else if (end_ - at_ >= 2 && at_[1] == '/') {
                at_ += 2;
                while (at_ != end_ && *at_ != '\n' && *at_ != '\r') ++at_;
            } else if (end_ - at_ >= 2 && at_[1] == '*') {
                const std::size_t close = std::string_view(at_ + 2, std::size_t(end_ - at_ - 2)).find("*/");
                if (close == std::string_view::npos) return false;
                at_ += 2 + close + 2;
            } else {
                return false;
            }
        }
        return true;
    }

    bool value(int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return object(depth);
            case '[':
                return array(depth);
            case '"': {
                json::string_t text;
                return string(text) && sax_.string(text);
            }
            case 't':
                return word("true") && sax_.boolean(true);
            case 'f':
                return word("false") && sax_.boolean(false);
            case 'n':
                return word("null") && sax_.null();
            default:
                return number();
        }
    }

    bool word(std::string_view expected) {
        if (std::string_view(at_, std::size_t(end_ - at_)).substr(0, expected.size()) != expected) return false;
        at_ += expected.size();
        return true;
    }

    bool object(int depth) {
        if (depth >= kDeepest) return false;
        ++at_;
        if (!sax_.start_object(std::size_t(-1)) || !skipBlank() || at_ == end_) return false;
        if (*at_ == '}') {
            ++at_;
            return sax_.end_object();
        }
        for (;;) {
            json::string_t key;
            if (*at_ != '"' || !string(key) || !sax_.key(key)) return false;
            if (!skipBlank() || at_ == end_ || *at_ != ':') return false;
            ++at_;
            if (!skipBlank() || !value(depth + 1) || !skipBlank() || at_ == end_) return false;
            if (*at_ == '}') {
                ++at_;
                return sax_.end_object();
            }
            if (*at_ != ',') return false;
            ++at_;
            if (!skipBlank() || at_ == end_) return false;
        }
    }

    bool array(int depth) {
        if (depth >= kDeepest) return false;
        ++at_;
        if (!sax_.start_array(std::size_t(-1)) || !skipBlank() || at_ == end_) return false;
        if (*at_ == ']') {
            ++at_;
            return sax_.end_array();
        }
        for (;;) {
            if (!value(depth + 1) || !skipBlank() || at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                return sax_.end_array();
            }
            if (*at_ != ',') return false;
            ++at_;
            if (!skipBlank()) return false;
        }
    }

    static bool inRange(char c, unsigned low, unsigned high) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= low && byte <= high;
    }

    // One character of two to four bytes, as RFC 3629 allows them (no surrogates, nothing past U+10FFFF).
    bool multiByte() {
        const auto lead = static_cast<unsigned char>(*at_);
        int more = 0;
        unsigned low = 0x80, high = 0xBF;  // the range of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end_ - at_ <= more || !inRange(at_[1], low, high)) return false;
        for (int i = 2; i <= more; ++i)
            if (!inRange(at_[i], 0x80, 0xBF)) return false;
        at_ += 1 + more;
        return true;
    }

    bool hex4(std::uint32_t& code) {
        if (end_ - at_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = at_[i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            code = code << 4 | std::uint32_t(digit);
        }
        at_ += 4;
        return true;
    }

    static void appendUtf8(json::string_t& out, std::uint32_t code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | code >> 18);
            out += char(0x80 | (code >> 12 & 0x3F));
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    // After the backslash.
    bool escape(json::string_t& out) {
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // At the opening quote.
    bool string(json::string_t& out) {
        ++at_;
        for (;;) {
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(run, at_);
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++at_;
                if (!escape(out)) return false;
                continue;
            }
            const char* character = at_;
            if (!multiByte()) return false;
            out.append(character, at_);
        }
    }

    bool digits() {
        const char* first = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != first;
    }

    // nlohmann's three kinds: a negative whole number, a whole number, and any other number, whose text it
    // passes along.
    bool number() {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_) return false;
        if (*at_ == '0') {
            ++at_;
        } else if (!digits()) {
            return false;
        }
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            whole = false;
            if (!digits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            whole = false;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
        }
        if (whole && negative) {
            std::int64_t number = 0;
            if (std::from_chars(start, at_, number).ec == std::errc()) return sax_.number_integer(number);
        } else if (whole) {
            std::uint64_t number = 0;
            if (std::from_chars(start, at_, number).ec == std::errc()) return sax_.number_unsigned(number);
        }
        // A whole number beyond 64 bits is a double to nlohmann too; one beyond a double is its error to word.
        double number = 0.0;
        if (std::from_chars(start, at_, number).ec != std::errc()) return false;
        const json::string_t text(start, at_);
        return sax_.number_float(number, text);
    }

    const char* at_;
    const char* end_;
    Sax& sax_;
};

template <class Sax>
bool scanJson(std::string_view text, Sax& sax) {
    return JsonScan<Sax>(text, sax).run();
}

}  // namespace toval
