#pragma once
// Text bytes on screen are the data files' 8-bit code page, Windows-1252;
// cairo wants UTF-8 and stops drawing for good on one invalid sequence, so
// every text is converted on its way to the rasteriser.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of one Windows-1252 byte. The five codes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// of the same value, as Windows does.
char32_t Windows1252ToUnicode(unsigned char byte);

// Converts up to the first NUL byte. Always valid UTF-8.
std::string Windows1252ToUtf8(std::string_view text);

// The same into a caller's buffer, without allocating: writes at most
// capacity - 1 bytes plus a terminating NUL, never a partial character, and
// returns the bytes written (excluding the NUL).
size_t Windows1252ToUtf8(std::string_view text, char* out, size_t capacity);

// A converted text that lives on the stack for short strings.
class Utf8Text {
public:
    explicit Utf8Text(std::string_view windows1252);
    const char* c_str() const { return long_.empty() ? short_ : long_.c_str(); }
    size_t size() const { return size_; }

private:
    static constexpr size_t kShort = 3 * 128 + 1;
    char short_[kShort];
    std::string long_;
    size_t size_ = 0;
};

}  // namespace platform
