#include "app/MainWindow.h"

#include "platform/MessageLoop.h"
#include "platform/Window.h"

namespace {

StartChoices& Choices() {
    static StartChoices choices;
    return choices;
}

void Paint() { platform::ScreenBitmap().Fill(0xFFFFFF); }

}  // namespace

void SetStartChoices(const StartChoices& choices) { Choices() = choices; }
const StartChoices& GetStartChoices() { return Choices(); }

platform::LResult MainWindowProcedure(platform::WindowHandle, platform::MessageId message, platform::WParam,
                                      platform::LParam) {
    switch (message) {
        case platform::kMsgPaint:
            Paint();
            return 0;
        case platform::kMsgClose:
            platform::DestroyMainWindow();
            return 0;
        case platform::kMsgDestroy:
            platform::PostQuit(0);
            return 0;
        default:
            return 0;
    }
}
