// Printing the official receipt on the print module's two receipt layouts.

#include "base/containers/MemFileBuffer.h"
#include "base/resources/HTAFile.h"
#include "desktop/app/efiling/ReceiptPrint.h"
#include "engine/settlement/UPOReader.h"
#include "engine/transfer/CommaText.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace vimo::app {
namespace {

using namespace formzoq;

// A print module that writes down what it was told, one line each.
struct TLog {
    std::vector<std::u16string> lines;
    // Compared with the whole symbol in NewForm.
    std::u16string refuse; // a form symbol the module has no layout for
};

// A null pointer reads as an empty text, so a fake can log any argument without checking it.
std::u16string text(const TOleVariant* v) {
    return v ? std::u16string(OleVariantText(*v)) : std::u16string();
}

// Supplies the reference counting and dispatch methods that every interface here needs, so the
// derived fakes spell out only their own calls. An object starts with one reference, which belongs
// to whoever receives the pointer and must be released by them.
template <class I> class TObject : public I {
public:
    explicit TObject(TLog& log) : log(log) {}
    // Clears the output before refusing, so the caller never sees a stale pointer.
    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs_; }
    int32_t _Release() override {
        // The count is copied first because refs_ must not be read once the object has deleted
        // itself.
        const int32_t r = --refs_;
        if (r == 0)
            delete this;
        return r;
    }
    // The dispatch methods report success without writing their outputs, so code under test must
    // not rely on those values.
    HRESULT GetTypeInfoCount(int32_t*) override { return S_OK; }
    HRESULT GetTypeInfo(int32_t, int32_t, void**) override { return S_OK; }
    HRESULT GetIDsOfNames(const TGUID*, void*, int32_t, int32_t, void*) override { return S_OK; }
    HRESULT Invoke(int32_t, const TGUID*, int32_t, uint16_t, void*, void*, void*, void*) override {
        return S_OK;
    }
    // Lets the delete in _Release destroy the derived object as well, for example the symbol text
    // of a TField.
    virtual ~TObject() = default;

protected:
    TLog& log;

private:
    // Starts at 1 and not 0, so that a single _Release from the creator's side frees the object.
    std::atomic<int32_t> refs_{1};
};

// Only a written visible text reaches the log; the other setters are accepted without a trace, so
// a test cannot notice them.
class TField final : public TObject<IField_ver1_0> {
public:
    TField(TLog& l, std::u16string s) : TObject(l), symbol(std::move(s)) {}
    HRESULT Get_FieldValue(TOleVariant*) override { return S_OK; }
    HRESULT Set_FieldValue(const TOleVariant*) override { return S_OK; }
    HRESULT Get_AsDateTime(TOleVariant*) override { return S_OK; }
    HRESULT Set_AsDateTime(const TOleVariant*) override { return S_OK; }
    HRESULT Get_VisibleText(TOleVariant*) override { return S_OK; }
    // Symbol 1 with the text Urząd gives the line "Field 1=Urząd".
    HRESULT Set_VisibleText(const TOleVariant* v) override {
        log.lines.push_back(u"Field " + symbol + u"=" + text(v));
        return S_OK;
    }
    HRESULT Get_Color(int32_t*) override { return S_OK; }
    HRESULT Set_Color(int32_t) override { return S_OK; }
    HRESULT Get_FontName(TOleVariant*) override { return S_OK; }
    HRESULT Set_FontName(const TOleVariant*) override { return S_OK; }
    void Symbol(TOleVariant*) override {}
    HRESULT Get_FontItalic(int16_t*) override { return S_OK; }
    HRESULT Set_FontItalic(int16_t) override { return S_OK; }
    HRESULT Get_FontBold(int16_t*) override { return S_OK; }
    HRESULT Set_FontBold(int16_t) override { return S_OK; }
    std::u16string symbol;
};

class TForm final : public TObject<IForm_ver1_0> {
public:
    using TObject::TObject;
    HRESULT Get_FormSymbol(TOleVariant*) override { return S_OK; }
    HRESULT Get_Title(TOleVariant*) override { return S_OK; }
    HRESULT Set_Title(const TOleVariant*) override { return S_OK; }
    HRESULT Get_TitleShort(TOleVariant*) override { return S_OK; }
    HRESULT Set_TitleShort(const TOleVariant* v) override {
        log.lines.push_back(u"TitleShort " + text(v));
        return S_OK;
    }
    // An unknown field is reported as success with a null pointer, so the caller has to test the
    // pointer, not the result code. Each call creates a new field object whose reference goes to
    // the caller.
    HRESULT Get_Field(const TOleVariant* symbol, IField_ver1_0** value) override {
        const std::u16string s = text(symbol);
        // Only the receipt's numbered fields exist on the layout.
        *value = s == u"99" ? nullptr : new TField(log, s);
        return S_OK;
    }
};

class TPrintWindow final : public TObject<IPrintWindow_ver1_0> {
public:
    using TObject::TObject;
    HRESULT Show(int16_t modal) override {
        log.lines.push_back(modal ? u"Show modal" : u"Show");
        return S_OK;
    }
    uint64_t WindowHandle() override { return 7; }
    HRESULT Get_DefaultAction(int32_t*) override { return S_OK; }
    // Writes a single digit, which is right only for actions 0 to 9.
    HRESULT Set_DefaultAction(int32_t v) override {
        log.lines.push_back(u"DefaultAction " + std::u16string(1, char16_t(u'0' + v)));
        return S_OK;
    }
    HRESULT Get_PrintTitle(TOleVariant*) override { return S_OK; }
    HRESULT Set_PrintTitle(const TOleVariant* v) override {
        log.lines.push_back(u"PrintTitle " + text(v));
        return S_OK;
    }
};

class TSetForms final : public TObject<ISetForms_ver1_0> {
public:
    using TObject::TObject;
    // The request is logged before it is refused, so a refused layout still leaves its NewForm
    // line.
    IForm_ver1_0* NewForm(const TOleVariant* symbol) override {
        const std::u16string s = text(symbol);
        log.lines.push_back(u"NewForm " + s);
        return s == log.refuse ? nullptr : new TForm(log);
    }
    IPrintWindow_ver1_0* NewPrintWindow() override { return new TPrintWindow(log); }
};

// The root of the fakes: it creates the form set, which creates forms and the print window, and
// forms create fields. The same log is passed down at each step.
class TMain final : public TObject<IMain_ver1_0> {
public:
    using TObject::TObject;
    ISetForms_ver1_0* NewSetForms() override { return new TSetForms(log); }
    int32_t RegisterFormsDefinitionsFromFile(const TOleVariant*) override { return 0; }
    int32_t RegisterFormsDefinitionsFromData(const TOleVariant*) override { return 0; }
    int32_t FormDefinitionCount() override { return 0; }
    // A literal lives as long as the program, so the returned pointer stays valid without an
    // owner.
    HRESULT Get_FormDefinitionSymbols(int32_t, const char16_t** v) override {
        *v = u"";
        return S_OK;
    }
    HRESULT Get_ApplicationHandle(uint64_t*) override { return S_OK; }
    HRESULT Set_ApplicationHandle(uint64_t) override { return S_OK; }
    HRESULT Get_FormsFooter(IFormsFooter** v) override {
        *v = nullptr;
        return S_OK;
    }
};

// The quotes keep "22=a, b" together as one item despite its comma. Field 99 does not exist on the
// layout and is skipped without stopping the rest.
TEST(ReceiptPrint, BothLayoutsGetEveryFieldAndTheWindowItsTitle) {
    TLog log;
    // Takes over the reference the object was created with. Adding another one would keep the
    // count from reaching zero, and the module would leak.
    auto module = ComPtr<IMain_ver1_0>::attach(new TMain(log));
    PrintUPO(module.get(), u"1=Urząd,\"22=a, b\",99=brak", u"UPOA_4", u"UPOB_4", 0);
    const std::vector<std::u16string> form = {u"Field 1=Urząd", u"Field 22=a, b"};
    std::vector<std::u16string> expected = {u"NewForm UPOA_4", u"TitleShort UPO wersja 1"};
    expected.insert(expected.end(), form.begin(), form.end());
    expected.insert(expected.end(), {u"NewForm UPOB_4", u"TitleShort UPO wersja 2"});
    expected.insert(expected.end(), form.begin(), form.end());
    // The window is set up and shown once, after both layouts are filled.
    expected.insert(expected.end(),
                    {u"PrintTitle Urzędowe poświadczenie odbioru dokumentu elektronicznego",
                     u"DefaultAction 0", u"Show modal"});
    EXPECT_EQ(log.lines, expected);
}

// Covers three reduced calls: a refused second layout still prints the first one, while empty
// fields or a missing module never reach the log.
TEST(ReceiptPrint, ASecondLayoutIsOptionalAndNoFieldsPrintNothing) {
    TLog log;
    log.refuse = u"UPOB_4";
    auto module = ComPtr<IMain_ver1_0>::attach(new TMain(log));
    PrintUPO(module.get(), u"2=NR", u"UPOA_4", u"UPOB_4", 0);
    EXPECT_EQ(log.lines.back(), u"Show modal");
    // One line instead of two shows that the fields went to the first layout alone.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), u"Field 2=NR"), 1);
    log.lines.clear();
    PrintUPO(module.get(), u"", u"UPOA_4", u"UPOB_4", 0);
    PrintUPO(nullptr, u"2=NR", u"UPOA_4", u"UPOB_4", 0);
    EXPECT_TRUE(log.lines.empty());
}

// Both schemas describe office 1471 under different names, so the name found in the fields tells
// which schema was used.
TEST(ReceiptPrint, TheOfficeListIsTheArchivesLastCodeSchemaAndFeedsTheFields) {
    const std::string older = "<xsd:enumeration value=\"1471\"><xsd:documentation>STARY"
                              "</xsd:documentation>";
    const std::string newer = "<xsd:enumeration value=\"1471\"><xsd:documentation>URZĄD "
                              "SKARBOWY W TESTOWIE</xsd:documentation>";
    // The newer schema stands last, with an unrelated file between the two, so picking the first
    // match or simply the next entry would fail.
    const std::string archive = makeHtaArchive({{u"KodyUrzedowSkarbowych_v3-0E.xsd", older},
                                                {u"inne.xsd", "x"},
                                                {u"KodyUrzedowSkarbowych_v4-0E.xsd", newer}});
    TMemFileStream stream;
    stream.Data.assign(archive.begin(), archive.end());
    // The archive is found by this name in a registry shared by the whole program, so it has to be
    // registered before the list is requested.
    AddMemFile(u"xsdFiles.hta", &stream);
    const std::u16string codes = OfficeCodeListOfArchive();
    // Without this the next call would find the test archive again instead of the program's own.
    DeleteMemFile(u"xsdFiles.hta");
    // Without another archive the program's own serves: the schema of version 4.0 made from
    // the shipped office list.
    const std::u16string own = OfficeCodeListOfArchive();
    // Leaves the name free for other tests, whatever the call above registered under it.
    DeleteMemFile(u"xsdFiles.hta");
    EXPECT_NE(own.find(u"version=\"4.0\""), std::u16string::npos);
    EXPECT_NE(own.find(u"<xsd:enumeration value=\"0202\">"), std::u16string::npos);
    EXPECT_EQ(efiling::upo::OfficeName(own, u"0202"), u"URZĄD SKARBOWY W BOLESŁAWCU");
    // The result is the complete text of the schema, not a list taken out of it.
    EXPECT_EQ(codes, utf8ToUtf16(newer));
    const std::u16string fields =
        BuildUPOFields(u"<Deklaracja/>", u"<KodUrzedu>1471</KodUrzedu>", codes);
    bool found = false;
    // The fields are split into items before comparing, because a value with spaces may be quoted
    // in the joined text.
    for (const auto& item : transfer::fromCommaText(fields))
        found |= item == u"11=URZĄD SKARBOWY W TESTOWIE";
    EXPECT_TRUE(found) << utf16ToUtf8(fields);
}

} // namespace
} // namespace vimo::app
