/*
 * Turns the failure codes of the calculation into the single Japanese line a page shows instead of
 * figures. NoResultsLine first asks NoStabilityConstantsLine and looks at the solver's own outcome
 * only when that returns an empty string. In both, empty means there is nothing to report, so each
 * failure they handle must yield text.
 */
#include "ui/report/not_computable_lines.h"

#include "calc/subgrade_reaction.h"
#include "ui/report/results_page.h"

namespace pilestab {
namespace {

const char* NameOf(MissingInput missing) {
    switch (missing) {
        case MissingInput::Method: return "杭の工法";
        case MissingInput::Diameter: return "杭径D";
        case MissingInput::PhcType: return "PHC杭の種別";
        case MissingInput::WallThickness: return "鋼管杭の厚さt";
        case MissingInput::PileLength: return "杭長H1";
        case MissingInput::None: break;
    }
    return "";
}

}  // namespace

// Expects an input that is really missing: None has an empty name and would leave the sentence
// without its subject.
std::string MissingInputLine(MissingInput missing) {
    return std::string("※") + NameOf(missing) + "が入力されていないため、この頁の値は計算できません。";
}

std::string NoStabilityConstantsLine(const DesignRecord& r) {
    switch (StabilityConstantsFailure(r)) {
        case StabilityFailure::MissingInput:
            return std::string("※") + NameOf(MissingStabilityConstantsInput(r)) + "が入力されていないため、計算できません。";
        case StabilityFailure::NoPhcSection:
            return "※このPHC杭は断面表になく、βとばね定数がないため、計算できません。";
        case StabilityFailure::ZeroEo:
            return "※地盤の変形係数 Eo が 0 で、βとばね定数がないため、計算できません。";
        case StabilityFailure::None:
            break;
    }
    return "";
}

std::string NoResultsLine(const DesignRecord& r, const CaseResults& res) {
    const std::string noConstants = NoStabilityConstantsLine(r);
    if (!noConstants.empty()) return noConstants;
    if (res.status == SolveStatus::Solved) return "";
    switch (res.reason) {
        case NotSolvableReason::NoColumns: return "※杭列がないため、計算できません。";
        case NotSolvableReason::NoPiles: return "※どの杭列にも杭がないため、計算できません。";
        case NotSolvableReason::AxialSpring:
            return "※軸方向バネ定数 kv が正でない（杭径に比べ杭長が短い）ため、計算できません。";
        case NotSolvableReason::LateralSprings:
            return "※軸直角方向バネ定数 K1～K4 が正でないため、計算できません。";
        case NotSolvableReason::Determinant: return kNotSolvableLine;
        // An unsolved case with no recorded reason shares the non-finite line; returning an empty
        // string here would tell the caller that results exist.
        case NotSolvableReason::NonFinite:
        case NotSolvableReason::None: break;
    }
    return "※変位と杭反力が有限の値にならないため、計算できません。";
}

}  // namespace pilestab
