/*
 * Serialises the recorded paint and the screen state's flags into one JSON string by plain
 * appending. Each recorded item becomes an object with its kind name, its rectangle and its
 * JSON-quoted title and value. Then come the dropped count and a flags object that holds the
 * booleans and the two picked indexes.
 */
#include "ui/ScreenJson.h"

#include <cstdio>

#include "platform/Script.h"

namespace {

void AppendFlag(std::string& out, const char* name, bool value) {
    out += '"';
    out += name;
    // Every flag ends with a comma, so the key written after the last flag must not start with
    // one.
    out += value ? "\":true," : "\":false,";
}

}  // namespace

std::string ScreenJson(const ScreenRecord& record, const ScreenState& state) {
    std::string out = "{\"items\":[";
    bool first = true;
    for (const DrawnItem& item : record) {
        if (!first) out += ',';
        first = false;
        // Four ints need at most 44 characters, plus five brackets and commas and the terminator,
        // well within 64.
        char rect[64];
        // The rectangle is written as an array in left, top, right, bottom order.
        std::snprintf(rect, sizeof rect, "[%d,%d,%d,%d]", item.rect.left, item.rect.top, item.rect.right,
                      item.rect.bottom);
        out += "{\"kind\":\"";
        out += DrawnKindName(item.kind);
        out += "\",\"rect\":";
        out += rect;
        out += ",\"title\":" + platform::JsonQuoted(item.title);
        out += ",\"value\":" + platform::JsonQuoted(item.value) + '}';
    }
    out += "],\"dropped\":" + std::to_string(record.Dropped()) + ",\"flags\":{";
    AppendFlag(out, "positionPageShown", state.positionPageShown);
    AppendFlag(out, "mcAdjustShown", state.mcAdjustShown);
    AppendFlag(out, "zoomButtonsShown", state.zoomButtonsShown);
    AppendFlag(out, "windPageShown", state.windPageShown);
    AppendFlag(out, "headwindShown", state.headwindShown);
    AppendFlag(out, "ballastPageShown", state.ballastPageShown);
    AppendFlag(out, "taskListShown", state.taskListShown);
    AppendFlag(out, "statsPageShown", state.statsPageShown);
    AppendFlag(out, "startButtonShown", state.startButtonShown);
    AppendFlag(out, "finishButtonShown", state.finishButtonShown);
    AppendFlag(out, "goToShown", state.goToShown);
    AppendFlag(out, "anyShutOff", state.anyShutOff);
    // A picked index is -1 when nothing is picked, so the output then reads "pickedWaypoint":-1.
    out += "\"pickedWaypoint\":" + std::to_string(state.pickedWaypoint);
    out += ",\"pickedSua\":" + std::to_string(state.pickedSua) + "}}";
    return out;
}
