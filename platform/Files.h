#pragma once
// Files under the data root, which stands for the device's "\". Device paths
// use backslashes ("\My Documents\Configure\ConfigFile.dat"); host paths are
// what the operating system sees.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The data root: $XDG_DATA_HOME/vantora (or ~/.local/share/vantora) unless set.
// Set it once at start-up, before worker threads run.
void SetDataRoot(const std::string& hostPath);
std::string DataRoot();

// Maps a device path under the data root: "\My Documents\x.dat" ->
// "<root>/My Documents/x.dat". Both '\' and '/' separate names, "." and ".."
// are resolved and never climb above the root, so no device path (however it
// was typed into a settings file) reaches outside the root. Each name that does
// not exist with its exact spelling is matched case-insensitively against the
// existing entries, as the device's file system would.
std::string HostPath(const std::string& devicePath);

// Whether a path handed to the operations below is a device path (mapped by
// HostPath) or a host path used as it is (tests and tools only).
enum class PathKind { Device, Host };

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

enum class ListFolders { Skip, Include };

// Entries of a device folder whose names match `pattern` ('*' and '?' only,
// case-insensitive like the device's file system; "*.*" matches every name),
// in name order (case-insensitive, then byte order), so results never depend
// on the host's directory order. "." and ".." are never listed.
std::vector<FolderEntry> ListFolder(const std::string& deviceFolder, const std::string& pattern,
                                    ListFolders folders = ListFolders::Include, PathKind kind = PathKind::Device);
// The device's wildcard match, exposed for callers that filter names.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The storage card: the first folder in the root (in name order) whose name
// matches "*Card*", for example "Storage Card"; nullopt when there is none.
std::optional<std::string> FindStorageCardFolder();

// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolder(const std::string& devicePath);
bool FileExists(const std::string& devicePath);
bool FolderExists(const std::string& devicePath);
bool DeleteFile(const std::string& devicePath);
// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path, PathKind kind = PathKind::Device);
// Writes a whole file crash-safely: a temporary file in the same folder is
// written, synced and renamed over the old one, so the file always holds
// either the old or the new contents. The folder must exist.
bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         PathKind kind = PathKind::Device);

enum class OpenMode {
    ReadExisting,   // fails when missing
    CreateNew,      // fails when it exists
    CreateAlways,   // creates or truncates
    AppendExisting, // opens for writing at the end, fails when missing
};

class File {
public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    [[nodiscard]] bool Open(const std::string& path, OpenMode mode, PathKind kind = PathKind::Device);
    bool IsOpen() const { return fd_ >= 0; }
    // Bytes read (0 at the end), or -1 on error.
    long Read(void* buffer, size_t size);
    // True when every byte reached the operating system.
    bool Write(const void* data, size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Moves to an absolute position; false on error.
    bool Seek(int64_t position);
    // The file's size in bytes, or -1 on error.
    int64_t Size() const;
    bool Sync();
    void Close();

private:
    int fd_ = -1;
};

}  // namespace platform
