// A design file and the windows: the sheet stores what a user who picks the
// same values in the real windows stores; a file played through the windows
// comes back byte for byte; and a file opens the windows on its values.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>
#include <sstream>

#include "app/qt_window_host.h"
#include "calc/sheet_values.h"
#include "core/design_file.h"
#include "core/sequence_driver.h"
#include "fakes.h"
#include "ui/report/report_window.h"
#include "played_windows.h"
#include "ui/sheet_host.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

// A mid-bore PHC pile, type B, with a cement-milk tip, entered Eo, no own
// weight, three layers starting 2 m down and three columns, the middle one
// on the centre line.
const char* const kMidBorePhc = R"({
  "format": "pilestab-design/1",
  "H1": 20, "H2": 0.0, "KUI": 5, "Kei": 500.0, "SKK": 0, "Kui": 2, "W1": 0, "Z6": 1, "Sen": 3,
  "N1": 25, "H3": 0.0, "t5": 0.0, "E0": 5600, "alpha": 4,
  "V1": 3000, "Ho1": 120, "M1": 80, "V2": 3000, "Ho2": 900, "M2": 650,
  "layers": [
    {"B1": 2, "B2": 8, "SI": 2, "N3": 3.5, "WA": 0},
    {"B2": 14, "SI": 1, "N3": 6.0, "WA": 0},
    {"B2": 22, "SI": 3, "N3": 28.7, "WA": 0}
  ],
  "columns": [
    {"X2": 1.8, "Hon": 4, "Ang1": 8},
    {"X2": 0.0, "Hon": 3, "Ang1": 0},
    {"X2": -1.8, "Hon": 4, "Ang1": -8}
  ]
}
)";

std::string ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

Design Parsed(const std::string& text) {
    const DesignReadResult read = ParseDesign(text, "design");
    EXPECT_TRUE(read.design) << read.error;
    return read.design.value_or(Design{});
}

// The design above picked by hand in the real windows, each list by its
// name, in the order a user goes down a window.
class MidBorePhcUser : public WindowFixture {
public:
    MidBorePhcUser() {
        host.beforeShow = [this](QDialog* w, WindowId id) {
            QTimer::singleShot(0, w, [this, w, id] {
                act(w, id);
                w->close();
            });
        };
    }
    void run() { RunSequence(record, host, console); }

    QtWindowHost host{record, services};
    std::ostringstream console;
    DesignRecord atPrompt;
    std::vector<SheetPage> pages;
    int reportWindows = 0;

private:
    void pick(QDialog* w, const char* name, int position) {
        auto* c = w->findChild<QComboBox*>(name);
        ASSERT_TRUE(c) << name;
        c->setCurrentIndex(position);
    }
    void click(QDialog* w, const char* name) {
        auto* b = w->findChild<QRadioButton*>(name);
        ASSERT_TRUE(b) << name;
        b->click();
    }

    void act(QDialog* w, WindowId id) {
        if (dynamic_cast<ReportWindow*>(w)) {
            w->grab();  // the page draws, and computes, before the user reads it
            ++reportWindows;
            if (const int page = PageNumberOf(id, record)) pages.push_back({WindowName(id), page});
        }
        switch (id) {
            case WindowId::VrinForm:
                pick(w, "combo2", 20);
                click(w, "rb5");
                break;
            case WindowId::VrinForm3:
                click(w, "rb9");       // cement-milk jet mixing
                pick(w, "combo1", 5);  // φ500
                pick(w, "combo6", 2);  // type B
                pick(w, "combo4", 1);  // Eo entered
                break;
            case WindowId::VrinForm5:
                pick(w, "combo1", 26);  // N = 25
                pick(w, "combo4", 56);  // Eo = 5600
                pick(w, "combo5", 2);   // α = 4
                break;
            case WindowId::VrinForm4:
                pick(w, "combo5", 3);  // V = 3,000 in both cases
                if (record.HAN1 == 0) {
                    pick(w, "combo13", 1);  // H = 120
                    pick(w, "combo14", 2);
                    pick(w, "combo22", 8);  // M = 80
                } else {
                    pick(w, "combo13", 9);  // H = 900
                    pick(w, "combo21", 6);  // M = 650
                    pick(w, "combo22", 5);
                }
                break;
            case WindowId::VrinForm6:
                if (record.count == 1) {
                    pick(w, "combo5", 3);
                    pick(w, "combo1", 2);
                    pick(w, "combo2", 8);
                    pick(w, "combo3", 2);
                    pick(w, "combo7", 5);  // tenths first: 3.5 all the same
                    pick(w, "combo4", 3);
                } else if (record.count == 2) {
                    pick(w, "combo2", 14);
                    pick(w, "combo3", 1);
                    pick(w, "combo4", 6);
                } else {
                    pick(w, "combo2", 22);
                    pick(w, "combo3", 3);
                    pick(w, "combo4", 28);
                    pick(w, "combo7", 7);
                }
                break;
            case WindowId::VrinForm11:
                pick(w, "combo2", 3);
                break;
            case WindowId::VrinForm12:
                if (record.n != 2) {
                    if (record.n == 3) pick(w, "combo1", 1);
                    pick(w, "combo3", 1);
                    pick(w, "combo4", 8);
                    pick(w, "combo8", 8);
                    pick(w, "combo7", 4);
                } else {
                    pick(w, "combo7", 3);
                }
                break;
            case WindowId::VrinForm20:
                atPrompt = record;
                pick(w, "combo1", 1);
                break;
            default:
                break;
        }
    }
};

TEST(DesignFileWindowsTest, SheetStoresWhatTheWindowsStore) {
    MidBorePhcUser user;
    user.run();
    const DesignRecord& windows = user.atPrompt;
    // The user entered the design of the file.
    EXPECT_EQ(DesignToJson(DesignFromRecord(windows)), kMidBorePhc);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf"), values = dir.filePath("values.json");
    const std::string valuesPath = values.toStdString();
    const SheetResult result = WriteSheet(Parsed(kMidBorePhc), pdf.toStdString(), &valuesPath);
    ASSERT_EQ(result.exitCode, 0) << result.message;
    // Every stored value of the cycle, the pages shown and their numbers.
    EXPECT_EQ(ReadAll(values), SheetValuesJson(windows, user.pages));
    EXPECT_GE(user.pages.size(), 5u);

    const std::string sheet = ReadAll(pdf);
    int printed = 0;
    for (size_t at = sheet.find("/Type /Page"); at != std::string::npos; at = sheet.find("/Type /Page", at + 1))
        if (sheet.compare(at, 12, "/Type /Pages") != 0) ++printed;
    EXPECT_EQ(printed, user.reportWindows);
}

TEST(DesignFileWindowsTest, AFilePlayedThroughTheWindowsComesBackByteForByte) {
    std::vector<std::string> files{kMidBorePhc};
    // Every shipped design; the search examples are no designs.
    for (const QString& name : QDir(PILESTAB_EXAMPLES).entryList({"*.json"}, QDir::Files))
        if (!name.startsWith("search-")) files.push_back(ReadAll(QStringLiteral(PILESTAB_EXAMPLES "/") + name));
    ASSERT_GE(files.size(), 3u);
    for (const std::string& text : files) {
        SCOPED_TRACE(text.substr(0, 200));
        const Design design = Parsed(text);
        DesignRecord record;
        DesignPlayer player(record, design);
        std::ostringstream console;
        RunSequence(record, player, console);
        EXPECT_TRUE(player.faults.empty());
        EXPECT_EQ(record.Mo, 1);
        EXPECT_EQ(record.n5, 1);
        // The record holds no project; the program keeps the file's own.
        Design played = DesignFromRecord(record);
        played.project = design.project;
        EXPECT_EQ(DesignToJson(played), text);
    }
}

// Stands in for the windows: notes what is shown and the state it is
// shown in, and finishes at the first correction prompt.
class WatchingHost : public WindowHost {
public:
    explicit WatchingHost(DesignRecord& r) : r_(r) {}
    void show(WindowId id) override {
        shown.push_back(WindowName(id));
        if (id == WindowId::VrinForm && firstInput.empty()) {
            firstInput = "n5=" + std::to_string(r_.n5) + " Mo=" + std::to_string(r_.Mo);
            testing::RecordingMessages messages;
            testing::ScriptedPrinter printer(messages);
            Services services{messages, printer};
            std::unique_ptr<QDialog> w(CreateWindow(id, r_, services));
            method = w->findChild<QRadioButton*>("rb1")->isChecked();
            length = w->findChild<QComboBox*>("combo2")->currentText().toStdString();
            w->findChild<QRadioButton*>("rb1")->click();
        }
        if (id == WindowId::VrinForm4 && !digitsStyled.has_value()) {
            testing::RecordingMessages messages;
            testing::ScriptedPrinter printer(messages);
            Services services{messages, printer};
            std::unique_ptr<QDialog> w(CreateWindow(id, r_, services));
            digitsStyled = !w->findChild<QComboBox*>("combo1")->styleSheet().isEmpty();
        }
        if (id == WindowId::VrinForm20) r_.Mo = 1;
    }
    std::optional<bool> digitsStyled;
    std::vector<std::string> shown;
    std::string firstInput, length;
    bool method = false;

private:
    DesignRecord& r_;
};

TEST(DesignFileWindowsTest, AFileOpensTheWindowsAsACorrectionCycle) {
    const Design design = Parsed(ReadAll(QStringLiteral(PILESTAB_EXAMPLES "/driven-steel-pipe.json")));
    DesignRecord record;
    WatchingHost windows(record);
    OpenDesignHost host(record, design, windows);
    std::ostringstream console;
    RunSequence(record, host, console);

    // The pages of the start come first; the played cycle shows nothing.
    ASSERT_GE(windows.shown.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(windows.shown.begin(), windows.shown.begin() + 4),
              (std::vector<std::string>{"VrinForm2", "VrinDraw", "VrinDraw1", "VrinForm"}));
    EXPECT_EQ(windows.firstInput, "n5=2 Mo=1");
    EXPECT_TRUE(windows.method);
    EXPECT_EQ(windows.length, "  H1=12.0(ｍ)");
    EXPECT_EQ(windows.shown.back(), "VrinForm20");
    // The played cycle built its lists without their look; the windows shown keep it.
    EXPECT_EQ(windows.digitsStyled, true);
    // The pages of the played cycle computed as shown: page (2) of this design.
    EXPECT_NEAR(record.Ra1, 951.588414808, 1e-6);
    EXPECT_EQ(record.XN, 4);
    EXPECT_EQ(record.Ti, 3);
}

// A user who empties a required value in the windows opened from a file is
// asked whether to stop, as without a file; the played cycle asks nothing.
class StoppingHost : public WindowHost {
public:
    explicit StoppingHost(DesignRecord& r) : r_(r) {}
    void show(WindowId id) override {
        shown.push_back(WindowName(id));
        if (id == WindowId::VrinForm) r_.H1 = 0;
    }
    bool askToStop(WindowId id) override {
        asked.push_back(WindowName(id));
        return true;
    }
    std::vector<std::string> shown, asked;

private:
    DesignRecord& r_;
};

TEST(DesignFileWindowsTest, AWindowOpenedFromAFileOffersTheWayOut) {
    const Design design = Parsed(ReadAll(QStringLiteral(PILESTAB_EXAMPLES "/driven-steel-pipe.json")));
    DesignRecord record;
    StoppingHost windows(record);
    OpenDesignHost host(record, design, windows);
    std::ostringstream console;
    EXPECT_EQ(RunSequence(record, host, console), 0);
    EXPECT_EQ(windows.asked, (std::vector<std::string>{"VrinForm"}));
    EXPECT_EQ(windows.shown.back(), "VrinForm");
}


// A cast-in-place pile of φ1200, the 12th diameter of its list.
const char* const kCastInPlace1200 = R"({
  "H1": 15, "H2": 0.2, "KUI": 3, "Kei": 1200.0, "SKK": 0, "Kui": 0, "W1": 0, "Z6": 0, "Sen": 0,
  "N1": 20, "H3": 0.0, "t5": 0.0, "E0": 0, "alpha": 0,
  "V1": 2000, "Ho1": 0, "M1": 0, "V2": 2000, "Ho2": 100, "M2": 100,
  "layers": [{"B1": 0, "B2": 15, "SI": 3, "N3": 13.4, "WA": 0}],
  "columns": [{"X2": 1.5, "Hon": 2, "Ang1": 0}, {"X2": -1.5, "Hon": 2, "Ang1": 0}]})";

// The cycle of the file, then a correction cycle in the real windows to a
// mid-bore steel pipe with concrete placed at the tip: the diameter is kept,
// φ1200 is the 19th steel pipe, and its thicknesses are offered.
TEST(DesignFileWindowsTest, ACorrectionCycleToASteelPipeKeepsTheDiameterPositionInStep) {
    WindowFixture f;
    f.messages.answers = {true};  // a value missing ends the run instead of asking forever
    QtWindowHost windows(f.record, f.services);
    std::vector<double> positionsOpened;
    std::vector<std::string> thicknesses;
    std::string shownIds;
    windows.beforeShow = [&](QDialog* w, WindowId id) {
        shownIds += std::string(WindowName(id)) + " ";
        QTimer::singleShot(0, w, [&, w, id] {
            switch (id) {
                case WindowId::VrinForm:
                    w->findChild<QRadioButton*>("rb4")->click();
                    break;
                case WindowId::VrinForm3:
                    positionsOpened.push_back(f.record.W6);
                    w->findChild<QRadioButton*>("rb8")->click();
                    break;
                case WindowId::VrinForm5: {
                    auto* list = w->findChild<QComboBox*>("combo6");
                    for (int i = 0; i < list->count(); ++i) thicknesses.push_back(list->itemText(i).toStdString());
                    list->setCurrentIndex(list->findText(QStringLiteral("   t ＝  19.0")));
                    break;
                }
                case WindowId::VrinForm20:
                    w->findChild<QComboBox*>("combo1")->setCurrentIndex(1);
                    break;
                default:
                    break;
            }
            w->close();
        });
    };
    OpenDesignHost host(f.record, Parsed(kCastInPlace1200), windows);
    std::ostringstream console;
    RunSequence(f.record, host, console);

    EXPECT_EQ(positionsOpened, std::vector<double>{19});
    EXPECT_EQ(thicknesses, (std::vector<std::string>{" 管厚(mm)選択してください。", "   t ＝  14.0", "   t ＝  16.0",
                                                     "   t ＝  19.0", "   t ＝  22.0"}));
    EXPECT_TRUE(f.messages.asked.empty()) << shownIds;
    EXPECT_EQ(f.record.KUI, 4);
    EXPECT_EQ(f.record.Kei, 1200);
    EXPECT_EQ(f.record.W6, 19);
    EXPECT_EQ(f.record.t5, 19);
    EXPECT_EQ(CheckDesign(DesignFromRecord(f.record)), std::nullopt);
}

// A decimal read a little off its item is stored as exactly what the window
// stores when the item is picked: a cycle played from it keeps every value.
TEST(DesignFileWindowsTest, ASettledValueIsWhatTheWindowStores) {
    const char* const text = R"({
      "H1": 20, "H2": 0.70000000001, "KUI": 1, "Kei": 711.1999999999999, "SKK": 0, "Kui": 0, "W1": 0, "Z6": 0,
      "Sen": 0, "N1": 40, "H3": 2.29999999999, "t5": 12.0000001, "E0": 0, "alpha": 0,
      "V1": 2500, "Ho1": 0, "M1": 0, "V2": 2500, "Ho2": 500, "M2": 300,
      "layers": [{"B1": 0, "B2": 10, "SI": 2, "N3": 4.29999999999}, {"B2": 20, "SI": 3, "N3": 50.90000000001}],
      "columns": [{"X2": 99.99900000001, "Hon": 1, "Ang1": 0}, {"X2": 12.34499999999, "Hon": 1, "Ang1": 0},
                  {"X2": 0.30000000001, "Hon": 1, "Ang1": 0}, {"X2": -0.00699999999, "Hon": 1, "Ang1": 0},
                  {"X2": -1.10000000001, "Hon": 1, "Ang1": 0}, {"X2": -45.67799999999, "Hon": 1, "Ang1": 0}]})";
    const Design read = Parsed(text);
    DesignRecord record;
    DesignPlayer player(record, read);
    std::ostringstream console;
    RunSequence(record, player, console);
    const Design played = DesignFromRecord(record);
    EXPECT_EQ(played.Kei, read.Kei);
    EXPECT_EQ(played.t5, read.t5);
    EXPECT_EQ(played.H2, read.H2);
    EXPECT_EQ(played.H3, read.H3);
    ASSERT_EQ(played.layers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(played.layers[i].N3, read.layers[i].N3) << i;
    ASSERT_EQ(played.columns.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(played.columns[i].X2, read.columns[i].X2) << i;
    EXPECT_EQ(read.Kei, 711.2);
    EXPECT_EQ(read.t5, 12.0);
}

// A design that did not come through the reader, with a value no list item
// equals: the windows cannot take it, and the sheet is refused naming it
// rather than printed saying the diameter is missing.
TEST(DesignFileWindowsTest, ADesignTheWindowsCannotTakeIsRefusedByName) {
    Design design = Parsed(ReadAll(QStringLiteral(PILESTAB_EXAMPLES "/driven-steel-pipe.json")));
    design.Kei = 28 * 25.4;
    QTemporaryDir dir;
    const std::string values = dir.filePath("values.json").toStdString();
    const SheetResult result = WriteSheet(design, dir.filePath("sheet.pdf").toStdString(), &values);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.message, "Kei: 入力画面でこの値を選べませんでした。計算書は作りません。");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace pilestab
