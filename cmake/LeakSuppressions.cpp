// Leak-sanitizer suppressions of every test program. Fontconfig keeps its caches for the life
// of the process: not a leak of the code under test. Weak, so a test program with suppressions
// of its own keeps them.
extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
