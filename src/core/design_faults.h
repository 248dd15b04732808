// Every fault of a design at once, for a form that shows each beside its
// field. The rules and their words stay in the design-file reader
// (CheckDesign, ParseDesign); this only asks it again and again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/design_file.h"

namespace pilestab {

struct DesignFault {
    std::string key;      // "H1", "layers[2].SI", "columns"
    std::string message;  // as the reader words it after the file name: "H1: ..."
};

// The faults of the design in the reader's order; the first is CheckDesign's.
// Each later one is found with every value refused before it replaced, for
// the search only, by the nearest value the reader accepts; a fault that
// follows from an earlier value (a thickness not in the row of a refused
// diameter) may therefore be listed beside it. Empty for a sound design.
std::vector<DesignFault> CheckDesignAll(const Design& d);

// What the reader says of a design file that holds `text`, as written, for
// the value of `key` and the design's own values elsewhere: "H1: 整数が…"
// for "20.5" in a whole-number key, the reader's message for a missing
// number for a text that is none, or the fault of the design if the text is
// a sound value. Empty when the file would be accepted.
std::string CheckDesignText(const Design& d, const std::string& key, const std::string& text);

// The number a person typed: blanks around it, full-width digits, signs and
// points as the Japanese input methods give them, a leading "+" or "." are
// accepted; false for anything else (an empty text, "1.2.3", "abc", "inf").
bool ReadTypedNumber(const std::string& text, double& value);

// The member of the design that a reader's key names, as a number; false for
// a key that names none (a layer or column past the end among them).
bool DesignValueAt(const Design& d, const std::string& key, double& value);
// Stores the value in that member; whole-number members take it truncated.
bool SetDesignValue(Design& d, const std::string& key, double value);
// Whether the member holds whole numbers only (H1, layers[1].B2, ...).
bool IsWholeNumberKey(const std::string& key);

// The members of `project` as the reader names them ("project.name", ...),
// in the order it checks them.
const std::vector<std::string>& ProjectKeys();
// The text of a member; nothing for an absent member or a key that names none.
std::optional<std::string> ProjectTextAt(const Design& d, const std::string& key);
// Stores the member (nothing: absent), making the project if there is none;
// false for a key that names no member.
bool SetProjectText(Design& d, const std::string& key, const std::optional<std::string>& text);

}  // namespace pilestab
