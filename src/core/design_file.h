// A design kept in a file: the picks of the input windows, as a JSON object
// named by the design record's variables. The program saves and opens it and
// `pilestab sheet` reads it. Only values the windows themselves could store
// are accepted, so a design read from a file runs through the same windows
// and pages as one picked by hand.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/design_record.h"

namespace pilestab {

inline constexpr const char* kDesignFormat = "pilestab-design/1";

struct DesignLayer {
    int B1 = 0;  // read and written for the first layer only; later layers start at the B2 above
    int B2 = 0;
    int SI = 0;
    double N3 = 0;
    int WA = 0;
};

struct DesignColumn {
    double X2 = 0;
    int Hon = 0;
    int Ang1 = 0;
};

// What a printed sheet says of the work it belongs to. Only printing reads
// it; each member is kept as the file has it, present or absent.
struct DesignProject {
    std::optional<std::string> name;       // 工事名
    std::optional<std::string> structure;  // 構造物名
    std::optional<std::string> designer;   // 設計者
    std::optional<std::string> checker;    // 照査者
    std::optional<std::string> date;       // 作成日, YYYY-MM-DD
    std::optional<std::string> note;       // 備考
    bool operator==(const DesignProject&) const = default;
};

// The longest member of a project, in characters; the note may be longer.
inline constexpr size_t kLongestProjectText = 80;
inline constexpr size_t kLongestProjectNote = 400;

// The values a user picks in one cycle. A value the chosen method does not
// use is 0.
struct Design {
    int H1 = 0;
    double H2 = 0;
    int KUI = 0;
    double Kei = 0;
    int SKK = 0;
    int Kui = 0;
    int W1 = 0;
    int Z6 = 0;
    int Sen = 0;
    int N1 = 0;
    double H3 = 0;
    double t5 = 0;
    int E0 = 0;
    int alpha = 0;
    double V1 = 0, Ho1 = 0, M1 = 0;
    double V2 = 0, Ho2 = 0, M2 = 0;
    std::vector<DesignLayer> layers;
    std::vector<DesignColumn> columns;
    // The cycle does not read it: a design without it prints as the bare
    // calculation sheet.
    std::optional<DesignProject> project;
};

// Whether a method uses a value at all.
bool UsesSteelPipe(int KUI);   // SKK, t5
bool UsesPhcType(int KUI);     // Kui
bool UsesTipTreatment(int KUI);  // Sen
bool UsesEmbedment(const Design& d);  // H3: the design N-value applies

// The diameters the method's list offers, list position 1 first.
const std::vector<double>& DiameterList(int KUI);
// Position (1-based) of the diameter in the method's list, 0 when not offered.
int DiameterPosition(int KUI, double Kei);
// Wall thicknesses offered for the steel pipe at diameter position 1..30.
const std::vector<double>& ThicknessRow(int diameterPosition);

// Checks every value as the input windows would allow it. Returns the first
// fault as "key: what was expected", or nothing when the design is sound.
std::optional<std::string> CheckDesign(const Design& d);

// The largest design file read: a design is a few kilobytes, and anything
// past this is refused before it is parsed.
inline constexpr size_t kLargestDesignFile = 1024 * 1024;

// The first value of `wanted` that a cycle played from it did not store
// (`played` is the record's design after the cycle), named as in the file
// ("layers[2].SI"); nothing when the cycle stored the whole design. A value
// the method does not use is not compared.
std::optional<std::string> FirstUnplayedKey(const Design& wanted, const Design& played);

struct DesignReadResult {
    std::optional<Design> design;
    std::string error;  // one line: "file: key: what was expected"
};

// Parses and checks the text of a design file; `name` starts the message.
// The text is strict JSON: one object, no key twice in an object, nothing
// after it. A decimal within the reader's tolerance of a list item or a step
// is stored as exactly that item, the value the window stores when it is
// picked, so that the design plays into the windows as written.
DesignReadResult ParseDesign(const std::string& text, const std::string& name);
// Reads a regular file only: a folder, a FIFO or a device is refused without
// reading from it, so a name given by mistake never blocks the program.
DesignReadResult ReadDesignFile(const std::string& path);

// The file text of a sound design: keys in a fixed order, one layer and one
// column per line, so that the same design always gives the same bytes.
std::string DesignToJson(const Design& d);

// The design as the record holds it at the end of a cycle; values the method
// does not use come out as 0.
Design DesignFromRecord(const DesignRecord& r);

}  // namespace pilestab
