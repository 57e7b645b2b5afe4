/*
 * Turns a task into its comma-separated registry string and back. FormatTaskValue writes the point
 * count, each point's entry, an area marker and, on area tasks, radial and radius triples for the
 * inner points. ParseTaskValue reads the same string with ValueReader, dropping entries at or
 * beyond entryCount, and sets only the points and pointCount. SaveTask and LoadTask move the
 * string through the registry under the task's name.
 */
#include "task/TaskStore.h"

#include <cstdio>

#include "platform/Registry.h"

namespace task {

std::string FormatTaskValue(const Task& task, const StoreOptions& options) {
    // The count written is clamped to 0..kMaxPoints, so the entries and triples below never index
    // past the array.
    const int count = task.pointCount < 0 ? 0 : (task.pointCount > kMaxPoints ? kMaxPoints : task.pointCount);
    std::string value = std::to_string(count);
    for (int i = 0; i < count; ++i) value += ", " + std::to_string(task.points[static_cast<size_t>(i)].entry);
    // Example: entries 3, 7, 3 on a non-area task give "3, 3, 7, 3, 0".
    if (!options.areaTask) return value + ", 0";
    value += ", 1";
    // Only inner points carry a triple; with fewer than three points none is written.
    for (int i = 1; i <= count - 2; ++i) {
        const TaskPoint& p = task.points[static_cast<size_t>(i)];
        char triple[48];
        std::snprintf(triple, sizeof triple, ", %d, %d, %d", p.areaRadial1, p.areaRadial2, p.areaRadius);
        value += triple;
    }
    return value;
}

namespace {

// Reads the stored numbers as the device did: up to five digits (after any
// blanks), then the two-character separator ", ".
class ValueReader {
public:
    explicit ValueReader(std::string_view text) : text_(text) {}

    int Number() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        int value = 0;
        // A non-digit ends the loop at once, returning 0 with nothing consumed; a sixth digit is
        // left for the next read.
        for (int digits = 0; digits < 5 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9';
             ++digits)
            value = value * 10 + (text_[pos_++] - '0');
        return value;
    }
    // The two characters are skipped unseen, whatever they are.
    void SkipSeparator() { Skip(2); }
    void Skip(size_t n) { pos_ = pos_ + n > text_.size() ? text_.size() : pos_ + n; }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

void ParseTaskValue(std::string_view value, Task& task, const StoreOptions& options) {
    ValueReader reader(value);
    int count = reader.Number();
    reader.SkipSeparator();
    if (count > kMaxPoints) count = kMaxPoints;
    int i = 0;
    while (i < count) {
        const int entry = reader.Number();
        reader.SkipSeparator();
        // Example: "3, 0, 9, 1, 0" with 5 entries keeps entries 0 and 1 and a count of 2.
        if (entry >= task.entryCount) {
            --count;  // dropped: the next number takes its place
            continue;
        }
        task.points[static_cast<size_t>(i++)].entry = entry;
    }
    task.pointCount = count;
    // Triples are read only on area tasks whose marker is '1'.
    if (!options.areaTask || reader.Peek() != '1') return;
    reader.Skip(1);
    reader.SkipSeparator();
    for (int k = 1; k <= count - 2; ++k) {
        TaskPoint& p = task.points[static_cast<size_t>(k)];
        p.areaRadial1 = reader.Number();
        reader.SkipSeparator();
        p.areaRadial2 = reader.Number();
        reader.SkipSeparator();
        p.areaRadius = reader.Number();
        reader.SkipSeparator();
        // In statute miles the radials become 0 while the radius is kept.
        if (!options.distanceInKilometres) p.areaRadial1 = p.areaRadial2 = 0;
    }
}

bool SaveTask(const Task& task, const StoreOptions& options) {
    return platform::WriteRegistryValue(kTaskRegistryKey, task.name, FormatTaskValue(task, options));
}

void LoadTask(Task& task, const StoreOptions& options) {
    const std::optional<std::string> value = platform::ReadRegistryValue(kTaskRegistryKey, task.name);
    // A missing value parses as an empty string, giving a count of 0.
    ParseTaskValue(value ? *value : std::string(), task, options);
}

}  // namespace task
