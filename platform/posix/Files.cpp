/*
 * Maps device paths, with backslash or slash separators and names that ignore case, onto host
 * paths under a data root, and performs file and folder operations on them. HostPath drops "." and
 * "..", then spells each part like an existing entry that matches ignoring ASCII case, so lookups
 * ignore case even on a case-sensitive host. Functions given PathKind::Host skip this mapping.
 * File owns one POSIX descriptor and retries interrupted calls. WriteFileAtomically writes a
 * hidden temporary file, syncs it, renames it over the target and then syncs the folder.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex rootMutex;

std::string DefaultRoot() {
    // Order of precedence: XDG_DATA_HOME, then HOME/.local/share, then a folder relative to the
    // working directory. A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantora";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vantora";
    return "./vantora-data";
}

std::string& Root() {
    // Initialised on first use. SetDataRoot and DataRoot both access it under rootMutex.
    static std::string root = DefaultRoot();
    return root;
}

bool IsDir(const std::string& host) {
    struct stat st {};
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& host) {
    struct stat st {};
    // lstat, so a dangling symbolic link still counts as existing and its name is used as given.
    return lstat(host.c_str(), &st) == 0;
}

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The existing entry of `folder` whose name equals `name` ignoring ASCII case,
// or `name` itself when there is none.
std::string ExistingSpelling(const std::string& folder, const std::string& name) {
    // An exact match is tried first so the folder is not read. Among several case variants, the
    // first one readdir returns wins, and that order is unspecified.
    if (Exists(folder + "/" + name)) return name;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return name;
    std::string found = name;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::vector<std::string> SplitDevicePath(const std::string& devicePath) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        // A ".." at the top has nothing to pop and is dropped. Example: "\a\..\..\b" gives just
        // ["b"]. Empty parts from doubled separators vanish.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : devicePath) {
        if (c == '\\' || c == '/') flush();
        else part += c;
    }
    flush();
    return parts;
}

bool LessByName(const FolderEntry& a, const FolderEntry& b) {
    int c = strcasecmp(a.name.c_str(), b.name.c_str());
    // Ties are broken case-sensitively, so names that differ only in case still sort in a fixed
    // order.
    return c != 0 ? c < 0 : a.name < b.name;
}

bool MatchFrom(const char* name, const char* pattern) {
    // Iterative wildcard match with backtracking to the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && Fold(*pattern) == Fold(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            // Backtracking lets the last '*' swallow one more character. Example: "abXc" against
            // "a*c" first tries 'c' at 'b', then at 'X', then matches at 'c'.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

std::string Resolve(const std::string& path, PathKind kind) {
    return kind == PathKind::Host ? path : HostPath(path);
}

void SyncFolderOf(const std::string& host) {
    std::string folder = host.substr(0, host.find_last_of('/'));
    // A file directly under the root, such as "/x", gives an empty folder, which becomes "/".
    if (folder.empty()) folder = "/";
    // Errors are ignored here because the file itself is already written and renamed.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool WriteAll(int fd, const char* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin.
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void SetDataRoot(const std::string& hostPath) {
    std::lock_guard lock(rootMutex);
    Root() = hostPath;
    while (Root().size() > 1 && Root().back() == '/') Root().pop_back();
}

std::string DataRoot() {
    std::lock_guard lock(rootMutex);
    return Root();
}

std::string HostPath(const std::string& devicePath) {
    std::string out = DataRoot();
    for (const std::string& part : SplitDevicePath(devicePath)) {
        // Each part is looked up in the folder built so far. A part that does not exist keeps the
        // device spelling, so later creation uses that spelling.
        out += "/" + ExistingSpelling(out, part);
    }
    return out;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // The device's "*.*" also matches names without a dot.
    if (pattern == "*.*") return true;
    return MatchFrom(name.c_str(), pattern.c_str());
}

std::vector<FolderEntry> ListFolder(const std::string& deviceFolder, const std::string& pattern, ListFolders folders,
                                    PathKind kind) {
    std::vector<FolderEntry> entries;
    std::string host = Resolve(deviceFolder, kind);
    DIR* dir = opendir(host.c_str());
    if (!dir) return entries;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        // Host housekeeping (".", "..", hidden files, our own temporary files)
        // never shows up on the device.
        if (name.empty() || name[0] == '.') continue;
        if (!MatchesPattern(name, pattern)) continue;
        // IsDir follows symbolic links, so a link to a folder is listed as a folder.
        bool isFolder = IsDir(host + "/" + name);
        if (isFolder && folders == ListFolders::Skip) continue;
        entries.push_back({name, isFolder});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), LessByName);
    return entries;
}

std::optional<std::string> FindStorageCardFolder() {
    // Returns the first folder at the root, in LessByName order, whose name contains "card" in any
    // case.
    for (const FolderEntry& e : ListFolder("\\", "*Card*")) {
        if (e.isFolder) return e.name;
    }
    return std::nullopt;
}

bool CreateFolder(const std::string& devicePath) {
    std::string host = HostPath(devicePath);
    // Creates each prefix in turn, starting after the leading '/'. Example: "/d/a/b" makes "/d",
    // then "/d/a", then "/d/a/b".
    for (size_t pos = host.find('/', 1); ; pos = host.find('/', pos + 1)) {
        std::string prefix = host.substr(0, pos);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
    }
    // EEXIST is also reported for an existing file, so the result is checked as a folder.
    return IsDir(host);
}

bool FileExists(const std::string& devicePath) {
    struct stat st {};
    // True only for regular files, following symbolic links.
    return stat(HostPath(devicePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& devicePath) { return IsDir(HostPath(devicePath)); }

bool DeleteFile(const std::string& devicePath) { return unlink(HostPath(devicePath).c_str()) == 0; }

std::optional<std::string> ReadWholeFile(const std::string& path, PathKind kind) {
    File f;
    if (!f.Open(path, OpenMode::ReadExisting, kind)) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        long n = f.Read(buf, sizeof buf);
        // A read error discards everything read so far.
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, PathKind kind) {
    std::string host = Resolve(path, kind);
    size_t slash = host.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : host.substr(0, slash);
    std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
    // A unique hidden name: two writers of the same file never share a
    // temporary, and a crash leaves only a hidden leftover, never a torn file.
    std::string temp = folder + "/." + name + ".XXXXXX";
    // mkostemp rewrites the XXXXXX in place through temp.data().
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file with mode 0600. This widens it to the mode a new file gets from
    // File::Open.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
    // close runs even when an earlier step failed, and its result still counts toward ok.
    ok = ::close(fd) == 0 && ok;
    // On any failure the temporary file is removed and the target is left as it was.
    if (!ok || ::rename(temp.c_str(), host.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(host);  // makes the rename itself durable
    return true;
}

// The moved-from File holds -1, so its destructor and Close do nothing.
File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}
File::~File() { Close(); }

bool File::Open(const std::string& path, OpenMode mode, PathKind kind) {
    Close();
    std::string host = Resolve(path, kind);
    // Folders are refused here, because opening one read-only would succeed and only the reads
    // would fail.
    if (IsDir(host)) return false;
    int flags = O_CLOEXEC;
    switch (mode) {
        case OpenMode::ReadExisting: flags |= O_RDONLY; break;
        case OpenMode::CreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
        case OpenMode::CreateAlways: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case OpenMode::AppendExisting: flags |= O_WRONLY | O_APPEND; break;
    }
    do {
        // The mode 0644 applies only when O_CREAT creates the file.
        fd_ = ::open(host.c_str(), flags, 0644);
    } while (fd_ < 0 && errno == EINTR);
    return fd_ >= 0;
}

long File::Read(void* buffer, size_t size) {
    if (fd_ < 0) return -1;
    for (;;) {
        ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        // Returns 0 at end of file and -1 on error.
        return static_cast<long>(n);
    }
}

bool File::Write(const void* data, size_t size) {
    return fd_ >= 0 && WriteAll(fd_, static_cast<const char*>(data), size);
}

bool File::Seek(int64_t position) {
    // lseek returns the new offset, so any other value means failure.
    return fd_ >= 0 && position >= 0 && ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) == position;
}

int64_t File::Size() const {
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool File::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

void File::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
