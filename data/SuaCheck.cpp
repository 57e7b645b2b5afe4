/*
 * Walks every point of every loaded area and formats a text for each damaged longitude; a later
 * bad point replaces the earlier text, so only the last one is returned.
 */
#include "data/SuaCheck.h"

#include <cmath>
#include <cstdio>

#include "data/SuaDb.h"

std::optional<std::string> CheckSuaLongitudes(const SuaDb& sua, const std::string& fileName) {
    std::optional<std::string> report;
    for (int a = 0; a < sua.count; ++a) {
        const SuaArea& area = sua.areas[a];
        for (int p = 0; p < area.pointCount; ++p) {
            float lon = area.lon[p];
            // Not-a-number compares false both ways: damaged too.
            bool sound = lon >= -181.0f && lon <= 181.0f && std::trunc(lon) >= -180 && std::trunc(lon) <= 180;
            // 180.5 passes, its whole degrees being 180; 181.0 fails.
            if (sound) continue;
            char text[256];
            std::snprintf(text, sizeof text, "%f, %d, %d, %s, %s", static_cast<double>(lon), a, p, area.name,
                          fileName.c_str());
            report = text;
        }
    }
    return report;
}
