#pragma once
// String values under keys ("Software\CRV\VTRX"), as the device's registry
// keeps them, stored in one text file. Keys and value names compare without
// regard to ASCII case and keep the spelling they were first written with.
//
// File format (UTF-8 or any 8-bit text, one item a line):
//   # comment
//   [Software\CRV\VTRX]
//   Task A=1,2,3
// A line "[key]" starts a key; "name=value" lines belong to the key above.
// Bytes below 0x20, '%', and (in keys) ']' or (in names) '=' are written as
// %XX (two hex digits), so any value survives a round trip. Lines that do not
// parse are ignored.
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Registry {
public:
    // A store kept in the host file `hostFile` (not read until Load).
    explicit Registry(std::string hostFile);

    // Reads the file; a missing file is an empty store (true), an unreadable
    // one leaves the store empty and answers false.
    bool Load();
    const std::string& HostFile() const { return hostFile_; }

    // nullopt when the key or the value is missing.
    std::optional<std::string> Read(const std::string& key, const std::string& name) const;
    // Stores and writes the whole file atomically (temporary file, then
    // rename). On failure the store keeps its previous value too.
    [[nodiscard]] bool Write(const std::string& key, const std::string& name, const std::string& value);
    // True when the value is gone afterwards (also when it never existed).
    [[nodiscard]] bool Delete(const std::string& key, const std::string& name);

    // The text form of the store and its parser (exposed for tests and fuzzing).
    std::string Serialise() const;
    void Parse(const std::string& text);

private:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Values = std::map<std::string, std::string, NoCase>;
    using Keys = std::map<std::string, Values, NoCase>;

    bool Save(const Keys& keys) const;
    static std::string SerialiseKeys(const Keys& keys);

    std::string hostFile_;
    mutable std::mutex mutex_;
    Keys keys_;
};

// The program's registry: "Registry.txt" in the data root, loaded on first use
// and again whenever the data root has changed since.
std::optional<std::string> ReadRegistryValue(const std::string& key, const std::string& name);
[[nodiscard]] bool WriteRegistryValue(const std::string& key, const std::string& name, const std::string& value);
[[nodiscard]] bool DeleteRegistryValue(const std::string& key, const std::string& name);
// Forgets what was loaded, so the next call reads the file again (a restart).
void ReloadRegistry();

}  // namespace platform
