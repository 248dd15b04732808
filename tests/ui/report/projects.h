// Projects for the pages of a sheet handed in: the longest the design file
// allows, every member at its most characters of the widest kind.
#pragma once

#include <QString>
#include <string>

#include "core/design_file.h"

namespace pilestab::testing {

// `count` characters of full width, from `pattern` over and over.
inline std::string FullWidth(const char* pattern, int count) {
    const QString p = QString::fromUtf8(pattern);
    QString s;
    for (int i = 0; i < count; ++i) s += p[i % p.size()];
    return s.toStdString();
}

inline DesignProject LongestProject() {
    DesignProject p;
    p.name = FullWidth("一般国道１２３号桜川橋架替工事（上部工・下部工）", kLongestProjectText);
    p.structure = FullWidth("Ｐ３橋脚（左岸側）基礎", kLongestProjectText);
    p.designer = FullWidth("株式会社ＷＷ設計　技術部　設計太郎", kLongestProjectText);
    p.checker = FullWidth("株式会社ＭＭ照査　照査部　照査花子", kLongestProjectText);
    p.date = "2026-12-20";
    p.note = FullWidth("常時・地震時の杭基礎の安定計算。", kLongestProjectNote);
    return p;
}

}  // namespace pilestab::testing
