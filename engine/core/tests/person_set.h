/*
 * Builds small trees in which every form and annex belongs to one person. The set creates its
 * settlement kinds when it initializes its children, and a test then adds forms and annexes for a
 * chosen person. Each form creates a synchronised field and a section with an amount. The child
 * pointers are null until InitializeChilds has run.
 */
#pragma once

// A minimal set of forms with person-bound forms, annexes and a synchronised identifier field,
// for the tests of persons, lists and synchronisation.

#include "test_tree.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/PersonNodes.h"

namespace vimo::test {

inline constexpr std::u16string_view kTypPesel = u"{6B1C5E2A-0D8F-4F0B-9C57-1A2B3C4D5E6F}";

class TPeselTestowy : public TPFTekst {
    VIMO_CLASS_NAME(TPeselTestowy)
    using TPFTekst::TPFTekst;
    // The type is the same for every instance, so only the context, made from the person the field
    // belongs to, tells the taxpayer's fields from the spouse's.
    std::u16string SynchroTypes() override { return std::u16string(kTypPesel); }
    std::u16string GetContextData() override { return KogoDaneContext(KogoDane()); }
    // The base finishes its own construction first; after that every instance is synchronised
    // without the test having to switch it on.
    void AfterConstruction() override {
        TPFTekst::AfterConstruction();
        SetSynchronization(true);
    }
};

class TSekcjaOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TSekcjaOsoby)
    using TFormulKogoData::TFormulKogoData;
    TKwota2* Kwota = nullptr;
    void InitializeChilds() override { Kwota = CreateChild<TKwota2>(); }
};

class TFormularzOsoby : public TCustomFormularzKogoData {
    VIMO_CLASS_NAME(TFormularzOsoby)
    using TCustomFormularzKogoData::TCustomFormularzKogoData;
    TPeselTestowy* Pesel = nullptr;
    TSekcjaOsoby* Sekcja = nullptr;
    void InitializeChilds() override {
        Pesel = CreateChild<TPeselTestowy>();
        Sekcja = CreateChild<TSekcjaOsoby>();
    }
};

class TZalacznikOsoby : public TCustomZalacznikKogoData {
    VIMO_CLASS_NAME(TZalacznikOsoby)
    using TCustomZalacznikKogoData::TCustomZalacznikKogoData;
    TKwota2* Kwota = nullptr;
    TPFTekst* Opis = nullptr;
    void InitializeChilds() override {
        Kwota = CreateChild<TKwota2>();
        Opis = CreateChild<TPFTekst>();
    }
};

class TRodzajTestowy : public TCustomRodzajRozliczenia {
    VIMO_CLASS_NAME(TRodzajTestowy)
    using TCustomRodzajRozliczenia::TCustomRodzajRozliczenia;
    // Fills the pointers inherited from the base class, so code that works with the base finds all
    // four kinds here.
    void InitializeChilds() override {
        RozliczeniePodatnika = AddEnum<TRozliczeniePodatnika>();
        RozliczenieOsobySamotnieWychowujacejDziecko =
            AddEnum<TRozliczenieOsobySamotnieWychowujacejDziecko>();
        RozliczenieMalzonkowRazem = AddEnum<TRozliczenieMalzonkowRazem>();
        RozliczenieMalzonkowOsobno = AddEnum<TRozliczenieMalzonkowOsobno>();
    }
};

class TZestawTestowy : public TCustomZestawFormularzy {
    VIMO_CLASS_NAME(TZestawTestowy)
    using TCustomZestawFormularzy::TCustomZestawFormularzy;
    void InitializeChilds() override { RodzajRozliczenia = CreateChild<TRodzajTestowy>(); }
    // Each call creates a further form, so a test can give one person several; the person passed
    // in is the one the new form is bound to.
    TFormularzOsoby* DodajFormularz(TKogoDane AKogo) {
        return CreateItem<TFormularzOsoby>(nullptr, true, u"PIT-T", AKogo);
    }
    TZalacznikOsoby* DodajZalacznik(TKogoDane AKogo) {
        return CreateItem<TZalacznikOsoby>(nullptr, true, u"ZAL", AKogo);
    }
};

} // namespace vimo::test
