/*
 * Runs the nlohmann parser with a callback that mirrors the nesting on a stack, since the parser
 * itself accepts a repeated key without a word. Start, end, key and value events move the stack,
 * and the first repeat is turned into a path and returned as the error. Syntax and number failures
 * also come back as error text.
 */
#include "calc/strict_json.h"

#include <set>
#include <vector>

namespace pilestab {
namespace {

using Json = nlohmann::json;

// Where the parser stands, so that a repeated key is named as the messages
// name keys elsewhere: "piles[2].Kei".
class KeyPath {
public:
    void element() {
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
    }
    void open(bool object) {
        // The new container is an element of the array around it, so it is counted there before
        // the push; afterwards the count would go to the container itself.
        element();
        levels_.push_back({object, {}, 0, {}});
    }
    void close() {
        if (!levels_.empty()) levels_.pop_back();
    }
    // False when the key is already in the object being read.
    bool key(const std::string& name) {
        if (levels_.empty()) return true;
        levels_.back().key = name;
        return levels_.back().keys.insert(name).second;
    }
    std::string path() const {
        std::string out;
        for (const Level& l : levels_) {
            if (!l.object) {
                out += "[" + std::to_string(l.index) + "]";
            } else {
                if (!out.empty()) out += ".";
                out += l.key;
            }
        }
        return out;
    }

private:
    struct Level {
        bool object;
        std::string key;
        int index;  // the element being read, from 1
        std::set<std::string> keys;
    };
    std::vector<Level> levels_;
};

}  // namespace

StrictJson ParseStrictJson(const std::string& text) {
    StrictJson out;
    KeyPath at;
    std::string repeated;
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: at.open(true); break;
            case Json::parse_event_t::array_start: at.open(false); break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end: at.close(); break;
            case Json::parse_event_t::key:
                if (!at.key(parsed.get<std::string>()) && repeated.empty()) repeated = at.path();
                break;
            case Json::parse_event_t::value: at.element(); break;
        }
        return true;
    };
    // The parse_error handler must stay first, because that type derives from Json::exception and
    // the general handler would swallow its byte position.
    try {
        out.value = Json::parse(text, callback);
    } catch (const Json::parse_error& e) {
        out.error = "JSON として読めません（" + std::to_string(e.byte) + " バイト目）。";
        return out;
    } catch (const Json::exception&) {
        out.error = "JSON として読めません（数値が大きすぎます）。";
        return out;
    }
    // The parsed value stays filled here, so only the error tells a caller to refuse it.
    if (!repeated.empty()) out.error = repeated + ": キーが 2 回書かれています。";
    return out;
}

}  // namespace pilestab
