// What holds for every report page, whatever it draws: it is registered for
// its window id, drawing it again or printing it again gives the same
// drawing, and no value comes out as "nan", "inf" or nothing. A new page is
// one entry in ReportPages.
#include <gtest/gtest.h>

#include <QDialog>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "fakes.h"
#include "ui/input/pile_arrangement_window.h"
#include "ui/report/bearing_capacity_page.h"
#include "ui/report/checks_page.h"
#include "ui/report/design_conditions_page.h"
#include "ui/report/moment_diagram_page.h"
#include "ui/report/nvalue_reference_page.h"
#include "ui/report/phc_body_page.h"
#include "ui/report/pile_layout_page.h"
#include "ui/report/reference_drawing_page.h"
#include "ui/report/results_page.h"
#include "ui/report/section_forces_page.h"
#include "ui/report/stability_constants_page.h"
#include "ui/report/steel_body_page.h"
#include "ui/report/title_page.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using ReportPages = ::testing::Types<VrinForm2, VrinDraw, VrinDraw1, VrinForm8, VrinForm9, VrinForm10, VrinForm11,
                                     VrinForm14, VrinForm15, VrinForm16, VrinForm17, VrinForm18, VrinForm19,
                                     VrinForm21, VrinForm22, VrinForm23>;

using testing::SetLayer;

void TwoBatteredColumns(DesignRecord& r) {
    r.XN = 2;
    r.X2[1] = 1.25, r.Hon[1] = 4, r.Ang1[1] = 5;
    r.X2[2] = -1.25, r.Hon[2] = 4, r.Ang1[2] = -5;
}

// Designs as the input windows leave them: nothing entered, and whole
// designs of the construction methods that take different paths.
struct Design {
    const char* name;
    std::function<void(DesignRecord&)> enter;
};

const Design kDesigns[] = {
    {"NothingEntered", [](DesignRecord&) {}},
    {"DrivenSteelPipe",
     [](DesignRecord& r) {
         r.KUI = 1, r.H1 = 12, r.H2 = 0.5, r.Kei = 600, r.W6 = 7, r.t5 = 12, r.n4 = 2, r.W1 = 1;
         r.N1 = 30, r.H3 = 2;
         r.V1 = 1234, r.M1 = 150, r.V2 = 1234, r.Ho2 = 300, r.M2 = 450;
         r.Ti = 3;
         SetLayer(r, 1, 0, 5, 2, 4, 8);
         SetLayer(r, 2, 5, 10, 3, 15.5, 9);
         SetLayer(r, 3, 10, 15, 4, 30, 10);
         r.B1[4] = 15;
         TwoBatteredColumns(r);
     }},
    {"MidBorePhcCementMilk",
     [](DesignRecord& r) {
         r.KUI = 5, r.Sen = 3, r.Kui = 2, r.Pls = 8, r.H1 = 20, r.Kei = 500, r.W6 = 5;
         r.Z6 = 1, r.E0 = 2800, r.alpha = 4, r.n9 = 2, r.N1 = 50;
         r.V1 = 3000, r.Ho1 = 100, r.M1 = 0, r.V2 = 3000, r.Ho2 = 600, r.M2 = 200;
         r.Ti = 2;
         SetLayer(r, 1, 0, 12, 1, 6, 7);
         SetLayer(r, 2, 12, 20, 3, 50, 10);
         r.B1[3] = 20;
         TwoBatteredColumns(r);
     }},
    {"CastInPlaceWithoutLayers",
     [](DesignRecord& r) {
         r.KUI = 3, r.H1 = 15, r.Kei = 1200, r.N1 = 20;
         r.V1 = 2000, r.V2 = 2000, r.Ho2 = 100, r.M2 = 100;
         TwoBatteredColumns(r);
     }},
};

template <class Page>
class ReportPageInvariants : public ::testing::Test {
protected:
    // The record as the sequence hands it to the page: every report page
    // before it has been drawn.
    static void Prepare(testing::WindowFixture& f, const Design& design) {
        f.record.E5 = std::exp(1.0);  // as the driver computes it at start-up
        design.enter(f.record);
        const WindowId self = Id();
        for (WindowId id : kAllWindowIds) {
            if (id == self) break;
            std::unique_ptr<QDialog> w(CreateWindow(id, f.record, f.services));
            if (auto* earlier = dynamic_cast<ReportWindow*>(w.get())) {
                RecordingCanvas c(Medium::Screen);
                earlier->Form_Paint(c);
            }
        }
    }

    static WindowId Id() {
        for (WindowId id : kAllWindowIds)
            if (WindowName(id) == testing::ClassName<Page>()) return id;
        ADD_FAILURE() << testing::ClassName<Page>() << " is no window id";
        return WindowId::VrinForm2;
    }
};

TYPED_TEST_SUITE(ReportPageInvariants, ReportPages);

// The number formats draw a value that is not finite as a dash; as a value
// it is broken, while a dash in a formula or a title is not.
TEST(BrokenValuesTest, FindTheDashOfAValueThatIsNotFinite) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    RecordingCanvas c;
    const FontSpec f = Pt("MS 明朝", 10);
    c.textRight(f, 300, 10, FormatPattern(nan, "###,#0.000"));
    c.textRight(f, 300, 20, FormatPattern(-inf, "###,#0.00") + " ");
    c.text(f, 100, 30, FormatGeneral(inf));
    c.text(f, 100, 40, FormatGeneral(nan) + " m（H1－H2）より");
    c.text(f, 100, 50, FormatGeneral(nan) + "　(KN)");
    const size_t broken = 5;
    c.text(f, 100, 60, "Ra ＝ γ/n(Ru ー ΣWs) ＋ ΣWs －　W");
    c.text(f, 100, 70, "12.5 m（H1－H2）より");
    c.textRight(f, 300, 80, FormatPattern(-0.25, "###,#0.000"));
    c.text(f, 100, 90, "－16　");
    EXPECT_EQ(testing::BrokenValues(c).size(), broken);
    for (const std::string& found : testing::BrokenValues(c)) EXPECT_EQ(found.rfind("\"－", 0), 0u) << found;
}

TYPED_TEST(ReportPageInvariants, IsRegisteredForItsId) {
    testing::WindowFixture f;
    std::unique_ptr<QDialog> w(CreateWindow(this->Id(), f.record, f.services));
    EXPECT_NE(dynamic_cast<TypeParam*>(w.get()), nullptr);
}

TYPED_TEST(ReportPageInvariants, RepaintingAndReprintingGiveTheSameDrawing) {
    for (const Design& design : kDesigns) {
        SCOPED_TRACE(design.name);
        testing::WindowFixture f;
        this->Prepare(f, design);
        TypeParam page(f.record, f.services);
        RecordingCanvas first(Medium::Screen), second(Medium::Screen);
        page.Form_Paint(first);
        page.Print();
        page.Form_Paint(second);
        page.Print();
        EXPECT_EQ(testing::Dump(first), testing::Dump(second));
        ASSERT_EQ(f.printer.sheets.size(), 2u);
        EXPECT_EQ(testing::Dump(f.printer.sheets[0]), testing::Dump(f.printer.sheets[1]));
        EXPECT_FALSE(first.texts().empty());
        EXPECT_FALSE(f.printer.sheets[0].texts().empty());
    }
}

TYPED_TEST(ReportPageInvariants, NoValueIsBrokenOnScreenOrPaper) {
    for (const Design& design : kDesigns) {
        SCOPED_TRACE(design.name);
        testing::WindowFixture f;
        this->Prepare(f, design);
        TypeParam page(f.record, f.services);
        RecordingCanvas screen(Medium::Screen);
        page.Form_Paint(screen);
        page.Print();
        EXPECT_EQ(testing::BrokenValues(screen), std::vector<std::string>{});
        ASSERT_EQ(f.printer.sheets.size(), 1u);
        EXPECT_EQ(testing::BrokenValues(f.printer.sheets[0]), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace pilestab
