#include "platform/FileErrorText.h"

#include <cerrno>
#include <cstring>

namespace vimo {

namespace {

struct Reason {
    int errnum;
    const char* text;
};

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

} // namespace vimo
