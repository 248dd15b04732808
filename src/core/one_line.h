// Messages on stderr are one line each, and scripts read them line by line.
// A file name or a key comes from the user and may hold a line break, so it
// is written with its control characters escaped.
#pragma once

#include <string>

namespace pilestab {

// `text` with every control character written as an escape: \n, \r, \t, and
// \xNN for the others (DEL included). Every other byte is kept as it is.
std::string OneLine(const std::string& text);

}  // namespace pilestab
