// Fontconfig keeps its caches for the life of the process: not a leak of the code under test.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
