// vimo2016ng: the small executable of the program; everything runs in libVimo2016NG.so, which
// host programs can load as well.
#include <cstdlib>
#include <filesystem>

extern "C" int VimoNgMain(int argc, char** argv, const char* programFile);

int main(int argc, char** argv) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return VimoNgMain(argc, argv, ec ? argv[0] : self.c_str());
}
