// A library of the right name without the export the program binds.
extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 0;
}
