#pragma once
// One decoder per sentence. Each is given a whole captured line (start
// character included) that holds at least the fields it reads, and writes
// FlightData. The dispatch table in SentenceParser.cpp checks the field count,
// so a decoder never meets a missing field.
#include <string_view>

#include "link/FlightData.h"

class RequestOutbox;
struct LinkState;

bool ParseRmc(std::string_view line, FlightData& data);
bool ParseRmb(std::string_view line, FlightData& data);
bool ParseCaid(std::string_view line, FlightData& data);
bool ParseCaic(std::string_view line, FlightData& data);
bool ParsePgcs(std::string_view line, FlightData& data);
bool ParseZan1(std::string_view line, FlightData& data);
bool ParseGga(std::string_view line, FlightData& data);
bool ParseGsa(std::string_view line, FlightData& data);
bool ParseLxwp0(std::string_view line, FlightData& data);
bool ParseLxwp1(std::string_view line, FlightData& data);

// A Cambridge reply ("!w,..."), read twice: the first reading handles !a, !b
// and !d, the second !f, !g, !h and !w and gives the result (1 !f, 5 !h, 8 !w,
// 0 otherwise). A result of 1, 5 or 8 marks the instrument's values current.
// Request lines (the answer to !d) are added to `outbox`.
int HandleReply(LinkState& link, std::string_view line, FlightData& data, RequestOutbox& outbox);
