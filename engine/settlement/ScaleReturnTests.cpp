// Which return each spouse gets when a joint return is split.

#include "engine/settlement/KonwerterZestawu.h"

#include "engine/core/FormStructure.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/settlement/NodeCopy.h"
#include "engine/settlement/ScaleReturnParts.h"
#include "engine/transfer/CalcForms.h"

#include <initializer_list>

namespace vimo::settlement {

using transfer::FormKind;

namespace {

// The whole column of one person counts here: one filled field anywhere in it is enough. Use it
// for sections where no field needs to be told apart from the rest.
bool ColumnHasData(TPITSkala* J, std::u16string_view ASection, TKogoDane P) {
    return NodeHasUserData(KolumnaOsoby(Part(J, ASection), P));
}

// Fields of the person's column of a section, found by class.
bool FieldsHaveData(TPITSkala* J, std::u16string_view ASection, TKogoDane P,
                    std::initializer_list<std::u16string_view> AFields) {
    // A return without this section or without the person's column gives false, so an absent part
    // reads as "no data", not as an error.
    TFormNode* column = KolumnaOsoby(Part(J, ASection), P);
    if (!column)
        return false;
    // Stops at the first listed field that holds user data. Data in other fields of the same
    // column is ignored, which is why callers name the deciding fields one by one.
    for (std::u16string_view f : AFields)
        if (NodeHasUserData(FindByClass(column, f)))
            return true;
    return false;
}

// Having an annex is what counts, not what is in it: a list with one empty annex already gives
// true, and a missing list is passed over like an empty one.
bool HasAnnexOfPerson(TPITSkala* J, TKogoDane P, std::initializer_list<FormKind> AKinds) {
    for (FormKind k : AKinds)
        if (TFormulDataList* l = transfer::CalcAnnexList(J, k, P); l && l->Count() > 0)
            return true;
    return false;
}

} // namespace

// Tells whether this person's part of the joint return holds something that calls for a PIT-36.
// The tests are joined by "or" and stop at the first hit, so their order affects only the cost,
// not the answer.
bool TKonwerterZestawu::PersonNeedsPIT36(TPITSkala* J, TKogoDane P) {
    if (!J)
        return false;
    // Two kinds of test are mixed on purpose. Some sections decide as a whole through
    // ColumnHasData. Others, such as TDochodyStosunekPracyMalzonkow, decide only through the
    // listed fields: a column filled solely in fields outside its list adds nothing here, though
    // PersonHasScaleReturnData would accept the same column. Swapping one kind for the other
    // changes which return a spouse gets.
    return ColumnHasData(J, u"TDodatkoweInformacjeMalzonkow", P) ||
           FieldsHaveData(J, u"TDochodyStosunekPracyMalzonkow", P,
                          {u"TPIT36_ppPrzychSPZagr", u"TPIT36_ppPrzychSP50ProcKosztyZagr",
                           u"TPIT36_ppKosztySPKwZagr", u"TPIT36_ppKosztySPAutorskieZagr",
                           u"TPIT36_ppKosztySP50ProcZagr"}) ||
           ColumnHasData(J, u"TPIT36_DGMalzonkow", P) ||
           ColumnHasData(J, u"TPIT36_DSPRMalzonkow", P) ||
           FieldsHaveData(
               J, u"TPIT36PIT37_DzialOsobMalzonkow", P,
               {u"TPIT36_ppZagrPrzychDzialOsob", u"TPIT36_ppKosztyDzialOsob_Art13Pkt5",
                u"TPIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr", u"TPIT36_ppKosztyDzialOsob_Art13Pkt7",
                u"TPIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr", u"TPIT36_ppKosztyDzialOsob_Art13Pkt9",
                u"TPIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr",
                u"TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr"}) ||
           ColumnHasData(J, u"TPIT36_NajemMalzonkow", P) ||
           FieldsHaveData(J, u"TPIT36PIT37_PrawaMalzonkow", P,
                          {u"TPIT36_ppZagrPrzychPrawa50ProcKoszty", u"TPIT36_ppZagrPrzychPrawa",
                           u"TPIT36_ppZagrKosztyPrawa50Proc", u"TPIT36_ppZagrKosztyPrawa"}) ||
           FieldsHaveData(J, u"TPIT36PIT37_InneZrodlaMalzonkow", P,
                          {u"TPIT36_ppE1PrzychInneZrodla", u"TPIT36_ppE2PrzychInneZrodla",
                           u"TPIT36_ppZagrPrzychInneZrodla", u"TPIT36_ppZagrKosztyInneZrodla",
                           u"TPIT36_DochodPozostaleInneZrodla"}) ||
           ColumnHasData(J, u"TPIT36_DochodMaloletnichDzieciMalzonkow", P) ||
           FieldsHaveData(J, u"TOdliczeniaOdDochoduStratMalzonkow", P,
                          {u"TPIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a",
                           u"TPIT36_StratyZLatUbieglych"}) ||
           FieldsHaveData(J, u"TPIT36_StratyZLatUbieglychOpisMalzonkow", P,
                          {u"TPIT36_ppStratyZLatUbieglychOpis"}) ||
           FieldsHaveData(J, u"TOdliczeniaOdDochoduMalzonkow", P,
                          {u"TPIT36_DodatkowaObnizkaDochod", u"TPIT36_DochodZwolnionyOdPodatku",
                           u"TPIT36_ppOdsetkiOdKredytu",
                           u"TPIT36_ppWydatkiMieszkDoOdliczOdDochodu"}) ||
           ColumnHasData(J, u"TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow", P) ||
           ColumnHasData(J, u"TPIT36_KwotaDoZaplatyMalzonkow", P) ||
           ColumnHasData(J, u"TPIT36_ZryczPodDochArt44Ust1bMalzonkow", P) ||
           ColumnHasData(J, u"TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow", P) ||
           ColumnHasData(J, u"TPIT36_NalezneZalArt44Ust1Malzonkow", P) ||
           ColumnHasData(J, u"TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow", P) ||
           HasAnnexOfPerson(J, P,
                            {FormKind::PITB, FormKind::PITM, FormKind::PITZG, FormKind::SPRMT,
                             FormKind::PITZ, FormKind::SSER, FormKind::PITDS});
}

// Asks a wider question of six sections that PersonNeedsPIT36 reads field by field: here data
// anywhere in the person's column is enough. The two answers are independent, because each method
// also looks at places the other does not, so true from one must not be taken as true from the
// other.
bool TKonwerterZestawu::PersonHasScaleReturnData(TPITSkala* J, TKogoDane P) {
    if (!J)
        return false;
    for (std::u16string_view s :
         {u"TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow",
          u"TDochodyStosunekPracyMalzonkow", u"TPIT36PIT37_EmerMalzonkow",
          u"TPIT36PIT37_DzialOsobMalzonkow", u"TPIT36PIT37_PrawaMalzonkow",
          u"TPIT36PIT37_InneZrodlaMalzonkow", u"TOdliczeniaOdDochoduStratMalzonkow",
          u"TOdliczeniaOdDochoduMalzonkow", u"TPIT36_OdliczeniaOdPodatkuMalzonkow",
          u"TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow"})
        if (ColumnHasData(J, s, P))
            return true;
    // Reached only when none of the sections above has data for the person. PITDS counts in
    // PersonNeedsPIT36 but not here, so a person with nothing but that annex gets true there and
    // false here.
    return HasAnnexOfPerson(J, P,
                            {FormKind::PITB, FormKind::PITM, FormKind::PITZG, FormKind::SPRMT,
                             FormKind::PITZ, FormKind::SSER});
}

} // namespace vimo::settlement
