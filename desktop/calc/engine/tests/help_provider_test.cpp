/*
 * Checks what a form calculator offers for a single field: a help provider with the legal-basis
 * text, and an editor frame made from a layout resource. Both depend on the item's path, such as
 * PIT37.PIT36PIT37.KRSOPP.Tekst for field 137. The tests choose a set, then make a calculator, and
 * only then fetch fields from its document.
 */
#include "desktop/calc/engine/tests/EngineFixture.h"

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

class HelpProvider : public EngineCalcTest {
protected:
    HelpProvider() { withFakeLegvo = true; }
};

} // namespace

TEST_F(HelpProvider, FieldsWithALegalBasisGetAProviderThatOutlivesItsCalculatorSafely) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    TFormulField* krs = calc->FormulData()->GetField_(u"137", u"");
    ASSERT_NE(krs, nullptr);
    ComPtr<formdoc::IRTabPomocyEx> help(calc->GetTabPomocyEx(krs));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->PodstawaPrawnaExists());
    EXPECT_FALSE(help->PomocExExists()); // the stand-in has no help files
    EXPECT_EQ(help->PodstawaPrawna(), u"Podstawa: PIT37.PIT36PIT37.KRSOPP.Tekst");
    EXPECT_TRUE(help->PomocEx().empty());
    // A bit group's path ends in "_parent": the texts are those of the owning element.
    TFormulField* group = calc->FormulData()->GetField_(u"140", u"");
    ASSERT_NE(group, nullptr);
    ComPtr<formdoc::IRTabPomocyEx> groupHelp(calc->GetTabPomocyEx(group));
    ASSERT_NE(groupHelp, nullptr);
    EXPECT_EQ(groupHelp->PodstawaPrawna(), u"Podstawa: PIT37.PIT36PIT37.PrzekazanieOPPDanych");
    // The calculator goes first: the providers answer empty texts.
    manager.reset();
    EXPECT_TRUE(help->PodstawaPrawna().empty());
}

TEST_F(HelpProvider, EditorFramesComeFromLayoutResourcesOfTheItemsPath) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    static const std::string kLayout = "object S: TFMXEditorScheme\nend\n";
    // The table below keeps bare pointers into these two strings, so they are static like it.
    static const std::string kName =
        utf16ToUtf8(FormResourceName(u"PIT37.PIT36PIT37.KRSOPP.Tekst"));
    static const RcDataEntry entries[] = {
        {kName.c_str(), reinterpret_cast<const unsigned char*>(kLayout.data()), kLayout.size()},
        {nullptr, nullptr, 0}};
    static const ResourceModule module{entries};
    calc->FormResources = &module;
    std::u16string asked;
    int made = 0;
    // The factory records the resource it is asked for and answers with the address of made, a
    // pointer the test can recognise without building a real frame.
    SetEditFrameFactory([&](TPolaFormulVimoCalc*, TFormulField*, void*, void*, void* existing,
                            std::u16string_view res) -> void* {
        asked = res;
        ++made;
        return existing ? existing : &made;
    });
    TFormulField* krs = calc->FormulData()->GetField_(u"137", u"");
    EXPECT_EQ(calc->GetEditFrame(krs, nullptr, nullptr, nullptr), &made);
    EXPECT_EQ(asked, FormResourceName(u"PIT37.PIT36PIT37.KRSOPP.Tekst"));
    // No layout for the field: no frame, also when the caller made one.
    int existing = 0;
    TFormulField* other = calc->FormulData()->GetField_(u"139", u"");
    EXPECT_EQ(calc->GetEditFrame(other, nullptr, nullptr, &existing), nullptr);
    // The count staying at 1 shows that the factory is not even asked.
    EXPECT_EQ(made, 1);
    // The factory refers to locals of this test, so it is removed before they go out of scope.
    SetEditFrameFactory(nullptr);
}
