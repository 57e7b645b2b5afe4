/*
 * Holds the map's reference hook and the current notices object as function-local statics. Notices
 * fall back to a silent default, so CurrentDataNotices always returns a usable object.
 */
#include "data/DataExtents.h"
#include "data/DataNotices.h"

// Both are installed and used on the user-interface thread only.
namespace {

MapReferenceHook& Hook() {
    static MapReferenceHook hook;
    return hook;
}

DataNotices*& Notices() {
    static DataNotices silent;
    static DataNotices* current = &silent;
    return current;
}

}  // namespace

void InstallMapReferenceHook(MapReferenceHook hook) { Hook() = std::move(hook); }

void NotifyMapReference(const DataExtents& extents, MapUpdate update) {
    // An empty hook, before the map installs one, is not called.
    if (Hook()) Hook()(extents, update);
}

void InstallDataNotices(DataNotices* notices) {
    static DataNotices silent;
    // Passing null restores the silent notices.
    Notices() = notices ? notices : &silent;
}

DataNotices& CurrentDataNotices() { return *Notices(); }
