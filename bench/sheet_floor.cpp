// The floor of the sheet: the same texts and lines, at the same places and
// in the same fonts, drawn straight onto a PDF, with no calculation, no
// windows and no layer that keeps texts apart. bench/sheet.sh times the
// sheet against it.
//   sheet_floor --record DESIGN.json OPS.txt   what the sheet draws, page by page
//   sheet_floor OPS.txt SHEET.pdf              draws it
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/cycle.h"
#include "core/design_file.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "ui/print_service.h"
#include "ui/qt_canvas.h"
#include "ui/recording_canvas.h"
#include "ui/report/report_window.h"
#include "ui/sequence_window.h"
#include "ui/window_registry.h"

namespace {

using pilestab::DrawOp;

// Record and Draw both set their writer up here, so widths measured while recording hold for the
// page drawn later. The page size and margins have to be set before a painter begins on the
// writer, or the first page would not have them.
void SetUp(QPdfWriter& writer) {
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Records what reaches the real canvas behind the layer, and measures with it.
class Tee : public pilestab::Canvas {
public:
    // Holds references only: the canvas and the list must outlive the Tee. Nothing is drawn on the
    // real canvas; it only answers textWidth, so that a page laid out from measured widths comes
    // out as on paper.
    Tee(pilestab::QtCanvas& real, std::vector<DrawOp>& ops) : real_(real), ops_(ops) {}
    pilestab::Medium medium() const override { return pilestab::Medium::Paper; }
    void text(const pilestab::FontSpec& f, double x, double y, const std::string& s) override {
        // The values follow the member order of DrawOp: kind, font, x, y, x2, y2, width, dashed,
        // text, radius. What a kind does not use gets a filler, such as width 1 and radius 0 here,
        // so every operation has the same twelve fields in the file.
        ops_.push_back({DrawOp::Kind::Text, f, x, y, 0, 0, 1, false, s, 0});
    }
    void textRight(const pilestab::FontSpec& f, double x, double y, const std::string& s) override {
        ops_.push_back({DrawOp::Kind::TextRight, f, x, y, 0, 0, 1, false, s, 0});
    }
    void line(double x1, double y1, double x2, double y2, int width, bool dashed) override {
        ops_.push_back({DrawOp::Kind::Line, {}, x1, y1, x2, y2, width, dashed, {}, 0});
    }
    void disc(double cx, double cy, double radius) override {
        ops_.push_back({DrawOp::Kind::Disc, {}, cx, cy, 0, 0, 1, false, {}, radius});
    }
    double textWidth(const pilestab::FontSpec& f, const std::string& s) const override { return real_.textWidth(f, s); }

private:
    pilestab::QtCanvas& real_;
    std::vector<DrawOp>& ops_;
};

// Keeps a text on one line of the operations file, where a line break ends the record. Backslashes
// are doubled so that a backslash followed by the letter n in the text is not read back as a line
// break.
std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

// Inverse of Escaped. A backslash takes the next character with it: n gives a line break, anything
// else gives itself. So two backslashes and an n come back as one backslash and an n. A lone
// backslash at the end is kept.
std::string Unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1];
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Runs the whole cycle and prints each report page into a Tee, then writes the operations as text.
// Returns 2 when the design cannot be read and 1 when the output stream has failed by the end.
int Record(const std::string& designPath, const std::string& opsPath) {
    const pilestab::DesignReadResult read = pilestab::ReadDesignFile(designPath);
    if (!read.design) {
        std::cerr << read.error << "\n";
        return 2;
    }
    // This PDF is thrown away. It exists because the canvas needs a painter on a device with the
    // same settings as the one Draw uses, to measure texts alike.
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter writer(&scratch);
    SetUp(writer);
    QPainter painter(&writer);
    pilestab::QtCanvas real(painter, pilestab::Medium::Paper);
    // Nobody sits in front of the windows built here, so messages and print requests are dropped.
    class Silent : public pilestab::Messages {
    public:
        void show(const std::string&, const std::string&) override {}
    } messages;
    class NoDialog : public pilestab::PrintService {
    public:
        void print(QWidget*, const pilestab::PageRoutine&) override {}
    } printer;
    pilestab::Services services{messages, printer};
    const pilestab::SequenceWindow::UnseenLists unseen;
    std::vector<std::vector<DrawOp>> pages;
    pilestab::CalculateCycle(*read.design, [&](pilestab::WindowId id, pilestab::DesignRecord& r,
                                               const pilestab::PageResults& results) {
        // Windows without a report look are passed over before the cost of building them.
        if (!pilestab::FindReportLook(id)) return;
        std::unique_ptr<QDialog> window(pilestab::CreateWindow(id, r, services));
        if (auto* page = dynamic_cast<pilestab::ReportWindow*>(window.get())) {
            // The page gets the results of its own step before it prints, as the cycle hands them
            // over.
            page->UseResults(results);
            pages.emplace_back();
            // The reference to the last page stays good because the Tee is gone before another
            // call can grow the vector. The operations hold their own strings, so they outlast the
            // window, which is destroyed at the end of this call.
            Tee tee(real, pages.back());
            page->PrintPage(tee);
        }
    });
    painter.end();
    std::ofstream out(opsPath);
    for (const auto& page : pages) {
        out << "page\n";
        for (const DrawOp& op : page) {
            // Seventeen significant digits bring every double back exactly. Such a number takes at
            // most 24 characters, so six of them, the four integers and nine tabs stay below 200
            // and fit the buffer.
            char numbers[256];
            std::snprintf(numbers, sizeof numbers, "%d\t%.17g\t%d\t%.17g\t%.17g\t%.17g\t%.17g\t%d\t%d\t%.17g",
                          static_cast<int>(op.kind), op.font.size, static_cast<int>(op.font.unit), op.x, op.y,
                          op.x2, op.y2, op.width, op.dashed ? 1 : 0, op.radius);
            out << numbers << '\t' << Escaped(op.font.family) << '\t' << Escaped(op.text) << '\n';
        }
    }
    return out ? 0 : 1;
}

// Replays the operations file onto a PDF. Returns 2 when the file cannot be opened and 1 when the
// PDF cannot be written.
int Draw(const std::string& opsPath, const std::string& pdfPath) {
    std::ifstream in(opsPath);
    if (!in) return 2;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUp(writer);
    QPainter painter;
    std::unique_ptr<pilestab::QtCanvas> canvas;
    std::string line;
    while (std::getline(in, line)) {
        if (line == "page") {
            // Beginning the painter already opens the first page, so newPage is called for the
            // later ones only: three page lines give one begin and two newPage calls. The canvas
            // exists from the first page line on, which Record writes ahead of the operations of
            // each page.
            if (!painter.isActive()) {
                painter.begin(&writer);
            } else {
                writer.newPage();
            }
            canvas = std::make_unique<pilestab::QtCanvas>(painter, pilestab::Medium::Paper);
            continue;
        }
        std::istringstream fields(line);
        std::string field[12];
        // Fields 0 to 9 are the numbers in the order Record prints them, 10 is the font family and
        // 11 the text. Lines and discs have neither font nor text, and their last two strings stay
        // empty.
        for (std::string& f : field) std::getline(fields, f, '\t');
        const auto kind = static_cast<DrawOp::Kind>(std::stoi(field[0]));
        const pilestab::FontSpec font{Unescaped(field[10]), std::stod(field[1]),
                                      static_cast<pilestab::FontSpec::Unit>(std::stoi(field[2]))};
        const double x = std::stod(field[3]), y = std::stod(field[4]);
        switch (kind) {
            case DrawOp::Kind::Text: canvas->text(font, x, y, Unescaped(field[11])); break;
            case DrawOp::Kind::TextRight: canvas->textRight(font, x, y, Unescaped(field[11])); break;
            case DrawOp::Kind::Line:
                canvas->line(x, y, std::stod(field[5]), std::stod(field[6]), std::stoi(field[7]), field[8] == "1");
                break;
            case DrawOp::Kind::Disc: canvas->disc(x, y, std::stod(field[9])); break;
        }
    }
    // Ending the painter completes the PDF in the buffer, so it has to come before the bytes are
    // taken. They go to the file in one write, and a short count is a failure.
    painter.end();
    QFile file(QString::fromStdString(pdfPath));
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size()) return 1;
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform when the application object is built, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pilestab::InstallFontResolution();
    // Taken after QApplication has removed the options it knows from argc and argv, so the counts
    // below see only the program's own arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--record") return Record(args[1], args[2]);
    if (args.size() == 2) return Draw(args[0], args[1]);
    std::cerr << "usage: sheet_floor --record DESIGN.json OPS.txt | sheet_floor OPS.txt SHEET.pdf\n";
    return 2;
}
