/*
 * Calculates and checks a PIT-38 return, from typed amounts and PIT/ZG annexes down to the tax
 * due. Each field works out its own value in DoCalculate, finds the form through FormOf and reads
 * other fields from it, so a result is right only once its sources have been calculated. Annex
 * sums feed foreign revenue and costs, these feed the totals, and from there the figures run
 * through income or loss, base, tax and foreign-tax credit. Empty and zero are different states
 * throughout: a result stays empty while it has nothing to work from. CheckErrors only adds
 * messages, and RecreateZalaczniki rebuilds the annexes of a saved return.
 */
#include "engine/forms/pit38/PIT38.h"

#include "engine/core/AnnexCollector.h"
#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit38/PIT38Messages.h"
#include "engine/forms/pit38/PIT38Values.h"

#include <pugixml.hpp>

namespace vimo {

using namespace pit38;

// ---- amounts from the PIT/ZG annexes ----

void TPIT38_KwotaZPITZG::DoCalculate() {
    // Adds up one amount over the enabled PIT/ZG annexes; the derived class chooses that amount
    // through Pole. The sum has no value until some annex supplies one, so annexes with the field
    // left empty give an empty result, not 0. With 100 in one annex and nothing in another the
    // result is 100.
    TKwota2Nieujemna::DoCalculate();
    TPIT38* form = FormOf(this);
    if (!form)
        return;
    TVimoZG* list = form->VimoZG();
    bool annex = false;
    std::optional<Amount> sum;
    for (int32_t i = 0; i < list->Count(); ++i) {
        TPITZG* zg = list->Item(i);
        // Disabled annexes are left out here just as CountEnabled leaves them out in
        // ValueNotEqualMessage; the two must agree, or the message would blame the wrong cause.
        if (!zg->Enabled())
            continue;
        annex = true;
        if (auto v = Wartosc(Pole(zg)))
            sum = sum.value_or(Amount()) + *v;
    }
    SetNullableValue(annex ? sum : std::nullopt);
}

// Chooses the text by cause: with an enabled annex it is the field's own text from KomunikatRozny,
// without one it is the text about the missing PIT/ZG. A field that finds no form gets the second
// text.
std::unique_ptr<TError> TPIT38_KwotaZPITZG::ValueNotEqualMessage() {
    TPIT38* form = FormOf(this);
    const bool annexes = form && form->VimoZG()->CountEnabled() > 0;
    const TFormatArgs args{NumerPola()};
    return std::make_unique<TError>(errHigh, args,
                                    Msg(annexes ? KomunikatRozny() : komunikat::NieZalaczonoPITZG));
}

// Pole and KomunikatRozny are the two hooks the base class needs: which annex amount to add up and
// which message to give when the field differs from that sum. They have to speak of the same
// amount. The costs and the foreign tax below follow the same pattern.
TPFKwotowe* TPIT38_ppInnePrzychody_PrzychZZagranicy::Pole(TPITZG* AAnnex) {
    return AAnnex->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery;
}

int TPIT38_ppInnePrzychody_PrzychZZagranicy::KomunikatRozny() const {
    return komunikat::PrzychodZPITZG;
}

// Costs of exactly 0 count as an answer. With tax filled in and revenue empty, costs that are
// empty or 200 bring the message, while costs of 0 do not.
void TPIT38_ppInnePrzychody_PrzychZZagranicy::CheckErrors() {
    TPIT38_KwotaZPITZG::CheckErrors();
    TPIT38* form = FormOf(this);
    if (!form)
        return;
    auto* koszty =
        form->InnePrzychody->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_KosztyZZagranicy;
    auto* podatek =
        form->PIT38_PodatekZaplZaGranicaArt30bUst5a5b->PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b;
    // The credit of 32 has no foreign revenue to stand on: none, or only costs above it.
    if (!podatek->Empty() && Empty() && (koszty->Empty() || koszty->Value() > Amount()))
        AddErr(errHigh, Msg(komunikat::NieWykazanoPrzychoduZagranica));
}

TPFKwotowe* TPIT38_ppInnePrzychody_KosztyZZagranicy::Pole(TPITZG* AAnnex) {
    return AAnnex->PIT38->PITZG_DochodPapiery->PITZG_ppBKosztyPapiery;
}

int TPIT38_ppInnePrzychody_KosztyZZagranicy::KomunikatRozny() const {
    return komunikat::KosztyZPITZG;
}

TPFKwotowe* TPIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b::Pole(TPITZG* AAnnex) {
    return AAnnex->PIT38->PITZG_PodatekPapiery;
}

int TPIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b::KomunikatRozny() const {
    return komunikat::PodatekZPITZG;
}

// ---- revenue and costs ----

namespace {

// A typed amount without its counterpart: with every message on, the empty one is named.
void BrakPary(TPFKwotowe* AField, TPFKwotowe* AOther, int AKomunikat) {
    // The check works one way only, so both fields of a pair call it with the roles swapped. At
    // most one of them is reported, and two empty fields bring no message.
    if (AField->CheckAllErrors() && AField->Empty() && !AOther->Empty())
        AField->AddErr(errLow, Msg(AKomunikat));
}

} // namespace

void TPIT38_PrzychPIT8C::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // The counterpart is reached through the parent section; under a parent of another type the
    // cast gives null and the pair is not checked.
    if (auto* s = dynamic_cast<TPrzychodyPIT8C*>(Parent()))
        BrakPary(this, s->PIT38_KosztyPIT8C, komunikat::BrakPrzychodu);
}

void TPIT38_KosztyPIT8C::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (auto* s = dynamic_cast<TPrzychodyPIT8C*>(Parent()))
        BrakPary(this, s->PIT38_PrzychPIT8C, komunikat::BrakKosztow);
}

// Pairs only the typed amounts of the two branches. Foreign amounts from PIT/ZG do not stand in
// for a missing typed one.
void TPIT38_ppInnePrzychody_Przych::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (TPIT38* form = FormOf(this))
        BrakPary(this,
                 form->InnePrzychody->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_Koszty,
                 komunikat::BrakPrzychodu);
}

void TPIT38_ppInnePrzychody_Koszty::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (TPIT38* form = FormOf(this))
        BrakPary(this,
                 form->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_Przych,
                 komunikat::BrakKosztow);
}

// DoCalculate and the checks of other fields use these children without a null test, so both must
// be created here.
void TPIT38_InnePrzychody_Przych::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT38_ppInnePrzychody_Przych = CreateChild<TPIT38_ppInnePrzychody_Przych>(
        true, std::u16string(u"Przychód - inne przychody"));
    PIT38_ppInnePrzychody_PrzychZZagranicy = CreateChild<TPIT38_ppInnePrzychody_PrzychZZagranicy>(
        true, std::u16string(u"Przychód uzyskany z zagranicy, o którym mowa w art. 30b ust. 5a i "
                             u"5b ustawy wykazany w informacji PIT/ZG"));
}

void TPIT38_InnePrzychody_Przych::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The result covers the typed and the foreign part together: 300 typed and 200 from PIT/ZG
    // give 500.
    SetNullableValue(Suma({PIT38_ppInnePrzychody_Przych, PIT38_ppInnePrzychody_PrzychZZagranicy}));
}

void TPIT38_InnePrzychody_Koszty::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT38_ppInnePrzychody_Koszty = CreateChild<TPIT38_ppInnePrzychody_Koszty>(
        true, std::u16string(u"Koszty uzyskania przychodów - inne przychody"));
    PIT38_ppInnePrzychody_KosztyZZagranicy = CreateChild<TPIT38_ppInnePrzychody_KosztyZZagranicy>(
        true, std::u16string(u"Koszty uzyskania przychodów z zagranicy, o których mowa w art. 30b "
                             u"ust. 5a i 5b ustawy wykazany w informacji PIT/ZG"));
}

void TPIT38_InnePrzychody_Koszty::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    SetNullableValue(Suma({PIT38_ppInnePrzychody_Koszty, PIT38_ppInnePrzychody_KosztyZZagranicy}));
}

void TPrzychodyPIT8C::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT38_PrzychPIT8C = CreateChild<TPIT38_PrzychPIT8C>(true, std::u16string(u"Przychód"));
    PIT38_KosztyPIT8C =
        CreateChild<TPIT38_KosztyPIT8C>(true, std::u16string(u"Koszty uzyskania przychodów"));
}

void TInnePrzychody::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT38_InnePrzychody_Przych = CreateChild<TPIT38_InnePrzychody_Przych>(
        true, std::u16string(u"Inne przychody - przychód"));
    PIT38_InnePrzychody_Koszty = CreateChild<TPIT38_InnePrzychody_Koszty>(
        true, std::u16string(u"Inne przychody - koszty uzyskania przychodów"));
    // The PIT/ZG list is a child of this section, not of the form itself.
    VimoZG = CreateChild<TVimoZG>(true, std::u16string(u"PIT/ZG"));
}

// ---- totals, income and loss ----

void TPIT38_RazemPrzych::DoCalculate() {
    // The foreign revenue is already inside PIT38_InnePrzychody_Przych; adding it here again would
    // count it twice. The costs below work alike.
    TKwota2Nieujemna::DoCalculate();
    if (TPIT38* f = FormOf(this))
        SetNullableValue(Suma(
            {f->PrzychodyPIT8C->PIT38_PrzychPIT8C, f->InnePrzychody->PIT38_InnePrzychody_Przych}));
}

void TPIT38_RazemKoszty::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (TPIT38* f = FormOf(this))
        SetNullableValue(Suma(
            {f->PrzychodyPIT8C->PIT38_KosztyPIT8C, f->InnePrzychody->PIT38_InnePrzychody_Koszty}));
}

// A missing side counts as 0, and the result is empty only when both are missing or costs are
// higher. Revenue 500 and costs 300 give income 200 and an empty loss; 300 and 500 give an empty
// income and loss 200.
void TPIT38_RazemDochod::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    const auto p = Wartosc(f->PIT38_RazemPrzych);
    const auto k = Wartosc(f->PIT38_RazemKoszty);
    if ((!p && !k) || p.value_or(Amount()) < k.value_or(Amount()))
        SetEmpty(true);
    else
        SetValue(p.value_or(Amount()) - k.value_or(Amount()));
}

// Mirrors TPIT38_RazemDochod with the operands swapped. Both comparisons are strict, so equal
// revenue and costs give 0 in both fields; a change to one condition needs the same change in the
// other.
void TPIT38_RazemStrata::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    const auto p = Wartosc(f->PIT38_RazemPrzych);
    const auto k = Wartosc(f->PIT38_RazemKoszty);
    if ((!p && !k) || k.value_or(Amount()) < p.value_or(Amount()))
        SetEmpty(true);
    else
        SetValue(k.value_or(Amount()) - p.value_or(Amount()));
}

void TPIT38_StratyZLatUbieglych::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT38* f = FormOf(this);
    // Only reports the excess and leaves the typed loss as it is; keeping the base from going
    // below zero is left to Max0 in TPIT38_PodstawaObliczeniaPodatku.
    if (f && Value() > f->PIT38_RazemDochod->Value())
        AddErr(errHigh, Msg(komunikat::StrataPrzekraczaDochod),
               {f->PIT38_RazemDochod->NumerPola()});
}

// ---- tax ----

void TPIT38_PodstawaObliczeniaPodatku::DoCalculate() {
    // Income 1 000 less past losses of 1 200 gives a base of 0, not an empty one; it is empty only
    // when both sources are.
    TKwotaCNieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    const auto dochod = Wartosc(f->PIT38_RazemDochod);
    const auto straty = Wartosc(f->PIT38_StratyZLatUbieglych);
    if (!dochod && !straty)
        SetEmpty(true);
    else
        SetValue(Max0(dochod.value_or(Amount()), straty.value_or(Amount())));
}

void TPIT38_StawkaPodatku::DoCalculate() {
    TPFProcent::DoCalculate();
    // Set anew on each calculation, so the rate stops being required when the base drops back to 0
    // or is emptied.
    if (TPIT38* f = FormOf(this))
        SetRequired(f->PIT38_PodstawaObliczeniaPodatku->Value() > Amount());
}

std::unique_ptr<TError> TPIT38_StawkaPodatku::CreateRequiredError() {
    return std::make_unique<TError>(errLow, Msg(komunikat::NiePodanoStawki));
}

void TPIT38_PodatekOdDochArt30b::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    TPFKwotowe* podstawa = f->PIT38_PodstawaObliczeniaPodatku;
    TPIT38_StawkaPodatku* stawka = f->PIT38_StawkaPodatku;
    // Without a base or a rate the tax is unknown and therefore empty. A base of 0 with a rate
    // given still goes through the calculation.
    if (podstawa->Empty() || stawka->Empty()) {
        SetEmpty(true);
        return;
    }
    SetValue(PodatekWedlugStawki(podstawa->Value(), stawka->Value()));
}

void TPIT38_PodatekZaplZaGranicaArt30bUst5a5b::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b =
        CreateChild<TPIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b>(
            true, std::u16string(u"Podatek zapłacony za granicą przeliczony na złote (art. 30b "
                                 u"ust. 5a i 5b ustawy)"));
}

// Credits the foreign tax paid, up to the share of the Polish tax that falls on foreign income.
// There are three outcomes: empty when no foreign tax is given, 0 when there is nothing to credit
// it against, otherwise the lower of the tax paid and the limit.
void TPIT38_PodatekZaplZaGranicaArt30bUst5a5b::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    const auto zaplacony = Wartosc(PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b);
    if (!zaplacony) {
        SetEmpty(true);
        return;
    }
    auto* inne = f->InnePrzychody;
    const auto przychod =
        Wartosc(inne->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_PrzychZZagranicy);
    const auto koszty =
        Wartosc(inne->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_KosztyZZagranicy);
    // This income is the whole against which the foreign share is measured, so the test for a
    // positive value must stay ahead of the limit.
    const Amount dochod = f->PIT38_RazemDochod->Value();
    // Without foreign revenue, with costs above it, or without income, nothing is credited.
    if ((!przychod && !koszty) || koszty.value_or(Amount()) > przychod.value_or(Amount()) ||
        dochod <= Amount()) {
        // An explicit 0, not empty: foreign tax was given but none of it counts.
        SetValue(Amount());
        return;
    }
    // With foreign revenue 5 000, foreign costs 1 000, income 10 000 and tax 1 900, the limit is 4
    // 000 / 10 000 of 1 900, that is 760. Tax paid of 1 000 is then cut to 760, while 500 is
    // credited in full.
    const Amount limit =
        LimitProporcjonalny(przychod.value_or(Amount()) - koszty.value_or(Amount()),
                            f->PIT38_PodatekOdDochArt30b->Value(), dochod);
    SetValue(*zaplacony <= limit ? *zaplacony : limit);
}

// Tax less both foreign credits, never below zero. Tax 1 900 with credits of 760 leaves 1 140; a
// single filled source is enough to make the result non-empty.
void TPIT38_PodatekNalezny::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    TPFKwotowe* podatek = f->PIT38_PodatekOdDochArt30b;
    TPFKwotowe* ust5a5b = f->PIT38_PodatekZaplZaGranicaArt30bUst5a5b;
    TPFKwotowe* ust5c = f->PIT38_PodatekZaplZaGranicaArt30bUst5c;
    if (podatek->Empty() && ust5a5b->Empty() && ust5c->Empty()) {
        SetEmpty(true);
        return;
    }
    SetValue(Max0(podatek->Value(), ust5a5b->Value() + ust5c->Value()));
}

// The same difference taken the other way, so at most one of the two fields is positive. Tax 100
// with credits of 150 gives 0 due and 50 here. The test for empty sources matches the one in
// TPIT38_PodatekNalezny, so both fields are empty together.
void TPIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    TPFKwotowe* podatek = f->PIT38_PodatekOdDochArt30b;
    TPFKwotowe* ust5a5b = f->PIT38_PodatekZaplZaGranicaArt30bUst5a5b;
    TPFKwotowe* ust5c = f->PIT38_PodatekZaplZaGranicaArt30bUst5c;
    if (podatek->Empty() && ust5a5b->Empty() && ust5c->Empty()) {
        SetEmpty(true);
        return;
    }
    SetValue(Max0(ust5a5b->Value() + ust5c->Value(), podatek->Value()));
}

// ---- the form ----

TPFKwotowe* TPIT38::PITOPozycjaDochodu(pito::TPITOPozycjaDochodu APozycja) {
    // Any position other than PIT38_RazemDochod gives null, which the caller has to expect.
    return APozycja == pito::TPITOPozycjaDochodu::PIT38_RazemDochod ? PIT38_RazemDochod : nullptr;
}

// Tests each pointer before following it, so a form without these nodes counts as no correction.
bool TPIT38::IsKorekta() {
    return CelZlozenia && CelZlozenia->KorektaZeznania && CelZlozenia->KorektaZeznania->Value();
}

// The base class rebuilds its part first, then each saved element name is matched to the list that
// creates such an annex. The names are those of the saved XML and must stay as they are, or older
// saves lose their annexes. A new kind of annex needs its own branch here.
void TPIT38::RecreateZalaczniki() {
    TFormularzKogoData::RecreateZalaczniki();
    const std::vector<pugi::xml_node> saved = SavedZalacznikNodes(pugi::xml_node(FNode));
    LoadSavedAnnexes(saved, [this](const pugi::xml_node& el) -> TFormNode* {
        const std::string_view name = el.name();
        if (name == "TPITZG")
            return VimoZG()->AddPITZG();
        if (name == "TORDZU")
            return ORDZUy->AddORDZU();
        if (name == "TUSP1")
            return USPW1y->AddUSPW();
        if (name == "TUSP2")
            return USPW2y->AddUSPW();
        if (name == "TUSP4")
            return USPW4y->AddUSPW();
        // An element name not listed above creates nothing.
        return nullptr;
    });
}

// Registration happens only when this is called, so it has to run before a PIT-38 is to be created
// through the registry.
void RejestrujPIT38() {
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT38>());
}

} // namespace vimo
