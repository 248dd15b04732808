// `pilestab search`: every candidate of a search file calculated on all
// cores without windows (and without starting the toolkit), the passing ones
// written lightest first; a part of the candidates for a batch scheduler, the
// merge of such parts, and the design of one row. docs/search.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pilestab {

struct SearchCommand {
    std::string searchPath;
    std::vector<std::string> mergePaths;  // --merge: the parts
    std::string csvPath, jsonPath;        // -o, --json
    std::optional<std::uint64_t> top;
    bool all = false;
    unsigned threads = 0;  // 0: every core
    int shard = 1, shards = 1;
    std::optional<std::uint64_t> designOf;
};

// The arguments after "search"; the reason, in the usage's words, when they
// are wrong.
std::variant<SearchCommand, std::string> ParseSearchArguments(const std::vector<std::string>& args);

// 0 written, 2 bad input, 1 an output error, 130 stopped by Ctrl-C (nothing
// written); one line on stderr for a failure, one summary line otherwise.
int RunSearchCommand(const SearchCommand& command);

}  // namespace pilestab
