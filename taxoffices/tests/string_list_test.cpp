/*
 * Drives the string list through its reference-counted interface, as a caller outside the library
 * would. Small helpers wrap arguments in BSTRs, take over returned ones and hold the list in a
 * smart pointer, so that the tests themselves leak nothing. The cases cover name and value lines,
 * quoting, sorting, line ends, change events and lifetime. The last one saves to a real file and
 * provokes a failure with a limit on file size.
 */
#include "taxoffices/StringListObject.h"

#include "platform/AppLogFile.h"
#include "platform/TextCodec.h"
#include "platform/tests/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vimo::taxoffices {
namespace {

// Takes ownership: the holder frees the BSTR after its text has been copied, so s must not be used
// again.
std::u16string take(BSTR s) {
    BstrHolder h(s);
    return h.str();
}

// Arguments cross as BSTRs, as any caller of the interface passes them.
struct B {
    explicit B(std::u16string_view s) : h(s) {}
    // The pointer is good while the temporary lives, that is, to the end of the full expression
    // with the call in it.
    operator const char16_t*() const { return h.get(); }
    BstrHolder h;
};

// Binary mode keeps CR LF as it is on disk. A file that cannot be opened reads as empty text.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

ComPtr<IStringList> newList() {
    // A new list starts with a count of 0, so the smart pointer has to add the first reference,
    // not attach.
    return ComPtr<IStringList>(new TStringList_);
}

TEST(StringList, NameValueLinesFollowTheCaseRule) {
    auto l = newList();
    l->SetValue(B(u"a"), B(u"1"));
    EXPECT_EQ(take(l->GetValue(B(u"A"))), u"1");
    l->SetValue(B(u"A"), B(u"2"));
    EXPECT_EQ(l->Count(), 1);
    EXPECT_EQ(take(l->GetStrings(0)), u"A=2") << "the line is rewritten with the name given";
    l->SetCaseSensitive(1);
    EXPECT_EQ(take(l->GetValue(B(u"a"))), u"");
    EXPECT_EQ(l->IndexOfName(B(u"A")), 0);
    l->SetValue(B(u"A"), B(u""));
    EXPECT_EQ(l->Count(), 0) << "an empty value deletes the line";
    l->SetValue(B(u"b"), B(u""));
    EXPECT_EQ(l->Count(), 0) << "and adds none";
}

TEST(StringList, CommaTextQuotesWhatNeedsIt) {
    auto l = newList();
    for (const char16_t* s : {u"plain", u"two words", u"a,b", u"say \"hi\"", u""})
        l->Add(B(s));
    // A blank, a comma or a quote makes an item quoted, and inner quotes are doubled. The empty
    // last item leaves just the final comma.
    EXPECT_EQ(take(l->GetCommaText()), u"plain,\"two words\",\"a,b\",\"say \"\"hi\"\"\",");
    auto back = newList();
    BstrHolder text(l->GetCommaText());
    back->SetCommaText(text.get());
    ASSERT_EQ(back->Count(), 5);
    EXPECT_EQ(take(back->GetStrings(3)), u"say \"hi\"");
    EXPECT_EQ(take(back->GetStrings(4)), u"");
    // Without the strict rule a blank separates items too.
    back->SetCommaText(B(u"x y,\"z w\""));
    // Here x, y and "z w" make 3 items; under the strict rule below, x y stays whole and there are
    // 2.
    EXPECT_EQ(back->Count(), 3);
    back->SetStrictDelimiter(1);
    back->SetDelimitedText(B(u"x y,\"z w\""));
    EXPECT_EQ(back->Count(), 2);
    EXPECT_EQ(take(back->GetStrings(0)), u"x y");
}

TEST(StringList, SortedListsKeepOrderAndDuplicateRule) {
    auto l = newList();
    l->SetSorted(1);
    EXPECT_EQ(l->Add(B(u"b")), 0);
    EXPECT_EQ(l->Add(B(u"a")), 0);
    EXPECT_EQ(l->Add(B(u"B")), 1) << "ignored duplicate answers the line it equals";
    EXPECT_EQ(l->Count(), 2);
    int32_t at = -1;
    EXPECT_EQ(l->Find(B(u"c"), &at), 0);
    // A failed Find still reports where the text would go: after a and b, at index 2.
    EXPECT_EQ(at, 2);
    l->SetDuplicates(1);
    l->Add(B(u"b"));
    EXPECT_EQ(l->Count(), 3);
    l->SetDuplicates(2);
    EXPECT_EQ(l->Add(B(u"a")), -1) << "a refused duplicate reports failure, nothing crosses";
    EXPECT_EQ(l->Count(), 3);
    l->Insert(0, B(u"z"));
    EXPECT_EQ(l->Count(), 3) << "no insertion at a place in a sorted list";
}

TEST(StringList, TextSplitsAtEveryLineEnd) {
    auto l = newList();
    // CR LF counts as one line end, and so does a CR or an LF alone. Text read back has CR LF
    // after every line, the last included.
    l->SetText(B(u"a\r\nb\rc\nd"));
    EXPECT_EQ(l->Count(), 4);
    EXPECT_EQ(take(l->GetText()), u"a\r\nb\r\nc\r\nd\r\n");
    // Index 7 does not exist and nothing is deleted, so the move turns a, b, c, d into b, c, d, a.
    l->Delete(7);
    l->Move(0, 3);
    EXPECT_EQ(take(l->GetStrings(3)), u"a");
    EXPECT_EQ(take(l->GetStrings(9)), u"") << "a bad index answers empty text";
}

TEST(StringList, ChangeEventsAndBatches) {
    int changes = 0;
    // A lambda without captures converts to a plain function pointer, so the counter travels
    // through the data pointer. It is declared before the list and outlives it.
    TStringListEvent ev{[](void* data, IStringList*) { ++*static_cast<int*>(data); }, &changes};
    auto l = newList();
    l->SetOnChange(ev);
    l->Add(B(u"a"));
    EXPECT_EQ(changes, 1);
    auto other = newList();
    other->Add(B(u"x"));
    other->Add(B(u"y"));
    l->AddStrings(other.get());
    EXPECT_EQ(changes, 2) << "a batch reports once";
    EXPECT_EQ(l->Count(), 3);
    l->AddStrings(nullptr);
    EXPECT_EQ(l->Count(), 3);
}

// The last release frees the list; the sanitizer build's leak check holds this.
TEST(StringList, LastReleaseFreesAndQueryAnswersTheInterface) {
    IStringList* raw = new TStringList_;
    EXPECT_EQ(raw->_AddRef(), 1);
    void* again = nullptr;
    // A successful query adds a reference, making 2, and the refused one adds none. The two
    // releases therefore answer 1 and 0.
    EXPECT_EQ(raw->QueryInterface(IID_IStringList, &again), S_OK);
    EXPECT_EQ(again, raw);
    EXPECT_EQ(raw->QueryInterface(TGUID{}, &again), E_NOINTERFACE);
    EXPECT_EQ(raw->_Release(), 1);
    EXPECT_EQ(raw->_Release(), 0);
}

// Saving used to cut the file open in place and swallow every error: a full disk left half a
// list and nobody was told. The file is replaced at once (Windows-1250, CR LF); a failed save
// leaves it as it was and the diagnostic log says which file and why.
TEST(StringList, SavingReplacesTheFileAtOnceAndAFailureIsLogged) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vimo_urvadXXXXXX").string();
    // mkdtemp writes the final name into pattern itself, hence the modifiable string.
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    const auto file = dir / "urzedy.txt";
    auto l = newList();
    l->Add(B(u"Urząd Skarbowy w Łodzi"));
    l->Add(B(u"Drugi"));
    l->SaveToFile(B(utf8ToUtf16(file.string())));
    // The literal is split after \xB9 because the d that follows is a hexadecimal digit and would
    // join the escape.
    EXPECT_EQ(readAll(file), "Urz\xB9"
                             "d Skarbowy w \xA3odzi\r\nDrugi\r\n");

    // 500 lines of 33 characters and CR LF come to 17500 bytes, far above the limit of 1024.
    for (int i = 0; i < 500; ++i)
        l->Add(B(u"Urząd Skarbowy następny w kolejce"));
    {
        // The block confines the limit to the save that is meant to fail.
        FileSizeLimit limit(1024);
        l->SaveToFile(B(utf8ToUtf16(file.string())));
    }
    EXPECT_EQ(readAll(file), "Urz\xB9"
                             "d Skarbowy w \xA3odzi\r\nDrugi\r\n");
    EXPECT_NE(readAll(AppLogFilePath())
                  .find("Nie udało się zapisać listy do pliku: " + file.string() +
                        ": plik byłby zbyt duży"),
              std::string::npos);
    ::unsetenv("XDG_STATE_HOME");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vimo::taxoffices
