/*
 * Copies a host folder's contents into a device folder, but only when that folder holds no visible
 * entries. The copy is made first in a hidden staging folder inside the target. Each top-level
 * entry is then renamed into place, and staging is removed afterwards, so a copy that fails
 * part-way leaves no partial tree under visible names. Names that start with '.' are skipped both
 * when testing for emptiness and when copying.
 */
#include "platform/Seed.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/Files.h"

namespace platform {
namespace {

// The leading '.' hides this folder from VisibleNames, so staging left over from an earlier run
// does not make the target look non-empty.
const char kStaging[] = ".seeding";

// Appends the names in a host folder, hidden ones skipped; false when the
// folder cannot be read.
bool VisibleNames(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    }
    closedir(dir);
    return true;
}

bool RemoveTree(const std::string& path) {
    struct stat st {};
    // lstat is used so that a symbolic link is unlinked rather than followed. A path that is
    // already missing counts as removed.
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0;
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(dir);
    for (const std::string& n : names) {
        if (!RemoveTree(path + "/" + n)) return false;
    }
    return rmdir(path.c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // O_EXCL makes the copy fail rather than overwrite a file that already exists.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; done < n && ok;) {
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            // A write of 0 bytes is treated as a failure, so the loop cannot spin without making
            // progress.
            ok = w > 0;
            if (ok) done += w;
        }
        if (!ok) break;
    }
    // The file is synced and closed even after a failure, and ok stays false if any step failed.
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

bool CopyTree(const std::string& from, const std::string& to) {
    // mkdir fails when the folder already exists, which is why staging is removed before the copy
    // starts.
    if (mkdir(to.c_str(), 0755) != 0) return false;
    std::vector<std::string> names;
    if (!VisibleNames(from, names)) return false;
    for (const std::string& n : names) {
        std::string src = from + "/" + n;
        struct stat st {};
        // stat follows links, so a linked file or folder is copied as its contents.
        if (stat(src.c_str(), &st) != 0) return false;
        bool ok = true;
        if (S_ISDIR(st.st_mode)) ok = CopyTree(src, to + "/" + n);
        else if (S_ISREG(st.st_mode)) ok = CopyFile(src, to + "/" + n);
        if (!ok) return false;  // other kinds (sockets, devices) are skipped
    }
    return true;
}

}  // namespace

SeedResult SeedFolderIfEmpty(const std::string& hostSourceFolder, const std::string& deviceTargetFolder) {
    struct stat st {};
    if (stat(hostSourceFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return SeedResult::NoSource;
    if (!CreateFolder(deviceTargetFolder)) return SeedResult::Failed;
    std::string target = HostPath(deviceTargetFolder);
    std::vector<std::string> present;
    if (!VisibleNames(target, present)) return SeedResult::Failed;
    if (!present.empty()) return SeedResult::NotEmpty;

    std::string staging = target + "/" + kStaging;
    // Clears staging left over from an interrupted earlier seed.
    if (!RemoveTree(staging)) return SeedResult::Failed;
    if (!CopyTree(hostSourceFolder, staging)) {
        RemoveTree(staging);
        return SeedResult::Failed;
    }
    std::vector<std::string> names;
    bool ok = VisibleNames(staging, names);
    for (size_t i = 0; ok && i < names.size(); ++i) {
        // Stops at the first rename that fails. Entries already moved stay in the target, and the
        // rest are removed with staging.
        ok = rename((staging + "/" + names[i]).c_str(), (target + "/" + names[i]).c_str()) == 0;
    }
    RemoveTree(staging);
    return ok ? SeedResult::Seeded : SeedResult::Failed;
}

}  // namespace platform
