// Stands in for libcairo in the test of a program that finds no usable
// cairo: a library of cairo's soname that offers one of its functions and
// lacks the rest. Built a second time needing a library that does not exist,
// so that loading it fails outright.
extern "C" const char* cairo_version_string() { return "a stand-in, not cairo"; }
