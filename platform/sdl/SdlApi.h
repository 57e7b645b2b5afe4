#pragma once
// The SDL2 functions the window uses, found at run time. Only a window needs
// SDL, and linking it costs every start of the program about 9 ms and 3 MB
// (its library pulls in some fifty more), so the headless program and the
// command-line tools never load it. The headers still give the types.
#include <SDL.h>

#include <string>

namespace platform {

// Every SDL function the backend calls, by its name without the prefix.
#define VANTORA_SDL_FUNCTIONS(X)                                                                   \
    X(CreateRenderer) X(CreateTexture) X(CreateWindow) X(DestroyRenderer) X(DestroyTexture)      \
    X(DestroyWindow) X(DisableScreenSaver) X(GetError) X(InitSubSystem) X(PollEvent) X(PushEvent) \
    X(QuitSubSystem) X(RaiseWindow) X(RegisterEvents) X(RenderClear) X(RenderCopy)                \
    X(RenderPresent) X(RenderSetLogicalSize) X(RestoreWindow) X(SetHint) X(SetRenderDrawColor)    \
    X(SetWindowFullscreen) X(StartTextInput) X(UpdateTexture) X(WaitEventTimeout)

// One pointer per function, each with the type its header declares.
struct SdlApi {
#define VANTORA_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    VANTORA_SDL_FUNCTIONS(VANTORA_SDL_POINTER)
#undef VANTORA_SDL_POINTER
};

// Loads libSDL2 by its soname from the system's library path, as the dynamic
// linker would, on the first call, and finds every function above. The
// library stays loaded for the life of the process (SDL keeps threads and
// exit handlers). Null when the library or any function is missing, with the
// reason in `error`; a later call answers the same without trying again.
const SdlApi* LoadSdl(std::string& error);

}  // namespace platform
