/*
 * Builds the position tree of a PIT-28 return, answers what other forms ask of it, and restores
 * and guards its annex lists. InitializeChilds creates the positions and their rules through the
 * Utworz functions, then strips the rules of the 2% positions when that rate is not in use, and
 * creates the annex lists last. Saved annexes are added back through the lists' own Add methods,
 * so the limits on annexes hold during loading too. PIT/D and PIT-2K depend on each other: the
 * second can join only a return that already holds the first, and the last PIT/D cannot leave
 * while a PIT-2K remains.
 */
#include "engine/forms/pit28/PIT28.h"

#include "engine/core/AnnexCollector.h"
#include "engine/core/Rounding.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit28/PIT28Rules.h"

#include <pugixml.hpp>

namespace vimo {

namespace pit28 {

// The rate is given in percent: 200.00 at 8.5 gives 17.00. The result is rounded to the grosz, so
// 100.05 at 8.5, which is 8.50425, becomes 8.50.
Amount ProcentKwoty(Amount AKwota, Extended AProcent) {
    return RoundCurrency(rtNearest, Amount::fromExtended(AKwota.toExtended() * AProcent / 100),
                         0.01);
}

// Here the rate is a fraction: 200.00 times 0.085 gives 17.00. Passing 8.5, as for ProcentKwoty,
// would give a result a hundred times too large.
Amount RazyStawka(Amount AKwota, Extended AStawka) {
    return RoundCurrency(rtNearest, Amount::fromExtended(AKwota.toExtended() * AStawka), 0.01);
}

// Rounds to whole złoty: 10.49 becomes 10 and 10.51 becomes 11.
Amount DoZlotych(Amount AKwota) {
    return RoundCurrency(rtNearest, AKwota, 1);
}

namespace {

// Turns a position into one that is only typed in: it loses its calculation and its message, and
// its check now reports any content. T must be the class the position was really created as,
// because the static cast does not verify it.
template <class T> void TylkoWpisana(TPoleFormularza* APozycja) {
    static const TUserMsg kNieWypelniaja{
        u"Pozycji dotyczącej 2% stawki ryczałtu nie wypełniają podatnicy składający zeznanie za "
        u"2015 r. Pozycja ta nie jest uwzględniona w dalszych obliczeniach.",
        u""};
    auto* p = static_cast<T*>(APozycja);
    p->Oblicz = nullptr;
    p->Komunikat = nullptr;
    p->Sprawdz = [](T& self) {
        if (!self.Empty())
            self.AddErr(errHigh, kNieWypelniaja);
    };
}

} // namespace

// Must run after the Utworz functions. Before them the pointers are still null, and rules attached
// later would replace the ones set here. The type named in each call has to follow the type with
// which the position was created.
void PominStawke20(TPIT28& F) {
    // The casts give all the pointers one common type, which the braced list needs.
    for (TPoleFormularza* p :
         {static_cast<TPoleFormularza*>(F.PIT28_PrzychSprzedProdRosliZwierz20.wiersz),
          static_cast<TPoleFormularza*>(F.PIT28_OgolemPrzychodSprzedProdRosliZwierz),
          static_cast<TPoleFormularza*>(F.PIT28_PrzychRazem[st20].wiersz),
          static_cast<TPoleFormularza*>(F.PIT28_Przychart17[st20].wiersz),
          static_cast<TPoleFormularza*>(F.PIT28_OdliczenieOd[st20])})
        TylkoWpisana<TKwota>(p);
    TylkoWpisana<TProcent>(F.PIT28_UdzialProcentowyPrzychRazem[st20]);
    TylkoWpisana<TProcent>(F.PIT28_UdzialProcentowyPrzychart17[st20]);
    TylkoWpisana<TKwotaC>(F.PIT28_PodstawaOpodatkowania[st20]);
    TylkoWpisana<TKwota>(F.PIT28_RyczaltStawki[st20]);
}

} // namespace pit28

using namespace pit28;

void TPIT28::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"PIT-28");
    Version = u"19";
    DaneIdentyfikacyjneIAdres =
        CreateChild<TPIT28_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(
            true, std::u16string(u"Dane identyfikacyjne"), true, KogoDane());
    DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
    NrDokumentu = CreateChild<TPFTekst>(true, std::u16string(u"Nr dokumentu"));
    PIT28_Rok = CreateChild<TPIT28_Rok>(true, std::u16string(u"Rok"));
    PIT28_Rok->SetRequired(true);
    UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string());
    CelZlozenia =
        CreateChild<TCelZlozeniaFormularza>(true, std::u16string(u"Cel złożenia formularza"));

    // These calls fill the position fields that the steps below read, both the 2% pass and the
    // caption at the end.
    UtworzPrzychody(*this);
    UtworzOdliczenia(*this);
    UtworzRyczaltIZaliczki(*this);
    UtworzZakonczenie(*this);
    if (BezStawki20())
        PominStawke20(*this);

    // The count positions already exist by now, but they look the lists up through the form when
    // they run, so the lists may be created after them.
    PIT28_Vimo28A = CreateChild<TVimo28A>(true, std::u16string(u"PIT-28/A"));
    PIT28_Vimo28B = CreateChild<TVimo28B>(true, std::u16string(u"PIT-28/B"));
    PIT28_VimoO = CreateChild<pito::TVimoO>(true, std::u16string(u"PIT/O"));
    PIT28_VimoD = CreateChild<TPIT28_VimoD>(true, std::u16string(u"PIT/D"));
    PIT28_Vimo2K = CreateChild<TPIT28_Vimo2K>(true, std::u16string(u"PIT/2K"));
    PIT28_SPRMTy = CreateChild<TSPRMTy>(true, std::u16string(u"SPR/MTy"));
    ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    USPW1y = CreateChild<TUSPW1y>(true, std::u16string(u"USPW1y"));
    USPW2y = CreateChild<TUSPW2y>(true, std::u16string(u"USPW2y"));
    USPW4y = CreateChild<TUSPW4y>(true, std::u16string(u"USPW4y"));

    // The caption quotes position numbers, so the positions must exist first. Indexes 0 and 10 are
    // January and November, while 2, 5 and 8 are March, June and September, the last months of the
    // first three quarters.
    PIT28_SumaZaliczekWplaconych_DodatkDzialan->SetCaption(
        u"Czy przenieść do poz. " + PIT28_SumaZaliczekWplaconych->NumerPola() +
        u" sumę kwot ryczałtu wykazanych za miesiące od stycznia do listopada w pozycjach od " +
        PIT28_Zaliczka[0]->NumerPola() + u" do " + PIT28_Zaliczka[10]->NumerPola() +
        u" lub kwot kwartalnych wykazanych w pozycjach " + PIT28_Zaliczka[2]->NumerPola() + u", " +
        PIT28_Zaliczka[5]->NumerPola() + u" i " + PIT28_Zaliczka[8]->NumerPola() + u"?");
}

// The null tests make the answer false while the tree is still being built.
bool TPIT28::IsKorekta() {
    return CelZlozenia && CelZlozenia->KorektaZeznania && CelZlozenia->KorektaZeznania->Value();
}

// Gives zero until the position has been created.
Amount TPIT28::PodatekNaleznyOPP() {
    return PIT28_KwotaNaleznegoRyczaltu ? PIT28_KwotaNaleznegoRyczaltu->Value() : Amount();
}

// With 1000 shown and 800 deducted the result is 200. It is not cut off at zero, so deducting more
// than was shown gives a negative amount. Any kind other than Spoleczne is answered with the
// health contribution.
std::optional<Amount> TPIT28::SkladkiNieodliczone(TRodzajSkladek ARodzaj) {
    if (ARodzaj == TRodzajSkladek::Spoleczne)
        return PIT28_ppSkladkiZUS->Value() - PIT28_SkladkiZUS->Value();
    return PIT28_ppSkladkaZdrowotna->Value() - PIT28_SkladkaZdrowotna->Value();
}

// The person is ignored, because this return is never settled jointly. A position that does not
// belong to PIT-28 gives nullptr, which the caller has to expect.
TPFKwotowe* TPIT28::PITOPozycja(pito::TPITOPozycjaZeznania APozycja, TKogoDane) {
    using P = pito::TPITOPozycjaZeznania;
    switch (APozycja) {
    case P::PIT28_RazemOgolemPrzychody:
        return PIT28_RazemOgolemPrzychody;
    case P::PIT28_Art17PrzychodyOgolem:
        return PIT28_Art17PrzychodyOgolem;
    case P::PIT28_StratyZLatUbieglych:
        return PIT28_StratyZLatUbieglych;
    case P::PIT28_SkladkiZUS:
        return PIT28_SkladkiZUS;
    case P::PIT28_RyczaltOdPrzychodowEwid:
        return PIT28_RyczaltOdPrzychodowEwidencjonowanych;
    case P::PIT28_SkladkaZdrowotna:
        return PIT28_SkladkaZdrowotna;
    default:
        return nullptr;
    }
}

// Disabled annexes are passed over, so an enabled annex numbered 1 is found even when a disabled
// one stands before it.
pito::TPITO* TPIT28::WybranyPITO() {
    for (int32_t i = 0, n = PIT28_VimoO->Count(); i < n; ++i) {
        pito::TPITO* o = PIT28_VimoO->PITO(i);
        if (o && o->Enabled() && o->NumerZalacznika() == 1)
            return o;
    }
    return nullptr;
}

// Each rate from 3% up takes two neighbouring places, Poland first and then abroad. For st85,
// which is 3, the places are 2 * (3 - 1) = 4 and 5. The 2% rate is skipped because it has no
// exempt parts, and six rates fill the twelve places.
std::array<TKwota2Nieujemna*, 12> TPIT28::PrzychodyZwolnione() const {
    std::array<TKwota2Nieujemna*, 12> out{};
    for (size_t r = st30; r < kPIT28Stawki; ++r) {
        out[2 * (r - st30)] = PIT28_PrzychRazem[r].czesci[czPp2Polska];
        out[2 * (r - st30) + 1] = PIT28_PrzychRazem[r].czesci[czPp2Zagranica];
    }
    return out;
}

bool TPIT28::PrzychodyZwolnioneWypelnione() {
    for (TKwota2Nieujemna* p : PrzychodyZwolnione())
        if (O(p))
            return true;
    return false;
}

void TPIT28::RecreateZalaczniki() {
    TFormularzKogoData::RecreateZalaczniki();
    const std::vector<pugi::xml_node> saved = SavedZalacznikNodes(pugi::xml_node(FNode));
    // A list that refuses the saved annex (a second PIT/D in the set, a PIT-28/B under a joint
    // settlement) leaves it out.
    LoadSavedAnnexes(saved, [this](const pugi::xml_node& el) -> TFormNode* {
        // The names are those written in saved data, so they must not be changed to match the
        // lists. A saved PIT-2K is accepted only if the PIT/D has already been added to this
        // return.
        const std::string_view name = el.name();
        if (name == "TPIT28A")
            return PIT28_Vimo28A->AddPIT28A();
        if (name == "TPIT28B")
            return PIT28_Vimo28B->AddPIT28B();
        if (name == "TPITD")
            return PIT28_VimoD->AddPITD();
        if (name == "TPIT2K")
            return PIT28_Vimo2K->AddPIT2K();
        if (name == "TPITO")
            return PIT28_VimoO->AddPITO();
        if (name == "TSPRMT")
            return PIT28_SPRMTy->AddSPRMT();
        if (name == "TORDZU")
            return ORDZUy->AddORDZU();
        if (name == "TUSP1")
            return USPW1y->AddUSPW();
        if (name == "TUSP2")
            return USPW2y->AddUSPW();
        if (name == "TUSP4")
            return USPW4y->AddUSPW();
        // An unknown name is treated like a refused annex.
        return nullptr;
    });
}

// ---- lists ----

TPITD* TPIT28_VimoD::AddPITD() {
    ResetLastError();
    auto* set = FindParent<TZestawFormularzy>();
    if (!set)
        return nullptr;
    // The limit covers the whole set, so a PIT/D on another return also blocks a new one here.
    if (!set->PITDExist())
        return TVimoD::AddPITD();
    ReportRefusal(2, u"Do rozliczenia można dołączyć tylko jednen załącznik PIT/D");
    return nullptr;
}

bool TPIT28_VimoD::RemoveItem(int32_t Index) {
    ResetLastError();
    auto* f = FindParent<TPIT28>();
    // Only the removal of the last PIT/D is refused, and the test comes before anything is
    // removed.
    if (Count() == 1 && f && f->PIT28_Vimo2K->Count() > 0) {
        ReportRefusal(2, u"Załącznik PIT-2K nie może istnieć bez załącznika PIT/D.");
        return false;
    }
    return TFormulDataList::RemoveItem(Index);
}

TPIT2K* TPIT28_Vimo2K::AddPIT2K() {
    ResetLastError();
    auto* set = FindParent<TZestawFormularzy>();
    if (!set)
        return nullptr;
    // The limit for the set is tested first, then the PIT/D on this very return.
    if (set->PIT2KExist()) {
        ReportRefusal(2, u"Do rozliczenia można dołączyć tylko jednen załącznik PIT-2K.");
        return nullptr;
    }
    auto* f = FindParent<TPIT28>();
    if (f && f->PIT28_VimoD->Count() > 0)
        return TVimo2K::AddPIT2K();
    // The text tells the user what to do next: move to the return that holds the PIT/D, or add a
    // PIT/D first when the set has none.
    ReportRefusal(2, set->PITDExist()
                         ? u"Załącznik PIT-2K należy dodać do tego samego zeznania do którego "
                           u"załączono PIT/D."
                         : u"Przed dodaniem załącznika PIT-2K należy dodać załącznik PIT/D.");
    return nullptr;
}

void RejestrujPIT28() {
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT28>());
}

} // namespace vimo
