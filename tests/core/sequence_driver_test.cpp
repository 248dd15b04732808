/*
 * Plays whole design runs through RunSequence with scripted windows and checks which windows
 * appear, in what order and with which flow values. Play builds a full set of scripts from a User,
 * lets the test wrap or replace some, and gives them to a ScriptedHost. The host and the driver
 * share one DesignRecord: each showing is first recorded, then its script writes to the record,
 * and the driver decides its next step from that. Tables of scenarios, required values and stops
 * feed the parameterised tests, and a last test follows values from one cycle into the next.
 */
#include "core/sequence_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pilestab {
namespace {

using enum WindowId;

// What one window saw of the flow values when the driver showed it.
struct Seen {
    WindowId id;
    int nth;  // 1 for the first showing of this window in the run, 2 for the next, ...
    // ScriptedHost::show fills Seen by position, so a new or moved member here needs the same
    // change in its initialiser; two swapped ints would still compile.
    int Mo, h7, HAN1, count, n, pag, n5;
    double E5;
};

// The user's picks in one window, by showing number; writes into the record
// as the real window would.
using Script = std::function<void(DesignRecord&, int nth)>;
using Scripts = std::map<WindowId, Script>;

// The user's answer to the question whether to stop, by question number.
using StopAnswers = std::function<bool(WindowId, int nth)>;

// Takes the place of the real windows. It keeps references to the record, the scripts and the list
// of showings, so all three must outlive it; Play holds them as locals for the whole run.
class ScriptedHost : public WindowHost {
public:
    ScriptedHost(DesignRecord& r, const Scripts& scripts, std::vector<Seen>& seen)
        : r_(r), scripts_(scripts), seen_(seen) {}

    // The window is stored before the answer is worked out, so the first question has number 1.
    // This number runs over all windows together, unlike the one show passes to a script. With no
    // stop function set the answer is "no", and the sequence goes on.
    bool askToStop(WindowId id) override {
        asked.push_back(id);
        return stop && stop(id, static_cast<int>(asked.size()));
    }
    StopAnswers stop;
    std::vector<WindowId> asked;

    void show(WindowId id) override {
        // The driver's loops are all bounded; this only keeps a faulty one from hanging the test.
        if (seen_.size() > 100000) throw std::runtime_error("the sequence does not end");
        // A window's count starts from the zero the map creates and is not reset between cycles.
        // With no re-shows, showing 3 of VrinForm4 is therefore the normal load pass of the second
        // cycle.
        const int nth = ++shown_[id];
        // The snapshot is taken before the script runs, so it holds what the driver prepared for
        // the window and not what the window then wrote.
        seen_.push_back({id, nth, r_.Mo, r_.h7, r_.HAN1, r_.count, r_.n, r_.pag, r_.n5, r_.E5});
        // A window with no script, or with an empty one, leaves the record untouched. Tests assign
        // {} to a window to play a user who closes it without a pick.
        if (auto it = scripts_.find(id); it != scripts_.end() && it->second) it->second(r_, nth);
    }

private:
    DesignRecord& r_;
    const Scripts& scripts_;
    std::vector<Seen>& seen_;
    std::map<WindowId, int> shown_;
};

// A user who fills in every required value at the first showing.
struct User {
    // The defaults describe a driven steel pipe pile with a normal moment, one soil layer and two
    // pile columns, finished in the first cycle. A table row overrides just the members its case
    // depends on.
    int KUI = 1;
    double Sen = 1;
    int Z6 = 0;
    double M1 = 50;
    int Ti = 1;
    int XN = 2;
    double firstX2 = 1.5;
    int finishOnCycle = 1;  // VrinForm20 answers "finish" from this cycle on; 0 = never
};

// The lambdas copy the User, because the scripts are returned and run after the reference passed
// in here may have ended.
Scripts CompleteCycle(const User& u) {
    Scripts s;
    s[VrinForm] = [u](DesignRecord& r, int) {
        r.H1 = 12;
        r.KUI = u.KUI;
    };
    // Kui and Sen are filled in for every method, even where the driver does not ask for them. A
    // test can then blank one of them and see whether that alone brings a re-show.
    s[VrinForm3] = [u](DesignRecord& r, int) {
        r.Kei = 600;
        r.Kui = 1;
        r.Sen = u.Sen;
        r.Z6 = u.Z6;
    };
    s[VrinForm5] = [](DesignRecord& r, int) {
        r.N1 = 30;
        r.H3 = 1.0;
        r.t5 = 9;
        r.E0 = 28000;
        r.alpha = 4;
    };
    s[VrinForm4] = [u](DesignRecord& r, int) {
        // The same window serves both load passes, and HAN1 tells which one is open. Each pass
        // writes only its own loads, so the seismic values are still missing until the second
        // pass.
        if (r.HAN1 == 0) {
            r.V1 = 1000;
            r.Ho1 = 100;
            r.M1 = u.M1;
        } else {
            r.V2 = 1000;
            r.Ho2 = 200;
            r.M2 = 300;
        }
    };
    s[VrinForm6] = [u](DesignRecord& r, int) {
        // The window works on the layer the driver has counted to. The total number of layers and
        // the top of the ground come from layer 1 alone.
        r.pp = r.count;
        if (r.count == 1) {
            r.Ti = u.Ti;
            r.B1[1] = 0;
        }
        // Layers are 5 thick: layer 1 runs from 0 to 5, layer 2 from 5 to 10, layer 3 from 10 to
        // 15. Tests that spoil a depth rely on these numbers.
        r.B2[r.pp] = 5 * r.pp;
        r.SI[r.pp] = 2;
        r.B1[r.pp + 1] = r.B2[r.pp];  // each layer starts where the one above ends
    };
    s[VrinForm11] = [u](DesignRecord& r, int) { r.XN = u.XN; };
    s[VrinForm12] = [u](DesignRecord& r, int) {
        // With the default user column 1 lies at 1.5, column 2 at -1.5 and column 3 at -3. Later
        // columns never come out as 0 here, so a zero in them is put there by a test.
        r.X2[r.n] = r.n == 1 ? u.firstX2 : -1.5 * (r.n - 1);
        r.Hon[r.n] = 3;
    };
    // The driver counts on from this value, which makes the next page number 5.
    s[VrinForm14] = [](DesignRecord& r, int) { r.pag = 4; };
    // The solution loops of the results page leave count at XN + 1.
    s[VrinForm15] = [](DesignRecord& r, int) { r.count = r.XN + 1; };
    s[VrinForm20] = [u](DesignRecord& r, int nth) {
        r.Mo = 0;  // the prompt always opens on "correct the data"
        // The prompt is shown once per cycle in these runs, so its showing number is also the
        // cycle number. Mo = 1 means "finish" here, while at an input window the driver uses the
        // same member as the restore flag.
        if (u.finishOnCycle != 0 && nth >= u.finishOnCycle) r.Mo = 1;
    };
    return s;
}

// Runs the script only from the given showing of the window on; before that the
// user closes the window without picking anything.
Script From(int first, Script script) {
    // The script is copied, so a window can be wrapped around its own earlier entry, as in
    // s[VrinForm] = From(3, s[VrinForm]). It still receives the showing number of the whole run,
    // not one counted from its first use.
    return [first, script](DesignRecord& r, int nth) {
        if (nth >= first) script(r, nth);
    };
}

struct Played {
    DesignRecord r;
    std::vector<Seen> seen;
    std::vector<WindowId> asked;  // the windows after which the user was asked whether to stop
    std::string console;
    // Starts at a value the tests do not expect, so a result of 0 must have come from RunSequence.
    int result = -1;

    // Names instead of enum values make a failed comparison of two window orders readable.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const Seen& s : seen) names.push_back(WindowName(s.id));
        return names;
    }
    std::vector<Seen> Of(WindowId id) const {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.id == id) out.push_back(s);
        return out;
    }
    int Count(WindowId id) const { return static_cast<int>(Of(id).size()); }
    // Takes a pointer to an int member, such as &Seen::Mo, and returns that member for each
    // showing of the window in order. A whole history is then compared in one line, for example
    // {0, 1, 1}.
    std::vector<int> Field(WindowId id, int Seen::*field) const {
        std::vector<int> out;
        for (const Seen& s : Of(id)) out.push_back(s.*field);
        return out;
    }
    // The showing right after the last showing of a window.
    const Seen& After(WindowId id) const {
        // The index is tested and then lowered, so the loop ends at element 0 without the unsigned
        // value wrapping. If the window was the last one shown, at() throws instead of reading
        // past the end.
        for (std::size_t i = seen.size(); i-- > 0;)
            if (seen[i].id == id) return seen.at(i + 1);
        throw std::out_of_range("window never shown");
    }
};

// Runs one complete sequence on a fresh record. The adjust function is called after the full
// scripts exist, so it can wrap them as well as replace them. An empty stop function answers "no"
// to every question.
Played Play(const User& u, const std::function<void(Scripts&)>& adjust = {}, const StopAnswers& stop = {}) {
    Played run;
    Scripts scripts = CompleteCycle(u);
    if (adjust) adjust(scripts);
    // The host writes through references into run, so the showings and the final record are
    // already in place when RunSequence returns; only the console text and the questions need
    // copying.
    ScriptedHost host(run.r, scripts, run.seen);
    host.stop = stop;
    std::ostringstream console;
    run.result = RunSequence(run.r, host, console);
    run.console = console.str();
    run.asked = host.asked;
    return run;
}

std::vector<std::string> Names(std::initializer_list<WindowId> ids) {
    std::vector<std::string> names;
    for (WindowId id : ids) names.push_back(WindowName(id));
    return names;
}

// Joins the start windows and repeated cycles into one expected order, so a cycle's list is
// written once and used twice.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// --- Scenarios of whole runs --------------------------------------------------

struct Scenario {
    const char* name;
    User user;
    std::function<void(Scripts&)> adjust;
    std::function<void(const Played&)> check;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as raw bytes instead of its name.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// Builds the check for one method's body stress page. An empty page means that neither VrinForm22
// nor VrinForm23 may appear and that VrinForm21 leads straight to the prompt. The expected count
// of 1 holds for runs of a single cycle.
std::function<void(const Played&)> BodyPageIs(std::optional<WindowId> page) {
    return [page](const Played& run) {
        EXPECT_EQ(run.Count(VrinForm22), page == VrinForm22 ? 1 : 0);
        EXPECT_EQ(run.Count(VrinForm23), page == VrinForm23 ? 1 : 0);
        const Seen& next = run.After(VrinForm21);
        EXPECT_EQ(WindowName(next.id), WindowName(page.value_or(VrinForm20)));
    };
}

// The table is a function-local static, built at the first call, so it does not depend on the
// initialisation order of other globals. Designated initialisers leave the members a row omits at
// the User defaults.
const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios = {
        {"ConsoleLineAndStartWindowsOncePerRun", {.finishOnCycle = 3}, {}, [](const Played& run) {
             // Three cycles are played, yet the line is expected once: it belongs to the start of
             // the program, not to a cycle.
             EXPECT_EQ(run.console, "フォームサンプル\n");
             EXPECT_EQ(run.Count(VrinForm), 3);
             const auto order = run.Order();
             // Stops the test here if the run was cut short, since the next check builds a range
             // from the first four entries.
             ASSERT_GE(order.size(), 4u);
             EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
                       Names({VrinForm2, VrinDraw, VrinDraw1, VrinForm}));
             EXPECT_EQ(run.Count(VrinForm2), 1);
             EXPECT_EQ(run.Count(VrinDraw), 1);
             EXPECT_EQ(run.Count(VrinDraw1), 1);
             // The section-force formulas need e before any window draws.
             EXPECT_EQ(run.seen.front().E5, std::exp(1.0));
             EXPECT_DOUBLE_EQ(run.r.E5, 2.718281828459045);
             EXPECT_EQ(run.result, 0);
         }},
        {"WholeCycleOfADrivenSteelPipePile", {.KUI = 1, .M1 = 50, .Ti = 1, .XN = 2}, {},
         [](const Played& run) {
             // The repeats come from the input: VrinForm4 twice for the two load passes and
             // VrinForm12 twice for XN = 2. The positive M1 brings in VrinForm16 and VrinForm17,
             // and KUI = 1 chooses VrinForm22.
             EXPECT_EQ(run.Order(),
                       Names({VrinForm2, VrinDraw, VrinDraw1, VrinForm, VrinForm3, VrinForm5,
                              VrinForm4, VrinForm4, VrinForm6, VrinForm8, VrinForm9, VrinForm10,
                              VrinForm11, VrinForm12, VrinForm12, VrinForm14, VrinForm15, VrinForm16,
                              VrinForm17, VrinForm18, VrinForm19, VrinForm21, VrinForm22,
                              VrinForm20}));
             const Seen first = run.Of(VrinForm).front();
             // In the first cycle there is nothing entered earlier to restore, so Mo is 0. h7 is 1
             // because no re-show has happened yet.
             EXPECT_EQ(first.Mo, 0);
             EXPECT_EQ(first.h7, 1);
             EXPECT_EQ(first.n5, 1);
             EXPECT_EQ(first.HAN1, 0);
             EXPECT_EQ(first.count, 1);
             EXPECT_EQ(run.result, 0);
         }},
        {"WholeCycleOfAMidBorePhcPileWithoutNormalMoment",
         {.KUI = 5, .Sen = 1, .M1 = 0, .Ti = 3, .XN = 1}, {}, [](const Played& run) {
             // Compared with the steel pipe run, Ti = 3 gives three soil windows and XN = 1 a
             // single coordinate window. M1 = 0 drops VrinForm16 and VrinForm17, and KUI = 5 leads
             // to VrinForm23.
             EXPECT_EQ(run.Order(),
                       Names({VrinForm2, VrinDraw, VrinDraw1, VrinForm, VrinForm3, VrinForm5,
                              VrinForm4, VrinForm4, VrinForm6, VrinForm6, VrinForm6, VrinForm8,
                              VrinForm9, VrinForm10, VrinForm11, VrinForm12, VrinForm14, VrinForm15,
                              VrinForm18, VrinForm19, VrinForm21, VrinForm23, VrinForm20}));
         }},

        // Re-showing an input window while a required value is missing.
        {"VrinFormReshownNinetyNineTimesThenGoesOn", {},
         [](Scripts& s) { s[VrinForm] = [](DesignRecord& r, int) { r.H1 = 12; }; },
         [](const Played& run) {
             const auto shows = run.Of(VrinForm);
             // One first showing and 99 re-shows make 100. The script gives H1 but never KUI, so
             // the requirement stays unmet throughout.
             ASSERT_EQ(shows.size(), 100u);
             EXPECT_EQ(shows[0].Mo, 0);
             EXPECT_EQ(shows[0].h7, 1);
             for (std::size_t i = 1; i < shows.size(); ++i) {
                 EXPECT_EQ(shows[i].Mo, 1) << "re-show " << i;
                 EXPECT_EQ(shows[i].h7, 0) << "re-show " << i;
             }
             // Asked before every re-show, not after the last one.
             EXPECT_EQ(run.asked, std::vector<WindowId>(99, VrinForm));
             // Not tested again after the 99th re-show: the sequence goes on with KUI 0
             // and the restore flag still set.
             const Seen& next = run.After(VrinForm);
             EXPECT_EQ(next.id, VrinForm3);
             EXPECT_EQ(next.Mo, 1);
             EXPECT_EQ(next.h7, 0);
             EXPECT_EQ(run.r.KUI, 0);
             // The rest of the cycle still runs up to the prompt, although the method was never
             // chosen.
             EXPECT_EQ(run.Count(VrinForm20), 1);
             EXPECT_EQ(run.result, 0);
         }},
        {"VrinFormGivenAtItsThirdShowing", {},
         [](Scripts& s) { s[VrinForm] = From(3, s[VrinForm]); },
         [](const Played& run) {
             // Showings 1 and 2 end without a pick, and showing 3 supplies the values. The flag is
             // therefore set for the second and third showings.
             EXPECT_EQ(run.Field(VrinForm, &Seen::Mo), (std::vector<int>{0, 1, 1}));
             EXPECT_EQ(run.Field(VrinForm, &Seen::h7), (std::vector<int>{1, 0, 0}));
             // Present values clear the restore flag; h7 stays 0 once a re-show was needed.
             const Seen& next = run.After(VrinForm);
             EXPECT_EQ(next.id, VrinForm3);
             EXPECT_EQ(next.Mo, 0);
             EXPECT_EQ(next.h7, 0);
             EXPECT_EQ(run.Of(VrinForm20).front().h7, 0);
         }},
        {"VrinForm11ReshownAtMostNineTimes", {},
         [](Scripts& s) { s[VrinForm11] = {}; },
         [](const Played& run) {
             const auto shows = run.Of(VrinForm11);
             // This limit is lower than that of VrinForm: one first showing plus 9 re-shows.
             ASSERT_EQ(shows.size(), 10u);
             for (std::size_t i = 1; i < shows.size(); ++i) {
                 EXPECT_EQ(shows[i].Mo, 1);
                 EXPECT_EQ(shows[i].h7, 0);
             }
             // XN is still 0, so the loop over the columns has nothing to show and the sequence
             // goes on to the pages.
             EXPECT_EQ(run.Count(VrinForm12), 0);
             const Seen& next = run.After(VrinForm11);
             EXPECT_EQ(next.id, VrinForm14);
             EXPECT_EQ(next.Mo, 1);
         }},
        {"VrinForm11GivenAtItsNinthReshow", {.XN = 1},
         [](Scripts& s) { s[VrinForm11] = From(10, s[VrinForm11]); },
         [](const Played& run) {
             // The last re-show is not tested again: the columns it gave are used, but
             // the restore flag stays set.
             EXPECT_EQ(run.Count(VrinForm11), 10);
             const Seen& next = run.After(VrinForm11);
             EXPECT_EQ(next.id, VrinForm12);
             EXPECT_EQ(next.Mo, 1);
         }},

        // The two passes of the load window.
        {"LoadWindowNormalThenSeismicPass", {},
         [](Scripts& s) {
             // The seismic pass misses M2 once: its re-show stays the seismic pass.
             s[VrinForm4] = [base = s[VrinForm4]](DesignRecord& r, int nth) {
                 // The full script runs first and M2 is blanked after it; the other way round the
                 // script would fill it in again. Showing 2 is the first seismic one, and showing
                 // 3 then supplies the value.
                 base(r, nth);
                 if (nth == 2) r.M2 = 0;
             };
         },
         [](const Played& run) {
             EXPECT_EQ(run.Field(VrinForm4, &Seen::HAN1), (std::vector<int>{0, 1, 1}));
             EXPECT_EQ(run.Field(VrinForm4, &Seen::Mo), (std::vector<int>{0, 0, 1}));
             // HAN1 stays 1 to the end of the cycle.
             bool afterLoads = false;
             // The check starts at the first soil window, because HAN1 is still 0 up to the normal
             // load pass.
             for (const Seen& s : run.seen) {
                 if (s.id == VrinForm6) afterLoads = true;
                 if (afterLoads) {
                     EXPECT_EQ(s.HAN1, 1) << WindowName(s.id);
                 }
             }
         }},

        // Soil layers.
        {"OneSoilLayerWithItsReshow", {.Ti = 1},
         [](Scripts& s) {
             s[VrinForm6] = [base = s[VrinForm6]](DesignRecord& r, int nth) {
                 base(r, nth);
                 if (nth == 1) r.SI[r.pp] = 0;
             };
         },
         [](const Played& run) {
             EXPECT_EQ(run.Field(VrinForm6, &Seen::count), (std::vector<int>{1, 1}));
             EXPECT_EQ(run.Field(VrinForm6, &Seen::Mo), (std::vector<int>{0, 1}));
             EXPECT_EQ(run.After(VrinForm6).id, VrinForm8);
             // With a single layer count is still 1 after the soil window. With several layers it
             // ends one past the last, as the next scenarios show.
             EXPECT_EQ(run.After(VrinForm6).count, 1);
         }},
        {"FourSoilLayersLaterLayersNotReshownForAMissingPick", {.Ti = 4},
         [](Scripts& s) {
             // Layers 2 to 4 are closed without a soil type; layer 1 misses B2 once.
             s[VrinForm6] = [base = s[VrinForm6]](DesignRecord& r, int nth) {
                 // The full script sets a soil type for each layer, so it has to be taken out
                 // afterwards. Only the first showing loses its lower depth, and the re-show of
                 // layer 1 gets it back.
                 base(r, nth);
                 if (r.count != 1) r.SI[r.count] = 0;
                 if (nth == 1) r.B2[1] = 0;
             };
         },
         [](const Played& run) {
             // The second 1 is the re-show of layer 1. Layers 2 to 4 appear once each, because
             // their missing soil type is not asked for.
             EXPECT_EQ(run.Field(VrinForm6, &Seen::count), (std::vector<int>{1, 1, 2, 3, 4}));
             EXPECT_EQ(run.Field(VrinForm6, &Seen::Mo), (std::vector<int>{0, 1, 0, 0, 0}));
             EXPECT_EQ(run.After(VrinForm6).id, VrinForm8);
             EXPECT_EQ(run.After(VrinForm6).count, 5);
         }},
        {"TenSoilLayers", {.Ti = 10}, {}, [](const Played& run) {
             // The last layer writes B2[10] = 50 and also B1[11] = 50, so this run touches the
             // highest element of B1 that the soil script can reach.
             EXPECT_EQ(run.Field(VrinForm6, &Seen::count),
                       (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
             EXPECT_EQ(run.After(VrinForm6).count, 11);
         }},

        // Pile coordinates.
        {"CoordinateWindowOncePerColumn", {.XN = 3}, {}, [](const Played& run) {
             EXPECT_EQ(run.Field(VrinForm12, &Seen::n), (std::vector<int>{1, 2, 3}));
         }},
        {"FirstColumnLeftAtZeroShownOnceMore", {.XN = 3, .firstX2 = 0}, {}, [](const Played& run) {
             EXPECT_EQ(run.asked, std::vector<WindowId>{VrinForm12});
             // The script leaves X2[1] at 0 in the second showing too, and the driver goes on to
             // column 2 all the same: the extra showing is not followed by another test.
             EXPECT_EQ(run.Field(VrinForm12, &Seen::n), (std::vector<int>{1, 1, 2, 3}));
             // The extra showing is no re-show: Mo and h7 are left as they were.
             EXPECT_EQ(run.Field(VrinForm12, &Seen::Mo), (std::vector<int>{0, 0, 0, 0}));
             EXPECT_EQ(run.Field(VrinForm12, &Seen::h7), (std::vector<int>{1, 1, 1, 1}));
         }},
        {"ZeroCoordinateOfALaterColumnNotShownAgain", {.XN = 3},
         [](Scripts& s) {
             s[VrinForm12] = [base = s[VrinForm12]](DesignRecord& r, int nth) {
                 // The column keeps its other values and only its coordinate becomes 0, so a
                 // second showing of column 2 could have no other cause.
                 base(r, nth);
                 if (r.n == 2) r.X2[2] = 0;
             };
         },
         [](const Played& run) {
             EXPECT_EQ(run.Field(VrinForm12, &Seen::n), (std::vector<int>{1, 2, 3}));
         }},
        {"TwentyColumns", {.XN = 20}, {}, [](const Played& run) {
             std::vector<int> columns;
             for (int i = 1; i <= 20; ++i) columns.push_back(i);
             EXPECT_EQ(run.Field(VrinForm12, &Seen::n), columns);
             EXPECT_EQ(run.After(VrinForm12).id, VrinForm14);
         }},

        // Page numbers from page (5) on.
        {"PageNumbersWithTheNormalMomentPages", {.KUI = 1, .M1 = 50}, {}, [](const Played& run) {
             std::vector<int> numbers;
             for (WindowId id : {VrinForm15, VrinForm16, VrinForm17, VrinForm18, VrinForm19,
                                 VrinForm21, VrinForm22})
                 numbers.push_back(run.Of(id).at(0).pag);
             // VrinForm14 leaves pag at 4 and each of these pages adds one before it is shown.
             // VrinForm16 and VrinForm17 take 6 and 7 only because M1 is positive.
             EXPECT_EQ(numbers, (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));
             // No number is counted for the body stress page, which comes last.
             EXPECT_EQ(run.Of(VrinForm20).at(0).pag, 11);
         }},
        {"PageNumbersWithoutNormalMoment", {.KUI = 2, .M1 = 0}, {}, [](const Played& run) {
             EXPECT_EQ(run.Count(VrinForm16), 0);
             EXPECT_EQ(run.Count(VrinForm17), 0);
             std::vector<int> numbers;
             for (WindowId id : {VrinForm15, VrinForm18, VrinForm19, VrinForm21, VrinForm23})
                 numbers.push_back(run.Of(id).at(0).pag);
             // The two skipped pages use up no numbers: VrinForm18 follows VrinForm15 directly and
             // becomes 6 instead of 8.
             EXPECT_EQ(numbers, (std::vector<int>{5, 6, 7, 8, 9}));
         }},
        {"PageNumbersWithNegativeNormalMoment", {.KUI = 4, .M1 = -50}, {}, [](const Played& run) {
             // A negative moment counts as no normal moment here: the pages and numbers are the
             // same as for M1 = 0, so the condition is "greater than zero", not "not zero".
             EXPECT_EQ(run.Count(VrinForm16), 0);
             EXPECT_EQ(run.Count(VrinForm17), 0);
             std::vector<int> numbers;
             for (WindowId id : {VrinForm18, VrinForm19, VrinForm21, VrinForm22})
                 numbers.push_back(run.Of(id).at(0).pag);
             EXPECT_EQ(numbers, (std::vector<int>{6, 7, 8, 9}));
         }},
        {"PageNumbersStartAgainInEveryCycle", {.M1 = 50, .finishOnCycle = 2}, {},
         [](const Played& run) {
             // The script of VrinForm14 writes 4 again in the second cycle. If the count simply
             // went on from the 11 of the first cycle, this page would show 12.
             EXPECT_EQ(run.Field(VrinForm15, &Seen::pag), (std::vector<int>{5, 5}));
             EXPECT_EQ(run.Field(VrinForm21, &Seen::pag), (std::vector<int>{10, 10}));
         }},

        // Body stress page by construction method.
        {"BodyPageOfDrivenSteelPipe", {.KUI = 1}, {}, BodyPageIs(VrinForm22)},
        {"BodyPageOfDrivenPhc", {.KUI = 2}, {}, BodyPageIs(VrinForm23)},
        {"NoBodyPageForCastInPlace", {.KUI = 3}, {}, BodyPageIs(std::nullopt)},
        {"BodyPageOfMidBoreSteelPipe", {.KUI = 4, .Sen = 2}, {}, BodyPageIs(VrinForm22)},
        {"BodyPageOfMidBorePhc", {.KUI = 5, .Sen = 3}, {}, BodyPageIs(VrinForm23)},

        // Correction cycles.
        {"CorrectionCycleRepeatsFromTheFirstInputWindow",
         {.KUI = 3, .M1 = 50, .Ti = 1, .XN = 1, .finishOnCycle = 2}, {}, [](const Played& run) {
             // With KUI = 3 there is no body stress page, so VrinForm21 is followed by the prompt.
             // The start windows stand outside this list because a correction does not show them
             // again.
             const auto cycle = Names({VrinForm, VrinForm3, VrinForm5, VrinForm4, VrinForm4,
                                       VrinForm6, VrinForm8, VrinForm9, VrinForm10, VrinForm11,
                                       VrinForm12, VrinForm14, VrinForm15, VrinForm16, VrinForm17,
                                       VrinForm18, VrinForm19, VrinForm21, VrinForm20});
             EXPECT_EQ(run.Order(),
                       Concat({Names({VrinForm2, VrinDraw, VrinDraw1}), cycle, cycle}));
             EXPECT_EQ(run.console, "フォームサンプル\n");
             // The prompt was closed unchanged: HAN1 and count were left 1 and XN + 1
             // by the cycle, and the driver resets them for the next one.
             const Seen second = run.Of(VrinForm).at(1);
             // The prompt left Mo at 0, so the 1 seen here was set by the driver: the input
             // windows of a correction cycle are to show what was entered before.
             EXPECT_EQ(second.Mo, 1);
             EXPECT_EQ(second.count, 1);
             EXPECT_EQ(second.HAN1, 0);
             EXPECT_EQ(second.n5, 2);
             EXPECT_EQ(second.h7, 1);
             EXPECT_EQ(run.Field(VrinForm4, &Seen::HAN1), (std::vector<int>{0, 1, 0, 1}));
             EXPECT_EQ(run.Field(VrinForm6, &Seen::count), (std::vector<int>{1, 1}));
             EXPECT_EQ(run.Field(VrinForm20, &Seen::n5), (std::vector<int>{1, 2}));
             EXPECT_EQ(run.result, 0);
         }},
        {"CorrectionCycleKeepsTheEnteredValues", {.KUI = 1, .Ti = 2, .XN = 2, .finishOnCycle = 2},
         [](Scripts& s) {
             // In the second cycle the user closes every window without a pick.
             for (WindowId id : {VrinForm, VrinForm3, VrinForm5, VrinForm4, VrinForm6, VrinForm11,
                                 VrinForm12}) {
                 // Two load passes, two layers, two columns; one showing of the others.
                 const int firstCycle = id == VrinForm4 || id == VrinForm6 || id == VrinForm12 ? 2 : 1;
                 // The showing number runs on through both cycles, so "up to firstCycle" means the
                 // first cycle only. The limit has to be 2 for the windows that a cycle shows
                 // twice.
                 s[id] = [base = s[id], firstCycle, id](DesignRecord& r, int nth) {
                     // Done in both cycles, because count starts again at 1 while pp would
                     // otherwise keep the 2 of the last layer.
                     if (id == VrinForm6) r.pp = r.count;  // set by the window on construction
                     if (nth <= firstCycle) base(r, nth);
                 };
             }
         },
         [](const Played& run) {
             // Every count is exactly two cycles' worth. A value lost between the cycles would
             // bring a re-show and raise one of them, as nothing is entered in the second cycle.
             EXPECT_EQ(run.Count(VrinForm), 2);
             EXPECT_EQ(run.Count(VrinForm3), 2);
             EXPECT_EQ(run.Count(VrinForm5), 2);
             EXPECT_EQ(run.Count(VrinForm4), 4);
             EXPECT_EQ(run.Count(VrinForm6), 4);
             EXPECT_EQ(run.Count(VrinForm11), 2);
             EXPECT_EQ(run.Count(VrinForm12), 4);
         }},
        {"HSevenNotResetByANewCycle", {.finishOnCycle = 2},
         [](Scripts& s) {
             s[VrinForm] = [base = s[VrinForm]](DesignRecord& r, int nth) {
                 // Skips the first showing to force one re-show in cycle 1. From then on the full
                 // script runs.
                 if (nth != 1) base(r, nth);
             };
         },
         [](const Played& run) {
             EXPECT_EQ(run.Field(VrinForm, &Seen::h7), (std::vector<int>{1, 0, 0}));
             // The third showing belongs to cycle 2 and is a regular first showing of that cycle,
             // yet its h7 is still the 0 left by the re-show.
             EXPECT_EQ(run.Field(VrinForm, &Seen::n5), (std::vector<int>{1, 1, 2}));
         }},
        {"AtMostNinetyNineCyclesWhenNeverFinished", {.finishOnCycle = 0}, {},
         [](const Played& run) {
             EXPECT_EQ(run.Count(VrinForm), 99);
             EXPECT_EQ(run.Count(VrinForm20), 99);
             EXPECT_EQ(run.Of(VrinForm).back().n5, 99);
             EXPECT_EQ(run.Of(VrinForm).back().Mo, 1);
             EXPECT_EQ(run.seen.back().id, VrinForm20);
             EXPECT_EQ(run.Count(VrinForm2), 1);
             EXPECT_EQ(run.console, "フォームサンプル\n");
             EXPECT_EQ(run.result, 0);
         }},
        {"FinishedOnTheNinetyNinthCycle", {.finishOnCycle = 99}, {}, [](const Played& run) {
             // The count is the same as for a user who never finishes, because the answer comes on
             // the last cycle allowed. The scenario after this one, ending at 98, shows that the
             // answer itself stops the run.
             EXPECT_EQ(run.Count(VrinForm), 99);
             EXPECT_EQ(run.seen.back().id, VrinForm20);
             EXPECT_EQ(run.result, 0);
         }},
        {"FinishedOnTheNinetyEighthCycle", {.finishOnCycle = 98}, {}, [](const Played& run) {
             EXPECT_EQ(run.Count(VrinForm), 98);
             EXPECT_EQ(run.result, 0);
         }},
    };
    return scenarios;
}

class SequenceScenarioTest : public testing::TestWithParam<Scenario> {};

TEST_P(SequenceScenarioTest, Runs) {
    const Scenario& s = GetParam();
    const Played run = Play(s.user, s.adjust);
    s.check(run);
}

INSTANTIATE_TEST_SUITE_P(Driver, SequenceScenarioTest, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names within one suite must differ, so a new table row needs a
                             // name of that form.
                             return std::string(info.param.name);
                         });

// --- Required values of the input windows ---------------------------------------

struct Requirement {
    const char* name;
    User user;
    WindowId window;
    int blankOn;  // the showing of the window that closes with the value missing
    // A plain function pointer, so a row can use only a lambda without captures. It runs after the
    // full script and takes one value away again.
    void (*blank)(DesignRecord&);
    // False marks the opposite case: the value is blanked as well, but the window must not come
    // back.
    bool required;
};

void PrintTo(const Requirement& q, std::ostream* os) { *os << q.name; }

// Each row spoils one value of an otherwise complete input, so a re-show can be traced to that
// value. The depth rows use the 5-thick layers of the script: B2[2] = 4 lies above the top at 5
// and is refused, while B2[2] = 5 gives a layer of no thickness and is accepted. B2[3] = 0 fails
// as lying above 10.
const std::vector<Requirement>& Requirements() {
    static const std::vector<Requirement> requirements = {
        {"VrinFormNeedsKUI", {}, VrinForm, 1, [](DesignRecord& r) { r.KUI = 0; }, true},
        {"VrinFormNeedsH1", {}, VrinForm, 1, [](DesignRecord& r) { r.H1 = 0; }, true},

        {"VrinForm3NeedsKei", {.KUI = 3}, VrinForm3, 1, [](DesignRecord& r) { r.Kei = 0; }, true},
        {"VrinForm3NeedsKuiForKUI2", {.KUI = 2}, VrinForm3, 1, [](DesignRecord& r) { r.Kui = 0; }, true},
        {"VrinForm3NeedsKuiForKUI5", {.KUI = 5}, VrinForm3, 1, [](DesignRecord& r) { r.Kui = 0; }, true},
        {"VrinForm3NoKuiForKUI1", {.KUI = 1}, VrinForm3, 1, [](DesignRecord& r) { r.Kui = 0; }, false},
        {"VrinForm3NoKuiForKUI3", {.KUI = 3}, VrinForm3, 1, [](DesignRecord& r) { r.Kui = 0; }, false},
        {"VrinForm3NoKuiForKUI4", {.KUI = 4}, VrinForm3, 1, [](DesignRecord& r) { r.Kui = 0; }, false},
        {"VrinForm3NeedsSenForKUI4", {.KUI = 4}, VrinForm3, 1, [](DesignRecord& r) { r.Sen = 0; }, true},
        {"VrinForm3NeedsSenForKUI5", {.KUI = 5}, VrinForm3, 1, [](DesignRecord& r) { r.Sen = 0; }, true},
        {"VrinForm3NoSenForKUI1", {.KUI = 1}, VrinForm3, 1, [](DesignRecord& r) { r.Sen = 0; }, false},
        {"VrinForm3NoSenForKUI2", {.KUI = 2}, VrinForm3, 1, [](DesignRecord& r) { r.Sen = 0; }, false},
        {"VrinForm3NoSenForKUI3", {.KUI = 3}, VrinForm3, 1, [](DesignRecord& r) { r.Sen = 0; }, false},

        {"VrinForm5NeedsN1", {.KUI = 3}, VrinForm5, 1, [](DesignRecord& r) { r.N1 = 0; }, true},
        {"VrinForm5NeedsE0WhenEntered", {.KUI = 3, .Z6 = 1}, VrinForm5, 1,
         [](DesignRecord& r) { r.E0 = 0; }, true},
        {"VrinForm5NeedsAlphaWhenEntered", {.KUI = 3, .Z6 = 1}, VrinForm5, 1,
         [](DesignRecord& r) { r.alpha = 0; }, true},
        {"VrinForm5NoE0WhenEstimated", {.KUI = 3, .Z6 = 0}, VrinForm5, 1,
         [](DesignRecord& r) { r.E0 = 0; }, false},
        {"VrinForm5NoAlphaWhenEstimated", {.KUI = 3, .Z6 = 0}, VrinForm5, 1,
         [](DesignRecord& r) { r.alpha = 0; }, false},
        {"VrinForm5NeedsH3ForKUI1", {.KUI = 1}, VrinForm5, 1, [](DesignRecord& r) { r.H3 = 0; }, true},
        {"VrinForm5NeedsH3ForKUI2", {.KUI = 2}, VrinForm5, 1, [](DesignRecord& r) { r.H3 = 0; }, true},
        {"VrinForm5NoH3ForKUI3", {.KUI = 3}, VrinForm5, 1, [](DesignRecord& r) { r.H3 = 0; }, false},
        {"VrinForm5NeedsH3ForKUI4FinalBlow", {.KUI = 4, .Sen = 1}, VrinForm5, 1,
         [](DesignRecord& r) { r.H3 = 0; }, true},
        {"VrinForm5NoH3ForKUI4ConcretePlacing", {.KUI = 4, .Sen = 2}, VrinForm5, 1,
         [](DesignRecord& r) { r.H3 = 0; }, false},
        {"VrinForm5NeedsH3ForKUI5FinalBlow", {.KUI = 5, .Sen = 1}, VrinForm5, 1,
         [](DesignRecord& r) { r.H3 = 0; }, true},
        {"VrinForm5NoH3ForKUI5JetMixing", {.KUI = 5, .Sen = 3}, VrinForm5, 1,
         [](DesignRecord& r) { r.H3 = 0; }, false},
        {"VrinForm5NeedsT5ForKUI1", {.KUI = 1}, VrinForm5, 1, [](DesignRecord& r) { r.t5 = 0; }, true},
        {"VrinForm5NeedsT5ForKUI4", {.KUI = 4, .Sen = 2}, VrinForm5, 1,
         [](DesignRecord& r) { r.t5 = 0; }, true},
        {"VrinForm5NoT5ForKUI2", {.KUI = 2}, VrinForm5, 1, [](DesignRecord& r) { r.t5 = 0; }, false},
        {"VrinForm5NoT5ForKUI3", {.KUI = 3}, VrinForm5, 1, [](DesignRecord& r) { r.t5 = 0; }, false},
        {"VrinForm5NoT5ForKUI5", {.KUI = 5}, VrinForm5, 1, [](DesignRecord& r) { r.t5 = 0; }, false},

        // Showing 1 is the normal pass, showing 2 the seismic pass.
        {"NormalLoadsNeedV1", {}, VrinForm4, 1, [](DesignRecord& r) { r.V1 = 0; }, true},
        {"NormalLoadsNoHo1", {}, VrinForm4, 1, [](DesignRecord& r) { r.Ho1 = 0; }, false},
        {"NormalLoadsNoM1", {}, VrinForm4, 1, [](DesignRecord& r) { r.M1 = 0; }, false},
        {"SeismicLoadsNeedV2", {}, VrinForm4, 2, [](DesignRecord& r) { r.V2 = 0; }, true},
        {"SeismicLoadsNeedHo2", {}, VrinForm4, 2, [](DesignRecord& r) { r.Ho2 = 0; }, true},
        {"SeismicLoadsNeedM2", {}, VrinForm4, 2, [](DesignRecord& r) { r.M2 = 0; }, true},
        {"SeismicLoadsNoV1", {}, VrinForm4, 2, [](DesignRecord& r) { r.V1 = 0; }, false},

        {"SoilNeedsTi", {.Ti = 1}, VrinForm6, 1, [](DesignRecord& r) { r.Ti = 0; }, true},
        {"SoilNeedsLowerDepth", {.Ti = 1}, VrinForm6, 1, [](DesignRecord& r) { r.B2[1] = 0; }, true},
        {"SoilNeedsSoilType", {.Ti = 1}, VrinForm6, 1, [](DesignRecord& r) { r.SI[1] = 0; }, true},
        {"SoilNoUnitWeight", {.Ti = 1}, VrinForm6, 1, [](DesignRecord& r) { r.WA[1] = 0; }, false},
        {"SoilLaterLayerNotChecked", {.Ti = 3}, VrinForm6, 2, [](DesignRecord& r) { r.SI[2] = 0; }, false},
        // A layer ending above its top would enter page (2) with a negative thickness.
        {"SoilFirstLayerEndingAboveItsTop", {.Ti = 1}, VrinForm6, 1, [](DesignRecord& r) { r.B1[1] = 6; }, true},
        {"SoilLaterLayerEndingAboveItsTop", {.Ti = 3}, VrinForm6, 2, [](DesignRecord& r) { r.B2[2] = 4; }, true},
        {"SoilLaterLayerLeftWithoutLowerDepth", {.Ti = 3}, VrinForm6, 3, [](DesignRecord& r) { r.B2[3] = 0; }, true},
        {"SoilLaterLayerOfNoThickness", {.Ti = 3}, VrinForm6, 2, [](DesignRecord& r) { r.B2[2] = 5; }, false},

        {"ArrangementNeedsXN", {}, VrinForm11, 1, [](DesignRecord& r) { r.XN = 0; }, true},
    };
    return requirements;
}

class RequiredValueTest : public testing::TestWithParam<Requirement> {};

TEST_P(RequiredValueTest, MissingValueShowsTheWindowAgain) {
    const Requirement& q = GetParam();
    const Played run = Play(q.user, [&q](Scripts& s) {
        // The old script is copied into the new one before the map entry is replaced. Captured by
        // reference, it would end up calling itself.
        s[q.window] = [base = s[q.window], &q](DesignRecord& r, int nth) {
            base(r, nth);
            // Blanks one showing only, so the re-show that follows fills the value in and the run
            // can go on.
            if (nth == q.blankOn) q.blank(r);
        };
    });
    // Without re-shows: two load passes, one soil window per layer, one showing otherwise.
    const int plain = q.window == VrinForm4 ? 2 : q.window == VrinForm6 ? q.user.Ti : 1;
    EXPECT_EQ(run.Count(q.window), plain + (q.required ? 1 : 0));
    if (q.required) {
        // blankOn counts from 1 and the list from 0, so this index is the showing right after the
        // blanked one. With blankOn = 2 it is the third showing.
        const Seen reshow = run.Of(q.window).at(q.blankOn);
        EXPECT_EQ(reshow.Mo, 1);
        EXPECT_EQ(reshow.h7, 0);
    }
    // The user was asked whether to stop, and said no, before that re-show only.
    EXPECT_EQ(run.asked, q.required ? std::vector<WindowId>{q.window} : std::vector<WindowId>{});
    // The cycle reaches the prompt whether or not the value was required, so a re-show does not
    // cut the sequence short.
    EXPECT_EQ(run.Count(VrinForm20), 1);
}

INSTANTIATE_TEST_SUITE_P(Driver, RequiredValueTest, testing::ValuesIn(Requirements()),
                         [](const testing::TestParamInfo<Requirement>& info) {
                             return std::string(info.param.name);
                         });

// --- Stopping the calculation ---------------------------------------------------

struct Stop {
    const char* name;
    User user;
    std::function<void(Scripts&)> adjust;  // what the user leaves missing
    // Counts the questions of the whole run from 1; those before it are answered "no". With 3, the
    // user refuses twice and then stops.
    int yesAt;                             // the question answered "yes"
    WindowId last;                         // the window closed before the last question
    // The cycle in which the run ends. The prompt must then have been shown one time fewer, since
    // the stopped cycle does not get that far.
    int cycle;
};

void PrintTo(const Stop& s, std::ostream* os) { *os << s.name; }

// Covers the windows whose missing values lead to the question, among them the two special cases:
// a later layer ending above its top and a first column at 0. Only the last row gets as far as a
// second cycle, so its prompt never answers "finish".
const std::vector<Stop>& Stops() {
    static const std::vector<Stop> stops = {
        {"NoMethodInTheFirstWindow", {}, [](Scripts& s) { s[VrinForm] = {}; }, 1, VrinForm, 1},
        {"AfterSayingNoTwice", {}, [](Scripts& s) { s[VrinForm3] = {}; }, 3, VrinForm3, 1},
        {"SeismicLoadsMissing", {},
         [](Scripts& s) {
             s[VrinForm4] = [base = s[VrinForm4]](DesignRecord& r, int nth) {
                 // Fills in the normal loads only. The seismic ones keep the zeros of the fresh
                 // record, so the question comes after the second pass.
                 if (r.HAN1 == 0) base(r, nth);
             };
         },
         1, VrinForm4, 1},
        {"LaterLayerEndingAboveItsTop", {.Ti = 3},
         [](Scripts& s) {
             s[VrinForm6] = [base = s[VrinForm6]](DesignRecord& r, int nth) {
                 base(r, nth);
                 // The layer above ends at 5, so a lower depth of 3 turns layer 2 upside down.
                 // This is checked for later layers too, unlike a missing soil type.
                 if (r.count == 2) r.B2[2] = 3;
             };
         },
         1, VrinForm6, 1},
        {"NoColumns", {}, [](Scripts& s) { s[VrinForm11] = {}; }, 1, VrinForm11, 1},
        {"FirstColumnLeftAtZero", {.firstX2 = 0}, {}, 1, VrinForm12, 1},
        // In a correction cycle the method is clicked again or not at all.
        {"CorrectionCycleWithoutAMethod", {.finishOnCycle = 0},
         [](Scripts& s) {
             s[VrinForm] = [base = s[VrinForm]](DesignRecord& r, int nth) {
                 // Completes the first cycle as usual, so the run reaches the prompt once before
                 // the method goes missing.
                 if (r.n5 == 1) {
                     base(r, nth);
                 } else {
                     r.KUI = 0;  // the window takes the method back until it is clicked
                 }
             };
         },
         1, VrinForm, 2},
    };
    return stops;
}

class StopTest : public testing::TestWithParam<Stop> {};

// "Yes" ends the sequence at once and the program returns normally; "no"
// shows the window again as before.
TEST_P(StopTest, YesEndsTheProgramThere) {
    const Stop& q = GetParam();
    const Played run = Play(q.user, q.adjust, [&q](WindowId, int nth) { return nth == q.yesAt; });
    // No further question may follow the "yes", and an earlier end would leave too few. The test
    // stops here if the number is wrong, as the checks below build on it.
    ASSERT_EQ(static_cast<int>(run.asked.size()), q.yesAt);
    for (WindowId id : run.asked) EXPECT_EQ(WindowName(id), WindowName(q.last));
    ASSERT_FALSE(run.seen.empty());
    // The window that raised the question must also be the last one shown: after "yes" neither a
    // re-show nor a later window appears.
    EXPECT_EQ(WindowName(run.seen.back().id), WindowName(q.last));
    EXPECT_EQ(run.r.n5, q.cycle);
    EXPECT_EQ(run.Count(VrinForm20), q.cycle - 1);
    // A stopped run returns the same value as a finished one.
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.console, "フォームサンプル\n");
    // Each "no" showed the window once more.
    int lastShowings = 0;
    // Counts back from the end over the unbroken run of showings of the last window. In the
    // correction case this gives 1, since the prompt of the first cycle stands between the two
    // showings of VrinForm.
    for (std::size_t i = run.seen.size(); i-- > 0 && run.seen[i].id == q.last;) ++lastShowings;
    // These three are left out because a cycle shows them more than once without any "no". When
    // the seismic loads are missing, for example, the count is 2 with a single question: the
    // normal pass and the seismic pass.
    const bool oneWindowPerShowing = q.last != VrinForm4 && q.last != VrinForm6 && q.last != VrinForm12;
    if (oneWindowPerShowing) {
        EXPECT_EQ(lastShowings, q.yesAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Driver, StopTest, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

// The PHC design moment takes the normal embedded maxima: a cycle that leaves
// out the normal section-force page must not hand on those of an earlier cycle.
TEST(SequenceDriverTest, NormalMaximaOfAnEarlierCycleNeverReachTheBodyPage) {
    using Maxima = std::array<double, 4>;
    std::vector<Maxima> atBodyPage;
    // KUI = 2 brings up VrinForm23 in both cycles, which gives one reading of the maxima per
    // cycle.
    const Played run = Play({.KUI = 2, .M1 = 50, .finishOnCycle = 2}, [&](Scripts& s) {
        s[VrinForm4] = [base = s[VrinForm4]](DesignRecord& r, int nth) {
            base(r, nth);
            // Takes the moment away in the normal pass of cycle 2 only. M1 is not a required
            // value, so the window is not shown again and the cycle just leaves out VrinForm16.
            if (r.n5 == 2 && r.HAN1 == 0) r.M1 = 0;
        };
        // Writes four non-zero values that are easy to recognise, so any that survive into the
        // second cycle show up at the body page.
        s[VrinForm16] = [](DesignRecord& r, int) {
            r.Lm1 = 1.5, r.Mm1 = -80, r.Lm2 = 2.5, r.Mm2 = -90;
        };
        s[VrinForm18] = [](DesignRecord& r, int) { r.Mm4 = -70; };
        // Reads the record at the moment the page opens. The final record alone could not tell
        // what the first cycle had handed on.
        s[VrinForm23] = [&](DesignRecord& r, int) { atBodyPage.push_back({r.Lm1, r.Mm1, r.Lm2, r.Mm2}); };
    });
    // Confirms that the second cycle really left the page out; otherwise the zeros expected below
    // would prove nothing.
    EXPECT_EQ(run.Count(VrinForm16), 1);
    ASSERT_EQ(atBodyPage.size(), 2u);
    EXPECT_EQ(atBodyPage[0], (Maxima{1.5, -80, 2.5, -90}));
    // Nothing in the scripts clears these members, so the zeros come from the driver. Without that
    // reset the page would receive 1.5, -80, 2.5 and -90 again.
    EXPECT_EQ(atBodyPage[1], (Maxima{0, 0, 0, 0}));
    EXPECT_EQ(run.r.Mm4, -70);  // the seismic maxima are those of the cycle's own page
}

}  // namespace
}  // namespace pilestab
