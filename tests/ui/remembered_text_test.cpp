// Each text is laid out once per font and device and kept. Every window
// that draws through a canvas must come out with exactly the pixels of texts
// laid out afresh, on the first paint (when the glyphs are laid out) and on
// the next (when they are taken as kept); every printed page with exactly
// the PDF of QPainter::drawText; and the widths the layer reads from the
// layout of a whole line must be those of each piece measured on its own.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <memory>

#include "fakes.h"
#include "ui/input/input_window.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/window_registry.h"
#include "worst_design.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

DesignRecord SteelPipeOnThreeLayers() {
    DesignRecord r;
    r.KUI = 1;
    r.Kei = 600;
    r.t5 = 12;
    r.H1 = 15;
    r.H2 = 1.2;
    r.H3 = 2;
    r.N1 = 30;
    r.V1 = 2400;
    r.Ho1 = 300;
    r.M1 = 1800;
    r.V2 = 2600;
    r.Ho2 = 900;
    r.M2 = 3100;
    r.Ti = 3;
    const int soil[] = {0, 2, 3, 4};
    for (int i = 1; i <= 3; ++i) {
        r.B1[i] = 5 * (i - 1);
        r.B2[i] = 5 * i;
        r.so[i] = 5;
        r.SI[i] = soil[i];
        r.N3[i] = 4.0 + 12 * i;
        r.WA[i] = 9;
    }
    r.B1[4] = 15;
    r.XN = 4;
    const double x[] = {0, 2.25, 0.75, -0.75, -2.25};
    for (int i = 1; i <= 4; ++i) {
        r.X2[i] = x[i];
        r.Hon[i] = 6;
        r.Ang1[i] = i == 1 ? 5 : i == 4 ? -5 : 0;
    }
    r.pag = 4;
    return r;
}

DesignRecord WithoutSubgradeReaction() {
    DesignRecord r = SteelPipeOnThreeLayers();
    r.N3[1] = 0;  // Eo = 2800 N = 0
    return r;
}

using Paint = std::function<void(Canvas&)>;

QImage Painted(const QSize& size, QImage::Format format, TextPath path, const Paint& paint) {
    QImage image(size, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter, Medium::Screen, path);
    paint(canvas);
    return image;
}

struct Design {
    const char* name;
    DesignRecord (*make)();
};

class RememberedText : public ::testing::TestWithParam<Design> {};

TEST_P(RememberedText, EveryWindowGivesThePixelsOfPlainText) {
    WindowFixture f;
    f.record = GetParam().make();
    int drawn = 0;
    // In the order of the sequence, so that each page finds the record as the
    // pages before it leave it.
    for (int i = 0; i <= static_cast<int>(WindowId::VrinForm20); ++i) {
        const auto id = static_cast<WindowId>(i);
        std::unique_ptr<QDialog> window(CreateWindow(id, f.record, f.services));
        Paint paint;
        QSize size;
        if (auto* page = dynamic_cast<ReportWindow*>(window.get())) {
            paint = [page](Canvas& c) { page->PaintPage(c); };  // as the paint event draws it
            size = page->clientArea()->size();
        } else if (auto* input = dynamic_cast<InputWindow*>(window.get())) {
            paint = [input](Canvas& c) { input->Form_Paint(c); };
            size = input->size();
        } else {
            continue;
        }
        ++drawn;
        for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            SCOPED_TRACE(std::string(WindowName(id)) + (format == QImage::Format_RGB32 ? " RGB32" : " ARGB32"));
            const QImage plain = Painted(size, format, TextPath::Plain, paint);
            const QImage first = Painted(size, format, TextPath::Remembered, paint);
            const QImage again = Painted(size, format, TextPath::Remembered, paint);
            EXPECT_TRUE(first == plain);
            EXPECT_TRUE(again == plain);
        }
    }
    EXPECT_GT(drawn, 0);
}

// A page printed onto a PDF of its own, without its creation time and the
// tags of its font subsets, which vary from file to file.
QByteArray Printed(TextPath path, const Paint& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        QPainter painter(&writer);
        QtCanvas canvas(painter, Medium::Paper, path);
        paint(canvas);
    }
    QByteArray pdf = buffer.data();
    QString text = QString::fromLatin1(pdf);
    text.replace(QRegularExpression(QStringLiteral("/CreationDate \\(D:[0-9]+Z\\)")), QString());
    text.replace(QRegularExpression(QStringLiteral("/FontName /[A-Z]{6}\\+")), QStringLiteral("/FontName /"));
    return text.toLatin1();
}

TEST_P(RememberedText, EveryPrintedPageGivesThePdfOfPlainText) {
    WindowFixture f;
    f.record = GetParam().make();
    int printed = 0;
    for (int i = 0; i <= static_cast<int>(WindowId::VrinForm20); ++i) {
        const auto id = static_cast<WindowId>(i);
        std::unique_ptr<QDialog> window(CreateWindow(id, f.record, f.services));
        auto* page = dynamic_cast<ReportWindow*>(window.get());
        if (!page) continue;
        SCOPED_TRACE(WindowName(id));
        ++printed;
        const Paint print = [page](Canvas& c) { page->PrintPage(c); };
        const QByteArray plain = Printed(TextPath::Plain, print);
        EXPECT_TRUE(Printed(TextPath::Remembered, print) == plain);
        EXPECT_TRUE(Printed(TextPath::Remembered, print) == plain);
    }
    EXPECT_GT(printed, 0);
}

INSTANTIATE_TEST_SUITE_P(Designs, RememberedText,
                         ::testing::Values(Design{"WorstDesign", WorstDesign},
                                           Design{"SteelPipeOnThreeLayers", SteelPipeOnThreeLayers},
                                           Design{"WithoutSubgradeReaction", WithoutSubgradeReaction}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte offset where a character starts next to a blank, both ends of
// the text, and a few places inside words, where the layout of the whole line
// cannot stand for the piece.
std::vector<size_t> Cuts(const std::string& s) {
    const auto blankAt = [&](size_t i) { return s.compare(i, 1, " ") == 0 || s.compare(i, 3, "\xE3\x80\x80") == 0; };
    const auto blankBefore = [&](size_t i) {
        return (i >= 1 && s[i - 1] == ' ') || (i >= 3 && s.compare(i - 3, 3, "\xE3\x80\x80") == 0);
    };
    std::vector<size_t> cuts{0};
    int inside = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (blankAt(i) || blankBefore(i) || ++inside % 3 == 0) cuts.push_back(i);
    }
    cuts.push_back(s.size());
    return cuts;
}

TEST(SpanWidths, AreTheWidthsOfEachSpanMeasuredOnItsOwn) {
    const char* const texts[] = {
        "杭長 H1 ＝                    (ｍ)",
        "(常   時) Pa   ＝ 1/6 × Pu + W ＝　　 　  　 +         　＝    　     　(KN/本)",
        "  AV To Wa ffi  ",
        "Eo＝ 2,800 × N ≒ ≦ ≧ ㎡ ℃ ∮ ⊿ ₂ ǅ Ω",  // some glyphs come from a fallback face
        "か ゙き ゚く",                          // marks that a blank must not part from their base
        "𠮷野家 の 牛丼 𩸽",                       // characters beyond 16 bits
        "a\tb c",                                 // a tab is measured as QFontMetricsF measures it
        "",
    };
    const FontSpec fonts[] = {Mm("MS UI Gothic", 3.3), Pt("MS 明朝", 9), Bold(Mm("MS UI Gothic", 4))};
    QImage screen(10, 10, QImage::Format_ARGB32_Premultiplied);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter paper(&buffer);
    paper.setResolution(1200);
    for (QPaintDevice* device : {static_cast<QPaintDevice*>(&screen), static_cast<QPaintDevice*>(&paper)}) {
        QPainter painter(device);
        const QtCanvas canvas(painter, device == &screen ? Medium::Screen : Medium::Paper);
        for (const FontSpec& font : fonts) {
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(text) + (device == &screen ? " on screen" : " on paper"));
                const std::string s = text;
                const std::vector<size_t> cuts = Cuts(s);
                std::vector<Canvas::Span> spans;
                for (size_t a = 0; a < cuts.size(); ++a)
                    for (size_t b = a; b < cuts.size(); ++b) spans.push_back({cuts[a], cuts[b]});
                const std::vector<double> widths = canvas.spanWidths(font, s, spans);
                ASSERT_EQ(widths.size(), spans.size());
                for (size_t k = 0; k < spans.size(); ++k)
                    EXPECT_EQ(widths[k], canvas.textWidth(font, s.substr(spans[k].from, spans[k].to - spans[k].from)))
                        << "bytes " << spans[k].from << " to " << spans[k].to;
            }
        }
    }
}

}  // namespace
}  // namespace pilestab
