/*
 * Turns system error numbers and refused paths into messages for the user. The number is looked up
 * in a fixed table, while a path's length is judged by asking the system itself, so the limits of
 * the file system in question apply.
 */
#include "platform/FileErrorText.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace vimo {

namespace {

struct Reason {
    int errnum;
    const char* text;
};

// Searched from the top, so the order matters only if a number is entered twice; a number without
// a row gets the system's own text.
const Reason kReasons[] = {
    {ENOSPC, "brak miejsca na dysku"},
    {EDQUOT, "przekroczony przydział miejsca na dysku"},
    {EFBIG, "plik byłby zbyt duży"},
    {EACCES, "brak uprawnień"},
    {EPERM, "operacja niedozwolona"},
    {EROFS, "dysk jest tylko do odczytu"},
    {ENOENT, "folder lub plik nie istnieje"},
    {ENOTDIR, "część ścieżki nie jest folderem"},
    {EISDIR, "to jest folder, nie plik"},
    {ENAMETOOLONG, "nazwa pliku jest zbyt długa"},
    {ELOOP, "zbyt wiele dowiązań symbolicznych (pętla dowiązań)"},
    {EIO, "błąd odczytu lub zapisu dysku"},
    {EBUSY, "plik jest używany"},
    {ETXTBSY, "plik jest używany"},
    {EPIPE, "odbiorca danych przestał je odczytywać"},
    {ENXIO, "urządzenie nie istnieje lub nie przyjmuje danych"},
    {EMFILE, "zbyt wiele otwartych plików"},
    {ENFILE, "zbyt wiele otwartych plików"},
};

} // namespace

std::string FileErrorText(int errnum) {
    for (const Reason& r : kReasons)
        if (r.errnum == errnum)
            return r.text;
    return std::strerror(errnum);
}

// A path that fails for another reason, such as a missing file, answers false.
bool PathTooLong(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && errno == ENAMETOOLONG;
}

std::string TooLongPathMessage(const std::string& path) {
    constexpr size_t kShown = 60;
    size_t characters = 0;
    size_t cut = path.size();
    for (size_t i = 0; i < path.size(); ++i) {
        // UTF-8 bytes of the form 10xxxxxx continue a character, so only first bytes are counted
        // and the cut never splits a character.
        if ((static_cast<unsigned char>(path[i]) & 0xC0) == 0x80)
            continue; // inside a character
        // Met once, at the first byte of the 61st character: for 70 two-byte letters the cut is at
        // byte 120 and the count goes on to 70.
        if (characters == kShown)
            cut = i;
        ++characters;
    }
    std::string shown = path;
    if (characters > kShown)
        shown = path.substr(0, cut) + "… (" + std::to_string(characters) + " znaków)";
    // PATH_MAX counts the closing zero byte, hence the one less; NAME_MAX does not.
    return "Nazwa pliku " + shown + " jest zbyt długa: system przyjmuje ścieżki do " +
           std::to_string(PATH_MAX - 1) + " bajtów, a nazwy plików i folderów do " +
           std::to_string(NAME_MAX) + " bajtów.";
}

} // namespace vimo
