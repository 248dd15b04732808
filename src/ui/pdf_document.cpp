/*
 * Appends an outline with one bookmark per page, and optionally an author, to the end of a PDF
 * held in a string, leaving the bytes already there untouched. Reader turns bytes at a position
 * into Value trees, and PdfFile uses it to follow the chain of cross-reference tables and fetch
 * dictionaries by object number. CollectPages walks the page tree through PdfFile, so read() must
 * have succeeded first. WithBookmarks then numbers the new objects, writes them while noting their
 * offsets, and closes with a table and trailer that point back to the old ones. Whatever cannot be
 * followed on the way ends in an empty result instead of a partly changed file.
 */
#include "ui/pdf_document.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace pilestab {
namespace {

// The bookmarks and the author are added as an incremental update: the bytes
// Qt wrote stay as they are, and new objects, a new catalog and a new
// document information follow them with their own cross-reference section.
// Only what that needs is read back: the trailer, the cross-reference
// tables, the catalog, the page tree and the document information, all of
// them plain dictionaries in what Qt writes.

struct Ref {
    long number = 0;
    long generation = 0;
};

// One value of the file: its text as it stands, and what is inside it where
// the update needs that.
struct Value {
    // Strings, keywords, and signed or fractional numbers stay Other: the update only copies them,
    // so their text is enough.
    enum Kind { Other, Name, Integer, Reference, Array, Dictionary } kind = Other;
    // The exact source bytes, nested values included. WithEntries writes these back, so an entry
    // nobody changes comes out as it went in.
    std::string text;
    Ref ref;  // Reference
    long integer = 0;
    std::vector<Value> items;                            // Array
    std::vector<std::pair<std::string, Value>> entries;  // Dictionary, keys with their slash

    // A linear search in which the first of several equal keys counts. The key needs its slash, as
    // in "/Size", and the pointer lives only as long as this Value keeps its entries.
    const Value* find(const std::string& key) const {
        for (const auto& [k, v] : entries)
            if (k == key) return &v;
        return nullptr;
    }
};

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

// Reads values of the file from a position; any fault leaves `failed` set
// and reads nothing more.
class Reader {
public:
    // Holds a reference to the bytes, so they must outlive the reader. A start beyond the end is
    // cut to the end, where there is nothing left to read.
    Reader(const std::string& bytes, size_t at) : s_(bytes), p_(std::min(at, bytes.size())) {}

    bool failed() const { return failed_; }
    size_t position() const { return p_; }
    void seek(size_t at) { p_ = std::min(at, s_.size()); }

    void skipSpace() {
        while (p_ < s_.size()) {
            if (IsSpace(s_[p_])) {
                ++p_;
            } else if (s_[p_] == '%') {
                while (p_ < s_.size() && s_[p_] != '\n' && s_[p_] != '\r') ++p_;
            } else {
                break;
            }
        }
    }

    // A bare word: a number, a keyword such as obj or R.
    std::string word() {
        // Gives an empty string at the end or in front of a delimiter and does not set failed_, so
        // callers must check the word they get.
        skipSpace();
        const size_t start = p_;
        while (p_ < s_.size() && !IsSpace(s_[p_]) && !IsDelimiter(s_[p_])) ++p_;
        return s_.substr(start, p_ - start);
    }

    // Recursive descent: arrays and dictionaries call this again for what they hold. On success
    // the position stands just behind the value, which is what lets the container go on with its
    // next element.
    Value value(int depth = 0) {
        Value v;
        skipSpace();
        // The depth limit keeps deeply nested brackets in a broken file from exhausting the stack.
        if (failed_ || p_ >= s_.size() || depth > 64) return fail();
        const size_t start = p_;
        const char c = s_[p_];
        if (c == '/') {
            ++p_;
            while (p_ < s_.size() && !IsSpace(s_[p_]) && !IsDelimiter(s_[p_])) ++p_;
            v.kind = Value::Name;
        } else if (c == '(') {
            literalString();
        } else if (s_.compare(p_, 2, "<<") == 0) {
            // Must be tested before the single "<" below, since a hex string starts with the same
            // character.
            p_ += 2;
            v.kind = Value::Dictionary;
            for (;;) {
                skipSpace();
                if (p_ >= s_.size()) return fail();
                if (s_.compare(p_, 2, ">>") == 0) {
                    p_ += 2;
                    break;
                }
                Value key = value(depth + 1);
                // Keys must be names; anything else means keys and values have fallen out of step,
                // so the whole dictionary is given up.
                if (failed_ || key.kind != Value::Name) return fail();
                Value item = value(depth + 1);
                if (failed_) return fail();
                v.entries.emplace_back(key.text, std::move(item));
            }
        } else if (c == '<') {
            // A hex string ends at the first ">", as it can contain no nested or escaped one.
            const size_t close = s_.find('>', p_);
            if (close == std::string::npos) return fail();
            p_ = close + 1;
        } else if (c == '[') {
            ++p_;
            v.kind = Value::Array;
            for (;;) {
                skipSpace();
                if (p_ >= s_.size()) return fail();
                if (s_[p_] == ']') {
                    ++p_;
                    break;
                }
                v.items.push_back(value(depth + 1));
                if (failed_) return fail();
            }
        } else if (IsDelimiter(c)) {
            // A closing bracket with nothing open, or a brace, cannot start a value. Consuming
            // nothing and carrying on would leave the array loop above stuck at one place.
            return fail();
        } else {
            const std::string first = word();
            if (IsInteger(first)) {
                v.kind = Value::Integer;
                v.integer = ToLong(first);
                // Two integers and R make a reference.
                const size_t after = p_;
                // Looks two words ahead: "12 0 R" becomes one reference, while in "[0 0 595 842]"
                // the third word is 595, so the position goes back and the first 0 stands alone as
                // an integer.
                const std::string second = word();
                const std::string third = IsInteger(second) ? word() : std::string();
                if (third == "R") {
                    v.kind = Value::Reference;
                    v.ref = {v.integer, ToLong(second)};
                } else {
                    p_ = after;
                }
            }
        }
        if (failed_) return fail();
        v.text = s_.substr(start, p_ - start);
        return v;
    }

    static bool IsInteger(const std::string& w) {
        // Digits only, so no sign and no fraction passes. Twelve digits at most fit a 64-bit long,
        // which keeps std::stol in ToLong from throwing; call ToLong only on words that passed
        // here.
        return !w.empty() && w.size() <= 12 && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    static long ToLong(const std::string& w) { return std::stol(w); }

private:
    Value fail() {
        failed_ = true;
        return {};
    }

    // Starts on the opening parenthesis and ends behind the one that balances it. Balanced inner
    // pairs need no escape in PDF, hence the depth count: "(a(b)c)" goes 1, 2, 1, 0.
    void literalString() {
        int depth = 0;
        while (p_ < s_.size()) {
            const char c = s_[p_++];
            if (c == '\\') {
                // Skips the escaped character, so that "\)" does not close the string.
                ++p_;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return;
            }
        }
        failed_ = true;
    }

    const std::string& s_;
    size_t p_;
    bool failed_ = false;
};

// The file as far as the update reads it: where each object starts, and the
// newest trailer.
class PdfFile {
public:
    explicit PdfFile(const std::string& bytes) : s_(bytes) {}

    // False when the file has no cross-reference table the update can follow
    // (a cross-reference stream, an encrypted file, or broken bytes).
    bool read() {
        // The last startxref is the one in force, since each update appends its own.
        const size_t mark = s_.rfind("startxref");
        if (mark == std::string::npos) return false;
        Reader r(s_, mark + 9);
        const std::string at = r.word();
        if (!Reader::IsInteger(at)) return false;
        lastXref_ = static_cast<size_t>(Reader::ToLong(at));
        std::set<size_t> seen;
        for (size_t xref = lastXref_;;) {
            // An offset met twice would make the chain of /Prev entries run in a circle; the set
            // stops that as well as offsets outside the file.
            if (xref >= s_.size() || !seen.insert(xref).second) return false;
            std::optional<Value> trailer = section(xref);
            if (!trailer) return false;
            // Only the first section read gives the trailer to build on; older ones are visited
            // for their offsets and for /Encrypt.
            if (seen.size() == 1) trailer_ = *trailer;
            if (trailer->find("/Encrypt")) return false;
            const Value* prev = trailer->find("/Prev");
            if (!prev) break;
            if (prev->kind != Value::Integer) return false;
            xref = static_cast<size_t>(prev->integer);
        }
        const Value* size = trailer_.find("/Size");
        const Value* root = trailer_.find("/Root");
        // WithBookmarks dereferences /Size and /Root without further checks and relies on this
        // test.
        return size && size->kind == Value::Integer && root && root->kind == Value::Reference;
    }

    const Value& trailer() const { return trailer_; }
    size_t lastXref() const { return lastXref_; }

    // The dictionary of an object, or nothing.
    std::optional<Value> dictionary(const Ref& ref) const {
        const auto found = offsets_.find(ref.number);
        if (found == offsets_.end() || found->second.second != ref.generation) return std::nullopt;
        Reader r(s_, found->second.first);
        // The table's word is not enough: the bytes at the offset must read "number generation
        // obj". The words are taken in that order because || evaluates from left to right.
        if (r.word() != std::to_string(ref.number) || r.word() != std::to_string(ref.generation) || r.word() != "obj")
            return std::nullopt;
        Value v = r.value();
        if (r.failed() || v.kind != Value::Dictionary) return std::nullopt;
        return v;
    }

private:
    // One cross-reference table and its trailer; the entries of newer
    // sections, read first, stand.
    std::optional<Value> section(size_t at) {
        Reader r(s_, at);
        // A cross-reference stream begins with an object header instead of this keyword and is
        // turned down here.
        if (r.word() != "xref") return std::nullopt;
        for (;;) {
            const size_t before = r.position();
            const std::string first = r.word();
            if (first == "trailer") break;
            // Each subsection opens with its first object number and its count, so "12 3" covers
            // objects 12, 13 and 14.
            const std::string count = r.word();
            if (!Reader::IsInteger(first) || !Reader::IsInteger(count)) return std::nullopt;
            r.skipSpace();
            size_t p = r.position();
            const long start = Reader::ToLong(first), n = Reader::ToLong(count);
            // Entries are 20 bytes each. Dividing the bytes left, rather than multiplying the
            // count, avoids overflow and guarantees that the fixed positions read below lie inside
            // the file.
            if (p > s_.size() || static_cast<size_t>(n) > (s_.size() - p) / 20 || p == before) return std::nullopt;
            for (long i = 0; i < n; ++i, p += 20) {
                // Ten digits of offset, a space, five of generation, a space and the letter make
                // 18 bytes; the remaining two are the line end.
                const std::string entry = s_.substr(p, 18);
                if (entry[10] != ' ' || entry[16] != ' ') return std::nullopt;
                const std::string offset = entry.substr(0, 10), generation = entry.substr(11, 5);
                if (!Reader::IsInteger(offset) || !Reader::IsInteger(generation)) return std::nullopt;
                if (entry[17] == 'n')
                    offsets_.try_emplace(start + i, static_cast<size_t>(Reader::ToLong(offset)),
                                         Reader::ToLong(generation));
                else if (entry[17] != 'f')
                    return std::nullopt;
            }
            r.seek(p);
        }
        Value trailer = r.value();
        if (r.failed() || trailer.kind != Value::Dictionary) return std::nullopt;
        return trailer;
    }

    const std::string& s_;
    std::map<long, std::pair<size_t, long>> offsets_;  // number: offset, generation
    Value trailer_;
    size_t lastXref_ = 0;
};

// The pages in order, from the page tree; nothing when it is not one.
bool CollectPages(const PdfFile& file, const Ref& node, std::set<long>& visited, std::vector<Ref>& pages) {
    // The visited set is shared by the whole walk, so a node reached twice, as in a tree that
    // loops, fails the walk instead of recursing without end. The size limit bounds the work on
    // huge trees.
    if (!visited.insert(node.number).second || visited.size() > 100000) return false;
    const std::optional<Value> d = file.dictionary(node);
    if (!d) return false;
    const Value* type = d->find("/Type");
    if (type && type->text == "/Page") {
        pages.push_back(node);
        return true;
    }
    const Value* kids = d->find("/Kids");
    if (!type || type->text != "/Pages" || !kids || kids->kind != Value::Array) return false;
    // Kids are taken in array order, depth first, which is page order; WithBookmarks pairs titles
    // with pages by that index.
    for (const Value& kid : kids->items)
        if (kid.kind != Value::Reference || !CollectPages(file, kid.ref, visited, pages)) return false;
    return true;
}

// A text string in UTF-16BE with its byte-order mark, written in hex so that
// nothing in it needs escaping; a byte that is not UTF-8 stands as U+FFFD.
std::string TextString(const std::string& utf8) {
    std::string out = "<FEFF";
    const auto unit = [&out](unsigned u) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04X", u);
        out += hex;
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The leading bits give the sequence length: 110 two bytes, 1110 three, 11110 four. Zero
        // marks a byte that cannot start a character.
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            valid = (c >> 6) == 2;
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9, written 00E9.
            code = (code << 6) | (c & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Turns down encodings longer than needed (C0 80 gives 0, below the 0x80 that two bytes
        // require), values past U+10FFFF, and lone surrogates. The length check before it keeps
        // kLeast from being consulted for length 0.
        valid = valid && code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            unit(0xFFFD);
            // Moves on by one byte only, so a good character right after a broken sequence is
            // still read.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Code points past FFFF take a surrogate pair: U+1F600 leaves F600 after the
            // subtraction, giving D83D and DE00.
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
        i += static_cast<size_t>(length);
    }
    return out + ">";
}

std::string RefText(const Ref& r) { return std::to_string(r.number) + " " + std::to_string(r.generation) + " R"; }

// A dictionary with `changes` put in place of its entries of the same keys.
std::string WithEntries(const Value& d, const std::vector<std::pair<std::string, std::string>>& changes) {
    // Replaced entries are dropped from their old place and written at the end, so no key appears
    // twice. Both keys and new values must already be PDF syntax, slash included.
    std::string out = "<<\n";
    for (const auto& [key, value] : d.entries)
        if (std::none_of(changes.begin(), changes.end(), [&](const auto& c) { return c.first == key; }))
            out += key + " " + value.text + "\n";
    for (const auto& [key, value] : changes) out += key + " " + value + "\n";
    return out + ">>";
}

}  // namespace

std::optional<std::string> WithBookmarks(const std::string& pdf, const std::vector<std::string>& titles,
                                         const std::optional<std::string>& author) {
    // An empty title list must stop here, because the outline below takes the first and last item.
    if (titles.empty() || pdf.compare(0, 5, "%PDF-") != 0) return std::nullopt;
    PdfFile file(pdf);
    if (!file.read()) return std::nullopt;
    const Value& trailer = file.trailer();
    const Ref root = trailer.find("/Root")->ref;
    const std::optional<Value> catalog = file.dictionary(root);
    if (!catalog) return std::nullopt;
    const Value* pageTree = catalog->find("/Pages");
    if (!pageTree || pageTree->kind != Value::Reference) return std::nullopt;
    std::vector<Ref> pages;
    std::set<long> visited;
    // Titles belong to pages by position, so a differing count gives no result rather than
    // bookmarks on wrong pages.
    if (!CollectPages(file, pageTree->ref, visited, pages) || pages.size() != titles.size()) return std::nullopt;

    std::optional<Value> info;
    Ref infoRef;
    if (const Value* given = trailer.find("/Info"); given && given->kind == Value::Reference) {
        infoRef = given->ref;
        info = file.dictionary(infoRef);
    }

    // /Size is one more than the highest object number, so new objects start there. With /Size 12,
    // two titles and an author but no readable information, the outline gets 12, the items 13 and
    // 14, the information 15, and the new /Size is 16.
    long next = trailer.find("/Size")->integer;
    const Ref outlines{next++, 0};
    std::vector<Ref> items;
    for (size_t i = 0; i < titles.size(); ++i) items.push_back({next++, 0});
    // Readable information keeps its number and is superseded under it; otherwise the author needs
    // an object of its own.
    if (author && !info) infoRef = {next++, 0};

    std::string out = pdf;
    // Keeps the first new object off the last old line. It has to come before any offset is noted.
    if (out.back() != '\n' && out.back() != '\r') out += '\n';
    std::map<long, std::pair<size_t, long>> written;  // number: offset, generation
    const auto object = [&](const Ref& ref, const std::string& body) {
        // The old bytes are still at the front of out, so its size at this moment is the object's
        // offset in the finished file. Nothing may be inserted earlier in the string afterwards.
        written[ref.number] = {out.size(), ref.generation};
        out += std::to_string(ref.number) + " " + std::to_string(ref.generation) + " obj\n" + body + "\nendobj\n";
    };

    object(outlines, "<<\n/Type /Outlines\n/First " + RefText(items.front()) + "\n/Last " + RefText(items.back()) +
                         "\n/Count " + std::to_string(items.size()) + "\n>>");
    for (size_t i = 0; i < items.size(); ++i) {
        std::string item = "<<\n/Title " + TextString(titles[i]) + "\n/Parent " + RefText(outlines) + "\n/Dest [" +
                           RefText(pages[i]) + " /Fit]\n";
        // The first item has no /Prev and the last no /Next; these links give the order in which a
        // viewer lists the bookmarks.
        if (i > 0) item += "/Prev " + RefText(items[i - 1]) + "\n";
        if (i + 1 < items.size()) item += "/Next " + RefText(items[i + 1]) + "\n";
        object(items[i], item + ">>");
    }
    // Written under the catalog's old number and generation, so /Root in the trailer stays right
    // and the newer table entry leads readers to this copy.
    object(root, WithEntries(*catalog, {{"/Outlines", RefText(outlines)}, {"/PageMode", "/UseOutlines"}}));
    if (author) object(infoRef, WithEntries(info ? *info : Value{}, {{"/Author", TextString(*author)}}));

    // Taken before the keyword is added, because startxref must give the position of "xref"
    // itself.
    const size_t xref = out.size();
    out += "xref\n";
    for (auto run = written.begin(); run != written.end();) {
        // The map is sorted by number, so consecutive numbers can share a subsection: objects 5,
        // 12, 13 and 14 come out under the headers "5 1" and "12 3".
        auto end = std::next(run);
        while (end != written.end() && end->first == std::prev(end)->first + 1) ++end;
        out += std::to_string(run->first) + " " + std::to_string(std::distance(run, end)) + "\n";
        for (; run != end; ++run) {
            char entry[32];
            // The space before the newline brings the entry to the 20 bytes the format requires;
            // readers, section() among them, step by that width.
            std::snprintf(entry, sizeof entry, "%010zu %05ld n \n", run->second.first, run->second.second);
            out += entry;
        }
    }
    // /Prev links to the table that was newest until now, through which all unchanged objects are
    // still found. Other trailer entries, /Root among them, are copied.
    std::vector<std::pair<std::string, std::string>> changes = {{"/Size", std::to_string(next)},
                                                                {"/Prev", std::to_string(file.lastXref())}};
    if (author || info) changes.emplace_back("/Info", RefText(infoRef));
    out += "trailer\n" + WithEntries(trailer, changes) + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace pilestab
