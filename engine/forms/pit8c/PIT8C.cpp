/*
 * Builds the node tree of a PIT-8C form, derives its totals and reports entries that do not fit
 * together. InitializeChilds creates the nodes; the DoCalculate methods reach other fields through
 * the parent form and write their own value; CheckErrors only attaches messages and changes no
 * amount. Amounts travel between fields as optional raw integers, so an empty field stays distinct
 * from 0. The five art. 30b groups feed the totals, and income and loss are then taken from those
 * totals.
 */
#include "engine/forms/pit8c/PIT8C.h"

#include "engine/core/TaxLimits.h"
#include "engine/forms/inforeturn/InfoReturnAmounts.h"

namespace vimo {

namespace {

// Returns nullopt for an empty field and the raw integer otherwise, which is the form the shared
// amount helpers work on.
OptAmount Kwota(TPFKwotowe& AField) {
    auto v = AField.NullableValue();
    return v ? OptAmount{v->raw} : std::nullopt;
}

// The inverse of Kwota: nullopt empties the field instead of writing 0 into it.
void ZapiszKwote(TPFKwotowe& AField, OptAmount AValue) {
    AField.SetNullableValue(AValue ? std::optional<Amount>{Amount::fromRaw(*AValue)}
                                   : std::nullopt);
}

// Kind of the tax-limits table: yearly exemption of scholarships under art. 21 ust. 1 pkt 40b.
constexpr int32_t kLimitRocznyStypendium = 31;

} // namespace

namespace pit8c {

using upit::Msg;
namespace komunikat = upit::komunikat;

void TPIT8C_InforPrzychodArt20Ust1::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT8C_RodzajPrzychod =
        CreateChild<TPIT8C_RodzajPrzychod>(true, u"Rodzaj przychodu (wymienić):");
    PIT8C_KwPrzychodArt20Ust1 = CreateChild<TPIT8C_KwPrzychodArt20Ust1>(true, u"Przychód");
}

void TPIT8C_InforPrzychodArt20Ust1::CheckErrors() {
    TFormNode::CheckErrors();
    // A named kind of revenue needs an amount. The message sits on the empty amount and quotes the
    // number of the field that names the kind.
    if (!PIT8C_RodzajPrzychod->Empty() && PIT8C_KwPrzychodArt20Ust1->Empty())
        PIT8C_KwPrzychodArt20Ust1->AddErr(errLow,
                                          Msg(komunikat::NiePodanoKwotyPrzychoduPomimoPodania),
                                          {PIT8C_RodzajPrzychod->NumerPola()});
}

void TPIT8C_RazemPrzychodArt20Ust1::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Starts empty rather than at 0, so that a total with nothing entered can be told from a total
    // of 0.
    OptAmount sum;
    for (auto* row : FindParent<TPIT8C>()->PIT8C_InforPrzychodArt20Ust1)
        sum = SumaWypelnionych({sum, Kwota(*row->PIT8C_KwPrzychodArt20Ust1)});
    ZapiszKwote(*this, sum);
}

void TPIT8C_KwStypendiumPoOdliczKwWolnej::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The cast is unchecked and holds because TPIT8C_Stypendium::InitializeChilds creates this
    // field as its direct child; under another parent it would be undefined behaviour.
    auto* section = static_cast<TPIT8C_Stypendium*>(Parent());
    // The amount paid less the exempt amount: 3000 paid with 1000 exempt gives 2000.
    ZapiszKwote(*this, RoznicaNieujemna(Kwota(*section->PIT8C_WyplaconaKwStypendium),
                                        Kwota(*section->PIT8C_KwWolnaStypendium)));
}

void TPIT8C_Stypendium::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT8C_WyplaconaKwStypendium =
        CreateChild<TPIT8C_WyplaconaKwStypendium>(true, u"Kwota wypłacona");
    PIT8C_KwWolnaStypendium = CreateChild<TPIT8C_KwWolnaStypendium>(
        true, u"Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 pkt 40b ustawy");
    PIT8C_KwStypendiumPoOdliczKwWolnej = CreateChild<TPIT8C_KwStypendiumPoOdliczKwWolnej>(
        true, u"Kwota po odliczeniu kwoty wolnej od podatku");
    PIT8C_StypendiumZalPobranaPrzezPlatnika = CreateChild<TPIT8C_StypendiumZalPobranaPrzezPlatnika>(
        true, u"Zaliczka pobrana przez płatnika");
}

void TPIT8C_Stypendium::CheckErrors() {
    TFormNode::CheckErrors();
    auto* paid = PIT8C_WyplaconaKwStypendium;
    auto* free = PIT8C_KwWolnaStypendium;
    auto* advance = PIT8C_StypendiumZalPobranaPrzezPlatnika;
    // The paid amount, the exempt amount and the advance belong together: once one is filled, each
    // empty one gets its own message. With only the advance typed, both of the others are
    // reported.
    if (paid->Empty() && (!free->Empty() || !advance->Empty()))
        paid->AddErr(errLow, Msg(komunikat::NiePodanoWyplaconejKwotyStypendium));
    if (free->Empty() && (!paid->Empty() || !advance->Empty()))
        free->AddErr(errLow, Msg(komunikat::NiePodanoKwotyWolnejOdPodatkuDochodowego));
    // Both must be filled before they are compared, so a missing amount is not also reported as
    // too small. An exemption equal to the amount paid passes.
    if (!paid->Empty() && !free->Empty() && free->Value() > paid->Value())
        free->AddErr(errHigh, Msg(komunikat::KwotWolnaNaPodstawieArt21Ust1Pkt),
                     {paid->NumerPola()});
    // The limit depends on the form's tax year, so the same exemption may pass in one year and
    // fail in another. The check is separate from the one above, and an exemption can break both
    // rules. An amount equal to the limit passes.
    const Amount limit = Amount::fromExtended(TaxLimitValue(kLimitRocznyStypendium, TaxYear()));
    if (!free->Empty() && free->Value() > limit)
        free->AddErr(errHigh, Msg(komunikat::KwotaWolnaNaPodstawieArt21Ust1),
                     {amountToText(limit, u',')});
    if (advance->Empty() && (!paid->Empty() || !free->Empty()))
        advance->AddErr(errLow, Msg(komunikat::NiePodanoKwotyZaliczkiPobranej));
}

// Creates the three fields with the group's own classes but keeps them in the common members
// Przychod, Koszt and InnyKoszt, so checks and totals can treat the groups alike. The template
// body is in this source file, so the macro below that instantiates it has to stay here too.
template <class P, class K, class I> void TGrupaArt30b::Utworz() {
    Przychod = CreateChild<P>(true, u"Przychód");
    Koszt = CreateChild<K>(
        true, u"Koszty uzyskania przychodu wykazane w informacji PIT-8C przez podmiot ją "
              u"sporządzający");
    InnyKoszt = CreateChild<I>(
        true, u"Inne koszty niewykazane w informacji PIT-8C przez podmiot ją sporządzający, "
              u"ustalone na podst. dokumentów posiadanych przez podatnika");
}

void TGrupaArt30b::CheckErrors() {
    TFormNode::CheckErrors();
    // Costs of either kind need a revenue beside them. Revenue without costs is accepted.
    if (Przychod->Empty() && (!Koszt->Empty() || !InnyKoszt->Empty()))
        Przychod->AddErr(errLow, Msg(komunikat::NiePodanoKwotyPrzychodu));
}

// The suffix is pasted into the group's class name and the names of its three field classes, so
// the four must be spelled alike. The base runs first, then the group's fields are added.
#define VIMO_PIT8C_GROUP_INIT(Suffix)                                                              \
    void TPIT8C_##Suffix::InitializeChilds() {                                                     \
        TGrupaArt30b::InitializeChilds();                                                          \
        Utworz<TPIT8C_Przychod##Suffix, TPIT8C_KosztUzyskPrzych##Suffix,                           \
               TPIT8C_InnyKosztUzyskPrzych##Suffix>();                                             \
    }

// These five groups are the ones GrupyArt30b() returns; a new group needs an entry in both places.
VIMO_PIT8C_GROUP_INIT(ZbyciePapierWartosc)
VIMO_PIT8C_GROUP_INIT(PrawaPapierWartosc)
VIMO_PIT8C_GROUP_INIT(ZbycieInstrFin)
VIMO_PIT8C_GROUP_INIT(ZbycieUdzialowSpolka)
VIMO_PIT8C_GROUP_INIT(ObjecieUdzialowSpolka)

#undef VIMO_PIT8C_GROUP_INIT

void TSumaGrupArt30b::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    OptAmount sum;
    // Skladnik names the one field of a group that this total adds, so the loop itself does not
    // depend on which column is being summed.
    for (TGrupaArt30b* group : FindParent<TPIT8C>()->GrupyArt30b())
        sum = SumaWypelnionych({sum, Kwota(*Skladnik(*group))});
    ZapiszKwote(*this, sum);
}

void TPIT8C_DochodRazemArt30bUst2::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* form = FindParent<TPIT8C>();
    // Income is the revenue total less the costs the payer reported: 1400 against 1000 gives 400.
    // The taxpayer's other costs have a total of their own and do not enter here.
    ZapiszKwote(*this, NadwyzkaLubPusta(Kwota(*form->PIT8C_PrzychodRazemArt30bUst2),
                                        Kwota(*form->PIT8C_KosztUzyskPrzychRazemArt30bUst2)));
}

void TPIT8C_StrataRazemArt30bUst2::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* form = FindParent<TPIT8C>();
    // The same helper with its operands swapped: costs of 1400 against revenue of 1000 make a loss
    // of 400.
    ZapiszKwote(*this, NadwyzkaLubPusta(Kwota(*form->PIT8C_KosztUzyskPrzychRazemArt30bUst2),
                                        Kwota(*form->PIT8C_PrzychodRazemArt30bUst2)));
}

void TPIT8C_InformPrzychodPapierWartoscAOpodatk::InitializeChilds() {
    TPFEnum::InitializeChilds();
    // The three alternatives are kept as members because the calculation and the checks below ask
    // for each by name.
    PodlegaOpodatkCalosc = AddEnum<TPodlegaOpodatkCalosc>();
    PodlegaOpodatkCalosc->SetCaption(u"podlega opodatkowaniu w całości");
    PodlegaOpodatkCzesc = AddEnum<TPodlegaOpodatkCzesc>();
    PodlegaOpodatkCzesc->SetCaption(u"podlega opodatkowaniu w części");
    NIEPodlegaOpodatk = AddEnum<TNIEPodlegaOpodatk>();
    NIEPodlegaOpodatk->SetCaption(u"NIE podlega opodatkowaniu");
}

void TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* form = FindParent<TPIT8C>();
    auto* choice = form->PIT8C_InformPrzychodPapierWartoscAOpodatk;
    // Taxed in full: the taxable amount is a copy of the revenue and follows it, an empty revenue
    // included.
    if (choice->PodlegaOpodatkCalosc->Value()) {
        ZapiszKwote(*this, Kwota(*form->PIT8C_PrzychodZbyciePapierWartoscArt19));
        return;
    }
    // Not taxed: the field is emptied, even if the user had typed an amount while another answer
    // was chosen.
    if (choice->NIEPodlegaOpodatk->Value()) {
        ZapiszKwote(*this, std::nullopt);
        return;
    }
    // "w części" or no answer: only what the user typed here stays.
    if (LastUpdateBy() != lubExternal)
        ZapiszKwote(*this, std::nullopt);
    // Reached only for a partial or missing answer, where the amount is the user's to type, so the
    // field must not be marked as a result. The two answers above return before this line.
    SetIsResultField(false);
}

} // namespace pit8c

using namespace pit8c;
using upit::Msg;
namespace komunikat = upit::komunikat;

void TPIT8C::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"PIT-8C");
    Version = u"8";
    Rok = CreateChild<upit::TRokPodatkowy>(true, u"Rok");
    NazwaOpisPlatnika = CreateChild<upit::TNazwaOpisPlatnika>(true, u"Opis składającego");
    DaneIdentOsFiz = CreateChild<upit::TDaneIdentOsFiz>(true, std::u16string());
    // Fills each slot of the array with a row of the same kind and caption; the total of these
    // rows loops over the same array.
    for (auto& row : PIT8C_InforPrzychodArt20Ust1)
        row = CreateChild<TPIT8C_InforPrzychodArt20Ust1>(
            true, u"Informacja o wys. przychodów, o których mowa w art. 20 ust. 1 ustawy");
    PIT8C_RazemPrzychodArt20Ust1 = CreateChild<TPIT8C_RazemPrzychodArt20Ust1>(true, u"Suma kwot");
    PIT8C_Stypendium = CreateChild<TPIT8C_Stypendium>(
        true, u"Informacja o wys. wypłaconego stypendium, o którym mowa w art. 21 ust. 1 pkt 40b "
              u"ustawy");
    PIT8C_ZbyciePapierWartosc =
        CreateChild<TPIT8C_ZbyciePapierWartosc>(true, u"Odpłatne zbycie papierów wartościowych");
    PIT8C_PrawaPapierWartosc = CreateChild<TPIT8C_PrawaPapierWartosc>(
        true, u"Realizacja praw wynikających z papierów wartościowych");
    PIT8C_ZbycieInstrFin = CreateChild<TPIT8C_ZbycieInstrFin>(
        true, u"Odpłatne zbycie pochodnych instrumentów finansowych");
    PIT8C_ZbycieUdzialowSpolka = CreateChild<TPIT8C_ZbycieUdzialowSpolka>(
        true, u"Odpłatne zbycie ... udziałów (akcji) w spółkach");
    PIT8C_ObjecieUdzialowSpolka = CreateChild<TPIT8C_ObjecieUdzialowSpolka>(
        true, u"Objęcie udziałów (akcji) w spółkach albo wkładów");
    PIT8C_PrzychodRazemArt30bUst2 = CreateChild<TPIT8C_PrzychodRazemArt30bUst2>(true, u"Przychód");
    PIT8C_KosztUzyskPrzychRazemArt30bUst2 =
        CreateChild<TPIT8C_KosztUzyskPrzychRazemArt30bUst2>(true, u"Koszty uzyskania przychodu");
    PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2 =
        CreateChild<TPIT8C_InnyKosztUzyskPrzychRazemArt30bUst2>(
            true, u"Inne koszty niewykazane w informacji PIT-8C przez podmiot ją sporządzający, "
                  u"ustalone na podst. dokumentów posiadanych przez podatnika - RAZEM");
    PIT8C_DochodRazemArt30bUst2 = CreateChild<TPIT8C_DochodRazemArt30bUst2>(true, u"Dochód");
    PIT8C_StrataRazemArt30bUst2 = CreateChild<TPIT8C_StrataRazemArt30bUst2>(true, u"Strata");
    PIT8C_PrzychodZbyciePapierWartoscArt19 = CreateChild<TPIT8C_PrzychodZbyciePapierWartoscArt19>(
        true, u"Przychód z odpłatnego zbycia papierów wartościowych");
    PIT8C_InformPrzychodPapierWartoscAOpodatk =
        CreateChild<TPIT8C_InformPrzychodPapierWartoscAOpodatk>(true, u"Przychód:");
    PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19 =
        CreateChild<TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19>(
            true, u"Przychód podlegający opodatkowaniu");
    PIT8C_KosztZbyciePapierWartoscArt19 = CreateChild<TPIT8C_KosztZbyciePapierWartoscArt19>(
        true, u"Koszty uzyskania przychodu (określone na podst. posiadanych przez podatnika "
              u"dokumentów)");
}

// Gives the totals one list to walk. A group left out of it would still appear on the form and be
// checked, but its amounts would be missing from the totals. The pointers are those assigned in
// InitializeChilds, so that has to run first.
std::array<TGrupaArt30b*, 5> TPIT8C::GrupyArt30b() const {
    return {PIT8C_ZbyciePapierWartosc, PIT8C_PrawaPapierWartosc, PIT8C_ZbycieInstrFin,
            PIT8C_ZbycieUdzialowSpolka, PIT8C_ObjecieUdzialowSpolka};
}

void TPIT8C::CheckErrors() {
    TFormularzKogoData::CheckErrors();
    auto* revenue = PIT8C_PrzychodZbyciePapierWartoscArt19;
    auto* choice = PIT8C_InformPrzychodPapierWartoscAOpodatk;
    auto* taxable = PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19;
    auto* costs = PIT8C_KosztZbyciePapierWartoscArt19;
    // Any other entry of this section, including just the choice of how the revenue is taxed,
    // requires the revenue itself.
    if (revenue->Empty() && (!costs->Empty() || !choice->Empty() || !taxable->Empty()))
        revenue->AddErr(errLow, Msg(komunikat::PodanoDaneDotOdplatnegoZbyciaPapierow),
                        {revenue->NumerPola()});
    // A revenue of 0 needs no answer about its taxation; a positive one does.
    if (revenue->Value() > Amount{} && choice->Empty()) {
        // No alternative is selected, so the message goes on each of them rather than on one
        // picked arbitrarily.
        for (int32_t i = 0; i < choice->EnumCount(); ++i)
            choice->GetItems(i)->AddErr(errLow, Msg(komunikat::NieOkreslonoInformacjiCzyPrzychod));
    }
    // What follows concerns only the partial answer. An empty revenue leaves nothing to compare
    // with and has already been reported above.
    if (!choice->PodlegaOpodatkCzesc->Value() || revenue->Empty())
        return;
    const std::u16string czesc = choice->PodlegaOpodatkCzesc->NumerPola();
    // Returning here keeps the comparisons below from running on an amount that was not entered.
    if (taxable->Empty()) {
        taxable->AddErr(errLow, Msg(komunikat::WPozZaznaczonoKwadratPodlegaOpodatkowaniu),
                        {czesc, taxable->NumerPola()});
        return;
    }
    // A part has to be smaller than the whole. With revenue of 5000, a taxable 6000 gets the first
    // message, 5000 gets the second because it amounts to full taxation, and 4999 passes.
    if (taxable->Value() > revenue->Value())
        taxable->AddErr(errMid, Msg(komunikat::WPozZaznaczonoKwadratPodlegaOpodatkowaniuW),
                        {czesc, taxable->NumerPola(), revenue->NumerPola()});
    else if (taxable->Value() == revenue->Value())
        taxable->AddErr(errMid, Msg(komunikat::WPozZaznaczonoKwadratPodlegaOpodatkowaniuWCzesci),
                        {czesc, taxable->NumerPola(), revenue->NumerPola()});
}

} // namespace vimo
