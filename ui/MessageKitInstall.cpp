// The kit as the platform's prompt handler and as the data loader's wait boxes.
#include <optional>

#include "data/DataNotices.h"
#include "platform/Dialog.h"
#include "platform/Prompt.h"
#include "ui/MessageKit.h"

using namespace platform;

namespace {

// Adapts the data loader's notice calls to the kit, always parented to the main window.
class KitNotices final : public DataNotices {
public:
    explicit KitNotices(MessageKit& kit) : kit_(kit) {}

    void OpenWait(const std::string& text, const std::string& title) override {
        (void)OpenWaitNotice(kit_, kMainWindow, text, title);
    }
    void CloseWait() override { CloseWaitNotice(kit_, kMainWindow); }
    // The notice is held only if it opened; closing it afterwards does nothing when none is open.
    void ShowTimedWait(const std::string& text, const std::string& title, int holdMs) override {
        if (OpenWaitNotice(kit_, kMainWindow, text, title)) PauseWithDialogs(holdMs);
        CloseWaitNotice(kit_, kMainWindow);
    }
    void ShowScreenText(const std::string& text, int holdMs) override {
        platform::ShowScreenText(text, {20, 60, 220, 260}, holdMs);
    }

private:
    MessageKit& kit_;
};

// One adapter lives in a function-local static. It is optional so that it can be built around the
// kit's reference and destroyed on uninstall.
std::optional<KitNotices>& Installed() {
    static std::optional<KitNotices> notices;
    return notices;
}

}  // namespace

void InstallMessageKit(MessageKit& kit) {
    RegisterMessageTemplates();
    InstallDialogEngine();
    InstallPromptHandler([&kit](const std::string& text, const std::string& title, PromptStyle style) -> int {
        bool question = style == PromptStyle::YesNo;
        // Lower floors may ask from a worker thread; dialogs run on the UI thread.
        LResult answer = RunOnUiThread([&]() -> LResult {
            return ShowMessage(kit, kMainWindow, text, title, question ? MessageStyle::YesNo : MessageStyle::Ok);
        });
        // An OK message always answers OK.
        if (!question) return kAnswerOk;
        // Any answer other than yes or no becomes "neither".
        return answer == kAnswerYes || answer == kAnswerNo ? static_cast<int>(answer) : kAnswerNeither;
    });
    // The loader is detached before the adapter is replaced, so it never points at an adapter that
    // emplace is destroying.
    InstallDataNotices(nullptr);
    Installed().emplace(kit);
    InstallDataNotices(&*Installed());
}

void UninstallMessageKit() {
    // Both handlers are detached before the adapter is destroyed.
    InstallPromptHandler(nullptr);
    InstallDataNotices(nullptr);
    Installed().reset();
}
