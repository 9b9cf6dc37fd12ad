// readJson: the one pass over a data file's text, and the lookups in the starts it notes.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/data/json_file.h"

namespace toval {

using json = nlohmann::json;

namespace {

// Reads JSON text, with comments allowed, into an nlohmann value by recursive descent, and notes
// where each list item, object member and the root begins. One pointer moves forward through the
// text; the first refusal fills in the problem, and its false return unwinds the whole descent.
// The notes form a flat list in text order, a parent before its children, where each entry's end
// is the index just past its last descendant. The lookups need no second tree: they hop over whole
// subtrees by those ends and read keys back from the same text, which callers must therefore pass
// in again unchanged.
constexpr std::uint32_t kOpen = UINT32_MAX;  // the end of a value still being read
// Zero, so that or-ing it into an offset leaves the offset unmarked; members are marked with
// kMember instead.
constexpr std::uint32_t kItem = 0;

// For a number from_chars finds beyond a double: whether it is too large for one rather than too small, from
// the power of ten of its first digit that is not 0 and its exponent.
bool tooLargeForADouble(std::string_view number) {
    std::size_t i = number[0] == '-' ? 1 : 0;
    // Right for 0.5, whose first digit that is not 0 stands for tenths; each further zero after
    // the point lowers it by one, so 0.001 gives -3.
    long long power = -1;
    if (number[i] != '0') {
        const std::size_t first = i;
        while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i;
        // 123.4 has three digits before its point, so its first digit counts 10 to the power 2.
        power = static_cast<long long>(i - first) - 1;
    } else if (++i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && number[i] == '0'; ++i) --power;
    }
    const std::size_t e = number.find_first_of("eE", i);
    // Without an exponent, only a long row of digits before the point or of zeros after it can
    // leave the range of a double.
    if (e == std::string_view::npos) return power > 0;
    i = e + 1;
    const bool negative = number[i] == '-';
    if (number[i] == '-' || number[i] == '+') ++i;
    constexpr long long kFar = 1'000'000'000'000;  // beyond any power a text of 2 GiB writes out
    long long exponent = 0;
    // Capping at each step keeps the sum from overflowing however many digits the exponent has,
    // and the cap still outweighs any power the digits themselves can add.
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), kFar);
    return power + (negative ? -exponent : exponent) > 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

class JsonReader {
public:
    JsonReader(std::string_view text, JsonReading& reading)
        : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()), reading_(reading) {}

    // The root is noted before anything else, so it is index 0, where seek and pathOf start. What
    // follows the value may only be blanks and comments.
    bool run() {
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) {
            if (end_ - at_ < 3 || at_[1] != '\xBB' || at_[2] != '\xBF')
                return notJson(at_, "a broken byte-order mark: 0xEF at the start must be followed by 0xBB 0xBF");
            // begin_ stays at the mark, so noted offsets and the problem's offset count its three
            // bytes.
            at_ += 3;
        }
        if (!skipBlank()) return false;
        // A guess of one start per eight bytes, to save regrowing the list; a denser text still
        // only makes the vector grow.
        reading_.starts.starts_.reserve(std::size_t(end_ - at_) / 8);
        const std::size_t root = note(at_, kItem);
        if (!value(reading_.value, 0)) return false;
        close(root);
        return skipBlank() && (at_ == end_ || notJson(at_, "expected the end of the text after its value"));
    }

    // The string at the start of `quoted`, known to be one.
    static std::string decoded(std::string_view quoted) {
        JsonReading unused;
        JsonReader reader(quoted, unused);
        json::string_t text;
        reader.string(text);
        return text;
    }

private:
    // Returns false so that a caller can report and give up in one statement. validJson tells a
    // text that breaks a limit of this reader, such as a repeated key, from one that is not JSON.
    bool refuse(const char* where, std::string words, bool validJson, std::string place = {}) {
        reading_.problem = {std::size_t(where - begin_), std::move(place), std::move(words), validJson};
        return false;
    }

    // Not JSON: nlohmann's parser refuses the text too.
    bool notJson(const char* where, std::string_view words) {
        // A NUL byte at the place of the error replaces the given words, since it would be hard to
        // see in an editor. The check against end_ comes first because end_ must not be read.
        return refuse(where, "not valid JSON: " + std::string(where != end_ && *where == '\0' ? "a NUL byte" : words),
                      false);
    }

    bool expected(std::string_view what) {
        return notJson(at_, "expected " + std::string(what) + (at_ == end_ ? ", not the end of the text" : ""));
    }

    // Returns the index that close() needs later. The offset shares its 32 bits with the kMember
    // flag, so it must stay below that bit.
    std::size_t note(const char* at, std::uint32_t kind) {
        std::vector<JsonStarts::Start>& starts = reading_.starts.starts_;
        starts.push_back({std::uint32_t(at - begin_) | kind, kOpen});
        return starts.size() - 1;
    }

    // Call it once the value is read whole, when everything noted since lies inside it. For
    // {"a":[1,2],"b":3} the starts are 0 the root, 1 a, 2 and 3 its items, 4 b; a ends at 4, the
    // root at 5.
    void close(std::size_t index) {
        std::vector<JsonStarts::Start>& starts = reading_.starts.starts_;
        starts[index].end = std::uint32_t(starts.size());
    }

    // True means at_ is at the end or at a character that is neither blank nor '/'; false means
    // the problem is already filled in. The loop is needed because blanks and comments may
    // alternate.
    bool skipBlank() {
        for (;;) {
            while (at_ != end_ && isBlank(*at_)) ++at_;
            if (at_ == end_ || *at_ != '/') return true;
            const char* comment = at_;
            if (end_ - at_ >= 2 && at_[1] == '/') {
                at_ += 2;
                while (at_ != end_ && *at_ != '\n' && *at_ != '\r') ++at_;
            } else if (end_ - at_ >= 2 && at_[1] == '*') {
                const std::size_t close = std::string_view(at_ + 2, std::size_t(end_ - at_ - 2)).find("*/");
                if (close == std::string_view::npos) return notJson(comment, "a comment /* without its closing */");
                at_ += 2 + close + 2;
            } else {
                return notJson(comment, "a '/' that starts no comment (// or /*)");
            }
        }
    }

    // `depth`: the lists and objects around it.
    bool value(json& out, std::size_t depth) {
        if (at_ == end_) return expected("a value");
        switch (*at_) {
            case '{':
                return object(out, depth);
            case '[':
                return array(out, depth);
            case '"': {
                json::string_t text;
                if (!string(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                return word("true", true, out);
            case 'f':
                return word("false", false, out);
            case 'n':
                return word("null", nullptr, out);
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return number(out);
            default:
                return expected("a value");
        }
    }

    bool word(std::string_view spelled, json meaning, json& out) {
        // substr stops at the end of the text, so a cut-off word is just unequal. What follows is
        // not checked here: in [truex] the x is refused by array(), which wants ',' or ']'.
        if (std::string_view(at_, std::size_t(end_ - at_)).substr(0, spelled.size()) != spelled)
            return expected("a value");
        at_ += spelled.size();
        out = std::move(meaning);
        return true;
    }

    bool tooDeep() {
        return refuse(at_, "lists and objects nested more than " + std::to_string(kMostNesting) + " deep", true);
    }

    bool object(json& out, std::size_t depth) {
        // depth counts the containers around this one, so exactly kMostNesting levels are
        // accepted. The limit also bounds the recursion, and so the stack it uses.
        if (depth == kMostNesting) return tooDeep();
        ++at_;
        out = json(json::value_t::object);
        // Members are read straight into the map inside out, so out must stay where it is until
        // the object ends.
        json::object_t& members = *out.get_ptr<json::object_t*>();
        if (!skipBlank()) return false;
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            // Also checked after each comma, so a comma before the closing brace is refused.
            if (at_ == end_ || *at_ != '"') return expected("a key in double quotes");
            const char* keyAt = at_;
            json::string_t key;
            if (!string(key)) return false;
            // Noted before the duplicate check, because pathOf needs an index for the second key
            // too. The start is that of the key, not of its value.
            const std::size_t index = note(keyAt, JsonStarts::kMember);
            const auto [slot, added] = members.try_emplace(std::move(key));
            if (!added)
                return refuse(keyAt, "this key is given twice", true,
                              reading_.starts.pathOf(index, std::string_view(begin_, std::size_t(end_ - begin_))));
            if (!skipBlank()) return false;
            if (at_ == end_ || *at_ != ':') return expected("':' after the key");
            ++at_;
            if (!skipBlank() || !value(slot->second, depth + 1)) return false;
            close(index);
            if (!skipBlank()) return false;
            if (at_ != end_ && *at_ == '}') {
                ++at_;
                return true;
            }
            if (at_ == end_ || *at_ != ',') return expected("',' or '}' after a member");
            ++at_;
            if (!skipBlank()) return false;
        }
    }

    bool array(json& out, std::size_t depth) {
        if (depth == kMostNesting) return tooDeep();
        ++at_;
        out = json(json::value_t::array);
        if (!skipBlank()) return false;
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        // The items wait on the stack of all lists being read, and go to their list in one allocation at its end.
        const std::size_t first = items_.size();
        for (;;) {
            const std::size_t index = note(at_, kItem);
            // Read into a local, not into a slot of items_, because a nested list pushes to items_
            // too and may move its storage.
            json item;
            if (!value(item, depth + 1)) return false;
            items_.push_back(std::move(item));
            close(index);
            if (!skipBlank()) return false;
            if (at_ != end_ && *at_ == ']') {
                ++at_;
                const auto begin = items_.begin() + std::ptrdiff_t(first);
                out.get_ptr<json::array_t*>()->assign(std::make_move_iterator(begin),
                                                      std::make_move_iterator(items_.end()));
                // The moved-from items must go before returning, or the enclosing list would take
                // them as its own.
                items_.erase(begin, items_.end());
                return true;
            }
            if (at_ == end_ || *at_ != ',') return expected("',' or ']' after an item");
            ++at_;
            if (!skipBlank()) return false;
        }
    }

    // The cast matters where char is signed: there a byte such as 0xC3 would compare as negative.
    static bool inRange(char c, unsigned low, unsigned high) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= low && byte <= high;
    }

    // One character of two to four bytes, as RFC 3629 allows them (no surrogates, nothing past U+10FFFF).
    bool multiByte(json::string_t& out) {
        const auto lead = static_cast<unsigned char>(*at_);
        int more = 0;
        unsigned low = 0x80, high = 0xBF;  // the range of the byte after the lead
        // 0xC0 and 0xC1 are left out because they could only encode characters that fit in one
        // byte. The narrower ranges below do the same for longer forms: 0xE0 and 0xF0 refuse
        // needlessly long ones, 0xED refuses surrogates, and 0xF4 anything past the last code
        // point.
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
        // The lead counts too, so more + 1 bytes must be left; this also covers the reads in the
        // loop below.
        if (end_ - at_ <= more || !inRange(at_[1], low, high)) return false;
        for (int i = 2; i <= more; ++i)
            if (!inRange(at_[i], 0x80, 0xBF)) return false;
        out.append(at_, std::size_t(1 + more));
        at_ += 1 + more;
        return true;
    }

    // Moves at_ only when all four digits are good; 00e9 gives 0xE9.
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

    // Expects a code point that is no surrogate, which escape() makes sure of. 0xE9 becomes 0xC3
    // (0xC0 with the top bits, 3) and 0xA9 (0x80 with the low six bits, 0x29).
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

    // At the backslash of the string that opens at `open`.
    bool escape(json::string_t& out, const char* open) {
        const char* backslash = at_++;
        // Reported at the opening quote, as string() does for a text that ends inside a string.
        if (at_ == end_) return notJson(open, "a string without its closing quote");
        switch (*at_++) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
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
                return notJson(backslash,
                               "not an escape; a string's are \\\" \\\\ \\/ \\b \\f \\n \\r \\t and \\uXXXX");
        }
        std::uint32_t code = 0;
        if (!hex4(code)) return notJson(backslash, "\\u must be followed by four hexadecimal digits");
        // Must come before the check for a first half: a second half is only good when read by the
        // branch below, together with its partner.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return notJson(backslash, "\\uDC00 to \\uDFFF is the second half of a pair, after \\uD800 to \\uDBFF");
        if (code >= 0xD800 && code <= 0xDBFF) {
            const auto unpaired = [&] {
                return notJson(backslash,
                               "\\uD800 to \\uDBFF must be followed by \\uDC00 to \\uDFFF, its pair's second half");
            };
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return unpaired();
            at_ += 2;
            std::uint32_t low = 0;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return unpaired();
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // At the opening quote.
    bool string(json::string_t& out) {
        const char* open = at_++;
        for (;;) {
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(run, at_);
            if (at_ == end_) return notJson(open, "a string without its closing quote");
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (!escape(out, open)) return false;
            } else if (c == '\n' || c == '\r') {
                // Checked before the other control characters so that a forgotten quote is
                // reported where its string opens, not at the line's end.
                return notJson(open, "a string without its closing quote on its line");
            } else if (c < 0x20) {
                return notJson(at_, "a control character in a string; write it as an escape, such as \\t or \\u001f");
            } else if (!multiByte(out)) {
                return notJson(at_, "a byte that is not UTF-8 text in a string");
            }
        }
    }

    bool digits() {
        const char* first = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != first;
    }

    // As nlohmann types them: a negative whole number in 64 bits, a whole number in 64 bits unsigned, and any
    // other number a double.
    bool number(json& out) {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        // A leading 0 ends the whole part: 012 is read as 0, and the caller then refuses the 1.
        if (at_ != end_ && *at_ == '0') {
            ++at_;
        } else if (!digits()) {
            // Only reached after a '-', because value() comes here for a digit or a '-' alone.
            return expected("a digit after '-'");
        }
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            whole = false;
            if (!digits()) return expected("a digit after the decimal point");
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            whole = false;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return expected("a digit in the exponent");
        }
        // A '-' with no fraction or exponent makes it signed, so -0 becomes the integer 0, while
        // -0.0 stays a double.
        if (whole && negative) {
            std::int64_t number = 0;
            if (std::from_chars(start, at_, number).ec == std::errc()) {
                out = number;
                return true;
            }
        } else if (whole) {
            // 18446744073709551615 still fits; one more fails here and falls through to the double
            // below.
            std::uint64_t number = 0;
            if (std::from_chars(start, at_, number).ec == std::errc()) {
                out = number;
                return true;
            }
        }
        // A whole number beyond 64 bits is a double to nlohmann too.
        double number = 0.0;
        if (std::from_chars(start, at_, number).ec == std::errc()) {
            out = number;
        } else if (const std::string_view text(start, std::size_t(at_ - start)); tooLargeForADouble(text)) {
            return refuse(start, "the number " + cut(text, kMostEchoed) + " is too large", false);
        } else {
            out = negative ? -0.0 : 0.0;  // too small for a double: nlohmann's strtod gives zero
        }
        return true;
    }

    const char* begin_;
    const char* at_;
    const char* end_;
    JsonReading& reading_;
    // One stack shared by all nested lists; each list owns the part from its own mark to the top
    // while it is being read.
    std::vector<json> items_;
};

JsonReading readJson(std::string_view text) {
    JsonReading reading;
    // A failed reading gives a null value, not a half-filled one, while its problem and the starts
    // noted so far remain.
    if (!JsonReader(text, reading).run()) reading.value = json();
    return reading;
}

namespace {

// The key of the member noted at `at`, as decoded from the text.
std::string keyAt(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    bool escaped = false;
    for (; text[end] != '"'; ++end) {
        if (text[end] == '\\') {
            escaped = true;
            // Steps over the escaped character, so the quote in \" does not end the key.
            ++end;
        }
    }
    // Only keys with an escape need decoding; for the rest the bytes between the quotes are the
    // key.
    if (escaped) return JsonReader::decoded(text.substr(at, end + 1 - at));
    return std::string(text.substr(at + 1, end - at - 1));
}

}  // namespace

// An open value counts as reaching to the last start noted, which lets pathOf work while the
// reading is still under way.
std::size_t JsonStarts::endOf(std::size_t index) const {
    const std::uint32_t end = starts_[index].end;
    return end == kOpen ? starts_.size() : end;
}

std::optional<std::size_t> JsonStarts::find(std::string_view keyPath, std::string_view text) const {
    std::optional<std::size_t> found;
    // Nothing is noted when the text is refused before its root value.
    if (!starts_.empty()) seek(0, 0, keyPath, text, found);
    if (!found) return std::nullopt;
    // For a member this is the offset of its key's opening quote, for an item that of its value.
    return starts_[*found].at & ~kMember;
}

// Goes down from the value noted index-th, whose key path is keyPath's first `matched` characters, to each
// value within it keyPath names; in the order they were noted, so that the last one found counts.
void JsonStarts::seek(std::size_t index, std::size_t matched, std::string_view keyPath, std::string_view text,
                      std::optional<std::size_t>& found) const {
    // No return here: an empty key further down can match the same path again.
    if (matched == keyPath.size()) found = index;
    const std::size_t end = endOf(index);
    const std::string_view rest = keyPath.substr(matched);
    if (index + 1 == end) return;
    // The first child tells which kind of container this is, as a list notes only items and an
    // object only members.
    if (!(starts_[index + 1].at & kMember)) {
        if (rest.empty() || rest[0] != '[') return;
        std::size_t wanted = 0;
        const char* digits = rest.data() + 1;
        const auto [after, failed] = std::from_chars(digits, rest.data() + rest.size(), wanted);
        // Takes [0] and [12], but not [], [x], [1 without its bracket, or [01], so each item has
        // one spelling.
        if (failed != std::errc() || after == rest.data() + rest.size() || *after != ']' ||
            (*digits == '0' && after - digits > 1))
            return;
        std::size_t child = index + 1;
        // Starts do not store an item's position, so it is counted by hopping from item to item;
        // an index past the last item reaches end and finds nothing.
        for (std::size_t i = 0; i < wanted && child < end; ++i) child = endOf(child);
        // after points into keyPath itself, so the difference is the new matched length: in
        // units[2].name it goes from 5 to 8.
        if (child < end) seek(child, std::size_t(after + 1 - keyPath.data()), keyPath, text, found);
        return;
    }
    // The first key of a path has no dot before it; each later one must.
    const std::size_t dot = matched == 0 ? 0 : 1;
    if (dot == 1 && (rest.empty() || rest[0] != '.')) return;
    // Tries every member, because a key may itself contain dots: a.b can name the member "a.b" or
    // the b inside a. A mere prefix, such as a for the path ab, fails one level down, where a '.'
    // or '[' must follow.
    for (std::size_t child = index + 1; child < end; child = endOf(child)) {
        const std::string key = keyAt(text, starts_[child].at & ~kMember);
        if (rest.substr(dot).starts_with(key)) seek(child, matched + dot + key.size(), keyPath, text, found);
    }
}

// Walks down from the root, at each level entering the child whose range holds index. The root
// itself gives an empty path; index must be one that was noted.
std::string JsonStarts::pathOf(std::size_t index, std::string_view text) const {
    std::string path;
    for (std::size_t value = 0; value != index;) {
        std::size_t child = value + 1;
        std::size_t items = 0;
        // Skips children that end at or before index. With the starts 0 root, 1 a, 2 and 3 its
        // items, index 3 enters a (ends at 4), skips item 2 (ends at 3), and so counts one item
        // before it.
        for (; endOf(child) <= index; child = endOf(child)) ++items;
        const std::uint32_t at = starts_[child].at;
        path = at & kMember ? member(path, keyAt(text, at & ~kMember)) : item(path, items);
        value = child;
    }
    return path;
}

}  // namespace toval
