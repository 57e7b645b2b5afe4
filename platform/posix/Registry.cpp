/*
 * Keeps a two-level map of key to name to value strings, read from and saved to one host text file
 * of [key] header lines and name=value lines in which bytes can be written as %XX. Load reads the
 * file and Parse builds a new map, then swaps it in under the mutex. Write and Delete change a
 * copy, save the copy atomically, and keep it only once the save succeeds, so memory never holds a
 * change the file lacks. The free functions share one program-wide instance behind programMutex,
 * which is rebuilt when the data root moves and dropped by ReloadRegistry.
 */
#include "platform/Registry.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>

#include <utility>

#include "platform/Files.h"

namespace platform {
namespace {

const char kHex[] = "0123456789ABCDEF";

// Turns bytes below 0x20, '%' and any byte listed in `special` into '%' plus two uppercase hex
// digits; a newline becomes "%0A", and an '=' in a name becomes "%3D".
std::string Escape(const std::string& text, const char* special) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        bool escape = u < 0x20 || c == '%';
        for (const char* s = special; *s && !escape; ++s) escape = c == *s;
        if (escape) {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A '%' not followed by two hex digits is kept as it is.
std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the '%', so "a%3Db" gives "a=b" while a trailing "%4" is
        // copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = HexDigit(text[i + 1]);
            int lo = HexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A key ends at the first ']' of its header line, and a name ends at its first '='; a leading '['
// or '#' would make a name line read as a header or a comment. A value needs none of these,
// because everything after the first '=' belongs to it.
const char* kKeySpecial = "]";
const char* kNameSpecial = "=[#";

}  // namespace

// Orders the strings without regard to letter case, so "Sound" and "SOUND" compare equal wherever
// this comparator orders a map.
bool Registry::NoCase::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

Registry::Registry(std::string hostFile) : hostFile_(std::move(hostFile)) {}

// On a read failure the map is emptied in every case; the result is true only when the file does
// not exist, which is a fresh registry, and false for any other error.
bool Registry::Load() {
    std::optional<std::string> text = ReadWholeFile(hostFile_, PathKind::Host);
    if (text) {
        Parse(*text);
        return true;
    }
    struct stat st {};
    bool missing = stat(hostFile_.c_str(), &st) != 0 && errno == ENOENT;
    std::lock_guard lock(mutex_);
    keys_.clear();
    return missing;
}

void Registry::Parse(const std::string& text) {
    Keys keys;
    Values* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines and '#' comment lines are skipped, and CRLF line endings are accepted.
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // A header without ']' sets current to null, so the lines under it are dropped until
            // the next good header. A key that repeats adds its names to the same entry.
            current = close == std::string::npos ? nullptr : &keys[Unescape(line.substr(1, close - 1))];
            continue;
        }
        size_t eq = line.find('=');
        // Lines before any header, lines with no '=' and lines with an empty name are ignored. A
        // name that repeats keeps its last value.
        if (!current || eq == std::string::npos || eq == 0) continue;
        (*current)[Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
    }
    std::lock_guard lock(mutex_);
    keys_ = std::move(keys);
}

std::string Registry::SerialiseKeys(const Keys& keys) {
    std::string out = "# Vantora registry: [key] lines, then name=value lines; %XX escapes a byte.\n";
    for (const auto& [key, values] : keys) {
        // A key with no names left is not written, so a key whose last name was deleted is gone
        // after the next load.
        if (values.empty()) continue;
        out += "[" + Escape(key, kKeySpecial) + "]\n";
        for (const auto& [name, value] : values) {
            out += Escape(name, kNameSpecial) + "=" + Escape(value, "") + "\n";
        }
    }
    return out;
}

std::string Registry::Serialise() const {
    std::lock_guard lock(mutex_);
    return SerialiseKeys(keys_);
}

bool Registry::Save(const Keys& keys) const {
    return WriteFileAtomically(hostFile_, SerialiseKeys(keys), PathKind::Host);
}

std::optional<std::string> Registry::Read(const std::string& key, const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto k = keys_.find(key);
    if (k == keys_.end()) return std::nullopt;
    auto v = k->second.find(name);
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}

bool Registry::Write(const std::string& key, const std::string& name, const std::string& value) {
    // A line that starts with '=' is dropped by Parse, so a value with an empty name could never
    // be read back.
    if (name.empty()) return false;  // the format has no default value
    std::lock_guard lock(mutex_);
    // The change goes into a copy, so a failed save leaves keys_ exactly as it was.
    Keys next = keys_;
    next[key][name] = value;
    if (!Save(next)) return false;
    keys_ = std::move(next);
    return true;
}

bool Registry::Delete(const std::string& key, const std::string& name) {
    std::lock_guard lock(mutex_);
    auto k = keys_.find(key);
    // A value that is already absent counts as deleted, and nothing is written.
    if (k == keys_.end() || k->second.find(name) == k->second.end()) return true;
    Keys next = keys_;
    next[key].erase(name);
    if (!Save(next)) return false;
    keys_ = std::move(next);
    return true;
}

namespace {

std::mutex programMutex;
std::optional<Registry> programRegistry;

Registry& ProgramRegistry() {
    // Caller holds programMutex.
    std::string file = DataRoot() + "/Registry.txt";
    // The instance is rebuilt whenever DataRoot gives a new path. The result of Load is discarded,
    // so an unreadable file gives an empty registry.
    if (!programRegistry || programRegistry->HostFile() != file) {
        CreateFolder("\\");
        programRegistry.emplace(file);
        (void)programRegistry->Load();
    }
    return *programRegistry;
}

}  // namespace

std::optional<std::string> ReadRegistryValue(const std::string& key, const std::string& name) {
    std::lock_guard lock(programMutex);
    return ProgramRegistry().Read(key, name);
}

bool WriteRegistryValue(const std::string& key, const std::string& name, const std::string& value) {
    std::lock_guard lock(programMutex);
    return ProgramRegistry().Write(key, name, value);
}

bool DeleteRegistryValue(const std::string& key, const std::string& name) {
    std::lock_guard lock(programMutex);
    return ProgramRegistry().Delete(key, name);
}

void ReloadRegistry() {
    std::lock_guard lock(programMutex);
    // The next access through ProgramRegistry builds a new instance and reads the file again.
    programRegistry.reset();
}

}  // namespace platform
