#pragma once
// The "WAITDIALOG" of the waypoint transfers: a title line and a status
// line. The exchange starts from a 50 ms timer, once the dialog shows, and
// runs on the user-interface thread; the dialog closes when it ends.
#include <functional>
#include <string>

#include "logger/LoggerWaypoints.h"

inline constexpr int kWaitTitleId = 1001;
inline constexpr int kWaitStatusId = 1002;

void RegisterWaitDialogTemplate();
// Runs `work` inside the dialog (or directly when no dialog can open).
void RunWaitDialog(const std::function<void(const TransferStatus& status)>& work);
// A notice on the main screen for 3.5 s.
void ShowTransferNotice(const std::string& title, const std::string& text);
