#pragma once
// One decoder per sentence. Each is given the fields of a whole captured line
// (start character included) that holds at least the fields it reads, and
// writes FlightData. The dispatch table in SentenceParser.cpp checks the field count,
// so a decoder never meets a missing field.
#include <string_view>

#include "link/FlightData.h"

class RequestOutbox;
class SentenceFields;
struct LinkState;

bool ParseRmc(const SentenceFields& fields, FlightData& data);
bool ParseRmb(const SentenceFields& fields, FlightData& data);
bool ParseCaid(const SentenceFields& fields, FlightData& data);
bool ParseCaic(const SentenceFields& fields, FlightData& data);
bool ParsePgcs(const SentenceFields& fields, FlightData& data);
bool ParseZan1(const SentenceFields& fields, FlightData& data);
bool ParseGga(const SentenceFields& fields, FlightData& data);
bool ParseGsa(const SentenceFields& fields, FlightData& data);
bool ParseLxwp0(const SentenceFields& fields, FlightData& data);
bool ParseLxwp1(const SentenceFields& fields, FlightData& data);

// A Cambridge reply ("!w,..."), read twice: the first reading handles !a, !b
// and !d, the second !f, !g, !h and !w and gives the result (1 !f, 5 !h, 8 !w,
// 0 otherwise). A result of 1, 5 or 8 marks the instrument's values current.
// Request lines (the answer to !d) are added to `outbox`.
int HandleReply(LinkState& link, std::string_view line, FlightData& data, RequestOutbox& outbox);
// The same with the reply's fields already split.
int HandleReply(LinkState& link, const SentenceFields& fields, FlightData& data, RequestOutbox& outbox);
