/*
 * Works out how much of a return's tax may go to a public-benefit organisation and keeps the
 * block's fields in step with that limit. The calculations and checks start from MaxKwotaOPP,
 * which climbs to the enclosing return and derives the limit afresh; above zero the block is open,
 * otherwise filled fields draw a message. The KRS field fills itself from the set's defaults or
 * completes its name from the register. The amount depends on whether the KRS field is empty, so
 * it is right only once that field has been calculated.
 */
#include "engine/core/Opp.h"
#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/NodeCast.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/EngineYear.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/OppRegister.h"
#include "engine/core/OppRules.h"
#include "engine/core/ZestawFormularzy.h"

namespace vimo {

namespace {

// The nearest form above the node that is not an annex.
TFormularz* MainFormOf(const TFormNode* ANode) {
    // An annex is itself a form, so the climb goes on through it: a block placed on an annex takes
    // its tax from the form that holds the annex.
    for (auto* form = FormParent<TFormularz>(ANode); form; form = FormParent<TFormularz>(form))
        if (!NodeCast<TZalacznik>(form))
            return form;
    return nullptr;
}

Amount TaxDueOf(TFormularz* AForm) {
    // Every return answers its tax due for itself.
    if (auto* f = NodeCast<TFormularzKogoData>(AForm))
        return f->PodatekNaleznyOPP();
    return {};
}

} // namespace

// ---- block ----

void TOPP::InitializeChilds() {
    TFormNode::InitializeChilds();
    // The field pointers are null until this has run, and the calculations and checks dereference
    // them without a test.
    KRSOPP = CreateChild<TKRSOPP>(true, u"Numer KRS");
    WnioskowanaKwotaOPP = CreateChild<TWnioskowanaKwotaOPP>(true, u"Wnioskowana kwota");
    CelSzczegolowyOPP = CreateChild<TCelSzczegolowyOPP>(true, u"Cel szczegółowy 1%");
    PrzekazanieOPPDanych = CreateChild<TPrzekazanieOPPDanych>(true, u"Wyrażam zgodę");
}

Amount TOPP::PodatekNalezny() {
    TFormularz* form = MainFormOf(this);
    return form ? TaxDueOf(form) : Amount{};
}

Amount TOPP::MaxKwotaOPP() {
    // The limit is computed on raw Amount units and comes back in them, hence fromRaw.
    return Amount::fromRaw(oppLimitUnits(PodatekNalezny().raw));
}

TOppDefaults TOPP::Domyslna() {
    // The result points at the set's own fields, not at copies, so it shows their present values.
    // Both pointers are null when there is no such set.
    auto* set = NodeCast<TZestawFormularzy>(EnclosingSet(this));
    return set ? TOppDefaults{set->OPP_DefaultKRS, set->OPP_DefaultName} : TOppDefaults{};
}

// ---- KRS number and name ----

void TKRSOPP::InitializeChilds() {
    TNrKRS::InitializeChilds();
    NazwaOPP = CreateChild<TNazwaOPP>(true, u"Nazwa organizacji pożytku publicznego");
}

TOPP* TKRSOPP::Blok() const {
    return NodeParent<TOPP>(this);
}

// Replaces the name according to the typed number: an empty or unknown number empties the name, a
// known one is rewritten in its padded form and brings name and town.
void TKRSOPP::FillFromRegister() {
    // The previous year's engine has no register: the name is the user's to type.
    if (!EngineYear().hasOppRegister)
        return;
    const std::u16string typed = Value();
    if (typed.empty()) {
        NazwaOPP->SetEmpty(true);
        return;
    }
    // Register keys are ten digits compared as text, so a number typed without its leading zeros
    // would not match.
    const std::u16string padded = padKrs(typed);
    TBazaKRS& register_ = DajBazeKRS();
    if (!register_.FindOPP(padded)) {
        NazwaOPP->SetEmpty(true);
        return;
    }
    if (padded != typed) {
        // The user is still editing the number: the padded form goes in past the lock.
        FShortLock = false;
        SetValue(padded);
        // DoCalculate calls this only while the number is locked, so true puts back the state it
        // found.
        FShortLock = true;
    }
    // Both parts come from the register's current record, which the successful FindOPP above has
    // just set; another lookup in between would change them.
    NazwaOPP->SetValue(register_.Nazwa() + u" " + register_.Miejscowosc());
}

void TKRSOPP::DoCalculate() {
    TNrKRS::DoCalculate();
    TOPP* blok = Blok();
    if (!blok)
        return;
    const TOppDefaults def = blok->Domyslna();
    // Without a default number in the set the method ends here, before the register lookup and the
    // result flags below.
    if (!def.KRS || def.KRS->Value().empty())
        return;
    const std::u16string defKrs = def.KRS->Value();
    const std::u16string defName = def.Nazwa ? def.Nazwa->Value() : std::u16string();
    if (blok->MaxKwotaOPP() > Amount{}) {
        if (Empty() && NazwaOPP->Empty() && !ShortLock() && !NazwaOPP->ShortLock()) {
            // A field last changed from outside stays empty, so a default the user has cleared
            // does not come back.
            if (LastUpdateBy() != lubExternal) {
                SetValue(defKrs);
                NazwaOPP->SetValue(defName);
            }
        } else if (LastUpdateBy() == lubExternal && ShortLock() && !NazwaOPP->ShortLock()) {
            // Reached while the user is editing the number but not the name, so the name may be
            // overwritten.
            FillFromRegister();
        }
    } else if (LastUpdateBy() == lubCalculations && Value() == defKrs &&
               NazwaOPP->Value() == defName) {
        // With no limit, only an untouched default is withdrawn: calculations wrote it and both
        // texts still match. Data typed by the user stays, and CheckErrors reports it.
        SetEmpty(true);
        NazwaOPP->SetEmpty(true);
    }
    // Both fields may be filled by calculation, yet they are not to count as results.
    SetIsResultField(false);
    NazwaOPP->SetIsResultField(false);
}

void TKRSOPP::CheckErrors() {
    TNrKRS::CheckErrors();
    TOPP* blok = Blok();
    if (!blok || !CheckAllErrors())
        return;
    const Amount limit = blok->MaxKwotaOPP();
    if (limit > Amount{} && Empty())
        AddErr(errMid, UserMsgObliczen(komunikat_obliczen::WykorzystajPrawoDoWskazaniaOPP),
               TFormatArgs{limit});
    else if (limit <= Amount{} && !Empty())
        AddErr(errLow, UserMsgObliczen(komunikat_obliczen::DaneOPPBezPodatkuNaleznego));
}

// ---- amount asked for ----

void TWnioskowanaKwotaOPP::InitializeChilds() {
    TKwotaOPP::InitializeChilds();
    ppWnioskowanaKwotaOPPmax = CreateChild<TppWnioskowanaKwotaOPPmax>(
        true, u"Maksymalna kwota jaką podatnik chce przekazać dla OPP (wypełnić w przypadku "
              u"wnioskowania niższej kwoty niż limit 1% podatku)");
}

void TWnioskowanaKwotaOPP::DoCalculate() {
    TKwotaOPP::DoCalculate();
    // Emptied first, so each early return below leaves no amount from an earlier run.
    SetEmpty(true);
    auto* blok = NodeParent<TOPP>(this);
    if (!blok)
        return;
    auto* max = ppWnioskowanaKwotaOPPmax;
    const Amount limit = blok->MaxKwotaOPP();
    if (limit <= Amount{}) {
        // A filled KRS field reports this same message itself, so the maximum reports it only when
        // that field is empty.
        if (blok->KRSOPP->Empty() && !max->Empty() && CheckAllErrors())
            max->AddErr(errLow, UserMsgObliczen(komunikat_obliczen::DaneOPPBezPodatkuNaleznego));
        return;
    }
    if (blok->KRSOPP->Empty())
        return;
    // With a limit of 12.30, a maximum of 10.00 gives 10.00 and a note naming 12.30; a maximum of
    // 15.00 is ignored and the amount is 12.30.
    if (!max->Empty() && max->Value() < limit) {
        SetValue(max->Value());
        if (CheckAllErrors())
            max->AddInfo(UserMsgObliczen(komunikat_obliczen::MozeszPrzekazacWiecejNizWnioskowana),
                         TFormatArgs{limit});
        return;
    }
    SetValue(limit);
}

void TppWnioskowanaKwotaOPPmax::CheckErrors() {
    TKwotaOPP::CheckErrors();
    auto* blok = NodeParent<TOPP>(this);
    if (!blok || !CheckAllErrors())
        return;
    // Covers only a positive limit; with none, the amount field's DoCalculate puts the message on
    // this field.
    if (blok->MaxKwotaOPP() > Amount{} && !Empty() && blok->KRSOPP->Empty())
        AddErr(errLow, UserMsgObliczen(komunikat_obliczen::WypelnionoPozBezKRSOPP),
               TFormatArgs{NumerPola()});
}

// ---- purpose and consent ----

void TCelSzczegolowyOPP::CheckErrors() {
    TPFTekst240::CheckErrors();
    auto* blok = NodeParent<TOPP>(this);
    if (!blok || !CheckAllErrors() || Empty())
        return;
    if (blok->MaxKwotaOPP() > Amount{}) {
        if (blok->KRSOPP->Empty())
            AddErr(errLow, UserMsgObliczen(komunikat_obliczen::CelSzczegolowyBezKRSOPP),
                   TFormatArgs{blok->KRSOPP->NumerPola()});
        return;
    }
    // Stays silent if the KRS number or the maximum is filled, as those already carry this
    // message.
    if (blok->KRSOPP->Empty() && blok->WnioskowanaKwotaOPP->ppWnioskowanaKwotaOPPmax->Empty())
        AddErr(errLow, UserMsgObliczen(komunikat_obliczen::DaneOPPBezPodatkuNaleznego));
}

void TPrzekazanieOPPDanych::CheckErrors() {
    TPFLogiczne::CheckErrors();
    auto* blok = NodeParent<TOPP>(this);
    if (!blok || !CheckAllErrors() || !Value())
        return;
    if (blok->MaxKwotaOPP() > Amount{}) {
        // The calculated amount is empty here when no KRS number was given, so consent would have
        // nothing to go with.
        if (blok->WnioskowanaKwotaOPP->Empty())
            AddErr(errLow, UserMsgObliczen(komunikat_obliczen::ZgodaBezKwotyDlaOPP));
        return;
    }
    // Last in the chain of KRS number, maximum, purpose and consent: the first one filled reports,
    // so the block shows this message once.
    if (blok->KRSOPP->Empty() && blok->WnioskowanaKwotaOPP->ppWnioskowanaKwotaOPPmax->Empty() &&
        blok->CelSzczegolowyOPP->Empty())
        AddErr(errLow, UserMsgObliczen(komunikat_obliczen::DaneOPPBezPodatkuNaleznego));
}

} // namespace vimo
