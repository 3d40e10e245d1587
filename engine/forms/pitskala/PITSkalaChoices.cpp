#include "engine/forms/pitskala/PITSkalaChoices.h"

#include "engine/forms/pitskala/PITSkala.h"

#include "engine/core/NodeCast.h"
#include "engine/forms/pitskala/BuildMarks.h"
#include "engine/forms/pitskala/KindCaptions.h"

namespace vimo {

void TPITSkala_CzymJestem::InitializeChilds() {
    TPFEnum::InitializeChilds();
    JestemPIT37 = AddEnum<TJestemPIT37>();
    JestemPIT37->SetCaption(u"PIT-37");
    JestemPIT36 = AddEnum<TJestemPIT36>();
    JestemPIT36->SetCaption(u"PIT-36");
}

void TPITSkala_CzymJestem::SetValue(uint8_t Value) {
    TPFEnum::SetValue(Value);
    auto* form = FindParent<TPITSkala>();
    if (form && form->MaOdlozoneCzesci() && JestemPIT36 && Value == IndexOfItem(JestemPIT36))
        form->WybranoCzesciPIT36();
    if (form && form->PITSkala_AktualizacjaPolPIT36PIT37)
        form->PITSkala_AktualizacjaPolPIT36PIT37->AktualizacjaPolPIT36PIT37();
    // A choice switched by state takes the captions of its kind from the recorded marks.
    if (form && !CalculationRunning() && !build_marks::SwitchesByState(form))
        pitskala_nodes::UstawOpisyRodzaju(form, JestemPIT37 && Value == IndexOfItem(JestemPIT37));
}

namespace {

// Empties the amounts of the return's own positions (its annexes keep theirs) that a calculation
// gave and nobody locked, as a calculation would, and has them calculated again: what the rules
// of a return of no kind compute comes back, what only a PIT-36 or a PIT-37 computes stays
// empty.
void ZapomnijKwotyRodzaju(TFormNode* ANode) {
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        TFormNode* child = ANode->GetChilds(i);
        if (child->NodeKind() != TNodeKind::nkNode)
            continue;
        if (auto* amount = NodeCast<TPFKwotowe>(child);
            amount && amount->IsResultField() && !amount->CalcLock() && !amount->CalcLockByUser() &&
            !amount->ShortLock()) {
            amount->SetEmpty(true);
            amount->SetIsResultField(true);
            amount->SetLastUpdateBy(lubCalculations);
            amount->SetToCalculate(true);
        }
        ZapomnijKwotyRodzaju(child);
    }
}

} // namespace

void TPITSkala_CzymJestem::SetEmpty(bool Value) {
    const bool hadKind = !Empty();
    TPFEnum::SetEmpty(Value);
    if (!Value)
        return;
    auto* form = FindParent<TPITSkala>();
    if (!form)
        return;
    // A return with no kind chosen is a PIT-36 to the switch of its parts.
    if (form->MaOdlozoneCzesci())
        form->WybranoCzesciPIT36();
    // It shows no amount of the kind it was, and the wording of the parts it has.
    if (hadKind && !CalculationRunning()) {
        ZapomnijKwotyRodzaju(form);
        pitskala_nodes::UstawOpisyRodzaju(form, false);
    }
}

void TPIT36PIT37_SposOpodatkowania::InitializeChilds() {
    TPFEnum::InitializeChilds();
    OpodatkowIndywidualne = AddEnum<TOpodatkowIndywidualne>();
    OpodatkowIndywidualne->SetCaption(u"OpodatkowIndywidualne");
    OpodatkowWspolnieZMalzonkiemZyjacym = AddEnum<TOpodatkowWspolnieZMalzonkiemZyjacym>();
    OpodatkowWspolnieZMalzonkiemZyjacym->SetCaption(u"OpodatkowWspolnieZMalzonkiemZyjacym");
    OpodatkowWspolnieZMalzonkiemZmarlym = AddEnum<TOpodatkowWspolnieZMalzonkiemZmarlym>();
    OpodatkowWspolnieZMalzonkiemZmarlym->SetCaption(u"OpodatkowWspolnieZMalzonkiemZmarlym");
    OpodatkowJakoOsSamotnieWychowDzieci = AddEnum<TOpodatkowJakoOsSamotnieWychowDzieci>();
    OpodatkowJakoOsSamotnieWychowDzieci->SetCaption(u"OpodatkowJakoOsSamotnieWychowDzieci");
}

bool TPIT36PIT37_SposOpodatkowania::Wspolnie() {
    if (Empty())
        return false;
    return OpodatkowWspolnieZMalzonkiemZyjacym->Value() ||
           OpodatkowWspolnieZMalzonkiemZmarlym->Value();
}

} // namespace vimo
