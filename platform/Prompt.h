#pragma once
// How lower floors tell the pilot something: a message box with fixed text and
// title. The message kit of the screens installs the real handler; tools that
// run without a window install one that prints and answers No.
#include <functional>
#include <string>

namespace platform {

enum class PromptStyle { Ok, YesNo };

// Answers as a message box does: 0 for OK, 6 yes, 7 no, 3 time-out.
inline constexpr int kAnswerOk = 0;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
inline constexpr int kAnswerTimeout = 3;

using PromptHandler = std::function<int(const std::string& text, const std::string& title, PromptStyle style)>;

// Installs `handler` (an empty one restores the default, which prints to
// standard error and answers OK or No).
void InstallPromptHandler(PromptHandler handler);
int ShowPrompt(const std::string& text, const std::string& title, PromptStyle style = PromptStyle::Ok);

}  // namespace platform
