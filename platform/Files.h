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
void SetDataRoot(const std::string& hostPath);
const std::string& DataRoot();

// "\My Documents\x.dat" -> "<root>/My Documents/x.dat". Relative device paths
// are taken from the root too. Host paths (starting with '/') pass unchanged.
std::string HostPath(const std::string& devicePath);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

enum class ListFolders { Skip, Include };

// Entries of a device folder whose names match `pattern` ("*", "*.dat", "*Card*";
// case-insensitive like the device's file system), in name order.
std::vector<FolderEntry> ListFolder(const std::string& deviceFolder, const std::string& pattern,
                                    ListFolders folders = ListFolders::Include);
bool CreateFolder(const std::string& devicePath);  // true when it exists afterwards
bool FileExists(const std::string& devicePath);
bool FolderExists(const std::string& devicePath);
bool DeleteFile(const std::string& devicePath);
// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& devicePath);
// Writes a whole file crash-safely: a temporary file in the same folder is
// written, synced and renamed over the old one.
bool WriteFileAtomically(const std::string& devicePath, const std::string& contents);

enum class OpenMode {
    ReadExisting,   // fails when missing
    CreateNew,      // fails when it exists
    CreateAlways,   // truncates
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

    [[nodiscard]] bool Open(const std::string& devicePath, OpenMode mode);
    bool IsOpen() const { return fd_ >= 0; }
    // Bytes read (0 at the end), or -1 on error.
    long Read(void* buffer, size_t size);
    // True when every byte reached the operating system.
    bool Write(const void* data, size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    bool Sync();
    void Close();

private:
    int fd_ = -1;
};

}  // namespace platform
