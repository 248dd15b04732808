// The words of a PDF as pdftotext lays them out: each with its box, page
// by page.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pilestab {

struct Word {
    double xMin, yMin, xMax, yMax;  // points from the top left of the page
    std::string text;
};

inline std::string Attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(name) + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return {};
    const size_t start = at + key.size();
    return tag.substr(start, tag.find('"', start) - start);
}

inline std::string Unescaped(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, text] : entities)
        for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1))
            s.replace(at, std::string(entity).size(), text);
    return s;
}

// The words of each page with the boxes pdftotext gives them.
inline std::vector<std::vector<Word>> WordsOfPages(const std::string& layout) {
    std::vector<std::vector<Word>> pages;
    for (size_t at = layout.find('<'); at != std::string::npos; at = layout.find('<', at + 1)) {
        if (layout.compare(at, 6, "<page ") == 0) {
            pages.emplace_back();
        } else if (layout.compare(at, 6, "<word ") == 0 && !pages.empty()) {
            const size_t close = layout.find('>', at);
            const size_t end = layout.find("</word>", close);
            if (close == std::string::npos || end == std::string::npos) break;
            const std::string tag = layout.substr(at, close - at);
            pages.back().push_back({std::stod(Attribute(tag, "xMin")), std::stod(Attribute(tag, "yMin")),
                                    std::stod(Attribute(tag, "xMax")), std::stod(Attribute(tag, "yMax")),
                                    Unescaped(layout.substr(close + 1, end - close - 1))});
        }
    }
    return pages;
}

}  // namespace pilestab
