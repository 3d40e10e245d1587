/*
 * Declares one class per field, because the framework runs a field's rule through its virtual
 * CheckErrors(). Fields whose rules differ only in the message share a base class that stores the
 * message number, and small macros stamp out the near-identical types. TSPRMT holds the top-level
 * fields, TSPRMT_PodmiotPowiazany groups those of the related entity, and TSPRMTy is the list that
 * creates annexes. The member pointers stay null until InitializeChilds() has run, so nothing may
 * read a sibling before then.
 */
#pragma once

// The SPR/MT annex (report on an advance pricing decision with related entities) and its list.
// It computes nothing but the two preset dates of the period; its rules check presence, the
// order of dates and the related entity's identifiers and address.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

namespace vimo {

namespace sprmt {

// A text of the annex that the report must hold (checked with CheckAllErrors).
class TWymaganyTekst : public TPFTekst3500 {
public:
    // ABrak has no default, so a required text cannot be created without naming the message for
    // its empty state.
    TWymaganyTekst(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int ABrak)
        : TPFTekst3500(AParent, AEnabled, std::move(ACaption)), FBrak(ABrak) {}
    void CheckErrors() override;

private:
    // A number from the komunikat constants, since it is resolved through Komunikat(). A number
    // from the core catalogue would be looked up in the wrong place.
    int FBrak;
};

// The address fields of the related entity: named as the address fields of the
// identification blocks, but out of the set's synchronisation.
class TPoleAdresu : public TPFTekst3500 {
public:
    using TPFTekst3500::TPFTekst3500;

protected:
    // The related entity's country is Poland.
    bool KrajPolska() const;
    // With CheckAllErrors and identification messages: AKomunikat when the field is empty.
    void BrakDanychIdentyfikacyjnych(int AKomunikat);
};

// Declares CheckErrors() without a body, so every name listed below needs its own definition in
// SPRMT.cpp, even one that only calls the base; otherwise the program does not link.
#define VIMO_SPRMT_POLE_ADRESU(Name)                                                               \
    class Name : public TPoleAdresu {                                                              \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPoleAdresu::TPoleAdresu;                                                            \
        void CheckErrors() override;                                                               \
    };
// The macro is removed again after the last field, so it does not leak into files that include
// this header.
VIMO_SPRMT_POLE_ADRESU(TKraj)
VIMO_SPRMT_POLE_ADRESU(TWojewodztwo)
VIMO_SPRMT_POLE_ADRESU(TPowiat)
VIMO_SPRMT_POLE_ADRESU(TGmina)
VIMO_SPRMT_POLE_ADRESU(TUlica)
VIMO_SPRMT_POLE_ADRESU(TNrDomu)
VIMO_SPRMT_POLE_ADRESU(TNrLokalu)
VIMO_SPRMT_POLE_ADRESU(TMiejscowosc)
VIMO_SPRMT_POLE_ADRESU(TKodPocztowy)
VIMO_SPRMT_POLE_ADRESU(TPoczta)
#undef VIMO_SPRMT_POLE_ADRESU

class TPorozumienie_Jednostronne : public TEnumItem {
    // The three kinds of agreement add no behaviour. They are separate types because AddEnum<T>()
    // receives the choice as a template argument.
    VIMO_CLASS_NAME(TPorozumienie_Jednostronne)
    using TEnumItem::TEnumItem;
};
class TPorozumienie_Dwustronne : public TEnumItem {
    VIMO_CLASS_NAME(TPorozumienie_Dwustronne)
    using TEnumItem::TEnumItem;
};
class TPorozumienie_Wielostronne : public TEnumItem {
    VIMO_CLASS_NAME(TPorozumienie_Wielostronne)
    using TEnumItem::TEnumItem;
};

} // namespace sprmt

// The taxpayer's own identification block, narrowed to NIP. It extends the inherited steps for
// building, calculating and checking instead of replacing them; each override calls its base
// version first.
class TSPRMT_DaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
    VIMO_CLASS_NAME(TSPRMT_DaneIdentyfikacyjneOsobyFizycznej)
    using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
};

// Start of the report period. It is preset by the annex, so its message for a missing date appears
// only after the user has cleared it.
class TSPRMT_DataOd : public TPFData {
    VIMO_CLASS_NAME(TSPRMT_DataOd)
    using TPFData::TPFData;
    void CheckErrors() override;
};

// End of the report period, and the place where the pair is judged. It reads the start through the
// annex, so outside a TSPRMT only the inherited check applies.
class TSPRMT_DataDo : public TPFData {
    VIMO_CLASS_NAME(TSPRMT_DataDo)
    using TPFData::TPFData;
    void CheckErrors() override;
};

class TSPRMT_DataDecyzji : public TPFData {
    VIMO_CLASS_NAME(TSPRMT_DataDecyzji)
    using TPFData::TPFData;
    void CheckErrors() override;
};

// Repeats the presence rule of TWymaganyTekst by hand, as its base is the TPFTekst240 type and not
// TPFTekst3500.
class TSPRMT_NumerDecyzji : public TPFTekst240 {
    VIMO_CLASS_NAME(TSPRMT_NumerDecyzji)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
};

class TSPRMT_OkrObowDecyzOd : public TPFData {
    VIMO_CLASS_NAME(TSPRMT_OkrObowDecyzOd)
    using TPFData::TPFData;
    void CheckErrors() override;
};

// Judges the decision's validity period against its start date, independently of the report period
// above.
class TSPRMT_OkrObowDecyzDo : public TPFData {
    VIMO_CLASS_NAME(TSPRMT_OkrObowDecyzDo)
    using TPFData::TPFData;
    void CheckErrors() override;
};

// A choice of one kind of agreement. It counts as empty, and is reported under the full check,
// until one of its items is selected.
class TSPRMT_RodzajPorozumienia : public TPFEnum {
    VIMO_CLASS_NAME(TSPRMT_RodzajPorozumienia)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;

    // Typed as the common base, so callers can handle the three choices alike; set once in
    // InitializeChilds().
    TEnumItem* Porozumienie_Jednostronne = nullptr;
    TEnumItem* Porozumienie_Dwustronne = nullptr;
    TEnumItem* Porozumienie_Wielostronne = nullptr;
};

// These types need no CheckErrors() of their own: the inherited constructor takes the message
// number and TWymaganyTekst does the rest. A new required text therefore takes one line here plus
// its creation call.
#define VIMO_SPRMT_TEKST(Name)                                                                     \
    class Name : public sprmt::TWymaganyTekst {                                                    \
        VIMO_CLASS_NAME(Name)                                                                      \
        using sprmt::TWymaganyTekst::TWymaganyTekst;                                               \
    };
VIMO_SPRMT_TEKST(TSPRMT_NazwaNazwiskoPodmPowiaz)
VIMO_SPRMT_TEKST(TSPRMT_PrzyjWDecMetUstalCenTransak)
VIMO_SPRMT_TEKST(TSPRMT_WielkSprzedTowIUsługObjetDecyz)
VIMO_SPRMT_TEKST(TSPRMT_CenyTransakObjDecyzStosowZPodmPowiaz)
VIMO_SPRMT_TEKST(TSPRMT_OkresStosowMetUstalCenTransak)
#undef VIMO_SPRMT_TEKST

class TSPRMT_PierwszeImiePodmPowiaz : public TPFTekst3500 {
    // Has no presence rule, unlike the name field beside it, since an entity that is not a natural
    // person has no first name.
    VIMO_CLASS_NAME(TSPRMT_PierwszeImiePodmPowiaz)
    using TPFTekst3500::TPFTekst3500;
};

// Carries the rule for the whole group of identifiers: besides its own NIP check it reports when
// the entity has no identifier at all.
class TSPRMT_IdPodatkNIPPodmPowiaz : public TPFTekst3500 {
    VIMO_CLASS_NAME(TSPRMT_IdPodatkNIPPodmPowiaz)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

class TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz : public TPFTekst3500 {
    VIMO_CLASS_NAME(TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

class TSPRMT_KodKrajuIdentPodatPodmPowiaz : public TPFTekst3500 {
    VIMO_CLASS_NAME(TSPRMT_KodKrajuIdentPodatPodmPowiaz)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

// Groups the related entity's fields under one node. The identifier and address rules find each
// other by climbing to this node, so a field moved out of it would lose its cross-checks without
// any error.
class TSPRMT_PodmiotPowiazany : public TFormNode {
    VIMO_CLASS_NAME(TSPRMT_PodmiotPowiazany)
    using TFormNode::TFormNode;
    void InitializeChilds() override;

    TSPRMT_NazwaNazwiskoPodmPowiaz* SPRMT_NazwaNazwiskoPodmPowiaz = nullptr;
    TSPRMT_PierwszeImiePodmPowiaz* SPRMT_PierwszeImiePodmPowiaz = nullptr;
    TSPRMT_IdPodatkNIPPodmPowiaz* SPRMT_IdPodatkNIPPodmPowiaz = nullptr;
    TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz* SPRMT_NrIdentPodatkPodmZagrPodmPowiaz = nullptr;
    TSPRMT_KodKrajuIdentPodatPodmPowiaz* SPRMT_KodKrajuIdentPodatPodmPowiaz = nullptr;
    // Decides which address rules apply: the province, district, commune, postal code and post
    // office fields all consult it through KrajPolska().
    sprmt::TKraj* Kraj = nullptr;
    sprmt::TWojewodztwo* Wojewodztwo = nullptr;
    sprmt::TPowiat* Powiat = nullptr;
    sprmt::TGmina* Gmina = nullptr;
    sprmt::TUlica* Ulica = nullptr;
    sprmt::TNrDomu* NrDomu = nullptr;
    sprmt::TNrLokalu* NrLokalu = nullptr;
    sprmt::TMiejscowosc* Miejscowosc = nullptr;
    sprmt::TKodPocztowy* KodPocztowy = nullptr;
    sprmt::TPoczta* Poczta = nullptr;
};

// The three texts of a change: one given asks for the other two.
class TSPRMT_InformacjaOZmianie : public TPFTekst3500 {
public:
    // As with TWymaganyTekst, the message number is mandatory, but here it is used only when
    // another text of the group is filled.
    TSPRMT_InformacjaOZmianie(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int ABrak)
        : TPFTekst3500(AParent, AEnabled, std::move(ACaption)), FBrak(ABrak) {}
    void CheckErrors() override;

private:
    int FBrak;
};

// The rule in the base class lists these three members of the annex by name. A fourth text of the
// group would have to be added to that list too, or filling it would not ask for the others.
class TSPRMT_RodzajZmiany : public TSPRMT_InformacjaOZmianie {
    VIMO_CLASS_NAME(TSPRMT_RodzajZmiany)
    using TSPRMT_InformacjaOZmianie::TSPRMT_InformacjaOZmianie;
};
class TSPRMT_PrzyczynaZmiany : public TSPRMT_InformacjaOZmianie {
    VIMO_CLASS_NAME(TSPRMT_PrzyczynaZmiany)
    using TSPRMT_InformacjaOZmianie::TSPRMT_InformacjaOZmianie;
};
class TSPRMT_SkutkiFinansowe : public TSPRMT_InformacjaOZmianie {
    VIMO_CLASS_NAME(TSPRMT_SkutkiFinansowe)
    using TSPRMT_InformacjaOZmianie::TSPRMT_InformacjaOZmianie;
};

class TSPRMT_DataWypelnSprawozd : public TPFData {
    VIMO_CLASS_NAME(TSPRMT_DataWypelnSprawozd)
    using TPFData::TPFData;
    void CheckErrors() override;
};

// Has no rule of its own, yet filling it satisfies the check of TSPRMT_DataWypelnSprawozd.
class TSPRMT_DataZlozeniaSprawozd : public TPFData {
    VIMO_CLASS_NAME(TSPRMT_DataZlozeniaSprawozd)
    using TPFData::TPFData;
};

class TSPRMT_PodpisOsobySkladajacejSprawozd : public TPFTekst3500 {
    VIMO_CLASS_NAME(TSPRMT_PodpisOsobySkladajacejSprawozd)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

class TSPRMT : public TZalacznikKogoData {
    // Other classes read the members below although no access label is written, so the macro has
    // to leave public access in force.
    VIMO_CLASS_NAME(TSPRMT)
    using TZalacznikKogoData::TZalacznikKogoData;
    void InitializeChilds() override;

    TSPRMT_DaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TSPRMT_DataOd* SPRMT_DataOd = nullptr;
    TSPRMT_DataDo* SPRMT_DataDo = nullptr;
    TSPRMT_DataDecyzji* SPRMT_DataDecyzji = nullptr;
    TSPRMT_NumerDecyzji* SPRMT_NumerDecyzji = nullptr;
    TSPRMT_OkrObowDecyzOd* SPRMT_OkrObowDecyzOd = nullptr;
    TSPRMT_OkrObowDecyzDo* SPRMT_OkrObowDecyzDo = nullptr;
    TSPRMT_RodzajPorozumienia* SPRMT_RodzajPorozumienia = nullptr;
    TSPRMT_PodmiotPowiazany* SPRMT_PodmiotPowiazany = nullptr;
    TSPRMT_PrzyjWDecMetUstalCenTransak* SPRMT_PrzyjWDecMetUstalCenTransak = nullptr;
    TSPRMT_WielkSprzedTowIUsługObjetDecyz* SPRMT_WielkSprzedTowIUsługObjetDecyz = nullptr;
    TSPRMT_CenyTransakObjDecyzStosowZPodmPowiaz* SPRMT_CenyTransakObjDecyzStosowZPodmPowiaz =
        nullptr;
    TSPRMT_OkresStosowMetUstalCenTransak* SPRMT_OkresStosowMetUstalCenTransak = nullptr;
    TSPRMT_RodzajZmiany* SPRMT_RodzajZmiany = nullptr;
    TSPRMT_PrzyczynaZmiany* SPRMT_PrzyczynaZmiany = nullptr;
    TSPRMT_SkutkiFinansowe* SPRMT_SkutkiFinansowe = nullptr;
    TSPRMT_DataWypelnSprawozd* SPRMT_DataWypelnSprawozd = nullptr;
    TSPRMT_DataZlozeniaSprawozd* SPRMT_DataZlozeniaSprawozd = nullptr;
    TSPRMT_PodpisOsobySkladajacejSprawozd* SPRMT_PodpisOsobySkladajacejSprawozd = nullptr;
};

// The SPR/MT annexes of one person; no limit on their number.
class TSPRMTy : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TSPRMTy)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    // Virtual, so a derived list can supply its own annex; AddItem() then follows automatically.
    virtual TSPRMT* AddSPRMT();
    TFormNode* AddItem() override { return AddSPRMT(); }
    // The cast is not checked at run time and relies on the list holding nothing but TSPRMT items,
    // which is what AddSPRMT() creates.
    TSPRMT* Item(int32_t Index) const noexcept { return static_cast<TSPRMT*>(GetItem(Index)); }
};

} // namespace vimo
