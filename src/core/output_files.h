// Every file the program writes goes through here: the sheet's PDF, the
// values for scripts, a design saved from the windows, and whatever later
// commands write. A run either puts all of its outputs in place or changes
// nothing, and never writes through a name someone else could have planted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pilestab {

// Takes the next bytes of a streamed output; false once the file cannot
// take them (the writer says why), and the maker stops.
using OutputSink = std::function<bool(std::string_view bytes)>;

// One file of a run: where it goes and everything it holds.
struct Output {
    std::string path;
    std::string bytes;
    // For a file too large to hold: made while it is written, after `bytes`.
    // Returns nothing when every byte was given, or one line why the maker
    // could not make them.
    std::function<std::optional<std::string>(const OutputSink& put)> stream = nullptr;
};

// Writes every output whole to a new file of its own in its target's folder
// (a random name, created exclusively), checks every write, and flushes it to
// the disk. Only when all of them are written does each take its target's
// place; a target that cannot be replaced undoes the ones already placed.
// A new file gets the mode the umask gives; a replaced file keeps its mode.
// A target that exists must be a regular file: a folder, a symbolic link or
// a device is refused, so nothing is written through it.
// On failure returns one line "PATH: reason"; then no target has changed and
// no file of the run is left behind.
std::optional<std::string> WriteOutputs(const std::vector<Output>& outputs);

inline std::optional<std::string> WriteOutput(const std::string& path, const std::string& bytes) {
    return WriteOutputs({{path, bytes}});
}

// Whether the folder of `path` exists and takes a new file, so that a run
// can stop before its work; the reason otherwise, as one line.
std::optional<std::string> CheckOutputFolder(const std::string& path);

// A file named on the command line, with what it is for ("設計データ", "-o").
struct NamedFile {
    std::string role;
    std::string path;
};

// Refuses a run that names one file in two roles (an output over the design,
// two outputs in one file): names are compared by the file they reach after
// every link, by device and inode where the file exists, and by the real
// folder and the name where it does not exist yet. Returns the one line
// naming both, or nothing when all are different files.
std::optional<std::string> OneFileNamedTwice(const std::vector<NamedFile>& files);

}  // namespace pilestab
