#pragma once
// The listener's half of a declaration: the GPS-NAV task list and the
// declare line with their read-backs. The user-interface half (DeclareTask)
// fills in what was declared before it sets the link's event; the listener
// copies it under a short lock when it runs, so a second declaration begun
// meanwhile never changes what the running one checks against.
#include <array>
#include <mutex>
#include <vector>

#include "link/TaskTransfer.h"
#include "logger/DeclarationLines.h"
#include "logger/DeclarationReadBack.h"

class DeclarationTransfer final : public TaskTransfer {
public:
    // What a GPS-NAV declaration sends: the task list and each point's position.
    void SetGpsNavDeclaration(const LoggerTaskList& list,
                              const std::array<DeclaredPosition, kGpsNavDeclarationSlots>& positions);
    // The coordinate parts each "D," line of a CAI-302 carried.
    void SetCaiPoints(const std::vector<CaiDeclaredPoint>& sent);
    LoggerTaskList TaskList() const;

    bool SendTaskList(SerialPort& port, uint8_t task) override;
    bool VerifyTaskList(SerialPort& port, uint8_t task) override;
    bool SendDeclaration(SerialPort& port, uint8_t number) override;
    // The GPS-NAV or the CAI-302 check, by the number last declared.
    bool VerifyDeclaration(SerialPort& port) override;

    bool VerifyGpsNavDeclaration(SerialPort& port);
    bool VerifyCaiDeclaration(SerialPort& port);

private:
    mutable std::mutex mutex_;
    LoggerTaskList taskList_{};
    std::array<DeclaredPosition, kGpsNavDeclarationSlots> positions_{};
    std::vector<CaiDeclaredPoint> caiSent_;
    int declaredNumber_ = kDeclareGpsNav;
};
