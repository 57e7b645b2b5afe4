// A library the unloadable SDL stand-in needs; the test never puts it where
// the dynamic linker looks.
extern "C" int VantoraAbsentLibrary() { return 0; }
