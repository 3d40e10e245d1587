/*
 * Sets captions and checks for the tax advances listed by source of income, whose wording differs
 * between PIT-36 and PIT-37. A caption is refreshed in two ways: by the field's own calculation,
 * which asks the return for its kind, or by UstawOpisyRodzaju, which walks the tree with the kind
 * given. The check reports an empty advance beside filled revenue, and each source tells through
 * JestPrzychod which revenue belongs to it.
 */
#include "engine/forms/pitskala/AdvancesBySource.h"

#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/RuleCaptions.h"

#include "engine/core/NodeCast.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

bool Filled(TFormNode* ANode) {
    return ANode && !ANode->Empty();
}

} // namespace

namespace pitskala_nodes {

std::u16string_view SlowaZaliczki(bool APit37) {
    return APit37 ? u"Zaliczka pobrana przez płatnika"
                  : u"Należna zaliczka, w tym zaliczka pobrana przez płatnika";
}

// An empty result means the kind of return is not known, and the caller then keeps the caption it
// has.
std::u16string_view OpisZaliczki(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    if (form && form->JestemPIT36())
        return SlowaZaliczki(false);
    if (Pit37(ANode))
        return SlowaZaliczki(true);
    return {};
}

// Visits the descendants of AForm but not AForm itself. A child that is not an nkNode is skipped
// along with everything below it.
void UstawOpisyRodzaju(TFormNode* AForm, bool APit37) {
    for (int32_t i = 0; i < AForm->ChildCount(); ++i) {
        TFormNode* child = AForm->GetChilds(i);
        if (child->NodeKind() != TNodeKind::nkNode)
            continue;
        // Such positions are fields; the sections between them are not cast.
        if (child->IsPoleFormularza())
            if (auto* position = NodeCast<TOpisWgRodzaju>(child))
                position->UstawOpisRodzaju(APit37);
        if (child->ChildCount() > 0)
            UstawOpisyRodzaju(child, APit37);
    }
}

} // namespace pitskala_nodes

void TZaliczkaZrodla::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    const std::u16string_view words = OpisZaliczki(this);
    if (!words.empty())
        UstawOpis(*this, {PoczatekOpisu(), words});
}

// Takes the kind from the caller, so the caption can change without a recalculation.
void TZaliczkaZrodla::UstawOpisRodzaju(bool APit37) {
    UstawOpis(*this, {PoczatekOpisu(), SlowaZaliczki(APit37)});
}

// Reported only when all errors are asked for and the source wants the check. On a PIT-37 with
// revenue filled and the advance empty, the text speaks of the advance withheld by the payer.
void TZaliczkaZrodla::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
    if (!CheckAllErrors() || !SprawdzajBrak() || !Empty() || !JestPrzychod())
        return;
    const std::u16string w =
        Pit37(this) ? u"zaliczki pobranej przez płatnika" : u"należnej zaliczki";
    AddErr(errLow, Msg(komunikat::PodanoPrzychodANiePodano), {w, w});
}

// Under a parent of another type the cast gives null, which counts as no revenue, so nothing is
// reported.
bool TPIT36PIT37_ZalDzialOsob::JestPrzychod() {
    auto* s = dynamic_cast<TPIT36PIT37_DzialOsob*>(Parent());
    return s && Filled(s->PIT36PIT37_PrzychDzialOsob);
}

// Either revenue field is enough, the ordinary one or the one with 50% costs.
bool TPIT36PIT37_ZalPrawa::JestPrzychod() {
    auto* s = dynamic_cast<TPIT36PIT37_Prawa*>(Parent());
    return s &&
           (Filled(s->PIT36PIT37_PrzychPrawa) || Filled(s->PIT36PIT37_PrzychPrawa50ProcKoszty));
}

// For other sources a missing advance is looked for on a PIT-37 only.
bool TPIT36PIT37_ZalInneZrodla::SprawdzajBrak() const {
    return Pit37(this);
}

bool TPIT36PIT37_ZalInneZrodla::JestPrzychod() {
    auto* s = dynamic_cast<TPIT36PIT37_InneZrodla*>(Parent());
    return s && Filled(s->PIT36PIT37_PrzychInneZrodla);
}

// The PIT-36 caption also points to the sub-fields and asks the user to choose one. If the return
// is neither kind, the caption is left alone.
void TPIT36PIT37_ppKrajPrzychInneZrodla::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (form && form->JestemPIT36())
        UstawOpis(*this,
                  {u"Przychody z kraju z innych źródeł, niewymienionych w wierszach powyższych i w "
                   u"podpolach powyższych\r\n(wybierz właściwe podpole)"});
    else if (Pit37(this))
        UstawOpis(*this,
                  {u"Przychody z kraju z innych źródeł, niewymienionych w wierszach powyższych"});
}

void TPIT36PIT37_ppKrajKosztyInneZrodla::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (form && form->JestemPIT36())
        UstawOpis(*this, {u"Koszty uzyskania przychodów z kraju z innych źródeł, niewymienionych w "
                          u"wierszach powyższych\r\n(wybierz właściwe podpole)"});
    else if (Pit37(this))
        UstawOpis(*this, {u"Koszty uzyskania przychodów z kraju z innych źródeł, niewymienionych w "
                          u"wierszach powyższych"});
}

} // namespace vimo
