#include "app/ReplaySession.h"

#include "app/NewDataCycle.h"
#include "link/SentenceParser.h"

ReplaySession::ReplaySession(const ReplayOptions& options, ReplayObserver& observer)
    : observer_(observer), previousClock_(platform::ProgramClock()), app_(std::make_unique<AppState>()) {
    platform::InstallClock(&clock_);
    AppState& app = *app_;
    app.initialising = false;
    app.link.mode.store(options.mode);
    app.enableLevel = static_cast<int>(options.mode);
    SetEquipmentType(app, options.equipment);
    app.kollsman = options.qnh;
    app.link.writer = this;
}

ReplaySession::~ReplaySession() { platform::InstallClock(&previousClock_); }

void ReplaySession::WriteRequest(std::string_view line) { observer_.OnRequest(line); }

void ReplaySession::Feed(std::string_view bytes, size_t padding) {
    while (!bytes.empty()) {
        size_t n = bytes.find('\n');
        n = n == std::string_view::npos ? bytes.size() : n + 1;
        if (n > kReadSize) n = kReadSize;
        FeedRead(bytes.substr(0, n), bytes.size() - n + padding);
        bytes.remove_prefix(n);
    }
}

void ReplaySession::FeedRead(std::string_view read, size_t padding) {
    AppState& app = *app_;
    if (!FeedBytes(app.link, read.data(), read.size(), padding)) return;
    // Time-dependent parts of the cycle (the circling test) see the fix's time.
    const int64_t fixMs = SecondsOfDay(ReadFlightData(app.link).utc) * int64_t{1000};
    clock_.SetUtcEpochMs(fixMs);
    OnNewData(app);
    observer_.OnCycle(++cycles_, app);
}
