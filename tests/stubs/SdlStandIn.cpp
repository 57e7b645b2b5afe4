// Stands in for libSDL2 in the test of a program that finds no usable SDL:
// a library of SDL's soname that offers one of its functions and lacks the
// rest. Built a second time needing a library that does not exist, so that
// loading it fails outright.
extern "C" const char* SDL_GetError() { return "a stand-in, not SDL"; }
