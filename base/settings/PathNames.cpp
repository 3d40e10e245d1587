/*
 * Splits, completes and filters path text without touching the disk, accepting both "/" and "\"
 * because names may come from either kind of system. The functions returning a view point into the
 * caller's text, which must outlive the result. FileFolderOf and WithoutFileExtension are computed
 * from the length of the part they leave out, so the two pieces joined always give the path back.
 */
#include "base/settings/PathNames.h"

namespace vimo {
namespace {

bool invalidInPath(char16_t c) {
    return c < 32 || c == u'"' || c == u'<' || c == u'>' || c == u'|';
}

bool invalidInName(char16_t c) {
    return invalidInPath(c) || c == u'*' || c == u'/' || c == u':' || c == u'?' || c == u'\\';
}

} // namespace

std::u16string IncludePathDelimiter(std::u16string_view path) {
    std::u16string out(path);
    if (out.empty())
        return out;
    const char16_t last = out.back();
    if (last == u'\\' || last == u'/' || last == u':')
        return out;
    if (out.size() == 1 && ((last >= u'A' && last <= u'Z') || (last >= u'a' && last <= u'z')))
        return out + u":\\";
    // "dane/x" becomes "dane/x/", while "dane" and the mixed "a/b\c" get "\".
    const bool posix =
        out.find(u'/') != std::u16string::npos && out.find(u'\\') == std::u16string::npos;
    return out + (posix ? u"/" : u"\\");
}

// The two parts are filtered by different rules: in "C:\a*b\c*d" the name starts at index 7, so
// the "*" of the folder stays and that of the name goes, giving "C:\a*b\cd".
std::u16string CleanFileName(std::u16string_view path) {
    const size_t cut = path.find_last_of(u"\\/:");
    const size_t nameStart = cut == std::u16string_view::npos ? 0 : cut + 1;
    std::u16string out;
    for (size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        if (i < nameStart ? !invalidInPath(c) : !invalidInName(c))
            out += c;
    }
    return out;
}

std::u16string_view FileNamePart(std::u16string_view fullName) {
    const size_t slash = fullName.find_last_of(u'/');
    return slash == std::u16string_view::npos ? fullName : fullName.substr(slash + 1);
}

std::u16string_view FileNameOf(std::u16string_view path) {
    const size_t cut = path.find_last_of(u"/\\");
    return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

std::u16string_view FileFolderOf(std::u16string_view path) {
    return path.substr(0, path.size() - FileNameOf(path).size());
}

std::u16string_view FileExtensionOf(std::u16string_view path) {
    const std::u16string_view name = FileNameOf(path);
    const size_t dot = name.rfind(u'.');
    // "a.tar.gz" gives ".gz" and "plik." gives ".", but ".config" gives nothing because its dot is
    // at index 0.
    return dot == std::u16string_view::npos || dot == 0 ? std::u16string_view() : name.substr(dot);
}

std::u16string_view WithoutFileExtension(std::u16string_view path) {
    return path.substr(0, path.size() - FileExtensionOf(path).size());
}

bool IsValidNamePart(std::u16string_view part) {
    return part.find_first_of(u"\\<>?*|\"") == std::u16string_view::npos;
}

} // namespace vimo
