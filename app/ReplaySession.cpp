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
    // Every read of kReadSize bytes or fewer ends at its LF, so running the
    // cycle right after the line that completes it is what feeding the reads
    // one by one does.
    FeedLineReads(
        app_->link, bytes.data(), bytes.size(), padding,
        [](void* session) { static_cast<ReplaySession*>(session)->RunCycle(); }, this);
}

void ReplaySession::RunCycle() {
    AppState& app = *app_;
    // Time-dependent parts of the cycle (the circling test) see the fix's time.
    const int64_t fixMs = SecondsOfDay(ReadFlightData(app.link).utc) * int64_t{1000};
    clock_.SetUtcEpochMs(fixMs);
    OnNewData(app);
    observer_.OnCycle(++cycles_, app);
}
