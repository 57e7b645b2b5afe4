// Dialogs made from templates, their stack, modal runs and the hooks into the
// window's loop.
#include <algorithm>
#include <map>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/DialogState.h"
#include "platform/MessageLoop.h"
#include "platform/MessageLoopState.h"
#include "platform/Script.h"
#include "platform/Window.h"

namespace platform {
namespace {

// A handle no window gets: the engine's own messages (work run for another
// thread, pauses) go to it.
constexpr WindowHandle kEngineHandle = 0x7FFF0000;
// Message id that DispatchToDialog treats as "call the function whose address is in lParam";
// RunOnUiThread is the sender.
constexpr MessageId kMsgRunWork = kMsgUser + 0x300;

// Templates are keyed by number when the key's number is zero or more, and by name otherwise, so a
// number and a name never collide.
struct Templates {
    std::map<std::string, DialogTemplate> byName;
    std::map<int, DialogTemplate> byNumber;
};

// A function-local static, so the store exists on first use whenever templates are registered.
Templates& TemplateStore() {
    static Templates store;
    return store;
}

// Window dispatcher set by InstallHooks: engine-handle messages are handled here, every other
// message goes to the open dialog with that handle, and a handle with no open dialog yields 0.
LResult DispatchToDialog(const Message& message) {
    if (message.target == kEngineHandle) {
        if (message.id == kMsgRunWork && message.lParam != 0) {
            // The lParam is the address RunOnUiThread sent; the function's own result becomes the
            // message result.
            return (*reinterpret_cast<const std::function<LResult()>*>(message.lParam))();
        }
        return 0;  // pause timers only wake the loop
    }
    DialogState* dialog = FindDialog(message.target);
    if (!dialog) return 0;
    return CallProcedure(*dialog, message.id, message.wParam, message.lParam);
}

// Every hook is set again on each call; InstallDialogEngine and PauseWithDialogs both call this.
void InstallHooks() {
    SetWindowDispatcher(DispatchToDialog);
    // RouteInput's bool is the filter's answer; it returns true for every message while a dialog
    // is open.
    SetInputFilter([](const Message& message) { return RouteInput(message); });
    SetOverlayPainter([](Bitmap& screen) { PaintDialogs(screen); });
    SetUnderlayPainter([](Bitmap& screen) { PutBackUnderDialogs(screen); });
}

// A control starts enabled unless its template style carries kStyleDisabled; other runtime fields
// keep their defaults.
ControlState MakeControl(const ControlTemplate& t) {
    ControlState c;
    c.id = t.id;
    c.kind = t.kind;
    c.text = t.text;
    c.rect = t.rect;
    c.style = t.style;
    c.enabled = (t.style & kStyleDisabled) == 0;
    return c;
}

// Builds the dialog's state from a template, puts it on top of the stack and asks for a repaint;
// the returned pointer stays valid until Bury moves it out and the graveyard is cleared.
DialogState* Open(const DialogTemplate& t, DialogProcedure procedure, bool modal) {
    InstallDialogEngine();
    auto dialog = std::make_unique<DialogState>();
    dialog->handle = NewWindowHandle();
    dialog->caption = t.caption;
    dialog->rect = t.rect;
    dialog->procedure = std::move(procedure);
    dialog->modal = modal;
    for (const ControlTemplate& c : t.controls) {
        dialog->controls.push_back(MakeControl(c));
        // Focus goes to the first edit box in template order; with none, focus keeps its initial
        // value and Type ignores keys.
        if (c.kind == ControlKind::Edit && dialog->focus < 0) {
            dialog->focus = static_cast<int>(dialog->controls.size()) - 1;
        }
    }
    DialogState* raw = dialog.get();
    // The newest dialog is last in `open`, so it is the one TopDialog returns and RouteInput
    // feeds.
    Engine().open.push_back(std::move(dialog));
    Invalidate();
    return raw;
}

// Takes a dialog off the stack: its loop timers are dropped, a pen capture on it is detached, and
// the picture under it is restored and repainted.
void Bury(WindowHandle handle) {
    DialogEngine& engine = Engine();
    auto it = std::find_if(engine.open.begin(), engine.open.end(),
                           [&](const auto& d) { return d->handle == handle; });
    if (it == engine.open.end()) return;
    // Dropping them here means no timer fires for the handle after it is gone.
    std::erase_if(Loop().timers, [&](const LoopTimer& t) { return t.window == handle; });
    if (engine.pen.dialog == handle) {
        // The pen's release still belongs to the closed dialog.
        engine.pen.dialog = kNoWindow;
        // `active` stays set, so the coming release is still swallowed by RouteInput instead of
        // reaching the main window.
        engine.pen.control = -1;
    }
    // A procedure of this dialog may still be running: keep it alive till then.
    engine.graveyard.push_back(std::move(*it));
    engine.open.erase(it);
    // With no procedure on the stack, nothing can still refer to the buried state, so it is freed
    // at once.
    if (engine.procedureDepth == 0) engine.graveyard.clear();
    RestoreUnderDialogs();
    Invalidate();
}

}  // namespace

DialogEngine& Engine() {
    static DialogEngine engine;
    return engine;
}

// One pixel of frame, plus the title bar when there is a caption: a dialog at (10, 20) with a
// caption has its client origin at (11, 21 + kTitleBarHeight).
Point DialogState::ClientOrigin() const {
    return {rect.left + 1, rect.top + 1 + (caption.empty() ? 0 : kTitleBarHeight)};
}

Rect DialogState::ClientRect() const {
    Point o = ClientOrigin();
    return {o.x, o.y, rect.right - 1, rect.bottom - 1};
}

ControlState* DialogState::Find(int id) {
    for (ControlState& c : controls) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

DialogState* FindDialog(WindowHandle handle) {
    for (auto& d : Engine().open) {
        if (d->handle == handle) return d.get();
    }
    return nullptr;
}

ControlState* FindControl(WindowHandle dialog, int id) {
    DialogState* d = FindDialog(dialog);
    return d ? d->Find(id) : nullptr;
}

// A dialog without a procedure answers 0 to everything.
LResult CallProcedure(DialogState& dialog, MessageId message, WParam wParam, LParam lParam) {
    if (!dialog.procedure) return 0;
    DialogEngine& engine = Engine();
    // The procedure lives in `dialog`, which stays in the graveyard while it runs.
    ++engine.procedureDepth;
    LResult result = dialog.procedure(dialog.handle, message, wParam, lParam);
    // The outermost procedure call to return frees dialogs buried during it, including the one
    // that just ran.
    if (--engine.procedureDepth == 0) engine.graveyard.clear();
    return result;
}

void Notify(DialogState& dialog, const ControlState& control, Notification code) {
    CallProcedure(dialog, kMsgCommand, CommandParam(control.id, code), control.id);
}

void Scroll(DialogState& dialog, const ControlState& control, ScrollCode code, int position) {
    // Position in the high 16 bits, code in the low ones: position 5 gives 0x00050000 | code; a
    // negative position keeps only its low 16 bits.
    WParam w = static_cast<WParam>((static_cast<uint32_t>(position & 0xFFFF) << 16) | code);
    CallProcedure(dialog, kMsgVScroll, w, control.id);
}

void RegisterDialogTemplate(const DialogName& key, DialogTemplate dialog) {
    // A later registration under the same key replaces the earlier template.
    if (key.number >= 0) {
        TemplateStore().byNumber[key.number] = std::move(dialog);
    } else {
        TemplateStore().byName[key.name] = std::move(dialog);
    }
}

const DialogTemplate* FindDialogTemplate(const DialogName& key) {
    Templates& store = TemplateStore();
    if (key.number >= 0) {
        auto it = store.byNumber.find(key.number);
        return it == store.byNumber.end() ? nullptr : &it->second;
    }
    auto it = store.byName.find(key.name);
    return it == store.byName.end() ? nullptr : &it->second;
}

// Returns -1 when no template matches the key.
int RunDialog(const DialogName& key, WindowHandle parent, DialogProcedure procedure, LParam initParam) {
    const DialogTemplate* t = FindDialogTemplate(key);
    return t ? RunDialog(*t, parent, std::move(procedure), initParam) : -1;
}

int RunDialog(const DialogTemplate& t, WindowHandle, DialogProcedure procedure, LParam initParam) {
    // Only the handle is kept past this point: the procedure may destroy the dialog, and the
    // pointer would then refer to a buried state.
    DialogState* dialog = Open(t, std::move(procedure), true);
    WindowHandle handle = dialog->handle;
    CallProcedure(*dialog, kMsgInitDialog, 0, initParam);
    // The nested loop runs while the dialog is open and not ended; EndDialog sets `ended`,
    // DestroyDialog removes it.
    RunNestedLoop([handle] {
        DialogState* d = FindDialog(handle);
        return d && !d->ended;
    });
    DialogState* d = FindDialog(handle);
    // A dialog that was destroyed instead of ended reports -1.
    int result = d && d->ended ? d->result : -1;
    Bury(handle);
    return result;
}

WindowHandle CreateDialog(const DialogName& key, WindowHandle parent, DialogProcedure procedure, LParam initParam) {
    const DialogTemplate* t = FindDialogTemplate(key);
    return t ? CreateDialog(*t, parent, std::move(procedure), initParam) : kNoWindow;
}

WindowHandle CreateDialog(const DialogTemplate& t, WindowHandle, DialogProcedure procedure, LParam initParam) {
    DialogState* dialog = Open(t, std::move(procedure), false);
    WindowHandle handle = dialog->handle;
    CallProcedure(*dialog, kMsgInitDialog, 0, initParam);
    // An init procedure that destroys its own dialog makes the call return kNoWindow.
    return IsDialog(handle) ? handle : kNoWindow;
}

void EndDialog(WindowHandle handle, int result) {
    DialogState* dialog = FindDialog(handle);
    if (!dialog) return;
    // Only a modal dialog has a loop to stop; a modeless one is destroyed at once.
    if (!dialog->modal) {
        DestroyDialog(handle);
        return;
    }
    dialog->ended = true;
    dialog->result = result;
}

bool DestroyDialog(WindowHandle handle) {
    if (!FindDialog(handle)) return false;
    Bury(handle);
    return true;
}

void DestroyAllDialogs() {
    while (!Engine().open.empty()) Bury(Engine().open.back()->handle);
    // Bury only detaches a capture, so the capture is cleared completely here.
    Engine().pen = {};
}

bool IsDialog(WindowHandle handle) { return FindDialog(handle) != nullptr; }
int DialogCount() { return static_cast<int>(Engine().open.size()); }
WindowHandle TopDialog() { return Engine().open.empty() ? kNoWindow : Engine().open.back()->handle; }

void MoveDialog(WindowHandle handle, const Rect& rect) {
    if (DialogState* d = FindDialog(handle)) {
        // The rectangle is clipped to the screen, then the old picture under the dialog is put
        // back before the repaint.
        d->rect = Intersect(rect, Rect{0, 0, kScreenWidth, kScreenHeight});
        RestoreUnderDialogs();
        Invalidate();
    }
}

Rect DialogRect(WindowHandle handle) {
    DialogState* d = FindDialog(handle);
    return d ? d->rect : Rect{};
}

void StartDialogTimer(WindowHandle dialog, uint32_t id, int64_t intervalMs) {
    // Timers are only started for a handle that is an open dialog.
    if (IsDialog(dialog)) StartTimer(dialog, id, intervalMs);
}

void StopDialogTimer(WindowHandle dialog, uint32_t id) { StopTimer(dialog, id); }

void PauseWithDialogs(int64_t ms) {
    // Each pause gets its own timer id, so a pause nested inside another does not stop the outer
    // pause's timer.
    static uint32_t nextId = 1;
    uint32_t id = nextId++;
    int64_t deadline = MonotonicMs() + ms;
    // Hooks are installed so the engine handle's timer messages are dispatched even when no dialog
    // was ever opened.
    InstallHooks();
    // The timer only wakes the loop when the time is up.
    StartTimer(kEngineHandle, id, std::max<int64_t>(ms, 1));
    RunNestedLoop([deadline] { return MonotonicMs() < deadline; });
    StopTimer(kEngineHandle, id);
}

LResult RunOnUiThread(const std::function<LResult()>& work) {
    // On the UI thread the work runs directly; elsewhere the work's address is sent to the engine
    // handle, and DispatchToDialog runs it.
    if (IsUiThread()) return work();
    return Send(kEngineHandle, kMsgRunWork, 0, reinterpret_cast<LParam>(&work));
}

// Hooks are set on every call, the dump section and script commands only on the first.
void InstallDialogEngine() {
    InstallHooks();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterDumpSection("dialogs", DialogsJson);
    RegisterDialogScriptCommands();
}

}  // namespace platform
