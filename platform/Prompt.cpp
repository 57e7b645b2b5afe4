/*
 * Keeps one process-wide prompt handler behind a mutex. ShowPrompt copies the handler out under
 * the lock and calls it after releasing the lock, so a running handler never blocks
 * InstallPromptHandler. With no handler installed, it prints "title: text" and answers No for
 * YesNo, OK otherwise.
 */
#include "platform/Prompt.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex handlerMutex;
PromptHandler& Handler() {
    static PromptHandler handler;
    return handler;
}

}  // namespace

void InstallPromptHandler(PromptHandler handler) {
    std::lock_guard lock(handlerMutex);
    Handler() = std::move(handler);
}

int ShowPrompt(const std::string& text, const std::string& title, PromptStyle style) {
    PromptHandler handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = Handler();
    }
    if (handler) return handler(text, title, style);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return style == PromptStyle::YesNo ? kAnswerNo : kAnswerOk;
}

}  // namespace platform
