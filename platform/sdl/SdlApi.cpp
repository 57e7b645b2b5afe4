#include "platform/sdl/SdlApi.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace platform {
namespace {

// The soname of SDL 2's runtime library: the one a program linked with
// -lSDL2 would ask the dynamic linker for.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

struct LoadResult {
    SdlApi api;
    bool loaded = false;
    std::string error;
};

template <typename Pointer>
bool Find(void* library, const char* name, Pointer& pointer, std::string& error) {
    void* symbol = dlsym(library, name);
    if (!symbol) {
        if (error.empty()) error = std::string(kSdlLibrary) + " lacks " + name;
        return false;
    }
    pointer = reinterpret_cast<Pointer>(symbol);
    return true;
}

LoadResult Load() {
    LoadResult result;
    // Local: SDL's symbols serve only this table, never other libraries.
    void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        result.error = why ? why : std::string("cannot load ") + kSdlLibrary;
        return result;
    }
    bool complete = true;
#define VANTORA_SDL_FIND(name) complete = Find(library, "SDL_" #name, result.api.name, result.error) && complete;
    VANTORA_SDL_FUNCTIONS(VANTORA_SDL_FIND)
#undef VANTORA_SDL_FIND
    // Not SDL 2 as we know it: nothing of it is used.
    if (!complete) dlclose(library);
    result.loaded = complete;
    return result;
}

}  // namespace

const SdlApi* LoadSdl(std::string& error) {
    static std::once_flag once;
    static LoadResult result;
    std::call_once(once, [] { result = Load(); });
    error = result.error;
    return result.loaded ? &result.api : nullptr;
}

}  // namespace platform
