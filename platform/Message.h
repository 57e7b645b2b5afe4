#pragma once
// Window messages: what the user-interface thread hands to a window
// procedure. Every message carries two parameters; pen positions travel in
// the low and high 16 bits of lParam, key codes and typed characters in wParam.
#include <cstdint>

namespace platform {

using WindowHandle = int;
inline constexpr WindowHandle kNoWindow = 0;
inline constexpr WindowHandle kMainWindow = 1;  // the program's one window

using MessageId = uint32_t;
using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;

inline constexpr MessageId kMsgCreate = 0x0001;   // sent once when the window opens
inline constexpr MessageId kMsgDestroy = 0x0002;  // sent while the window is destroyed
inline constexpr MessageId kMsgPaint = 0x000F;    // draw the screen bitmap; one for any number of invalidations
inline constexpr MessageId kMsgClose = 0x0010;    // the pilot (or the script's `quit`) asks to close
inline constexpr MessageId kMsgKeyDown = 0x0100;  // wParam: a Key
inline constexpr MessageId kMsgChar = 0x0102;     // wParam: the typed character as a Windows-1252 byte
inline constexpr MessageId kMsgTimer = 0x0113;    // wParam: the timer's id (StartTimer)
inline constexpr MessageId kMsgPenMove = 0x0200;  // lParam: the point; only while the pen is down
inline constexpr MessageId kMsgPenDown = 0x0201;
inline constexpr MessageId kMsgPenUp = 0x0202;
inline constexpr MessageId kMsgDoubleClick = 0x0203;  // replaces the second pen-down of a double tap
inline constexpr MessageId kMsgUser = 0x0400;
// The program's own messages, sent synchronously by worker threads.
inline constexpr MessageId kMsgNewData = kMsgUser + 1;           // 1025
inline constexpr MessageId kMsgMapReady = kMsgUser + 2;          // 1026
inline constexpr MessageId kMsgTransferState = kMsgUser + 3;     // 1027
inline constexpr MessageId kMsgTransferProgress = kMsgUser + 4;  // 1028

// Key codes of kMsgKeyDown.
enum class Key : WParam {
    Backspace = 0x08,
    Enter = 0x0D,
    Escape = 0x1B,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
};

struct Message {
    WindowHandle target = kMainWindow;
    MessageId id = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

constexpr LParam PointParam(int x, int y) {
    return static_cast<LParam>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}
constexpr int PointX(LParam p) { return static_cast<int16_t>(static_cast<uint32_t>(p) & 0xFFFF); }
constexpr int PointY(LParam p) { return static_cast<int16_t>((static_cast<uint32_t>(p) >> 16) & 0xFFFF); }

inline constexpr bool IsInputMessage(MessageId id) {
    return id == kMsgKeyDown || id == kMsgChar || (id >= kMsgPenMove && id <= kMsgDoubleClick);
}

}  // namespace platform
