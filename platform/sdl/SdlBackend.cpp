// The display on a desktop: an SDL2 window showing the 240 x 320 screen
// bitmap scaled by whole pixels. Software rendering only (the accelerated
// path loads a GL stack for nothing and starts slowly); the logical size makes
// SDL hand mouse and touch positions over in screen pixels already. SDL is
// loaded when the window opens (SdlApi.h).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/MessageText.h"
#include "platform/WindowBackend.h"
#include "platform/sdl/SdlApi.h"

namespace platform {
namespace {

// Wakes are rare and a lost one costs at most this long.
constexpr int kLongestWaitMs = 250;

// Opens an SDL window with a software renderer and a streaming texture. It turns SDL events into
// messages posted to kMainWindow, and it lets another thread end a wait through a custom wake
// event.
class SdlBackend final : public WindowBackend {
public:
    ~SdlBackend() override;
    bool Open(const WindowOptions& options) override;
    void PollInput() override;
    void WaitForInput(int64_t deadlineMs) override;
    void Wake() override;
    void Present(const Bitmap& screen) override;
    void BringToFront() override;
    void KeepAwake() override { sdl_->DisableScreenSaver(); }

private:
    void Translate(const SDL_Event& event);
    void OnKey(SDL_Keycode code);
    void PostPen(MessageId id, int x, int y);
    void ShowTexture();

    // Every member that calls SDL goes through this pointer, so none of them may run before Open
    // has succeeded. The destructor checks each object it frees, so it is still sound after a
    // failed Open.
    const SdlApi* sdl_ = nullptr;  // set once Open has loaded SDL
    bool initialised_ = false;
    bool fullscreen_ = false;
    bool penDown_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // RegisterEvents answers (Uint32)-1 when it has no event numbers left; Open treats that as a
    // failure.
    Uint32 wakeEvent_ = 0;
    // True while a wake event sits in SDL's queue. Translate clears it when the event arrives, and
    // Wake clears it when the push fails.
    std::atomic<bool> wakePending_{false};
};

SdlBackend::~SdlBackend() {
    if (texture_) sdl_->DestroyTexture(texture_);
    if (renderer_) sdl_->DestroyRenderer(renderer_);
    if (window_) sdl_->DestroyWindow(window_);
    if (initialised_) sdl_->QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Open(const WindowOptions& options) {
    std::string error;
    sdl_ = LoadSdl(error);
    if (!sdl_) {
        std::fprintf(stderr, "SDL: %s\n", error.c_str());
        return false;
    }
    sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Nearest-pixel scaling keeps whole-pixel enlargement sharp.
    sdl_->SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The screen saver stays allowed until the program asks to keep awake.
    sdl_->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (sdl_->InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", sdl_->GetError());
        return false;
    }
    initialised_ = true;
    wakeEvent_ = sdl_->RegisterEvents(1);
    fullscreen_ = options.fullscreen;
    // Scale is held to 1 to 8, so a scale of 3 gives a 720 x 960 window.
    int scale = std::clamp(options.scale, 1, 8);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = sdl_->CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale, flags);
    if (window_) renderer_ = sdl_->CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // The texture is made only after the logical size is set, so any failure further up leaves
    // texture_ null.
    if (renderer_ && sdl_->RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight) == 0) {
        texture_ = sdl_->CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                     kScreenHeight);
    }
    // A failure to create the window, renderer, logical size or texture, or to register the event,
    // ends here with SDL's error. Whatever was created is freed by the destructor.
    if (!texture_ || wakeEvent_ == static_cast<Uint32>(-1)) {
        std::fprintf(stderr, "SDL: %s\n", sdl_->GetError());
        return false;
    }
    // Turns on the SDL_TEXTINPUT events that deliver typed characters.
    sdl_->StartTextInput();
    return true;
}

void SdlBackend::PollInput() {
    SDL_Event event;
    while (sdl_->PollEvent(&event)) Translate(event);
}

void SdlBackend::WaitForInput(int64_t deadlineMs) {
    // With no deadline (a negative value), the wait is at most 250 ms.
    int timeout = kLongestWaitMs;
    if (deadlineMs >= 0) {
        Clock& clock = ProgramClock();
        auto* system = dynamic_cast<SystemClock*>(&clock);
        int64_t left = deadlineMs - clock.MonotonicMs();
        // The +1 rounds up, so the wait does not end just short of the deadline. At scale 4 with
        // 1000 ms left, the result is 251 ms, which is clamped to 250. Other clocks wait in 2 ms
        // slices so the clock is checked again often.
        int64_t real = system ? static_cast<int64_t>(static_cast<double>(left) / system->Scale()) + 1 : 2;
        timeout = static_cast<int>(std::clamp<int64_t>(real, 0, kLongestWaitMs));
    }
    SDL_Event event;
    // After the first event arrives, the rest of the queue is drained without waiting.
    if (sdl_->WaitEventTimeout(&event, timeout)) {
        Translate(event);
        PollInput();
    }
}

void SdlBackend::Wake() {
    // One wake-up event in SDL's queue at a time; it carries nothing.
    if (wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    // PushEvent answers 1 on success; on 0 or an error the flag is cleared so that the next Wake
    // tries again.
    if (sdl_->PushEvent(&event) <= 0) wakePending_.store(false);
}

void SdlBackend::PostPen(MessageId id, int x, int y) {
    // A drag can leave the screen area, so a position such as x = -5 is held to the edge pixel 0.
    Post(kMainWindow, id, 0, PointParam(std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)));
}

void SdlBackend::OnKey(SDL_Keycode code) {
    Key key;
    switch (code) {
        case SDLK_UP: key = Key::Up; break;
        case SDLK_DOWN: key = Key::Down; break;
        case SDLK_LEFT: key = Key::Left; break;
        case SDLK_RIGHT: key = Key::Right; break;
        case SDLK_RETURN: case SDLK_KP_ENTER: key = Key::Enter; break;
        case SDLK_ESCAPE: key = Key::Escape; break;
        case SDLK_BACKSPACE: key = Key::Backspace; break;
        // Other keys are dropped here; printable characters arrive through SDL_TEXTINPUT.
        default: return;
    }
    Post(kMainWindow, kMsgKeyDown, static_cast<WParam>(key));
    // These type a character too; text input does not report them.
    if (key == Key::Enter || key == Key::Escape || key == Key::Backspace) {
        Post(kMainWindow, kMsgChar, static_cast<WParam>(key));
    }
}

void SdlBackend::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Post(kMainWindow, kMsgClose);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                ShowTexture();
            }
            break;
        case SDL_MOUSEBUTTONDOWN: {
            const SDL_MouseButtonEvent& b = event.button;
            // Presses outside the screen area are ignored and leave penDown_ false, so the moves
            // and release that follow are ignored too.
            if (b.button != SDL_BUTTON_LEFT || b.x < 0 || b.y < 0 || b.x >= kScreenWidth || b.y >= kScreenHeight) break;
            penDown_ = true;
            // The second press of a double tap becomes the double click.
            PostPen(b.clicks % 2 == 0 ? kMsgDoubleClick : kMsgPenDown, b.x, b.y);
            break;
        }
        case SDL_MOUSEMOTION:
            // Movement with no press under way is hover and is not posted.
            if (penDown_) PostPen(kMsgPenMove, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release with no matching press is ignored.
            if (event.button.button != SDL_BUTTON_LEFT || !penDown_) break;
            penDown_ = false;
            PostPen(kMsgPenUp, event.button.x, event.button.y);
            break;
        case SDL_KEYDOWN:
            OnKey(event.key.keysym.sym);
            break;
        case SDL_TEXTINPUT:
            // The UTF-8 text is converted to Windows-1252, and each resulting byte is posted as
            // one character message.
            for (char c : Utf8ToWindows1252(event.text.text)) {
                Post(kMainWindow, kMsgChar, static_cast<unsigned char>(c));
            }
            break;
        default:
            // The wake event's number is known only at run time, so it cannot be a case label.
            if (event.type == wakeEvent_) wakePending_.store(false);
            break;
    }
}

void SdlBackend::ShowTexture() {
    // Black fills the bars around the picture wherever the window's shape differs from the
    // screen's.
    sdl_->SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl_->RenderClear(renderer_);
    sdl_->RenderCopy(renderer_, texture_, nullptr, nullptr);
    sdl_->RenderPresent(renderer_);
}

void SdlBackend::Present(const Bitmap& screen) {
    // The whole texture is replaced from the bitmap, row by row, using the bitmap's stride.
    sdl_->UpdateTexture(texture_, nullptr, screen.Data(), screen.Stride());
    ShowTexture();
}

void SdlBackend::BringToFront() {
    sdl_->RestoreWindow(window_);
    sdl_->RaiseWindow(window_);
    // A window opened fullscreen has desktop fullscreen applied again after the restore.
    if (fullscreen_) sdl_->SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

std::unique_ptr<WindowBackend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform
