#include "ui/sheet_host.h"

#include <QComboBox>
#include <QDialog>
#include <QBuffer>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <cmath>
#include <memory>
#include <sstream>

#include "core/one_line.h"
#include "core/output_files.h"
#include "core/sequence_driver.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/sequence_window.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

int Tenths(double x) { return static_cast<int>(std::lround(x * 10)); }

// The pages of one sheet, in one PDF: A4, no margins, a new sheet per page.
// The PDF is made in memory and written with the run's other outputs, so a
// failure of the device and of the file are both seen.
class PdfSheet {
public:
    PdfSheet() : writer_(&buffer_) {
        buffer_.open(QIODevice::WriteOnly);
        // The printer's high resolution, so the pages come out as printed.
        writer_.setResolution(1200);
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }

    void print(ReportWindow& page) {
        if (failed_) return;
        if (!painter_.isActive()) {
            if (!painter_.begin(&writer_)) {
                failed_ = true;
                return;
            }
        } else if (!writer_.newPage()) {
            failed_ = true;
            return;
        }
        painter_.save();
        QtCanvas canvas(painter_, Medium::Paper);
        page.PrintPage(canvas);
        painter_.restore();
        ++pages_;
    }

    // The whole file, or nothing when the device failed on any page.
    std::optional<std::string> finish() {
        if (painter_.isActive() && !painter_.end()) failed_ = true;
        if (failed_ || pages_ == 0) return std::nullopt;
        const QByteArray& bytes = buffer_.data();
        if (!bytes.startsWith("%PDF")) return std::nullopt;
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }

private:
    QBuffer buffer_;
    QPdfWriter writer_;
    QPainter painter_;
    bool failed_ = false;
    int pages_ = 0;
};

// The page's screen drawing, kept from nobody: only its calculations count.
// Text widths steer where texts go, never what a page stores, so a rough
// width spares measuring every text with the real fonts.
class ThrowawayScreen : public Canvas {
public:
    Medium medium() const override { return Medium::Screen; }
    void text(const FontSpec&, double, double, const std::string&) override {}
    void textRight(const FontSpec&, double, double, const std::string&) override {}
    void line(double, double, double, double, int, bool) override {}
    void disc(double, double, double) override {}
    double textWidth(const FontSpec& font, const std::string& s) const override {
        return 0.5 * font.points() * 96 / 72 * static_cast<double>(s.size()) / 2;
    }
};

}  // namespace

int PageNumberOf(WindowId id, const DesignRecord& r) {
    switch (id) {
        case WindowId::VrinForm8: return 1;
        case WindowId::VrinForm9: return 2;
        case WindowId::VrinForm10: return 3;
        case WindowId::VrinForm14: return 4;
        case WindowId::VrinForm15: case WindowId::VrinForm16: case WindowId::VrinForm17:
        case WindowId::VrinForm18: case WindowId::VrinForm19: case WindowId::VrinForm21:
        case WindowId::VrinForm22: case WindowId::VrinForm23:
            return r.pag;
        default:
            return 0;
    }
}

DesignPlayer::DesignPlayer(DesignRecord& r, const Design& d) : r_(r), d_(d) {}

void DesignPlayer::show(WindowId id) {
    const SequenceWindow::UnseenLists unseen;
    std::unique_ptr<QDialog> window(CreateWindow(id, r_, services_));
    if (!window) return;
    current_ = id;
    fill(window.get(), id);
    if (auto* page = dynamic_cast<ReportWindow*>(window.get())) {
        // The page computes while it draws, and printing recomputes only part
        // of it: it draws once, as its showing would, before anything else.
        ThrowawayScreen screen;
        page->Form_Paint(screen);
        if (const int number = PageNumberOf(id, r_)) pages.push_back({WindowName(id), number});
        if (onPage) {
            // Printing recomputes part of some pages and would leave their
            // "last case" values (jj, kh, beta of page (3)) behind; the pages
            // that follow must see what they see after a page was only viewed.
            const DesignRecord viewed = r_;
            onPage(*page);
            r_ = viewed;
        }
    }
}

void DesignPlayer::pick(QDialog* w, const char* name, int position) {
    auto* combo = w->findChild<QComboBox*>(name);
    if (!combo || position < 0 || position >= combo->count()) {
        faults.push_back(std::string(WindowName(current_)) + " " + name);
        return;
    }
    combo->setCurrentIndex(position);
}

void DesignPlayer::click(QDialog* w, const char* name) {
    if (auto* button = w->findChild<QRadioButton*>(name)) {
        button->click();
    } else {
        faults.push_back(std::string(WindowName(current_)) + " " + name);
    }
}

void DesignPlayer::fill(QDialog* w, WindowId id) {
    const Design& d = d_;
    switch (id) {
        case WindowId::VrinForm:
            click(w, ("rb" + std::to_string(d.KUI)).c_str());
            pick(w, "combo2", d.H1);
            pick(w, "combo3", Tenths(d.H2));
            break;
        case WindowId::VrinForm3:
            pick(w, "combo1", DiameterPosition(d.KUI, d.Kei));
            if (UsesSteelPipe(d.KUI)) pick(w, "combo5", d.SKK);
            if (UsesPhcType(d.KUI)) pick(w, "combo6", d.Kui);
            pick(w, "combo3", d.W1);
            pick(w, "combo4", d.Z6);
            if (UsesTipTreatment(d.KUI)) click(w, ("rb" + std::to_string(6 + d.Sen)).c_str());
            break;
        case WindowId::VrinForm5: {
            pick(w, "combo1", d.N1 + 1);
            if (UsesEmbedment(d)) pick(w, "combo2", Tenths(d.H3));
            if (d.Z6 == 1) {
                pick(w, "combo4", d.E0 / 100);
                pick(w, "combo5", d.alpha == 1 ? 1 : 2);
            }
            if (UsesSteelPipe(d.KUI)) {
                const auto& row = ThicknessRow(DiameterPosition(d.KUI, d.Kei));
                for (size_t i = 0; i < row.size(); ++i)
                    if (row[i] == d.t5) pick(w, "combo6", static_cast<int>(i) + 1);
            }
            break;
        }
        case WindowId::VrinForm4: {
            const bool seismic = r_.HAN1 == 1;
            // The lists stand from the highest digit to the units.
            auto digits = [&](double value, int first, int count) {
                long long x = static_cast<long long>(value);
                for (int k = count - 1; k >= 0; --k, x /= 10)
                    if (x % 10 != 0) pick(w, ("combo" + std::to_string(first + k)).c_str(), static_cast<int>(x % 10));
            };
            digits(seismic ? d.V2 : d.V1, 1, 8);
            digits(seismic ? d.Ho2 : d.Ho1, 9, 7);
            digits(seismic ? d.M2 : d.M1, 16, 8);
            break;
        }
        case WindowId::VrinForm6: {
            const int p = r_.count;
            if (p < 1 || p > static_cast<int>(d.layers.size())) break;
            const DesignLayer& layer = d.layers[p - 1];
            if (p == 1) {
                pick(w, "combo5", static_cast<int>(d.layers.size()));
                pick(w, "combo1", layer.B1);
            }
            pick(w, "combo2", layer.B2);
            pick(w, "combo3", layer.SI);
            const int tenths = Tenths(layer.N3);
            pick(w, "combo4", tenths / 10);
            pick(w, "combo7", tenths % 10);
            if (d.W1 == 1) pick(w, "combo6", layer.WA);
            break;
        }
        case WindowId::VrinForm11:
            pick(w, "combo2", static_cast<int>(d.columns.size()));
            break;
        case WindowId::VrinForm12: {
            const int n = r_.n;
            if (n < 1 || n > static_cast<int>(d.columns.size())) break;
            const DesignColumn& column = d.columns[n - 1];
            if (std::signbit(column.X2)) pick(w, "combo1", 1);
            long long x = std::llround(std::fabs(column.X2) * 1000);
            for (const char* name : {"combo6", "combo5", "combo4", "combo3", "combo2"}) {
                if (x % 10 != 0) pick(w, name, static_cast<int>(x % 10));
                x /= 10;
            }
            pick(w, "combo7", column.Hon);
            pick(w, "combo8", std::abs(column.Ang1));
            break;
        }
        case WindowId::VrinForm20:
            if (finish) pick(w, "combo1", 1);
            break;
        default:
            break;
    }
}

OpenDesignHost::OpenDesignHost(DesignRecord& r, const Design& d, WindowHost& windows)
    : r_(r), player_(r, d), windows_(windows) {
    player_.finish = false;
}

void OpenDesignHost::show(WindowId id) {
    // Before the first cycle (n5 still 0) come the pages shown once per run.
    if (!playing_ || r_.n5 == 0) {
        windows_.show(id);
        return;
    }
    player_.show(id);
    if (id == WindowId::VrinForm20) playing_ = false;
}

bool OpenDesignHost::askToStop(WindowId id) { return !playing_ && windows_.askToStop(id); }

SheetResult WriteSheet(const Design& d, const std::string& pdfPath, const std::string* valuesPath) {
    for (const std::string* path : {&pdfPath, valuesPath})
        if (path)
            if (auto fault = CheckOutputFolder(*path)) return {1, *fault};

    DesignRecord record;
    DesignPlayer player(record, d);
    PdfSheet sheet;
    player.onPage = [&](ReportWindow& page) { sheet.print(page); };
    std::ostringstream console;  // the start-up line belongs to the windows, not to the sheet's output
    RunSequence(record, player, console);
    // A value the windows did not take would make a sheet that says it is
    // missing: the design is refused instead.
    if (auto key = FirstUnplayedKey(d, DesignFromRecord(record)))
        return {2, OneLine(*key + ": 入力画面でこの値を選べませんでした。計算書は作りません。")};
    if (!player.faults.empty()) return {1, OneLine(pdfPath + ": 入力画面に " + player.faults.front() + " がありません。")};
    const std::optional<std::string> pdf = sheet.finish();
    if (!pdf) return {1, OneLine(pdfPath + ": PDF を作れませんでした。")};
    std::vector<Output> outputs{{pdfPath, *pdf}};
    if (valuesPath) outputs.push_back({*valuesPath, SheetValuesJson(record, player.pages)});
    if (auto fault = WriteOutputs(outputs)) return {1, *fault};
    return {};
}

}  // namespace pilestab
