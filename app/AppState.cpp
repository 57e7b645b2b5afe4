#include "app/AppState.h"

// The components take their defaults as they are built; the configuration
// store reads the saved settings over the field defaults afterwards.
AppState::AppState() {
    task::InitTask(*task);
    instrument.SetTaskTransfer(&declarations);
}

void SetEquipmentType(AppState& app, EquipmentType type) {
    app.settings.EquipmentType = static_cast<char>(type);
    app.link.equipment.store(type);
}
