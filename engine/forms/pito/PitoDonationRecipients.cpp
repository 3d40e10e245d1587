/*
 * Builds one donation block of the PIT/O annex as a tree of form nodes and checks it: recipient
 * fields beside two person columns, each column holding a total over four kinds of amount. The
 * kinds are input, and the total's DoCalculate sums them once the annex's gate agrees. Fields and
 * kinds find the enclosing section through their parents, and the section's two emptiness tests
 * decide which complaints apply. An untouched block stays silent, an amount without a recipient
 * draws messages about missing fields, and a recipient without an amount draws one message.
 */
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/core/NodeCast.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoMessages.h"
#include "platform/TextCodec.h"

#include <array>
#include <string>

namespace vimo::pito {
namespace {

bool KrajPolska(TPITO_InformacjaOObdarowanymIDarowiznie* ASekcja) {
    // Case is folded before comparing, so "Polska" and "POLSKA" both match; a blank country does
    // not, which keeps the rules for Polish addresses off.
    return toUpperPl(ASekcja->KrajObdarowanego->Value()) == u"POLSKA";
}

} // namespace

// ---- recipient fields ----

TPITO_InformacjaOObdarowanymIDarowiznie* TPITO_PoleObdarowanego::Sekcja() const noexcept {
    return NodeParent<TPITO_InformacjaOObdarowanymIDarowiznie>(this);
}

// Subclasses pick the message through BrakDanych, and nullptr makes a field optional, as for the
// street. SekcjaJestPusta counts amounts too, so a block holding just an amount of 50 still asks
// for its name, country and town.
void TPITO_PoleObdarowanego::CheckErrors() {
    TPFTekst240::CheckErrors();
    TPITO_InformacjaOObdarowanymIDarowiznie* section = Sekcja();
    const TUserMsg* missing = BrakDanych();
    if (!section || !CheckAllErrors() || !missing || section->SekcjaJestPusta())
        return;
    if (Null())
        AddErr(errLow, *missing);
}

// The base reports a missing code whatever the country. The format test added here is limited to
// Poland and to a code that was entered, so a blank one does not draw both messages.
void TPITO_KodPocztObdarowanego::CheckErrors() {
    TPITO_PoleObdarowanego::CheckErrors();
    TPITO_InformacjaOObdarowanymIDarowiznie* section = Sekcja();
    if (!section || !CheckAllErrors())
        return;
    if (KrajPolska(section) && !Empty() && !CheckPostalCode(Value()))
        AddErr(errLow, UserMsgCore(komunikat_ogolny::WpisanoNiepoprawnyKodPocztowy));
}

// BrakDanych stays nullptr for this class, so the base raises no missing-data message: a post
// office is required just for Poland, and that condition has to be tested here.
void TPITO_PocztaObdarowanego::CheckErrors() {
    TPITO_PoleObdarowanego::CheckErrors();
    TPITO_InformacjaOObdarowanymIDarowiznie* section = Sekcja();
    if (!section || !CheckAllErrors() || section->SekcjaJestPusta())
        return;
    if (KrajPolska(section) && Null())
        AddErr(errLow, UserMsgCore(komunikat_ogolny::NiePodanoPoczty));
}

// ---- amounts ----

void TPITO_KwotaDarowizny::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    auto* column = NodeParent<TFormulKogoData>(this);
    // The captions name the column's person: built once per person, shared by every PIT/O.
    using TCaptions = std::array<std::u16string, 4>;
    auto make = [](std::u16string_view AWho) {
        const std::u16string given = u"Kwota " + std::u16string(AWho) + u" przekazanej darowizny";
        return TCaptions{
            given +
                u" organizacjom na prowadzoną przez nie działalność pożytku publicznego w "
                u"sferze zadań publicznych, o których mowa w art. 26 ust. 1 pkt 9 lit. a ustawy",
            given + u" na cele kultu religijnego, o których mowa w art. 26 ust. 1 pkt 9 lit. b "
                    u"ustawy",
            given + u" na cele krwiodawstwa, o których mowa w art. 26 ust. 1 pkt 9 lit. c ustawy",
            given + u" wynikającej z odrębnych ustaw"};
    };
    static const TCaptions kTaxpayer = make(u"podatnika");
    static const TCaptions kSpouse = make(u"małżonka");
    const TCaptions& captions = column && !column->PodatnikOnForm() ? kSpouse : kTaxpayer;
    // The index is a contract: it pairs each kind with its caption in the loop below, follows the
    // order documented at Rodzaj, and makes kind 0 of column 1 the one that reports a missing
    // amount.
    Rodzaje[0] = CreateChild<TPITO_ppDarowiznaLimitowanaPozytekPublicznyKw>(true);
    Rodzaje[1] = CreateChild<TPITO_ppDarowiznaLimitowanaKultReligijnyKw>(true);
    Rodzaje[2] = CreateChild<TPITO_ppDarowiznaLimitowanaKrwiodawstwoKw>(true);
    Rodzaje[3] = CreateChild<TPITO_ppDarowiznaOdrebneUstawyKw>(true);
    for (size_t i = 0; i < captions.size(); ++i)
        Rodzaje[i]->ShareCaption(captions[i]);
}

void TPITO_KwotaDarowizny::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    // A refusal from the gate leaves the total as the base calculation left it, without summing
    // the kinds.
    if (annex && !annex->CzyWykonacObliczenia(this))
        return;
    // The optional keeps "nothing entered" apart from zero: kinds 100, Null, 50, Null give 150, a
    // single 0 gives 0, and four Nulls give a Null total, which SekcjaJestPusta relies on.
    std::optional<Amount> sum;
    for (auto* kind : Rodzaje)
        if (auto v = kind->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    SetNullableValue(sum);
}

void TPITO_KwotaDarowizny::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // Messages about a missing amount go to column 1's first kind, which checks them itself.
}

void TPITO_KwotaDarowiznyRodzaj::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // The result is dropped on purpose: the call is made for the messages the gate attaches to
    // this position.
    annex->CzyWykonacObliczenia(this);
    auto* total = NodeCast<TPITO_KwotaDarowizny>(Parent());
    auto* section = NodeParent<TPITO_InformacjaOObdarowanymIDarowiznie>(this);
    // Eight kinds share this method, so the test lets a single one of them continue, and the block
    // gets at most one message about a missing amount.
    if (!total || !section || total->Rodzaj(0) != this || KolumnaPozycji(this) != 1 ||
        !CheckAllErrors() || !section->JestObdarowany())
        return;
    TPITO_KwotaDarowizny* own = section->KwotaDarowiznyMalzonkow->Kolumna1->KwotaDarowizny;
    TPITO_KwotaDarowizny* spouse = section->KwotaDarowiznyMalzonkow->Kolumna2->KwotaDarowizny;
    if (!annex->CzyWykonacObliczenia(own))
        return;
    // Joint taxation accepts an amount from either person, so both totals must be empty before the
    // message appears, and it names both positions. Otherwise column 1 alone has to be filled.
    if (annex->OpodatkowanieWspolne()) {
        if (own->Empty() && spouse->Empty())
            AddErr(errLow, Komunikat(komunikat::NiePodanoKwotyDarowiznyWOdpowiednimPodpoluDoPozI),
                   {own->NumerPola(), spouse->NumerPola()});
    } else if (own->Empty()) {
        AddErr(errLow, Komunikat(komunikat::NiePodanoKwotyDarowiznyWOdpowiednimPodpoluDoPoz),
               {own->NumerPola()});
    }
}

void TPITO_KwotaDarowiznyOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    KwotaDarowizny = CreateChild<TPITO_KwotaDarowizny>(
        true, u"Kwota " + std::u16string(PodatnikOnForm() ? u"podatnika" : u"małżonka") +
                  u" przekazanej darowizny");
}

void TPITO_KwotaDarowiznyMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // Column 1 takes the person this node belongs to, and a value other than kdPod is treated as
    // kdMal. A node of the spouse therefore gets kdMal in column 1 and kdPod in column 2.
    const TKogoDane own = KogoDane() == kdPod ? kdPod : kdMal;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    Kolumna1 =
        CreateChild<TPITO_KwotaDarowiznyOsoby>(true, std::u16string(u"Dane podatnika"), true, own);
    Kolumna2 = CreateChild<TPITO_KwotaDarowiznyOsoby>(true, std::u16string(u"Dane małżonka"), false,
                                                      other);
}

void TPITO_KwotaDarowiznyMalzonkow::CheckErrors() {
    TFormulKogoData::CheckErrors();
}

TPITO_KwotaDarowiznyOsoby* TPITO_KwotaDarowiznyMalzonkow::GetKwotaDarowizny(TKogoDane AKogo) const {
    // Picks by position: kdPod means the first column even when that column was created for kdMal.
    // KwotaDarowiznyOsoby below compares the column's actual person instead, so the two can answer
    // differently.
    return AKogo == kdPod ? Kolumna1 : Kolumna2;
}

TPITO_KwotaDarowiznyOsoby*
TPITO_KwotaDarowiznyMalzonkow::KwotaDarowiznyOsoby(TKogoDane pKogoDane) const {
    return Kolumna1->KogoDane() == pKogoDane ? Kolumna1 : Kolumna2;
}

// ---- the block ----

void TPITO_InformacjaOObdarowanymIDarowiznie::InitializeChilds() {
    // JestObdarowany and SekcjaJestPusta follow the pointers set here without testing them, so
    // they may be called only after this has run.
    TFormNode::InitializeChilds();
    NazwaObdarowanego = CreateChild<TPITO_NazwaObdarowanego>(true, std::u16string(u"Nazwa pełna"));
    KrajObdarowanego = CreateChild<TPITO_KrajObdarowanego>(true, std::u16string(u"Kraj"));
    MiejscObdarowanego =
        CreateChild<TPITO_MiejscObdarowanego>(true, std::u16string(u"Miejscowość"));
    UlicaObdarowanego = CreateChild<TPITO_UlicaObdarowanego>(true, std::u16string(u"Ulica"));
    NrDomuObdarowanego = CreateChild<TPITO_NrDomuObdarowanego>(true, std::u16string(u"Nr domu"));
    NrLokObdarowanego = CreateChild<TPITO_NrLokObdarowanego>(true, std::u16string(u"Nr lokalu"));
    KodPocztObdarowanego =
        CreateChild<TPITO_KodPocztObdarowanego>(true, std::u16string(u"Kod pocztowy"));
    PocztaObdarowanego = CreateChild<TPITO_PocztaObdarowanego>(true, std::u16string(u"Poczta"));
    KwotaDarowiznyMalzonkow = CreateChild<TPITO_KwotaDarowiznyMalzonkow>(
        true, std::u16string(u"Kwota przekazanej darowizny małżonków"));
}

// A new recipient field must be added to this list as well, or a block holding nothing else would
// count as having no recipient.
bool TPITO_InformacjaOObdarowanymIDarowiznie::JestObdarowany() {
    for (TFormNode* field : std::initializer_list<TFormNode*>{
             NazwaObdarowanego, KrajObdarowanego, MiejscObdarowanego, UlicaObdarowanego,
             NrDomuObdarowanego, NrLokObdarowanego, KodPocztObdarowanego, PocztaObdarowanego})
        if (!field->Null())
            return true;
    return false;
}

bool TPITO_InformacjaOObdarowanymIDarowiznie::SekcjaJestPusta() {
    if (JestObdarowany())
        return false;
    for (TPITO_KwotaDarowiznyOsoby* column :
         {KwotaDarowiznyMalzonkow->Kolumna1, KwotaDarowiznyMalzonkow->Kolumna2}) {
        if (!column->KwotaDarowizny->Null())
            return false;
        // Kinds are tested besides the total because the total is derived: an amount just typed
        // makes the block non-empty before the sum is calculated.
        for (auto* kind : column->KwotaDarowizny->Rodzaje)
            if (!kind->Null())
                return false;
    }
    return true;
}

} // namespace vimo::pito
