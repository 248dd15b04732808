// The design as the editor holds it between key presses: the values of a
// design file and, for a field whose text is no value of its kind yet (an
// empty field, "20.5" for a whole number), the text as typed. Whether a
// value is right is the design-file reader's to say; the draft only knows
// which value a key names and which ones a method uses.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/design_faults.h"
#include "core/design_file.h"

namespace pilestab {

struct DesignDraft {
    Design design;
    // Texts typed into fields, by key, as long as the field keeps them; a
    // text that reads as a value of its key is in `design` too.
    std::map<std::string, std::string> typed;
};

bool SameDraft(const DesignDraft& a, const DesignDraft& b);

// Every key of the design in the order the reader checks them: the pile,
// the loads, then each layer and each column.
std::vector<std::string> DraftKeys(const Design& d);
// The keys of the top of a design file, in that order.
const std::vector<std::string>& TopKeys();
// "project.name" and the other members of the project: texts, kept as typed.
bool IsProjectKey(const std::string& key);
std::string LayerKey(size_t row, const char* member);   // "layers[2].SI" for row 1
std::string ColumnKey(size_t row, const char* member);

// Whether the method (and the choices that ask for a value) uses the key's
// value at all; a field of a value not used is disabled.
bool KeyUsed(const Design& d, const std::string& key);

// The text a field shows: what was typed, or the value written as the lists
// of the windows write it.
std::string FieldText(const DesignDraft& draft, const std::string& key);
// How a value of the key is written ("0.5" for H2, "1016.0" for a steel
// pipe diameter, "20" for H1).
std::string ValueText(const Design& d, const std::string& key, double value);

// A text typed into the field of `key`: the value it reads as, if it reads
// as a value of that kind; the text is kept either way.
void TypeText(DesignDraft& draft, const std::string& key, const std::string& text);
// A choice picked from a fixed list (method, grade, own weight, ...). A value
// that the new choice leaves unused is cleared to 0 with its text, as a
// design file of that choice holds it, so that nothing unused is kept
// unseen.
void PickValue(DesignDraft& draft, const std::string& key, int value);

// Fields whose text reads as no value of their kind, with what the reader
// says of each, and every fault of the values, in the reader's order.
std::vector<DesignFault> DraftFaults(const DesignDraft& draft);

// Rows of the tables. A new row copies the row it follows (the reader says
// what is then wrong); the first layer keeps the upper depth of the ground
// whatever moves.
void InsertLayer(DesignDraft& draft, size_t after);
void RemoveLayer(DesignDraft& draft, size_t row);
void SwapLayers(DesignDraft& draft, size_t row);  // row and row + 1
void InsertColumn(DesignDraft& draft, size_t after);
void RemoveColumn(DesignDraft& draft, size_t row);
void SwapColumns(DesignDraft& draft, size_t row);

// The design a new document starts with: the driven steel pipe pile of the
// examples, sound in every value.
Design StartingDesign();

}  // namespace pilestab
