/*
 * Holds the fixed appearance of the report windows as one constant table, and answers lookups in
 * it by window id. The ReportWindow constructor fetches its row through ReportLookOf, copies the
 * fonts, derives the drawing area from the size and border flags, and keeps the row's address.
 * Print later hands that same row to PrintFileName to form the suggested file name. Rows are
 * matched by id and not by position, so their order is free, but a report window without a row
 * cannot be constructed.
 */
#include <QString>
#include <stdexcept>
#include <string>

#include "ui/report/report_window.h"

namespace pilestab {
namespace {

// Title, size, border, fonts, menu and page number of every report window.
const ReportLook kLooks[] = {
    {.id = WindowId::VrinForm2, .title = "構造計算　－1　", .width = 800, .height = 750, .clientSize = false, .fixedBorder = false, .font1 = Pt("MS 明朝", 10), .font2 = Pt("MS 明朝", 16), .font3 = {}, .exitItem = false},
    {.id = WindowId::VrinDraw, .title = "構造計算　－2　", .width = 800, .height = 1000, .clientSize = false, .fixedBorder = false, .font1 = Mm("MS 明朝", 3), .font2 = Mm("MS 明朝", 5), .font3 = {}, .exitItem = false},
    {.id = WindowId::VrinDraw1, .title = "構造計算　－2-1　", .width = 1200, .height = 1000, .clientSize = false, .fixedBorder = false, .font1 = Mm("MS 明朝", 3), .font2 = Mm("MS 明朝", 5), .font3 = Mm("MS 明朝", 4), .exitItem = false},
    {.id = WindowId::VrinForm8, .title = "構造計算　－8", .width = 800, .height = 1000, .clientSize = true, .fixedBorder = true, .font1 = Mm("MS UI Gothic", 4), .font2 = Mm("MS UI Gothic", 3.5), .font3 = Mm("MS UI Gothic", 5), .exitItem = true},
    {.id = WindowId::VrinForm9, .title = "構造計算　－9", .width = 800, .height = 800, .clientSize = true, .fixedBorder = false, .font1 = Mm("MS UI Gothic", 3.3), .font2 = Mm("MS UI Gothic", 3.5), .font3 = Mm("MS UI Gothic", 5), .exitItem = true},
    {.id = WindowId::VrinForm10, .title = "構造計算　－10　", .width = 800, .height = 1000, .clientSize = false, .fixedBorder = false, .font1 = Mm("MS UI Gothic", 3.3), .font2 = Mm("MS UI Gothic", 3.5), .font3 = Mm("MS UI Gothic", 4), .exitItem = true},
    {.id = WindowId::VrinForm11, .title = "構造計算　－11　", .width = 900, .height = 800, .clientSize = false, .fixedBorder = false, .font1 = Mm("MS UI Gothic", 3.5), .font2 = Mm("MS UI Gothic", 4), .font3 = {}, .exitItem = true},
    {.id = WindowId::VrinForm14, .title = "構造計算　－14　", .width = 800, .height = 800, .clientSize = false, .fixedBorder = false, .font1 = Mm("MS UI Gothic", 3.5), .font2 = Mm("MS UI Gothic", 4), .font3 = Mm("MS UI Gothic", 4), .exitItem = true},
    {.id = WindowId::VrinForm15, .title = "構造計算　－15　", .width = 800, .height = 900, .clientSize = false, .fixedBorder = false, .font1 = Pt("MS 明朝", 10), .font2 = Pt("MS 明朝", 12), .font3 = Pt("MS 明朝", 9), .exitItem = true},
    {.id = WindowId::VrinForm16, .title = "構造計算　－16　", .width = 800, .height = 900, .clientSize = false, .fixedBorder = false, .font1 = Pt("MS 明朝", 10), .font2 = Pt("MS 明朝", 12), .font3 = Pt("MS 明朝", 9), .exitItem = true},
    {.id = WindowId::VrinForm17, .title = "構造計算　－17　", .width = 800, .height = 900, .clientSize = false, .fixedBorder = false, .font1 = Pt("MS 明朝", 10), .font2 = Pt("MS 明朝", 12), .font3 = Mm(" MS 明朝", 3), .exitItem = true},
    {.id = WindowId::VrinForm18, .title = "構造計算　－18", .width = 800, .height = 900, .clientSize = false, .fixedBorder = false, .font1 = Pt("MS 明朝", 10), .font2 = Pt("MS 明朝", 12), .font3 = Pt("MS 明朝", 9), .exitItem = true},
    {.id = WindowId::VrinForm19, .title = "構造計算　－19　", .width = 800, .height = 900, .clientSize = false, .fixedBorder = false, .font1 = Pt("MS 明朝", 10), .font2 = Pt("MS 明朝", 12), .font3 = Mm("MS UI Mintyou", 3), .exitItem = true},
    {.id = WindowId::VrinForm21, .title = "構造計算　－21　", .width = 800, .height = 1000, .clientSize = false, .fixedBorder = false, .font1 = Mm("MS 明朝", 3.5), .font2 = Mm("MS 明朝", 4), .font3 = Mm("MS 明朝", 3), .exitItem = true},
    {.id = WindowId::VrinForm22, .title = "構造計算　－22　", .width = 800, .height = 1000, .clientSize = false, .fixedBorder = false, .font1 = Mm("MS UI 明朝", 3), .font2 = Mm("MS UI 明朝", 4), .font3 = {}, .exitItem = true},
    {.id = WindowId::VrinForm23, .title = "構造計算　－23　", .width = 800, .height = 1000, .clientSize = false, .fixedBorder = false, .font1 = Mm("MS UI 明朝", 3), .font2 = Mm("MS UI 明朝", 4), .font3 = {}, .exitItem = true},
};

}  // namespace

// Builds the name from the stem and either the page number or the title. The number is looked up
// with the record on each call, since the row itself holds none.
std::string PrintFileName(const ReportLook& look, const DesignRecord& r, const std::string& stem) {
    const int number = PageNumberOf(look.id, r);
    // Zero or a negative number counts as no page number and falls through to the title.
    if (number > 0) {
        const std::string digits = std::to_string(number);
        // Padding to two digits keeps pages 2 and 10 in page order when files are sorted by name:
        // "-p02" comes before "-p10". Three digits or more pass unchanged.
        return stem + "-p" + std::string(digits.size() < 2 ? "0" : "") + digits + ".pdf";
    }
    std::string title;
    for (const QChar ch : QString::fromUtf8(look.title))
        if (ch != QChar(' ') && ch != QChar(0x3000)) title += QString(ch).toStdString();
    return stem + "-" + title + ".pdf";
}

// Linear search in which the first row with the id wins, so a second row with the same id would
// never be reached. The pointer leads into the static table: it stays valid while the program
// runs, and the caller must not delete it.
const ReportLook* FindReportLook(WindowId id) {
    for (const auto& look : kLooks)
        if (look.id == id) return &look;
    return nullptr;
}

// For callers that cannot go on without a row. The constructor calls this before it creates any
// child widget, so a missing row stops the window there instead of leaving look_ null for
// Calculate and Print to dereference.
const ReportLook& ReportLookOf(WindowId id) {
    if (const ReportLook* look = FindReportLook(id)) return *look;
    throw std::logic_error("no report look for this window");
}

}  // namespace pilestab
