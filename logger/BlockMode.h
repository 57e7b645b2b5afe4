#pragma once
// Binary block mode of a GPS-NAV: a data set read at 57600 baud in chunks of
// up to 1024 data bytes and two check bytes.
#include <cstdint>
#include <functional>
#include <vector>

class SerialPort;
namespace platform {
class AutoResetEvent;
}

// Progress kinds (the lParam of the progress message): the total size at the
// start, the bytes read after each chunk, the end, a time-out.
inline constexpr int kProgressTotal = 3;
inline constexpr int kProgressRead = 4;
inline constexpr int kProgressEnd = 99;
inline constexpr int kProgressTimeout = 98;
// value, kind
using BlockProgress = std::function<void(long value, int kind)>;

// The largest data set taken (a full log memory is far smaller).
inline constexpr long kMaxDataSetSize = 4 * 1024 * 1024;

enum class BlockStartResult { Started, Refused, NoSize };
struct BlockStart {
    BlockStartResult result = BlockStartResult::NoSize;
    long size = 0;
};
// Starts block mode for data set n: a break and upload mode, "b n\r\n", the
// port to 57600 baud when the logger stays silent (three bytes back are a
// refusal), and the size request.
BlockStart StartBlockMode(SerialPort& port, int dataSet);
// Leaves block mode: 0x03 0x1B at 57600 baud, the port back at 4800.
void EndBlockMode(SerialPort& port);

// Reads `size` bytes of a data set whose start and size were fetched
// separately. 1 on success, 253 when a chunk failed three times, 254 when
// `cancel` was set.
int ReadBlocks(SerialPort& port, long size, std::vector<uint8_t>& data, const BlockProgress& progress,
               platform::AutoResetEvent* cancel);

// Reads a whole data set in one call, start and end included. The size, or
// 0 refused, -1 no size or more than 30 s passed, -2 cancelled, -3 a chunk failed.
long ReadDataSet(SerialPort& port, int dataSet, std::vector<uint8_t>& data, const BlockProgress& progress,
                 platform::AutoResetEvent* cancel);
