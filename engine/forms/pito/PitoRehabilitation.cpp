/*
 * Works out the rehabilitation relief of one person's column from what was spent to what may be
 * deducted. Expense fields hold the amounts spent; for those with a yearly table limit a second
 * field derives the deductible part, and the column's total adds up the deductible fields and the
 * expenses without a limit. Medicines use their limit as a monthly threshold, the other limited
 * expenses use theirs as a ceiling. Each calculation runs its base class first and then stops
 * unless the annex's conditions for calculating hold.
 */
#include "engine/forms/pito/PitoRehabilitation.h"

#include "engine/core/RuleHelpers.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoLimits.h"

#include <array>
#include <string>

namespace vimo::pito {
namespace {

// These are kinds to look up in the limits table, not amounts; the amount comes from LimitKwotowy
// for the engine's year.
constexpr int32_t kLimitLeki = 10;
constexpr int32_t kLimitPies = 11;
constexpr int32_t kLimitSamochod = 12;
constexpr int32_t kLimitPrzewodnik = 13;

constexpr std::u16string_view kMiesiace[12] = {
    u"styczeń", u"luty",     u"marzec",   u"kwiecień",    u"maj",      u"czerwiec",
    u"lipiec",  u"sierpień", u"wrzesień", u"październik", u"listopad", u"grudzień"};

// One C++ class serves twelve months, so the class name has to come from a table instead of the
// usual macro. Entry 0 belongs to month 1, and the order must follow the months.
constexpr std::u16string_view kLekiNames[12] = {
    u"TPITO_ppLeki01", u"TPITO_ppLeki02", u"TPITO_ppLeki03", u"TPITO_ppLeki04",
    u"TPITO_ppLeki05", u"TPITO_ppLeki06", u"TPITO_ppLeki07", u"TPITO_ppLeki08",
    u"TPITO_ppLeki09", u"TPITO_ppLeki10", u"TPITO_ppLeki11", u"TPITO_ppLeki12"};

constexpr std::u16string_view kLekiDoOdliczeniaNames[12] = {
    u"TPITO_ppLeki01DoOdliczenia", u"TPITO_ppLeki02DoOdliczenia", u"TPITO_ppLeki03DoOdliczenia",
    u"TPITO_ppLeki04DoOdliczenia", u"TPITO_ppLeki05DoOdliczenia", u"TPITO_ppLeki06DoOdliczenia",
    u"TPITO_ppLeki07DoOdliczenia", u"TPITO_ppLeki08DoOdliczenia", u"TPITO_ppLeki09DoOdliczenia",
    u"TPITO_ppLeki10DoOdliczenia", u"TPITO_ppLeki11DoOdliczenia", u"TPITO_ppLeki12DoOdliczenia"};

const char16_t* const kBezLimituLines[11] = {
    u"- adaptację i wyposażenie mieszkań oraz budynków mieszkalnych stosownie do potrzeb "
    u"wynikających z niepełnosprawności;",
    u"- przystosowanie pojazdów mechanicznych do potrzeb wynikających z niepełnosprawności;",
    u"- zakup i naprawę indywidualnego sprzętu, urządzeń i narzędzi technicznych niezbędnych w "
    u"rehabilitacji oraz ułatwiających wykonywanie czynności życiowych, stosownie do potrzeb "
    u"wynikających z niepełnosprawności, z wyjątkiem sprzętu gospodarstwa domowego;",
    u"- zakup wydawnictw i materiałów (pomocy) szkoleniowych, stosownie do potrzeb wynikających z "
    u"niepełnosprawności;",
    u"- odpłatność za pobyt na turnusie rehabilitacyjnym;",
    u"- odpłatność za pobyt na leczeniu w zakładzie lecznictwa uzdrowiskowego, za pobyt w "
    u"zakładzie rehabilitacji leczniczej, zakładach opiekuńczo-leczniczych i "
    u"pielęgnacyjno-opiekuńczych oraz odpłatność za zabiegi rehabilitacyjne;",
    u"- opiekę pielęgniarską w domu nad osobą niepełnosprawną w okresie przewlekłej choroby "
    u"uniemożliwiającej poruszanie się oraz usługi opiekuńcze świadczone dla osób "
    u"niepełnosprawnych zaliczonych do I grupy inwalidztwa;",
    u"- opłacenie tłumacza języka migowego;",
    u"- kolonie i obozy dla dzieci i młodzieży niepełnosprawnej oraz dzieci osób "
    u"niepełnosprawnych, które nie ukończyły 25 roku życia;",
    u"- odpłatny, konieczny przewóz na niezbędne zabiegi leczniczo-rehabilitacyjne osoby "
    u"niepełnosprawnej – karetką transportu sanitarnego lub osoby niepełnosprawnej, zaliczonej "
    u"do I lub II grupy inwalidztwa, oraz dzieci niepełnosprawnych do lat 16 – również innymi "
    u"środkami transportu niż karetka transportu sanitarnego;",
    u"- odpłatne przejazdy środkami transportu publicznego związane z pobytem: na turnusie "
    u"rehabilitacyjnym, w zakładzie lecznictwa uzdrowiskowego, w zakładzie rehabilitacji "
    u"leczniczej, zakładach opiekuńczo-leczniczych i pielęgnacyjno-opiekuńczych, na koloniach i "
    u"obozach dla dzieci i młodzieży niepełnosprawnej oraz dzieci osób niepełnosprawnych, które "
    u"nie ukończyły 25 roku życia."};

// A node for which no annex is found counts as not meeting the conditions, so its rule leaves the
// value as the base calculation left it.
bool Warunki(TFormNode* ANode) {
    TPITO* annex = PITOOf(ANode);
    return annex && annex->WarunkiObliczen(ANode);
}

} // namespace

std::u16string_view TPITO_ppLeki::ClassName() const {
    // The month must be 1 to 12; a month of 0 would wrap round in the unsigned index and read
    // outside the table.
    return kLekiNames[static_cast<size_t>(FMiesiac - 1)];
}

std::u16string_view TPITO_ppLekiDoOdliczenia::ClassName() const {
    // The deductible field keeps no month of its own and takes it from the expense it was made
    // for, so the two names cannot drift apart.
    return kLekiDoOdliczeniaNames[static_cast<size_t>(FLeki->Miesiac() - 1)];
}

void TPITO_ppLekiDoOdliczenia::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Warunki(this))
        return;
    const std::optional<Amount> limit = LimitKwotowy(*this, kLimitLeki);
    const std::optional<Amount> spent = FLeki->NullableValue();
    // Without a limit in the table there is no threshold, so the whole expense is deductible, and
    // an empty expense gives an empty result.
    if (!limit) {
        SetNullableValue(spent);
        return;
    }
    // The limit works as a threshold: with a limit of 100,00 and 130,00 spent, 30,00 is
    // deductible. Each month is compared separately, so what one month leaves unused does not
    // raise another month's threshold.
    SetNullableValue(AmountAboveLimit(spent, *limit));
}

void TPITO_DoOdliczeniaZLimitem::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Warunki(this))
        return;
    std::optional<Amount> value = FWydatek->NullableValue();
    const std::optional<Amount> limit = LimitKwotowy(*this, FRodzajLimitu);
    // Here the limit is a ceiling: with a limit of 2 000,00, an expense of 3 000,00 gives 2 000,00
    // and one of 1 500,00 stays whole. With no expense or no limit the value passes unchanged.
    if (value && limit && *limit < *value)
        value = limit;
    // Set even when empty, so clearing the expense also clears its deductible amount.
    SetNullableValue(value);
}

namespace {

// The captions of a column's expenses: the same for the column of one person in every PIT/O,
// so they are built once per person and shared by the nodes.
struct TRehabilitationCaptions {
    std::array<std::u16string, 12> leki;
    std::u16string pies, samochod, przewodnik, bezLimitu;
};

TRehabilitationCaptions MakeRehabilitationCaptions(bool ATaxpayer) {
    // The common opening of the expense captions; PersonWord supplies the word for the person,
    // which is why each person needs a separate set.
    const std::u16string spent =
        u"Kwota (" + std::u16string(PersonWord(ATaxpayer)) + u") wydana na";
    TRehabilitationCaptions c;
    for (size_t m = 0; m < 12; ++m)
        c.leki[m] = spent + u" leki (" + std::u16string(kMiesiace[m]) + u")";
    c.pies = spent +
             u" utrzymanie przez osoby niewidome i niedowidzące zaliczone do I lub II grupy "
             u"inwalidztwa oraz osoby z niepełnosprawnością narządu ruchu zaliczone do I "
             u"grupy inwalidztwa psa asystującego, o którym mowa w ustawie o rehabilitacji "
             u"zawodowej";
    c.samochod = spent +
                 u" używanie samochodu osobowego, stanowiącego własność (współwłasność) osoby "
                 u"niepełnosprawnej zaliczonej do I lub II grupy inwalidztwa lub podatnika "
                 u"mającego na utrzymaniu osobę niepełnosprawną zaliczoną do I lub II grupy "
                 u"inwalidztwa albo dzieci niepełnosprawne, które nie ukończyły 16 roku życia, "
                 u"dla potrzeb związanych z koniecznym przewozem na niezbędne zabiegi "
                 u"leczniczo-rehabilitacyjne";
    c.przewodnik = spent +
                   u" opłacenie przewodników osób niewidomych I lub II grupy inwalidztwa oraz osób "
                   u"z niepełnosprawnością narządu ruchu zaliczonych do I grupy inwalidztwa";
    c.bezLimitu = spent + u":";
    // Each kind of expense goes on its own line below the heading, with the break placed before it
    // so that the caption does not end in an empty line.
    for (const char16_t* line : kBezLimituLines)
        c.bezLimitu += std::u16string(u"\r\n") + line;
    return c;
}

const TRehabilitationCaptions& RehabilitationCaptions(bool ATaxpayer) {
    // Both sets are built on the first call, whichever person it asks for. Being static, they
    // outlive that call, so the returned reference can be shared between nodes.
    static const TRehabilitationCaptions kSpouse = MakeRehabilitationCaptions(false);
    static const TRehabilitationCaptions kTaxpayer = MakeRehabilitationCaptions(true);
    return ATaxpayer ? kTaxpayer : kSpouse;
}

// The captions of what is deducted, the same in every column.
struct TDeductedCaptions {
    std::array<std::u16string, 12> leki;
    std::u16string doOdliczenia = u"Do odliczenia";
};

const TDeductedCaptions& DeductedCaptions() {
    static const TDeductedCaptions kCaptions = [] {
        TDeductedCaptions c;
        for (size_t m = 0; m < 12; ++m)
            c.leki[m] = u"Kwota do odliczenia (" + std::u16string(kMiesiace[m]) + u")";
        return c;
    }();
    return kCaptions;
}

} // namespace

void TPITO_pp1Rehabilitacyjne::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    auto* section = FindParent<TFormulKogoData>();
    // A column outside any person's section gets the taxpayer's captions.
    const TRehabilitationCaptions& own =
        RehabilitationCaptions(!section || section->PodatnikOnForm());
    const TDeductedCaptions& deducted = DeductedCaptions();
    // The order of creation matters: nodes are numbered as they are made, so adding or moving a
    // child here would shift the numbers of those after it. The column makes 31 children: 12
    // months, 4 other expenses, 12 deductible months and 3 capped amounts.
    for (int32_t m = 1; m <= 12; ++m) {
        auto& leki = Leki[static_cast<size_t>(m - 1)];
        leki = CreateChild<TPITO_ppLeki>(true, std::u16string(), m);
        leki->ShareCaption(own.leki[static_cast<size_t>(m - 1)]);
    }
    PiesAsystujacy = CreateChild<TPITO_PiesAsystujacy>(true);
    PiesAsystujacy->ShareCaption(own.pies);
    SamochodOsobowy = CreateChild<TPITO_SamochodOsobowy>(true);
    SamochodOsobowy->ShareCaption(own.samochod);
    Przewodnik = CreateChild<TPITO_Przewodnik>(true);
    Przewodnik->ShareCaption(own.przewodnik);
    // This expense has no deductible counterpart below; the total takes it directly.
    OdliczeniaRehabilitacyjneBezLimitu =
        CreateChild<TPITO_OdliczeniaRehabilitacyjneBezLimitu>(true);
    OdliczeniaRehabilitacyjneBezLimitu->ShareCaption(own.bezLimitu);
    for (int32_t m = 1; m <= 12; ++m) {
        auto& doOdliczenia = LekiDoOdliczenia[static_cast<size_t>(m - 1)];
        // Receives the pointer to the same month's expense, so the loop over Leki has to be
        // finished first.
        doOdliczenia = CreateChild<TPITO_ppLekiDoOdliczenia>(true, std::u16string(),
                                                             Leki[static_cast<size_t>(m - 1)]);
        doOdliczenia->ShareCaption(deducted.leki[static_cast<size_t>(m - 1)]);
    }
    // The expense to read and the kind of limit are passed in, which lets the same capping rule
    // serve this field and the next two.
    PiesAsystujacyDoOdliczenia = CreateChild<TPITO_PiesAsystujacyDoOdliczenia>(
        true, std::u16string(), PiesAsystujacy, kLimitPies);
    PiesAsystujacyDoOdliczenia->ShareCaption(deducted.doOdliczenia);
    SamochodOsobowyDoOdliczenia = CreateChild<TPITO_SamochodOsobowyDoOdliczenia>(
        true, std::u16string(), SamochodOsobowy, kLimitSamochod);
    SamochodOsobowyDoOdliczenia->ShareCaption(deducted.doOdliczenia);
    PrzewodnikDoOdliczenia = CreateChild<TPITO_PrzewodnikDoOdliczenia>(
        true, std::u16string(), Przewodnik, kLimitPrzewodnik);
    PrzewodnikDoOdliczenia->ShareCaption(deducted.doOdliczenia);
}

void TPITO_pp1Rehabilitacyjne::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Warunki(this))
        return;
    // Stays empty until a field with a value is met, so a column with nothing entered gives an
    // empty total and not zero.
    std::optional<Amount> sum;
    auto add = [&](TPFKwotowe* AField) {
        if (auto v = AField->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    };
    // Adds the deductible months, not the amounts spent: 30,00 for one month, 2 000,00 for the car
    // and 500,00 without a limit make 2 530,00.
    for (auto* month : LekiDoOdliczenia)
        add(month);
    add(PiesAsystujacyDoOdliczenia);
    add(SamochodOsobowyDoOdliczenia);
    add(PrzewodnikDoOdliczenia);
    add(OdliczeniaRehabilitacyjneBezLimitu);
    SetNullableValue(sum);
}

void TPITO_pp1Rehabilitacyjne::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // The note is passed on only when the column sits directly under a deduction from income;
    // under another parent only the base checks run.
    if (auto* deduction = dynamic_cast<TPITO_OdliczenieOdDochodu*>(Parent()))
        deduction->DodajNote(this);
}

} // namespace vimo::pito
