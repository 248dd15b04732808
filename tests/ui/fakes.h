// Stand-ins for the outside of a window (message boxes that are only
// recorded, a print service that accepts or cancels on demand) and the
// helpers the window and page tests share.
#pragma once

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "core/design_record.h"
#include "core/number_format.h"
#include "soil_layers.h"
#include "ui/canvas.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "ui/print_service.h"
#include "calc/page_steps.h"
#include "ui/recording_canvas.h"
#include "ui/services.h"
#include "ui/sheet_host.h"

namespace pilestab::testing {

struct RecordedMessage {
    std::string text;
    std::string caption;
};

class RecordingMessages : public Messages {
public:
    void show(const std::string& text, const std::string& caption) override {
        shown.push_back({text, caption});
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : shown) out.push_back(m.text);
        return out;
    }
    // Questions are recorded apart from messages and answered in turn from
    // `answers`; "いいえ" once they run out.
    bool ask(const std::string& text, const std::string& caption) override {
        asked.push_back({text, caption});
        const std::size_t turn = asked.size() - 1;
        return turn < answers.size() && answers[turn];
    }
    std::vector<RecordedMessage> shown;
    std::vector<RecordedMessage> asked;
    std::vector<bool> answers;
};

// Accepts or cancels the dialog; accepted pages are drawn into a RecordingCanvas.
class ScriptedPrinter : public PrintService {
public:
    explicit ScriptedPrinter(Messages& messages) : messages_(messages) {}
    void print(QWidget*, const PageRoutine& page) override {
        ++requests;
        if (!accept) {
            messages_.show(kPrintCancelledText, kPrintCancelledCaption);
            return;
        }
        sheets.emplace_back(Medium::Paper);
        page(sheets.back());
    }
    void suggestFileName(const std::string& fileName) override { fileNames.push_back(fileName); }
    bool accept = true;
    int requests = 0;
    std::vector<RecordingCanvas> sheets;
    std::vector<std::string> fileNames;  // offered with each request

private:
    Messages& messages_;
};

// A record and the fakes a window is built with.
struct WindowFixture {
    DesignRecord record;
    RecordingMessages messages;
    ScriptedPrinter printer{messages};
    Services services{messages, printer, WriteSheetOnly};
};

// The text drawn with its top-left corner at (x, y), and the value drawn
// right-aligned to end at x with its top at y.
inline std::string Left(const RecordingCanvas& c, double x, double y) {
    const auto op = c.at(x, y, DrawOp::Kind::Text);
    return op ? op->text : "<nothing>";
}
inline std::string Right(const RecordingCanvas& c, double x, double y) {
    const auto op = c.at(x, y, DrawOp::Kind::TextRight);
    return op ? op->text : "<nothing>";
}

// Everything drawn, in order, one line each, so that two drawings can be
// compared and a difference reads as the item that moved.
inline std::string Dump(const RecordingCanvas& c) {
    static const char* const kKinds[] = {"text", "right", "line", "disc"};
    std::ostringstream out;
    for (const auto& op : c.ops())
        out << kKinds[static_cast<int>(op.kind)] << ' ' << op.x << ' ' << op.y << ' ' << op.x2 << ' ' << op.y2 << ' '
            << op.width << ' ' << op.dashed << ' ' << op.radius << ' ' << op.text << '\n';
    return out.str();
}

// Texts that show a number gone wrong ("nan", "inf" in any case, or the
// dash the number formats give a value that is not finite, where it stands
// for a value: alone, as a right-aligned value, or leading a text built from
// a value and its unit), and values drawn right-aligned with nothing in them.
// A dash inside a label, as in a formula, is no value.
inline std::vector<std::string> BrokenValues(const RecordingCanvas& c) {
    const std::string dash = kNotANumber;
    std::vector<std::string> broken;
    for (const DrawOp& op : c.texts()) {
        std::string lower = op.text;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        const bool startsWithDash = op.text.compare(0, dash.size(), dash) == 0;
        const std::string afterDash = startsWithDash ? op.text.substr(dash.size()) : std::string();
        const bool dashValue = startsWithDash && (afterDash.empty() || op.kind == DrawOp::Kind::TextRight ||
                                                  afterDash[0] == ' ' || afterDash.rfind("　", 0) == 0);
        if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos || dashValue ||
            (op.kind == DrawOp::Kind::TextRight && op.text.empty()))
            broken.push_back("\"" + op.text + "\" at " + std::to_string(op.x) + ", " + std::to_string(op.y));
    }
    return broken;
}

// The text a window paints with its top-left corner at (x, y); empty when none.
template <class Window>
std::string PaintedAt(Window& w, double x, double y) {
    RecordingCanvas canvas;
    w.Form_Paint(canvas);
    const auto op = canvas.at(x, y);
    return op ? op->text : std::string();
}

// A list stands where it was given, as high, and at least as wide: it grows
// to the right when its longest item needs the room.
inline ::testing::AssertionResult PlacedAt(const QWidget* list, QRect given) {
    const QRect at = list->geometry();
    if (at.topLeft() == given.topLeft() && at.height() == given.height() && at.width() >= given.width())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << list->objectName().toStdString() << " at (" << at.x() << ", " << at.y()
                                         << ") " << at.width() << " x " << at.height() << ", given (" << given.x()
                                         << ", " << given.y() << ") " << given.width() << " x " << given.height();
}

// The lists of window `w` that cover any ink of the marks `mark` it paints
// (as the font draws them on the screen), each as "mark at x: list"; the
// count of marks painted goes to `painted`.
template <class Window>
std::vector<std::string> ListsOverMarks(Window& w, const std::string& mark, int& painted) {
    RecordingCanvas canvas;
    w.Form_Paint(canvas);
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(96 / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(96 / 0.0254 + 0.5));
    std::vector<std::string> covered;
    painted = 0;
    for (const DrawOp& op : canvas.texts()) {
        if (op.text != mark) continue;
        ++painted;
        const QFontMetricsF metrics(MakeFont(op.font), &device);
        const QRectF ink = metrics.tightBoundingRect(QString::fromStdString(mark)).translated(op.x, op.y + metrics.ascent());
        for (const QComboBox* list : w.template findChildren<QComboBox*>())
            if (QRectF(list->geometry()).intersects(ink))
                covered.push_back(mark + " at " + std::to_string(op.x) + ": " + list->objectName().toStdString());
    }
    return covered;
}

// A list of a window by its object name; nullptr when it has none.
inline QComboBox* Combo(QWidget* w, const char* name) { return w->findChild<QComboBox*>(name); }

// The class name of a window type without its namespace, as WindowName
// gives it: "VrinForm9".
template <class Window>
std::string ClassName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(Window).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(Window).name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A report page drawn as the paint event draws it, and as it prints. A page
// printed after it was drawn on screen prints what its showing computed, as
// the window does: the record may have changed since.
template <class Page>
struct PageFixture : WindowFixture {
    RecordingCanvas screen() {
        Page page(record, services);
        RecordingCanvas c(Medium::Screen);
        page.Form_Paint(c);
        shown = page.results();
        return c;
    }
    RecordingCanvas paper() {
        Page page(record, services);
        if (shown) page.UseResults(*shown);
        RecordingCanvas c(Medium::Paper);
        page.PrintAPage(c);
        return c;
    }
    std::optional<PageResults> shown;
};

}  // namespace pilestab::testing
