// Leaks blocks on purpose and exits 0, so that the leak checker decides the exit status:
// "system" leaves messages of the message-bus library allocated (as the bus connection of a
// quitting program does), "own" a block of our own code.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace {

using NewMethodCall = void* (*)(const char*, const char*, const char*, const char*);

// Makes bus messages and drops them; false when the library is missing.
[[gnu::noinline]] bool leakProbeBusMessages() {
    void* bus = dlopen("libdbus-1.so.3", RTLD_NOW);
    if (!bus)
        return false;
    auto make = reinterpret_cast<NewMethodCall>(dlsym(bus, "dbus_message_new_method_call"));
    if (!make)
        return false;
    for (int i = 0; i < 8; ++i)
        if (!make("org.example.Probe", "/org/example/Probe", "org.example.Probe", "Leak"))
            return false;
    return true;
}

// Where our block is kept until it is dropped.
char* volatile leakProbeOwnSink = nullptr;

[[gnu::noinline]] void leakProbeOwnBlock() {
    leakProbeOwnSink = new char[1032];
    leakProbeOwnSink = nullptr;
}

// Overwrites the stack the calls above used, so that no stale pointer keeps a block reachable.
[[gnu::noinline]] void leakProbeClearStack() {
    volatile char area[16384];
    for (char& c : const_cast<char(&)[16384]>(area))
        c = 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "system") == 0) {
        if (!leakProbeBusMessages()) {
            std::fprintf(stderr, "libdbus-1.so.3 not available\n");
            return 2;
        }
    } else {
        leakProbeOwnBlock();
    }
    leakProbeClearStack();
    return 0;
}
