/*
 * Works out the child sections of part E: who the child is, whether the section counts, which
 * months each person claims and what relief that gives. Data climbs from the boxes of a column to
 * the child's number in each month, then to the monthly limit, the sum of the section and the
 * entitled amount, which is cut by the other carer's part and by the income test. Reading a step
 * may mark its reader stale, so results are written behind a ToCalculate test. The checks hang
 * their messages on the field concerned.
 */
#include "engine/forms/pito/PitoChildren.h"
#include "engine/core/NodeCast.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/TaxLimits.h"
#include "engine/core/YearBases.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoLimits.h"
#include "engine/forms/pito/PitoMessages.h"
#include "engine/forms/pito/PitoTaxDeductions.h"

#include <array>
#include <string>

namespace vimo::pito {
namespace {

// Kinds passed to LimitKwotowy by the child's number in the month: 1 and 2 share the first, 3 has
// its own, and 4 and above share the last.
constexpr int32_t kLimitPierwszeIDrugie = 17;
constexpr int32_t kLimitTrzecie = 18;
constexpr int32_t kLimitCzwarteIKolejne = 19;

// Widens each byte to one UTF-16 unit, which is right for ASCII alone; it is used here on digits.
std::u16string Ascii(const std::string& AText) {
    return std::u16string(AText.begin(), AText.end());
}

std::u16string MonthCaption(int32_t AMiesiac) {
    return u"Miesiac " + Ascii(std::to_string(AMiesiac));
}

// Searches the parents for the column. The monthly rows hold it in FKolumna and come here only
// when that is null.
TPITO_OdliczeniePITOsoby* KolumnaOf(const TFormNode* ANode) {
    return NodeParent<TPITO_OdliczeniePITOsoby>(ANode);
}

int32_t RokDaty(TDateTime ADate) {
    int y = 0, m = 0, d = 0;
    DecodeDate(ADate, y, m, d);
    return y;
}

int32_t MiesiacDaty(TDateTime ADate) {
    int y = 0, m = 0, d = 0;
    DecodeDate(ADate, y, m, d);
    return m;
}

// The rows below are worked out for the rules and have no check of their own. In the check pass
// a row that did not go stale since the calculation pass keeps what that pass gave it: nothing
// it reads changed since (a change would have made it stale), so working it out again would
// read the same inputs for the same answer.
bool PoliczonyWPrzeliczeniu(TFormNode& ARow) {
    return !ARow.GlobalSettings()->Calculation() && !ARow.ToCalculate();
}

} // namespace

// The order of the result matters, as TPITO_NrDziecka numbers children by it. With a list,
// sections come annex by annex and null entries are skipped; without one, the annex's own sections
// are returned; a null annex gives an empty vector.
std::vector<TPITO_DaneIdentyfikacyjneDziecka*> SekcjeDzieci(TPITO* AAnnex) {
    std::vector<TPITO_DaneIdentyfikacyjneDziecka*> sections;
    if (!AAnnex)
        return sections;
    TVimoO* list = AAnnex->Lista();
    if (!list) {
        sections.assign(AAnnex->Dzieci.begin(), AAnnex->Dzieci.end());
        return sections;
    }
    for (int32_t i = 0; i < list->Count(); ++i)
        if (TPITO* annex = list->PITO(i))
            sections.insert(sections.end(), annex->Dzieci.begin(), annex->Dzieci.end());
    return sections;
}

// ---- identification fields ----

template <class Base>
TPITO_DaneIdentyfikacyjneDziecka* TPITO_PoleDziecka<Base>::Sekcja() const noexcept {
    return NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(this);
}

template <class Base> void TPITO_PoleDziecka<Base>::CheckErrors() {
    Base::CheckErrors();
    TPITO* annex = PITOOf(this);
    TPITO_DaneIdentyfikacyjneDziecka* section = Sekcja();
    if (!annex || !section)
        return;
    // Annex no. 1 compares the sections of every annex of the person's list.
    TPITO* first = annex->PierwszyZalacznik();
    // The fields of a section share this check, and the pointer comparison leaves the error to the
    // one field that DuplikatDziecka returns.
    if (first->Numer() == 1 && first->DuplikatDziecka(section) == this)
        this->AddErr(errHigh2, Komunikat(komunikat::WystapiloPowtorzenieDanychPodaneDane));
}

// The member definitions stand in this source file, so each base the fields use must be
// instantiated here. A field on a new base needs its own line or it will not link.
template class TPITO_PoleDziecka<TPesel>;
template class TPITO_PoleDziecka<TPFTekst240>;
template class TPITO_PoleDziecka<TPFData>;

void TPITO_PESELDziecka::CheckErrors() {
    TPITO_PoleDziecka::CheckErrors();
    TPITO* annex = PITOOf(this);
    TPITO_DaneIdentyfikacyjneDziecka* section = Sekcja();
    // An absent number is no error here, since a child may be given by name, surname and birth
    // date instead.
    if (!annex || !section || !annex->JestPITSkala() || Null())
        return;
    if (!CheckPESEL(Value()))
        AddErr(errMid, Komunikat(komunikat::WpisanoBlednyNumerPESELDziecka));
    // Independent of the check above, so a wrong PESEL next to a surname yields both messages.
    if (!section->Nazwisko->Empty() || !section->Imie->Empty() || !section->DataUr->Empty())
        AddErr(errLow, Komunikat(komunikat::WCzesciEWystarczyWpisacNumerPESEL));
}

void TPITO_DataUrDziecka::CheckErrors() {
    TPITO_PoleDziecka::CheckErrors();
    TPITO* annex = PITOOf(this);
    TPITO_DaneIdentyfikacyjneDziecka* section = Sekcja();
    if (!annex || !section || !annex->JestPITSkala() || !CheckAllErrors() ||
        !annex->CzyWykonacObliczenia(this))
        return;
    const std::u16string pesel = section->PESEL->Value();
    // A PESEL that fails CheckPESEL is not compared, as a date decoded from it would mean nothing;
    // TPITO_PESELDziecka reports that number itself.
    if (!Empty() && CheckPESEL(pesel) && Value() != PESELToBirthDate(pesel))
        AddErr(errLow, Komunikat(komunikat::DataUrodzeniaDzieckaINumerPESEL),
               {section->PESEL->NumerPola()});
}

// Settles the one birth date that the month and year checks read, so that they need not weigh the
// PESEL against the typed date themselves.
void TPITO_DefDataUrodzeniaDziecka::DoCalculate() {
    TPFData::DoCalculate();
    TPITO* annex = PITOOf(this);
    auto* section = NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(this);
    if (!annex || !section)
        return;
    // When the gate refuses the section the date is emptied, so that one from an earlier run does
    // not linger.
    if (!annex->CzyWykonacObliczenia(this)) {
        if (!ToCalculate())
            SetEmpty(true);
        return;
    }
    if (!annex->JestPITSkala())
        return;
    const std::u16string pesel = section->PESEL->Value();
    // Zero stands for no date throughout this method.
    const TDateTime typed = section->DataUr->Empty() ? 0 : section->DataUr->Value();
    TDateTime date = 0;
    if (CheckPESEL(pesel)) {
        // A valid PESEL is decoded when no date is typed. A typed date is kept if
        // CheckPESELBirthDate accepts the pair and becomes 0 if not, so contradictory data gives
        // no birth date. Without a valid PESEL the typed date stands alone.
        if (typed > 0)
            date = CheckPESELBirthDate(pesel, typed) ? typed : 0;
        else
            date = PESELToBirthDate(pesel);
    } else {
        date = typed;
    }
    // Reading the fields above may have marked this row stale. A date written now could rest on
    // old inputs, and the row is calculated again anyway.
    if (ToCalculate())
        return;
    if (date > 0)
        SetValue(date);
    else
        SetEmpty(true);
}

// ---- whether the section counts ----

void TPITO_WymaganeDaneDziecka::DoCalculate() {
    TPFLogiczne::DoCalculate();
    if (PoliczonyWPrzeliczeniu(*this))
        return;
    TPITO* annex = PITOOf(this);
    auto* section = NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(this);
    if (!annex || !section)
        return;
    if (!annex->JestPITSkala()) {
        if (!ToCalculate())
            SetEmpty(true);
        return;
    }
    // Either the PESEL alone or all three of name, surname and birth date identify a child. A
    // claim counts the section even without them, so a ticked March in column 1 with no child data
    // still gets a number and a limit.
    const bool identified = section->PESEL->Wypelniono() ||
                            (section->Imie->Wypelniono() && section->Nazwisko->Wypelniono() &&
                             section->DataUr->Wypelniono());
    const bool counts = identified || section->Zgloszone();
    if (!ToCalculate())
        SetValue(counts);
}

// ---- claim boxes ----

void TPITO_OdliczenieMiesiacami::InitializeChilds() {
    TFormNode::InitializeChilds();
    // Every child of every PIT/O has its twelve month boxes: their captions are built once.
    static const auto kCaptions = [] {
        std::array<std::u16string, 12> captions;
        for (size_t n = 0; n < captions.size(); ++n)
            captions[n] = u"Miesiac " + Ascii(std::to_string(n + 1));
        return captions;
    }();
    // The captions number 12 while the loop below runs to Miesiace.size(); a larger array would
    // read past the captions.
    static_assert(std::tuple_size_v<decltype(Miesiace)> == 12);
    for (size_t n = 0; n < Miesiace.size(); ++n) {
        Miesiace[n] = CreateChild<TPFLogiczne>(true);
        Miesiace[n]->ShareCaption(kCaptions[n]);
    }
}

// Months are 1 to 12 here and 0 to 11 in the array; a number outside that range gives nullptr.
TPFLogiczne* TPITO_OdliczenieMiesiacami::GetMiesiac(int32_t n) const {
    return n >= 1 && n <= 12 ? Miesiace[static_cast<size_t>(n - 1)] : nullptr;
}

bool TPITO_OdliczenieMiesiacami::AtLestOneChecked() {
    return FirstCheckedMounth() != nullptr;
}

// Goes from January on, so the earliest ticked month is returned.
TPFLogiczne* TPITO_OdliczenieMiesiacami::FirstCheckedMounth() {
    for (TPFLogiczne* box : Miesiace)
        if (box->Value())
            return box;
    return nullptr;
}

void TPITO_OdliczeniePITOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // The section and the annex are looked up once and kept in the column, which has two monthly
    // rows for each month below it.
    FSekcja = NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(this);
    FZalacznik = PITOOf(this);
    OdliczenieCalyRok =
        CreateChild<TPITO_OdliczenieCalyRok>(true, std::u16string(u"cały rok albo"));
    OdliczenieMiesiacami = CreateChild<TPITO_OdliczenieMiesiacami>(true, std::u16string());
    MaxKwUlgiNaDzieckoZSekcji =
        CreateChild<TPITO_MaxKwUlgiNaDzieckoZSekcji>(true, std::u16string());
    PrzyslugOdliczenie = CreateChild<TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci>(
        true, std::u16string(u"Przysługujące odliczenie z tytułu ulgi na dzieci"));
    MaxKwUlgiNaDzieckoMiesiacami =
        CreateChild<TPITO_MaxKwUlgiNaDzieckoMiesiacami>(true, std::u16string());
    NrDzieckaMiesiacami = CreateChild<TPITO_NrDzieckaMiesiacami>(true, std::u16string());
}

void TPITO_OdliczeniePITOsoby::DoCalculate() {
    TFormulKogoData::DoCalculate();
    // The box typed last wins between the whole year and single months.
    if (OdliczenieCalyRok->Value()) {
        // A short lock marks a box typed in this calculation. If the year was typed, the ticked
        // months are cleared. If the year was ticked earlier and March is typed now, the year
        // gives way and March stays with any other ticked months. With neither typed nothing
        // changes, and the readers below let the year win.
        if (OdliczenieCalyRok->ShortLock()) {
            for (TPFLogiczne* box : OdliczenieMiesiacami->Miesiace)
                if (box->Value())
                    box->SetValue(false);
        } else {
            for (TPFLogiczne* box : OdliczenieMiesiacami->Miesiace)
                if (box->ShortLock() && box->Value()) {
                    // One typed month is enough to drop the year, so the search stops.
                    OdliczenieCalyRok->SetValue(false);
                    break;
                }
        }
    }
    // The boxes hold the user's claim even when the rule above changed them.
    if (OdliczenieCalyRok->IsResultField())
        OdliczenieCalyRok->SetIsResultField(false);
    for (TPFLogiczne* box : OdliczenieMiesiacami->Miesiace)
        if (box->IsResultField())
            box->SetIsResultField(false);
}

TPFLogiczne* TPITO_OdliczeniePITOsoby::FirstCheckedYearOrMonth() {
    // The rule of the boxes (the last typed wins) runs before anyone reads them.
    PrepareRead();
    if (OdliczenieCalyRok->Value())
        return OdliczenieCalyRok;
    return OdliczenieMiesiacami->FirstCheckedMounth();
}

// A ticked year covers whichever month is asked for. Without it, a number outside 1 to 12 has no
// box and counts as not ticked.
bool TPITO_OdliczeniePITOsoby::Zaznaczono(int32_t m) {
    PrepareRead();
    if (OdliczenieCalyRok->Value())
        return true;
    TPFLogiczne* box = OdliczenieMiesiacami->GetMiesiac(m);
    return box && box->Value();
}

bool TPITO_OdliczeniePITOsoby::ZaznaczonoCokolwiek() {
    return FirstCheckedYearOrMonth() != nullptr;
}

void TPITO_OdliczeniePITOsoby::CheckErrors() {
    TFormulKogoData::CheckErrors();
    TPITO* annex = PITOOf(this);
    auto* section = NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(this);
    if (!annex || !section || !annex->JestPITSkala() || !annex->CzyWykonacObliczenia(this) ||
        !section->Liczy())
        return;
    TPITO_DefDataUrodzeniaDziecka* born = section->DefDataUrodzenia;
    // The month of birth limits the claim only for a child born in the tax year itself. Without a
    // settled birth date there is nothing to compare.
    if (born->Empty() || RokDaty(born->Value()) != TaxYear())
        return;
    const int32_t month = MiesiacDaty(born->Value());
    const TUserMsg& msg = Komunikat(komunikat::ZaznaczonoMiesiacEWczesniejsze);
    // The whole year can be claimed without a message only for a birth in January.
    if (OdliczenieCalyRok->Value()) {
        if (month != 1)
            OdliczenieCalyRok->AddErr(errMid, msg);
        return;
    }
    // For a birth in May the loop looks at months 1 to 4 and puts the message on the earliest
    // ticked one. A January birth leaves it nothing to look at.
    for (int32_t m = 1; m < month; ++m)
        if (TPFLogiczne* box = OdliczenieMiesiacami->GetMiesiac(m); box->Value()) {
            box->AddErr(errMid, msg);
            return;
        }
}

void TPITO_OdliczeniePITMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // Column 1 belongs to the person of this branch: kdPod gives the pair kdPod and kdMal, and any
    // other value gives kdMal and kdPod. On the spouse's own return the spouse is therefore in
    // column 1.
    const TKogoDane own = KogoDane() == kdPod ? kdPod : kdMal;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    Kolumna1 = CreateChild<TPITO_OdliczeniePITOsoby>(true, std::u16string(u"podatnik"), true, own);
    Kolumna2 =
        CreateChild<TPITO_OdliczeniePITOsoby>(true, std::u16string(u"małżonek"), false, other);
}

// Picks by position: kdPod means column 1 whoever owns it. OdliczeniePITOsoby below picks by owner
// instead, so on a kdMal branch a request for kdMal gives column 2 here and column 1 there.
TPITO_OdliczeniePITOsoby* TPITO_OdliczeniePITMalzonkow::GetOdliczeniePIT(TKogoDane AKogo) const {
    return AKogo == kdPod ? Kolumna1 : Kolumna2;
}

// Anyone who is not the owner of column 1 gets column 2; the owner of column 2 is not compared.
TPITO_OdliczeniePITOsoby*
TPITO_OdliczeniePITMalzonkow::OdliczeniePITOsoby(TKogoDane pKogoDane) const {
    return Kolumna1->KogoDane() == pKogoDane ? Kolumna1 : Kolumna2;
}

// ---- numbering and amounts ----

TPITO_NrDziecka::TPITO_NrDziecka(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                                 int32_t AMiesiac)
    : TABSLiczba(AParent, AEnabled, std::move(ACaption)), FMiesiac(AMiesiac) {}

// The caption is made on request, as the twelve rows are created with an empty one.
std::u16string TPITO_NrDziecka::GetCaption() const {
    return HeldCaption().empty() ? MonthCaption(FMiesiac) : HeldCaption();
}

void TPITO_NrDziecka::DoCalculate() {
    TABSLiczba::DoCalculate();
    if (PoliczonyWPrzeliczeniu(*this))
        return;
    TPITO_OdliczeniePITOsoby* column = FKolumna ? FKolumna : KolumnaOf(this);
    if (!column)
        return;
    TPITO* annex = column->Zalacznik();
    TPITO_DaneIdentyfikacyjneDziecka* section = column->Sekcja();
    if (!annex || !section)
        return;
    // A child not claimed in the month has no number, and TPITO_MaxKwUlgiNaDziecko takes the empty
    // number as no limit.
    if (!annex->JestPITSkala() || !section->Liczy() || !column->Zaznaczono(FMiesiac)) {
        if (!ToCalculate())
            SetEmpty(true);
        return;
    }
    // Children are numbered per month: only sections claimed in this month by the same person
    // come before this one.
    int32_t number = 1;
    // The walk stops at the section itself, so its number is one more than the claimed sections
    // before it. With three children claimed in March and the second left out in April, March
    // gives 1, 2, 3 and April gives 1, empty, 2.
    for (TPITO_DaneIdentyfikacyjneDziecka* other : SekcjeDzieci(annex)) {
        if (other == section)
            break;
        if (other->Liczy() &&
            other->OdliczeniePIT->Kolumna(column->NrKolumny())->Zaznaczono(FMiesiac))
            ++number;
    }
    // The reads above may have made the number stale: it is then calculated again.
    if (!ToCalculate())
        if (!ToCalculate())
            SetCalculatedValue(number);
}

void TPITO_NrDzieckaMiesiacami::InitializeChilds() {
    TFormNode::InitializeChilds();
    auto* column = NodeCast<TPITO_OdliczeniePITOsoby>(Parent());
    for (size_t n = 0; n < Miesiace.size(); ++n) {
        Miesiace[n] =
            CreateChild<TPITO_NrDziecka>(true, std::u16string(), static_cast<int32_t>(n + 1));
        // Handing the column over spares each row the search through its parents.
        Miesiace[n]->FKolumna = column;
    }
}

TPITO_MaxKwUlgiNaDziecko::TPITO_MaxKwUlgiNaDziecko(TFormNode* AParent, bool AEnabled,
                                                   std::u16string ACaption, int32_t AMiesiac)
    : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FMiesiac(AMiesiac) {}

std::u16string TPITO_MaxKwUlgiNaDziecko::GetCaption() const {
    return HeldCaption().empty() ? MonthCaption(FMiesiac) : HeldCaption();
}

void TPITO_MaxKwUlgiNaDziecko::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (PoliczonyWPrzeliczeniu(*this))
        return;
    TPITO_OdliczeniePITOsoby* column = FKolumna ? FKolumna : KolumnaOf(this);
    TPITO* annex = column ? column->Zalacznik() : nullptr;
    if (!annex || !annex->JestPITSkala())
        return;
    // Reads the number from the row of the same month in the same column; FMiesiac counts from 1,
    // the array from 0.
    TPITO_NrDziecka* nr = column->NrDzieckaMiesiacami->Miesiace[static_cast<size_t>(FMiesiac - 1)];
    if (nr->Empty()) {
        if (!ToCalculate())
            SetEmpty(true);
        return;
    }
    const int32_t n = nr->Value();
    // Child 2 takes the first kind, child 3 the second and child 5 the last. The number belongs to
    // this month, so one child can have different limits over the year.
    const int32_t kind =
        n <= 2 ? kLimitPierwszeIDrugie : (n == 3 ? kLimitTrzecie : kLimitCzwarteIKolejne);
    // When LimitKwotowy returns nothing, the row is left without a value instead of being given a
    // zero.
    const std::optional<Amount> amount = LimitKwotowy(*this, kind);
    if (!ToCalculate())
        SetNullableValue(amount);
}

void TPITO_MaxKwUlgiNaDzieckoMiesiacami::InitializeChilds() {
    TFormNode::InitializeChilds();
    auto* column = NodeCast<TPITO_OdliczeniePITOsoby>(Parent());
    for (size_t n = 0; n < Miesiace.size(); ++n) {
        Miesiace[n] = CreateChild<TPITO_MaxKwUlgiNaDziecko>(true, std::u16string(),
                                                            static_cast<int32_t>(n + 1));
        Miesiace[n]->FKolumna = column;
    }
}

void TPITO_MaxKwUlgiNaDzieckoZSekcji::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (PoliczonyWPrzeliczeniu(*this))
        return;
    TPITO_OdliczeniePITOsoby* column = KolumnaOf(this);
    TPITO* annex = column ? column->Zalacznik() : nullptr;
    if (!annex || !annex->JestPITSkala())
        return;
    // The sum begins as nothing, not as zero. With no monthly amount it stays empty, which the
    // entitled amount reads as no claim, while three months of 90 give 270.
    std::optional<Amount> sum;
    for (TPITO_MaxKwUlgiNaDziecko* month : column->MaxKwUlgiNaDzieckoMiesiacami->Miesiace)
        if (auto v = month->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    if (!ToCalculate())
        SetNullableValue(sum);
}

void TPITO_MaxKwUlgiNaDzieckoWspolna::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    auto* section = NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(this);
    // Outside the calculation pass this row is not worked out again and keeps what that pass
    // stored.
    if (!annex || !section || !GlobalSettings()->Calculation() ||
        !annex->CzyWykonacObliczenia(this))
        return;
    // The part both claim: the smaller monthly amount of each month both columns claim.
    auto common = [](TPITO_OdliczeniePITOsoby* A, TPITO_OdliczeniePITOsoby* B) {
        std::optional<Amount> sum;
        // A month that one side lacks adds nothing. If A has 90 in January and February and B has
        // 60 in February and March, only February is shared and the result is 60.
        for (size_t m = 0; m < 12; ++m) {
            const Amount a = A->MaxKwUlgiNaDzieckoMiesiacami->Miesiace[m]->Value();
            const Amount b = B->MaxKwUlgiNaDzieckoMiesiacami->Miesiace[m]->Value();
            if (a > Amount{} && b > Amount{})
                sum = sum.value_or(Amount{}) + (b < a ? b : a);
        }
        return sum;
    };
    if (annex->RozliczenieWspolne()) {
        if (!section->Liczy()) {
            if (!ToCalculate())
                SetEmpty(true);
            return;
        }
        // In a joint settlement both claims stand in the two columns of this one section.
        const std::optional<Amount> sum =
            common(section->OdliczeniePIT->Kolumna1, section->OdliczeniePIT->Kolumna2);
        if (!ToCalculate())
            SetNullableValue(sum);
        return;
    }
    // The other return is searched only when both spouses have the annex on their own returns and
    // the section holds some child data.
    if (annex->RozliczenieOsobne() && annex->MaPITONaPITSkala(kdPod) &&
        annex->MaPITONaPITSkala(kdMal) && section->PodanoDaneDziecka()) {
        if (TPITO_DaneIdentyfikacyjneDziecka* same = TenSamoDzieckoMalzonka(annex, section)) {
            // Spouses filing separately each use column 1 of their own return, so column 1 of both
            // sections is compared.
            const std::optional<Amount> sum =
                common(section->OdliczeniePIT->Kolumna1, same->OdliczeniePIT->Kolumna1);
            if (!ToCalculate())
                SetNullableValue(sum);
            return;
        }
    }
    // No shared claim was found, so an amount from an earlier run is removed.
    if (!ToCalculate())
        SetEmpty(true);
}

// ---- entitled amounts ----

void TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    ppPrzyslug = CreateChild<TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci>(
        true, std::u16string(u"Kwota z tytułu ulgi na dzieci odliczana przez małżonka / drugiego "
                             u"opiekuna w części przypadającej na opiekę nad podanym dzieckiem w "
                             u"tym samym czasie"));
}

void TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    TPITO_OdliczeniePITOsoby* column = KolumnaOf(this);
    if (!annex || !column || !annex->JestPITSkala())
        return;
    // The choices on the first annex govern the whole list, so the method and the income test are
    // read there and not on the annex holding this section.
    TPITO* first = annex->PierwszyZalacznik();
    if (MetodaUlgiNaDzieci(first) == TMetodaUlgiNaDzieci::Samodzielnie)
        return; // the person's own amounts
    // Both spouses' returns carry the relief: the set shares the amounts between them.
    if (UlgaWspolnaZestawu(first))
        return;
    const std::optional<Amount> section = column->MaxKwUlgiNaDzieckoZSekcji->NullableValue();
    // No monthly limit at all means no claim, and the amount is emptied.
    if (!section) {
        if (!ToCalculate())
            SetEmpty(true);
        return;
    }
    // A failed income test gives an explicit zero, unlike the empty amount of an unclaimed child.
    if (!KryteriumDochodoweSpelnione(first, column->NrKolumny())) {
        if (!ToCalculate())
            SetValue(Amount{});
        return;
    }
    // The other carer's part is taken off, but not below zero: 1000 less 300 is 700, while 1000
    // against 1200 gives 0.
    const Amount other = ppPrzyslug->Value();
    if (!ToCalculate())
        SetValue(other < *section ? *section - other : Amount{});
}

void TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITO* annex = PITOOf(this);
    TPITO_OdliczeniePITOsoby* column = KolumnaOf(this);
    auto* section = NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(this);
    if (!annex || !column || !section || !CheckAllErrors() || !annex->JestPITSkala() ||
        !annex->CzyWykonacObliczenia(this))
        return;
    // Under this method DoCalculate leaves the field alone, so the amount for a claimed child has
    // to come from the person.
    if (MetodaUlgiNaDzieci(annex->PierwszyZalacznik()) == TMetodaUlgiNaDzieci::Samodzielnie &&
        section->Liczy() && column->ZaznaczonoCokolwiek() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoKwotyPrzyslugujacegoOdliczenia));
}

void TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->JestPITSkala())
        return;
    TPITO* first = annex->PierwszyZalacznik();
    // Method 3 assumes that the returns of both carers are in this set, so nothing is deducted
    // outside it. Writing a zero also keeps CheckErrors from asking for the amount, since the
    // field is no longer empty.
    if (PITOJednejOsoby(first) &&
        MetodaUlgiNaDzieci(first) == TMetodaUlgiNaDzieci::WszystkiePITZnane) {
        if (!ToCalculate())
            SetValue(Amount{});
        return;
    }
    // A value marked lubExternal is kept and any other is removed, so a zero left by method 3 does
    // not survive a change of method.
    if (LastUpdateBy() != lubExternal)
        if (!ToCalculate())
            SetEmpty(true);
    // The amount is an entry and not a result, whichever way the branch above went.
    SetIsResultField(false);
}

void TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITO* annex = PITOOf(this);
    TPITO_OdliczeniePITOsoby* column = KolumnaOf(this);
    auto* section = NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(this);
    if (!annex || !column || !section || !CheckAllErrors() || !Empty() || !annex->JestPITSkala() ||
        !annex->CzyWykonacObliczenia(this))
        return;
    TPITO* first = annex->PierwszyZalacznik();
    TPITO_OdliczeniePITOsoby* own = section->OdliczeniePIT->Kolumna1;
    // The message is given only where there is relief left to reduce, hence the test for an amount
    // above zero. Typing 0 as the other carer's part silences it.
    if (Automatyczna(first) && PITOJednejOsoby(first) && section->Liczy() &&
        own->ZaznaczonoCokolwiek() && own->PrzyslugOdliczenie->Value() > Amount{} &&
        own->PrzyslugOdliczenie->ppPrzyslug->Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoKwotyZTytuluUlgiNaDzieci));
}

// ---- the section ----

void TPITO_DaneIdentyfikacyjneDziecka::InitializeChilds() {
    TPoleFormularza::InitializeChilds();
    MaxKwUlgiNaDzieckoWspolna = CreateChild<TPITO_MaxKwUlgiNaDzieckoWspolna>(
        true, std::u16string(u"PITO_MaxKwUlgiNaDzieckoWspolna"));
    WymaganeDaneDziecka = CreateChild<TPITO_WymaganeDaneDziecka>(true, std::u16string());
    Nazwisko = CreateChild<TPITO_NazwiskoDziecka>(true, std::u16string(u"Nazwisko"));
    PESEL = CreateChild<TPITO_PESELDziecka>(true, std::u16string(u"PESEL"));
    DataUr = CreateChild<TPITO_DataUrDziecka>(true, std::u16string(u"Data urodzenia"));
    Imie = CreateChild<TPITO_ImieDziecka>(true, std::u16string(u"Pierwsze imię"));
    DefDataUrodzenia = CreateChild<TPITO_DefDataUrodzeniaDziecka>(true, std::u16string());
    OdliczeniePIT = CreateChild<TPITO_OdliczeniePITMalzonkow>(true, std::u16string());
}

// The variant tells whether the whole branch is empty; it carries none of the child's data.
TVariant TPITO_DaneIdentyfikacyjneDziecka::GetAsVariant() {
    return TVariant(DeepNull());
}

bool TPITO_DaneIdentyfikacyjneDziecka::GetNull() {
    // The section is Null when its whole branch is; DeepNull asks the node itself first, so
    // the children are walked here.
    for (int32_t i = 0; i < ChildCount(); ++i)
        if (!GetChilds(i)->DeepNull())
            return false;
    return true;
}

// One filled field is enough here, while counting an unclaimed section needs the PESEL or all
// three of the others.
bool TPITO_DaneIdentyfikacyjneDziecka::PodanoDaneDziecka() {
    return PESEL->Wypelniono() || Nazwisko->Wypelniono() || Imie->Wypelniono() ||
           DataUr->Wypelniono();
}

// A column number other than 1 or 2 searches both columns, the first one first. CheckErrors passes
// 0 that way for spouses taxed jointly.
TPFLogiczne* TPITO_DaneIdentyfikacyjneDziecka::FirstCheckedYearOrMountIdx(int32_t AKolumna) {
    if (AKolumna == 1 || AKolumna == 2)
        return OdliczeniePIT->Kolumna(AKolumna)->FirstCheckedYearOrMonth();
    if (TPFLogiczne* box = OdliczeniePIT->Kolumna1->FirstCheckedYearOrMonth())
        return box;
    return OdliczeniePIT->Kolumna2->FirstCheckedYearOrMonth();
}

// Returns the answer stored in TPITO_WymaganeDaneDziecka, so the numbering, the amounts and the
// checks share one decision.
bool TPITO_DaneIdentyfikacyjneDziecka::Liczy() {
    return WymaganeDaneDziecka->Value();
}

// Ticks in column 2 count only under joint taxation; otherwise boxes left there do not make the
// section claimed.
bool TPITO_DaneIdentyfikacyjneDziecka::Zgloszone() {
    TPITO* annex = PITOOf(this);
    if (OdliczeniePIT->Kolumna1->ZaznaczonoCokolwiek())
        return true;
    return annex && annex->OpodatkowanieWspolne() && OdliczeniePIT->Kolumna2->ZaznaczonoCokolwiek();
}

void TPITO_DaneIdentyfikacyjneDziecka::CheckErrors() {
    TPoleFormularza::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->JestPITSkala() || !annex->CzyWykonacObliczenia(this))
        return;
    TPITOZeznanieGlowne* main = annex->ZeznanieGlowne();
    const bool joint = annex->OpodatkowanieWspolne();
    const bool single = main->PITOOpodatkowanieIndywidualne();
    const bool pesel = !PESEL->Empty();
    const bool surname = !Nazwisko->Empty();
    const bool name = !Imie->Empty();
    const bool date = !DataUr->Empty();
    // A claimed child counts and gives its relief whatever identifies it, so what is missing
    // is said in the default checking too, and with no way of taxation chosen as well: the
    // claim is judged as the counting judges it.
    if (Zgloszone()) {
        // A PESEL silences these three messages, and each appears only when another identifying
        // field is given. A surname alone brings the messages for the first name and the birth
        // date.
        if ((name || date) && !pesel && !surname)
            Nazwisko->AddErr(errLow, Komunikat(komunikat::NiePodanoNazwiskaDziecka));
        if ((surname || date) && !pesel && !name)
            Imie->AddErr(errLow, Komunikat(komunikat::NiePodanoImieniaDziecka));
        if ((surname || name) && !pesel && !date)
            DataUr->AddErr(errLow, Komunikat(komunikat::NiePodanoDatyUrodzeniaDziecka));
        // With no identifying field filled the message goes to a ticked box. Under joint taxation
        // column 2 is searched as well, because its tick alone can make the claim.
        if (!Nazwisko->Wypelniono() && !Imie->Wypelniono() && !PESEL->Wypelniono() &&
            !DataUr->Wypelniono())
            if (TPFLogiczne* box = FirstCheckedYearOrMountIdx(joint ? 0 : 1))
                box->AddErr(errLow, Komunikat(komunikat::WPozZaznaczonoMiesiacEZaKtorePrzysluguje),
                            {box->NumerPola()});
    }
    if (!CheckAllErrors())
        return;
    // The reverse case is child data with no ticked box. The year box of column 1 carries the
    // error, and Caption() tells which section is meant.
    if ((joint || single) && !Zgloszone() && (pesel || name || surname || date))
        OdliczeniePIT->Kolumna1->OdliczenieCalyRok->AddErr(
            errMid, Komunikat(komunikat::NieZaznaczonoKwadratuOwWCzesci), {Caption()});
    // A birth after the tax year: on the date, or on the PESEL that codes it.
    if (!DefDataUrodzenia->Empty() && RokDaty(DefDataUrodzenia->Value()) > TaxYear() &&
        (date || pesel))
        (date ? static_cast<TFormNode*>(DataUr) : PESEL)
            ->AddErr(errMid, Komunikat(komunikat::RokUrodzeniaDzieckaJestPozniejszy));
    // The program methods work the amounts out from the boxes, so what follows looks only at
    // amounts under Samodzielnie, and only in a section that does not count.
    if (MetodaUlgiNaDzieci(annex->PierwszyZalacznik()) != TMetodaUlgiNaDzieci::Samodzielnie ||
        Liczy())
        return;
    TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* d1 = OdliczeniePIT->Kolumna1->PrzyslugOdliczenie;
    TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* d2 = OdliczeniePIT->Kolumna2->PrzyslugOdliczenie;
    const TUserMsg& msg = Komunikat(komunikat::PodanoKwotePrzyslugujacegoOdliczenia);
    if (joint) {
        // One error serves both spouses: it goes on column 1 if that has an amount and on column 2
        // if not.
        if ((!d1->Empty() || !d2->Empty()) && !OdliczeniePIT->Kolumna1->ZaznaczonoCokolwiek() &&
            !OdliczeniePIT->Kolumna2->ZaznaczonoCokolwiek())
            (d1->Empty() ? d2 : d1)->AddErr(errMid, msg);
    } else if (!d1->Empty() && !OdliczeniePIT->Kolumna1->ZaznaczonoCokolwiek()) {
        d1->AddErr(errMid, msg);
    }
}

// ---- the annex flag ----

void TPITO_UlgaNaDzieciObliczanaAutomatycznie::DoCalculate() {
    TPFLogiczne::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // Brak gives true as well, so until a method is chosen the flag treats the relief as computed
    // by the program. The choice is read from this annex, not from the first one.
    const TMetodaUlgiNaDzieci method = MetodaUlgiNaDzieci(annex);
    if (!ToCalculate())
        SetValue(method != TMetodaUlgiNaDzieci::Samodzielnie);
}

} // namespace vimo::pito
