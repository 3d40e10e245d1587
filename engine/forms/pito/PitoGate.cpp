// The gate of the PIT/O annex: which position of which annex is calculated and checked, and
// the messages on positions filled where they do not belong. Positions are named by class, so
// the lists stay data and cover the positions of every part of the annex.
#include "engine/forms/pito/PitoAnnex.h"

#include "engine/core/NodeCast.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoMessages.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace vimo::pito {
namespace {

// The class names of the gate's lists. Each list is named here once, so that the table of what a
// name is to the gate (CechyNazwy) covers every name of every list.
constexpr std::u16string_view kWspolneOdliczenia[] = {
    u"TPITO_MaxKwOdliczeniaOdDochodu",
    u"TPITO_Limit6ProcDarowizn",
    u"TPITO_PiesAsystujacyDoOdliczenia",
    u"TPITO_SamochodOsobowyDoOdliczenia",
    u"TPITO_PrzewodnikDoOdliczenia",
    u"TPITO_OdliczeniaRehabilitacyjneBezLimitu",
    u"TPITO_DarowiznaLimitowanaPozytekPubliczny",
    u"TPITO_DarowiznaLimitowanaKultReligijny",
    u"TPITO_DarowiznaLimitowanaKrwiodawstwo",
    u"TPITO_DarowiznaOdrebneUstawy",
    u"TPITO_pp1DarowiznaLimitowanaPozytekPubliczny",
    u"TPITO_pp1DarowiznaLimitowanaKultReligijny",
    u"TPITO_pp1DarowiznaLimitowanaKrwiodawstwo",
    u"TPITO_pp1DarowiznaOdrebneUstawy",
    u"TPITO_pp1Rehabilitacyjne",
    u"TPITO_Rehabilitacyjne",
    u"TPITO_ZwrotSwiadczen",
    u"TPITO_OkresKorzystZUlgiInternet",
    u"TPITO_UlgaInternetowa",
    u"TPITO_Technologie",
    u"TPITO_WplatyNaIKZE",
    u"TPITO_InneUlgiOdDochodu",
    u"TPITO_RazemOdliczeniaOdDochodu",
    u"TPITO_UlgaZaWyszkolenieUczniow",
    u"TPITO_SkladkiZUSAktywiz",
    u"TPITO_UlgaArt27g",
    u"TPITO_InneUlgiOdPodatku",
    u"TPITO_RazemOdliczeniaOdPodatku"};
// InL36 is built on InL28, so these two names also count for column 1 of a PIT-36 or PIT-37.
// InL36M does not take them over.
constexpr std::u16string_view kTylkoL28[] = {u"TPITO_InneUlgiOdDochodu_opis",
                                             u"TPITO_ppSposobObliczeniaUlgaArt27g_pod"};
// Added to the L28 names for column 1 of annex no. 1 when the main return is a PIT-36 or PIT-37.
constexpr std::u16string_view kTylkoL36[] = {
    u"TPITO_UlgaNaDzieci",   u"TPITO_pp1UlgaNaDzieci_pod", u"TPITO_pp3UlgaNaDzieci_pod",
    u"TPITO_ppUlgaNaDzieci", u"TPITO_pp1UlgaArt27g",       u"TPITO_pp2UlgaNaDzieci"};
// Admitted in column 2 of annex no. 1 under joint taxation. TPITO_KwotaDarowizny is listed because
// rule 1 leaves out the spouse's donation total; later annexes admit it in rule 6 instead.
constexpr std::u16string_view kTylkoL36M[] = {u"TPITO_KwotaDarowizny",
                                              u"TPITO_UlgaNaDzieci",
                                              u"TPITO_pp1UlgaNaDzieci_mal",
                                              u"TPITO_pp3UlgaNaDzieci_mal",
                                              u"TPITO_ppUlgaNaDzieci",
                                              u"TPITO_pp1UlgaArt27g",
                                              u"TPITO_ppSposobObliczeniaUlgaArt27g_mal"};
// Read for column 2 of annex no. 1 when taxation is not joint: a filled position from this list
// draws a message and gains no permission from it.
constexpr std::u16string_view kLIN[] = {u"TPITO_PiesAsystujacy",
                                        u"TPITO_SamochodOsobowy",
                                        u"TPITO_Przewodnik",
                                        u"TPITO_OdliczeniaRehabilitacyjneBezLimitu",
                                        u"TPITO_pp1DarowiznaLimitowanaPozytekPubliczny",
                                        u"TPITO_pp1DarowiznaLimitowanaKultReligijny",
                                        u"TPITO_pp1DarowiznaLimitowanaKrwiodawstwo",
                                        u"TPITO_pp1DarowiznaOdrebneUstawy",
                                        u"TPITO_pp1ZwrotSwiadczen",
                                        u"TPITO_pp1UlgaInternetowa",
                                        u"TPITO_pp1Technologie",
                                        u"TPITO_ppWplatyNaIKZE",
                                        u"TPITO_pp1InneUlgiOdDochodu",
                                        u"TPITO_pp1UlgaZaWyszkolenieUczniow",
                                        u"TPITO_pp1SkladkiZUSAktywiz",
                                        u"TPITO_UlgaNaDzieci",
                                        u"TPITO_ppUlgaNaDzieci",
                                        u"TPITO_pp1UlgaArt27g",
                                        u"TPITO_pp1InneUlgiOdPodatku"};
// A filled position from this list in annex no. 2 or later draws the message that the amount
// belongs elsewhere. The list grants no calculation.
constexpr std::u16string_view kOdliczeniaNr1[] = {u"TPITO_DarowiznaLimitowanaPozytekPubliczny",
                                                  u"TPITO_DarowiznaLimitowanaKultReligijny",
                                                  u"TPITO_DarowiznaLimitowanaKrwiodawstwo",
                                                  u"TPITO_DarowiznaOdrebneUstawy",
                                                  u"TPITO_Rehabilitacyjne",
                                                  u"TPITO_ZwrotSwiadczen",
                                                  u"TPITO_UlgaInternetowa",
                                                  u"TPITO_Technologie",
                                                  u"TPITO_WplatyNaIKZE",
                                                  u"TPITO_InneUlgiOdDochodu",
                                                  u"TPITO_RazemOdliczeniaOdDochodu",
                                                  u"TPITO_UlgaZaWyszkolenieUczniow",
                                                  u"TPITO_SkladkiZUSAktywiz",
                                                  u"TPITO_UlgaArt27g",
                                                  u"TPITO_InneUlgiOdPodatku",
                                                  u"TPITO_RazemOdliczeniaOdPodatku"};
// The four donation kinds ending in Kw are listed although rule 1 already admits them: without
// joint taxation, a kind filled for the spouse is still calculated and also gets the message that
// it is unnecessary.
constexpr std::u16string_view kOdliczeniaMalzonka[] = {
    u"TPITO_KwotaDarowizny",
    u"TPITO_ppDarowiznaLimitowanaPozytekPublicznyKw",
    u"TPITO_ppDarowiznaLimitowanaKultReligijnyKw",
    u"TPITO_ppDarowiznaLimitowanaKrwiodawstwoKw",
    u"TPITO_ppDarowiznaOdrebneUstawyKw",
    u"TPITO_DarowiznaLimitowanaPozytekPubliczny",
    u"TPITO_DarowiznaLimitowanaKultReligijny",
    u"TPITO_DarowiznaLimitowanaKrwiodawstwo",
    u"TPITO_DarowiznaOdrebneUstawy",
    u"TPITO_pp1Rehabilitacyjne",
    u"TPITO_Rehabilitacyjne",
    u"TPITO_ZwrotSwiadczen",
    u"TPITO_UlgaInternetowa",
    u"TPITO_Technologie",
    u"TPITO_WplatyNaIKZE",
    u"TPITO_InneUlgiOdDochodu",
    u"TPITO_UlgaNaDzieci",
    u"TPITO_UlgaZaWyszkolenieUczniow",
    u"TPITO_SkladkiZUSAktywiz",
    u"TPITO_UlgaArt27g",
    u"TPITO_InneUlgiOdPodatku"};
constexpr std::u16string_view kOpisy[] = {u"TPITO_InneUlgiOdDochodu_opis",
                                          u"TPITO_InneUlgiOdPodatku_opis"};
// Within a child section these are calculated whatever their column, while the other positions
// there depend on the column and on joint taxation.
constexpr std::u16string_view kPolaDziecka[] = {u"TPITO_DaneIdentyfikacyjneDziecka",
                                                u"TPITO_MaxKwUlgiNaDzieckoWspolna",
                                                u"TPITO_WymaganeDaneDziecka",
                                                u"TPITO_NazwiskoDziecka",
                                                u"TPITO_PESELDziecka",
                                                u"TPITO_ImieDziecka",
                                                u"TPITO_DataUrDziecka",
                                                u"TPITO_DefDataUrodzeniaDziecka"};
// Calculated in annex no. 1 of a PIT-36 or PIT-37 without regard to the column.
constexpr std::u16string_view kPozycjeNr1[] = {
    u"TPITO_InneUlgiOdDochodu_opis", u"TPITO_MaxKwOdliczeniaOdPodatku", u"TPITO_LiczbaDzieci",
    u"TPITO_InneUlgiOdPodatku_opis"};
constexpr std::u16string_view kRazemOdliczenia[] = {u"TPITO_RazemOdliczeniaOdDochodu",
                                                    u"TPITO_RazemOdliczeniaOdPodatku"};
// These names belong to the spouse by themselves, so rule 7 tests them without asking for column
// 2.
constexpr std::u16string_view kDodatkoweMalzonka[] = {u"TPITO_pp1UlgaNaDzieci_mal",
                                                      u"TPITO_pp3UlgaNaDzieci_mal",
                                                      u"TPITO_ppSposobObliczeniaUlgaArt27g_mal"};

// Compares whole names, so a class derived from a listed one is not covered unless its own name is
// listed too.
template <size_t N> bool In(std::u16string_view name, const std::u16string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// The rehabilitation positions and the donation deductions shared by L28 and L36M.
constexpr std::u16string_view kPrefiksLeki = u"TPITO_ppLeki";

// Drug positions are recognised by prefix and suffix instead of being listed. With X for whatever
// stands between, TPITO_ppLekiXDoOdliczenia matches here and TPITO_ppLekiX matches InLIN, so a
// drug name falls in one of the two groups.
bool InCommonDeductions(std::u16string_view n) {
    if (n.starts_with(kPrefiksLeki) && n.ends_with(u"DoOdliczenia"))
        return true;
    return In(n, kWspolneOdliczenia);
}

bool InL28(std::u16string_view n) {
    return InCommonDeductions(n) || In(n, kTylkoL28);
}

bool InL36(std::u16string_view n) {
    return InL28(n) || In(n, kTylkoL36);
}

bool InL36M(std::u16string_view n) {
    return InCommonDeductions(n) || In(n, kTylkoL36M);
}

bool InLIN(std::u16string_view n) {
    if (n.starts_with(kPrefiksLeki) && !n.ends_with(u"DoOdliczenia"))
        return true;
    return In(n, kLIN);
}

// Deductions and totals that only annex no. 1 carries.
bool InDeductionsOfFirstAnnex(std::u16string_view n) {
    return In(n, kOdliczeniaNr1);
}

bool InSpouseDeductions(std::u16string_view n) {
    return In(n, kOdliczeniaMalzonka);
}

bool InDescriptions(std::u16string_view n) {
    return In(n, kOpisy);
}

// Fields of a child section that are not in a person's relief part.
bool InChildOwnFields(std::u16string_view n) {
    return In(n, kPolaDziecka);
}

constexpr int kNiepotrzebnieMalzonka = komunikat::WPozNiepotrzebnieWpisanoOdliczenia;
constexpr int kKwotaWNr1 = komunikat::KwoteOdliczeniaNalezyWpisacW;
constexpr int kKolejneZalaczniki = komunikat::WKolejnychZalacznikachPITO;
constexpr int kZaznaczonoNieWypelniam = komunikat::WPozZaznaczonoKwadratNie;

void Err(TFormNode* P, TErrorWeight w, int AKomunikat, TFormatArgs args = {}) {
    if (args.empty())
        P->AddErr(w, Komunikat(AKomunikat));
    else
        P->AddErr(w, Komunikat(AKomunikat), args);
}

// A node that is not a form field has no position number, so its message is given an empty string.
std::u16string NumberOf(TFormNode* P) {
    if (auto* field = NodeCast<TPoleFormularza>(P))
        return field->NumerPola();
    return {};
}

} // namespace

// Reads the box of this annex. The gate reads the box of the first annex, so the two may differ on
// a later one.
bool TPITO::DaneMalzonkaPominiete() {
    return NieWypelniamDanychMalzonka->Value();
}

TCustomDaneIdentyfikacyjneOsobyFizycznej* TPITO::GetDaneIdentyfikacyjne(TKogoDane AKolumna) {
    return DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(AKolumna);
}

int32_t TPITO::NumerZalacznika() {
    return NrZalacznika->Value();
}

namespace {

// What a position is to the gate (bits of TPITO::TPozycjaBramki::cechy).
enum TCechaPozycji : uint32_t {
    // The bits have three sources: the class name looked up in the lists, the class itself tested
    // by casts, and the section around the node. cWDarowiznie and cWDziecku are the section bits,
    // which children inherit from their parent.
    cWDarowiznie = 1u << 0,
    cIdentyfikator = 1u << 1,
    cNazwaLubData = 1u << 2,
    cKwotaDarowizny = 1u << 3,
    cWDziecku = 1u << 4,
    cOkresInternetu = 1u << 5,
    cL28 = 1u << 6,
    cL36 = 1u << 7,
    cL36M = 1u << 8,
    cLIN = 1u << 9,
    cOdliczeniaNr1 = 1u << 10,
    cOdliczeniaMalzonka = 1u << 11,
    cOpisy = 1u << 12,
    cPolaDziecka = 1u << 13,
    cLiczbaDzieci = 1u << 14,
    cUlgaNaDzieci = 1u << 15,
    cPozycjeNr1 = 1u << 16,
    cRazemOdliczenia = 1u << 17,
    cNazwaOkresuInternetu = 1u << 18,
    cDodatkoweMalzonka = 1u << 19,
    cPp2UlgaNaDzieci = 1u << 20,
};

constexpr std::u16string_view kLiczbaDzieci = u"TPITO_LiczbaDzieci";
constexpr std::u16string_view kUlgaNaDzieci = u"TPITO_UlgaNaDzieci";
constexpr std::u16string_view kOkresInternetu = u"TPITO_OkresKorzystZUlgiInternet";
constexpr std::u16string_view kPp2UlgaNaDzieci = u"TPITO_pp2UlgaNaDzieci";

// What a class name is to the gate, from the lists.
uint32_t CechyNazwyZList(std::u16string_view name) {
    // One name can collect several bits, because the lists overlap. TPITO_UlgaArt27g, for example,
    // is a common deduction and so gets cL28, cL36 and cL36M, and it gets cOdliczeniaNr1 and
    // cOdliczeniaMalzonka from the two lists that also hold it.
    uint32_t c = 0;
    auto set = [&c](bool AIs, TCechaPozycji ACecha) {
        if (AIs)
            c |= ACecha;
    };
    set(InL28(name), cL28);
    set(InL36(name), cL36);
    set(InL36M(name), cL36M);
    set(InLIN(name), cLIN);
    set(InDeductionsOfFirstAnnex(name), cOdliczeniaNr1);
    set(InSpouseDeductions(name), cOdliczeniaMalzonka);
    set(InDescriptions(name), cOpisy);
    set(InChildOwnFields(name), cPolaDziecka);
    set(name == kLiczbaDzieci, cLiczbaDzieci);
    set(name == kUlgaNaDzieci, cUlgaNaDzieci);
    set(In(name, kPozycjeNr1), cPozycjeNr1);
    set(In(name, kRazemOdliczenia), cRazemOdliczenia);
    set(name == kOkresInternetu, cNazwaOkresuInternetu);
    set(In(name, kDodatkoweMalzonka), cDodatkoweMalzonka);
    set(name == kPp2UlgaNaDzieci, cPp2UlgaNaDzieci);
    return c;
}

// The same from a table of every name the lists hold (a name in none of them is nothing to the
// gate), made once; the drug positions, taken by their prefix, are asked of the lists.
uint32_t CechyNazwy(std::u16string_view name) {
    // These names are matched by pattern and cannot be enumerated, so the table would miss most of
    // them and wrongly answer 0.
    if (name.starts_with(kPrefiksLeki))
        return CechyNazwyZList(name);
    // The keys are views of string literals with static storage, so they stay valid as long as the
    // table. Initialisation of a function-local static runs once even when several threads arrive
    // together.
    static const std::unordered_map<std::u16string_view, uint32_t> kTabela = [] {
        std::unordered_map<std::u16string_view, uint32_t> t;
        auto add = [&t](const auto& AList) {
            // A name met again in a later list is ignored by emplace, which loses nothing: its
            // bits were already worked out from all the lists at the first meeting.
            for (std::u16string_view n : AList)
                t.emplace(n, CechyNazwyZList(n));
        };
        // A new list has to be added here too. Names found in it alone would otherwise be absent
        // from the table and get 0, although CechyNazwyZList knows them.
        add(kWspolneOdliczenia);
        add(kTylkoL28);
        add(kTylkoL36);
        add(kTylkoL36M);
        add(kLIN);
        add(kOdliczeniaNr1);
        add(kOdliczeniaMalzonka);
        add(kOpisy);
        add(kPolaDziecka);
        add(kPozycjeNr1);
        add(kRazemOdliczenia);
        add(kDodatkoweMalzonka);
        add(std::initializer_list<std::u16string_view>{kLiczbaDzieci, kUlgaNaDzieci,
                                                       kOkresInternetu, kPp2UlgaNaDzieci});
        return t;
    }();
    const auto it = kTabela.find(name);
    return it == kTabela.end() ? 0 : it->second;
}

// Works out a position without help from its parent's entry, looking up through the ancestors for
// the sections. PozycjaBramki uses it where inheritance cannot start, so its bits must agree with
// those of OpisKlasy joined with the inherited section bits; a new bit needs a place in both.
uint32_t CechyPozycji(TFormNode* P) {
    uint32_t c = CechyNazwy(P->ClassName());
    auto set = [&c](bool AIs, TCechaPozycji ACecha) {
        if (AIs)
            c |= ACecha;
    };
    set(NodeParent<TPITO_InformacjaOObdarowanymIDarowiznie>(P) != nullptr ||
            NodeCast<TPITO_InformacjaOObdarowanymIDarowiznie>(P) != nullptr,
        cWDarowiznie);
    set(NodeCast<TNumerIdentyfikacyjny>(P) || NodeCast<TSkreslenieNIP>(P) ||
            NodeCast<TSkresleniePESEL>(P),
        cIdentyfikator);
    set(NodeCast<TNazwisko>(P) || NodeCast<TPierwszeImie>(P) || NodeCast<TDataUrodzenia>(P),
        cNazwaLubData);
    set(NodeCast<TPITO_KwotaDarowizny>(P) != nullptr, cKwotaDarowizny);
    set(NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(P) != nullptr ||
            NodeCast<TPITO_DaneIdentyfikacyjneDziecka>(P) != nullptr,
        cWDziecku);
    set(NodeCast<TPITO_OkresKorzystZUlgiInternet>(P) != nullptr, cOkresInternetu);
    return c;
}

// What the class of a node is to the gate and to the column walk: the bits of its name and
// casts, the sections it opens and what decides a column there. The same for every node of the
// class, so it is found once per class.
enum TCechaKlasy : uint32_t {
    kKlasaDarowizna = 1u << 0,
    kKlasaDziecko = 1u << 1,
    kKlasaPITO = 1u << 2,
    kKlasaKopiaKolumny = 1u << 3,
    kKlasaKolumna = 1u << 4,
    kKlasaDwieKolumny = 1u << 5, // a column's parent that makes it a column of the annex
};

struct TOpisKlasy {
    uint32_t cechy = 0; // what the gate sees of the class alone (no section bits)
    uint32_t klasa = 0; // TCechaKlasy
};

const TOpisKlasy& OpisKlasy(TFormNode* N) {
    // Each thread fills its own table, so no lock is needed. References into an unordered_map
    // survive later insertions, which matters because KolumnaWezla describes the parent's class
    // while PozycjaBramki still holds the reference for the child's.
    static thread_local std::unordered_map<const std::type_info*, TOpisKlasy> kOpisy;
    // typeid gives the dynamic class of the node, so N must not be null. The entry is created
    // empty and filled in below on the first meeting.
    auto [it, added] = kOpisy.try_emplace(&typeid(*N));
    if (!added)
        return it->second;
    TOpisKlasy& d = it->second;
    d.cechy = CechyNazwy(N->ClassName());
    if (NodeCast<TNumerIdentyfikacyjny>(N) || NodeCast<TSkreslenieNIP>(N) ||
        NodeCast<TSkresleniePESEL>(N))
        d.cechy |= cIdentyfikator;
    if (NodeCast<TNazwisko>(N) || NodeCast<TPierwszeImie>(N) || NodeCast<TDataUrodzenia>(N))
        d.cechy |= cNazwaLubData;
    if (NodeCast<TPITO_KwotaDarowizny>(N))
        d.cechy |= cKwotaDarowizny;
    if (NodeCast<TPITO_OkresKorzystZUlgiInternet>(N))
        d.cechy |= cOkresInternetu;
    auto set = [&d](bool AIs, TCechaKlasy ACecha) {
        if (AIs)
            d.klasa |= ACecha;
    };
    set(NodeCast<TPITO_InformacjaOObdarowanymIDarowiznie>(N) != nullptr, kKlasaDarowizna);
    set(NodeCast<TPITO_DaneIdentyfikacyjneDziecka>(N) != nullptr, kKlasaDziecko);
    set(NodeCast<TPITO>(N) != nullptr, kKlasaPITO);
    set(NodeCast<TPITO_KopiaKolumny>(N) != nullptr, kKlasaKopiaKolumny);
    set(NodeCast<TFormulKogoData>(N) != nullptr, kKlasaKolumna);
    set(NodeCast<TFormulKogoData>(N) != nullptr ||
            NodeCast<TPITO_KwotaDarowiznyMalzonkow>(N) != nullptr,
        kKlasaDwieKolumny);
    return d;
}

// The column a node decides by itself (as KolumnaPozycji does at its level), or -1 when the
// node leaves it to its parent.
int32_t KolumnaWezla(TFormNode* N, uint32_t AKlasa) {
    // The order matters: an annex with register changes answers 0 before anything else is
    // considered, and a column copy gives its own answer before the general column test. With 0
    // neither the column 1 nor the column 2 rules of the gate match.
    if ((AKlasa & kKlasaPITO) && N->HasRegisterChanges())
        return 0;
    if (AKlasa & kKlasaKopiaKolumny)
        return NodeCast<TPITO_KopiaKolumny>(N)->KolumnaKopii();
    // Being a TFormulKogoData is not enough; the parent must be one as well. A
    // TPITO_KwotaDarowiznyOsoby under TPITO_KwotaDarowiznyMalzonkow thus answers 1 or 2, and the
    // total and kinds below it get -1 here and inherit that number.
    if ((AKlasa & kKlasaKolumna) && N->Parent() &&
        (OpisKlasy(N->Parent()).klasa & kKlasaDwieKolumny))
        return NodeCast<TFormulKogoData>(N)->PodatnikOnForm() ? 1 : 2;
    return -1;
}

} // namespace

// Answers from a cache and fills it on the first question. An entry, once made, is returned as it
// stands, so a node's class, place in the tree and column are expected not to change afterwards.
const TPITO::TPozycjaBramki& TPITO::PozycjaBramki(TFormNode* P) const {
    // Nodes numbered within the annex's own range use an array, the others a map keyed by ID. With
    // a first number of 500 and 300 slots, ID 520 goes to slot 20, while ID 900 gives 400 and goes
    // to the map. The 64-bit subtraction lets an ID below the first number come out negative
    // instead of wrapping.
    const int64_t place = int64_t{P->ID()} - FPierwszyNumer;
    const bool own = place >= 0 && place < static_cast<int64_t>(FPozycjeWlasne.size());
    if (own) {
        // A slot exists before it is described, so znana tells a real entry from a blank one.
        if (const TPozycjaBramki& known = FPozycjeWlasne[static_cast<size_t>(place)]; known.znana)
            return known;
    } else if (const auto it = FPozycjeBramki.find(P->ID()); it != FPozycjeBramki.end()) {
        return it->second;
    }
    // The sections and the column come from the parent, described once for all its children;
    // a form above (the annex itself) is described by the walks to the root.
    TFormNode* parent = P->Parent();
    TPozycjaBramki pozycja;
    // This is where the recursion ends: without a parent, or directly below a node with register
    // changes, there is no entry to inherit from and the position is worked out in full.
    if (!parent || parent->HasRegisterChanges()) {
        pozycja = TPozycjaBramki{CechyPozycji(P), KolumnaPozycji(P)};
    } else {
        // Held by value, apart from the caches this function writes. The recursion climbs until it
        // meets a cached ancestor, so siblings asked later find their parent already described.
        const TPozycjaBramki above = PozycjaBramki(parent);
        const TOpisKlasy& opis = OpisKlasy(P);
        // Just the two section bits pass down. The other bits describe the parent's own class and
        // would be wrong for a child.
        pozycja.cechy = opis.cechy | (above.cechy & (cWDarowiznie | cWDziecku));
        if (opis.klasa & kKlasaDarowizna)
            pozycja.cechy |= cWDarowiznie;
        if (opis.klasa & kKlasaDziecko)
            pozycja.cechy |= cWDziecku;
        // This own is a column number and hides the outer flag of the same name, which is back in
        // force when the entry is stored below.
        const int32_t own = KolumnaWezla(P, opis.klasa);
        pozycja.kolumna = own >= 0 ? own : above.kolumna;
    }
    pozycja.znana = true;
    if (own)
        return FPozycjeWlasne[static_cast<size_t>(place)] = pozycja;
    return FPozycjeBramki.try_emplace(P->ID(), pozycja).first->second;
}

// Answers whether the position is calculated and, as a side effect, adds messages to positions
// filled in the wrong place, which is why some callers ignore the answer. Rules run in order and
// later ones can turn a refusal into permission but not the reverse, so a position may be admitted
// and still get a message.
bool TPITO::CzyWykonacObliczenia(TFormNode* pPole) {
    TFormNode* P = pPole;
    if (!P)
        return false;
    const TPozycjaBramki& pozycja = PozycjaBramki(P);
    const uint32_t cechy = pozycja.cechy;
    auto is = [cechy](uint32_t ACecha) { return (cechy & ACecha) != 0; };
    const int32_t col = pozycja.kolumna;
    // The box about the spouse's data is read from the first annex, whichever annex is being
    // asked, so one tick governs them all.
    TPITO* F = PierwszyZalacznik();
    const int32_t nr = Numer();
    const bool fBoxTicked = F->NieWypelniamDanychMalzonka->Value();
    // Kept as a lambda so that the field is examined just where a rule's other conditions already
    // hold.
    auto filled = [&] { return Wypelnione(P); };
    bool result = false;

    const bool inDonation = is(cWDarowiznie);
    const bool isIdentifier = is(cIdentyfikator);
    const bool isName = is(cNazwaLubData);
    const bool isDonationTotal = is(cKwotaDarowizny);

    // 1. Always calculated.
    if (P == Rok || P == NrZalacznika || (isIdentifier && col == 1) ||
        (inDonation && !(isDonationTotal && col == 2)) || (isDonationTotal && col == 1))
        result = true;

    // 2. The spouse's identifier.
    if (!result && isIdentifier && col == 2) {
        // With the box ticked the spouse's identifier stays uncalculated, and one that is filled
        // in draws a message pointing to the box. This holds in every annex, unlike the rule for
        // names below.
        if (fBoxTicked) {
            if (filled())
                Err(P, errMid, kZaznaczonoNieWypelniam,
                    {F->NieWypelniamDanychMalzonka->NumerPola()});
        } else {
            result = true;
        }
    }

    // 3. Names and dates of birth.
    if (nr == 1) {
        if (!result && ((isName && col == 1) || P == NieWypelniamDanychMalzonka))
            result = true;
        // A ticked box keeps the spouse's name or date of birth out of the calculation and reports
        // one that is filled. Without the tick they are admitted just as the taxpayer's are.
        if (fBoxTicked) {
            if (isName && col == 2 && filled())
                Err(P, errMid, kZaznaczonoNieWypelniam,
                    {F->NieWypelniamDanychMalzonka->NumerPola()});
        } else if (!result && isName && col == 2) {
            result = true;
        }
    } else if ((isName && filled()) || (P == NieWypelniamDanychMalzonka && filled())) {
        // Names, dates of birth and the box itself belong in annex no. 1, so a filled one in a
        // later annex is reported for either person.
        Err(P, errLow, kKolejneZalaczniki, {NumberOf(P)});
    }

    // 4. Nothing further without a main return of a kind that holds a PIT/O.
    const TPITORodzajZeznania kind = RodzajZeznania();
    // What rules 1 to 3 decided still stands, so identifiers, names and donation positions can be
    // calculated without a suitable main return.
    if (kind == TPITORodzajZeznania::Inne)
        return result;

    // Shared by the PIT-28 and the PIT-36/PIT-37 branches. It adds messages and leaves the result
    // untouched.
    auto laterAnnexMessages = [&] {
        if (is(cOdliczeniaNr1) && filled())
            Err(P, errMid, kKwotaWNr1);
        if (is(cOkresInternetu) && filled())
            Err(P, errLow, kKolejneZalaczniki, {NumberOf(P)});
        if (is(cOpisy) && filled())
            Err(P, errMid, komunikat::RodzajOdliczeniaNalezyWpisacW);
    };
    // Callers decide when the spouse's deductions are out of place: PIT-28 calls it for every
    // annex, the PIT-36/PIT-37 branches just when taxation is not joint.
    auto spouseMessages = [&] {
        if (col == 2 && is(cOdliczeniaMalzonka) && filled())
            Err(P, errMid, kNiepotrzebnieMalzonka, {NumberOf(P)});
    };

    // 5. PIT-28: no deduction of the spouse and no part E.
    if (kind == TPITORodzajZeznania::PIT28) {
        if (nr != 1) {
            laterAnnexMessages();
        } else {
            if (!result && col == 1 && is(cL28))
                result = true;
            // Descriptions are admitted here without a column test. TPITO_InneUlgiOdPodatku_opis
            // depends on this line, since it is missing from the L28 names.
            if (!result && (P == Rok || is(cOpisy)))
                result = true;
        }
        spouseMessages();
        // Leaving here skips rule 8, so a position in a child section has no more than the
        // permission given by rules 1 to 3 or by the L28 names.
        return result;
    }

    // A PIT-36 or a PIT-37 here: whether it is taxed jointly.
    const bool joint = OpodatkowanieWspolne();
    if (nr != 1) {
        // 6. Later annexes of a PIT-36/PIT-37.
        if (is(cLiczbaDzieci) && filled())
            Err(P, errMid, komunikat::LiczbeDzieciNalezyWpisacW);
        if (is(cUlgaNaDzieci) && filled())
            Err(P, errMid, kKwotaWNr1);
        laterAnnexMessages();
        // Under joint taxation the spouse's donations may continue in a later annex, so the column
        // 2 total is calculated there; rule 1 has already admitted its kinds. Without it, filled
        // spouse positions are reported.
        if (!joint)
            spouseMessages();
        else if (!result && isDonationTotal && col == 2)
            result = true;
    } else {
        // 7. Annex no. 1 of a PIT-36/PIT-37.
        if (!result && (P == Rok || is(cPozycjeNr1)))
            result = true;
        if (!result && col == 1 && is(cL36))
            result = true;
        if (!joint) {
            if (col == 2 && is(cLIN) && filled())
                Err(P, errMid, kNiepotrzebnieMalzonka, {NumberOf(P)});
            // The totals are absent from the spouse's deductions, so they have a message of their
            // own, which cites the main return's position for the method of taxation. Rule 4 has
            // already left when there is no such return.
            if (col == 2 && is(cRazemOdliczenia) && filled())
                Err(P, errMid, komunikat::NieNalezyWpisywacOdliczenMalzonkaJesliW,
                    {ZeznanieGlowne()->PITONumerSposobuOpodatkowania()});
            // Gathers extra choices that make sense only for a jointly taxed spouse. The internet
            // relief period and pp2 names serve both columns and need the column test; the names
            // ending in _mal do not.
            const bool spouseInfo = (col == 2 && is(cNazwaOkresuInternetu) && filled()) ||
                                    (is(cDodatkoweMalzonka) && filled()) ||
                                    (col == 2 && is(cPp2UlgaNaDzieci) && filled());
            if (spouseInfo)
                Err(P, errMid, komunikat::WPozNiepotrzebnieOkreslonoDodatkowe, {NumberOf(P)});
            spouseMessages();
        } else if (!result && col == 2 && is(cL36M)) {
            // The mirror of the column 1 rule above, using the L36M names. It is reached under
            // joint taxation alone, so separate taxation leaves these positions uncalculated.
            result = true;
        }
    }

    // 8. Part E.
    if (!result && is(cWDziecku)) {
        // Applies to first and later annexes alike, so children can continue on further annexes.
        // For a child's relief part in column 2, joint taxation gives true and separate taxation
        // leaves false, whereas the child's own fields pass in both cases.
        if (is(cPolaDziecka) || col == 1 || (col == 2 && joint))
            result = true;
    }
    return result;
}

} // namespace vimo::pito
