/*
 * Copies the parts of a PIT-36 or PIT-37 scale return that belong to one person, and provides the
 * tables and lookups by which parts are found under their class names. Part makes the deferred
 * parts before it searches, and the section copies rely on it so that both returns have the nodes
 * to copy between. Data shared by the whole return is copied section by section, personal data
 * column by column, and annexes one at a time into the transfer form. The two tables name single
 * fields and two-person sections, and SingleColumnField turns a row of the first into the actual
 * field.
 */
#include "engine/settlement/ScaleReturnParts.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/NodeCast.h"
#include "engine/core/PersonNodes.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/settlement/NodeCopy.h"
#include "engine/transfer/CalcForms.h"
#include "engine/transfer/FormWrappers.h"

namespace vimo::settlement {

using transfer::FormKind;

// A null return, or one without the PITSkala_CzymJestem part, counts as not being a PIT-36.
bool IsPIT36(TPITSkala* AReturn) {
    return AReturn && AReturn->PITSkala_CzymJestem &&
           AReturn->PITSkala_CzymJestem->JestemPIT36->Value();
}

// The lookup changes the return, because it makes the deferred parts first. A direct FindByClass
// on a return whose parts were not yet made could miss a section that this method finds.
TFormNode* Part(TPITSkala* AReturn, std::u16string_view AClassName) {
    // A conversion copies every part, also those a PIT-37 made only when needed.
    if (AReturn)
        AReturn->UtworzOdlozoneCzesci();
    return FindByClass(AReturn, AClassName);
}

// The source column is chosen by person and the target column separately, so one person's data can
// be placed in the other column. If either column is missing, nothing is copied and nothing is
// reported.
void CopyPersonColumn(TFormNode* ASource, TKogoDane APerson, TFormNode* ATarget, TKogoDane AColumn,
                      pugi::xml_document& ADoc) {
    TFormulKogoData* from = KolumnaOsoby(ASource, APerson);
    TFormulKogoData* to = Kolumna(ATarget, AColumn);
    if (from && to)
        CopyNodeViaXML(from, to, ADoc);
}

// ACompact decides the positions. For a list holding a taxpayer's, a spouse's and again a
// taxpayer's annex, copied for kdPod into an empty target, compact copying uses positions 0 and 1,
// while the other way keeps the list indexes 0 and 2.
void CopyOwnAnnexesAtPosition(TPITSkala* ASource, FormKind AKind, TKogoDane APerson,
                              transfer::TDataTransferPITForm* ATarget, pugi::xml_document& ADoc,
                              bool ACompact) {
    TFormulDataList* list = transfer::CalcAnnexList(ASource, AKind, APerson);
    if (!list || !ATarget)
        return;
    // Compact numbering starts behind the annexes the target already has: with two present, the
    // first copy goes to position 2 and does not overwrite them.
    int32_t next = ATarget->annexCount(AKind, -1);
    for (int32_t j = 0; j < list->Count(); ++j) {
        auto* annex = dynamic_cast<TCustomZalacznikKogoData*>(list->GetItem(j));
        // The list may hold annexes of the other person, so the owner is tested for each item.
        if (!annex || annex->KogoDane() != APerson)
            continue;
        // The compact position is used up before the target is obtained, so an annex whose target
        // cannot be had still leaves its number taken.
        const int32_t position = ACompact ? next++ : j;
        transfer::TDataTransferForm_* target = ATarget->annex(AKind, -1, position, true);
        if (target && target->calc())
            CopyNodeViaXML(annex, target->calc(), ADoc);
    }
}

// The column itself stays and its identifying fields are emptied one by one; an annex, column or
// field that is missing is passed over.
void EmptySpouseIdentification(pito::TPITO* AAnnex) {
    if (!AAnnex)
        return;
    TCustomDaneIdentyfikacyjneOsobyFizycznej* spouse = AAnnex->GetDaneIdentyfikacyjne(kdMal);
    if (!spouse)
        return;
    for (TFormNode* n :
         {static_cast<TFormNode*>(spouse->NrIdent), static_cast<TFormNode*>(spouse->DataUrodzenia),
          static_cast<TFormNode*>(spouse->Nazwisko), static_cast<TFormNode*>(spouse->PierwszeImie)})
        if (n)
            n->SetDeepEmpty(true);
}

// Both returns must exist, since their members are read directly. The two switches cover the
// places where callers differ: ARefundEmptied clears one refund field after copying, and AAdvances
// adds the sum of advances paid.
void CopyOwnSections(TPITSkala* S, TPITSkala* T, pugi::xml_document& D, bool ARefundEmptied,
                     bool AAdvances) {
    // Copies a section with everything the node copy carries, for data that is not split by
    // person.
    auto whole = [&](std::u16string_view cls) { CopyNodeViaXML(Part(S, cls), Part(T, cls), D); };
    // Copies the taxpayer's column into the same column of the target; the spouse's column of the
    // section is not copied by this helper.
    auto own = [&](std::u16string_view cls) {
        CopyPersonColumn(Part(S, cls), kdPod, Part(T, cls), kdPod, D);
    };
    CopyPersonColumn(S->DaneIdentyfikacyjneOsobyFizycznej, kdPod,
                     T->DaneIdentyfikacyjneOsobyFizycznej, kdPod, D);
    // These sections describe the return as a whole and not one person, so they are copied as
    // complete nodes.
    CopyNodeViaXML(Part(S, u"TPITSkala_Rok"), Part(T, u"TPITSkala_Rok"), D);
    CopyNodeViaXML(S->PIT36PIT37_SposOpodatkowania, T->PIT36PIT37_SposOpodatkowania, D);
    CopyPersonColumn(S->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, kdPod,
                     T->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, kdPod, D);
    CopyNodeViaXML(Part(S, u"TPITSkalaUrzadSkarbowy"), Part(T, u"TPITSkalaUrzadSkarbowy"), D);
    CopyNodeViaXML(Part(S, u"TPITSkala_CelZlozenia"), Part(T, u"TPITSkala_CelZlozenia"), D);
    for (std::u16string_view cls :
         {u"TDodatkoweInformacjeMalzonkow", u"TDochodyStosunekPracyMalzonkow",
          u"TPIT36PIT37_EmerMalzonkow", u"TPIT36_DGMalzonkow", u"TPIT36_DSPRMalzonkow",
          u"TPIT36PIT37_DzialOsobMalzonkow", u"TPIT36_NajemMalzonkow",
          u"TPIT36PIT37_PrawaMalzonkow", u"TPIT36_OdplatZbycInnychRzeczyMalzonkow",
          u"TPIT36PIT37_InneZrodlaMalzonkow", u"TPIT36_DochodMaloletnichDzieciMalzonkow",
          u"TOdliczeniaOdDochoduStratMalzonkow", u"TPIT36_StratyZLatUbieglychOpisMalzonkow"})
        own(cls);
    // From here sections of the return alternate with their two-person counterparts: the first
    // kind is copied whole, the second by the taxpayer's column.
    whole(u"TOdliczeniaOdDochodu");
    own(u"TOdliczeniaOdDochoduMalzonkow");
    own(u"TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow");
    whole(u"TObliczeniePodatku");
    own(u"TObliczeniePodatkuMalzonkow");
    whole(u"TPIT36_OdliczeniaOdPodatku");
    own(u"TPIT36_OdliczeniaOdPodatkuMalzonkow");
    whole(u"TPIT36_ObliczenieZobowiazaniaPodatkowego");
    whole(u"TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci");
    // This has to come after the refund section was copied above, because the field belongs to
    // that section and an earlier clearing would be undone by the copy.
    if (ARefundEmptied)
        if (TFormNode* refund = Part(T, u"TPIT36PIT37_ppPrzyslugKwRoznicy"))
            refund->SetDeepEmpty(true);
    // From this section the sum of advances is the one field taken. Its other amounts, such as the
    // overpayment, are not copied here.
    if (AAdvances)
        CopyNodeViaXML(
            FindByClass(Part(S, u"TPIT36_KwDoZaplaty"), u"TPIT36_SumaWplaconychZaliczek"),
            FindByClass(Part(T, u"TPIT36_KwDoZaplaty"), u"TPIT36_SumaWplaconychZaliczek"), D);
    for (std::u16string_view cls :
         {u"TPIT36_KwotaDoZaplatyMalzonkow", u"TPIT36_ZryczPodDochArt44Ust1bMalzonkow",
          u"TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow", u"TPIT36_NalezneZalArt44Ust1Malzonkow",
          u"TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow"})
        own(cls);
    CopyNodeViaXML(S->PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c,
                   T->PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c, D);
    CopyNodeViaXML(Part(S, u"TOPP"), Part(T, u"TOPP"), D);
    for (std::u16string_view cls :
         {u"TPIT36_IloscPITB", u"TPIT36PIT37_IloscPITD", u"TPIT36PIT37_IloscPIT2K",
          u"TPIT36_IloscPITM", u"TPIT36PIT37_IloscPITO", u"TPIT36_IloscPITZG", u"TPIT36_IloscPITZ",
          u"TPIT36_IloscSSER", u"TPIT36_IloscSprOUstalaniuCeny",
          u"TPIT36PIT37_CertyfikatRezydencji", u"TPIT36PIT37_ZalacznikPITDDolacza",
          u"TPIT36PIT37_KodFormularzaDlaPITD", u"TPIT36PIT37_InforOZalacznikachDaneMalzonka"})
        whole(cls);
}

// Each row names a section and a field class inside it; an empty section name means that the field
// is looked for from the return itself. The table is built on the first call and shared
// afterwards, and its names are views of string literals.
const std::vector<TSingleColumnField>& SingleColumnFields() {
    static const std::vector<TSingleColumnField> fields = {
        {u"TOdliczeniaOdDochodu", u"TPIT36PIT37_OdsetkiOdKredytu", true, true},
        {u"TOdliczeniaOdDochodu", u"TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu", true, true},
        {u"TOdliczeniaOdDochodu", u"TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu", true, true},
        {u"TOdliczeniaOdDochodu", u"TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych", true,
         true},
        {u"TOdliczeniaOdDochodu", u"TPIT37_DochodPoOdliczeniach", true, true},
        {u"TObliczeniePodatku", u"TPIT36_DochodDoOpodatkowania", true, true},
        {u"TObliczeniePodatku", u"TPIT36PIT37_PodstawaObliczeniaPodatku", true, true},
        {u"TObliczeniePodatku", u"TPIT36PIT37_ObliczonyPodatek", true, true},
        {u"TObliczeniePodatku", u"TPIT36PIT37_DoliczeniaDoPodatku", true, true},
        {u"TObliczeniePodatku", u"TPIT36PIT37_Podatek", true, true},
        {u"TPIT36_OdliczeniaOdPodatku", u"TPIT37_PodatekPoOdliczeniach", false, true},
        {u"TPIT36_OdliczeniaOdPodatku", u"TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku", true, true},
        {u"TPIT36_OdliczeniaOdPodatku", u"TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat", true,
         true},
        {u"TPIT36_OdliczeniaOdPodatku",
         u"TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych", true, true},
        {u"TPIT36_ObliczenieZobowiazaniaPodatkowego", u"TPIT36_PodatekPoOdliczeniach", true, false},
        {u"TPIT36_ObliczenieZobowiazaniaPodatkowego", u"TPIT36PIT37_PodatekNalezny", true, true},
        {u"TPIT36_ObliczenieZobowiazaniaPodatkowego", u"TPIT36PIT37_SumaNaleznychZaliczek", true,
         true},
        {u"TPIT36_ObliczenieZobowiazaniaPodatkowego", u"TPIT36_RoznicaPomPodatkiemASumaZalNal",
         true, false},
        {u"TPIT36_ObliczenieZobowiazaniaPodatkowego", u"TPIT36_RoznicaPomSumaZalNalAPodatkiem",
         true, false},
        {u"TPIT36_ObliczenieZobowiazaniaPodatkowego", u"TPIT37_KwotaDoZaplaty", false, true},
        {u"TPIT36_ObliczenieZobowiazaniaPodatkowego", u"TPIT37_Nadplata", false, true},
        {u"TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci", u"TPIT36PIT37_PrzyslugKwRoznicy", true, true},
        {u"TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci", u"TPIT36PIT37_ppPrzyslugKwRoznicy", true,
         true},
        {u"TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci", u"TPIT37_LacznaKwZwrotu", false, true},
        {u"TPIT36_KwDoZaplaty", u"TPIT36_SumaWplaconychZaliczek", true, false},
        {u"TPIT36_KwDoZaplaty", u"TPIT36_KwotaDoZaplaty", true, false},
        {u"TPIT36_KwDoZaplaty", u"TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy", true, false},
        {u"TPIT36_KwDoZaplaty", u"TPIT36_Nadplata", true, false},
        {u"TPIT36_KwDoZaplaty", u"TPIT36_LacznaKwZwrotu", true, false},
        {u"", u"TPIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c", true, true},
    };
    return fields;
}

// Finds the field of one table row, or null when the section or the field is missing. A row with a
// section name goes through Part and may make deferred parts; a row without one searches the
// return as it stands.
TPoleFormularza* SingleColumnField(TPITSkala* AReturn, const TSingleColumnField& AField) {
    TFormNode* section = AField.Section.empty() ? AReturn : Part(AReturn, AField.Section);
    if (!section)
        return nullptr;
    // The two-person parts of a section hold fields of the same classes: only the section's
    // own fields count.
    for (int32_t i = 0; i < section->ChildCount(); ++i) {
        TFormNode* c = section->GetChilds(i);
        // A child that is a person's column is left out with everything below it. Otherwise a
        // search for a field class could stop at one person's amount and return it as the amount
        // of the whole section.
        if (NodeCast<TFormulKogoData>(c))
            continue;
        // The first hit ends the search, even if the node found is not a form field and the cast
        // gives null.
        if (TFormNode* f = FindByClass(c, AField.Field))
            return NodeCast<TPoleFormularza>(f);
    }
    return nullptr;
}

// Contains every section that CopyOwnSections copies by column, and in addition the two-person
// section of the child relief refund. A new two-person section usually has to be considered in
// both places, since neither list is derived from the other.
const std::vector<std::u16string_view>& JoinedPersonSections() {
    static const std::vector<std::u16string_view> sections = {
        u"TDodatkoweInformacjeMalzonkow",
        u"TDochodyStosunekPracyMalzonkow",
        u"TPIT36PIT37_EmerMalzonkow",
        u"TPIT36_DGMalzonkow",
        u"TPIT36_DSPRMalzonkow",
        u"TPIT36PIT37_DzialOsobMalzonkow",
        u"TPIT36_NajemMalzonkow",
        u"TPIT36PIT37_PrawaMalzonkow",
        u"TPIT36_OdplatZbycInnychRzeczyMalzonkow",
        u"TPIT36PIT37_InneZrodlaMalzonkow",
        u"TPIT36_DochodMaloletnichDzieciMalzonkow",
        u"TOdliczeniaOdDochoduStratMalzonkow",
        u"TOdliczeniaOdDochoduMalzonkow",
        u"TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow",
        u"TObliczeniePodatkuMalzonkow",
        u"TPIT36_OdliczeniaOdPodatkuMalzonkow",
        u"TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow",
        u"TPIT36_KwotaDoZaplatyMalzonkow",
        u"TPIT36_ZryczPodDochArt44Ust1bMalzonkow",
        u"TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow",
        u"TPIT36_NalezneZalArt44Ust1Malzonkow",
        u"TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow",
        u"TPIT36_StratyZLatUbieglychOpisMalzonkow",
    };
    return sections;
}

} // namespace vimo::settlement
