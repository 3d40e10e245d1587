/*
 * Carries the settlement kind chosen for a set of forms down to its PIT-36/37 forms.
 * InitializeChilds creates the four choice items, and DoCalculate reads them and walks the forms
 * of the set. In each form it handles, it first checks the matching method of taxation and then
 * narrows the items left enabled. A form whose method field is being edited is skipped whole.
 */
#include "engine/core/RodzajRozliczenia.h"

#include "engine/core/YearBases.h"
#include "engine/core/ZestawFormularzy.h"

namespace vimo {

namespace {

// Items of the method-of-taxation choice of PIT-36/37.
enum SposobOpodatkowania : int32_t {
    OpodatkowIndywidualne,
    OpodatkowWspolnieZMalzonkiemZyjacym,
    OpodatkowWspolnieZMalzonkiemZmarlym,
    OpodatkowJakoOsSamotnieWychowDzieci,
    // Equals 4, the number of items above; a field with fewer is skipped before GetItems is called
    // with these indexes.
    kSposobyOpodatkowania
};

bool isChosen(TEnumItem* item) {
    return item && item->Value();
}

} // namespace

void TRodzajRozliczenia::InitializeChilds() {
    TCustomRodzajRozliczenia::InitializeChilds();
    // The four items are added in the order of TEnumRodzajRozliczenia, because the index of the
    // chosen item stands for the kind.
    RozliczeniePodatnika = AddEnum<TRozliczeniePodatnika>();
    RozliczeniePodatnika->SetCaption(u"RozliczeniePodatnika");
    RozliczenieOsobySamotnieWychowujacejDziecko =
        AddEnum<TRozliczenieOsobySamotnieWychowujacejDziecko>();
    RozliczenieOsobySamotnieWychowujacejDziecko->SetCaption(
        u"RozliczenieOsobySamotnieWychowujacejDziecko");
    RozliczenieMalzonkowRazem = AddEnum<TRozliczenieMalzonkowRazem>();
    RozliczenieMalzonkowRazem->SetCaption(u"RozliczenieMalzonkowRazem");
    RozliczenieMalzonkowOsobno = AddEnum<TRozliczenieMalzonkowOsobno>();
    RozliczenieMalzonkowOsobno->SetCaption(u"RozliczenieMalzonkowOsobno");
}

void TRodzajRozliczenia::DoCalculate() {
    TCustomRodzajRozliczenia::DoCalculate();
    if (Empty())
        return;
    auto* set = FindParent<TZestawFormularzy>();
    if (!set)
        return;
    const bool podatnika = isChosen(RozliczeniePodatnika);
    const bool samotnie = isChosen(RozliczenieOsobySamotnieWychowujacejDziecko);
    const bool razem = isChosen(RozliczenieMalzonkowRazem);
    const bool osobno = isChosen(RozliczenieMalzonkowOsobno);
    for (TFormularzKogoData* form : set->KazdyFormularz()) {
        if (!TZestawFormularzy::IsPITSkala(form))
            continue;
        TPFEnum* sposob = form->PoleSposobuOpodatkowania();
        if (!sposob || sposob->EnumCount() < kSposobyOpodatkowania)
            continue;
        // The value the user is typing is left alone.
        if (sposob->ShortLock())
            continue;
        bool userEditing = false;
        for (int32_t i = 0; i < kSposobyOpodatkowania; ++i)
            userEditing = userEditing || sposob->GetItems(i)->ShortLock();
        if (userEditing)
            continue;

        // Opens what an earlier pass disabled, so the item checked below is an enabled one; the
        // narrowing comes last.
        for (int32_t i = 0; i < kSposobyOpodatkowania; ++i)
            sposob->GetItems(i)->SetEnabled(true);
        TEnumItem* indywidualne = sposob->GetItems(OpodatkowIndywidualne);
        TEnumItem* zyjacym = sposob->GetItems(OpodatkowWspolnieZMalzonkiemZyjacym);
        TEnumItem* zmarlym = sposob->GetItems(OpodatkowWspolnieZMalzonkiemZmarlym);
        TEnumItem* samotnieItem = sposob->GetItems(OpodatkowJakoOsSamotnieWychowDzieci);
        // For a joint settlement the living spouse is only the default: if the deceased spouse
        // item is already checked, it stays.
        if (podatnika || osobno)
            indywidualne->Check();
        else if (samotnie)
            samotnieItem->Check();
        else if (razem && !zyjacym->Value() && !zmarlym->Value())
            zyjacym->Check();

        indywidualne->SetEnabled(podatnika || samotnie || osobno);
        zyjacym->SetEnabled(razem);
        zmarlym->SetEnabled(razem);
        samotnieItem->SetEnabled(samotnie);
    }
}

} // namespace vimo
