// A kept .CAI log image over arbitrary bytes: the header and section checks,
// then the conversion to IGC of whatever passed them. The first byte picks a
// start with a plausible header so the fuzzer reaches the conversion soon.
#include <cstddef>
#include <cstdint>
#include <string>

#include "logger/IgcConversion.h"
#include "logger/LogImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string file;
    if (data[0] & 1) {
        // A header announcing a log of the bytes that follow the signature.
        const size_t rest = size - 1;
        const size_t log = rest > 365 + 2 * 43 ? rest - 365 - 2 * 43 : 0;
        file = "C00A,0,EM,0,PILOT," + std::to_string(log / 22) + ",0,100,64," + std::to_string(log) + "," +
               std::to_string(log + 169) + "," + std::to_string(log + 164) + ",100,69,32,43,2,0|";
        file.resize(100, '\0');
    }
    file.append(reinterpret_cast<const char*>(data + 1), size - 1);
    LogImage image;
    std::string error;
    if (ReadLogImage(file, image, error)) (void)ConvertLogToIgc(image);
    return 0;
}
