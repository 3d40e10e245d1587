// Who attached the PIT/D the return leans on, to which return, and the spouse's data when the
// spouse did.

#include "engine/core/IdentificationSync.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/GeneratorMessages.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/generator/Returns.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "platform/TextTrim.h"

#include <vector>

namespace vimo {

using namespace generator;

namespace {

// Only the first PIT/D of the set takes part in the links; further ones have no influence on the
// boxes.
TPITD* PierwszyPITDZestawu(TZestawFormularzy* ASet) {
    return NodeCast<TPITD>(ASet->DajPierwszyPITD());
}

// Surname first: the caption of the field reads "Nazwisko i imię małżonka".
std::u16string NazwiskoImie(std::u16string_view ANazwisko, std::u16string_view AImie) {
    // The trim removes the joining space when one of the parts is missing, and leaves an empty
    // text when both are.
    return trimmedSpaces(std::u16string(ANazwisko) + u" " + std::u16string(AImie));
}

int Wariant(const Zeznanie& R, int APIT28, int APITSkala) {
    return R.pit28 ? APIT28 : APITSkala;
}

} // namespace

// Selects who attached the annex by finding the return's person in the columns of the set's first
// PIT/D. A return with an annex of its own needs no such mark, and neither does a set without a
// PIT/D, so in both cases the result is cleared.
void TMiniGenerator::UstawZalacznikPITDDolacza(Zeznanie& R) {
    TPFEnum* F = R.dolacza;
    if (!F)
        return;
    TPITD* D = PierwszyPITDZestawu(Zestaw());
    if (!D) {
        WyczyscWynik(F);
        return;
    }
    if (R.MaWlasnyPITD()) {
        // The message has to come before WyczyscWynik, which may empty the very boxes this test
        // reads.
        if (CheckAllErrors() && (R.dolaczaPodatnik->Value() || R.dolaczaMalzonek->Value()))
            F->AddErr(errLow,
                      UserMsgObliczen(Wariant(R, komunikat::WypelniajaDolaczajacyDoInnegoPIT28,
                                              komunikat::WypelniajaDolaczajacyDoInnegoPITSkala)),
                      {F->NumerPola()});
        WyczyscWynik(F);
        return;
    }
    const TKogoDane kogo = R.Kogo();
    // The person is the annex's own taxpayer, yet this return has no annex: it was attached to
    // another return, so the taxpayer box applies.
    if (D->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kdPod)->KogoDane() == kogo) {
        R.dolaczaPodatnik->Check();
        // Tested after Check(), so the message appears only when the other box is still selected
        // despite it.
        if (CheckAllErrors() && R.dolaczaMalzonek->Value())
            F->AddErr(errLow,
                      UserMsgObliczen(Wariant(R, komunikat::KwadratNr2APodatnikPIT28,
                                              komunikat::KwadratNr2APodatnikPITSkala)),
                      {F->NumerPola()});
    } else if (D->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kdMal)->KogoDane() == kogo) {
        // Here the person is the annex's second column, so the spouse attached it. A person found
        // in neither column leaves the field as it was.
        R.dolaczaMalzonek->Check();
        if (CheckAllErrors() && R.dolaczaPodatnik->Value())
            F->AddErr(errLow,
                      UserMsgObliczen(Wariant(R, komunikat::KwadratNr1AMalzonekPIT28,
                                              komunikat::KwadratNr1AMalzonekPITSkala)),
                      {F->NumerPola()});
    }
}

// Selects the kind of return the set's first PIT/D is attached to. It follows the same steps as
// UstawZalacznikPITDDolacza: clear without an annex, warn and clear with an own one, otherwise
// write and then look for a conflicting choice.
void TMiniGenerator::UstawKodFormularzaDlaPITD(Zeznanie& R) {
    TPFEnum* K = R.kod;
    if (!K)
        return;
    TPITD* D = PierwszyPITDZestawu(Zestaw());
    if (!D) {
        WyczyscWynik(K);
        return;
    }
    if (R.MaWlasnyPITD()) {
        // The items are read without a null test, so a return that has the kod field must also
        // supply all three positions.
        const bool anySet = std::any_of(R.kodPozycje.begin(), R.kodPozycje.end(),
                                        [](TEnumItem* AItem) { return AItem->Value(); });
        if (CheckAllErrors() && anySet)
            K->AddErr(errLow,
                      UserMsgObliczen(Wariant(R, komunikat::WypelniajaDolaczajacyDoInnegoPIT28,
                                              komunikat::WypelniajaDolaczajacyDoInnegoPITSkala)),
                      {K->NumerPola()});
        WyczyscWynik(K);
        return;
    }
    // The box comes from the main form of the annex: 0 for PIT-28, 1 for PIT-36, 2 for PIT-37. Any
    // other main form, or one with neither kind selected, keeps -1 and leaves the field untouched.
    TFormNode* M = D->FormularzGlowny();
    int box = -1;
    if (JestPIT28(M)) {
        box = 0;
    } else if (auto* skala = NodeCast<TPITSkala>(M)) {
        if (skala->PITSkala_CzymJestem->JestemPIT36->Value())
            box = 1;
        else if (skala->PITSkala_CzymJestem->JestemPIT37->Value())
            box = 2;
    }
    if (box < 0)
        return;
    // A PIT-28 is written on every run, a PIT-36/PIT-37 only when the right box is not selected
    // yet.
    if (R.pit28 || !R.kodPozycje[box]->Value())
        K->SetValue(static_cast<uint8_t>(box));
    // Read after the write: a locked choice the write could not change is reported.
    bool other = false;
    // Looks for a selected box besides the right one. If the annex hangs on a PIT-36, box is 1,
    // and box 0 or 2 still being selected leads to the message.
    for (int i = 0; i < 3; ++i)
        other = other || (i != box && R.kodPozycje[i]->Value());
    if (!other || !CheckAllErrors())
        return;
    static constexpr int kPIT28[] = {komunikat::InnyKwadratNiz1PIT28,
                                     komunikat::InnyKwadratNiz2PIT28,
                                     komunikat::InnyKwadratNiz3PIT28};
    static constexpr int kPITSkala[] = {komunikat::InnyKwadratNiz1PITSkala,
                                        komunikat::InnyKwadratNiz2PITSkala,
                                        komunikat::InnyKwadratNiz3PITSkala};
    // The message names the box that should be selected, not the one that is: box 2 on a PIT-28
    // gives number 222.
    K->AddErr(errLow, UserMsgObliczen(R.pit28 ? kPIT28[box] : kPITSkala[box]), {K->NumerPola()});
}

namespace {

// The first text of the synchronisation type typed on a form of the other person.
std::u16string DanaDrugiejOsoby(TFormNode& ANode, std::u16string_view AType, TKogoDane AKogo) {
    // Searches by synchronisation type, so the forms need not be known here. The first non-empty
    // text in the order of the found list wins, and an empty result means that nobody else has
    // typed one.
    std::vector<TFormNode*> found;
    ANode.GlobalSettings()->GetSychroObjects(std::u16string(AType), found);
    const std::u16string own = KogoDaneContext(AKogo);
    for (TFormNode* n : found) {
        auto* text = NodeCast<TPFTekst>(n);
        // A field without a context cannot be assigned to a person, and one with the context of
        // AKogo is the person's own; neither can speak for the spouse.
        if (!text || n->GetContextData().empty() || n->GetContextData() == own)
            continue;
        std::u16string value = trimmedSpaces(text->Value());
        // Read, the field is calculated, and that may take it out of the synchronisation (a
        // PIT/O after the first of its list): one that left is nobody's partner any more.
        if (!n->Synchronization())
            continue;
        if (!value.empty())
            return value;
    }
    return {};
}

void UstawTekst(TPFTekst* AField, const std::u16string& AValue) {
    if (AValue.empty())
        AField->SetEmpty(true);
    else
        AField->SetValue(AValue);
}

} // namespace

void TMiniGenerator::UstawDaneMalzonka(Zeznanie& R) {
    // The step works on the fields as a group: a return lacking one of them is left alone
    // entirely.
    if (!R.numerIDMalzonka || !R.imieNazwiskoMalzonka || !R.usMalzonka || !R.dolaczaMalzonek)
        return;
    // The spouse box was settled by UstawZalacznikPITDDolacza earlier in the same run, so this
    // step has to come after it.
    const bool dotyczy = !R.MaWlasnyPITD() && R.dolaczaMalzonek->Value();
    if (!dotyczy) {
        // The identifier is cleared differently on the two kinds: as a result on a PIT-28, and
        // through WyczyscNiewpisane, with the result mark taken off, on a PIT-36/PIT-37. The name
        // and the office are treated alike on both.
        if (R.pit28) {
            WyczyscWynik(R.numerIDMalzonka);
        } else {
            WyczyscNiewpisane(R.numerIDMalzonka);
            R.numerIDMalzonka->SetIsResultField(false);
        }
        WyczyscWynik(R.imieNazwiskoMalzonka);
        WyczyscWynik(R.usMalzonka);
        return;
    }
    TZestawFormularzy* set = Zestaw();
    if (TPITD* D = PierwszyPITDZestawu(set)) {
        // The spouse attached the annex, so the spouse is its first person and the kdPod column
        // holds the data wanted here.
        TPITD_DaneIdentyfikacyjneOsobyFizycznej* block =
            D->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kdPod);
        R.numerIDMalzonka->SetValue(block->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Value());
        UstawTekst(R.imieNazwiskoMalzonka,
                   NazwiskoImie(block->Nazwisko->Value(), block->PierwszeImie->Value()));
        // The office is taken from a return of the spouse, not from the annex: the form code
        // chooses between the first PIT-28 and the first PIT-36/PIT-37 of that person.
        TFormularzKogoData* spouseForm = nullptr;
        if (R.kodPozycje[0] && R.kodPozycje[0]->Value())
            spouseForm = PierwszyFormularz(set, block->KogoDane(), true);
        else if (R.kodPozycje[1] && (R.kodPozycje[1]->Value() || R.kodPozycje[2]->Value()))
            spouseForm = PierwszyFormularz(set, block->KogoDane(), false);
        TPFTekst* office = nullptr;
        if (auto* p28 = NodeCast<TPIT28>(spouseForm))
            office = p28->UrzadSkarbowy;
        else if (auto* skala = NodeCast<TPITSkala>(spouseForm))
            office = skala->UrzadSkarbowy;
        // If no such return is found, the office field keeps its content, while the identifier and
        // the name are already written.
        if (office)
            R.usMalzonka->SetValue(office->Value());
        return;
    }
    // No PIT/D in the set: the spouse's data come from the spouse's own identification.
    const TKogoDane kogo = R.Kogo();
    // Three separate searches, so the identifier, first name and surname may come from different
    // forms. The tax office is not filled on this path.
    const std::u16string id = DanaDrugiejOsoby(*this, SynchroKey::NumerIdentyfikacyjny, kogo);
    const std::u16string imie = DanaDrugiejOsoby(*this, SynchroKey::PierwszeImie, kogo);
    const std::u16string nazwisko = DanaDrugiejOsoby(*this, SynchroKey::Nazwisko, kogo);
    // When nothing is found, a PIT-28 clears its fields as results, whereas a PIT-36/PIT-37 keeps
    // what it holds. Either part of the name is enough to write the name field.
    if (R.pit28) {
        if (!id.empty())
            R.numerIDMalzonka->SetValue(id);
        else
            WyczyscWynik(R.numerIDMalzonka);
        if (imie.empty() && nazwisko.empty())
            WyczyscWynik(R.imieNazwiskoMalzonka);
        else
            UstawTekst(R.imieNazwiskoMalzonka, NazwiskoImie(nazwisko, imie));
        return;
    }
    if (!id.empty())
        R.numerIDMalzonka->SetValue(id);
    if (!trimmedSpaces(nazwisko + imie).empty())
        R.imieNazwiskoMalzonka->SetValue(NazwiskoImie(nazwisko, imie));
}

} // namespace vimo
