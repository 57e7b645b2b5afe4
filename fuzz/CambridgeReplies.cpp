// A logger's bytes: the input is what the logger answers, read by the frame
// checks and by the command-mode exchanges that take replies from it (record
// queries, the status query, the baud search, the block-mode reader). The
// first byte picks the exchange; the protocol's pauses cost nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/ScriptedLogger.h"
#include "logger/BlockMode.h"
#include "logger/CambridgeCommands.h"
#include "logger/CambridgeFrames.h"
#include "logger/CambridgeLink.h"
#include "platform/Prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        fuzzing::InstallInstantClock();
        platform::InstallPromptHandler(
            [](const std::string&, const std::string&, platform::PromptStyle) { return platform::kAnswerOk; });
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    const uint8_t pick = data[0];
    ++data;
    --size;
    const int length = static_cast<int>(size);
    (void)CheckShortReply(data, length, "w\r", 1);
    (void)CheckLongReply(data, length, "b 196\r");
    if (size >= 2) (void)CheckBlock(data, length - 2, data[size - 2], data[size - 1]);

    auto port = fuzzing::PortOn(data, size);
    switch (pick % 5) {
    case 0: {
        static constexpr char kLetters[] = "cdtwx";
        WireReply reply;
        const auto declaration = (pick & 0x80) ? DeclarationReply::Cai302 : DeclarationReply::GpsNav;
        (void)QueryRecord(*port, kLetters[(pick >> 3) % 5], reply, declaration);
        break;
    }
    case 1: {
        CambridgeLink link;
        link.SetPort(port.get());
        (void)link.QueryStatus();
        (void)link.ConnectAtBaud(57600, 4800);
        break;
    }
    case 2: {
        std::vector<uint8_t> set;
        (void)ReadDataSet(*port, 130, set, nullptr, nullptr);
        break;
    }
    case 3: {
        const BlockStart start = StartBlockMode(*port, 99);
        if (start.result == BlockStartResult::Started) {
            std::vector<uint8_t> set;
            (void)ReadBlocks(*port, start.size, set, nullptr, nullptr);
        }
        EndBlockMode(*port);
        break;
    }
    default:
        (void)SendLine(*port, "C,1,4730000N,00815000E,WP1         \r\n", LinePauses::AroundBreak);
        (void)EnterUploadMode(*port);
        break;
    }
    return 0;
}
