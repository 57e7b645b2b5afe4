// Any bytes through the sentence parser, in the link mode chosen by the first
// byte, fed in reads whose sizes come from the input too (or found by the
// framer as the replay's and the listener's are); requests go to a writer
// that only checks their shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "link/LinkState.h"
#include "link/RequestWriter.h"
#include "link/SentenceParser.h"

namespace {

class CheckingWriter final : public RequestWriter {
public:
    void WriteRequest(std::string_view line) override {
        if (line.size() < 3 || line[0] != '!') std::abort();
    }
};

constexpr LinkMode kModes[] = {LinkMode::NmeaOnly, LinkMode::GpsNav, LinkMode::Cai302, LinkMode::NoData};
constexpr EquipmentType kEquipment[] = {EquipmentType::GpsNav, EquipmentType::Cai302, EquipmentType::GenericGps};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    LinkState link;
    CheckingWriter writer;
    link.writer = &writer;
    link.mode.store(kModes[data[0] % 4]);
    link.equipment.store(kEquipment[(data[0] >> 2) % 3]);
    link.taskInLogger.store((data[0] & 0x20) != 0);
    if (data[0] & 0x40) link.pendingWaypoint.store(data[1]);
    if (data[0] & 0x80) link.pendingTaskLeg.store(data[1]);
    const bool lineReads = (data[1] & 0x80) != 0;
    const bool oneRun = lineReads && (data[1] & 0x40) != 0;
    // Reads of 1 to 64 bytes, so lines are cut anywhere; or reads as the
    // replay makes them, up to each LF and at most `chunk` bytes, with the
    // rest of the input readable after each, one at a time or a run of them
    // at once in pieces of 64 times `chunk` (each cycle must find the
    // flight-data lock free).
    const size_t chunk = 1 + data[1] % 64;
    data += 2;
    size -= 2;
    const auto lockFree = [](void* context) {
        auto& mutex = static_cast<LinkState*>(context)->flightMutex;
        if (!mutex.try_lock()) std::abort();
        mutex.unlock();
    };
    for (size_t at = 0; at < size;) {
        const char* text = reinterpret_cast<const char*>(data + at);
        if (oneRun) {
            const size_t piece = size - at < 64 * chunk ? size - at : 64 * chunk;
            FeedLineReads(link, text, piece, size - at - piece, lockFree, &link);
            at += piece;
        } else if (lineReads) {
            bool complete = false;
            at += FeedLineRead(link, text, size - at, 0, chunk, complete);
        } else {
            FeedBytes(link, data + at, size - at < chunk ? size - at : chunk);
            at += chunk;
        }
    }
    return 0;
}
