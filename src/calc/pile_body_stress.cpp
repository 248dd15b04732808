/*
 * Computes the stresses at the pile head and judges them against the allowable values. A stress
 * routine has to run first, because it stores the section and the stresses in the record that the
 * matching judge routine reads. Both take the same PileHeads: the stress routine uses its moments
 * and shears, the judge its solved flags. An impossible section is stored as zero area and
 * modulus, which the judges report as no section.
 */
#include "calc/pile_body_stress.h"

#include <cmath>
#include <initializer_list>

#include "calc/phc_section.h"

namespace pilestab {

PileHeads PileHeadsOf(const DesignRecord& r) {
    return {HeadMaxima(r, LoadCase::Normal), HeadMaxima(r, LoadCase::Seismic)};
}

void danmenseki(DesignRecord& r) { r.Ae1 = (r.D1 * r.D1 - r.D2 * r.D2) * 3.141592654 * 0.25; }

void danmenkeisu(DesignRecord& r) {
    const double d1 = r.D1 * r.D1 * r.D1 * r.D1;
    // The factor below is π/32.
    const double d2 = r.D2 * r.D2 * r.D2 * r.D2;
    r.Ze1 = (d1 - d2) * 0.0981747704375 / r.D1;
}

namespace {

bool SectionStored(const DesignRecord& r) {
    // NaN fails the comparisons with 0; infinity passes them and needs the isfinite tests.
    return r.Ae1 > 0 && r.Ze1 > 0 && std::isfinite(r.Ae1) && std::isfinite(r.Ze1);
}

}  // namespace

void SteelPipeStresses(DesignRecord& r, const PileHeads& heads) {
    // Millimetres here, whereas Keisan4 stores D1 and t1 of a steel pipe in metres; whichever ran
    // last decides the unit in the record.
    r.D1 = r.Kei - 2.0;
    r.t1 = r.t5 - 1.0;
    r.D2 = r.D1 - 2 * r.t1;
    if (r.SKK == 0) {
        r.sk1 = DesignRecord::skk1, r.sk2 = DesignRecord::skk2;
        r.sk3 = DesignRecord::skk3, r.sk4 = DesignRecord::skk4;
    } else {
        r.sk1 = DesignRecord::skk5, r.sk2 = DesignRecord::skk6;
        r.sk3 = DesignRecord::skk7, r.sk4 = DesignRecord::skk8;
    }
    // Cleared before the early return, so that a ring without a wall does not keep the stresses of
    // an earlier pile.
    r.DCA1 = r.DCA2 = r.DCA3 = r.DCA4 = 0;
    r.S1 = r.S2 = 0;
    // Written as a negation so that a NaN thickness or diameter also ends here.
    if (!(r.t1 > 0 && r.D2 > 0)) {
        r.Ae1 = r.Ze1 = 0;
        return;
    }
    danmenseki(r);
    danmenkeisu(r);
    // The factors 1000000 and 1000 turn kN·m into N·mm and kN into N, so the stresses come out in
    // N/mm².
    const double m = heads.normal.M * 1000000 / r.Ze1;
    const double m2 = heads.seismic.M * 1000000 / r.Ze1;
    r.DCA1 = r.PN1 * 1000 / r.Ae1 + m;
    r.DCA2 = r.PN3 * 1000 / r.Ae1 - m;
    r.DCA3 = r.PN2 * 1000 / r.Ae1 + m2;
    r.DCA4 = r.PN4 * 1000 / r.Ae1 - m2;
    r.S1 = heads.normal.S / r.Ae1 * 1000;
    r.S2 = heads.seismic.S / r.Ae1 * 1000;
}

SteelPipeVerdicts JudgeSteelPipe(const DesignRecord& r, const PileHeads& heads) {
    SteelPipeVerdicts v;
    v.section = SectionStored(r);
    v.checked[0] = v.section && heads.normal.solved;
    v.checked[1] = v.section && heads.seismic.solved;
    v.largestOk[0] = r.DCA1 <= r.sk1;
    // Tension is negative, so the smallest stress is held against the allowable value with its
    // sign turned.
    v.smallestOk[0] = r.DCA2 >= -r.sk1;
    v.largestOk[1] = r.DCA3 <= r.sk2;
    v.smallestOk[1] = r.DCA4 >= -r.sk2;
    v.shearOk[0] = r.S1 <= r.sk3;
    v.shearOk[1] = r.S2 <= r.sk4;
    return v;
}

void PhcStresses(DesignRecord& r, const PileHeads& heads) {
    // Sets N and fills Ae and Ze, which the row test and the section below read.
    Keisan4(r);
    r.M10 = std::fabs(heads.normal.M);
    for (double m : {heads.seismic.M, r.Mm1, r.Mm2, r.Mm3, r.Mm4})
        if (std::fabs(m) > r.M10) r.M10 = std::fabs(m);

    r.DCA1 = r.DCA2 = r.DCA3 = 0;
    r.S1 = 0;
    // N is only the table row when Keisan4 found one; a left-over N must not
    // pick another pile's section.
    const int row = PhcRow(r.Kei, r.Kui);
    if (row < 0 || r.N != row || !(r.Ae[row] > 0 && r.Ze[row] > 0)) {
        r.Ae1 = r.Ze1 = 0;
        return;
    }
    r.Ae1 = r.Ae[r.N];
    // The table's modulus is in cm³: 2352 becomes 2352000 mm³.
    r.Ze1 = r.Ze[r.N] * 1000;
    r.DCA1 = r.PN1 * 1000 / r.Ae1 + r.Pls;
    const double m = r.M10 * 1000000 / r.Ze1;
    r.DCA2 = r.PN2 * 1000 / r.Ae1 + (m + r.Pls);
    // The prestress Pls offsets the bending tension on this edge; a result below zero is tension
    // left in the concrete.
    r.DCA3 = r.PN4 * 1000 / r.Ae1 + (r.Pls - m);
    r.S1 = heads.seismic.S * 1000 / r.Ae1;
}

PhcVerdicts JudgePhc(const DesignRecord& r, const PileHeads& heads) {
    PhcVerdicts v;
    v.section = SectionStored(r);
    v.normalChecked = v.section && heads.normal.solved;
    v.seismicChecked = v.section && heads.normal.solved && heads.seismic.solved;
    v.normalOk = r.DCA1 <= kPhcCompressionNormal;
    v.compressionOk = r.DCA2 <= kPhcCompressionSeismic;
    v.tensionOk = r.DCA3 >= kPhcTensionSeismic;
    v.shearOk = r.S1 <= kPhcShearSeismic;
    return v;
}

}  // namespace pilestab
