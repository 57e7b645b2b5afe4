#pragma once
// The declaration a Cambridge logger answers to "d", decoded, and the checks
// of what it holds against what was declared.
//
// GPS-NAV (short frame of 78 bytes), payload:
//   0-5 declaration date and time (yy mm dd hh mm ss)
//   6.. nine entries of 7 bytes: logger waypoint number (0 empty), latitude
//       and longitude of 3 bytes each: whole degrees, whole minutes plus 128
//       when south or west, hundredths of a minute
// CAI-302 (321 bytes without a frame check, data from byte 5):
//   data 0-5 date and time, 6 number of points (at most 9 taken),
//   points of 20 bytes from data offset 8: latitude and longitude as 32-bit
//   big-endian ten-thousandths of a minute offset by 54,000,000 and
//   108,000,000.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "logger/DeclarationLines.h"

inline constexpr int kGpsNavDeclarationSlots = 9;
// Hundredths of a minute come back: a rounded read-back is within this.
inline constexpr float kGpsNavPositionTolerance = 0.00017f;

struct GpsNavDeclaredEntry {
    int number = 0;
    float latitude = 0;
    float longitude = 0;
};

// The 3-byte angle of a GPS-NAV declaration, in degrees.
float DecodeDeclarationAngle(const uint8_t* bytes);

// The non-empty entries of the payload, in order, in slots 0, 1, 2...; the
// rest stay empty.
std::array<GpsNavDeclaredEntry, kGpsNavDeclarationSlots> DecodeGpsNavDeclaration(const uint8_t* payload);

struct DeclaredPosition {
    float latitude = 0;
    float longitude = 0;
};

// Slot by slot: a position more than the tolerance away fails, else the
// number must be the one sent in the task list.
bool GpsNavDeclarationMatches(const std::array<GpsNavDeclaredEntry, kGpsNavDeclarationSlots>& read,
                              const std::array<DeclaredPosition, kGpsNavDeclarationSlots>& declared,
                              const LoggerTaskList& sent);

struct CaiDeclaredPoint {
    AngleParts latitude, longitude;
};
inline constexpr int kCaiDeclarationReplyLength = 321;
inline constexpr int kCaiDeclarationSlots = 9;

// The points of a whole CAI-302 reply (at most nine).
std::vector<CaiDeclaredPoint> DecodeCaiDeclaration(const uint8_t* reply, int length);

// The message boxes of one mismatching point: text and title.
struct CoordinateFailure {
    std::string text, title;
};
// The four "Coordinate Failed" boxes for every point whose parts differ,
// in point order; a missing or extra point is a failure without boxes.
bool CaiDeclarationMatches(const std::vector<CaiDeclaredPoint>& read, const std::vector<CaiDeclaredPoint>& sent,
                           std::vector<CoordinateFailure>& failures);
