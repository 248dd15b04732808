// Seeded random designs over the whole input space the windows accept: every
// method, every list's first and last item, loads from 1 to the digit lists'
// largest, 1 to 10 layers and 1 to 20 columns in any order.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>

#include "core/design_file.h"
#include "core/pile_catalogue.h"

namespace pilestab::testing {

class RandomDesigns {
public:
    explicit RandomDesigns(unsigned seed) : rng_(seed) {}

    Design next() {
        Design d;
        d.KUI = whole(1, 5);
        d.H1 = edge(1, 50);
        d.H2 = edge(0, 14) / 10.0;
        const auto& diameters = DiameterList(d.KUI);
        const int position = edge(1, static_cast<int>(diameters.size()));
        d.Kei = diameters[position - 1];
        if (UsesSteelPipe(d.KUI)) {
            d.SKK = whole(0, 1);
            const auto& row = ThicknessRow(position);
            d.t5 = row[whole(0, static_cast<int>(row.size()) - 1)];
        }
        if (UsesPhcType(d.KUI)) d.Kui = whole(1, 3);
        if (UsesTipTreatment(d.KUI)) d.Sen = whole(1, 3);
        d.W1 = whole(0, 1);
        d.Z6 = whole(0, 1);
        d.N1 = edge(1, 50);
        if (UsesEmbedment(d)) d.H3 = edge(1, 30) / 10.0;
        if (d.Z6 == 1) {
            d.E0 = edge(1, 110) * 100;
            d.alpha = whole(0, 1) ? 4 : 1;
        }
        d.V1 = load(8, false);
        d.Ho1 = load(7, true);
        d.M1 = load(8, true);
        d.V2 = load(8, false);
        d.Ho2 = load(7, false);
        d.M2 = load(8, false);

        const int layers = edge(1, 10);
        int top = edge(0, 10);
        for (int i = 0; i < layers; ++i) {
            DesignLayer l;
            l.B1 = i == 0 ? top : 0;
            const int room = 55 - top;
            l.B2 = top + (room <= 0 ? 0 : edge(0, std::min(room, i + 1 == layers ? room : 12)));
            if (l.B2 == 0) l.B2 = 1;  // the first layer needs a lower depth
            l.SI = whole(1, 4);
            l.N3 = edge(0, 509) / 10.0;
            l.WA = d.W1 == 1 ? edge(0, 24) : 0;
            top = l.B2;
            d.layers.push_back(l);
        }
        const int columns = edge(1, 20);
        for (int n = 1; n <= columns; ++n) {
            DesignColumn c;
            const int thousandths = whole(0, 3) == 0 ? edge(0, 99999) : whole(0, 12000);
            c.X2 = (whole(0, 1) ? -1 : 1) * thousandths / 1000.0;
            c.Hon = edge(1, 9);
            const int angle = whole(0, 2) == 0 ? 0 : edge(0, 9);
            // The window gives the left half of the columns the negative sign.
            c.Ang1 = n >= columns / 2 + 0.5 ? -angle : angle;
            d.columns.push_back(c);
        }
        return d;
    }

private:
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // The ends of a range come up often: that is where lists and rules break.
    int edge(int lo, int hi) {
        switch (whole(0, 7)) {
            case 0: return lo;
            case 1: return hi;
            default: return whole(lo, hi);
        }
    }
    // A whole load within `digits` digit lists, spread over every order of
    // magnitude; zero where the case allows it.
    double load(int digits, bool zeroAllowed) {
        if (zeroAllowed && whole(0, 4) == 0) return 0;
        const int magnitude = whole(0, digits - 1);
        double top = 1;
        for (int i = 0; i <= magnitude; ++i) top *= 10;
        const double value = std::floor(std::uniform_real_distribution<double>(1, top)(rng_));
        return std::clamp(value, 1.0, top - 1);
    }

    std::mt19937 rng_;
};

}  // namespace pilestab::testing
