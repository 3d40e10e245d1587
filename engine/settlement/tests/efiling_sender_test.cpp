// The e-filing sender against a fake of the outside library: the hand-over text, the
// definitions, the errors, the results and the binding.

#include "SettlementFixture.h"

#include "engine/settlement/DIGXResources.h"
#include "engine/settlement/EngineAppLog.h"
#include "engine/settlement/HandOverText.h"
#include "engine/settlement/SendToEDeklaracje.h"
#include "fake-efiling/FakeEFormZOQLib.h"
#include "platform/AppLogFile.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// Runs the e-filing sender TEFormZOQ from added forms to reported results, with a fake library in
// place of the real one. The Sender fixture registers the fake's folder in a temporary
// configuration home and also loads the library itself, to set the result it gives and to read
// what it received. Tests add forms, send, then compare the handed text, the errors and the stored
// results. The text helpers and the definitions are checked first, without the fixture.
const char* fakeEFilingDir();

namespace vimo::efiling {
namespace {

using namespace vimo::dti;
using settlement::test::NewSet;
using settlement::test::ScaleWrapper;
using transfer::FormKind;

// ---- field lines ---------------------------------------------------------------------------

TEST(HandOverText, FieldLinesByTypeAndShownValue) {
    const TDateTime march5 = EncodeDate(2016, 3, 5);
    // A field is given by number, type, text value, date value and shown text. VV= carries the
    // shown text when it differs from the written value: an amount of 1234,50 is written 1234.50,
    // so VV=1 234,50 follows, quoted for its comma. A shown text that is just the value in
    // capitals replaces it instead, as KOWALSKI does. A line break inside a text becomes the
    // single character U+0163.
    struct Case {
        TFieldValue field;
        const char16_t* line;
    } cases[] = {
        {{u"105", dtt_Currency, u"1234,50", 0, u"1 234,50"}, u"p105=1234.50,\"VV=1 234,50\""},
        {{u"8", dtt_Text, u"Kowalski", 0, u"KOWALSKI"}, u"p8=KOWALSKI"},
        {{u"6", dtt_DateTime, u"", march5, u"05-03-2016"}, u"p6=05-03-2016"},
        {{u"6", dtt_DateTime, u"", march5, u"2016-03-05"}, u"p6=05-03-2016,VV=2016-03-05"},
        {{u"6", dtt_DateTime, u"", 0, u""}, u"p6="},
        {{u"9", dtt_Text, u"a,b", 0, u"a,b"}, u"p9=\"a,b\""},
        {{u"13", dtt_Text, u"a\r\nb", 0, u"a\r\nb"}, u"p13=a\u0163b"},
        {{u"20", dtt_Text, u"", 0, u""}, u"p20="},
        {{u"21", dtt_Text, u"", 0, u"Jan"}, u"p21=Jan,VV=Jan"},
        {{u"22", dtt_Integer, u"", 0, u"7"}, u"p22=VV=7"},
        {{u"23", dtt_Text, u"Żółw", 0, u"żółw"}, u"p23=Żółw,VV=żółw"},
        {{u"24", dtt_Text, u"say \"hi\"", 0, u"say \"hi\""}, u"p24=\"say \"\"hi\"\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.line));
        EXPECT_EQ(FieldLine(c.field, u','), std::u16string(c.line));
    }
    // A logical field gives no line at all, unlike an empty text or date, which still gives its
    // number and an equals sign.
    EXPECT_FALSE(FieldLine({u"30", dtt_Bool, u"1", 0, u""}, u','));
}

TEST(HandOverText, CommaListsAndStoredResults) {
    // Blanks after a comma belong to the item, quotes protect a comma, and a doubled quote stands
    // for one quote.
    EXPECT_EQ(SplitCommaList(u"100, 200,\"3,0\",\"a\"\"b\""),
              (std::vector<std::u16string>{u"100", u" 200", u"3,0", u"a\"b"}));
    // An empty text gives no items, not one empty item.
    EXPECT_TRUE(SplitCommaList(u"").empty());
    // Keys match without regard to case, so a line starting states= answers to States. A key that
    // is absent gives no value, which callers can tell from an empty one.
    EXPECT_EQ(ValueOfLine(u"Type=1\r\nstates=1,2\r\n", u"States"), u"1,2");
    EXPECT_FALSE(ValueOfLine(u"Type=1", u"IdRefs"));

    const std::u16string plain = u"Type=x\r\nStates=200\r\nIdRefs=ąb";
    std::u16string hex;
    // The record is encoded byte by byte from code page 1250, where ą is one byte, high digit
    // first. Lower-case digits are used here and capitals in the sender test below, so both forms
    // must decode.
    for (unsigned char c : utf16ToCp1250(plain)) {
        const char* digits = "0123456789abcdef";
        hex += char16_t(digits[c >> 4]);
        hex += char16_t(digits[c & 15]);
    }
    EXPECT_EQ(StoredResultText(plain), plain);
    EXPECT_EQ(StoredResultText(hex), plain);
    // Decoding stops at the first pair that is not hexadecimal.
    EXPECT_EQ(StoredResultText(u"4142zz43"), u"AB");
}

// ---- definitions ---------------------------------------------------------------------------

TEST(Definitions, EveryCarriedDefinitionInflatesToAMappingFile) {
    for (const char16_t* symbol :
         {u"P28_19A", u"P36L_12", u"PCFC_2", u"PIT16A_9", u"PIT19A_8", u"PIT36_23", u"PIT37_23",
          u"PIT38_11A", u"PIT39_7A", u"ZAP3_3"}) {
        SCOPED_TRACE(utf16ToUtf8(symbol));
        // Definitions are stored under the symbol with _DIGX added, the same name that is later
        // written as DigXName.
        auto stored = FindDIGXResource(std::u16string(symbol) + u"_DIGX");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->substr(0, 11), "zipdeflate:");
        std::string xml;
        for (const auto& line : DIGXLines(*stored))
            xml += utf16ToUtf8(line) + "\n";
        // The lines were joined as UTF-8 above, so the parser is told that encoding outright. The
        // text's own declaration may name another, as the UTF-16 one checked through GetDIGX does.
        pugi::xml_document doc;
        ASSERT_TRUE(
            doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8));
        EXPECT_STREQ(doc.document_element().name(), "PlikPowiazan");
        EXPECT_TRUE(doc.document_element().child("Info").child("PlikXSD"));
        EXPECT_TRUE(doc.document_element().child("ObjectModel"));
    }
    // The alternative switches between the PIT and the P beginning in both directions and leaves
    // other symbols alone. AddForm depends on it to find a definition stored under the other
    // spelling.
    EXPECT_EQ(DIGXAlternativeSymbol(u"PIT28_19A_DIGX"), u"P28_19A_DIGX");
    EXPECT_EQ(DIGXAlternativeSymbol(u"P36L_12_DIGX"), u"PIT36L_12_DIGX");
    EXPECT_EQ(DIGXAlternativeSymbol(u"ZAP3_3_DIGX"), u"ZAP3_3_DIGX");
    EXPECT_THROW(DIGXLines("zipdeflate:not a zlib stream"), PolishError);
}

// ---- the sender ----------------------------------------------------------------------------

// A caller-owned text for one call.
BstrHolder B(std::u16string_view text) {
    // The holder is a temporary that ends with the full expression, so the pointer from get() must
    // not be kept past the call it is passed to.
    return BstrHolder(text);
}

struct Error {
    int32_t id;
    std::u16string text;
    bool operator==(const Error&) const = default;
};

// Takes the newest error off the sender's list. When the list is empty the call must still write
// its outputs, so id starts at -1 to show that it was really set to 0.
std::optional<Error> PopError(ICustomSendToEDeklaracje* s) {
    int32_t id = -1;
    BstrHolder text;
    if (!s->GetLastError(&id, text.put())) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(text.str(), u"");
        return std::nullopt;
    }
    return Error{id, text.str()};
}

// Counts the host's calls and its references.
struct HostCallbacks final : ISendToEdeklaracje_OnSaveData,
                             IEFormZOQLibUPOPrint,
                             IEFormZOQLibGetKwotaPop {
    // Refuses every interface, so the sender has to work with the very pointers passed to its
    // setters.
    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives on the test's stack, so the count never deletes it. It starts at 0 and must
    // be back at 0 once every holder has let go.
    int32_t _AddRef() override { return ++refs; }
    int32_t _Release() override { return --refs; }
    void OnSaveData(ICustomSendToEDeklaracje* sender, IDataTransferForm*,
                    const char16_t* Data) override {
        // The status is asked for from inside the callback, which shows whether the sender stores
        // a result before it tells the host.
        saved.emplace_back(bstrView(Data));
        statusInCall = BstrHolder(sender->rOdaStatus(form)).str();
    }
    void UPOPrint(uint64_t, const char16_t*, const char16_t*, const char16_t*) override {}
    void GetKwota(uint64_t, int64_t*) override {}

    int32_t refs = 0;
    // Must be set before the send, since OnSaveData asks for the status of this form and not of
    // the one it is given.
    IDataTransferForm* form = nullptr;
    std::vector<std::u16string> saved;
    std::u16string statusInCall;
};

class Sender : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that a test can check that a failed send leaves the working directory where it
        // was.
        ASSERT_TRUE(getcwd(cwd_, sizeof cwd_));
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        char tmpl[] = "/tmp/vimo-efiling-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        home_ = tmpl;
        // The redirection has to come before RegisterFolder, so that the key is written in the
        // temporary home and not in the user's own configuration.
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
        RegisterFolder(fakeEFilingDir());
        // This handle and the sender's refer to the same loaded library, so what is set through
        // setup_ is what the sender meets, and what it hands over can be read back here.
        ASSERT_TRUE(fake_.tryLoad(std::string(fakeEFilingDir()) + "/" + kEFormZOQLibFile))
            << fake_.lastError();
        setup_ = fake_.get<decltype(&FakeEForm_Setup)>("FakeEForm_Setup");
        // The first argument is the result the fake gives, the last is the wizard's answer: with 0
        // the send returns false. Each test starts with an empty result and an accepting wizard.
        setup_(B(u"").get(), nullptr, 1);
        set_ = NewSet(rrPodatnika);
        // pit37_ is a plain pointer; the reference that keeps it valid is the one Keep stores.
        pit37_ = Keep(ScaleWrapper(set_, 0, false)->intf());
    }
    void TearDown() override {
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    static void RegisterFolder(const std::string& dir) {
        // An ASSERT here leaves only this function. The test is marked as failed but its remaining
        // lines still run.
        auto key = RegistryKey::Open(RegistryRoot::CurrentUser, u"SOFTWARE\\ZOQKT\\RODA", true);
        ASSERT_TRUE(key);
        key->WriteString(u"Dir", utf8ToUtf16(dir));
        ASSERT_TRUE(key->Commit());
    }

    ComPtr<ISendToEDeklaracje> NewSender() {
        // The holder adds its own reference to the new sender. The interfaces returned by Intf
        // come already counted, which is why those go through attach instead.
        return ComPtr<ISendToEDeklaracje>(
            static_cast<ISendToEDeklaracje*>(new TEFormZOQ(set_.get())));
    }

    // Holds a reference until the end of the test and returns the same pointer, so a call can be
    // wrapped around an argument.
    IDataTransferForm* Keep(IDataTransferForm* form) {
        keep_.emplace_back(form);
        return form;
    }
    // The scale return of another set of one taxpayer.
    transfer::TDataTransferPITForm* OtherReturn(bool pit36) {
        // The set is stored first because the returned wrapper belongs to it. Each call makes a
        // new set, so its return is a different form from pit37_ even when the kind is the same.
        others_.push_back(NewSet(rrPodatnika));
        auto* w =
            dynamic_cast<transfer::TDataTransferPITForm*>(ScaleWrapper(others_.back(), 0, pit36));
        Keep(w->intf());
        return w;
    }

    IDataTransferForm* Annex(FormKind kind, int32_t index) {
        auto* w = dynamic_cast<transfer::TDataTransferPITForm*>(ScaleWrapper(set_, 0, false));
        // The index counts from 0, so 0 and 1 give two separate annexes of one kind on the return
        // in set_.
        return Keep(w->annex(kind, -1, index, true)->intf());
    }

    std::u16string Handed() {
        return BstrHolder(fake_.get<decltype(&FakeEForm_Data)>("FakeEForm_Data")()).str();
    }
    // The number of callbacks the fake still holds; 0 after a send means that they were released.
    int32_t Held() {
        return fake_.get<decltype(&FakeEForm_HeldCallbacks)>("FakeEForm_HeldCallbacks")();
    }

    static bool Add(ICustomSendToEDeklaracje* s, IDataTransferForm* f, std::u16string_view symbol,
                    std::u16string_view upo = u"") {
        // Alias and caption are fixed whatever the symbol is, which is why Alias=PIT37 is expected
        // even beside the P28_19A definition.
        BstrHolder sym(symbol), alias(std::u16string_view(u"PIT37")),
            caption(std::u16string_view(u"Zeznanie [PIT-37]")), data(upo);
        return s->AddForm(f, sym.get(), alias.get(), caption.get(), data.get()) != 0;
    }
    static bool AddChild(ICustomSendToEDeklaracje* s, IDataTransferForm* main,
                         IDataTransferForm* child, std::u16string_view symbol) {
        // The symbol serves as the alias too. The main form must have been added before, otherwise
        // the sender refuses the annex with error 12.
        BstrHolder sym(symbol), alias(symbol), caption(std::u16string_view(u"PIT/O"));
        return s->AddChildForm(main, child, sym.get(), alias.get(), caption.get()) != 0;
    }

    // The block headers of the hand-over text, in order.
    static std::vector<std::u16string> Headers(std::u16string_view text) {
        std::vector<std::u16string> found;
        size_t start = 0;
        while (start < text.size()) {
            // A last line without a line break runs to the end of the text; start then lands
            // beyond the size and the loop ends. Every line that opens with a bracket counts, so
            // the block of an earlier result would be listed as well.
            size_t end = text.find(u"\r\n", start);
            if (end == std::u16string_view::npos)
                end = text.size();
            auto line = text.substr(start, end - start);
            if (!line.empty() && line.front() == u'[')
                found.emplace_back(line);
            start = end + 2;
        }
        return found;
    }

    char cwd_[4096] = {};
    std::string home_;
    std::optional<std::string> oldConfig_;
    DynamicLibrary fake_;
    decltype(&FakeEForm_Setup) setup_ = nullptr;
    ComPtr<IDataTransferSet> set_;
    std::vector<ComPtr<IDataTransferSet>> others_;
    // The wrappers live as long as the test holds them; released before their sets.
    std::vector<ComPtr<IDataTransferForm>> keep_;
    IDataTransferForm* pit37_ = nullptr;
};

TEST_F(Sender, HandsOverAReturnWithItsAnnexesAndItsDefinition) {
    auto s = NewSender();
    IDataTransferForm* pito1 = Annex(FormKind::PITO, 0);
    IDataTransferForm* pito2 = Annex(FormKind::PITO, 1);
    ASSERT_TRUE(pito1 && pito2 && pito1 != pito2);
    ASSERT_TRUE(Add(s.get(), pit37_, u"PIT37_23"));
    ASSERT_TRUE(AddChild(s.get(), pit37_, pito1, u"PITO_21"));
    ASSERT_TRUE(AddChild(s.get(), pit37_, pito2, u"PITO_21"));
    EXPECT_TRUE(s->SendToEDeklaracje(0x1234));

    const std::u16string text = Handed();
    // Guards the subtraction below, which would wrap round on a shorter text.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
    // Each line feed must follow a carriage return, so one bare line feed from a field value would
    // fail here.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == u'\r') << i;
        }
    }
    EXPECT_EQ(Headers(text), (std::vector<std::u16string>{u"[Form_1]", u"[Form_1_1]", u"[Form_1_2]",
                                                          u"[Formularze]"}));
    // The 9 covers Type=01 (seven characters) and its line break (two), so the whole start of the
    // block is compared, including the order of its keys.
    EXPECT_EQ(text.substr(0, text.find(u"Type=01") + 9),
              u"[Form_1]\r\nsymbol=PIT37_23\r\nID=1\r\nAlias=PIT37\r\nDigXName=PIT37_23_DIGX\r\n"
              u"name=Zeznanie [PIT-37]\r\nType=01\r\n");
    // The second annex has the ID 1_2, and MDID names its main form. Unlike the main block it has
    // no DigXName, so an annex needs no definition of its own.
    const size_t annex = text.find(u"[Form_1_2]");
    EXPECT_EQ(text.substr(annex, text.find(u"MDID=1", annex) + 8 - annex),
              u"[Form_1_2]\r\nsymbol=PITO_21\r\nID=1_2\r\nAlias=PITO_21\r\nname=PIT/O\r\n"
              u"Type=01\r\nMDID=1\r\n");
    EXPECT_NE(text.find(u"\r\np"), std::u16string::npos);
    // The closing block is 23 characters: 14 for its header line and 9 for the count line. Count
    // includes annexes, here one return and two of them.
    EXPECT_EQ(text.substr(text.size() - 23), u"[Formularze]\r\nCount=3\r\n");

    // Only the return's definition is handed over, although three forms were added.
    ASSERT_EQ(fake_.get<decltype(&FakeEForm_DIGXCount)>("FakeEForm_DIGXCount")(), 1);
    EXPECT_EQ(BstrHolder(fake_.get<decltype(&FakeEForm_DIGXName)>("FakeEForm_DIGXName")(0)).str(),
              u"PIT37_23_DIGX");
    EXPECT_NE(BstrHolder(fake_.get<decltype(&FakeEForm_DIGXText)>("FakeEForm_DIGXText")(0))
                  .str()
                  .find(u"<PlikPowiazan>\r\n"),
              std::u16string::npos);
}

TEST_F(Sender, NumbersFormsWithoutGapsAndServesTheShortDefinitionName) {
    auto s = NewSender();
    auto* w = OtherReturn(true);
    IDataTransferForm* second = w->intf();
    ASSERT_TRUE(Add(s.get(), pit37_, u"PIT37_23"));
    // A refused form must not use up a number, so the next one accepted is Form_2 and not Form_3.
    EXPECT_FALSE(Add(s.get(), second, u"PIT99_1"));
    EXPECT_EQ(PopError(s.get()),
              (Error{11, u"Brak definicji wysyłki do e-Deklaracji dla symbolu: PIT99_1"}));
    // PIT28_19A is stored as P28_19A, so it is found through the alternative symbol, and DigXName
    // carries the name it was found under.
    ASSERT_TRUE(Add(s.get(), second, u"PIT28_19A"));
    ASSERT_TRUE(
        AddChild(s.get(), second, Keep(w->annex(FormKind::PITO, -1, 0, true)->intf()), u"A"));
    ASSERT_TRUE(
        AddChild(s.get(), second, Keep(w->annex(FormKind::PITO, -1, 1, true)->intf()), u"B"));
    EXPECT_TRUE(s->SendToEDeklaracje(0));
    const std::u16string text = Handed();
    EXPECT_EQ(Headers(text), (std::vector<std::u16string>{u"[Form_1]", u"[Form_2]", u"[Form_2_1]",
                                                          u"[Form_2_2]", u"[Formularze]"}));
    EXPECT_NE(text.find(u"ID=2\r\nAlias=PIT37\r\nDigXName=P28_19A_DIGX\r\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"Count=4\r\n"), std::u16string::npos);
}

TEST_F(Sender, ErrorsComeNewestFirstAndASendStartsWithoutThem) {
    auto s = NewSender();
    IDataTransferForm* pito = Annex(FormKind::PITO, 0);
    // Of these four refusals only two leave an error: the annex without its main form (12) and the
    // unknown symbol (11). A null form is refused silently, so the third PopError finds nothing.
    EXPECT_FALSE(AddChild(s.get(), pit37_, pito, u"PITO_21"));
    EXPECT_FALSE(AddChild(s.get(), pit37_, nullptr, u"PITO_21"));
    EXPECT_FALSE(Add(s.get(), pit37_, u"NIC"));
    EXPECT_FALSE(Add(s.get(), nullptr, u"PIT37_23"));
    EXPECT_EQ(PopError(s.get()),
              (Error{11, u"Brak definicji wysyłki do e-Deklaracji dla symbolu: NIC"}));
    EXPECT_EQ(PopError(s.get()), (Error{12, u"Nie dodano formularza głównego."}));
    EXPECT_EQ(PopError(s.get()), std::nullopt);

    // Leaves a fresh error 12 on the list to show that a send clears earlier errors. A send
    // without any forms still succeeds.
    EXPECT_FALSE(AddChild(s.get(), pit37_, pito, u"PITO_21"));
    EXPECT_TRUE(s->SendToEDeklaracje(0));
    EXPECT_EQ(PopError(s.get()), std::nullopt);

    // An unknown symbol gives an empty text and records error 11, so the caller has to look at the
    // errors to learn the reason.
    BstrHolder none(s->GetDIGX(nullptr, B(u"NIC").get()));
    EXPECT_EQ(none.str(), u"");
    EXPECT_EQ(PopError(s.get())->id, 11);
    BstrHolder digx(s->GetDIGX(nullptr, B(u"PIT37_23").get()));
    EXPECT_EQ(digx.str().substr(0, 38), u"<?xml version=\"1.0\" encoding=\"UTF-16\"?");
}

TEST_F(Sender, ResultsReportedDuringTheWizardReachTheHost) {
    // Both lists end with the latest entry, so the status read back is 200 and the reference is
    // def.
    const std::u16string result = u"Type=1\r\nStates=100,200\r\nIdRefs=abc,def";
    setup_(BstrHolder(result).get(), B(u"1").get(), 1);
    HostCallbacks host;
    // The inner block destroys the sender before the host's references are counted at the end of
    // the test.
    host.form = pit37_;
    {
        auto s = NewSender();
        s->SetOnSaveData(&host);
        s->SetUPOPrint(&host);
        s->SetGetKwotaPop(&host);
        ASSERT_TRUE(Add(s.get(), pit37_, u"PIT37_23"));
        EXPECT_TRUE(s->SendToEDeklaracje(0));
        // One callback for each of the three setters called above.
        EXPECT_EQ(
            fake_.get<decltype(&FakeEForm_CallbacksInWizard)>("FakeEForm_CallbacksInWizard")(), 3);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(host.saved, std::vector<std::u16string>{result});
        EXPECT_EQ(host.statusInCall, u"200");
        EXPECT_EQ(BstrHolder(s->rOdaStatus(pit37_)).str(), u"200");
        EXPECT_EQ(BstrHolder(s->rOdaNrRef(pit37_)).str(), u"def");
        EXPECT_EQ(BstrHolder(s->rOdaUPOData(pit37_)).str(), result);
        // An annex that was never added to the sender has an empty status, not an error.
        EXPECT_EQ(BstrHolder(s->rOdaStatus(Annex(FormKind::PITO, 0))).str(), u"");

        // A result without states keeps what the form had.
        setup_(B(u"Type=1\r\nStates=\r\nIdRefs=").get(), B(u"1").get(), 0);
        // The wizard's answer decides what the send returns, but the result is still passed on:
        // the host ends up with two saved texts.
        EXPECT_FALSE(s->SendToEDeklaracje(0));
        EXPECT_EQ(BstrHolder(s->rOdaStatus(pit37_)).str(), u"200");
        EXPECT_EQ(BstrHolder(s->rOdaNrRef(pit37_)).str(), u"def");
        EXPECT_EQ(host.saved.size(), 2u);
    }
    // Neither the library nor the sender keeps the host's callbacks.
    EXPECT_EQ(host.refs, 0);
    EXPECT_EQ(fake_.get<decltype(&FakeEForm_LiveObjects)>("FakeEForm_LiveObjects")(), 0);
}

TEST_F(Sender, WithoutAHostCallbackEveryResultIsReadAfterTheWizard) {
    // No result is reported during the wizard here, so the sender has to fetch it afterwards. The
    // quotes make x,y one reference; split at the comma, the last item would be y alone.
    setup_(B(u"Type=1\r\nStates=200\r\nIdRefs=\"x,y\"").get(), nullptr, 1);
    auto s = NewSender();
    // Comes from another set, so two forms with one symbol must each get their own stored result.
    IDataTransferForm* second = OtherReturn(false)->intf();
    ASSERT_TRUE(Add(s.get(), pit37_, u"PIT37_23"));
    ASSERT_TRUE(Add(s.get(), second, u"PIT37_23"));
    EXPECT_TRUE(s->SendToEDeklaracje(0));
    EXPECT_EQ(BstrHolder(s->rOdaNrRef(pit37_)).str(), u"x,y");
    EXPECT_EQ(BstrHolder(s->rOdaStatus(second)).str(), u"200");
    EXPECT_EQ(Held(), 0);
}

TEST_F(Sender, APreviousResultIsWrittenTheSameWhetherPlainOrHexadecimal) {
    const std::u16string plain = u"Type=1\r\nStates=200\r\nIdRefs=abc";
    std::u16string hex;
    for (unsigned char c : utf16ToCp1250(plain)) {
        const char* digits = "0123456789ABCDEF";
        hex += char16_t(digits[c >> 4]);
        hex += char16_t(digits[c & 15]);
    }
    std::u16string texts[2];
    int i = 0;
    for (const auto& stored : {plain, hex}) {
        auto s = NewSender();
        // The last argument is the form's earlier result, given once as plain text and once as
        // hexadecimal.
        ASSERT_TRUE(Add(s.get(), pit37_, u"PIT37_23", stored));
        EXPECT_TRUE(s->SendToEDeklaracje(0));
        texts[i++] = Handed();
    }
    EXPECT_EQ(texts[0], texts[1]);
    // The earlier result gets a block headed by the form's number, placed after the form and
    // before the closing block. It is not counted as a form, so Count stays 1.
    EXPECT_NE(texts[0].find(u"\r\n[1]\r\nType=1\r\nStates=200\r\nIdRefs=abc\r\n[Formularze]\r\n"
                            u"Count=1\r\n"),
              std::u16string::npos);
}

TEST_F(Sender, AReadyTextIsHandedOverAsItIs) {
    const std::u16string ready = u"[Form_1]\r\nsymbol=X\r\n";
    auto s = ComPtr<ISendToEDeklaracje>(static_cast<ISendToEDeklaracje*>(new TEFormZOQ(ready)));
    EXPECT_TRUE(s->SendToEDeklaracje(0));
    // The ready text passes through unchanged: no closing block or count is added to it.
    EXPECT_EQ(Handed(), ready);
    // Without a text, the forms added are written.
    auto empty = ComPtr<ISendToEDeklaracje>(static_cast<ISendToEDeklaracje*>(new TEFormZOQ(u"")));
    ASSERT_TRUE(Add(empty.get(), pit37_, u"PIT37_23"));
    EXPECT_TRUE(empty->SendToEDeklaracje(0));
    EXPECT_EQ(Headers(Handed()), (std::vector<std::u16string>{u"[Form_1]", u"[Formularze]"}));
}

TEST_F(Sender, WritesItsDiagnosticLinesOnlyWhileTheProgramLogs) {
    setenv("XDG_STATE_HOME", home_.c_str(), 1);
    const std::string log = AppLogFilePath();
    EXPECT_EQ(log, home_ + "/ZOQKT/Vimo2016NG.log");
    auto s = NewSender();
    ASSERT_TRUE(Add(s.get(), pit37_, u"PIT37_23"));
    // Cleared first, because a value inherited from the surrounding environment would turn logging
    // on and create the file too early.
    unsetenv("VIMO_APPLOG");
    EXPECT_TRUE(s->SendToEDeklaracje(0));
    EXPECT_FALSE(std::filesystem::exists(log));

    setenv("VIMO_APPLOG", "1", 1);
    EXPECT_TRUE(s->SendToEDeklaracje(0));
    auto ready = ComPtr<ISendToEDeklaracje>(
        static_cast<ISendToEDeklaracje*>(new TEFormZOQ(std::u16string(u"[Form_1]\r\n"))));
    EXPECT_TRUE(ready->SendToEDeklaracje(0));
    unsetenv("VIMO_APPLOG");
    unsetenv("XDG_STATE_HOME");
    std::ifstream in(log);
    std::vector<std::string> lines;
    // The search starts at index 11 to step over a blank between date and time: in a stamp like
    // 2016-03-05 12:00:00 that blank is at index 10, and the one found is at 19.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find(' ', 11) + 1)); // after the time stamp
    // The first three lines come from the sender built on a set, the last from the one given a
    // ready text, which writes only that line. The send made before logging was on adds nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"SendToEDeklaracje: przed Addform",
                                               "SendToEDeklaracje: przed Intf.AddData(vData.Text)",
                                               "SendToEDeklaracje: przed Intf.ShowWizard",
                                               "SendToEDeklaracje: (FSet=nil) and (FData<>')"}));
}

TEST_F(Sender, BindingGivesTheLibraryAndItsStatusReader) {
    auto s = NewSender();
    auto intf = ComPtr<IEFormZOQLibMainExIntf>::attach(s->Intf());
    ASSERT_TRUE(intf);
    auto again = ComPtr<IEFormZOQLibMainExIntf>::attach(s->Intf());
    // Asking twice gives the same object, so the binding is made once and kept by the sender.
    EXPECT_EQ(intf.get(), again.get());
    // The addresses can be equal only because the sender bound the same loaded library that the
    // fixture opened.
    EXPECT_EQ(s->GetReadStatusProc(), fake_.find<TReadStatus>("ReadStatus"));
}

TEST_F(Sender, WithoutTheLibraryTheSendFailsCleanly) {
    struct Case {
        // A folder without the library, a relative folder and an empty one must all end in the
        // same error 1.
        std::string folder;
    } cases[] = {{home_}, {"fake-efiling"}, {""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        RegisterFolder(c.folder);
        auto s = NewSender();
        // Adding a form needs only its definition, so it succeeds without the library; the lack
        // shows at the send.
        ASSERT_TRUE(Add(s.get(), pit37_, u"PIT37_23"));
        EXPECT_FALSE(s->SendToEDeklaracje(0));
        EXPECT_EQ(PopError(s.get()),
                  (Error{1, u"Nie znaleziono modułu wysyłania do systemu E-Deklaracje: "
                            u"libeFormZOQLib.so"}));
        // Both ways to reach the library answer with null instead of throwing.
        EXPECT_FALSE(ComPtr<IEFormZOQLibMainExIntf>::attach(s->Intf()));
        EXPECT_EQ(s->GetReadStatusProc(), nullptr);
        char now[4096] = {};
        ASSERT_TRUE(getcwd(now, sizeof now));
        EXPECT_STREQ(now, cwd_);
    }
}

} // namespace
} // namespace vimo::efiling
