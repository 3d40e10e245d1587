// Element texts into typed values, the class registers, the ID list and the component model.

#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "desktop/printlayout/Zerf2XML.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// The values a node receives for one parameter element, and the messages it gets.
class Probe : public TZerf2Basic {
public:
    // The register refers to a class by this object, and Lookups compares class addresses, so each
    // call must hand back the same static instance.
    static const TZerf2Class& StaticClass() {
        static const TZerf2Class c{u"Probe", nullptr,
                                   [] { return static_cast<TZerf2Basic*>(new Probe); }};
        return c;
    }
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    // Keeps only the latest name and values. Calls separates a node that was never reached from
    // one that received an empty list.
    bool AddParamValues(const std::u16string& s, const TVariants& v) override {
        Name = s;
        Values = v;
        ++Calls;
        return true;
    }
    // Conversion messages collect here in order and do not stop the load, so a test can check both
    // the fallback value and the message.
    void AddErr(const std::u16string& e) override { Errors.push_back(e); }
    std::u16string Name;
    TVariants Values;
    int Calls = 0;
    std::vector<std::u16string> Errors;
};

// The registered type chooses the conversion an element's text goes through: W reads as an
// integer, NE as a boolean, C as a string and R as a double. Solid is there as a known name that
// can itself turn up as a value.
TZerf2ClassesRegister probeRegister() {
    TZerf2ClassesRegister r;
    r.RegisterClass(Probe::StaticClass(), {u"PROBE"});
    r.RegisterValuesKey(Probe::StaticClass(), 1, vtInteger, {u"WIDTH", u"W"});
    r.RegisterValuesKey(Probe::StaticClass(), 2, vtBoolean, {u"NoEdit", u"NE"});
    r.RegisterValuesKey(Probe::StaticClass(), 3, vtInteger, {u"XY"});
    r.RegisterValuesKey(Probe::StaticClass(), 4, vtString, {u"CAPTION", u"C"});
    r.RegisterValuesKey(Probe::StaticClass(), 5, vtDouble, {u"Round", u"R"});
    r.RegisterValuesKey(Probe::StaticClass(), 10, vtString, {u"Solid"});
    return r;
}

// Reads <x>text</x> (or the raw element given) into a probe.
bool readParam(Probe& p, const std::string& element) {
    pugi::xml_document doc;
    // EXPECT and not ASSERT, because a gtest ASSERT can only return from a void function.
    EXPECT_TRUE(doc.load_string(element.c_str()));
    // Built on the first call and shared by all tests of this file that read an element.
    static const TZerf2ClassesRegister r = probeRegister();
    return p.LoadParamsFromNode(doc.first_child(), r);
}

// A failed conversion does not drop the parameter: the node still gets one value, the integer 1
// and not 0. The message quotes the name as written in the element, W, not the longer WIDTH.
TEST(ParamElements, IntegerTextThatIsNoNumberGivesOneAndTheMessage) {
    Probe p;
    ASSERT_TRUE(readParam(p, "<W>abc</W>"));
    ASSERT_EQ(p.Values.size(), 1u);
    EXPECT_EQ(p.Values[0], TVariant::Integer(1));
    ASSERT_EQ(p.Errors.size(), 1u);
    EXPECT_EQ(p.Errors[0], u"Nie udało się zamienić parametru o KeyName=W na typ Integer");
}

TEST(ParamElements, BooleanTexts) {
    struct Case {
        const char* xml;
        // Only the texts FALSE and 0 are shown to give false; a word such as "no" counts as true
        // and raises no message.
        bool value;
    } cases[] = {{"<NE>FALSE</NE>", false}, {"<NE>0</NE>", false}, {"<NE>no</NE>", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // A fresh probe for each case, since Errors would otherwise carry over from the case
        // before.
        Probe p;
        ASSERT_TRUE(readParam(p, c.xml));
        ASSERT_EQ(p.Values.size(), 1u);
        EXPECT_EQ(p.Values[0], TVariant::Boolean(c.value));
        EXPECT_TRUE(p.Errors.empty());
    }
    // Without text there is no value to pass on: the load answers false and AddParamValues is not
    // called, so one probe can serve both spellings of an empty element.
    Probe empty;
    EXPECT_FALSE(readParam(empty, "<NE></NE>"));
    EXPECT_FALSE(readParam(empty, "<NE/>"));
    EXPECT_EQ(empty.Calls, 0);
}

TEST(ParamElements, CommaTextItems) {
    // Each item is converted by itself with the type of the key, so one element gives four
    // integers.
    Probe xy;
    ASSERT_TRUE(readParam(xy, "<XY>0,0,340,340</XY>"));
    EXPECT_EQ(xy.Values, (TVariants{TVariant::Integer(0), TVariant::Integer(0),
                                    TVariant::Integer(340), TVariant::Integer(340)}));
    // Inside quotes the comma and the blank belong to the text, and the quotes themselves are
    // dropped.
    Probe quoted;
    ASSERT_TRUE(readParam(quoted, "<C>\"a, b\"</C>"));
    EXPECT_EQ(quoted.Values, TVariants{TVariant::String(u"a, b")});
    // Without quotes a blank separates items just as a comma does.
    Probe blanks;
    ASSERT_TRUE(readParam(blanks, "<C>a b</C>"));
    EXPECT_EQ(blanks.Values, (TVariants{TVariant::String(u"a"), TVariant::String(u"b")}));
    // A leading # marks hexadecimal digits: FF is 15 * 16 + 15 = 255.
    Probe hex;
    ASSERT_TRUE(readParam(hex, "<W>#FF</W>"));
    EXPECT_EQ(hex.Values, TVariants{TVariant::Integer(255)});
    // SOLID matches the registered name Solid but for its case. It passes through as a string
    // under an integer key, without the message that abc gets.
    Probe named;
    ASSERT_TRUE(readParam(named, "<W>SOLID</W>"));
    EXPECT_EQ(named.Values, TVariants{TVariant::String(u"SOLID")});
    EXPECT_TRUE(named.Errors.empty());
}

TEST(ParamElements, SplitRules) {
    // A comma at the end opens one more, empty item, while an empty text (below) has no items at
    // all.
    EXPECT_EQ(SplitCommaText(u"a,"), (std::vector<std::u16string>{u"a", u""}));
    // A doubled quote inside a quoted item stands for one quote, and blanks around items are
    // dropped.
    EXPECT_EQ(SplitCommaText(u" \"x\"\"y\" , z"), (std::vector<std::u16string>{u"x\"y", u"z"}));
    EXPECT_TRUE(SplitCommaText(u"").empty());
    // WholeText takes off only the outer blanks and the outer pair of quotes; inner quotes, commas
    // and blanks stay.
    EXPECT_EQ(WholeText(u"  \"a, \"b\" c\"  "), u"a, \"b\" c");
    // Quoting and splitting must undo each other. The empty string matters most here: unquoted it
    // would come back as no item instead of one.
    for (const std::u16string s : {u"", u"a b", u"\"q\"", u"x,y", u"plain"})
        EXPECT_EQ(SplitCommaText(QuoteCommaItem(s)), std::vector<std::u16string>{s});
}

TEST(ParamElements, DoubleKeyTakesOnlyTheDecimalPoint) {
    TVariant v;
    std::u16string err;
    // Called directly, the text is not split first, so the comma reaches the number conversion and
    // fails. The fallback is an integer 1 even though the key is a double.
    ConvertParamValue(u"0,01", vtDouble, u"R", v, err);
    // The message has no blank before "na", as the program always wrote it.
    EXPECT_EQ(err, u"Nie udało się zamienić parametru o KeyName=Rna typ Float");
    EXPECT_EQ(v, TVariant::Integer(1));
    // An exponent without digits is no number, and the single type shares the Float message with
    // the double type.
    ConvertParamValue(u"1e", vtSingle, u"R", v, err);
    EXPECT_EQ(err, u"Nie udało się zamienić parametru o KeyName=Rna typ Float");
    // In an element the comma separates two items, each a number of its own.
    Probe comma;
    ASSERT_TRUE(readParam(comma, "<R>0,01</R>"));
    EXPECT_EQ(comma.Values.size(), 2u);
    Probe bad;
    ASSERT_TRUE(readParam(bad, "<R>0.0.1</R>"));
    EXPECT_EQ(bad.Errors, std::vector<std::u16string>{
                              u"Nie udało się zamienić parametru o KeyName=Rna typ Float"});
    Probe point;
    ASSERT_TRUE(readParam(point, "<R>0.01</R>"));
    EXPECT_TRUE(point.Errors.empty());
    ASSERT_EQ(point.Values.size(), 1u);
    EXPECT_DOUBLE_EQ(point.Values[0].Real, 0.01);
}

// With no registered type the text 5 is not converted: the node gets the fallback 1 under the name
// QQ, plus a message of its own kind.
TEST(ParamElements, UnregisteredNameGivesTheUndefinedTypeMessageButStillReachesTheNode) {
    Probe p;
    ASSERT_TRUE(readParam(p, "<QQ>5</QQ>"));
    EXPECT_EQ(p.Name, u"QQ");
    EXPECT_EQ(p.Values, TVariants{TVariant::Integer(1)});
    ASSERT_EQ(p.Errors.size(), 1u);
    EXPECT_EQ(p.Errors[0], u"Nie zdefiniowany typ parametru o KeyName=QQ");
    // ID is not in probeRegister either, yet it is read as an integer without a message.
    Probe id;
    ASSERT_TRUE(readParam(id, "<ID>7</ID>"));
    EXPECT_TRUE(id.Errors.empty());
    EXPECT_EQ(id.Values, TVariants{TVariant::Integer(7)});
}

TEST(ConvertParamValue, CurrencyAndDateUseTheUsersFormat) {
    TVariant v;
    std::u16string err;
    // Currency takes the decimal comma and refuses the point, the reverse of the double key. The
    // amount is held in ten-thousandths, so 12,5 becomes 12.5 * 10000 = 125000.
    ConvertParamValue(u"12,5", vtCurrency, u"N", v, err);
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(v.Int, 125000);
    ConvertParamValue(u"12.5", vtCurrency, u"N", v, err);
    EXPECT_EQ(err, u"Nie udało się zamienić parametru o KeyName=N na typ Currency");
    ConvertParamValue(u"2016-13-01", vtDate, u"X", v, err);
    EXPECT_EQ(err, u"Nie udało się zamienić parametru o KeyName=X na typ Date");
    // err still holds the message about month 13, so finding it empty afterwards shows that a good
    // conversion clears it.
    ConvertParamValue(u"1900-01-01", vtDate, u"X", v, err);
    EXPECT_TRUE(err.empty());
    // Dates are counted in days from 1899-12-30, which makes 1900-01-01 day 2.
    EXPECT_EQ(v.Real, 2.0);
}

TEST(ClassesRegister, RegistrationConflictsRaise) {
    TZerf2ClassesRegister r;
    r.RegisterClass(Probe::StaticClass(), {u"PROBE", u"X"});
    try {
        // The class itself may be registered once only; a new key name does not help.
        r.RegisterClass(Probe::StaticClass(), {u"OTHER"});
        FAIL();
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"Classes Register: Ta klasa jest już zarejestrowana!");
    }
    try {
        // Key names are compared without regard to case, so x collides with the X that belongs to
        // Probe.
        r.RegisterClass(TZerf2Layer::StaticClass(), {u"x"});
        FAIL();
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"Classes Register: Wartość klucza 'X' powtarza się!");
    }
    r.RegisterValuesKey(Probe::StaticClass(), 1, vtInteger, {u"W"});
    // Value names within one class clash in the same way, even when the IDs differ.
    EXPECT_THROW(r.RegisterValuesKey(Probe::StaticClass(), 2, vtInteger, {u"w"}), PolishError);
    // The same value name under another class is allowed.
    r.RegisterClass(TZerf2Pen::StaticClass(), {u"PN"});
    EXPECT_NO_THROW(r.RegisterValuesKey(TZerf2Pen::StaticClass(), 1, vtInteger, {u"W"}));
}

TEST(ClassesRegister, Lookups) {
    EXPECT_EQ(GraphicClassesRegister().KeyNameByClass(
                  *GraphicClassesRegister().ClassByKeyName(u"StringField")),
              u"SF");
    TZerf2ClassesRegister r;
    r.RegisterClass(Probe::StaticClass(), {u"AB", u"CD"});
    // AB and CD are equally short, and the first one registered is the answer.
    EXPECT_EQ(r.KeyNameByClass(Probe::StaticClass()), u"AB");
    // A class that is not registered gives an empty name and no exception.
    EXPECT_EQ(r.KeyNameByClass(TZerf2Pen::StaticClass()), u"");
    EXPECT_EQ(TZerf2ClassesRegister::GetShortestName({std::u16string(100, u'a'), u"long name"}),
              u"long name");
    // Value names are found in any case here: the lookup passes lower case only.
    EXPECT_EQ(GraphicClassesRegister().ValueIDByName(TZerf2Pen::StaticClass(), u"endcapflat"), 21);
    EXPECT_EQ(GraphicClassesRegister().ValueNameByID(TZerf2Pen::StaticClass(), 2), u"W");
    EXPECT_EQ(GraphicClassesRegister().ValueTypeByName(TZerf2Layer::StaticClass(), u"cp"),
              vtString);
    EXPECT_TRUE(DocumentClassesRegister().DuplicateByKeyName(u"fdef"));
    EXPECT_FALSE(DocumentClassesRegister().DuplicateByKeyName(u"GRAPH"));
    // The register returns a bare pointer that the caller must free, hence the unique_ptr. An
    // unknown name gives null.
    std::unique_ptr<TZerf2Basic> made(GraphicClassesRegister().CreateByKeyName(u"pn"));
    ASSERT_TRUE(made);
    EXPECT_EQ(&made->ClassType(), &TZerf2Pen::StaticClass());
    EXPECT_EQ(GraphicClassesRegister().CreateByKeyName(u"NOPE"), nullptr);
}

struct Item : TZerf2IDBasic {
    static const TZerf2Class& StaticClass() {
        // The creator is left empty because the tests make each Item themselves with new and an
        // ID.
        static const TZerf2Class c{u"Item", nullptr, {}};
        return c;
    }
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    explicit Item(int32_t id) { SetID(id); }
};

TEST(IDBasicList, LaterOfTwoEqualIDsIsFoundAndReferencesAreCounted) {
    auto* a = new Item(5);
    auto* b = new Item(5);
    Zerf2AddRef(a); // held outside the list too
    {
        TZerf2IDBasicList list;
        list.Add(a);
        list.Add(b);
        EXPECT_EQ(list.ItemByID(5), b);
        // One reference from Zerf2AddRef and one from the list; a new object starts at none.
        EXPECT_EQ(a->RefCount(), 2);
        // Remove returns the index the item had, 1 for the second one added, or -1 when it is not
        // in the list. With b gone, the search for 5 reaches a.
        EXPECT_EQ(list.Remove(b), 1);
        EXPECT_EQ(list.ItemByID(5), a);
        EXPECT_EQ(list.Remove(b), -1);
        EXPECT_EQ(list.ItemByID(6), nullptr);
    }
    // The end of the block destroyed the list, which gave up its own reference and left the
    // outside one.
    EXPECT_EQ(a->RefCount(), 1);
    Zerf2ReleaseRef(a, true);
}

struct Comp : TZerf2BasicComponent {
    static const TZerf2Class& StaticClass() {
        static const TZerf2Class c{u"Comp", nullptr, {}};
        return c;
    }
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    Comp(TZerf2BasicComponent* owner, std::vector<std::string>* log, std::string name)
        : TZerf2BasicComponent(owner), Log(log), Name(std::move(name)) {}
    // This body runs before the base destructor, so "free" is logged ahead of the notices the base
    // class sends out.
    ~Comp() override { Log->push_back("free " + Name); }
    void Notification(TZerf2BasicComponent* c, TOperation op) override {
        // The sender may already be half destroyed, so c is only compared and passed on, never
        // used as a Comp. The suffix would reveal a child being told of its owner's end.
        if (op == TOperation::opRemove)
            Log->push_back(Name + " told" + (c == Owner() ? " of its owner" : ""));
        TZerf2BasicComponent::Notification(c, op);
    }
    std::vector<std::string>* Log;
    std::string Name;
};

TEST(Components, ChildTellsItsOwnerAndOwnerFreesTheRestLastFirst) {
    std::vector<std::string> log;
    auto* owner = new Comp(nullptr, &log, "owner");
    auto* a = new Comp(owner, &log, "a");
    // The pointers are not kept: b and c belong to the owner, which frees them.
    new Comp(owner, &log, "b");
    new Comp(owner, &log, "c");
    // Declared after log, so it is destroyed first and can still write its own line there.
    Comp watcher(nullptr, &log, "watcher");
    owner->FreeNotification(&watcher);
    // Registering twice must not bring two notices; the expected log has "watcher told" once.
    owner->FreeNotification(&watcher);
    EXPECT_EQ(owner->ComponentCount(), 3);
    // A child deleted directly leaves its owner's list, so the owner does not free it a second
    // time.
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 2);
    delete owner;
    // No child logs being told of its owner, and the remaining children go in reverse order of
    // creation, c before b.
    EXPECT_EQ(log, (std::vector<std::string>{"free a", "owner told", "free owner", "watcher told",
                                             "free c", "free b"}));
}

TEST(BasicManager, NewIdsGoAboveTheLargestKnown) {
    TZerf2FormulDesign design;
    design.RegisterID(40);
    EXPECT_EQ(design.NewID(), 41);
    // A smaller ID does not lower the mark: after 40 and the issued 41 the next one is still 42.
    design.RegisterID(7);
    EXPECT_EQ(design.NewID(), 42);
}

TEST(XMLCursor, FindsTheRootAndWalksInDocumentOrder) {
    TZerf2XMLParser p;
    p.CheckXMLText(u"<?xml version=\"1.0\"?><doc><a ID=\"1\"><b>t</b></a><ROOT><c/></ROOT></doc>");
    pugi::xml_node root = p.FindNode(u"ROOT");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.name(), "ROOT");
    // The walk starts below the node set here, so doc itself is not reported. Text nodes are
    // passed over, a missing ID gives an empty string, and the name -1 marks the end.
    p.SetActualNode(p.DocumentElement());
    std::u16string name, id, name2, names;
    for (p.GetNextNode(name, id, name2); name != u"-1"; p.GetNextNode(name, id, name2))
        names += name + u"/" + id + u" ";
    EXPECT_EQ(names, u"a/1 b/ ROOT/ c/ ");
    std::u16string text, nodeName;
    p.GetNodeByID(u"1", true, text, nodeName);
    EXPECT_EQ(nodeName, u"a");
    // Gives the attributes of the XML declaration as they stand, although this text names no
    // encoding.
    EXPECT_EQ(p.EncodingString(), u"version=\"1.0\"");

    TZerf2XMLParser bare;
    bare.CheckXMLText(u"<other/>");
    // A root of another name is not accepted by itself, but one with an FDEF child, as below, is
    // taken as ROOT.
    EXPECT_FALSE(bare.FindNode(u"ROOT"));
    TZerf2XMLParser any;
    any.CheckXMLText(u"<other><FDEF/></other>");
    EXPECT_STREQ(any.FindNode(u"ROOT").name(), "other");
}

} // namespace
} // namespace vimo::zerf2
