// HandleReply: the exclamation-mark replies of Cambridge instruments.
#include "link/LinkState.h"
#include "link/NmeaNumbers.h"
#include "link/RequestOutbox.h"
#include "link/RequestSchedule.h"
#include "link/SentenceFields.h"
#include "link/SentenceDecoders.h"

namespace {

constexpr int kResultF = 1;
constexpr int kResultA = 4;
constexpr int kResultH = 5;
constexpr int kResultB = 6;
constexpr int kResultD = 7;
constexpr int kResultW = 8;

float Hundredths(std::string_view field) { return static_cast<float>(ParseInt(field)) / 100.0f; }
float Tenths(std::string_view field) { return static_cast<float>(ParseInt(field)) / 10.0f; }
// Varios are sent offset by 200 hundredths so that they are never negative.
float OffsetVario(std::string_view field) { return static_cast<float>((ParseInt(field) - 200.0) / 100.0); }
float Headwind(std::string_view field) { return Tenths(field) - 50.0f; }
uint8_t Byte(std::string_view field) { return static_cast<uint8_t>(ParseInt(field)); }

// A flag set by every reply is written only when it changes: a store shared
// with other threads costs a full barrier, and every second brings a reply.
void SetOnce(std::atomic<bool>& flag) {
    if (!flag.load(std::memory_order_relaxed)) flag.store(true);
}

// "!a12": the number right after the two letters. Without one the line is
// too short to mean anything.
bool NumberAfterLetter(std::string_view line, int& n) {
    std::string_view rest = line.substr(2);
    const size_t digit = !rest.empty() && (rest[0] == '+' || rest[0] == '-') ? 1 : 0;
    if (rest.size() <= digit || rest[digit] < '0' || rest[digit] > '9') return false;
    n = ParseInt(rest);
    return true;
}

// !a<n>          instrument's destination waypoint
// !b<n>          n = task * 256 + leg
// !d             answered once with "!d" CR, then ignored once, and so on
int FirstReading(LinkState& link, std::string_view line, FlightData& data, RequestOutbox& outbox) {
    int n = 0;
    switch (line[1]) {
    case 'a':
        if (!NumberAfterLetter(line, n)) return 0;
        data.destinationNumber = n;
        ConfirmPendingWaypoint(link, data);
        return kResultA;
    case 'b':
        if (!NumberAfterLetter(line, n)) return 0;
        data.instrumentTask = static_cast<uint8_t>(static_cast<unsigned>(n) >> 8);
        data.instrumentLeg = static_cast<uint8_t>(static_cast<unsigned>(n) & 0xFF);
        ConfirmPendingTaskLeg(link, data);
        return kResultB;
    case 'd':
        if (!link.dReplyAnswered.load()) {
            outbox.Add("!d", "\r");
            link.dReplyAnswered.store(true);
        } else {
            link.dReplyAnswered.store(false);
        }
        return kResultD;
    default:
        return 0;
    }
}

// !f,tas,ias,vario,avgvario,netto,alt,oat,accel,status*cs   (hundredths; alt in m + 1000)
//    1   2   3     4        5     6   7   8     9
void ReadF(const SentenceFields& f, InstrumentValues& v) {
    v.trueAirspeed = Hundredths(f[1]);
    v.indicatedAirspeed = Hundredths(f[2]);
    v.vario = Hundredths(f[3]);
    v.averageVario = Hundredths(f[4]);
    v.nettoVario = Hundredths(f[5]);
    v.instrumentAltitude = ParseInt(f[6]);
    v.outsideAirTemperature = ParseInt(f[7]);
    v.acceleration = Hundredths(f[8]);
    v.status = Byte(f[9]);
}

// !g,mc,ballast,bugs*cs   McCready in tenths of a knot, bugs in percent
//    1  2       3
void ReadG(const SentenceFields& f, InstrumentValues& v) {
    v.mcCready = Byte(f[1]);
    v.ballast = Byte(f[2]);
    v.bugs = Byte(f[3]);
}

// !h,winddir,windspeed,-,-,-,-,headwind*cs   speed in tenths; headwind in tenths + 50
//    1       2                 7
void ReadH(const SentenceFields& f, InstrumentValues& v) {
    v.windDirection = ParseInt(f[1]);
    v.windSpeed = Tenths(f[2]);
    v.headwind = Headwind(f[7]);
}

// !w,winddir,windspeed,-,headwind,alt,-,tas,vario,avgvario,netto,mc,ballast,bugs*cs
//    1       2           4        5     7   8     9        10    11 12      13
// Varios offset by 200 hundredths.
void ReadW(const SentenceFields& f, InstrumentValues& v) {
    v.windDirection = ParseInt(f[1]);
    v.windSpeed = Tenths(f[2]);
    v.headwind = Headwind(f[4]);
    v.instrumentAltitude = ParseInt(f[5]);
    v.trueAirspeed = Hundredths(f[7]);
    v.vario = OffsetVario(f[8]);
    v.averageVario = OffsetVario(f[9]);
    v.nettoVario = OffsetVario(f[10]);
    v.mcCready = Byte(f[11]);
    v.ballast = Byte(f[12]);
    v.bugs = Byte(f[13]);
}

struct ReplyRule {
    char letter;
    int minFields;
    void (*read)(const SentenceFields&, InstrumentValues&);
    int result;
};

constexpr ReplyRule kReplyRules[] = {
    {'f', 9, ReadF, kResultF},
    {'g', 3, ReadG, 0},
    {'h', 7, ReadH, kResultH},
    {'w', 13, ReadW, kResultW},
};

int SecondReading(LinkState& link, const SentenceFields& f, FlightData& data) {
    const std::string_view line = f.Line();
    for (const ReplyRule& rule : kReplyRules) {
        if (line[1] != rule.letter) continue;
        // A reply with too few fields changes nothing.
        if (f.Count() < rule.minFields) return 0;
        // A configured CAI-302 delivers its settings in !w only.
        if (rule.letter == 'g' && link.equipment.load() == EquipmentType::Cai302) return 0;
        rule.read(f, data.instrument);
        if (rule.letter == 'w') SetOnce(link.wReplySeen);
        return rule.result;
    }
    return 0;
}

}  // namespace

int HandleReply(LinkState& link, std::string_view line, FlightData& data, RequestOutbox& outbox) {
    return HandleReply(link, SentenceFields(line), data, outbox);
}

int HandleReply(LinkState& link, const SentenceFields& fields, FlightData& data, RequestOutbox& outbox) {
    const std::string_view line = fields.Line();
    if (line.size() < 2) return 0;
    FirstReading(link, line, data, outbox);
    const int result = SecondReading(link, fields, data);
    if (result == kResultF || result == kResultH || result == kResultW) {
        FramerState& f = link.framer;
        f.replyAge = 0;
        f.pollF = result != kResultW;
        SetOnce(link.valuesCurrent);
    }
    return result;
}
