/*
 * Downloads one Cai302 flight as IGC text. The port is switched to 57600 baud and upload mode
 * entered, then a "b" command asks for the flight. Data blocks are requested with "b N", or "b R"
 * to repeat, until one shorter than the announced size arrives, and then the closing block is
 * fetched. Text gathers in memory and is written only at the end; a failed transfer saves what
 * arrived as a .part file. Progress and errors are shown through the wait notice and prompts.
 */
#include "logger/DownloadCai.h"

#include <algorithm>
#include <cstdio>

#include "data/DataNotices.h"
#include "link/SerialPort.h"
#include "logger/CambridgeLink.h"
#include "logger/FlightDirectory.h"
#include "logger/LogFiles.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

namespace {

constexpr int kTransferBaud = 57600;
constexpr int kLineBaud = 4800;
// Expected long-frame lengths of the start reply and of the closing block.
constexpr int kStartFrameLength = 16;
constexpr int kClosingFrameLength = 214;
constexpr int kBlockRequests = 6;
constexpr int kClosingAttempts = 3;

struct TransferStart {
    int blockSize = 0, blocks = 0;
};

// "b " (64 + i): payload 0 "Y" when accepted, 1-2 block size, 3-4 blocks.
bool StartTransfer(CambridgeLink& link, int index, TransferStart& start) {
    // The flight is named by 64 + its index; index 2 sends "b 66\r".
    const std::string command = "b " + std::to_string(64 + index) + "\r";
    WireReply reply;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // At least 10 bytes are needed to read the acceptance byte at 5 and both 16-bit counts
        // after it.
        if (ExchangeLongFrame(link, command, kStartFrameLength, reply) && reply.count >= 10 && reply.bytes[5] == 'Y') {
            // Example: bytes 0x04, 0x00 give a block size of 1024.
            start.blockSize = reply.bytes[6] << 8 | reply.bytes[7];
            start.blocks = reply.bytes[8] << 8 | reply.bytes[9];
            return true;
        }
    }
    (void)link.TestConnection(1);
    return false;
}

// A block's data (payload 0-1 its length), as text up to a first zero byte.
std::string BlockText(const WireReply& reply, int* length) {
    // The announced length is clamped to the bytes after the 7-byte header, and the copy to zero,
    // so a short reply is not read past its end.
    const int announced = reply.bytes[5] << 8 | reply.bytes[6];
    *length = std::min(announced, reply.count - 7);
    std::string text(reinterpret_cast<const char*>(reply.bytes + 7), static_cast<size_t>(std::max(*length, 0)));
    // Anything from a first zero byte on is cut off.
    return text.substr(0, text.find('\0'));
}

// The closing block with the security record; up to 3 attempts, a single
// ESC after each failure. Empty when it never came.
std::string ReadClosingBlock(CambridgeLink& link) {
    WireReply reply;
    for (int attempt = 0; attempt < kClosingAttempts; ++attempt) {
        if (ExchangeLongFrame(link, "b s\r", kClosingFrameLength, reply) && reply.count >= 7) {
            int length = 0;
            return BlockText(reply, &length);
        }
        (void)link.Exchange("\x1B", 0);
    }
    return {};
}

// The logger back at 4800 baud when it stopped answering half-way: told once
// without waiting for an answer that will not come.
void LeaveTransferSpeed(CambridgeLink& link) {
    (void)link.Exchange("bau 6\r", 0);
    (void)link.Port()->SetBaudRate(kLineBaud);
}

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

}  // namespace

CaiDownload DownloadCaiFlight(CambridgeLink& link, int index) {
    CaiDownload result;
    // The index is checked against the directory count the link holds.
    if (index < 0 || index >= link.flightCount) {
        platform::ShowPrompt("Flight log index out of range", "Error");
        result.result = CaiDownloadResult::OutOfRange;
        return result;
    }
    const std::string folder = FlightsFolder();
    // A missing folder or port returns without any message.
    if (!platform::FolderExists(folder) || !link.Port()) {
        result.result = CaiDownloadResult::NoFolder;  // nowhere to write: stop silently
        return result;
    }
    const std::string name = link.flights[static_cast<size_t>(index)].fileName;
    result.path = Join(folder, name);
    DataNotices& notices = CurrentDataNotices();
    notices.CloseWait();
    notices.OpenWait("Downloading file:\n" + name + "\nTo:\n" + folder, "Transferring File");
    // A failed speed change is reported, but the download still goes on.
    if (link.ConnectAtBaud(kTransferBaud, kLineBaud) == 0) platform::ShowPrompt("Could not change baud", "Error");

    TransferStart start;
    if (!link.ConnectUploadMode() || !StartTransfer(link, index, start)) {
        platform::ShowPrompt("Could not initiate transfer.", "Error");
        LeaveTransferSpeed(link);
        result.result = CaiDownloadResult::Refused;
        return result;
    }
    link.blockNumber = 0;
    std::string text;
    // Each block reply is expected at block size plus 13 bytes, capped at 2048.
    const int expected = std::min(start.blockSize + 13, 2048);
    for (;;) {
        std::string request = "b N\r";
        WireReply reply;
        bool good = false;
        // Up to six requests per block. Each retry re-enters upload mode, and retries switch to "b
        // R" unless the failed reply was under 14 bytes.
        for (int requests = 0; requests < kBlockRequests && !good; ++requests) {
            if (requests > 0) {
                // `reply` still holds the previous failed try here.
                const bool tooShort = reply.count < 14;
                (void)link.ConnectUploadMode();
                if (!tooShort) request = "b R\r";
            }
            good = ExchangeLongFrame(link, request, expected, reply) && reply.count >= 7;
        }
        if (!good) {
            platform::ShowPrompt("Transfer Error (0 0)", "Error");
            (void)link.TestConnection(4);
            LeaveTransferSpeed(link);
            result.bytes = static_cast<long>(text.size());
            // Partial text goes to NAME.part, so an earlier complete file stays untouched; the
            // path then names the .part file.
            if (!text.empty() && platform::WriteFileAtomically(result.path + ".part", text)) result.path += ".part";
            result.result = CaiDownloadResult::TransferError;
            return result;
        }
        int length = 0;
        const std::string data = BlockText(reply, &length);
        // A full-size block means more follow, and a shorter one ends the data. Example: size 1024
        // with blocks 1024, 1024, 300 stops at the third.
        if (length == start.blockSize) {
            ++link.blockNumber;
            char progress[64];
            std::snprintf(progress, sizeof progress, "Reading block %d\nof %d", link.blockNumber, start.blocks);
            notices.CloseWait();
            notices.OpenWait(progress, "Transferring File");
            text += data;
            continue;
        }
        // After the last block the closing block is read, then ConnectAtBaud gets the two speeds
        // in the reverse order of the start.
        const std::string closing = ReadClosingBlock(link);
        (void)link.ConnectAtBaud(kLineBaud, kTransferBaud);
        (void)link.TestConnection(4);
        // An empty closing block still ends the loop; the text is then saved without it.
        text += data + closing;
        break;
    }
    result.bytes = static_cast<long>(text.size());
    notices.CloseWait();
    // The final file is written only here, in one atomic step.
    if (!platform::WriteFileAtomically(result.path, text)) {
        result.result = CaiDownloadResult::NotWritten;
        return result;
    }
    notices.OpenWait("File saved\n" + name, "Transferring File");
    // The "File saved" notice stays up for three seconds.
    platform::SleepMs(3000);
    notices.CloseWait();
    result.result = CaiDownloadResult::Saved;
    return result;
}
