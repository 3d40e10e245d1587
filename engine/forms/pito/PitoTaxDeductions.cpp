/*
 * Works out how much of each entitled deduction the tax can absorb when two persons' columns draw
 * on one room. The room is set from the main return; a row then takes its entitled amount or, if
 * smaller, what the rows before it in the consumption order left. Since a row reads the stored
 * room and the stored values of earlier rows, its result is right only once those are calculated.
 * The check pass repeats the computation to choose the cut message, which goes on the entitled
 * amount and not on the row.
 */
#include "engine/forms/pito/PitoTaxDeductions.h"

#include "engine/core/RodzajRozliczenia.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoMessages.h"

namespace vimo::pito {
namespace {

// A missing main return or position counts as zero, so callers can subtract positions without
// testing each one.
Amount WartoscPozycji(TPITOZeznanieGlowne* AMain, TPITOPozycjaZeznania APos, TKogoDane AKogo) {
    TPFKwotowe* field = AMain ? AMain->PITOPozycja(APos, AKogo) : nullptr;
    return field ? field->Value() : Amount{};
}

// Rows 1, 2, 4, 5, 3: the place of each row among the pairs of the consumption order.
int32_t MiejsceWiersza(int32_t AWiersz) {
    // The default branch serves row 3, which comes last, but takes any other number too. This
    // order must match the list in TOdliczeniaOdPodatkuMalzonkow::Kolejnosc(), because Wynik()
    // uses one as an index into the other.
    switch (AWiersz) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    default:
        return 4;
    }
}

struct TekstyWiersza {
    int Krotka;
    int Dluga;
};

// The cut messages of rows 1, 2, 4 and 5 (the long one names the earlier rows).
TekstyWiersza Teksty(int32_t AWiersz) {
    // Row 3 must not be looked up here, since the default branch would give it the texts of row 5;
    // DodajNote() deals with it before this call.
    switch (AWiersz) {
    case 1:
        return {komunikat::SkorygowanoKwoteOdliczeniaZTytulu,
                komunikat::SkorygowanoKwoteOdliczeniaZTytuluUlgi};
    case 2:
        return {komunikat::SkorygowanoKwoteOdliczeniaZTytuluSkladek,
                komunikat::SkorygowanoKwoteOdliczeniaZTytuluSkladekNa};
    case 4:
        return {komunikat::SkorygowanoKwoteOdliczeniaZTytuluUlgiO,
                komunikat::SkorygowanoKwoteOdliczeniaZTytuluUlgiOKtorej};
    default:
        return {komunikat::SkorygowanoKwoteOdliczeniaZTytuluInnych,
                komunikat::SkorygowanoKwoteOdliczeniaZTytuluInnychUlg};
    }
}

constexpr int kUlgaNaDzieciKrotka = komunikat::SkorygowanoKwoteOdliczeniaZTytuluUlgiNa;
constexpr int kUlgaNaDzieciDluga = komunikat::SkorygowanoKwoteOdliczeniaZTytuluUlgiNaDzieci;

std::u16string OpisLimitu(TPITORodzajZeznania ARodzaj) {
    switch (ARodzaj) {
    case TPITORodzajZeznania::PIT28:
        return u"ryczałtu po odjęciu składek na ubezpieczenie zdrowotne wykazanych w zeznaniu "
               u"PIT-28";
    case TPITORodzajZeznania::PIT36:
        return u"podatku po odjęciu składek na ubezpieczenie zdrowotne wykazanych w zeznaniu "
               u"PIT-36";
    default:
        return u"podatku po odjęciu składek na ubezpieczenie zdrowotne wykazanych w zeznaniu "
               u"PIT-37";
    }
}

// Keeps a row from going below zero when earlier rows took more than the room: 500,00 of room with
// 600,00 taken gives 0,00 and not -100,00.
Amount NieUjemna(Amount A) {
    return A < Amount{} ? Amount{} : A;
}

} // namespace

std::u16string ListaNumerow(const std::vector<std::u16string>& ANumery) {
    std::u16string text;
    for (size_t i = 0; i < ANumery.size(); ++i) {
        // Of three numbers, i = 1 gets a comma and i = 2, the last, gets " i ". An empty list
        // gives an empty text, and a single number has no separator.
        if (i > 0)
            text += i + 1 == ANumery.size() ? u" i " : u", ";
        text += ANumery[i];
    }
    return text;
}

// ---- rows ----

TPITO_OdliczenieOdPodatku::TPITO_OdliczenieOdPodatku(TFormNode* AParent, bool AEnabled,
                                                     std::u16string ACaption, int32_t AWiersz)
    : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FWiersz(AWiersz) {}

TOdliczeniaOdPodatku* TPITO_OdliczenieOdPodatku::Kolumna() const noexcept {
    return FindParent<TOdliczeniaOdPodatku>();
}

int32_t TPITO_OdliczenieOdPodatku::NrKolumny() const {
    TOdliczeniaOdPodatku* column = Kolumna();
    return column && !column->PodatnikOnForm() ? 2 : 1;
}

// Both columns of a row come before the next row in the order. Row 4 in column 2 gives 2 * 2 + 2 -
// 1 = 5, so five places draw on the room ahead of it.
int32_t TPITO_OdliczenieOdPodatku::Kolejnosc() const {
    return MiejsceWiersza(FWiersz) * 2 + NrKolumny() - 1;
}

// Returns the outcome instead of storing it, so that DoCalculate() can write the value and
// DodajNote() can derive the message from the same rules.
TWynikOdliczeniaOdPodatku TPITO_OdliczenieOdPodatku::Wynik() {
    TWynikOdliczeniaOdPodatku r;
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->ZeznanieGlowne() || !annex->CzyWykonacObliczenia(this))
        return r;
    // Rows 1, 2 and 5 get Zapis true with an empty Wartosc here, so DoCalculate() writes an empty
    // value and no old amount stays for the column total to add.
    if (annex->Numer() != 1) {
        // Later annexes carry no deductions from tax; rows 3 and 4 are kept out by the gate.
        r.Zapis = FWiersz != 3 && FWiersz != 4;
        return r;
    }
    r.Zapis = true;
    // An entitled amount left empty makes the row empty, not 0,00. The difference matters to the
    // child relief, which tests whether earlier rows are filled.
    const std::optional<Amount> e = Uprawniona()->NullableValue();
    if (!e)
        return r;
    r.Uprawniona = *e;
    const Amount max = annex->OdliczeniaOdPodatku->MaxKwOdliczeniaOdPodatku->Value();
    // Only the places before this row's own are added up. They include the other column, so row 2
    // of column 1 also gives way to row 1 of column 2.
    const auto order = annex->OdliczeniaOdPodatkuMalzonkow->Kolejnosc();
    const int32_t k = Kolejnosc();
    Amount u;
    bool anyFilled = false;
    for (int32_t i = 0; i < k; ++i) {
        TPITO_OdliczenieOdPodatku* earlier = order[static_cast<size_t>(i)];
        if (earlier->Empty())
            continue;
        anyFilled = true;
        u += earlier->Value();
    }
    // The child relief gives way to every filled row (even a typed 0,00); the other rows only to
    // what the earlier rows actually took.
    const bool reduced = FWiersz == 3 ? anyFilled : u > Amount{};
    // Here the whole room is open. With a room of 1000,00 an entitled 1200,00 becomes 1000,00 with
    // the short note, while exactly 1000,00 fits and draws none.
    if (!reduced) {
        r.Wartosc = *e <= max ? *e : NieUjemna(max);
        if (*e > max)
            r.Nota = TWynikOdliczeniaOdPodatku::TNota::Krotka;
        return r;
    }
    // With a room of 1000,00 and 300,00 taken earlier, an entitled 900,00 is cut to 700,00 and
    // gets the long note. For the child relief u may be zero here; a cut still gets the long note.
    const Amount room = max - u;
    r.Wartosc = *e <= room ? *e : NieUjemna(room);
    if (*e > room)
        r.Nota = TWynikOdliczeniaOdPodatku::TNota::Dluga;
    return r;
}

void TPITO_OdliczenieOdPodatku::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    const TWynikOdliczeniaOdPodatku r = Wynik();
    if (r.Zapis)
        if (!ToCalculate())
            SetNullableValue(r.Wartosc);
}

// Repeats Wynik() in the check pass, so the message reflects the values as they stand then.
// Without an annex the result carries no note, which is why annex is used below without a test.
void TPITO_OdliczenieOdPodatku::DodajNote() {
    const TWynikOdliczeniaOdPodatku r = Wynik();
    if (r.Nota == TWynikOdliczeniaOdPodatku::TNota::Brak)
        return;
    TPITO* annex = PITOOf(this);
    TPFKwotowe* e = Uprawniona();
    auto* field = dynamic_cast<TPoleFormularza*>(e);
    if (!field)
        return;
    const std::u16string person = Kolumna()->Osoba();
    const bool longNote = r.Nota == TWynikOdliczeniaOdPodatku::TNota::Dluga;
    std::u16string list;
    if (longNote) {
        const auto order = annex->OdliczeniaOdPodatkuMalzonkow->Kolejnosc();
        // The list names every earlier place in the order, filled or not. A cut in row 2 of column
        // 1 therefore names row 1 of both columns.
        std::vector<std::u16string> numbers;
        for (int32_t i = 0; i < Kolejnosc(); ++i)
            numbers.push_back(order[static_cast<size_t>(i)]->NumerPola());
        list = ListaNumerow(numbers);
    }
    if (FWiersz == 3) {
        const std::u16string form =
            annex->RodzajZeznania() == TPITORodzajZeznania::PIT36 ? u"PIT-36" : u"PIT-37";
        if (longNote)
            field->AddInfo(Komunikat(kUlgaNaDzieciDluga), {person, r.Uprawniona, form, list});
        else
            field->AddInfo(Komunikat(kUlgaNaDzieciKrotka), {person, r.Uprawniona, form});
        return;
    }
    const TekstyWiersza texts = Teksty(FWiersz);
    const std::u16string room = OpisLimitu(annex->RodzajZeznania());
    if (longNote)
        field->AddInfo(Komunikat(texts.Dluga), {person, r.Uprawniona, room, list});
    else
        field->AddInfo(Komunikat(texts.Krotka), {person, r.Uprawniona, room});
}

void TPITO_UprawnionaKwotaOdliczenia::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // An input is never computed: only the gate's messages count here.
    annex->CzyWykonacObliczenia(this);
    if (auto* row = dynamic_cast<TPITO_OdliczenieOdPodatku*>(Parent()))
        row->DodajNote();
}

void TPITO_pp1InneUlgiOdPodatku::CheckErrors() {
    TPITO_UprawnionaKwotaOdliczenia::CheckErrors();
    TPITO* annex = PITOOf(this);
    auto* row = dynamic_cast<TPITO_OdliczenieOdPodatku*>(Parent());
    // Both columns hold an input of this class. Letting only column 1 go on keeps one missing
    // amount from being reported twice.
    if (!annex || !row || row->NrKolumny() != 1 || !CheckAllErrors() || annex->Numer() != 1)
        return;
    TPITO_InneUlgiOdPodatku_opis* opis = annex->OdliczeniaOdPodatku->InneUlgiOdPodatku_opis;
    if (!annex->CzyWykonacObliczenia(opis) || opis->Empty() || !annex->ZeznanieGlowne())
        return;
    TPFKwotowe* other = annex->OdliczeniaOdPodatkuMalzonkow->Kolumna2->InneUlgiOdPodatku->Kwota();
    // With joint taxation an amount in either column satisfies the description, so the message
    // names both fields and appears only if both are empty. Otherwise the amount must stand in
    // column 1.
    if (annex->OpodatkowanieWspolne()) {
        if (Empty() && other->Empty())
            AddErr(errMid, Komunikat(komunikat::NiePodanoKwotyUlgiWPozLub),
                   {NumerPola(), other->NumerPola()});
    } else if (Empty()) {
        AddErr(errMid, Komunikat(komunikat::NiePodanoKwotyUlgiWPoz), {NumerPola()});
    }
}

// ---- row 3 ----

void TPITO_UlgaNaDzieci::InitializeChilds() {
    TPITO_OdliczenieOdPodatku::InitializeChilds();
    auto* column = dynamic_cast<TFormulKogoData*>(Parent());
    const bool first = !column || column->PodatnikOnForm();
    ppUlgaNaDzieci = CreateChild<TPITO_ppUlgaNaDzieci>(
        true, u"Max kwota ulgi prorodzinnej przysługująca " +
                  std::u16string(first ? u"podatnikowi" : u"małżonkowi") +
                  u" obliczona na podst. danych z części E");
    DochodWarunkujacy = CreateChild<TPITO_DochodWarunkujacyOdliczUlgiNaDzieci>(true);
    pp2UlgaNaDzieci = CreateChild<TPITO_pp2UlgaNaDzieci>(
        true, std::u16string(u"Wspólną kwotę ulgi dziel pomiędzy małżonków PO POŁOWIE"));
}

void TPITO_UlgaNaDzieci::DoCalculate() {
    TPITO_OdliczenieOdPodatku::DoCalculate();
    UstawDostepnoscUlgiNaDzieci(this);
}

TPFKwotowe* TPITO_UlgaNaDzieci::Uprawniona() const {
    return ppUlgaNaDzieci;
}

// ---- total ----

void TPITO_RazemOdliczeniaOdPodatku::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    auto* column = FindParent<TOdliczeniaOdPodatku>();
    if (!annex || !column || !annex->CzyWykonacObliczenia(this))
        return;
    // The sum starts as no value, so a column of five empty rows has an empty total and not 0,00.
    // With 100,00 in row 1 and 50,00 in row 4 it is 150,00.
    std::optional<Amount> sum;
    for (int32_t w = 1; w <= 5; ++w)
        if (auto v = column->Wiersz(w)->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    if (!ToCalculate())
        SetNullableValue(sum);
}

// ---- columns ----

std::u16string TOdliczeniaOdPodatku::Osoba() const {
    return PodatnikOnForm() ? u"podatnika" : u"małżonka";
}

TPITO_OdliczenieOdPodatku* TOdliczeniaOdPodatku::Wiersz(int32_t AWiersz) const {
    switch (AWiersz) {
    case 1:
        return UlgaZaWyszkolenieUczniow;
    case 2:
        return SkladkiZUSAktywiz;
    case 3:
        return UlgaNaDzieci;
    case 4:
        return UlgaArt27g;
    default:
        return InneUlgiOdPodatku;
    }
}

void TOdliczeniaOdPodatku::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // The last argument of each row below is the number that Wiersz(), MiejsceWiersza() and
    // Teksty() go by. The captions spell out the consumption order, so a change to that order has
    // to reach them too.
    const std::u16string w = Osoba();
    UlgaZaWyszkolenieUczniow = CreateChild<TPITO_UlgaZaWyszkolenieUczniow>(
        true,
        u"Ulga " + w +
            u" za wyszkolenie uczniów lub z tytułu zatrudnienia pracowników w celu przygotowania "
            u"zawodowego możliwa do odliczenia - nie więcej niż kwota podatku po odliczeniu "
            u"składki zdrowotnej",
        1);
    // Rows 1, 2, 4 and 5 need this second step: until it runs, Uprawniona() returns null, and
    // Wynik() uses that pointer without a test. Row 3 creates its entitled amount in its own
    // InitializeChilds().
    UlgaZaWyszkolenieUczniow->UtworzKwote(
        u"Ulga " + w +
        u" za wyszkolenie uczniów lub z tytułu zatrudnienia pracowników w celu przygotowania "
        u"zawodowego, przyznana na podstawie decyzji");
    SkladkiZUSAktywiz = CreateChild<TPITO_SkladkiZUSAktywiz>(
        true,
        u"Składki " + w +
            u" na ubezpieczenia społeczne opłacone przez osobę prowadzącą gospodarstwo domowe z "
            u"tytułu zawarcia umowy aktywizacyjnej z osobą bezrobotną możliwe do odliczenia - nie "
            u"więcej niż kwota podatku po odliczeniu składki zdrowotnej i odliczeń z wiersza 1",
        2);
    SkladkiZUSAktywiz->UtworzKwote(
        u"Składki " + w +
        u" na ubezpieczenia społeczne opłacone przez osobę prowadzącą gospodarstwo domowe z "
        u"tytułu zawarcia umowy aktywizacyjnej z osobą bezrobotną");
    UlgaNaDzieci = CreateChild<TPITO_UlgaNaDzieci>(
        true,
        u"Ulga " + w +
            u" na dzieci możliwa do odliczenia - nie więcej niż kwota podatku po odliczeniu "
            u"składki zdrowotnej i odliczeń z wierszy 1, 2, 4 i 5",
        3);
    UlgaArt27g = CreateChild<TPITO_UlgaArt27g>(
        true,
        u"Ulga " + w +
            u", o której mowa w art. 27g ustawy możliwa do odliczenia - nie więcej niż kwota "
            u"podatku po odliczeniu składki zdrowotnej i odliczeń z wierszy 1 i 2",
        4);
    UlgaArt27g->UtworzKwote(u"Ulga " + w + u", o której mowa w art. 27g ustawy");
    InneUlgiOdPodatku = CreateChild<TPITO_InneUlgiOdPodatku>(
        true,
        u"Inne ulgi " + w +
            u" możliwe do odliczenia - nie więcej niż kwota podatku po odliczeniu składki "
            u"zdrowotnej i odliczeń z wierszy 1, 2 i 4",
        5);
    InneUlgiOdPodatku->UtworzKwote(u"Inne ulgi " + w +
                                   u" od podatku, niewymienione w wierszach od 1 do 4");
    RazemOdliczeniaOdPodatku = CreateChild<TPITO_RazemOdliczeniaOdPodatku>(
        true, std::u16string(u"Razem odliczenia od podatku"));
}

void TOdliczeniaOdPodatkuMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // Column 1 belongs to the owner of the return, whoever that is. On a return owned by kdMal,
    // column 1 gets kdMal and column 2 gets kdPod.
    const TKogoDane own = KogoDane() == kdPod ? kdPod : kdMal;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    Kolumna1 =
        CreateChild<TOdliczeniaOdPodatku>(true, std::u16string(u"Dane podatnika"), true, own);
    Kolumna2 =
        CreateChild<TOdliczeniaOdPodatku>(true, std::u16string(u"Dane małżonka"), false, other);
}

TOdliczeniaOdPodatku* TOdliczeniaOdPodatkuMalzonkow::GetOdliczeniaOdPodatku(TKogoDane AKogo) const {
    return AKogo == kdPod ? Kolumna1 : Kolumna2;
}

TOdliczeniaOdPodatku*
TOdliczeniaOdPodatkuMalzonkow::OdliczeniaOdPodatkuOsoby(TKogoDane pKogoDane) const {
    // Chooses by person, while GetOdliczeniaOdPodatku() chooses by position. On a return owned by
    // kdMal the argument kdMal leads to column 1 here but to column 2 there.
    return Kolumna1->KogoDane() == pKogoDane ? Kolumna1 : Kolumna2;
}

std::array<TPITO_OdliczenieOdPodatku*, 10> TOdliczeniaOdPodatkuMalzonkow::Kolejnosc() const {
    std::array<TPITO_OdliczenieOdPodatku*, 10> order{};
    size_t i = 0;
    // The child relief is put after rows 4 and 5 despite its lower number. The index a row gets
    // here must equal its own Kolejnosc(); five rows in two columns fill the array exactly.
    for (int32_t w : {1, 2, 4, 5, 3}) {
        order[i++] = Kolumna1->Wiersz(w);
        order[i++] = Kolumna2->Wiersz(w);
    }
    return order;
}

// ---- shared positions ----

void TPITO_MaxKwOdliczeniaOdPodatku::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->ZeznanieGlowne() || annex->Numer() != 1)
        return;
    TPITOZeznanieGlowne* main = annex->ZeznanieGlowne();
    using P = TPITOPozycjaZeznania;
    const TKogoDane own = annex->KogoDane() == kdMal ? kdMal : kdPod;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    if (annex->RodzajZeznania() == TPITORodzajZeznania::PIT28) {
        const Amount room = WartoscPozycji(main, P::PIT28_RyczaltOdPrzychodowEwid, own) -
                            WartoscPozycji(main, P::PIT28_SkladkaZdrowotna, own);
        if (!ToCalculate())
            SetValue(room);
        return;
    }
    if (!annex->JestPITSkala())
        return;
    // A tax of 1000,00 with contributions of 300,00 and 200,00 leaves 700,00 when taxed
    // individually and 500,00 otherwise. The difference can fall below zero; NieUjemna() then
    // keeps the rows at 0,00.
    Amount room =
        WartoscPozycji(main, P::Podatek, own) - WartoscPozycji(main, P::SkladkaZdrowotna, own);
    // Jointly, or with no way of taxation chosen yet, both persons' contributions count.
    if (!main->PITOOpodatkowanieIndywidualne())
        room -= WartoscPozycji(main, P::SkladkaZdrowotna, other);
    if (!ToCalculate())
        SetValue(room);
}

void TPITO_InneUlgiOdPodatku_opis::CheckErrors() {
    TPFTekst240::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || !CheckAllErrors() || !annex->CzyWykonacObliczenia(this) || annex->Numer() != 1)
        return;
    if (!Empty() && annex->ZeznanieGlowne())
        return;
    // An amount in row 5 of either column calls for the description, whether or not the spouses
    // are taxed jointly. The rows are tested, not their inputs, so the calculation has to come
    // first.
    TOdliczeniaOdPodatkuMalzonkow* both = annex->OdliczeniaOdPodatkuMalzonkow;
    if (!both->Kolumna1->InneUlgiOdPodatku->Empty() || !both->Kolumna2->InneUlgiOdPodatku->Empty())
        AddErr(errMid, Komunikat(komunikat::NiePodanoRodzajuUlgi));
}

void TPITO_OdliczeniaOdPodatku::DoCalculate() {
    TFormNode::DoCalculate();
    SynchronizujWyboryUlgiNaDzieci(PITOOf(this));
}

void TPITO_OdliczeniaOdPodatku::InitializeChilds() {
    TFormNode::InitializeChilds();
    MaxKwOdliczeniaOdPodatku = CreateChild<TPITO_MaxKwOdliczeniaOdPodatku>(
        true, std::u16string(u"Maksymalna kwota odliczeń od podatku/ryczałtu"));
    pp1UlgaNaDzieci = CreateChild<TPITO_pp1UlgaNaDzieci>(true, std::u16string());
    pp3UlgaNaDzieci = CreateChild<TPITO_pp3UlgaNaDzieci>(
        true, std::u16string(u"Dodatkowe warunki odliczenia ulgi na jedno dziecko: Dochód po "
                             u"odliczeniu składek ZUS/KRUS:"));
    InneUlgiOdPodatku_opis =
        CreateChild<TPITO_InneUlgiOdPodatku_opis>(true, std::u16string(u"Podać rodzaj:"));
    LiczbaDzieci = CreateChild<TPITO_LiczbaDzieci>(true, std::u16string(u"Liczba dzieci"));
}

// ---- method of the art. 27g relief ----

void TPITO_WyborMetodyUlgiArt27g::InitializeChilds() {
    TPFEnum::InitializeChilds();
    PrzezProgram = AddEnum<TUlgaArt27gObliczanaPrzezProgram>();
    PrzezProgram->SetCaption(u"Kwota będzie obliczona automatycznie na podstawie danych z "
                             u"załącznika(-ów) PIT/ZG");
    Samodzielnie = AddEnum<TUlgaArt27gObliczanaSamodzielnie>();
    Samodzielnie->SetCaption(u"Kwota będzie obliczona samodzielnie");
}

// The lock is passed on to both items, which are used without a null test, so InitializeChilds()
// has to run before a lock is set.
void TPITO_WyborMetodyUlgiArt27g::SetCalcLock(bool Value) {
    TPFEnum::SetCalcLock(Value);
    PrzezProgram->SetCalcLock(Value);
    Samodzielnie->SetCalcLock(Value);
}

// The base call creates the items, so it has to come before the caption is replaced. The two
// copies inherit the base version and keep the short caption.
void TPITO_ppSposobObliczeniaUlgaArt27g::InitializeChilds() {
    TPITO_WyborMetodyUlgiArt27g::InitializeChilds();
    Samodzielnie->SetCaption(
        u"Kwota będzie obliczona samodzielnie\r\nNależy wpisać samodzielnie obliczoną kwotę ulgi, "
        u"jeśli:\r\na) ma być użyta inna interpretacja sposobu obliczeń; o interpretacji "
        u"zastosowanej w programie można przeczytać w oknie pomocy,\r\nb) zmiana metody "
        u"opodatkowania dochodów, do których stosuje się obliczenie ulgi, o której mowa w art. "
        u"27g ustawy, spowodowała by konieczność innych zaznaczeń dotyczących kosztów uzyskania "
        u"przychodów z należności ze stosunku pracy (tj. ilość stosunków pracy, czy był dojazd z "
        u"innej miejscowości i dodatek za rozłąkę) lub/i z działalności wykonywanej osobiście, o "
        u"której mowa w art. 13 ustawy (tj. ilość stosunków prawnych) w części D na PIT-36 i w "
        u"części C.1 na PIT/ZG - chodzi o przycięcia kosztów uzyskania przychodów do "
        u"odpowiednich ustawowych limitów,\r\nc) wybrano samodzielne obliczenie kwoty w poz. "
        u"\"Dochody osiągnięte za granicą, o które zwiększona jest podstawa obliczenia podatku do "
        u"ustalenia stopy procentowej\" na PIT-36,\r\nd) wybrano samodzielne obliczenie kwoty w "
        u"poz. \"Dochód uzyskany za granicą przeliczony na złote\" (dot. podatku zapłaconego za "
        u"granicą - zgodnie z art. 27 ust. 9 i 9a ustawy - możliwego do odliczenia przeliczonego "
        u"na złote) na PIT-36.");
    Pod = CreateChild<TPITO_ppSposobObliczeniaUlgaArt27g_pod>(true, std::u16string());
    Mal = CreateChild<TPITO_ppSposobObliczeniaUlgaArt27g_mal>(true, std::u16string());
}

// The copies are compared only when the spouses are taxed together and JestPITSkala() holds;
// otherwise they may differ without a message.
void TPITO_ppSposobObliczeniaUlgaArt27g::CheckErrors() {
    TPITO_WyborMetodyUlgiArt27g::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->JestPITSkala() || RodzajRozliczeniaPITO(annex) != rroMalzonkowRazem)
        return;
    // Gives the index of the first marked item, or -1 if none is marked. Indexes of the two copies
    // are comparable because both build their items through the same InitializeChilds(). Two
    // copies without a choice are equal; a choice in one alone is a mismatch.
    auto chosen = [](TPFEnum* AChoice) -> int32_t {
        for (int32_t i = 0; i < AChoice->EnumCount(); ++i)
            if (AChoice->GetItems(i)->Value())
                return i;
        return -1;
    };
    if (chosen(Pod) != chosen(Mal))
        Pod->AddErr(errHigh, Komunikat(komunikat::WyborWPozNieJestZgodnyZWyborem),
                    {Mal->NumerPola(), Pod->NumerPola(), Pod->NumerPola()});
}

} // namespace vimo::pito
