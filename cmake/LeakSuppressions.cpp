// Leak-sanitizer suppressions of the program and of every test program: blocks that system
// libraries keep for the life of the process and never free at exit. Fontconfig keeps its
// caches; the message-bus library keeps its connection data (Qt opens the session bus for the
// platform theme and the accessibility bridge). Only libraries that never call back into our
// code are named: a suppression matches any frame of the allocation's stack, so naming Qt or
// GLib would also hide a leak of ours made in a slot or an event handler. Weak, so a test
// program with suppressions of its own keeps them.
extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
