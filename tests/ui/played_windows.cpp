/*
 * Stands in for a user: for a requested window it builds the dialog, sets its controls by object
 * name from the design, and destroys it again when the call ends. What later windows see therefore
 * lives in the shared record, which also tells the layer and column windows which item is being
 * entered. A control that is missing, or a position its list lacks, is noted in the faults and the
 * play goes on.
 */
#include "played_windows.h"

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <cmath>
#include <memory>

#include "ui/recording_canvas.h"
#include "ui/report/report_window.h"
#include "ui/sequence_window.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// Rounds instead of truncating, so a product just under a whole number keeps its list position:
// 1.2 gives 12.
int Tenths(double x) { return static_cast<int>(std::lround(x * 10)); }

}  // namespace

DesignPlayer::DesignPlayer(DesignRecord& r, const Design& d) : r_(r), d_(d) {}

void DesignPlayer::show(WindowId id) {
    // Declared before the window, so it is destroyed after it.
    const SequenceWindow::UnseenLists unseen;
    std::unique_ptr<QDialog> window(CreateWindow(id, r_, services_));
    if (!window) return;
    // Set before filling, because pick and click name the window in a fault from it.
    current_ = id;
    fill(window.get(), id);
    if (auto* page = dynamic_cast<ReportWindow*>(window.get())) {
        // Drawn once, as its showing would draw it: the page's step runs first.
        RecordingCanvas screen(Medium::Screen);
        page->Form_Paint(screen);
        // A page number of 0 adds no entry; it is looked up after the paint, which may have
        // changed the record.
        if (const int number = PageNumberOf(id, r_)) pages.push_back({WindowName(id), number});
        if (onPage) onPage(*page);
    }
}

void DesignPlayer::pick(QDialog* w, const char* name, int position) {
    auto* combo = w->findChild<QComboBox*>(name);
    // Checked here because Qt would take an index of -1 as clearing the selection; on a fault the
    // list stays as it was.
    if (!combo || position < 0 || position >= combo->count()) {
        faults.push_back(std::string(WindowName(current_)) + " " + name);
        return;
    }
    combo->setCurrentIndex(position);
}

void DesignPlayer::click(QDialog* w, const char* name) {
    if (auto* button = w->findChild<QRadioButton*>(name)) {
        // Unlike setChecked, click() also emits clicked, as a user's press does.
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
                // List positions are one past the row index; a thickness not in the row picks
                // nothing and records no fault.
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
                // Works from the units back: 2400 over eight lists from combo1 skips two zeros,
                // then puts 4 in combo6 and 2 in combo5. Digits beyond the count are dropped.
                for (int k = count - 1; k >= 0; --k, x /= 10)
                    if (x % 10 != 0) pick(w, ("combo" + std::to_string(first + k)).c_str(), static_cast<int>(x % 10));
            };
            digits(seismic ? d.V2 : d.V1, 1, 8);
            digits(seismic ? d.Ho2 : d.Ho1, 9, 7);
            digits(seismic ? d.M2 : d.M1, 16, 8);
            break;
        }
        case WindowId::VrinForm6: {
            // Layers count from 1 in the record; outside the design's range nothing is picked.
            const int p = r_.count;
            if (p < 1 || p > static_cast<int>(d.layers.size())) break;
            const DesignLayer& layer = d.layers[p - 1];
            if (p == 1) {
                pick(w, "combo5", static_cast<int>(d.layers.size()));
                pick(w, "combo1", layer.B1);
            }
            pick(w, "combo2", layer.B2);
            pick(w, "combo3", layer.SI);
            // Rounded once before splitting, so a carry reaches the whole part: 3.96 becomes 40,
            // hence 4 and 0.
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
            // Thousandths of the magnitude, since combo1 holds the sign: -2.25 gives 2250, so
            // combo5, combo4 and combo3 get 5, 2 and 2.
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

}  // namespace pilestab
