// A point of a drawing, and the point of a circle at an angle: the drawings
// store the points of the last circle they drew, so the calculation of a
// page needs them as much as its drawing does.
#pragma once

#include <cmath>

#include "core/design_record.h"

namespace pilestab {

struct Point {
    double x = 0, y = 0;
};

// The point of a circle at `degrees`, counted from +x towards +y: with y
// pointing down, 270 is straight up. Degrees go through the program's own
// La, as every angle of the program does.
inline Point CirclePoint(Point centre, double radius, double degrees) {
    return {centre.x + std::cos(degrees * DesignRecord::La) * radius,
            centre.y + std::sin(degrees * DesignRecord::La) * radius};
}

// The point k of a circle of kCirclePoints points, k * 10 degrees, exactly
// as CirclePoint gives it: the directions are worked out once.
inline Point TenDegreePoint(Point centre, double radius, int k) {
    struct Directions {
        double cos[kCirclePoints], sin[kCirclePoints];
    };
    static const Directions directions = [] {
        Directions d;
        for (int i = 0; i < kCirclePoints; ++i) {
            const double degrees = i * 10;
            d.cos[i] = std::cos(degrees * DesignRecord::La);
            d.sin[i] = std::sin(degrees * DesignRecord::La);
        }
        return d;
    }();
    return {centre.x + directions.cos[k] * radius, centre.y + directions.sin[k] * radius};
}

}  // namespace pilestab
