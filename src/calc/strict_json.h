// JSON read as the search files and their results are: a key given twice in
// one object is refused instead of the last one silently winning.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pilestab {

struct StrictJson {
    nlohmann::json value;
    std::string error;  // "key: what was wrong" or the parse error; empty when read
};

StrictJson ParseStrictJson(const std::string& text);

}  // namespace pilestab
