/*
 * Builds the PIT-11 form as a tree of sections, derives income from the entered revenue and
 * reports entries that contradict each other or are missing. InitializeChilds fills the member
 * pointers that calculation and checking later use without null tests, so it has to run first.
 * Nested nodes reach the rest of the form by looking up their TPIT11 ancestor. Two facts steer
 * much of the logic: whether the simplified scope is chosen, and whether the VimoR list holds a
 * PIT-R. The latter drives the answer about the attachment and the exchange of the payer's
 * description.
 */
#include "engine/forms/pit11/PIT11.h"
#include "engine/core/NodeCast.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"

namespace vimo {

namespace pit11 {

// The ancestor is dereferenced at once, so the node must already stand somewhere below a TPIT11.
TPIT11& FormularzPIT11(const TFormNode& ANode) {
    return *ANode.FindParent<TPIT11>();
}

bool Uproszczony(const TFormNode& ANode) {
    return FormularzPIT11(ANode).Uproszczony();
}

// ---- simple sections ----

void TSekcjaDochodZPrzychodu::DoCalculate() {
    // These sections have no costs, so income is simply the revenue: 1000 in Przychod gives 1000
    // in Dochod.
    TFormNode::DoCalculate();
    ZapiszKwote(*Dochod, Kwota(*Przychod));
}

namespace {

// Creates the two fields with the section's own types but stores them in the pointers of the
// common base. That lets the one DoCalculate of the base serve each section built this way.
template <class P, class D, class Z> void UtworzSekcje(TSekcjaDochodZPrzychodu& ASection) {
    ASection.Przychod = ASection.CreateChild<P>(true, u"Przychód");
    ASection.Dochod = ASection.CreateChild<D>(true, u"Dochód");
}

} // namespace

// The advance is created separately because the common base calculation does not need it; only the
// completeness check in TPIT11 compares it with the revenue.
void TNalSpoldzielnia::InitializeChilds() {
    TSekcjaDochodZPrzychodu::InitializeChilds();
    UtworzSekcje<TPrzychodNalSpoldzielnia, TDochodNalSpoldzielnia, void>(*this);
    ZaliczkaPobranaPrzezPlatnika =
        CreateChild<TZaliczkaNalSpoldzielnia>(true, u"Zaliczka pobrana przez płatnika");
}

// Besides revenue, income and advance this section holds exempt income, which TPIT11::CheckErrors
// reports when it is filled on a simplified form.
void TEmeryturaRentaZagr::InitializeChilds() {
    TSekcjaDochodZPrzychodu::InitializeChilds();
    UtworzSekcje<TPrzychodEmerytRentaZagr, TDochodEmerytRentaZagr, void>(*this);
    DochodZwolnionyOdPodatku =
        CreateChild<TDochodZwolnionyEmerytRentaZagr>(true, u"Dochód zwolniony od podatku");
    ZaliczkaPobranaPrzezPlatnika =
        CreateChild<TZaliczkaEmerytRentaZagr>(true, u"Zaliczka pobrana przez płatnika");
}

void TNalAreszt::InitializeChilds() {
    TSekcjaDochodZPrzychodu::InitializeChilds();
    UtworzSekcje<TPrzychodAreszt, TDochodAreszt, void>(*this);
    ZaliczkaPobranaPrzezPlatnika =
        CreateChild<TZaliczkaAreszt>(true, u"Zaliczka pobrana przez płatnika");
}

void TSwZFunduszow::InitializeChilds() {
    TSekcjaDochodZPrzychodu::InitializeChilds();
    UtworzSekcje<TPrzychodSwZFunduszow, TDochodSwZFunduszow, void>(*this);
    ZaliczkaPobranaPrzezPlatnika =
        CreateChild<TZaliczkaSwZFunduszow>(true, u"Zaliczka pobrana przez płatnika");
}

// Costs are part of this section, so it creates all its fields itself and has its own calculation
// instead of the one that copies revenue to income.
void TUmowaAktywiz::InitializeChilds() {
    TFormNode::InitializeChilds();
    Przychod = CreateChild<TPrzychodUmowaAktywiz>(true, u"Przychód");
    KosztyUzyskaniaPrzychodu =
        CreateChild<TKosztyUmowaAktywiz>(true, u"Koszty uzyskania przychodów");
    Dochod = CreateChild<TDochodUmowaAktywiz>(true, u"Dochód");
    ZaliczkaPobranaPrzezPlatnika =
        CreateChild<TZaliczkaUmowaAktywiz>(true, u"Zaliczka pobrana przez płatnika");
}

void TUmowaAktywiz::DoCalculate() {
    TFormNode::DoCalculate();
    // Revenue of 1000 with costs of 200 gives an income of 800.
    ZapiszKwote(*Dochod, RoznicaNieujemna(Kwota(*Przychod), Kwota(*KosztyUzyskaniaPrzychodu)));
}

void TInneZrodla::InitializeChilds() {
    TFormNode::InitializeChilds();
    Przychod = CreateChild<TPrzychodInneZrodla>(true, u"Przychód");
    PrzychodInneZrodlaKraj =
        CreateChild<TPrzychodInneZrodlaKraj>(true, u"Przychód uzyskany na terytorium RP");
    Dochod = CreateChild<TDochodInneZrodla>(true, u"Dochód");
    DochodZwolnionyOdPodatku =
        CreateChild<TDochodZwolnionyInneZrodla>(true, u"Dochód zwolniony od podatku");
    ZaliczkaPobranaPrzezPlatnika =
        CreateChild<TZaliczkaInneZrodla>(true, u"Zaliczka pobrana przez płatnika");
}

void TInneZrodla::DoCalculate() {
    TFormNode::DoCalculate();
    // On a simplified form the domestic amount is the source and overwrites the total revenue; on
    // a full form the total stays as entered. This has to come before the income line, which reads
    // the total: a domestic 300 then gives 300 in both Przychod and Dochod.
    if (Uproszczony(*this))
        ZapiszKwote(*Przychod, Kwota(*PrzychodInneZrodlaKraj));
    ZapiszKwote(*Dochod, Kwota(*Przychod));
}

// ---- contributions and the PIT-R answer ----

void TZagrSkladkaZUS::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* domestic = FormularzPIT11(*this).SkladkaZUS;
    // The foreign amount is a part of the contributions in SkladkaZUS and may equal but not exceed
    // them. With 500 there, a foreign 500 passes and 500.01 is reported, quoting the position of
    // the larger item. An empty foreign field is not compared.
    if (!Empty() && domestic->Value() < Value())
        AddErr(errMid, Msg(komunikat::ZagraniczneSkladkiNaUbezpieczenia), {domestic->NumerPola()});
}

void TZagrSkladkaZdrowotna::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // The same part-of-the-whole rule as for the social contributions, here against
    // SkladkaZdrowotna.
    auto* domestic = FormularzPIT11(*this).SkladkaZdrowotna;
    if (!Empty() && domestic->Value() < Value())
        AddErr(errMid, Msg(komunikat::ZagraniczneSkladkiNaUbezpieczenie), {domestic->NumerPola()});
}

void TInformODolaczeniuPITR::Uzgodnij(bool AZalaczono) {
    // A locked answer is left as it stands, even if it disagrees with the list; CheckErrors then
    // compares the two and can report the difference.
    if (DeepShortLock())
        return;
    if (AZalaczono)
        Tak->Check();
    else
        Nie->Check();
}

// Compares the answer with the real content of the PIT-R list. Tak alone with an empty list, or
// Nie alone with a filled one, is an error of medium level. No answer at all is a low-level
// message and appears only when all errors are checked. With both boxes ticked none of the three
// conditions here holds.
void TInformODolaczeniuPITR::CheckErrors() {
    upit::TInformODolaczForm::CheckErrors();
    const bool tak = Tak->Value();
    const bool nie = Nie->Value();
    const bool attached = FormularzPIT11(*this).VimoR->Count() > 0;
    if (tak && !nie && !attached)
        AddErr(errMid, Msg(komunikat::ZaznaczonoTakWPozAFaktycznieNie), {NumerPola()});
    if (!tak && !nie && CheckAllErrors())
        AddErr(errLow, Msg(komunikat::NieOkreslonoZaznaczeniaWPoz), {NumerPola()});
    if (!tak && nie && attached)
        AddErr(errMid, Msg(komunikat::ZaznaczonoNieWPozAFaktycznieDolaczono), {NumerPola()});
}

// Keeps the payer's description the same on this form and on its first PIT-R; further PIT-Rs are
// not touched.
void TSynchro_PIT11_NazwaOpisPlatnika_PITR_NazwaOpisPlatnika::DoCalculate() {
    TFormNode::DoCalculate();
    if (!GlobalSettings()->Calculation())
        return;
    TPIT11& form = FormularzPIT11(*this);
    // This test has to precede the access to PITR(0) below, which needs an element in the list.
    if (form.VimoR->Count() == 0)
        return;
    TPFTekst& mine = *form.NazwaOpisPlatnika;
    TPFTekst& theirs = *form.VimoR->PITR(0)->NazwaOpisPlatnika;
    // Both texts are copied before anything is written, so the choice below works on the values as
    // they were found.
    const std::u16string myText = mine.Value();
    const std::u16string theirText = theirs.Value();
    if (myText == theirText)
        return;
    // The PIT-11 text normally goes to the PIT-R. If the field of the PIT-R is locked the
    // direction turns round: with "A" here and a locked "B" there, this form receives "B".
    TPFTekst& target = theirs.ShortLock() ? mine : theirs;
    target.SetValue(theirs.ShortLock() ? theirText : myText);
    // The result mark is cleared on whichever field was written, after its value has been set.
    target.SetIsResultField(false);
}

} // namespace pit11

using namespace pit11;

// The caption is moved into the base, so nothing after it in the initialiser list may read
// ACaption. FPierwszyFormularzWejsciowy is set once the base is constructed, from the parent and
// the person alone.
TPIT11::TPIT11(TFormNode* AParent, const pugi::xml_node* ANode, bool AEnable,
               std::u16string ACaption, TKogoDane AKogoDane)
    : TFormularzKogoData(AParent, ANode, AEnable, std::move(ACaption), AKogoDane),
      FPierwszyFormularzWejsciowy(
          upit::WlaczPodzialDlaPierwszegoFormularzaWejsciowego(AParent, AKogoDane)) {}

// Creates the whole tree, then sets the default choices, then switches on synchronisation. The
// order matters, because the defaults and the synchronised choices are reached through the
// sections created first. The caption passed to the constructor is replaced here by the fixed form
// name.
void TPIT11::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"PIT-11");
    Version = u"23";
    Zakres = CreateChild<upit::TZakresPIT>(true, std::u16string());
    Rok = CreateChild<upit::TRokPodatkowy>(true, u"Rok");
    NazwaOpisPlatnika = CreateChild<upit::TNazwaOpisPlatnika>(
        true, u"Dane skrótowe (opis) płatnika (np. nazwa pełna, REGON / nazwisko, pierwsze imię, "
              u"data urodzenia)");
    DaneIdentOsFiz = CreateChild<upit::TDaneIdentOsFiz>(true, std::u16string());
    SP = CreateChild<TSP>(
        true,
        u"Należności ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej, a "
        u"także zasiłki pieniężne z ubezpieczenia społecznego wypłacone przez zakład pracy, o "
        u"którym mowa w art. 31 ustawy oraz płatników, o których mowa w art. 42e ust. 1 "
        u"ustawy");
    SPKraj = CreateChild<TSPKraj>(
        true, u"Informacje dot. przychodów od danego płatnika - uzyskanych na terytorium RP");
    NalSpoldzielnia = CreateChild<TNalSpoldzielnia>(
        true, u"Należności z tytułu członkostwa w rolniczej spółdzielni produkcyjnej zajmującej "
              u"się produkcją rolną oraz zasiłki pieniężne z ubezpieczenia społecznego");
    EmeryturaRentaZagr = CreateChild<TEmeryturaRentaZagr>(true, u"Emerytury - renty zagraniczne");
    NalAreszt = CreateChild<TNalAreszt>(
        true, u"Należności za pracę przypadające tymczasowo aresztowanym lub skazanym");
    SwZFunduszow = CreateChild<TSwZFunduszow>(
        true, u"Świadczenia wypłacone z Funduszów: Pracy i Gwarantowanych Świadczeń "
              u"Pracowniczych");
    DzialOs = CreateChild<TDzialOs>(
        true, u"Działalność wykonywana osobiście, o której mowa w art. 13 pkt 2, 4, 6 (z wyjątkiem "
              u"czynności związanych z pełnieniem obowiązków społecznych lub obywatelskich) i 7-9 "
              u"ustawy, w tym umowy zlecenia i o dzieło");
    CzynSpol = CreateChild<TCzynSpol>(
        true, u"Czynności związane z pełnieniem obowiązków społecznych lub obywatelskich (art. 13 "
              u"pkt 5 i 6 ustawy)");
    PrAutor = CreateChild<TPrAutor>(
        true, u"Prawa autorskie i inne prawa, o których mowa w art. 18 ustawy");
    UmowaAktywiz =
        CreateChild<TUmowaAktywiz>(true, u"Należności wynikające z umowy aktywizacyjnej");
    InneZrodla = CreateChild<TInneZrodla>(true, u"Inne źródła");
    SkladkaZUS = CreateChild<TSkladkaZUS>(
        true, u"Składki na ubezpieczenia społeczne, o których mowa w przepisach ustawy, "
              u"podlegające odliczeniu od dochodu");
    ZagrSkladkaZUS = CreateChild<TZagrSkladkaZUS>(
        true, u"w tym zagraniczne, o których mowa w art. 26 ust. 1 pkt 2a ustawy");
    SkladkaZdrowotna = CreateChild<TSkladkaZdrowotna>(
        true, u"Składki na ubezpieczenie zdrowotne, o których mowa w przepisach ustawy, "
              u"podlegające odliczeniu od podatku");
    ZagrSkladkaZdrowotna = CreateChild<TZagrSkladkaZdrowotna>(
        true, u"w tym zagraniczne, o których mowa w art. 27b ust. 1 pkt 2 ustawy");
    PrzychodZagrArt21Ust1Pkt74 = CreateChild<TPrzychodZagrArt21Ust1Pkt74>(
        true, u"Przychody otrzymywane z zagranicy, o których mowa w art. 21 ust. 1 pkt 74 ustawy, "
              u"między innymi renty inwalidzkie z tytułu inwalidztwa wojennego");
    PrzychodPomocZagrArt21Pkt46 = CreateChild<TPrzychodPomocZagrArt21Pkt46>(
        true, u"Przychody pochodzące ze środków bezzwrotnej pomocy zagranicznej, o których mowa w "
              u"art. 21 ust. 1 pkt 46 ustawy");
    // The answer is created before the list it describes; the two meet only in DoCalculate and in
    // the check of the answer, when both exist.
    InformODolaczeniuPITR = CreateChild<TInformODolaczeniuPITR>(
        true, u"Do niniejszej informacji dołączono informację PIT-R (należy zaznaczyć właściwy "
              u"kwadrat):");
    VimoR = CreateChild<TVimoR>(true, std::u16string());

    // The defaults are set while the form is marked as initialising. A new default belongs between
    // the two calls, and nothing may return in between, or the mark would stay on.
    SetInitializing(true);
    Zakres->Uproszczony->Check();
    SP->RodzajStosKosztSP->Procentowe->Check();
    PrAutor->RodzajStosKosztPrAutor->Procentowe->Check();
    DzialOs->RodzajDzialWykOs->Art13Pkt8->Check();
    SetInitializing(false);
    // No pointer to this node is kept: it acts through its own DoCalculate and finds the form by
    // its ancestor. The description and the PIT-R list it uses have been created above.
    CreateChild<TSynchro_PIT11_NazwaOpisPlatnika_PITR_NazwaOpisPlatnika>(true, std::u16string());

    // Switched on once the defaults are in: a further PIT-11 of the person takes the person's
    // choices from the forms already there.
    for (TFormNode* choice :
         {static_cast<TFormNode*>(SP->RodzajStosKosztSP),
          static_cast<TFormNode*>(SP->WierszPrzychodKosztyZKosztamiFaktSP),
          static_cast<TFormNode*>(PrAutor->RodzajStosKosztPrAutor),
          static_cast<TFormNode*>(PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor)})
        choice->SetSynchronization(true);
}

void TPIT11::DoCalculate() {
    TFormularzKogoData::DoCalculate();
    // The answer is chosen from here: a choice field cannot choose its own item while it is
    // being calculated.
    InformODolaczeniuPITR->Uzgodnij(VimoR->Count() > 0);
}

// Reads the current choice each time, so a change of scope takes effect at the next calculation or
// check. A new form starts as simplified, because InitializeChilds ticks that item.
bool TPIT11::Uproszczony() {
    return Zakres->Uproszczony->Value();
}

// Hands out the same list that the attachment answer and the description exchange look at, so a
// PIT-R added through it changes both at the next calculation.
TFormulDataList* TPIT11::ListaPITR() {
    return VimoR;
}

// Collects the PIT-11 forms of this form's person in the order of the set, always including this
// form. In a set with PIT-11s for kdPod, kdMal and kdPod, a call on the first gives the first and
// the third. The pointers are not owned by the caller.
std::vector<TPIT11*> TPIT11::PIT11Osoby() {
    std::vector<TPIT11*> forms;
    forms.reserve(4);
    // The set's forms in their order, read as Formularze() reads them (no read of the list
    // itself) without making a list of them first; the set's list has no empty places.
    if (auto* set = NodeCast<TZestawFormularzy>(Parent())) {
        // The loop has no count and stops at the first nullptr, so it relies on GetItem giving
        // nullptr just past the last form.
        for (int32_t i = 0; TFormNode* form = set->GetItem(i); ++i) {
            auto* pit11 = NodeCast<TPIT11>(form);
            if (pit11 && pit11->KogoDane() == KogoDane())
                forms.push_back(pit11);
        }
    }
    // Covers a form whose parent is not a set, or that its set does not list. It then comes last,
    // so callers never get an empty result.
    if (std::find(forms.begin(), forms.end(), this) == forms.end())
        forms.push_back(this);
    return forms;
}

// Works in two stages. Entries that do not fit the simplified scope are reported regardless of the
// CheckAllErrors switch; hints about missing counterparts follow only when it is on.
void TPIT11::CheckErrors() {
    TFormularzKogoData::CheckErrors();
    const bool simplified = Uproszczony();
    if (simplified) {
        // Each filled exempt amount gets its own message, so three filled fields give three
        // messages.
        for (TPFKwotowe* exempt :
             {static_cast<TPFKwotowe*>(EmeryturaRentaZagr->DochodZwolnionyOdPodatku),
              static_cast<TPFKwotowe*>(InneZrodla->DochodZwolnionyOdPodatku),
              static_cast<TPFKwotowe*>(SP->DochodZwolnionyOdPodatku)}) {
            if (Wypelnione(exempt))
                exempt->AddErr(errHigh, Msg(komunikat::UtworzonaWersjaFormularzaPIT11));
        }
        // The pension section as a whole is the problem here, so one message is enough. It goes to
        // the first filled field in the order revenue, income, advance, and the break stops the
        // rest.
        for (TPFKwotowe* pension : {EmeryturaRentaZagr->Przychod, EmeryturaRentaZagr->Dochod,
                                    EmeryturaRentaZagr->ZaliczkaPobranaPrzezPlatnika}) {
            if (!Wypelnione(pension))
                continue;
            pension->AddErr(errHigh, Msg(komunikat::UtworzonaWersjaFormularzaPIT11Nie));
            break;
        }
        // Again one message for the pair: the social contribution is preferred, and the health one
        // is marked only if the social one is not filled.
        TPFKwotowe* foreign = Wypelnione(ZagrSkladkaZUS) ? static_cast<TPFKwotowe*>(ZagrSkladkaZUS)
                              : Wypelnione(ZagrSkladkaZdrowotna)
                                  ? static_cast<TPFKwotowe*>(ZagrSkladkaZdrowotna)
                                  : nullptr;
        if (foreign)
            foreign->AddErr(errHigh, Msg(komunikat::UtworzonaWersjaFormularzaPIT11NieObsluguje));
    }
    // What follows are low-level hints about incomplete data, so they are skipped unless all
    // errors are wanted.
    if (!CheckAllErrors())
        return;
    // Revenue and advance are expected together, and the message goes to the one that is empty. An
    // advance of 120 without revenue marks Przychod; revenue without an advance marks the advance.
    // With both empty the section stays quiet.
    for (TSekcjaDochodZPrzychodu* section : {static_cast<TSekcjaDochodZPrzychodu*>(NalSpoldzielnia),
                                             static_cast<TSekcjaDochodZPrzychodu*>(NalAreszt),
                                             static_cast<TSekcjaDochodZPrzychodu*>(SwZFunduszow)}) {
        if (section->Przychod->Empty() && Wypelnione(section->ZaliczkaPobranaPrzezPlatnika))
            section->Przychod->AddErr(errLow, Msg(kBrakPrzychodu));
        if (section->ZaliczkaPobranaPrzezPlatnika->Empty() && Wypelnione(section->Przychod))
            section->ZaliczkaPobranaPrzezPlatnika->AddErr(errLow, Msg(kBrakZaliczki));
    }
    // Costs count as a sign of missing revenue here as well, so either costs or an advance without
    // revenue triggers the hint.
    if (UmowaAktywiz->Przychod->Empty() && (Wypelnione(UmowaAktywiz->KosztyUzyskaniaPrzychodu) ||
                                            Wypelnione(UmowaAktywiz->ZaliczkaPobranaPrzezPlatnika)))
        UmowaAktywiz->Przychod->AddErr(errLow, Msg(kBrakPrzychodu));
    if (UmowaAktywiz->ZaliczkaPobranaPrzezPlatnika->Empty() && Wypelnione(UmowaAktywiz->Przychod))
        UmowaAktywiz->ZaliczkaPobranaPrzezPlatnika->AddErr(errLow, Msg(kBrakZaliczki));
    // On a simplified form Przychod is copied from the domestic field during calculation, so the
    // hint is placed on the field the copy comes from. On a full form this hint is not given.
    if (Wypelnione(InneZrodla->ZaliczkaPobranaPrzezPlatnika) && InneZrodla->Przychod->Empty() &&
        simplified)
        InneZrodla->PrzychodInneZrodlaKraj->AddErr(errLow, Msg(kBrakPrzychodu));
    // Unlike the previous hint this one applies in both scopes, because Przychod holds the revenue
    // either way.
    if (InneZrodla->ZaliczkaPobranaPrzezPlatnika->Empty() && Wypelnione(InneZrodla->Przychod))
        InneZrodla->ZaliczkaPobranaPrzezPlatnika->AddErr(errLow, Msg(kBrakZaliczki));
}

// The classes are registered by an explicit call of this function. Another form class of this
// group has to be added to the list here.
void RejestrujFormularzeInformacyjne() {
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT11>());
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPITR>());
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT8C>());
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT40A11A>());
}

} // namespace vimo
