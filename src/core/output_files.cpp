#include "core/output_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "core/one_line.h"

namespace pilestab {
namespace {

namespace fs = std::filesystem;

std::string Said(const std::string& path, const std::string& reason) { return OneLine(path + ": " + reason); }

std::string CannotWrite(int error) { return std::string("書き込めません（") + std::strerror(error) + "）。"; }

std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Random letters for a temporary name: nobody can guess the name and plant a
// link there first, and O_EXCL refuses it if someone did.
std::string RandomLetters(size_t count) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::getrandom(bytes.data() + got, count - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            std::random_device device;
            for (; got < count; ++got) bytes[got] = static_cast<char>(device());
        }
    }
    std::string letters;
    for (const char b : bytes) letters.push_back(kLetters[static_cast<unsigned char>(b) % (sizeof kLetters - 1)]);
    return letters;
}

// The start of the target's name, so that the temporary is recognisable and
// still within the longest name a folder takes. Cut between characters, not
// inside one.
std::string ShortName(const std::string& name) {
    size_t end = std::min<size_t>(name.size(), 64);
    while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

// The target as found before writing.
struct Target {
    bool exists = false;
    mode_t mode = 0;
};

std::optional<std::string> Inspect(const std::string& path, Target& target) {
    if (fs::path(path).filename().empty()) return Said(path, "ファイル名がありません。");
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return Said(path, CannotWrite(errno));
    }
    if (S_ISDIR(st.st_mode)) return Said(path, "フォルダなので書き込めません。");
    if (S_ISLNK(st.st_mode))
        return Said(path, "シンボリックリンクなので置き換えません（リンク先に書くことも、リンクを消すこともしません）。");
    if (!S_ISREG(st.st_mode)) return Said(path, "通常のファイルではないので置き換えません。");
    target.exists = true;
    // The permission bits only: a set-user-ID bit has no place on a sheet.
    target.mode = st.st_mode & 0777;
    return std::nullopt;
}

struct Pending {
    const Output* output = nullptr;
    Target target;
    std::string temporary;  // ours until placed; after an exchange it holds the old file
    enum class Placed { No, New, Exchanged, Renamed } placed = Placed::No;
};

// Writes the output whole into a new file beside its target.
std::optional<std::string> WriteTemporary(Pending& p) {
    const std::string& path = p.output->path;
    const fs::path folder(FolderOf(path));
    std::string stem(1, '.');
    stem.append(ShortName(fs::path(path).filename().string())).push_back('.');
    // A new file asks for 0666 and the umask (or the folder's default ACL)
    // takes away what it says. A replaced file asks for no more than its
    // mode, so the bytes are never readable by more people than before.
    const mode_t asked = p.target.exists ? p.target.mode : 0666;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        p.temporary = (folder / (stem + RandomLetters(12))).string();
        fd = ::open(p.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, asked);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        p.temporary.clear();
        return Said(path, CannotWrite(error));
    }
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(p.temporary.c_str());
        p.temporary.clear();
        return Said(path, CannotWrite(error));
    };
    if (p.target.exists && ::fchmod(fd, p.target.mode) != 0) return fail(errno);
    int error = 0;
    auto writeAll = [&](std::string_view bytes) {
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                return false;
            }
            if (n == 0) {
                error = EIO;
                return false;
            }
            written += static_cast<size_t>(n);
        }
        return true;
    };
    if (!writeAll(p.output->bytes)) return fail(error);
    if (p.output->stream) {
        // Many small pieces, written a large block at a time.
        std::string block;
        const OutputSink put = [&](std::string_view bytes) {
            if (error) return false;
            block.append(bytes);
            if (block.size() >= (1u << 20)) {
                if (!writeAll(block)) return false;
                block.clear();
            }
            return true;
        };
        const std::optional<std::string> made = p.output->stream(put);
        if (!error && !made && !writeAll(block)) return fail(error);
        if (error) return fail(error);
        if (made) {
            ::close(fd);
            ::unlink(p.temporary.c_str());
            p.temporary.clear();
            return Said(path, *made);
        }
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(p.temporary.c_str());
        p.temporary.clear();
        return Said(path, CannotWrite(error));
    }
    return std::nullopt;
}

bool Unsupported(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

// Puts the written file in its target's place. An existing target is swapped
// with it in one step, so that a later failure can swap it back; a file
// system without swapping gets a plain rename.
std::optional<std::string> Place(Pending& p) {
    const std::string& path = p.output->path;
    if (p.target.exists) {
        if (::renameat2(AT_FDCWD, p.temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
            p.placed = Pending::Placed::Exchanged;
            // What came out is what was inspected: no folder or link has
            // taken the target's name meanwhile.
            struct stat st;
            if (::lstat(p.temporary.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return Said(path, "書き込み中に別のものに置き換えられました。");
            return std::nullopt;
        }
        if (!Unsupported(errno)) return Said(path, CannotWrite(errno));
    } else {
        if (::renameat2(AT_FDCWD, p.temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
            p.placed = Pending::Placed::New;
            return std::nullopt;
        }
        if (errno == EEXIST) return Said(path, "書き込み中に同じ名前のファイルが作られました。");
        if (!Unsupported(errno)) return Said(path, CannotWrite(errno));
    }
    if (::rename(p.temporary.c_str(), path.c_str()) != 0) return Said(path, CannotWrite(errno));
    p.placed = Pending::Placed::Renamed;
    p.temporary.clear();
    return std::nullopt;
}

// Takes back a placed output: the old file returns, a new one goes.
void Undo(Pending& p) {
    const std::string& path = p.output->path;
    switch (p.placed) {
        case Pending::Placed::Exchanged:
            // Swapped back, the temporary holds the new file again and goes.
            // Should that fail, it holds the old file, which is kept.
            if (::renameat2(AT_FDCWD, p.temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0)
                p.temporary.clear();
            p.placed = Pending::Placed::No;
            break;
        case Pending::Placed::New:
            ::unlink(path.c_str());
            p.placed = Pending::Placed::No;
            p.temporary.clear();
            break;
        default:
            break;  // a plain rename cannot be taken back
    }
}

// Makes the renames themselves durable; a folder that cannot be synced
// (some file systems refuse) has its files on disk already.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> WriteOutputs(const std::vector<Output>& outputs) {
    std::vector<Pending> pending(outputs.size());
    for (size_t i = 0; i < outputs.size(); ++i) {
        pending[i].output = &outputs[i];
        if (auto fault = CheckOutputFolder(outputs[i].path)) return fault;
        if (auto fault = Inspect(outputs[i].path, pending[i].target)) return fault;
    }
    auto removeTemporaries = [&] {
        for (Pending& p : pending)
            if (!p.temporary.empty()) ::unlink(p.temporary.c_str());
    };
    for (Pending& p : pending) {
        if (auto fault = WriteTemporary(p)) {
            removeTemporaries();
            return fault;
        }
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (auto fault = Place(pending[i])) {
            for (size_t k = i + 1; k-- > 0;) Undo(pending[k]);
            removeTemporaries();
            return fault;
        }
    }
    // Placed: each temporary now holds the file it replaced, or is gone.
    removeTemporaries();
    std::set<std::string> folders;
    for (const Output& o : outputs) folders.insert(FolderOf(o.path));
    for (const std::string& folder : folders) SyncFolder(folder);
    return std::nullopt;
}

std::optional<std::string> CheckOutputFolder(const std::string& path) {
    const std::string folder = FolderOf(path);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Said(path, "出力先のフォルダ " + folder + " がありません。");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Said(path, "出力先のフォルダ " + folder + " に書き込めません（" + std::strerror(errno) + "）。");
    return std::nullopt;
}

namespace {

// Which file a name reaches: its device and inode when it exists; otherwise
// the real folder and the name it would be created under.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string place;

    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && (exists ? device == o.device && inode == o.inode : place == o.place);
    }
};

FileIdentity IdentityOf(const std::string& path) {
    FileIdentity id;
    fs::path name(path);
    // A link to a file not there yet leads to where that file would be made.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::stat(name.c_str(), &st) == 0) {
            id.exists = true;
            id.device = st.st_dev;
            id.inode = st.st_ino;
            return id;
        }
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(name, ec))) break;
        const fs::path to = fs::read_symlink(name, ec);
        if (ec) break;
        name = to.is_absolute() ? to : name.parent_path() / to;
    }
    fs::path folder = name.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    const fs::path real = fs::canonical(folder, ec);
    id.place = ((ec ? fs::absolute(folder, ec).lexically_normal() : real) / name.filename()).string();
    return id;
}

}  // namespace

std::optional<std::string> OneFileNamedTwice(const std::vector<NamedFile>& files) {
    std::vector<FileIdentity> ids;
    for (const NamedFile& f : files) ids.push_back(IdentityOf(f.path));
    for (size_t j = 1; j < files.size(); ++j)
        for (size_t i = 0; i < j; ++i)
            if (ids[i] == ids[j])
                return OneLine(files[j].path + ": " + files[j].role + " が " + files[i].role + "（" + files[i].path +
                               "）と同じファイルです。別のファイルを指定してください。");
    return std::nullopt;
}

}  // namespace pilestab
