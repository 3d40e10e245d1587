/*
 * Implements the common behaviour of the PIT-36 and PIT-37 returns, with their differences passed
 * in as a record of field numbers and names. The way of taxation steers most of it: field 6
 * decides which boxes can be edited and which spouse fields are linked, while flags read from the
 * engine form decide the navigation order. The module spec holds callbacks that answer by field
 * number, and one of them names the function that copies the taxpayer's address to the spouse.
 */
#include "desktop/calc/modules/ScaleReturn.h"

#include "base/program/UiServices.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/engine/OPPDesignation.h"
#include "desktop/calc/modules/OutsideLinks.h"
#include "platform/Bstr.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

// The values are matched to the members of TScaleReturnFields by position. Many neighbours share
// the type uint16_t, so two swapped numbers would still compile. Here 362 is taxOffice2, 329 to
// 331 are oppKRS, oppAmount and oppPurpose, and 1329 and 1330 are oppName and oppFurther.
const TScaleReturnFields kPIT36Fields{
    u"PIT36_23", u"PIT36", rp_PIT36,           362, 329, 330, 331, 1329, 1330, 348,
    349,         350,      u"CzyAdresMalzonka"};
const TScaleReturnFields kPIT37Fields{u"PIT37_23",
                                      u"PIT37",
                                      rp_PIT37,
                                      249,
                                      137,
                                      138,
                                      139,
                                      1137,
                                      1138,
                                      148,
                                      149,
                                      150,
                                      u"CzyAdresMalzonkaPIT37"};

namespace {

// Boxes 2 and 3 of field 6 stand for taxation together with the spouse.
bool jointTaxation(TPITFormulCalc* calc) {
    return calc->Tak(6, {2, 3});
}

// Both ends are included, so range(11, 23) gives 13 numbers; from greater than to gives an empty
// list.
std::vector<int32_t> range(int32_t from, int32_t to) {
    std::vector<int32_t> r;
    for (int32_t i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

// Under joint taxation the text of field 6 is first written to the engine item, then the edit
// flags of the boxes are set. Without field 6 nothing happens.
void setWayOfTaxationEditable(TPITFormulCalc* calc) {
    TFormulField* f6 = calc->GetDajPole(6);
    if (!f6)
        return;
    const bool joint = jointTaxation(calc);
    if (joint) {
        auto* v = dynamic_cast<TPolaFormulVimoCalc*>(calc);
        if (IDataTransferForm* form = v ? v->MainForm() : nullptr) {
            auto skala = ComPtr<IDataTransferForm>(form).query<IDataTransferPITSkala>(
                IID_IDataTransferPITSkala);
            if (skala) {
                BstrHolder symbol(std::u16string_view(u"6"));
                // attach takes over the reference that FindItem returns, so the item is released
                // at the end of this block.
                if (auto item = ComPtr<IDataTransferItem>::attach(skala->FindItem(symbol.get()))) {
                    // The text is read before the reading lock is let go, and the lock is let go
                    // before the engine item is written.
                    BstrHolder text(calc->GetTekst(6));
                    v->LetReadingLockGo();
                    item->SetAsText(text.get());
                }
            }
        }
    }
    // The boxes of the way of taxation hang on their group.
    TFormulField* group = f6->BitsField() ? f6->BitsField() : f6;
    for (int32_t i = 0; i < group->BoolFieldCount(); ++i) {
        TFormulField* b = group->BoolField(i);
        // Joint taxation opens boxes 2 and 3 and locks the rest; otherwise all boxes of the group
        // are locked.
        b->SetNoEdit(!(joint && (b->SubSymbol() == u"2" || b->SubSymbol() == u"3")));
    }
}

} // namespace

ComPtr<IDataTransferForm> ScaleReturnMainForm(TPolaFormulVimoCalc* calc, IDataTransferSet* zestaw,
                                              const TScaleReturnFields& f) {
    if (!zestaw)
        return {};
    return AsForm(zestaw->GetPITSkala(KogoOfAlias(calc, f.symbol), 1, f.kind));
}

// Rebuilds the links from the present alias and way of taxation. Old links are cleared first, so a
// repeated call does not pile them up.
void ScaleReturnLinks(TPITFormulCalc* calc, const TScaleReturnFields& f) {
    if (calc->JestPole(6))
        setWayOfTaxationEditable(calc);
    calc->ClearLinks();
    if (AliasIs(calc, f.symbol)) {
        calc->AddLinksEx(std::vector<int32_t>{1}, u"1", {u"NIP_PESEL"}, true);
        calc->AddLinks(std::vector<int32_t>{9}, u"1");
        calc->AddLinks(range(11, 23), u"1");
        // On a joint return the second person's block is linked too: field 2 and fields 24 to 36,
        // the same 13 positions as 11 to 23 moved by 13.
        if (!calc->CzyJestAlias(u"PIT36_23_M") && !calc->CzyJestAlias(u"PIT37_23_M") &&
            jointTaxation(calc)) {
            calc->AddLinksEx(std::vector<int32_t>{2}, u"2", {u"NIP_PESEL"}, true);
            calc->AddLinks(range(24, 36), u"2");
        }
    } else {
        // Under another alias the first block, with the same field numbers, is linked to "2" in
        // place of "1".
        calc->AddLinksEx(std::vector<int32_t>{1}, u"2", {u"NIP_PESEL"}, true);
        calc->AddLinks(std::vector<int32_t>{9}, u"2");
        calc->AddLinks(range(11, 23), u"2");
    }
    if (TFormulField* id = calc->GetDajPole(f.nipPeselLink))
        id->LinkSymbols = u"NIP_PESEL";
}

// Reduces the engine's logical items to three flags. J and Z are never both true, and with a
// deceased spouse alone both are false.
TTaxationWay ReadTaxationWay(IDataTransferForm* form, std::u16string_view engineRoot) {
    const std::u16string root(engineRoot);
    const std::u16string way = root + u".PIT36PIT37.PIT36PIT37_SposOpodatkowania.";
    const bool i =
        TPolaFormulVimoCalc::GetBoolByAnalytic(form, way + u"OpodatkowIndywidualne.Logiczny");
    // The single parent item is read only when individual taxation is not set, so the individual
    // way wins if both are.
    const bool s = !i && TPolaFormulVimoCalc::GetBoolByAnalytic(
                             form, way + u"OpodatkowJakoOsSamotnieWychowDzieci.Logiczny");
    const bool m = TPolaFormulVimoCalc::GetBoolByAnalytic(
        form, way + u"OpodatkowWspolnieZMalzonkiemZmarlym.Logiczny");
    TTaxationWay w;
    w.J = i || s;
    w.Z = !i && !m && !s;
    w.D = TPolaFormulVimoCalc::GetBoolByAnalytic(
        form, root + u".PIT36PIT37.PIT36PIT37_ZalacznikPITDDolacza.Malzonek.Logiczny");
    return w;
}

// Appends the keys in walking order, so the order of the add calls matters. J chooses between the
// short and the long variant, Z and D each add one key. For PIT-37, J alone gives 8 keys and Z
// alone gives 10.
void ScaleReturnFieldsOrder(const TTaxationWay& w, const TScaleReturnFields& f,
                            std::vector<std::u16string>& list) {
    auto add = [&list](std::u16string_view key) { list.emplace_back(key); };
    if (f.kind == rp_PIT37) {
        add(w.J ? u"06FBC973-6BC1-4222-85E3-D0E2F31454E6"
                : u"608C0E18-FFD4-4a58-887A-AB630D00F8AE");
        add(u"87533F53-B5AA-49f5-9931-C705B00BB737");
        if (w.J) {
            add(u"7DE8805A-B20F-41ec-9DC2-AD03B93040E1");
        } else {
            add(u"0DB8CCC6-465E-4bb0-8593-CA0EAEEE1B08");
            add(u"B7916689-4DDA-43cd-A965-403DEC019674");
        }
        add(u"BA7386D3-7291-4057-A98B-90061C2C893C");
        add(w.J ? u"CAAB86AC-825F-474f-81EF-A3DF41A5C6FC"
                : u"16D9B10A-96FC-4a83-BF26-92D5E1082743");
        add(u"72F54F34-0EE3-4aad-8B17-95DEDDE82C50");
        if (w.D)
            add(u"C6A5CE2D-9ED6-490f-9214-52820A3FCE1A");
        add(u"C493B93F-7BA3-479b-BE8E-7F52AA8579A7");
        if (w.Z)
            add(u"F5AD3E4E-BB58-4911-8DC2-FAA1C9A4CA24");
        add(u"FC4595C5-CB1E-4387-A965-A92B74D48767");
        return;
    }
    // Any kind other than rp_PIT37 gets this list. J alone gives 10 keys and Z alone 16, as
    // several keys are added only when J is false.
    add(w.J ? u"B8C47864-96AC-432a-9C75-496433280F42" : u"236371F9-52AD-4ba4-A93A-9B4126423946");
    add(u"1D6FEDDD-7A11-4497-A378-91C4BDFCAE72");
    if (w.J) {
        add(u"B2513FED-250F-4b47-B4BE-9C2FBDDC9A8C");
    } else {
        add(u"3CBCC25D-D507-433e-9280-59440E6DC1ED");
        add(u"F2464025-28AE-421f-A778-96896954E3C6");
    }
    add(u"34B6AB18-A1A1-47de-A220-61CAE2E17537");
    if (!w.J)
        add(u"A4B9D03D-7D10-4764-A7D4-AED704D07100");
    add(u"456122AB-AE79-4cfe-9A7A-3D3C5A71090C");
    if (!w.J)
        add(u"0E0E0BF0-63F5-4ef2-8E8C-C70346F7B05F");
    add(u"B20BB33D-7E91-48c2-9D69-3B75FB902C01");
    if (!w.J)
        add(u"C79B9947-4EB2-4c35-A63D-AC046A6B62C2");
    add(u"64BF8498-3D9C-4357-AE3B-C3D9E5C5DAF1");
    if (!w.J)
        add(u"3E04FAED-DF1B-4e61-B49E-3CF2A916BF7E");
    add(u"A178ABAA-66BF-4ea9-BC63-CC974919B364");
    if (w.D)
        add(u"29BF510A-6FAF-471c-9EFE-3E46B6D0ED7A");
    add(u"EE1556C0-5BF8-4297-B87A-62718A5D3249");
    if (w.Z)
        add(u"FEEC0763-A529-427c-A7A5-E9DA139D488E");
    add(u"55D1A157-25C2-452d-95EF-A9F602E36BEB");
}

void ScaleReturnFieldsOrder(TPolaFormulVimoCalc* calc, const TScaleReturnFields& f,
                            std::vector<std::u16string>& list) {
    const TTaxationWay way = ReadTaxationWay(calc->MainForm(), f.engineRoot);
    // The same J that shortens the list also limits the walk to the filer's own positions, so both
    // must come from one reading of the form.
    calc->SetNavigationOwnPersonOnly(way.J);
    ScaleReturnFieldsOrder(way, f, list);
}

void ScaleReturnFormat(uint16_t nrPola, TPITFormulCalc* calc, const TScaleReturnFields& f) {
    if (nrPola == 1 || nrPola == 2)
        FormatIdentifierWhenNip(calc, nrPola);
    else if (nrPola == f.blank1 || nrPola == f.blank2)
        calc->SetWynikTekst(u" ");
    else if (nrPola == 600)
        FormatTextUnchanged(calc, nrPola);
}

namespace {

TInfoAnswer taxOfficeList(TPITFormulCalc* calc) {
    const TTabWyboruDyn* table = TaxOfficeNameTable();
    return table ? calc->TworzTabWyboru(*table) : TInfoAnswer();
}

} // namespace

// The callbacks outlive this call, so they capture the prefix and the whole field record by value.
// The record's string views still point at their source text, which must live as long as the spec;
// the two constants above use literals.
TModuleSpec ScaleReturnSpec(std::u16string_view unit, const TScaleReturnFields& f) {
    TModuleSpec s;
    s.unit = unit;
    const std::u16string prefix = f.kind == rp_PIT36 ? u"PIT-36 - " : u"PIT-37 - ";
    s.description = [prefix](TPITFormulCalc* c) {
        return prefix + YearText(c, 5) + u", " + c->GetTekst(11) + u" " + c->GetTekst(12) + u" " +
               c->GetTekst(24) + u" " + c->GetTekst(25);
    };
    s.selectList = [f](TPITFormulCalc* c, uint16_t nr) -> TInfoAnswer {
        return nr == 9 || nr == f.taxOffice2 ? taxOfficeList(c) : TInfoAnswer();
    };
    s.fieldFunction = [f](TPITFormulCalc* c, uint16_t nr) -> std::u16string {
        // The spouse's address fields offer the copying function only under joint taxation.
        if (nr >= 27 && nr <= 36)
            return c->Tak(6, {2, 3}) ? std::u16string(f.addressFunction) : std::u16string();
        // With Exclusivity set, these fields answer with no function name.
        if (nr == f.oppKRS || nr == f.oppAmount || nr == f.oppName || nr == f.oppFurther)
            return OPPDesignation().Exclusivity ? std::u16string() : std::u16string(u"PytanieOPP");
        // The purpose field needs both a detailed purpose and an amount above 10 * 10000, that is
        // above 100000 in the unit of GetKwota; exactly 100000 is not enough.
        if (nr == f.oppPurpose && !OPPDesignation().CelSzczegolowy.empty() &&
            c->GetKwota(f.oppAmount) > 10 * 10000)
            return u"InfoCelSzczegolowyProc";
        return {};
    };
    return s;
}

void* ScaleReturnWindowProc(int32_t id, void* formulWindow, void* formulCalc, void* editManager,
                            TFormulField* field, const TScaleReturnFields& f) {
    return CommonWindowProc(id, formulWindow, formulCalc, editManager, field,
                            TOPPFields{f.oppKRS, f.oppName});
}

namespace {

// Fetches the calculator through the ask callback, asks the user, and only after a yes overwrites
// the spouse's fields and recalculates. A missing callback or calculator ends it without a
// question.
void copyTaxpayerAddress(TFieldFunctionAsk ask, int32_t id, TPITFormulCalc* method) {
    if (!ask)
        return;
    ask(id, u"GFWH", method);
    const TInfoAnswer calcAnswer = ask(id, u"GPF", method);
    auto* calc = static_cast<TPITFormulCalc*>(calcAnswer.object);
    if (!calc)
        return;
    if (!AskYesNo(u"Pytanie o adres małżonka",
                  u"Czy przepisać dane adresowe podatnika do danych adresowych "
                  u"małżonka?"))
        return;
    // The offset of 13 pairs the blocks: field 27 takes field 14, and field 36 takes field 23.
    for (int32_t n = 27; n <= 36; ++n)
        calc->SetTekst(n, calc->GetTekst(n - 13));
    calc->CalcAll(nullptr, false, false, false, false);
}

} // namespace

// This name and the one below are stored as text in addressFunction of the two field records, so
// renaming a function means changing its record as well.
void CzyAdresMalzonka(TFieldFunctionAsk ask, int32_t id, int32_t, TPITFormulCalc* method, int32_t) {
    copyTaxpayerAddress(ask, id, method);
}

void CzyAdresMalzonkaPIT37(TFieldFunctionAsk ask, int32_t id, int32_t, TPITFormulCalc* method,
                           int32_t) {
    copyTaxpayerAddress(ask, id, method);
}

} // namespace vimo::calc::modules
