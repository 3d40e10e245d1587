/*
 * Picks the folder in which the import dialog starts looking and carries settings over from the
 * previous edition. PreviousYearFolder takes the first non-empty source and only then checks that
 * it exists. The remembered folder is one static string shared by the whole process, so it
 * outranks the stored settings until it is set to empty.
 */
#include "desktop/imports/previous/PreviousYearFolder.h"

#include "base/settings/ApliParams.h"
#include "desktop/formdoc/model/FormulFolders.h"
#include "platform/TextCodec.h"

#include <filesystem>

namespace vimo::imports {

namespace {

std::u16string& remembered() {
    static std::u16string folder;
    return folder;
}

std::u16string withSlash(std::u16string s) {
    // Empty text stays empty: a lone "/" would name the root folder and pass the existence check.
    // "/home/a" becomes "/home/a/", while "/home/a/" is unchanged.
    if (!s.empty() && s.back() != u'/' && s.back() != u'\\')
        s += u'/';
    return s;
}

} // namespace

std::unique_ptr<TApliParams> PreviousEditionSettings() {
    auto previous = std::make_unique<TApliParams>();
    previous->SetKeyName(u"Software\\ZOQKT\\");
    previous->SetProductName(u"VIMO2015NG");
    previous->Load(false);
    return previous;
}

void RememberPreviousYearFolder(const std::u16string& folder) {
    remembered() = folder;
}

std::u16string PreviousYearFolder(TApliParams& current, TApliParams* previous) {
    std::u16string folder = remembered();
    if (folder.empty())
        folder = current.GetValues(u"UserFolders", u"ImportPopDir").value_or(u"");
    if (folder.empty() && previous) {
        for (const char16_t* section : {u"UserFolders", u"Folders"}) {
            folder = previous->GetValues(section, u"DocumentsDir_Def").value_or(u"");
            if (!folder.empty())
                break;
        }
        if (!folder.empty())
            current.SetValues(u"UserFolders", u"ImportPopDir", folder);
    }
    folder = withSlash(folder);
    std::error_code ec;
    // With the error code passed in, a failing lookup counts as "no such folder" instead of
    // throwing.
    if (folder.empty() || !std::filesystem::is_directory(utf16ToUtf8(folder), ec))
        folder = formdoc::GetDocumentsDir(false, current);
    return withSlash(folder);
}

bool MigrateDictionary(TApliParams& current, TApliParams* previous) {
    // Words already present are never overwritten, so a repeated call returns false.
    if (current.GetValues(u"Dict", u"1").value_or(u"").size() || !previous)
        return false;
    const std::u16string words = previous->GetValues(u"Dict", u"1").value_or(u"");
    if (words.empty())
        return false;
    current.SetValues(u"Dict", u"1", words);
    return true;
}

} // namespace vimo::imports
