/*
 * Works out one person's deductions from income, row by row from the top of the form. Each row
 * takes the amount entered in its child field and cuts it to what the rows above have left of the
 * base, for some rows also to a yearly limit. Wynik returns the amount together with the reason
 * for a cut: DoCalculate stores the amount, and DodajNote later turns the reason into a message on
 * the entered amount. The section owns the bases and the ordered array Odliczenia through which
 * the rows see each other, so a row is right only when the bases and the rows above it hold
 * current values.
 */
#include "engine/forms/pito/PitoIncomeDeductions.h"

#include "engine/core/TaxLimits.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pito/PitoLimits.h"
#include "engine/forms/pito/PitoMessages.h"

#include <array>
#include <string>

namespace vimo::pito {
namespace {

// Keys of limits, not amounts. The same key goes to LimitKwotowy for the calculation and to
// LimitJakoTekst for the message, so both speak of one limit.
constexpr int32_t kLimitIKZE = 3;
constexpr int32_t kLimitInternet = 14;

// A missing return or position gives an empty text, so a message still receives its full list of
// arguments.
std::u16string NumerPozycji(TPITOZeznanieGlowne* AMain, TPITOPozycjaZeznania APos,
                            TKogoDane AKogo) {
    TPFKwotowe* field = AMain ? AMain->PITOPozycja(APos, AKogo) : nullptr;
    return field ? field->NumerPola() : std::u16string();
}

// A missing return or position counts as zero, which lets the callers add up positions without
// testing each one.
Amount WartoscPozycji(TPITOZeznanieGlowne* AMain, TPITOPozycjaZeznania APos, TKogoDane AKogo) {
    TPFKwotowe* field = AMain ? AMain->PITOPozycja(APos, AKogo) : nullptr;
    return field ? field->Value() : Amount{};
}

// 6 % of an amount, to the grosz, halves away from zero.
Amount SzescProcent(Amount A) {
    // Example: 100.25 zł has raw 1,002,500; times 6 is 6,015,000; adding 5,000 and dividing by
    // 10,000 gives 602 grosz, that is 6.02 zł. For a negative amount 5,000 is subtracted instead,
    // because integer division cuts towards zero: -100.25 zł gives -6.02 zł.
    const Amount six = A * 6; // in 1/1,000,000 zł
    // A stopped product is handed on as it is, so that its raw value is not rounded into an
    // ordinary amount.
    if (six.Stopped())
        return six;
    const int64_t scaled = six.raw;
    const int64_t grosz = scaled >= 0 ? (scaled + 5000) / 10000 : (scaled - 5000) / 10000;
    return Amount::fromRaw(grosz * 100);
}

// Three numbers 50, 52 and 54 become "50, 52 i 54", two are joined by "i" alone, one stands by
// itself and an empty list gives an empty text.
std::u16string JoinNumbers(const std::vector<std::u16string>& ANumbers) {
    std::u16string out;
    for (size_t i = 0; i < ANumbers.size(); ++i) {
        if (i > 0)
            out += i + 1 == ANumbers.size() ? u" i " : u", ";
        out += ANumbers[i];
    }
    return out;
}

// A null catalogue entry gives an empty message instead of being dereferenced.
TUserMsg Msg(const CatalogText* AText) {
    return AText ? TUserMsg{std::u16string(AText->Def), std::u16string(AText->Tul)} : TUserMsg{};
}

TOdliczeniaOdDochodu* SectionOf(const TFormNode* ANode) {
    return ANode->FindParent<TOdliczeniaOdDochodu>();
}

} // namespace

// ---- bases ----

void TPITO_MaxKwOdliczeniaOdDochodu::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    TOdliczeniaOdDochodu* section = SectionOf(this);
    if (!annex || !section || !annex->WarunkiObliczen(this))
        return;
    TPITOZeznanieGlowne* main = annex->ZeznanieGlowne();
    const TKogoDane kogo = section->KogoDane();
    using P = TPITOPozycjaZeznania;
    // For PIT-28 the base is put together from four positions: revenue 50,000 and 2,000, less
    // losses 1,000 and contributions 6,000, gives 45,000. A scale return supplies it as one
    // position. For another kind of return nothing is set here.
    if (annex->RodzajZeznania() == TPITORodzajZeznania::PIT28) {
        SetValue(WartoscPozycji(main, P::PIT28_RazemOgolemPrzychody, kogo) +
                 WartoscPozycji(main, P::PIT28_Art17PrzychodyOgolem, kogo) -
                 (WartoscPozycji(main, P::PIT28_StratyZLatUbieglych, kogo) +
                  WartoscPozycji(main, P::PIT28_SkladkiZUS, kogo)));
    } else if (annex->JestPITSkala()) {
        SetValue(WartoscPozycji(main, P::DochodPoOdliczeniach, kogo));
    }
}

void TPITO_Limit6ProcDarowizn::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    TOdliczeniaOdDochodu* section = SectionOf(this);
    if (!annex || !section || !annex->WarunkiObliczen(this))
        return;
    TPITOZeznanieGlowne* main = annex->ZeznanieGlowne();
    const TKogoDane kogo = section->KogoDane();
    using P = TPITOPozycjaZeznania;
    // The 6 % is taken from revenue before losses and contributions, so it is not 6 % of
    // MaxKwOdliczeniaOdDochodu: revenue of 52,000 gives a limit of 3,120 even if that base is only
    // 45,000.
    if (annex->RodzajZeznania() == TPITORodzajZeznania::PIT28) {
        SetValue(SzescProcent(WartoscPozycji(main, P::PIT28_RazemOgolemPrzychody, kogo) +
                              WartoscPozycji(main, P::PIT28_Art17PrzychodyOgolem, kogo)));
    } else if (annex->JestPITSkala()) {
        // The income of minor children raises the limit where the return has such a position;
        // elsewhere it adds zero.
        SetValue(SzescProcent(WartoscPozycji(main, P::RazemDochod, kogo) +
                              WartoscPozycji(main, P::DochodMaloletnichDzieci, kogo)));
    }
}

// ---- the sharing rule ----

TPITO_OdliczenieOdDochodu::TPITO_OdliczenieOdDochodu(TFormNode* AParent, bool AEnabled,
                                                     std::u16string ACaption, int32_t AIndeks)
    : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FIndeks(AIndeks) {}

TOdliczeniaOdDochodu* TPITO_OdliczenieOdDochodu::Sekcja() const noexcept {
    return SectionOf(this);
}

void TPITO_OdliczenieOdDochodu::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->WarunkiObliczen(this))
        return;
    // No entered amount leaves the row empty rather than zero. JestPoprzednie and the total both
    // tell these two states apart.
    SetNullableValue(Wynik().Wartosc);
}

void TPITO_OdliczenieOdDochodu::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
}

// The plain rule, without a yearly limit. Rows with a limit or a condition of their own override
// this method, and both DoCalculate and DodajNote then follow the override.
TWynikOdliczenia TPITO_OdliczenieOdDochodu::Wynik() {
    return RegulaPodzialu(std::nullopt);
}

// Caps the entered amount x at the room, which is the base less the rows above. With a base of
// 10,000 and 4,000 already deducted the room is 6,000: x of 5,000 passes unchanged, x of 7,000
// becomes 6,000 with the note Zrodlo. The row must lie inside a section and already have its
// amount field, as neither is tested here.
TWynikOdliczenia TPITO_OdliczenieOdDochodu::RegulaPodzialu(std::optional<Amount> ALimitRoczny) {
    using N = TWynikOdliczenia::TNota;
    TOdliczeniaOdDochodu* section = Sekcja();
    const std::optional<Amount> x = KwotaX()->NullableValue();
    if (!x)
        return {};
    const Amount m = section->MaxKwOdliczeniaOdDochodu->Value();
    const Amount before = section->SumaPoprzednich(FIndeks);
    // Asks whether a row above is filled in, not whether it took anything: a row holding zero also
    // selects the wording for a reduced base.
    const bool reduced = section->JestPoprzednie(FIndeks);
    // Donations of rows 2 to 4 are capped at 6 % of income as well, when that is lower.
    bool sixPercent = false;
    Amount base = m;
    if (FIndeks < 3) {
        const Amount l = section->Limit6ProcDarowizn->Value();
        // When the two are equal the income counts as the reason. The rows above are subtracted
        // from this same cap, so the three donations share one 6 %: with a limit of 3,120 and
        // 2,000 in the first row, 1,120 is left for the second.
        sixPercent = l < m;
        base = sixPercent ? l : m;
    }
    const Amount room = base - before;
    // A yearly limit matters only when it is below the room. With a limit of 760 and room of 500
    // the result is at most 500 and the note names the income; a limit equal to the room is
    // treated the same way.
    if (!ALimitRoczny || *ALimitRoczny >= room) {
        // If the rows above already exceed the base, the result is zero without a note. Room of
        // exactly zero goes on, so a positive amount is cut to zero and does get its note.
        if (room < Amount{})
            return {Amount{}};
        if (*x <= room)
            return {*x};
        return {room, sixPercent ? N::Limit6Proc : N::Zrodlo, reduced};
    }
    // Only a limit lower than the room reaches this point, so the rows above play no part in the
    // cut and the result is not marked as reduced.
    if (*x <= *ALimitRoczny)
        return {*x};
    return {*ALimitRoczny, N::LimitRoczny, false};
}

void TPITO_OdliczenieOdDochodu::DodajNote(TPFKwotowe* AX) {
    using N = TWynikOdliczenia::TNota;
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->WarunkiObliczen(this))
        return;
    // The reason is not stored by DoCalculate but worked out again from the current values, so the
    // note fits what the fields hold during the check.
    const TWynikOdliczenia result = Wynik();
    TOdliczeniaOdDochodu* section = Sekcja();
    const std::u16string person = section->Osoba();
    const std::u16string number = AX->NumerPola();
    const DeductionMainForm form = annex->FormaNoty();
    TPITOZeznanieGlowne* main = annex->ZeznanieGlowne();
    const TKogoDane kogo = section->KogoDane();
    using P = TPITOPozycjaZeznania;
    switch (result.Nota) {
    case N::Brak:
        return;
    case N::Zrodlo: {
        TUserMsg msg = Msg(DeductionSourceInfoMessage(form, result.Pomniejszone));
        // The arguments must fit the text chosen for the form: the PIT-28 text takes the field
        // number alone, the others name the person before and after it.
        if (form == DeductionMainForm::PIT28)
            AX->AddInfo(msg, {number});
        else
            AX->AddInfo(msg, {person, number, person});
        return;
    }
    case N::Limit6Proc: {
        TUserMsg msg = Msg(DeductionLimitInfoMessage(form, result.Pomniejszone));
        // Three argument lists for three texts: PIT-28 names its two revenue positions, PIT-36 the
        // income and the income of minor children, the remaining form the income only.
        if (form == DeductionMainForm::PIT28)
            AX->AddInfo(msg, {number, NumerPozycji(main, P::PIT28_RazemOgolemPrzychody, kogo),
                              NumerPozycji(main, P::PIT28_Art17PrzychodyOgolem, kogo)});
        else if (form == DeductionMainForm::PIT36)
            AX->AddInfo(msg, {person, number, person, NumerPozycji(main, P::RazemDochod, kogo),
                              NumerPozycji(main, P::DochodMaloletnichDzieci, kogo)});
        else
            AX->AddInfo(msg, {person, number, person, NumerPozycji(main, P::RazemDochod, kogo)});
        return;
    }
    case N::LimitRoczny:
        // Arises only in a row that passes a yearly limit to RegulaPodzialu. Internet and IKZE do
        // so, and each supplies its own DodajNoteLimitu.
        DodajNoteLimitu(AX);
        return;
    }
}

// ---- internet ----

TWynikOdliczenia TPITO_UlgaInternetowa::Wynik() {
    // Tested before the period, so that a row without an amount stays empty and is not reported as
    // refused.
    const std::optional<Amount> x = KwotaX()->NullableValue();
    if (!x)
        return {};
    // Use of the relief in years before the previous one rules it out: the row becomes zero, not
    // empty, and Odmowa lets CheckErrors explain why. The sharing rule is not applied at all.
    if (Sekcja()->OkresKorzystZUlgiInternet->ZaLataPoprzRokUbiegly->Value()) {
        TWynikOdliczenia refused{Amount{}};
        refused.Odmowa = true;
        return refused;
    }
    return RegulaPodzialu(LimitKwotowy(*this, kLimitInternet));
}

void TPITO_UlgaInternetowa::CheckErrors() {
    TPITO_OdliczenieOdDochodu::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->WarunkiObliczen(this) || !Wynik().Odmowa)
        return;
    AddInfo(Komunikat(komunikat::OdliczenieWydatkowPoniesionychZTytulu),
            {Sekcja()->Osoba(), Sekcja()->OkresKorzystZUlgiInternet->NumerPola()});
}

void TPITO_UlgaInternetowa::DodajNoteLimitu(TPFKwotowe* AX) {
    AX->AddInfo(Komunikat(komunikat::SkorygowanoKwoteWydatkowPoniesionychZ),
                {Sekcja()->Osoba(), LimitJakoTekst(*this, kLimitInternet)});
}

// ---- new technologies ----

void TPITO_Technologie::CheckErrors() {
    TPITO_OdliczenieOdDochodu::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->WarunkiObliczen(this) || KwotaX()->Empty())
        return;
    if (annex->RodzajZeznania() != TPITORodzajZeznania::PIT36)
        return;
    TOdliczeniaOdDochodu* section = Sekcja();
    // Without a business income position the income counts as zero, so any positive deduction is
    // reported.
    TPFKwotowe* business =
        annex->ZeznanieGlowne()->PITOPozycja(TPITOPozycjaZeznania::DochodDG, section->KogoDane());
    const Amount income = business ? business->Value() : Amount{};
    // The sharing rule caps this row by the whole income, so business income needs a test of its
    // own. With a base of 45,000 and business income of 5,000, a deduction of 6,000 passes the cap
    // but is reported here; exactly 5,000 is accepted.
    if (Value() > income)
        AddErr(errMid, Komunikat(komunikat::KwotaWPozPrzekraczaKwote),
               {NumerPola(), section->Osoba(),
                std::u16string(section->PodatnikOnForm() ? u"D.1" : u"D.2")});
}

void TPITO_pp1Technologie::CheckErrors() {
    TPITO_KwotaWejsciowa::CheckErrors();
    TPITO* annex = PITOOf(this);
    auto* deduction = dynamic_cast<TPITO_Technologie*>(Parent());
    // The gate is asked about the deduction, not about this input.
    if (!annex || !deduction || Empty() || !annex->WarunkiObliczen(deduction))
        return;
    TOdliczeniaOdDochodu* section = deduction->Sekcja();
    // Concerns the entered amount itself, whatever is left of it after the cap, and only in the
    // column of the person PodatnikOnForm marks.
    if (annex->RodzajZeznania() == TPITORodzajZeznania::PIT28 && section->PodatnikOnForm())
        AddErr(errMid, Komunikat(komunikat::PozNieWypelniajaPodatnicySkladajacy), {NumerPola()});
    // Looks at the calculated deduction, so an entry that the sharing rule has cut to zero is not
    // reported.
    if (annex->RodzajZeznania() == TPITORodzajZeznania::PIT37 && deduction->Value() > Amount{})
        AddErr(errMid, Komunikat(komunikat::KwoteWydatkowNaNabycieNowych), {section->Osoba()});
}

// ---- IKZE ----

TWynikOdliczenia TPITO_WplatyNaIKZE::Wynik() {
    // The limit works together with the income left by the eight rows above; the lower of the two
    // decides.
    return RegulaPodzialu(LimitKwotowy(*this, kLimitIKZE));
}

void TPITO_WplatyNaIKZE::DodajNoteLimitu(TPFKwotowe* AX) {
    // The message hangs on the entered amount AX but names the number of the deduction row, since
    // NumerPola() is called on the row.
    AX->AddInfo(Komunikat(komunikat::WPozKwoteWplatNa),
                {NumerPola(), Sekcja()->Osoba(), LimitJakoTekst(*this, kLimitIKZE)});
}

// ---- inputs ----

#define VIMO_PITO_NOTA_RODZICA(Name)                                                               \
    TPITO_OdliczenieOdDochodu* Name::OdliczenieZNota() const {                                     \
        return dynamic_cast<TPITO_OdliczenieOdDochodu*>(Parent());                                 \
    }
// These inputs name the deduction whose note concerns them: their parent, or null if the parent is
// no deduction. Donations are not in the list because TPITO_pp1Darowizna calls DodajNote itself.
VIMO_PITO_NOTA_RODZICA(TPITO_pp1ZwrotSwiadczen)
VIMO_PITO_NOTA_RODZICA(TPITO_pp1UlgaInternetowa)
VIMO_PITO_NOTA_RODZICA(TPITO_pp1Technologie)
VIMO_PITO_NOTA_RODZICA(TPITO_ppWplatyNaIKZE)
VIMO_PITO_NOTA_RODZICA(TPITO_pp1InneUlgiOdDochodu)
#undef VIMO_PITO_NOTA_RODZICA

// ---- donations given ----

TPITO_pp1Darowizna::TPITO_pp1Darowizna(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                                       int32_t ARodzaj)
    : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FRodzaj(ARodzaj) {}

// The amount is not taken from one annex but gathered over every PIT/O in the main return's list
// and every recipient block in it, for this section's person and the kind of donation in FRodzaj.
void TPITO_pp1Darowizna::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    TOdliczeniaOdDochodu* section = SectionOf(this);
    if (!annex || !section || !annex->WarunkiObliczen(this))
        return;
    TVimoO* list = annex->ZeznanieGlowne()->PITOLista();
    if (!list)
        return;
    // Stays unset until a filled amount turns up, so no donations leave the field empty while an
    // entered zero gives zero. Amounts of 200 in one annex and 300 in another give 500.
    std::optional<Amount> sum;
    const int32_t count = list->Count();
    for (int32_t i = 0; i < count; ++i) {
        TPITO* each = list->PITO(i);
        // The list may return null for an index; such an entry is passed over.
        if (!each)
            continue;
        for (TPITO_InformacjaOObdarowanymIDarowiznie* block : each->Obdarowani) {
            TPITO_KwotaDarowiznyOsoby* column =
                block->KwotaDarowiznyMalzonkow->KwotaDarowiznyOsoby(section->KogoDane());
            if (auto v = column->KwotaDarowizny->Rodzaj(FRodzaj)->NullableValue())
                sum = sum.value_or(Amount{}) + *v;
        }
    }
    SetNullableValue(sum);
}

void TPITO_pp1Darowizna::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // The answer is not used: the gate is asked for the messages it adds when it is asked.
    if (TPITO* annex = PITOOf(this))
        annex->CzyWykonacObliczenia(this);
    // The parent row knows why the amount was cut and puts its note on this field.
    if (auto* deduction = dynamic_cast<TPITO_OdliczenieOdDochodu*>(Parent()))
        deduction->DodajNote(this);
}

std::unique_ptr<TError> TPITO_pp1Darowizna::ValueNotEqualMessage() {
    // The field's own number is the only argument of the message.
    const TFormatArgs args{NumerPola()};
    return std::make_unique<TError>(errMid, args, Komunikat(komunikat::KwotaWPozZostanieObliczona));
}

// ---- total ----

void TPITO_RazemOdliczeniaOdDochodu::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    TOdliczeniaOdDochodu* section = SectionOf(this);
    if (!annex || !section || !annex->WarunkiObliczen(this))
        return;
    // Adds the rows after their caps, so no further limit is applied here. Rows of 2,000 and 1,120
    // with the rest empty give 3,120; if all are empty, the total stays empty too.
    std::optional<Amount> sum;
    for (TPITO_OdliczenieOdDochodu* row : section->Odliczenia)
        if (auto v = row->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    SetNullableValue(sum);
}

void TPITO_RazemOdliczeniaOdDochodu::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITO* annex = PITOOf(this);
    // On the first annex to PIT-28 the second column must stay blank. The test is for emptiness,
    // so a total of zero is reported as well.
    if (annex && annex->RodzajZeznania() == TPITORodzajZeznania::PIT28 && annex->Numer() == 1 &&
        KolumnaPozycji(this) == 2 && !Empty())
        AddErr(errMid, Komunikat(komunikat::NieNalezyWpisywacOdliczenMalzonkaJesliJest));
}

// ---- internet period ----

void TPITO_OkresKorzystZUlgiInternet::InitializeChilds() {
    TPFEnum::InitializeChilds();
    IsSet = true;
    ZaRokUbiegly = AddEnum<TOkresKorzystZUlgiInternetZaRokUbiegly>();
    ZaRokUbiegly->SetCaption(u"1. za rok ubiegły");
    // UlgaInternetowa reads this item directly: while it is chosen, the relief is refused.
    ZaLataPoprzRokUbiegly = AddEnum<TOkresKorzystZUlgiInternetZaLataPoprzRokUbiegly>();
    ZaLataPoprzRokUbiegly->SetCaption(u"2. za rok (lata) poprzedzający(e) rok ubiegły");
}

void TPITO_OkresKorzystZUlgiInternet::CheckErrors() {
    TPITO* annex = PITOOf(this);
    // Stands before the gate's question, so that a period given in the second column is reported
    // even when the gate refuses the field and the inherited checks are skipped.
    if (annex && annex->RodzajZeznania() == TPITORodzajZeznania::PIT28 && annex->Numer() == 1 &&
        KolumnaPozycji(this) == 2 && !Empty())
        AddErr(errMid, Komunikat(komunikat::WPozNiepotrzebnieOkreslonoDodatkowe), {NumerPola()});
    if (annex && !annex->CzyWykonacObliczenia(this))
        return;
    TPFEnum::CheckErrors();
}

void TOkresKorzystZUlgiInternetZaRokUbiegly::CheckErrors() {
    TPITO* annex = PITOOf(this);
    // An item has no gate answer of its own; the field that owns it decides. An item without an
    // owner goes straight to the inherited checks.
    if (annex && Owner() && !annex->CzyWykonacObliczenia(Owner()))
        return;
    TEnumItem::CheckErrors();
}

void TOkresKorzystZUlgiInternetZaLataPoprzRokUbiegly::CheckErrors() {
    TPITO* annex = PITOOf(this);
    if (annex && Owner() && !annex->CzyWykonacObliczenia(Owner()))
        return;
    TEnumItem::CheckErrors();
}

// ---- other deductions: description and amount ----

void TPITO_pp1InneUlgiOdDochodu::CheckErrors() {
    TPITO_KwotaWejsciowa::CheckErrors();
    TPITO* annex = PITOOf(this);
    auto* deduction = dynamic_cast<TPITO_InneUlgiOdDochodu*>(Parent());
    // Only the column marked by PodatnikOnForm goes on, so a couple taxed jointly gets one message
    // and not one per column.
    if (!annex || !deduction || !CheckAllErrors() || !deduction->Sekcja()->PodatnikOnForm())
        return;
    // The error is about a description without an amount, so an empty description ends the check.
    // The opposite case, an amount without a description, is handled by
    // TPITO_InneUlgiOdDochodu_opis.
    if (annex->Numer() != 1 || !annex->CzyWykonacObliczenia(deduction) ||
        annex->InneUlgiOdDochodu_opis->Empty() || !annex->ZeznanieGlowne())
        return;
    TOdliczeniaOdDochoduMalzonkow* both = annex->OdliczeniaOdDochodu;
    TPITO_pp1InneUlgiOdDochodu* spouse = both->Kolumna2->InneUlgiOdDochodu->Kwota();
    // With joint taxation an amount from either spouse is enough, and the message names both
    // fields. Otherwise the spouse's amount does not help and only this field is named.
    if (annex->OpodatkowanieWspolne()) {
        if (Empty() && spouse->Empty())
            AddErr(errMid, Komunikat(komunikat::NiePodanoKwotyUlgiWPozLub),
                   {NumerPola(), spouse->NumerPola()});
    } else if (Empty()) {
        AddErr(errMid, Komunikat(komunikat::NiePodanoKwotyUlgiWPoz), {NumerPola()});
    }
}

void TPITO_InneUlgiOdDochodu_opis::CheckErrors() {
    TPFTekst240::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // Asked first: on a later annex the gate itself reports a description typed there.
    const bool calculated = annex->CzyWykonacObliczenia(this);
    if (!calculated || !CheckAllErrors() || annex->Numer() != 1 || !Empty() ||
        !annex->ZeznanieGlowne())
        return;
    TOdliczeniaOdDochoduMalzonkow* both = annex->OdliczeniaOdDochodu;
    // Looks at the deduction rows rather than the entered amounts. A row cut to zero is still not
    // empty, so it asks for a description too.
    bool given = !both->Kolumna1->InneUlgiOdDochodu->Empty();
    // The spouse's column counts only when the couple is taxed jointly.
    if (annex->OpodatkowanieWspolne())
        given = given || !both->Kolumna2->InneUlgiOdDochodu->Empty();
    if (given)
        AddErr(errMid, Komunikat(komunikat::NiePodanoRodzajuUlgi));
}

// ---- the section of one person ----

TPITO* TOdliczeniaOdDochodu::PITO() const noexcept {
    return PITOOf(this);
}

std::u16string TOdliczeniaOdDochodu::Osoba() const {
    return std::u16string(PersonWord(PodatnikOnForm()));
}

// A row passes its own index, which is also the number of rows above it: index 2 adds rows 0 and
// 1, index 0 gives zero. Odliczenia must be filled in by then.
Amount TOdliczeniaOdDochodu::SumaPoprzednich(int32_t AIndeks) const {
    Amount sum;
    for (int32_t i = 0; i < AIndeks; ++i)
        sum += Odliczenia[static_cast<size_t>(i)]->Value();
    return sum;
}

// Stops at the first filled row; a row holding zero counts as filled.
bool TOdliczeniaOdDochodu::JestPoprzednie(int32_t AIndeks) const {
    for (int32_t i = 0; i < AIndeks; ++i)
        if (!Odliczenia[static_cast<size_t>(i)]->Empty())
            return true;
    return false;
}

namespace {

// The captions of a column's deductions that name only its person: the same in every PIT/O,
// built once per person and shared by the nodes.
struct TDeductionCaptions {
    // Indexed like Odliczenia, with one caption for the entered amount of each row.
    std::array<std::u16string, 10> kwoty;
    std::u16string okresInternet;
    std::u16string razem = u"Razem odliczenia od dochodu (przychodu)";
    std::u16string maksymalna = u"Maksymalna kwota odliczeń od dochodu/przychodu";
};

TDeductionCaptions MakeDeductionCaptions(bool ATaxpayer) {
    const std::u16string p(PersonWord(ATaxpayer));
    TDeductionCaptions c;
    // The order is that of the indexes passed to withAmount; a text moved here would land on
    // another row's amount.
    c.kwoty = {
        u"Darowizny przekazane przez " + p +
            u":- organizacjom na prowadzoną przez nie działalność pożytku publicznego w sferze "
            u"zadań publicznych, o których mowa w art. 26 ust. 1 pkt 9 lit. a ustawy",
        u"Darowizny przekazane przez " + p +
            u":- na cele kultu religijnego, o których mowa w art. 26 ust. 1 pkt 9 lit. b ustawy",
        u"Darowizny przekazane przez " + p +
            u":- na cele krwiodawstwa, o których mowa w art. 26 ust. 1 pkt 9 lit. c ustawy",
        u"Darowizny " + p + u" wynikające z odrębnych ustaw",
        u"Wydatki " + p +
            u" na cele rehabilitacyjne oraz wydatki związane z ułatwieniem wykonywania czynności "
            u"życiowych",
        u"Zwrot nienależnie pobranych świadczeń, które uprzednio zwiększyły dochód " + p +
            u" podlegający opodatkowaniu (w kwotach uwzględniających podatek), jeżeli nie zostały "
            u"one potrącone przez płatnika",
        u"Wydatki " + p + u" z tytułu użytkowania sieci Internet",
        u"Wydatki " + p + u" na nabycie nowych technologii",
        u"Wpłaty " + p + u" na indywidualne konto zabezpieczenia emerytalnego (IKZE)",
        u"Inne ulgi " + p + u", niewymienione w wierszach powyższych"};
    c.okresInternet = std::u16string(ATaxpayer ? u"Podatnik" : u"Małżonek") +
                      u" korzystał z ulgi internetowej w rozliczeniach";
    return c;
}

const TDeductionCaptions& DeductionCaptions(bool ATaxpayer) {
    // Both sets are built on the first call and live until the program ends, so the nodes can go
    // on sharing the texts after InitializeChilds returns.
    static const TDeductionCaptions kSpouse = MakeDeductionCaptions(false);
    static const TDeductionCaptions kTaxpayer = MakeDeductionCaptions(true);
    return ATaxpayer ? kTaxpayer : kSpouse;
}

} // namespace

void TOdliczeniaOdDochodu::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    const std::u16string p = Osoba();
    const TDeductionCaptions& captions = DeductionCaptions(PodatnikOnForm());
    Limit6ProcDarowizn = CreateChild<TPITO_Limit6ProcDarowizn>(true, std::u16string());

    // Each deduction is made with its amount, in the order of the form.
    auto withAmount = [&captions](auto* ADeduction, size_t AIndex) {
        // The amount field has to exist before Kwota() can be given its caption.
        ADeduction->UtworzKwote(std::u16string());
        ADeduction->Kwota()->ShareCaption(captions.kwoty[AIndex]);
        return ADeduction;
    };
    // The number appears twice: first as the row's FIndeks, which drives the sharing rule, then as
    // the index of its caption. Both must equal the row's place in Odliczenia.
    DarowiznaLimitowanaPozytekPubliczny = withAmount(
        CreateChild<TPITO_DarowiznaLimitowanaPozytekPubliczny>(true, std::u16string(), 0), 0);
    DarowiznaLimitowanaKultReligijny = withAmount(
        CreateChild<TPITO_DarowiznaLimitowanaKultReligijny>(true, std::u16string(), 1), 1);
    DarowiznaLimitowanaKrwiodawstwo = withAmount(
        CreateChild<TPITO_DarowiznaLimitowanaKrwiodawstwo>(true, std::u16string(), 2), 2);
    DarowiznaOdrebneUstawy =
        withAmount(CreateChild<TPITO_DarowiznaOdrebneUstawy>(true, std::u16string(), 3), 3);
    Rehabilitacyjne = withAmount(CreateChild<TPITO_Rehabilitacyjne>(true, std::u16string(), 4), 4);
    ZwrotSwiadczen = withAmount(CreateChild<TPITO_ZwrotSwiadczen>(true, std::u16string(), 5), 5);
    // Created between two deductions but not one itself, so it takes no index and UlgaInternetowa
    // follows ZwrotSwiadczen with 6.
    OkresKorzystZUlgiInternet = CreateChild<TPITO_OkresKorzystZUlgiInternet>(true);
    OkresKorzystZUlgiInternet->ShareCaption(captions.okresInternet);
    UlgaInternetowa = withAmount(CreateChild<TPITO_UlgaInternetowa>(true, std::u16string(), 6), 6);
    Technologie = withAmount(CreateChild<TPITO_Technologie>(true, std::u16string(), 7), 7);
    WplatyNaIKZE = withAmount(CreateChild<TPITO_WplatyNaIKZE>(true, std::u16string(), 8), 8);
    InneUlgiOdDochodu =
        withAmount(CreateChild<TPITO_InneUlgiOdDochodu>(true, std::u16string(), 9), 9);
    RazemOdliczeniaOdDochodu = CreateChild<TPITO_RazemOdliczeniaOdDochodu>(true);
    RazemOdliczeniaOdDochodu->ShareCaption(captions.razem);
    MaxKwOdliczeniaOdDochodu = CreateChild<TPITO_MaxKwOdliczeniaOdDochodu>(true);
    MaxKwOdliczeniaOdDochodu->ShareCaption(captions.maksymalna);

    // The order is the order of deduction: the element at position i must be the row with FIndeks
    // i, otherwise SumaPoprzednich would subtract the wrong rows. It is also filled before the
    // captions below, which read the printed numbers from it.
    Odliczenia = {DarowiznaLimitowanaPozytekPubliczny,
                  DarowiznaLimitowanaKultReligijny,
                  DarowiznaLimitowanaKrwiodawstwo,
                  DarowiznaOdrebneUstawy,
                  Rehabilitacyjne,
                  ZwrotSwiadczen,
                  UlgaInternetowa,
                  Technologie,
                  WplatyNaIKZE,
                  InneUlgiOdDochodu};

    // Captions name the positions above them by their printed numbers.
    auto numbers = [&](int32_t count) {
        // Collects the numbers of the first count rows, so the count must not exceed the size of
        // Odliczenia.
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < count; ++i)
            out.push_back(Odliczenia[static_cast<size_t>(i)]->NumerPola());
        return JoinNumbers(out);
    };
    const std::u16string after = u" po odliczeniach z poz. ";
    // The first row has nothing above it, so its caption names no positions.
    DarowiznaLimitowanaPozytekPubliczny->SetCaption(
        u"Darowizny przekazane przez " + p +
        u":- organizacjom na prowadzoną przez nie działalność pożytku publicznego w sferze zadań "
        u"publicznych, o których mowa w art. 26 ust. 1 pkt 9 lit. a ustawy możliwe do odliczenia "
        u"- nie więcej niż 6% dochodu / kwota dochodu " +
        p + u" po odliczeniach");
    // From here on the count passed to numbers equals the row's FIndeks, so a caption lists
    // exactly the rows whose amounts the sharing rule subtracts: numbers(1) here names the first
    // row only.
    DarowiznaLimitowanaKultReligijny->SetCaption(
        u"Darowizny przekazane przez " + p +
        u":- na cele kultu religijnego, o których mowa w art. 26 ust. 1 pkt 9 lit. b ustawy "
        u"możliwe do odliczenia - nie więcej niż 6% dochodu / kwota dochodu " +
        p + u" po odliczeniach, pomniejszone o kwotę z poz. " + numbers(1));
    DarowiznaLimitowanaKrwiodawstwo->SetCaption(
        u"Darowizny przekazane przez " + p +
        u":- na cele krwiodawstwa, o których mowa w art. 26 ust. 1 pkt 9 lit. c ustawy możliwe do "
        u"odliczenia - nie więcej niż 6% dochodu / kwota dochodu " +
        p + u" po odliczeniach, pomniejszone o kwoty z poz. " + numbers(2));
    // From this row on the captions speak of income alone, as the 6 % cap ends with index 2.
    DarowiznaOdrebneUstawy->SetCaption(u"Darowizny " + p +
                                       u" wynikające z odrębnych ustaw możliwe do odliczenia - nie "
                                       u"więcej niż kwota dochodu " +
                                       p + after + numbers(3));
    Rehabilitacyjne->SetCaption(u"Wydatki " + p +
                                u" na cele rehabilitacyjne oraz wydatki związane z ułatwieniem "
                                u"wykonywania czynności życiowych możliwe do odliczenia - nie "
                                u"więcej niż kwota dochodu " +
                                p + after + numbers(4));
    ZwrotSwiadczen->SetCaption(u"Zwrot nienależnie pobranych świadczeń " + p +
                               u" możliwy do odliczenia - nie więcej niż kwota dochodu " + p +
                               after + numbers(5));
    UlgaInternetowa->SetCaption(u"Wydatki " + p +
                                u" z tytułu użytkowania sieci Internet możliwe do odliczenia (do "
                                u"wysokości 760 zł rocznie) - nie więcej niż kwota dochodu " +
                                p + after + numbers(6));
    Technologie->SetCaption(u"Wydatki " + p +
                            u" na nabycie nowych technologii możliwe do odliczenia - nie więcej "
                            u"niż kwota dochodu " +
                            p + after + numbers(7));
    WplatyNaIKZE->SetCaption(u"Wpłaty " + p +
                             u" na indywidualne konto zabezpieczenia emerytalnego (IKZE) możliwe "
                             u"do odliczenia - nie więcej niż kwota dochodu " +
                             p + after + numbers(8));
    InneUlgiOdDochodu->SetCaption(u"Inne ulgi " + p +
                                  u" możliwe do odliczenia - nie więcej niż kwota dochodu " + p +
                                  after + numbers(9));
}

void TOdliczeniaOdDochoduMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // The first column is always for the owner of the annex: on an annex of kdMal it holds kdMal
    // and the second holds kdPod. The captions do not change with the person.
    const TKogoDane own = KogoDane() == kdPod ? kdPod : kdMal;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    Kolumna1 =
        CreateChild<TOdliczeniaOdDochodu>(true, std::u16string(u"Dane podatnika"), true, own);
    Kolumna2 =
        CreateChild<TOdliczeniaOdDochodu>(true, std::u16string(u"Dane małżonka"), false, other);
}

TOdliczeniaOdDochodu* TOdliczeniaOdDochoduMalzonkow::GetOdliczeniaOdDochodu(TKogoDane AKogo) const {
    return AKogo == kdPod ? Kolumna1 : Kolumna2;
}

TOdliczeniaOdDochodu*
TOdliczeniaOdDochoduMalzonkow::OdliczeniaOdDochoduOsoby(TKogoDane pKogoDane) const {
    // Searches by the person held, unlike GetOdliczeniaOdDochodu, which goes by position. On an
    // annex of kdMal, kdPod gives column 2 here and column 1 there.
    return Kolumna1->KogoDane() == pKogoDane ? Kolumna1 : Kolumna2;
}

} // namespace vimo::pito
