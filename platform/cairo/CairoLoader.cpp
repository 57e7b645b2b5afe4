// cairo and FreeType, loaded when the program first draws or makes a font.
//
// Linking them made every start of the program map about twenty libraries
// (cairo pulls in pixman, libpng, fontconfig, X11 and theirs), which cost
// the command-line tools (`data`, `replay`, `emulate`) most of their start
// although they never draw. Instead, this file defines each cairo and
// FreeType function the platform calls as a forwarder to the library's own,
// found by its soname on the first call, so no caller changes. A function
// the platform starts calling must be added to the lists below (the program
// would otherwise not link).
//
// Nothing can be drawn without them: when either library or one of its
// functions is missing, the program says so and stops.
#include <cairo-ft.h>
#include <cairo.h>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The sonames a program linked with -lcairo and -lfreetype asks for.
constexpr const char* kCairoLibrary = "libcairo.so.2";
constexpr const char* kFreeTypeLibrary = "libfreetype.so.6";

// Every function called, with its parameters and the names that pass them on.
#define VANTORA_CAIRO_FUNCTIONS(X)                                                                              \
    X(cairo_clip, (cairo_t * cr), (cr))                                                                         \
    X(cairo_close_path, (cairo_t * cr), (cr))                                                                   \
    X(cairo_create, (cairo_surface_t * target), (target))                                                       \
    X(cairo_destroy, (cairo_t * cr), (cr))                                                                      \
    X(cairo_fill, (cairo_t * cr), (cr))                                                                         \
    X(cairo_font_face_destroy, (cairo_font_face_t * face), (face))                                              \
    X(cairo_font_face_get_user_data, (cairo_font_face_t * face, const cairo_user_data_key_t* key), (face, key))  \
    X(cairo_font_face_reference, (cairo_font_face_t * face), (face))                                            \
    X(cairo_font_face_set_user_data,                                                                            \
      (cairo_font_face_t * face, const cairo_user_data_key_t* key, void* data, cairo_destroy_func_t destroy),  \
      (face, key, data, destroy))                                                                               \
    X(cairo_font_options_create, (), ())                                                                        \
    X(cairo_font_options_destroy, (cairo_font_options_t * options), (options))                                  \
    X(cairo_font_options_set_antialias, (cairo_font_options_t * options, cairo_antialias_t antialias),          \
      (options, antialias))                                                                                     \
    X(cairo_font_options_set_hint_metrics, (cairo_font_options_t * options, cairo_hint_metrics_t metrics),      \
      (options, metrics))                                                                                       \
    X(cairo_ft_font_face_create_for_ft_face, (FT_Face face, int flags), (face, flags))                          \
    X(cairo_ft_font_face_set_synthesize, (cairo_font_face_t * face, unsigned int flags), (face, flags))         \
    X(cairo_ft_font_face_unset_synthesize, (cairo_font_face_t * face, unsigned int flags), (face, flags))       \
    X(cairo_image_surface_create, (cairo_format_t format, int width, int height), (format, width, height))      \
    X(cairo_image_surface_create_from_png, (const char* filename), (filename))                                  \
    X(cairo_image_surface_get_data, (cairo_surface_t * surface), (surface))                                     \
    X(cairo_image_surface_get_height, (cairo_surface_t * surface), (surface))                                   \
    X(cairo_image_surface_get_stride, (cairo_surface_t * surface), (surface))                                   \
    X(cairo_image_surface_get_width, (cairo_surface_t * surface), (surface))                                    \
    X(cairo_line_to, (cairo_t * cr, double x, double y), (cr, x, y))                                            \
    X(cairo_matrix_init_identity, (cairo_matrix_t * matrix), (matrix))                                          \
    X(cairo_matrix_init_scale, (cairo_matrix_t * matrix, double sx, double sy), (matrix, sx, sy))               \
    X(cairo_move_to, (cairo_t * cr, double x, double y), (cr, x, y))                                            \
    X(cairo_new_path, (cairo_t * cr), (cr))                                                                     \
    X(cairo_paint, (cairo_t * cr), (cr))                                                                        \
    X(cairo_rectangle, (cairo_t * cr, double x, double y, double width, double height),                         \
      (cr, x, y, width, height))                                                                                \
    X(cairo_restore, (cairo_t * cr), (cr))                                                                      \
    X(cairo_save, (cairo_t * cr), (cr))                                                                         \
    X(cairo_scaled_font_create,                                                                                 \
      (cairo_font_face_t * face, const cairo_matrix_t* font, const cairo_matrix_t* ctm,                        \
       const cairo_font_options_t* options),                                                                    \
      (face, font, ctm, options))                                                                               \
    X(cairo_scaled_font_destroy, (cairo_scaled_font_t * font), (font))                                          \
    X(cairo_scaled_font_text_extents, (cairo_scaled_font_t * font, const char* utf8, cairo_text_extents_t* e),  \
      (font, utf8, e))                                                                                          \
    X(cairo_set_antialias, (cairo_t * cr, cairo_antialias_t antialias), (cr, antialias))                        \
    X(cairo_set_fill_rule, (cairo_t * cr, cairo_fill_rule_t rule), (cr, rule))                                  \
    X(cairo_set_line_cap, (cairo_t * cr, cairo_line_cap_t cap), (cr, cap))                                      \
    X(cairo_set_line_join, (cairo_t * cr, cairo_line_join_t join), (cr, join))                                  \
    X(cairo_set_line_width, (cairo_t * cr, double width), (cr, width))                                          \
    X(cairo_set_operator, (cairo_t * cr, cairo_operator_t op), (cr, op))                                        \
    X(cairo_set_scaled_font, (cairo_t * cr, const cairo_scaled_font_t* font), (cr, font))                       \
    X(cairo_set_source_rgb, (cairo_t * cr, double red, double green, double blue), (cr, red, green, blue))      \
    X(cairo_set_source_surface, (cairo_t * cr, cairo_surface_t * surface, double x, double y),                  \
      (cr, surface, x, y))                                                                                      \
    X(cairo_show_text, (cairo_t * cr, const char* utf8), (cr, utf8))                                            \
    X(cairo_status, (cairo_t * cr), (cr))                                                                       \
    X(cairo_stroke, (cairo_t * cr), (cr))                                                                       \
    X(cairo_surface_destroy, (cairo_surface_t * surface), (surface))                                            \
    X(cairo_surface_flush, (cairo_surface_t * surface), (surface))                                              \
    X(cairo_surface_mark_dirty, (cairo_surface_t * surface), (surface))                                         \
    X(cairo_surface_mark_dirty_rectangle, (cairo_surface_t * surface, int x, int y, int width, int height),     \
      (surface, x, y, width, height))                                                                           \
    X(cairo_surface_status, (cairo_surface_t * surface), (surface))                                             \
    X(cairo_surface_write_to_png, (cairo_surface_t * surface, const char* filename), (surface, filename))

// Each entry has the same shape as in the cairo list: the name, the parameters with their types,
// and the bare argument names. Both lists expand three times: into pointer fields, into lookups
// and into forwarders. The return type comes from the header, but the parameter list is typed by
// hand. It must match the header's declaration, or the extern "C" forwarder conflicts with it and
// the file does not compile.
#define VANTORA_FREETYPE_FUNCTIONS(X)                                                                           \
    X(FT_Done_Face, (FT_Face face), (face))                                                                     \
    X(FT_Get_Char_Index, (FT_Face face, FT_ULong code), (face, code))                                           \
    X(FT_Get_Sfnt_Table, (FT_Face face, FT_Sfnt_Tag tag), (face, tag))                                          \
    X(FT_GlyphSlot_Embolden, (FT_GlyphSlot slot), (slot))                                                       \
    X(FT_Init_FreeType, (FT_Library * library), (library))                                                      \
    X(FT_Load_Glyph, (FT_Face face, FT_UInt glyph, FT_Int32 flags), (face, glyph, flags))                       \
    X(FT_New_Face, (FT_Library library, const char* path, FT_Long index, FT_Face* face), (library, path, index, face)) \
    X(FT_Reference_Face, (FT_Face face), (face))                                                                \
    X(FT_Set_Char_Size, (FT_Face face, FT_F26Dot6 width, FT_F26Dot6 height, FT_UInt xDpi, FT_UInt yDpi),      \
      (face, width, height, xDpi, yDpi))                                                                        \
    X(FT_Set_Transform, (FT_Face face, FT_Matrix * matrix, FT_Vector * delta), (face, matrix, delta))

// Declared only; the specialisation below handles plain function pointers, so any other type fails
// to compile.
template <typename Function>
struct Signature;
template <typename Result, typename... Arguments>
struct Signature<Result (*)(Arguments...)> {
    using ResultType = Result;
};
// For example, ResultOf<decltype(&::cairo_status)> is cairo_status_t.
template <typename Function>
using ResultOf = typename Signature<Function>::ResultType;

// One pointer per function, each of the type its header declares.
struct Functions {
// decltype(&::name) takes the pointer type from the global declaration in the header, so each
// field matches its function exactly. Each field starts null until Load fills it.
#define VANTORA_POINTER(name, parameters, arguments) decltype(&::name) name = nullptr;
    // One field per listed function, named like the function itself, so the forwarder can reach it
    // as Loaded().name.
    VANTORA_CAIRO_FUNCTIONS(VANTORA_POINTER)
    VANTORA_FREETYPE_FUNCTIONS(VANTORA_POINTER)
#undef VANTORA_POINTER
};

// Keeps only the first error, so the message names the earliest problem. A later miss still leaves
// its pointer null. When the library did not open, every lookup yields null, and the error already
// holds the dlopen message.
template <typename Pointer>
void Find(void* library, const char* soname, const char* name, Pointer& pointer, std::string& error) {
    // dlsym on the library's own handle: its definition, never a forwarder below.
    void* symbol = library ? dlsym(library, name) : nullptr;
    if (!symbol && error.empty()) error = std::string(soname) + " lacks " + name;
    // Converting dlsym's void* to a function pointer is what POSIX requires dlsym results to
    // support.
    pointer = reinterpret_cast<Pointer>(symbol);
}

void* Open(const char* soname, std::string& error) {
    // RTLD_NOW resolves the library's own symbols at load, so a broken dependency fails here
    // rather than during a later draw. RTLD_LOCAL keeps its symbols out of the global scope that
    // the forwarders share.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library && error.empty()) {
        // dlerror describes the most recent dl failure; the fallback covers a null result.
        const char* why = dlerror();
        // If cairo already failed, FreeType's failure is not recorded, since only the first error
        // is kept.
        error = why ? why : std::string("cannot load ") + soname;
    }
    return library;
}

[[noreturn]] void Stop(const std::string& error) {
    std::fprintf(stderr, "cairo: %s\nnothing can be drawn without cairo and FreeType; stopping\n", error.c_str());
    // _Exit does not flush stdio buffers, so the message is pushed out explicitly first.
    std::fflush(stderr);
    std::_Exit(1);  // other threads may be running: no exit handlers
}

// Opens both libraries, then looks up every listed name. It returns only when every pointer was
// found, since any null lookup sets the error and Stop ends the process. The handles are never
// closed, so the pointers stay valid for the life of the process. Load itself calls none of the
// listed functions. A call to one of them here would re-enter the static initialisation in
// Loaded().
Functions Load() {
    Functions f;
    std::string error;
    // Both libraries are opened even when the first fails, so every lookup runs against a handle
    // or null.
    void* cairo = Open(kCairoLibrary, error);
    void* freetype = Open(kFreeTypeLibrary, error);
// #name turns the function's name into the string handed to dlsym.
#define VANTORA_FIND_CAIRO(name, parameters, arguments) Find(cairo, kCairoLibrary, #name, f.name, error);
#define VANTORA_FIND_FREETYPE(name, parameters, arguments) Find(freetype, kFreeTypeLibrary, #name, f.name, error);
    VANTORA_CAIRO_FUNCTIONS(VANTORA_FIND_CAIRO)
    VANTORA_FREETYPE_FUNCTIONS(VANTORA_FIND_FREETYPE)
#undef VANTORA_FIND_CAIRO
#undef VANTORA_FIND_FREETYPE
    if (!error.empty()) Stop(error);
    return f;
}

// Loaded once, on the first call from any thread; the libraries stay for the
// life of the process.
const Functions& Loaded() {
    // A function-local static is initialised once in a thread-safe way. Concurrent first callers
    // wait until Load finishes, and when Load stops the process none of them returns.
    static const Functions functions = Load();
    return functions;
}

}  // namespace

// Each forwarder is an extern "C" definition with the header's name, return type and parameters,
// so existing callers link to it unchanged. The first call to any of them loads both libraries.
// After that, each call costs the static's guard check plus one indirect call.
#define VANTORA_FORWARD(name, parameters, arguments) \
    extern "C" ResultOf<decltype(&::name)> name parameters { return Loaded().name arguments; }
VANTORA_CAIRO_FUNCTIONS(VANTORA_FORWARD)
VANTORA_FREETYPE_FUNCTIONS(VANTORA_FORWARD)
#undef VANTORA_FORWARD
