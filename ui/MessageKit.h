#pragma once
// The message kit: an OK message that closes itself after 30 s, a yes/no
// question that answers "neither" after 15 s, and a modeless wait notice
// whose text other threads may change by sending it message 1025 with the new
// text (a NUL-terminated Windows-1252 string) as lParam. Everything here runs
// on the user-interface thread; the prompt handler installed by
// InstallMessageKit carries lower floors' questions there from any thread.
#include <span>
#include <string>
#include <string_view>

#include "platform/Message.h"
#include "platform/Prompt.h"

struct MessageKit {
    static constexpr size_t kMaxText = 254;  // longer texts are cut

    std::string message;
    std::string title;
    // The open wait notice's own title: a message box shown meanwhile
    // replaces `title`, and the notice keeps its own when it is replaced.
    std::string waitTitle;
    platform::WindowHandle waitDialog = platform::kNoWindow;  // the open wait notice
};

// The resources' style numbers: 4 asks yes or no, anything else shows OK.
enum class MessageStyle { Ok = 0, YesNo = 4 };

using platform::kAnswerNo;   // 7
using platform::kAnswerOk;   // 0
using platform::kAnswerYes;  // 6
inline constexpr int kAnswerNeither = platform::kAnswerTimeout;  // 3: nobody answered
inline constexpr int kNothingPicked = 10000;

// Controls of the kit's dialogs.
inline constexpr int kMessageTextId = 1019;
inline constexpr int kMessageTitleId = 1038;
inline constexpr int kMessageOkId = 1;
inline constexpr int kYesId = 1005;
inline constexpr int kNoId = 1006;
inline constexpr int kWaitNoticeId = 1146;
inline constexpr int kWaitTextId = 1142;
inline constexpr int kWaitTitleId = 1143;
inline constexpr int kPickOkId = 1005;
inline constexpr int kPickListId = 1000;

// 0 for an OK message; 6 yes, 7 no, 3 when nobody answered.
int ShowMessage(MessageKit& kit, platform::WindowHandle parent, std::string_view message, std::string_view title,
                MessageStyle style);

[[nodiscard]] bool OpenWaitNotice(MessageKit& kit, platform::WindowHandle parent, std::string_view message,
                                  std::string_view title);
void CloseWaitNotice(MessageKit& kit, platform::WindowHandle parent);
// Closes the notice and opens it again with `message` and the same title.
bool ReplaceWaitNotice(MessageKit& kit, platform::WindowHandle parent, std::string_view message);

// The index of the entry touched, or kNothingPicked after "OK".
int PickOne(std::span<const std::string> entries);

// Registers the kit's dialog templates.
void RegisterMessageTemplates();

// Registers the templates and makes the kit the platform's prompt handler and
// the data loader's wait boxes. `kit` must outlive UninstallMessageKit.
void InstallMessageKit(MessageKit& kit);
void UninstallMessageKit();
