/*
 * Checks how a requested font family name becomes an installed one, how often the font database is
 * asked for it, and what weight, slant and size the finished font has. Names go straight to
 * ResolveFamily or through MakeFont, so the expected IPA families must be installed where the
 * tests run.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "ui/fonts.h"

namespace pilestab {
namespace {

TEST(FontsTest, RequestedNamesResolveExactlyAndUntrimmed) {
    const struct {
        const char* requested;
        const char* family;
    } cases[] = {
        {"MS 明朝", "IPAMincho"},
        {"MS UI Gothic", "IPAPGothic"},
        {" MS 明朝", "IPAPGothic"},      // leading blank: not the Mincho name
        {"MS 明朝 ", "IPAPGothic"},      // trailing blank likewise
        {"MS UI 明朝", "IPAPGothic"},
        {"MS UI Mintyou", "IPAPGothic"},
        {"MS UI mintyo ", "IPAPGothic"},
        {"IPAGothic", "IPAGothic"},     // an installed family is used as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveFamily(c.requested).toStdString(), c.family) << '"' << c.requested << '"';
}

TEST(FontsTest, EachNameIsLookedUpOnce) {
    const char* const names[] = {"MS UI Mintyou ", "MS UI 明朝  ", "IPAMincho", "no such family"};
    for (const char* name : names) ResolveFamily(name);
    // The first pass may look names up, so the count is taken after it. The 200 calls that follow
    // must not raise it, not even for the unknown name.
    const int first = FontDatabaseLookups();
    for (int k = 0; k < 50; ++k)
        for (const char* name : names) ResolveFamily(name);
    EXPECT_EQ(FontDatabaseLookups(), first);
    EXPECT_EQ(ResolveFamily("no such family").toStdString(), "IPAPGothic");
    EXPECT_EQ(ResolveFamily("IPAMincho").toStdString(), "IPAMincho");
}

TEST(FontsTest, FontsAreRegularAndSizedPhysically) {
    const QFont mm = MakeFont(Mm("MS UI Gothic", 4));
    // 4 mm is 4 * 72 / 25.4, about 11.34 points.
    EXPECT_NEAR(mm.pointSizeF(), 4 * 72.0 / 25.4, 1e-9);
    EXPECT_EQ(mm.weight(), QFont::Normal);
    EXPECT_FALSE(mm.italic());
    EXPECT_EQ(QFontInfo(MakeFont(Pt("MS 明朝", 10))).family().toStdString(), "IPAMincho");
}

}  // namespace
}  // namespace pilestab
