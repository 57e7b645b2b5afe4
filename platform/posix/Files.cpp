#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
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
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantora";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vantora";
    return "./vantora-data";
}

std::string& Root() {
    static std::string root = DefaultRoot();
    return root;
}

bool IsDir(const std::string& host) {
    struct stat st {};
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void SetDataRoot(const std::string& hostPath) {
    std::lock_guard lock(rootMutex);
    Root() = hostPath;
    while (Root().size() > 1 && Root().back() == '/') Root().pop_back();
}

const std::string& DataRoot() {
    std::lock_guard lock(rootMutex);
    return Root();
}

std::string HostPath(const std::string& devicePath) {
    if (!devicePath.empty() && devicePath[0] == '/') return devicePath;
    std::string p = devicePath;
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t start = p.find_first_not_of('/');
    p = start == std::string::npos ? std::string() : p.substr(start);
    // A device path never climbs out of the data root.
    std::string out;
    size_t pos = 0;
    while (pos <= p.size()) {
        size_t slash = p.find('/', pos);
        std::string part = p.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!part.empty() && part != "." && part != "..") out += "/" + part;
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return DataRoot() + out;
}

std::vector<FolderEntry> ListFolder(const std::string& deviceFolder, const std::string& pattern, ListFolders folders) {
    std::vector<FolderEntry> entries;
    std::string host = HostPath(deviceFolder);
    DIR* dir = opendir(host.c_str());
    if (!dir) return entries;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        bool isFolder = IsDir(host + "/" + name);
        if (isFolder && folders == ListFolders::Skip) continue;
        entries.push_back({name, isFolder});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

bool CreateFolder(const std::string& devicePath) {
    std::string host = HostPath(devicePath);
    for (size_t pos = DataRoot().size() + 1; pos != std::string::npos;) {
        pos = host.find('/', pos + 1);
        std::string part = host.substr(0, pos);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    if (mkdir(DataRoot().c_str(), 0755) != 0 && errno != EEXIST) return false;
    return IsDir(host);
}

bool FileExists(const std::string& devicePath) {
    struct stat st {};
    return stat(HostPath(devicePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& devicePath) { return IsDir(HostPath(devicePath)); }

bool DeleteFile(const std::string& devicePath) { return unlink(HostPath(devicePath).c_str()) == 0; }

std::optional<std::string> ReadWholeFile(const std::string& devicePath) {
    File f;
    if (!f.Open(devicePath, OpenMode::ReadExisting)) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        long n = f.Read(buf, sizeof buf);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

bool WriteFileAtomically(const std::string& devicePath, const std::string& contents) {
    std::string host = HostPath(devicePath);
    std::string temp = host + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), host.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string folder = host.substr(0, host.find_last_of('/'));
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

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

bool File::Open(const std::string& devicePath, OpenMode mode) {
    Close();
    std::string host = HostPath(devicePath);
    if (IsDir(host)) return false;
    int flags = O_CLOEXEC;
    switch (mode) {
        case OpenMode::ReadExisting: flags |= O_RDONLY; break;
        case OpenMode::CreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
        case OpenMode::CreateAlways: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case OpenMode::AppendExisting: flags |= O_WRONLY | O_APPEND; break;
    }
    fd_ = ::open(host.c_str(), flags, 0644);
    return fd_ >= 0;
}

long File::Read(void* buffer, size_t size) {
    if (fd_ < 0) return -1;
    for (;;) {
        ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
}

bool File::Write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool File::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

void File::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
