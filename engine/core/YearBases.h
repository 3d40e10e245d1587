#pragma once

// The person-bound bases of the year's forms, annexes and annex lists.

#include "engine/core/Amount.h"
#include "engine/core/PersonNodes.h"

#include <optional>
#include <vector>

namespace pugi {
class xml_node;
}

namespace vimo {

class TPFEnum;
class TCustomDaneIdentyfikacyjneOsobyFizycznej;

// The kinds of contributions a return shows and deducts.
enum class TRodzajSkladek : uint8_t { Spoleczne, Zdrowotne };

class TFormularzKogoData : public TCustomFormularzKogoData {
    VIMO_CLASS_NAME(TFormularzKogoData)
    using TCustomFormularzKogoData::TCustomFormularzKogoData;

    // Gathers the saved annex elements below a saved form element, in document order.
    virtual void CollectZalacznikNodes(const pugi::xml_node& ANode,
                                       std::vector<pugi::xml_node>& AList);

    // What the set of forms asks of its returns. A form that has no such list or field
    // answers nullptr: the PIT/D, PIT-2K and PIT/O lists of PIT-36/37 and PIT-28, and the
    // method-of-taxation choice of PIT-36/37 (items: individually, jointly with a living
    // spouse, jointly with a deceased spouse, as a single parent).
    virtual TFormulDataList* ListaPITD() { return nullptr; }
    virtual TFormulDataList* ListaPIT2K() { return nullptr; }
    virtual TFormulDataList* ListaPITO() { return nullptr; }
    virtual TPFEnum* PoleSposobuOpodatkowania() { return nullptr; }

    // What the persons of the set and the set-wide rules ask of a form. The form families live
    // above the core, so each answers for itself; a form of another kind keeps the default.
    // PIT-36/PIT-37: which of the two the return is, and whether the spouse's columns may be
    // filled (joint taxation with a living or a deceased spouse).
    virtual bool WybranoPIT36() { return false; }
    virtual bool WybranoPIT37() { return false; }
    virtual bool WypelnianiePolMalzonkaDozwolone() { return false; }
    // PIT-11 and PIT-R: the simplified scope is chosen.
    virtual bool ZakresUproszczony() { return false; }
    // PIT-40A/11A: the strike-outs of its two titles.
    virtual bool SkreslonyPIT40A() { return false; }
    virtual bool SkreslonyPIT11A() { return false; }
    // PIT-11: the list of the PIT-R forms attached to it.
    virtual TFormulDataList* ListaPITR() { return nullptr; }
    // The tax due that the 1 % block takes its share of.
    virtual Amount PodatekNaleznyOPP() { return {}; }
    // The only address block of the form that takes part in the synchronisation of addresses
    // (ZAP-3: the home address, not the correspondence address); nullptr: no such limit.
    virtual TFormNode* JedynyAdresSynchronizowany() { return nullptr; }
    // Whether only the address blocks of the form's identification follow the person's address
    // (PIT/CFC: the company's address is its own).
    virtual bool TylkoAdresIdentyfikacjiSynchronizowany() const { return false; }
    // The contributions of the kind shown on the return less those deducted on it (PIT-28 and
    // PIT-36L answer; the PIT-36/PIT-37 carries them to the cap of the extra child-relief
    // refund); nullopt: the form shows no such contributions.
    virtual std::optional<Amount> SkladkiNieodliczone(TRodzajSkladek /*ARodzaj*/) {
        return std::nullopt;
    }
};

class TZalacznikKogoData : public TCustomZalacznikKogoData {
    VIMO_CLASS_NAME(TZalacznikKogoData)
    using TCustomZalacznikKogoData::TCustomZalacznikKogoData;

    virtual void CollectZalacznikNodes(const pugi::xml_node& ANode,
                                       std::vector<pugi::xml_node>& AList);

    // What the identification rules of the set ask of an annex with both persons'
    // identification (PIT/O, PIT/D); an annex without it keeps the defaults.
    // The block of a column: kdMal the spouse's, otherwise the filer's.
    virtual TCustomDaneIdentyfikacyjneOsobyFizycznej*
    GetDaneIdentyfikacyjne(TKogoDane /*AKolumna*/) {
        return nullptr;
    }
    // The annex keeps the spouse's data out (PIT/O: the spouse's data are not filled in;
    // PIT/D: a separation ruling).
    virtual bool DaneMalzonkaPominiete() { return false; }
    // The annex's number within its list where it states one (PIT/O); 1 otherwise.
    virtual int32_t NumerZalacznika() { return 1; }
};

// Base of every annex list: the list knows whose annexes it holds.
class TFormulDataListKogoData : public TFormulDataList, public IKogoDane {
    VIMO_CLASS_NAME(TFormulDataListKogoData)
    // The person comes from the nearest person-bound ancestor; PolishError "Nie odnaleziono
    // obiektu przeznaczenie IKogoDane" when there is none.
    explicit TFormulDataListKogoData(TFormNode* AParent, bool AEnabled = true,
                                     std::u16string ACaption = {});
    TFormulDataListKogoData(TFormNode* AParent, bool AEnable, std::u16string ACaption,
                            bool APodatnikOnForm, TKogoDane AKogoDane);

    VIMO_FORWARD_IINTERFACE(TFormulDataList)
    TKogoDane GetKogoDane() override { return FKogoDane; }

    TKogoDane KogoDane() const noexcept { return FKogoDane; }
    void SetKogoDane(TKogoDane Value) noexcept { FKogoDane = Value; }
    bool PodatnikOnForm() const noexcept { return FPodatnikOnForm; }

protected:
    TKogoDane FKogoDane = kdUndef;
    bool FPodatnikOnForm = false;
};

} // namespace vimo
