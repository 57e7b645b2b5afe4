#pragma once
// Replays a recorded byte stream through the sentence parser and the new-data
// cycle, in-process and at full speed: the tool `vantora replay` and the
// replay regression tests share it.
#include <memory>
#include <string_view>

#include "app/AppState.h"
#include "link/RequestWriter.h"
#include "platform/Clock.h"

struct ReplayOptions {
    LinkMode mode = LinkMode::NmeaOnly;
    EquipmentType equipment = EquipmentType::GenericGps;
    double qnh = 1013.2;
};

class ReplayObserver {
public:
    virtual ~ReplayObserver() = default;
    // A request line the parser wrote to the instrument.
    virtual void OnRequest(std::string_view line) {}
    // A new-data cycle has run (numbered from 1).
    virtual void OnCycle(int cycle, const AppState& app) {}
};

class ReplaySession final : private RequestWriter {
public:
    static constexpr size_t kReadSize = 1023;  // the listener's largest read
    // Bytes after a buffer given to Feed that the parser may look at (never
    // takes): with them it reads whole blocks up to each line's end.
    static constexpr size_t kPadding = 16;

    // Installs a manual clock that follows the replayed fixes' UTC time, for
    // as long as the session lives.
    ReplaySession(const ReplayOptions& options, ReplayObserver& observer);
    ~ReplaySession() override;
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Feeds bytes as serial reads deliver them at the line rate: each read
    // ends at a line end or after kReadSize bytes. Every read that completes
    // a cycle runs the new-data cycle. `padding`: how many bytes after
    // `bytes` may be read (0 or kPadding).
    void Feed(std::string_view bytes, size_t padding = 0);

    AppState& App() { return *app_; }
    int Cycles() const { return cycles_; }

private:
    void WriteRequest(std::string_view line) override;
    void FeedRead(std::string_view read, size_t padding);

    ReplayObserver& observer_;
    platform::Clock& previousClock_;
    platform::ManualClock clock_;
    std::unique_ptr<AppState> app_;
    int cycles_ = 0;
};
