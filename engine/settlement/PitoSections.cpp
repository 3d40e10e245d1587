/*
 * Moves the donation sections, child entries and head of a PIT/O annex between the returns of two
 * persons. For joining, the tests for empty and equal entries let a caller pick the target, and
 * the spouse's column 1 is then copied into the spouse column of the joint annex. For splitting,
 * the tests by person tell which entries go to whom, and that person's column lands in column 1 of
 * the new annex. Amounts, reliefs and the annex head are copied as nodes through a document the
 * caller supplies, while donee texts and child identity go field by field.
 */
#include "engine/settlement/PitoSections.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/IdentificationFields.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/settlement/NodeCopy.h"

#include <array>

namespace vimo::settlement {

namespace {

// The order is fixed, so the same index means the same field in two sections. The comparing and
// copying loops pair the fields by index and depend on it.
std::array<TPFTekst*, 8> DoneeTexts(TDonation* s) {
    return {s->NazwaObdarowanego,    s->KrajObdarowanego,   s->MiejscObdarowanego,
            s->UlicaObdarowanego,    s->NrDomuObdarowanego, s->NrLokObdarowanego,
            s->KodPocztObdarowanego, s->PocztaObdarowanego};
}

// Writes only on a difference, so an equal target is not set again. An empty source does overwrite
// a filled target.
void CopyText(TPFTekst* AFrom, TPFTekst* ATo) {
    if (AFrom && ATo && ATo->Value() != AFrom->Value())
        ATo->SetValue(AFrom->Value());
}

// Emptiness is carried over explicitly and not through the variant, so an empty source field
// leaves the target empty as well.
void CopyValue(TPoleFormularza* AFrom, TPoleFormularza* ATo) {
    if (!AFrom || !ATo)
        return;
    if (AFrom->Empty())
        ATo->SetEmpty(true);
    else
        ATo->SetAsVariant(AFrom->AsVariant());
}

bool DoneeGiven(TDonation* s) {
    for (TPFTekst* t : DoneeTexts(s))
        if (t && !t->Empty())
            return true;
    return false;
}

bool ChildIdentityGiven(TChild* c) {
    return !c->Imie->Empty() || !c->Nazwisko->Empty() || !c->DataUr->Empty() || !c->PESEL->Empty();
}

// A missing column claims nothing. Otherwise any one sign is enough: the full-year box, the
// amount, the field nested in the amount, or a single ticked month.
bool ChildReliefClaimed(pito::TPITO_OdliczeniePITOsoby* col) {
    if (!col)
        return false;
    return col->OdliczenieCalyRok->Value() || !col->PrzyslugOdliczenie->Empty() ||
           (col->PrzyslugOdliczenie->ppPrzyslug && !col->PrzyslugOdliczenie->ppPrzyslug->Empty()) ||
           col->OdliczenieMiesiacami->AtLestOneChecked();
}

// Letters outside a to z stay as they are: "ulga" and "ULGA" become equal, but "żona" turns into
// "żONA" and still differs from "ŻONA".
std::u16string UpperAZ(std::u16string s) {
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return s;
}

} // namespace

// Amounts are not looked at, so a section with an amount but no donee text counts as empty.
bool IsDonationEmpty(TDonation* ASection) {
    for (TPFTekst* t : DoneeTexts(ASection))
        if (t && !t->Value().empty())
            return false;
    return true;
}

// Two sections without any donee text also compare as equal; IsDonationEmpty tells that case
// apart.
bool IsSameDonee(TDonation* A, TDonation* B) {
    const auto a = DoneeTexts(A);
    const auto b = DoneeTexts(B);
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i]->Value() != b[i]->Value())
            return false;
    return true;
}

void CopyDonation(TDonation* ASource, TDonation* ATarget, bool ACopyDonee,
                  pugi::xml_document& ADoc) {
    if (ACopyDonee) {
        const auto from = DoneeTexts(ASource);
        const auto to = DoneeTexts(ATarget);
        for (size_t i = 0; i < from.size(); ++i)
            CopyText(from[i], to[i]);
    }
    // The spouse's own return keeps the amounts in its first column, hence kdPod on the source
    // side and kdMal on the target side. The taxpayer's column of the target is not a target of
    // this copy.
    CopyNodeViaXML(ASource->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdPod),
                   ATarget->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdMal), ADoc);
    // The flag is set whether or not the donee texts were copied.
    ATarget->IstnialPrzedKonwersjaDlaMalzonka = true;
}

bool IsChildEmpty(TChild* AEntry) {
    return AEntry->Nazwisko->Value().empty() && AEntry->PESEL->StoredValueText().empty() &&
           AEntry->Imie->Value().empty() && AEntry->DataUr->Empty();
}

// Two empty entries are equal here as well, so a caller that looks for a real match has to rule
// them out with IsChildEmpty.
bool IsSameChild(TChild* A, TChild* B) {
    return A->Nazwisko->Value() == B->Nazwisko->Value() &&
           A->PESEL->StoredValueText() == B->PESEL->StoredValueText() &&
           A->Imie->Value() == B->Imie->Value() &&
           A->DataUr->StoredValueText() == B->DataUr->StoredValueText();
}

// Works like CopyDonation: identity on request, the relief from the first column into the spouse
// column, then the flag.
void CopyChild(TChild* ASource, TChild* ATarget, bool ACopyIdentity, pugi::xml_document& ADoc) {
    if (ACopyIdentity) {
        CopyValue(ASource->Nazwisko, ATarget->Nazwisko);
        CopyValue(ASource->PESEL, ATarget->PESEL);
        CopyValue(ASource->Imie, ATarget->Imie);
        CopyValue(ASource->DataUr, ATarget->DataUr);
    }
    CopyNodeViaXML(ASource->OdliczeniePIT->GetOdliczeniePIT(kdPod),
                   ATarget->OdliczeniePIT->GetOdliczeniePIT(kdMal), ADoc);
    ATarget->IstnialPrzedKonwersjaDlaMalzonka = true;
}

bool DonationConcernsPerson(TDonation* ASection, TKogoDane APerson) {
    auto* amounts = ASection->KwotaDarowiznyMalzonkow;
    if (!amounts->KwotaDarowiznyOsoby(APerson)->DeepEmpty())
        return true;
    // A donee without amounts in either column would otherwise belong to nobody, so the taxpayer
    // takes it. With an amount of the spouse alone, the answer is false for kdPod and true for
    // kdMal; with amounts of both, each person gets the section.
    return APerson == kdPod && DoneeGiven(ASection) &&
           amounts->KwotaDarowiznyOsoby(kdMal)->DeepEmpty();
}

bool ChildConcernsPerson(TChild* AEntry, TKogoDane APerson) {
    auto* relief = AEntry->OdliczeniePIT;
    if (ChildReliefClaimed(relief->OdliczeniePITOsoby(APerson)))
        return true;
    // The same fallback as for donations: a child entered by name with no relief claimed goes to
    // the taxpayer and not to the spouse.
    return APerson == kdPod && ChildIdentityGiven(AEntry) &&
           !ChildReliefClaimed(relief->OdliczeniePITOsoby(kdMal));
}

void CopyDonationForPerson(TDonation* ASource, TDonation* ATarget, TKogoDane APerson,
                           pugi::xml_document& ADoc) {
    const auto from = DoneeTexts(ASource);
    const auto to = DoneeTexts(ATarget);
    for (size_t i = 0; i < from.size(); ++i)
        CopyText(from[i], to[i]);
    // The target column is kdPod for either person, since each is the first person on their own
    // return.
    CopyNodeViaXML(ASource->KwotaDarowiznyMalzonkow->KwotaDarowiznyOsoby(APerson),
                   ATarget->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdPod), ADoc);
}

void CopyChildForPerson(TChild* ASource, TChild* ATarget, TKogoDane APerson,
                        pugi::xml_document& ADoc) {
    CopyValue(ASource->Nazwisko, ATarget->Nazwisko);
    CopyValue(ASource->PESEL, ATarget->PESEL);
    CopyValue(ASource->Imie, ATarget->Imie);
    CopyValue(ASource->DataUr, ATarget->DataUr);
    CopyNodeViaXML(ASource->OdliczeniePIT->OdliczeniePITOsoby(APerson),
                   ATarget->OdliczeniePIT->GetOdliczeniePIT(kdPod), ADoc);
}

// The roles are turned to suit the new owner. For kdMal, the spouse's column of the joint annex
// fills column 1 and the taxpayer's fills the spouse column; for kdPod the columns stay where they
// were.
void CopyPITOHeaderForPerson(pito::TPITO* ANew, pito::TPITO* AJoint, TKogoDane APerson,
                             bool AFirstAnnex, pugi::xml_document& ADoc) {
    const TKogoDane other = APerson == kdPod ? kdMal : kdPod;
    TFormNode* jointIdent = FindByClass(AJoint, u"TPITO_DaneIdentyfikacyjneMalzonkow");
    TFormNode* newIdent = FindByClass(ANew, u"TPITO_DaneIdentyfikacyjneMalzonkow");
    if (!AFirstAnnex) {
        for (auto [from, to] : {std::pair{APerson, kdPod}, std::pair{other, kdMal}}) {
            auto* f = dynamic_cast<TCustomDaneIdentyfikacyjneOsobyFizycznej*>(
                KolumnaOsoby(jointIdent, from));
            auto* t =
                dynamic_cast<TCustomDaneIdentyfikacyjneOsobyFizycznej*>(Kolumna(newIdent, to));
            if (f && t)
                CopyNodeViaXML(f->NrIdent, t->NrIdent, ADoc);
        }
        return;
    }
    CopyNodeViaXML(KolumnaOsoby(jointIdent, APerson), Kolumna(newIdent, kdPod), ADoc);
    CopyNodeViaXML(KolumnaOsoby(jointIdent, other), Kolumna(newIdent, kdMal), ADoc);
    // Deductions are taken for the person alone; unlike the identification above, the other
    // person's column is not copied.
    for (std::u16string_view cls :
         {u"TOdliczeniaOdDochoduMalzonkow", u"TOdliczeniaOdPodatkuMalzonkow"})
        CopyNodeViaXML(KolumnaOsoby(FindByClass(AJoint, cls), APerson),
                       Kolumna(FindByClass(ANew, cls), kdPod), ADoc);
    if (AJoint->OdliczeniaOdPodatku && ANew->OdliczeniaOdPodatku) {
        auto* jp1 = AJoint->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
        auto* np1 = ANew->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
        if (jp1 && np1)
            CopyNodeViaXML(APerson == kdPod ? static_cast<TFormNode*>(jp1->Pod) : jp1->Mal,
                           np1->Pod, ADoc);
        auto* jp3 = AJoint->OdliczeniaOdPodatku->pp3UlgaNaDzieci;
        auto* np3 = ANew->OdliczeniaOdPodatku->pp3UlgaNaDzieci;
        if (jp3 && np3)
            CopyNodeViaXML(APerson == kdPod ? static_cast<TFormNode*>(jp3->Pod) : jp3->Mal,
                           np3->Pod, ADoc);
    }
    // A description goes with the person whose "other reliefs" it explains; the taxpayer takes
    // it also when neither person claims any.
    auto describes = [&](std::u16string_view section, std::u16string_view amount, TKogoDane k) {
        TFormNode* column = KolumnaOsoby(FindByClass(AJoint, section), k);
        TFormNode* field = FindByClass(column, amount);
        return field && !field->Empty();
    };
    struct TOpis {
        std::u16string_view Section, Amount;
        TPFTekst *From, *To;
    };
    // A missing part for tax deductions gives a null field here, which CopyText passes over.
    const TOpis opisy[] = {
        {u"TOdliczeniaOdDochoduMalzonkow", u"TPITO_pp1InneUlgiOdDochodu",
         AJoint->InneUlgiOdDochodu_opis, ANew->InneUlgiOdDochodu_opis},
        {u"TOdliczeniaOdPodatkuMalzonkow", u"TPITO_pp1InneUlgiOdPodatku",
         AJoint->OdliczeniaOdPodatku ? AJoint->OdliczeniaOdPodatku->InneUlgiOdPodatku_opis
                                     : nullptr,
         ANew->OdliczeniaOdPodatku ? ANew->OdliczeniaOdPodatku->InneUlgiOdPodatku_opis : nullptr}};
    // When both persons claim other reliefs, each receives the full joint description. When the
    // spouse alone does, the taxpayer's annex gets none.
    for (const TOpis& o : opisy) {
        const bool own = describes(o.Section, o.Amount, APerson);
        const bool none = !own && !describes(o.Section, o.Amount, other);
        if (own || (APerson == kdPod && none))
            CopyText(o.From, o.To);
    }
}

// Whole texts are compared: "Ulga A" with "ulga a" stays "Ulga A", and with "Ulga B" becomes "Ulga
// A, Ulga B". Merging "Ulga B" into that result again would append it a second time, so a pair
// should be merged once.
std::u16string MergedDescription(const std::u16string& AJoint, const std::u16string& ASpouse) {
    if (ASpouse.empty() || UpperAZ(AJoint) == UpperAZ(ASpouse))
        return AJoint;
    if (AJoint.empty())
        return ASpouse;
    return AJoint + u", " + ASpouse;
}

void MergeDescriptionField(TPFTekst* AJoint, TPFTekst* ASpouse) {
    if (!AJoint || !ASpouse)
        return;
    const std::u16string merged = MergedDescription(AJoint->Value(), ASpouse->Value());
    if (merged != AJoint->Value())
        AJoint->SetValue(merged);
}

} // namespace vimo::settlement
