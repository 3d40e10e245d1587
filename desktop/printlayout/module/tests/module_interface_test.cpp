// The print module driven through its export by a host that declares the interfaces itself.

#include "desktop/printlayout/module/tests/ModuleHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

// Gives the path for dlopen. Declared outside the unnamed namespace so that it can be defined in
// another source file.
const char* formZOQModuleFile();

using namespace host;

namespace {

// E_UNEXPECTED, which StatusCall answers for any exception. The literal does not fit a signed
// 32-bit integer, hence the cast from unsigned.
constexpr HRESULT kUnexpected = static_cast<HRESULT>(0x8000FFFFu);

// Builds one definition with a single page and two fields. The GID of "name" refers to the LL
// element with ID 10, that of "date" to ID 11. The dd-mm-yyyy format is what the date checks rely
// on.
std::u16string definition(const std::u16string& symbolAttrs, const std::u16string& title) {
    return u"<FDEF " + symbolAttrs + u"><C>\"" + title +
           u"\"</C><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
           u"<LL ID=\"10\"><R>100,100,5000,600</R></LL><LL ID=\"11\"><R>100,700,5000,1200</R></LL>"
           u"</PAGEDEF><FIELDSDEF><SF ID=\"1\" S=\"name\"><GID>10</GID></SF>"
           u"<DF ID=\"2\" S=\"date\"><F>dd-mm-yyyy</F><GID>11</GID></DF></FIELDSDEF>"
           u"</GRAPHICS></FDEF>";
}

std::u16string root(const std::u16string& body) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + body + u"</root>";
}

// The host's callback: registers the texts it was given for a symbol when asked.
class Feedback final : public IFeedBack {
public:
    HRESULT QueryInterface(const GUID&, void** obj) override {
        *obj = nullptr;
        // E_NOINTERFACE: the callback offers the module nothing beyond its own slots.
        return static_cast<HRESULT>(0x80004002u);
    }
    // Only counts. The fixture owns this object, so reaching zero must not delete it; TearDown
    // uses the count to see that the module released its references.
    int32_t AddRef() override { return ++refs; }
    int32_t Release() override { return --refs; }
    int16_t LoadData(const Variant*, int32_t, Variant*) override { return 0; }
    int16_t SaveData(const Variant*, int32_t, const Variant*) override { return 0; }
    HRESULT DeleteData(const Variant*, int32_t) override { return 0; }
    HRESULT RegisterFormDefinition(IMain_ver1_1*, const Variant* symbol) override {
        // Records every request, with an empty string for a symbol that is not text, so tests can
        // check both which symbols were asked for and how often.
        asked.push_back(symbol && symbol->vt == VT_BSTR ? std::u16string(symbol->text) : u"");
        // Registers while the module is still inside NewForm, which looks the symbol up again
        // after this call returns. With text left empty the definition stays missing.
        if (main && !text.empty())
            main->RegisterFormsDefinitionsFromData(&Text(text));
        return 0;
    }
    std::atomic<int32_t> refs{0};
    IMain_ver1_0* main = nullptr;
    std::u16string text;
    std::vector<std::u16string> asked;
};

class ModuleHost : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the library's functions at load, so a missing one fails here and not
        // in the middle of a test. RTLD_LOCAL keeps its symbols out of later lookups.
        library = dlopen(formZOQModuleFile(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        entry = reinterpret_cast<MainEntry>(dlsym(library, "FormZOQMainInterface"));
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry(&feedback, &main), 0);
        ASSERT_NE(main, nullptr);
        // Set only after the entry call has returned the object, because RegisterFormDefinition
        // needs it to register texts.
        feedback.main = main;
    }
    void TearDown() override {
        // The release must precede both the count check and dlclose, since the object's code lives
        // in the library. The pointer is null if SetUp failed early.
        if (main)
            main->Release();
        EXPECT_EQ(feedback.refs.load(), 0); // the module let its callback go with its main object
        if (library)
            dlclose(library);
    }
    std::u16string symbolAt(int32_t index) {
        const char16_t* text = nullptr;
        // The text stays the module's and is not freed here. "<null>" tells a missing pointer from
        // an empty text, which is what an index out of range gives.
        EXPECT_EQ(main->Get_FormDefinitionSymbols(index, &text), 0);
        return text ? std::u16string(text) : u"<null>";
    }
    std::vector<std::u16string> errorLines(IUnknown* object) {
        IBase* base = nullptr;
        std::vector<std::u16string> numbers;
        if (object->QueryInterface(IID_IBase, reinterpret_cast<void**>(&base)) != 0 || !base)
            return numbers;
        for (int32_t i = 0; i < base->ErrorCount(); ++i) {
            int32_t code = 0;
            base->Get_Errors(i, &code);
            // Writes the code as one digit, 1 becoming "1", which suits codes from 0 to 9.
            numbers.push_back(std::u16string(1, static_cast<char16_t>(u'0' + code)));
        }
        // QueryInterface added a reference, and without this release the object would outlive the
        // test.
        base->Release();
        return numbers;
    }

    void* library = nullptr;
    MainEntry entry = nullptr;
    Feedback feedback;
    IMain_ver1_0* main = nullptr;
};

TEST_F(ModuleHost, RegistersEachSymbolAndVersionOnce) {
    const std::u16string text =
        root(definition(u"SYMBOL=\"PIT37\" VERSION=\"23\"", u"a") +
             definition(u"SYMBOL=\"PIT37\" VERSION=\"22\"", u"b") +
             definition(u"S=\"PITO\" V=\"22\"", u"c") + definition(u"ID=\"7\"", u"no symbol") +
             definition(u"S=\"pitd\" V=\"15\"", u"d") +
             definition(u"SYMBOL=\"LATER\" VERSION=\"1\"", u"e"));
    // Six definitions go in, but the one with only an ID has no symbol and is not counted. A
    // second pass adds none, as each symbol and version pair is already there.
    EXPECT_EQ(main->RegisterFormsDefinitionsFromData(&Text(text)), 5);
    EXPECT_EQ(main->RegisterFormsDefinitionsFromData(&Text(text)), 0);
    EXPECT_EQ(main->FormDefinitionCount(), 5);
    // Sorted, upper-cased; the element written with "S=" kept its own symbol.
    EXPECT_EQ(symbolAt(0), u"LATER");
    // PIT37 appears twice because versions 23 and 22 are separate entries.
    EXPECT_EQ(symbolAt(1), u"PIT37");
    EXPECT_EQ(symbolAt(2), u"PIT37");
    EXPECT_EQ(symbolAt(3), u"PITD");
    EXPECT_EQ(symbolAt(4), u"PITO");
    // One step outside either end of 0 to 4 still succeeds, with empty text.
    EXPECT_EQ(symbolAt(-1), u"");
    EXPECT_EQ(symbolAt(5), u"");
}

TEST_F(ModuleHost, NewFormUsesTheFirstVersionAndFindsAnyCase) {
    main->RegisterFormsDefinitionsFromData(
        &Text(root(definition(u"SYMBOL=\"PIT37\" VERSION=\"23\"", u"newer") +
                   definition(u"SYMBOL=\"PIT37\" VERSION=\"22\"", u"older") +
                   definition(u"S=\"PITO\" V=\"22\"", u"annex"))));
    ISetForms_ver1_0* set = main->NewSetForms();
    ASSERT_NE(set, nullptr);
    for (const char16_t* symbol : {u"PIT37", u"pit37", u"pito"}) {
        IForm_ver1_0* form = set->NewForm(&Text(symbol));
        // Five characters are copied for the message: all of "PIT37", or the four of "pito" and
        // its closing zero, at which c_str() ends.
        ASSERT_NE(form, nullptr) << std::string(symbol, symbol + 5).c_str();
        Variant v;
        EXPECT_EQ(form->Get_FormSymbol(&v), 0);
        // The form returns the spelling it was asked with, not the registry's upper case.
        EXPECT_EQ(Take(v), symbol);
        EXPECT_EQ(form->Set_Title(&Text(u"Tytuł")), 0);
        EXPECT_EQ(form->Get_Title(&v), 0);
        EXPECT_EQ(Take(v), u"Tytuł");
        // OutParam throws on the null pointer and StatusCall turns that into the status.
        EXPECT_EQ(form->Get_Title(nullptr), kUnexpected);
        form->Release();
    }
    // Registered symbols are found without asking the host. PIT36 is unknown, so the host is asked
    // exactly once, and null follows because feedback.text is empty.
    EXPECT_TRUE(feedback.asked.empty());
    EXPECT_EQ(set->NewForm(&Text(u"PIT36")), nullptr);
    EXPECT_EQ(feedback.asked, std::vector<std::u16string>{u"PIT36"});
    set->Release();
}

TEST_F(ModuleHost, AMissingDefinitionIsAskedOfTheHost) {
    // Nothing is registered beforehand, so the form can only come from the text the callback
    // supplies.
    feedback.text = root(definition(u"SYMBOL=\"PIT37\" VERSION=\"23\"", u"x"));
    ISetForms_ver1_0* set = main->NewSetForms();
    IForm_ver1_0* form = set->NewForm(&Text(u"PIT37"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(feedback.asked, std::vector<std::u16string>{u"PIT37"});
    EXPECT_EQ(main->FormDefinitionCount(), 1);
    form->Release();
    set->Release();
}

TEST_F(ModuleHost, FieldsTakeTextsAndDates) {
    main->RegisterFormsDefinitionsFromData(
        &Text(root(definition(u"SYMBOL=\"PIT37\" VERSION=\"23\"", u"x"))));
    ISetForms_ver1_0* set = main->NewSetForms();
    IForm_ver1_0* form = set->NewForm(&Text(u"PIT37"));
    ASSERT_NE(form, nullptr);
    Variant v;

    IField_ver1_0* name = nullptr;
    ASSERT_EQ(form->Get_Field(&Text(u"name"), &name), 0);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Set_VisibleText(&Text(u"KOWALSKI")), 0);
    EXPECT_EQ(name->Get_VisibleText(&v), 0);
    EXPECT_EQ(Take(v), u"KOWALSKI");
    name->Set_FontBold(-1);
    name->Set_Color(255);
    // Italic starts at -1, the automation value for true, so reading 0 proves that the getter
    // wrote to it.
    int16_t bold = 0, italic = -1;
    int32_t colour = 0;
    name->Get_FontBold(&bold);
    name->Get_FontItalic(&italic);
    name->Get_Color(&colour);
    EXPECT_EQ(bold, -1);
    EXPECT_EQ(italic, 0);
    EXPECT_EQ(colour, 255);
    name->Symbol(&v);
    EXPECT_EQ(Take(v), u"name");

    IField_ver1_0* date = nullptr;
    ASSERT_EQ(form->Get_Field(&Text(u"date"), &date), 0);
    EXPECT_EQ(date->Set_AsDateTime(&Text(u"31-12-2016")), 0);
    EXPECT_EQ(date->Get_AsDateTime(&v), 0);
    EXPECT_EQ(Take(v), u"31-12-2016");
    // The year-first text does not match the field's format. The setter still answers S_OK, the
    // earlier date stays, and one line with code 1 is added to the field's own error list.
    EXPECT_EQ(date->Set_AsDateTime(&Text(u"2016-12-31")), 0);
    EXPECT_EQ(date->Get_AsDateTime(&v), 0);
    EXPECT_EQ(Take(v), u"31-12-2016");
    EXPECT_EQ(errorLines(date), std::vector<std::u16string>{u"1"});

    // A symbol the form lacks: an empty field whose setters do nothing.
    IField_ver1_0* none = nullptr;
    ASSERT_EQ(form->Get_Field(&Text(u"absent"), &none), 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Set_VisibleText(&Text(u"X")), 0);
    EXPECT_EQ(none->Get_VisibleText(&v), 0);
    EXPECT_EQ(Take(v), u"");
    none->Symbol(&v);
    EXPECT_EQ(Take(v), u"");
    EXPECT_EQ(none->Get_FieldValue(&v), 0);
    // An empty field's value is a 64-bit integer (type 20, VT_I8) holding 0, not an empty variant.
    EXPECT_EQ(v.vt, 20);
    EXPECT_EQ(v.i8, 0);

    none->Release();
    date->Release();
    name->Release();
    form->Release();
    set->Release();
}

TEST_F(ModuleHost, FooterTextReachesOnlyLaterSets) {
    IFormsFooter* footer = nullptr;
    ASSERT_EQ(main->Get_FormsFooter(&footer), 0);
    ASSERT_NE(footer, nullptr);
    footer->Set_Text(&Text(u"pierwsza"));
    ISetForms_ver1_0* first = main->NewSetForms();
    // The first set copied "pierwsza" when it was made, so this change can only affect the second.
    footer->Set_Text(&Text(u"druga"));
    ISetForms_ver1_0* second = main->NewSetForms();
    Variant v;
    footer->Get_Text(&v);
    EXPECT_EQ(Take(v), u"druga");
    // What each set prints is checked through the print document; here both sets live on.
    first->Release();
    second->Release();
    footer->Release();
}

TEST_F(ModuleHost, OneMainObjectUntilTheHostLetsItGo) {
    main->RegisterFormsDefinitionsFromData(
        &Text(root(definition(u"SYMBOL=\"PIT37\" VERSION=\"23\"", u"x"))));
    IMain_ver1_0* again = nullptr;
    ASSERT_EQ(entry(&feedback, &again), 0);
    // The entry point returns the existing object with one more reference, which is why it is
    // released separately.
    EXPECT_EQ(again, main);
    again->Release();
    // A set keeps the main object alive after the host dropped its own reference.
    ISetForms_ver1_0* set = main->NewSetForms();
    // After this the set holds the main object. Clearing the pointer keeps TearDown from releasing
    // it a second time.
    main->Release();
    main = nullptr;
    set->Release();
    // Releasing the set ended the old main object, so this call makes a new one whose registry is
    // empty. TearDown releases it.
    ASSERT_EQ(entry(&feedback, &main), 0);
    EXPECT_EQ(main->FormDefinitionCount(), 0);
}

TEST_F(ModuleHost, AutomationSlotsSucceedAndStatusFailuresAreUnexpected) {
    int32_t count = -1;
    EXPECT_EQ(main->GetTypeInfoCount(&count), 0);
    // Null arguments are accepted here, unlike the null out pointers below.
    EXPECT_EQ(main->Invoke(0, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(main->Get_FormDefinitionSymbols(0, nullptr), kUnexpected);
    EXPECT_EQ(main->Get_FormsFooter(nullptr), kUnexpected);
    uint64_t handle = 1;
    EXPECT_EQ(main->Get_ApplicationHandle(&handle), 0);
    // Puts back the value just read, so the process-wide handle is the same for later tests.
    EXPECT_EQ(main->Set_ApplicationHandle(handle), 0);
    // The two refused calls are reported by status alone and leave no line in the main object's
    // error list.
    EXPECT_TRUE(errorLines(main).empty());
}

} // namespace
