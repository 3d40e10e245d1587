#pragma once

// The set of forms: the root of the node tree of one settlement (a taxpayer, alone or with a
// spouse), owning the kind of settlement and the forms, each bound to one person.

#include "engine/core/RodzajRozliczenia.h"
#include "engine/core/YearBases.h"

#include <string>
#include <string_view>
#include <vector>

namespace vimo {

class TPFTekst;
class TPodatnicy;

// A form class as a value ("class of TFormularzKogoData"): its name and its person-bound
// constructor. Of<T>() describes a class; the set compares classes by name, so a form class
// keeps the name the saved sets and the other modules know it by.
struct TFormularzKogoDataClass {
    std::u16string_view Name;
    TFormularzKogoData* (*Create)(TFormNode* AParent, const pugi::xml_node* ANode,
                                  TKogoDane AKogoDane) = nullptr;
    // The node is of this class or derives from it.
    bool (*IsInstance)(const TFormNode* ANode) = nullptr;

    template <class T> static TFormularzKogoDataClass Of() {
        return {T::StaticClassName,
                [](TFormNode* AParent, const pugi::xml_node* ANode,
                   TKogoDane AKogoDane) -> TFormularzKogoData* {
                    return NewNode<T>(AParent, ANode, true, std::u16string(), AKogoDane);
                },
                [](const TFormNode* ANode) { return dynamic_cast<const T*>(ANode) != nullptr; }};
    }
};

// The form classes a saved set may name ("TPITSkala", "TPIT28", ...). The form families
// register theirs; a class registered under a name already known replaces it.
void RegisterFormularzClass(const TFormularzKogoDataClass& AClass);
void UnregisterFormularzClass(std::u16string_view AName);
const TFormularzKogoDataClass* FindFormularzClass(std::u16string_view AName);
// The node is a form of the class named (or of a class derived from it, once the class is
// registered): how the core tells the forms of the families above it apart.
bool IsFormOfClass(const TFormNode* ANode, std::u16string_view AName);

class TZestawFormularzy;

// Set-wide nodes a form family adds to every set, each kind at its own place among the set's
// children (the place decides their node numbers, which saved sets refer to):
enum class TMiejsceRozszerzenia : uint8_t {
    mrGeneratory,      // before every other child: the set-level generators
    mrSumy,            // right after the kind of settlement: the totals of the reliefs annex
    mrSynchronizatory, // once the kind holds its value: the synchronisers of the choices
};
// Within a place the nodes come in registration order. Registering the same function again
// changes nothing.
using TRozszerzenieZestawu = void (*)(TZestawFormularzy& ASet);
void RegisterRozszerzenieZestawu(TMiejsceRozszerzenia AMiejsce, TRozszerzenieZestawu AFactory);

class TZestawFormularzy : public TCustomZestawFormularzy {
    VIMO_CLASS_NAME(TZestawFormularzy)
    // A new settlement of the given kind.
    TZestawFormularzy(TFormNode* AParent, TEnumRodzajRozliczenia ARodzajRozliczenia,
                      bool AEnabled = true, std::u16string ACaption = {});
    // A settlement re-created from a saved file: calculation stays disabled until the caller
    // enables it; the file is read once the children exist.
    TZestawFormularzy(TFormNode* AParent, TEnumRodzajRozliczenia ARodzajRozliczenia, bool AEnabled,
                      std::u16string ACaption, std::string pFileName);

    void AfterConstruction() override;
    void DoCalculate() override;
    void InitializeChilds() override;
    pugi::xml_node CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode) override;
    void LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) override;
    // A set saved before its children took their present order (its element has no
    // "numeracja") is read with the numbers its children had then.
    void LoadChilds(const pugi::xml_node& pNode, int32_t pOfset) override;
    void CheckLoadChilds(const pugi::xml_node& pNode, int32_t pOfset) override;

    bool GetTulmerAktywny() override { return FTulmerAktywny; }
    bool GetBuforDanychIdentyfikacyjnychAktywny() override {
        return FBuforDanychIdentyfikacyjnychAktywny;
    }
    bool GetKomunikatyDanychIdentyfikacyjnychAktywne() override {
        return FKomunikatyDanychIdentyfikacyjnychAktywne;
    }
    bool GetKomunikatyNaZakladcePodsumowaniaAktywne() override {
        return FKomunikatyNaZakladcePodsumowaniaAktywne;
    }
    void SetBuforDanychIdentyfikacyjnychAktywny(bool Value) override;
    void SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) override;
    void SetKomunikatyNaZakladcePodsumowaniaAktywne(bool Value) override;
    void SetTulmerAktywny(bool Value) override { FTulmerAktywny = Value; }

    // Adds a form of the class for the person, bound to its saved element (may be nullptr).
    // A refused form answers nullptr with the reason in LastError / LastErrorMessage:
    // 1 no person, 2 not with this kind of settlement, 3 only one such form per person.
    TFormularzKogoData* AddForm(const TFormularzKogoDataClass& pForm, TKogoDane pKogoDane,
                                const pugi::xml_node* pNode = nullptr);
    template <class T> T* AddForm(TKogoDane pKogoDane, const pugi::xml_node* pNode = nullptr) {
        return static_cast<T*>(AddForm(TFormularzKogoDataClass::Of<T>(), pKogoDane, pNode));
    }

    // The forms of the set in list order, as a list of their own: for a walk whose body removes
    // forms from the set (a walk in place would then step over the form after the one removed).
    std::vector<TFormularzKogoData*> Formularze() const;

    // The forms of the set in list order, walked in place: the same forms as Formularze() gives,
    // without a list made first. The set's list is read by index at every step, so a form the
    // body adds (forms are added at the end) is met once as well; a body that removes forms
    // walks Formularze() instead.
    class TFormyWMiejscu {
    public:
        class TKoniec {};
        class TKrok {
        public:
            TFormularzKogoData* operator*() const noexcept { return FForm; }
            TKrok& operator++() noexcept {
                const size_t next = FIndex + 1;
                FForm = FSet->FormaOd(next, FIndex);
                return *this;
            }
            bool operator==(TKoniec) const noexcept { return FForm == nullptr; }

        private:
            friend class TFormyWMiejscu;
            TKrok(const TZestawFormularzy* ASet) noexcept
                : FSet(ASet), FForm(ASet->FormaOd(0, FIndex)) {}
            const TZestawFormularzy* FSet;
            size_t FIndex = 0;
            TFormularzKogoData* FForm;
        };
        TKrok begin() const noexcept { return TKrok(FSet); }
        TKoniec end() const noexcept { return {}; }

    private:
        friend class TZestawFormularzy;
        explicit TFormyWMiejscu(const TZestawFormularzy* ASet) noexcept : FSet(ASet) {}
        const TZestawFormularzy* FSet;
    };
    TFormyWMiejscu KazdyFormularz() const noexcept { return TFormyWMiejscu(this); }

    // The first of the forms, in the order Formularze() lists them, that AFound accepts; nullptr
    // when none. The list is walked in place (by index, so that a form added meanwhile is no
    // fault) instead of copied first.
    template <class F> TFormularzKogoData* ZnajdzFormularz(F&& AFound) const {
        for (TFormularzKogoData* form : KazdyFormularz())
            if (AFound(form))
                return form;
        return nullptr;
    }

    static TKogoDane Malzonek(TKogoDane pKogoDane) { return pKogoDane == kdPod ? kdMal : kdPod; }
    TEnumRodzajRozliczenia _RodzajRozliczenia();
    bool _IsRodzajRozliczenia(TEnumRodzajRozliczenia pRodzajRozliczenia) {
        return _RodzajRozliczenia() == pRodzajRozliczenia;
    }

    bool PITDExist();
    bool PIT2KExist();
    TFormNode* DajPierwszyPITD();
    TFormularzKogoData* DajFormularzOsoby(const TFormularzKogoDataClass& AClass,
                                          TKogoDane AKogoDane);
    bool IstniejaDwaFormularzePITSkala();
    TFormularzKogoData* PITSkalaWKtorymPodatnikJestPodatnikiem(TKogoDane pKogoDane);
    TFormularzKogoData* PITSkalaWKtorymPodatnikWykazujeSwojeDane(TKogoDane pKogoDane);
    TFormularzKogoData* FormularzZDanymiOsoby(TKogoDane pKD);
    bool ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow();
    bool ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow();

    // A PIT-36/37 (class TPITSkala).
    static bool IsPITSkala(const TFormNode* ANode);

    TRodzajRozliczenia* RodzajRozliczeniaPola() const {
        return static_cast<TRodzajRozliczenia*>(RodzajRozliczenia);
    }

    // The two persons of the settlement; they exist whether or not a form is theirs.
    TPodatnicy* Podatnicy = nullptr;
    // The default public-benefit organisation of the set.
    TPFTekst* OPP_DefaultKRS = nullptr;
    TPFTekst* OPP_DefaultName = nullptr;
    // The set is a temporary calculation copy of another set.
    bool Mirror = false;
    const std::string& FileName() const noexcept { return FFileName; }

private:
    // For each own child of the set, in the order of the children: the number the child had in
    // a set saved in the earlier order minus its number now (0 for forms).
    std::vector<int32_t> DawnePrzesuniecia() const;
    // Loads (or with ASprawdz only checks) the own children from a set saved in that order.
    void WczytajWDawnymPorzadku(const pugi::xml_node& pNode, int32_t pOfset, bool ASprawdz);
    // Marks the set's element as saved in the present order.
    static void OznaczNumeracje(pugi::xml_node& AElement);

    // The first form of the list at AFrom or after it, its index in AAt; nullptr at the end.
    TFormularzKogoData* FormaOd(size_t AFrom, size_t& AAt) const noexcept {
        for (size_t i = AFrom; i < FList.size(); ++i)
            if (auto* form = NodeCast<TFormularzKogoData>(FList[i])) {
                AAt = i;
                return form;
            }
        AAt = FList.size();
        return nullptr;
    }

    bool FBuforDanychIdentyfikacyjnychAktywny = false;
    bool FKomunikatyDanychIdentyfikacyjnychAktywne = false;
    bool FKomunikatyNaZakladcePodsumowaniaAktywne = false;
    bool FTulmerAktywny = false;
    TEnumRodzajRozliczenia FRodzajRozliczenia = rroUndefined;
    std::string FFileName;
};

} // namespace vimo
