#include "engine/forms/pitskala/PITSkala.h"

#include "engine/core/AnnexCollector.h"
#include "engine/core/NodeCast.h"
#include "engine/core/TreeShape.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/BaseIncreases.h"
#include "engine/forms/pitskala/BuildMarks.h"
#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/DeferredParts.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/ExemptionChecks.h"
#include "engine/forms/pitskala/FlatTaxes.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/LossesDescription.h"
#include "engine/forms/pitskala/MonthlyTables.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/OtherInformation.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"
#include "engine/forms/pitskala/TaxDue.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vimo {

using namespace pitskala_nodes;

// ---- helpers of the sections ----

namespace pitskala_nodes {

TPITSkala* Form(const TFormNode* ANode) {
    if (!ANode)
        return nullptr;
    if (ANode->IsFormularz())
        if (auto* self = NodeCast<TPITSkala>(const_cast<TFormNode*>(ANode)))
            return self;
    return FormParent<TPITSkala>(ANode);
}

TFormulKogoData* Column(const TFormNode* ANode) {
    return ANode ? NodeParent<TFormulKogoData>(ANode) : nullptr;
}

bool Pit36(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    return form && form->JestemPIT36();
}

bool Pit37(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    return form && form->WybranoPIT37();
}

bool ColumnAllowed(const TFormNode* ANode) {
    TFormulKogoData* column = Column(ANode);
    if (!column || column->PodatnikOnForm())
        return true;
    TPITSkala* form = Form(ANode);
    return form && form->WypelnianiePolMalzonkaDozwolone();
}

std::u16string PersonWord(const TFormNode* ANode) {
    TFormulKogoData* column = Column(ANode);
    return column && !column->PodatnikOnForm() ? u"małżonka" : u"podatnika";
}

TPIT36_VimoZG* PersonZG(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    TFormulKogoData* column = Column(ANode);
    if (!form || !column || !form->VimoZG)
        return nullptr;
    return form->VimoZG->VimoZGOsoby(column->KogoDane());
}

bool JointSettlement(const TFormNode* ANode) {
    auto* set = FormParent<TZestawFormularzy>(ANode);
    return set && set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowRazem);
}

bool SettlementChosen(const TFormNode* ANode) {
    auto* set = FormParent<TZestawFormularzy>(ANode);
    return set && !set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroUndefined);
}

} // namespace pitskala_nodes

void PITSkalaSpouseColumnCheck(TFormNode* AContainer, TFormNode* ASpouseColumn) {
    TPITSkala* form = Form(AContainer);
    if (form && ASpouseColumn && !form->WypelnianiePolMalzonkaDozwolone())
        form->AddMessages(ASpouseColumn);
}

void PITSkalaEnableAnnexLists(TFormNode* AContainer, TFormNode* AFirst, TFormNode* ASecond) {
    TPITSkala* form = Form(AContainer);
    if (!form || !FormParent<TZestawFormularzy>(AContainer))
        return;
    // A return with no kind chosen is a PIT-36 here as on the rest of it (the switch of its
    // parts below): taking the PIT-37 choice off must bring the lists back.
    const bool pit36 = !form->WybranoPIT37();
    const bool spouse = pit36 && JointSettlement(AContainer);
    if (ASecond->Enabled() != spouse)
        ASecond->SetEnabled(spouse);
    if (AFirst->Enabled() != pit36)
        AFirst->SetEnabled(pit36);
}

namespace {

// The annex lists follow the kind of return as the containers' rule above sets them, switched
// with the rest of the return's parts: a PIT-37 has none of them on, a PIT-36 has the filer's
// own lists on (its spouse's follow the kind of settlement and are left to that rule). Switched
// here, a list changes before the rules that read it calculate again for the new kind, so the
// containers' rule, run later in the same calculation, finds nothing to change and sends none of
// those readers round a second time.
void EnableAnnexListsByKind(TPITSkala* AForm) {
    if (!FormParent<TZestawFormularzy>(AForm))
        return;
    const bool pit36 = !AForm->WybranoPIT37();
    auto lists = [pit36](auto* AContainer) {
        if (!AContainer)
            return;
        TFormNode* own = AContainer->Kolumna(kdPod);
        TFormNode* spouse = AContainer->Kolumna(kdMal);
        if (!pit36 && spouse)
            spouse->SetEnabled(false);
        if (own)
            own->SetEnabled(pit36);
    };
    lists(AForm->VimoB);
    lists(AForm->VimoZ);
    lists(AForm->VimoM);
    lists(AForm->VimoZG);
    lists(AForm->SPRMTy);
}

} // namespace

// ---- enabling of the PIT-36-only and PIT-37-only parts ----

void TPITSkala_AktualizacjaPolPIT36PIT37::DoCalculate() {
    TFormNode::DoCalculate();
    AktualizacjaPolPIT36PIT37();
}

namespace {

// Which of the two groups below an income section a node of this class belongs to, found once
// per class: the whole tree of the sections is walked on every switch.
struct ForeignSwitch {
    bool foreign = false;
    bool otherSources = false;
};

// The answers by class in one open-addressing table per thread (at most half full), probed by
// the address of the class's type information: one look-up per node of the walk.
class ForeignSwitchTable {
public:
    ForeignSwitch Of(TFormNode* n) {
        const std::type_info* type = &typeid(*n);
        for (size_t i = homeOf(type);; i = (i + 1) & (FSlots.size() - 1)) {
            if (FSlots[i].type == type)
                return FSlots[i].sw;
            if (!FSlots[i].type)
                break;
        }
        const ForeignSwitch sw = answer(n);
        insert(type, sw);
        return sw;
    }

private:
    // Every class asked of is an amount: a node tells by itself whether it is one, so the
    // sections and the other fields, most of the classes met, are answered without a cast.
    static_assert(std::is_base_of_v<TPFKwotowe, TZagrPITZG> &&
                  std::is_base_of_v<TPFKwotowe, TPIT36_ppE3PrzychInneZrodla> &&
                  std::is_base_of_v<TPFKwotowe, TPIT36_ppE4PrzychInneZrodla>);
    // A foreign sub-field is none of the other sources' positions; no class derives from those,
    // so a node is one of them exactly when its own class is.
    static_assert(!std::is_base_of_v<TZagrPITZG, TPIT36_ppE3PrzychInneZrodla> &&
                  !std::is_base_of_v<TZagrPITZG, TPIT36_ppE4PrzychInneZrodla>);
    static_assert(std::is_final_v<TPIT36_ppE3PrzychInneZrodla> &&
                  std::is_final_v<TPIT36_ppE4PrzychInneZrodla>);
    static ForeignSwitch answer(TFormNode* n) {
        ForeignSwitch sw;
        if (!NodeCast<TPFKwotowe>(n))
            return sw;
        const std::type_info& type = typeid(*n);
        if (type == typeid(TPIT36_ppE3PrzychInneZrodla) ||
            type == typeid(TPIT36_ppE4PrzychInneZrodla)) {
            sw.otherSources = true;
            return sw;
        }
        sw.foreign = NodeCast<TZagrPITZG>(n) && !NodeCast<TPIT36PIT37_ppKosztySPZagrBilety>(n);
        return sw;
    }

    struct Slot {
        const std::type_info* type = nullptr;
        ForeignSwitch sw;
    };
    size_t homeOf(const std::type_info* type) const {
        const auto key = reinterpret_cast<uintptr_t>(type) >> 3;
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (FSlots.size() - 1);
    }
    void insert(const std::type_info* type, ForeignSwitch sw) {
        if ((FCount + 1) * 2 > FSlots.size()) {
            std::vector<Slot> old(FSlots.size() * 2);
            old.swap(FSlots);
            FCount = 0;
            for (const Slot& s : old)
                if (s.type)
                    insert(s.type, s.sw);
        }
        size_t i = homeOf(type);
        while (FSlots[i].type)
            i = (i + 1) & (FSlots.size() - 1);
        FSlots[i] = Slot{type, sw};
        ++FCount;
    }

    std::vector<Slot> FSlots = std::vector<Slot>(256);
    size_t FCount = 0;
};

// Out of line, so that the walk holds the thread's table by a plain reference instead of asking
// for the thread's storage at every node.
[[gnu::noinline]] ForeignSwitchTable& ForeignSwitches() {
    static thread_local ForeignSwitchTable switches;
    return switches;
}

// The nodes one switch changes, in the order it changes them: the parts switched by class or
// by member, then (after the tax fields) the foreign sub-fields found by walking the income
// sections. Found once for the shape of the trees they were found in; a later run puts the
// same nodes to the same side while the shape stays.
struct SwitchedNodes {
    struct Part {
        TFormNode* node;
        bool pit37Only; // enabled for a PIT-37, disabled for a PIT-36
    };
    const TPITSkala_AktualizacjaPolPIT36PIT37* owner = nullptr;
    uint64_t shape = 0;
    std::vector<Part> parts;
    std::vector<TFormNode*> subFields;
};

// A few switches per thread (one per scale return a set holds), the oldest made over first.
class SwitchedNodesCache {
public:
    SwitchedNodes* Find(const TPITSkala_AktualizacjaPolPIT36PIT37* AOwner, uint64_t AShape) {
        for (SwitchedNodes& e : FEntries)
            if (e.owner == AOwner && e.shape == AShape)
                return &e;
        return nullptr;
    }
    SwitchedNodes& Make(const TPITSkala_AktualizacjaPolPIT36PIT37* AOwner) {
        SwitchedNodes* e = nullptr;
        for (SwitchedNodes& x : FEntries)
            if (x.owner == AOwner)
                e = &x;
        if (!e) {
            e = &FEntries[FNext];
            FNext = (FNext + 1) % FEntries.size();
        }
        e->owner = AOwner;
        e->shape = 0;
        e->parts.clear();
        e->subFields.clear();
        return *e;
    }

    // A switch run inside another one (a read it makes may calculate the choice again) walks
    // without the cache, so the lists the outer run goes through stay as they are.
    class TRun {
    public:
        explicit TRun(SwitchedNodesCache& ACache) : FCache(ACache) { FCache.FBusy = true; }
        TRun(const TRun&) = delete;
        TRun& operator=(const TRun&) = delete;
        ~TRun() { FCache.FBusy = false; }

    private:
        SwitchedNodesCache& FCache;
    };
    bool Busy() const noexcept { return FBusy; }

private:
    bool FBusy = false;
    std::array<SwitchedNodes, 4> FEntries;
    size_t FNext = 0;
};

// Whether a class name begins with APrefix, compared as bytes: a comparison of char16_t texts
// goes a character at a time, and the switch asks it of every part at every run.
bool SwitchedNameStarts(std::u16string_view AName, std::u16string_view APrefix) {
    return AName.size() >= APrefix.size() &&
           std::memcmp(AName.data(), APrefix.data(), APrefix.size() * sizeof(char16_t)) == 0;
}

bool SwitchedNameIs(std::u16string_view AName, std::u16string_view AText) {
    return AName.size() == AText.size() && SwitchedNameStarts(AName, AText);
}

// Calls AVisit(node, pit37Only) for every part the switch changes, in its order.
template <class Visit> void VisitSwitchedParts(TPITSkala* AForm, Visit&& AVisit) {
    using namespace std::string_view_literals;
    for (TFormNode* part : AForm->PozostaleCzesci) {
        if (auto* tax = NodeCast<TObliczeniePodatku>(part))
            AVisit(tax->PIT36_DochodDoOpodatkowania, false);
        if (auto* deductions = NodeCast<TOdliczeniaOdDochodu>(part))
            AVisit(deductions->PIT37_DochodPoOdliczeniach, true);
        const std::u16string_view name = part->ClassName();
        // The tax sections hold fields of both returns; their fields are switched one by one.
        const bool sharedTaxSection =
            SwitchedNameIs(name, u"TPIT36_OdliczeniaOdPodatku"sv) ||
            SwitchedNameIs(name, u"TPIT36_OdliczeniaOdPodatkuMalzonkow"sv) ||
            SwitchedNameIs(name, u"TPIT36_ObliczenieZobowiazaniaPodatkowego"sv);
        if ((SwitchedNameStarts(name, u"TPIT36_"sv) && !sharedTaxSection) ||
            SwitchedNameIs(name, u"TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow"sv))
            AVisit(part, false);
    }
}

// Calls AVisit(node) for every foreign sub-field of the income sections as the walk meets it
// (the children of a node are taken before the node is visited).
template <class Visit> void VisitSwitchedSubFields(TPITSkala* AForm, Visit&& AVisit) {
    // The foreign sub-fields of every income section, in both columns.
    TFormNode* sections[] = {AForm->DochodyStosunekPracy, AForm->DochodyDzialOsob,
                             AForm->DochodyPrawa, AForm->DochodyInneZrodla};
    ForeignSwitchTable& known = ForeignSwitches();
    std::vector<TFormNode*> stack;
    stack.reserve(64);
    for (TFormNode* section : sections) {
        stack.push_back(section);
        while (!stack.empty()) {
            TFormNode* n = stack.back();
            stack.pop_back();
            for (int32_t i = 0; i < n->ChildCount(); ++i)
                stack.push_back(n->GetChilds(i));
            const ForeignSwitch sw = known.Of(n);
            if (sw.foreign)
                AVisit(n);
            if (sw.otherSources)
                AVisit(n);
        }
    }
}

} // namespace

void TPITSkala_AktualizacjaPolPIT36PIT37::AktualizacjaPolPIT36PIT37() {
    TPITSkala* form = Form(this);
    if (!form || !form->PITSkala_CzymJestem)
        return;
    TPITSkala_CzymJestem* choice = form->PITSkala_CzymJestem;
    const bool pit36 = choice->Empty() || !choice->JestemPIT37->Value();
    // A part is brought up to date before it is switched (its own rule runs first), unless the
    // return is being built from the marks of an earlier one (see BuildMarks.h).
    auto enable = [form](TFormNode* ANode, bool AValue) {
        build_marks::SwitchPart(form, ANode, AValue);
    };
    enable(form->DodatkoweInformacje, pit36);
    enable(form->DochodyDG, pit36);
    enable(form->DochodyDSPR, pit36);
    enable(form->DochodyNajem, pit36);
    enable(form->DochodMaloletnichDzieciMalzonkow, pit36);
    enable(form->PIT36_StratyZLatUbieglychOpis, pit36);
    enable(form->PIT36_IloscPITB, pit36);
    EnableAnnexListsByKind(form);

    static thread_local SwitchedNodesCache cache;
    SwitchedNodesCache& known = cache;
    auto walk = [&](SwitchedNodes* ARecord) {
        VisitSwitchedParts(form, [&](TFormNode* ANode, bool APit37Only) {
            if (ARecord)
                ARecord->parts.push_back({ANode, APit37Only});
            enable(ANode, APit37Only != pit36);
        });
        PrzelaczPolaPodatkuPIT36PIT37(form, pit36);
        VisitSwitchedSubFields(form, [&](TFormNode* ANode) {
            if (ARecord)
                ARecord->subFields.push_back(ANode);
            enable(ANode, pit36);
        });
    };
    if (known.Busy()) {
        walk(nullptr);
        return;
    }
    SwitchedNodesCache::TRun run(known);
    // The shape is taken before anything is switched: a switch that changes a tree makes the
    // next run look again.
    const uint64_t shape = TreeShapeSerial();
    if (SwitchedNodes* found = known.Find(this, shape)) {
        bool same = true;
        for (const SwitchedNodes::Part& p : found->parts) {
            enable(p.node, p.pit37Only != pit36);
            if (TreeShapeSerial() != shape) {
                same = false;
                break;
            }
        }
        if (!same) {
            walk(nullptr); // switching a node again leaves it as it is
            return;
        }
        PrzelaczPolaPodatkuPIT36PIT37(form, pit36);
        for (TFormNode* n : found->subFields) {
            enable(n, pit36);
            if (TreeShapeSerial() != shape) {
                // A tree changed under the switch: the rest of the run walks the trees as
                // they are now.
                VisitSwitchedSubFields(form, [&](TFormNode* ANode) { enable(ANode, pit36); });
                return;
            }
        }
        return;
    }
    SwitchedNodes& made = known.Make(this);
    walk(&made);
    made.shape = shape;
}

// ---- the return ----

TPITSkala::TPITSkala(TFormNode* AParent, bool AEnabled, std::u16string ACaption)
    : TFormularzKogoData(AParent, AEnabled, std::move(ACaption)),
      FOdkladaj(TPITSkalaJakoPIT37::Take()) {}

TPITSkala::TPITSkala(TFormNode* AParent, const pugi::xml_node* ANode, bool AEnable,
                     std::u16string ACaption, TKogoDane AKogoDane)
    : TFormularzKogoData(AParent, ANode, AEnable, std::move(ACaption), AKogoDane),
      // A return built from its saved element is made whole.
      FOdkladaj(TPITSkalaJakoPIT37::Take() && !(ANode && *ANode)) {}

TPITSkala::~TPITSkala() = default;

void TPITSkala::AfterConstruction() {
    FPitPodatnik = std::make_unique<TPITSkalaPodatnik>(this, true);
    FPitMalznek = std::make_unique<TPITSkalaPodatnik>(this, false);
    // The base lets go of the saved element before it asks for the annexes to be rebuilt.
    FZapisanyElement = FNode;
    TFormularzKogoData::AfterConstruction();
    FZapisanyElement = nullptr;
    // The kind of settlement picks the way of taxation of every scale return of the set, and it
    // may have run before this return joined the set (reading the kind while the return is built
    // runs it then): it has to run again to reach this return.
    if (TZestawFormularzy* set = Zestaw())
        set->RodzajRozliczeniaPola()->SetToCalculate(true);
    FZbudowany = true;
}

void TPITSkala::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    PopFormPod = pfUndef;
    PopFormMal = pfUndef;
    SetCaption(u"PIT-36 (23) i PIT-37 (23)");
    Version = u"23";
    const TKogoDane own = KogoDane();
    auto part = [this](TFormNode* ANode) {
        PozostaleCzesci.push_back(ANode);
        return ANode;
    };

    // Parts only a PIT-36 fills (the named income sections, the increases of the base, the
    // monthly tables, the PIT/B count): a return made as a PIT-37 makes them when first needed,
    // in the place and node numbers kept for them here. The closing parts are also listed in
    // PozostaleCzesci; a named section is its member.
    using pitskala_parts::TOdkladana;
    auto later = [&](TOdkladana AKind, bool AClosingPart = true) {
        TGlobalSettings* context = GlobalSettings();
        const int32_t count = pitskala_parts::LiczbaWezlow(AKind);
        if (!FOdkladaj || count <= 0) {
            const int32_t before = context->ObjID();
            TFormNode* made = pitskala_parts::Utworz(*this, AKind);
            if (AClosingPart)
                part(made);
            pitskala_parts::ZapamietajLiczbeWezlow(AKind, context->ObjID() - before);
            return;
        }
        TFormNode* stand = CreateChild<TPITSkalaMiejsceCzesci>();
        if (AClosingPart)
            part(stand);
        else if (!FMiejsceSekcji)
            FMiejsceSekcji = stand;
        context->ExchangeObjID(stand->ID() + count - 1);
        FOdlozone.push_back({stand, static_cast<uint8_t>(AKind), stand->ID(), count});
    };
    PITSkala_CzymJestem = CreateChild<TPITSkala_CzymJestem>(true, std::u16string(u"Czym jestem"));
    PITSkala_AktualizacjaPolPIT36PIT37 = CreateChild<TPITSkala_AktualizacjaPolPIT36PIT37>();
    PITSkala_AktualizacjaPolPIT36PIT37->SetSysObject(true);
    DaneIdentyfikacyjneOsobyFizycznej =
        CreateChild<TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania>(
            true, std::u16string(u"Dane identyfikacyjne małżonków"), true, own);
    NrDokumentu = CreateChild<TPFTekst>(true, std::u16string(u"Nr dokumentu"));
    Rok = CreateChild<TPITSkala_Rok>(true, std::u16string(u"Rok"));
    PIT36PIT37_SposOpodatkowania = CreateChild<TPIT36PIT37_SposOpodatkowania>(
        true, std::u16string(u"Wybór sposobu opodatkowania"));
    PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy =
        CreateChild<TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow>(
            true, std::u16string(u"w sposób przewidziany w art. 29 ust. 4 ustawy"), true, own);
    UrzadSkarbowy = CreateChild<TPITSkalaUrzadSkarbowy>(
        true,
        std::u16string(
            u"Urząd ...\r\n(ustalony według miejsca zamieszkania w ostatnim dniu roku "
            u"podatkowego, a gdy zamieszkanie na terytorium Rzeczypospolitej Polskiej ustało "
            u"przed tym dniem - według ostatniego miejsca zamieszkania na jej terytorium; urząd "
            u"skarbowy właściwy w sprawach opodatkowania osób zagranicznych)"));
    CelZlozenia =
        CreateChild<TPITSkala_CelZlozenia>(true, std::u16string(u"Cel złożenia formularza"));
    later(TOdkladana::DodatkoweInformacje, false);
    DochodyStosunekPracy = CreateChild<TDochodyStosunekPracyMalzonkow>(
        true,
        std::u16string(u"Należności ze stosunku: pracy, służbowego, spółdzielczego i z pracy "
                       u"nakładczej, a także zasiłki pieniężne z ubezpieczenia społecznego "
                       u"wypłacone przez zakład pracy"),
        true, own);
    DochodyEmerytura = CreateChild<TPIT36PIT37_EmerMalzonkow>(true, std::u16string(), true, own);
    later(TOdkladana::DochodyDG, false);
    later(TOdkladana::DochodyDSPR, false);
    DochodyDzialOsob =
        CreateChild<TPIT36PIT37_DzialOsobMalzonkow>(true, std::u16string(), true, own);
    later(TOdkladana::DochodyNajem, false);
    DochodyPrawa = CreateChild<TPIT36PIT37_PrawaMalzonkow>(true, std::u16string(), true, own);
    DochodyOdplatZbycInnychRzeczy =
        CreateChild<TPIT36_OdplatZbycInnychRzeczyMalzonkow>(true, std::u16string(), true, own);
    DochodyInneZrodla =
        CreateChild<TPIT36PIT37_InneZrodlaMalzonkow>(true, std::u16string(), true, own);
    RazemDochodyMalzonkow = CreateChild<TPIT36PIT37_RazemDochodyMalzonkow>();
    later(TOdkladana::DochodMaloletnichDzieci, false);
    later(TOdkladana::StratyZLatUbieglychOpis, false);
    part(CreateChild<TOdliczeniaOdDochoduStratMalzonkow>());
    part(CreateChild<TOdliczeniaOdDochodu>());
    part(CreateChild<TOdliczeniaOdDochoduMalzonkow>());
    later(TOdkladana::KwotyZwiekszajacePodstawe);
    ObliczeniePodatku = CreateChild<TObliczeniePodatku>();
    part(ObliczeniePodatku);
    ObliczeniePodatkuMalzonkow =
        CreateChild<TObliczeniePodatkuMalzonkow>(true, std::u16string(), true, own);
    part(ObliczeniePodatkuMalzonkow);
    OdliczeniaOdPodatku = CreateChild<TPIT36_OdliczeniaOdPodatku>();
    part(OdliczeniaOdPodatku);
    OdliczeniaOdPodatkuMalzonkow =
        CreateChild<TPIT36_OdliczeniaOdPodatkuMalzonkow>(true, std::u16string(), true, own);
    part(OdliczeniaOdPodatkuMalzonkow);
    ObliczenieZobowiazaniaPodatkowego = CreateChild<TPIT36_ObliczenieZobowiazaniaPodatkowego>();
    part(ObliczenieZobowiazaniaPodatkowego);
    DodatkowyZwrotZTytuluUlgiNaDzieci = CreateChild<TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci>();
    part(DodatkowyZwrotZTytuluUlgiNaDzieci);
    KwDoZaplaty = CreateChild<TPIT36_KwDoZaplaty>();
    part(KwDoZaplaty);
    KwotaDoZaplatyMalzonkow =
        CreateChild<TPIT36_KwotaDoZaplatyMalzonkow>(true, std::u16string(), true, own);
    part(KwotaDoZaplatyMalzonkow);
    later(TOdkladana::ZryczPodDochArt44Ust1b);
    later(TOdkladana::OdsetkiArt22eUst1Pkt4IUst2);
    later(TOdkladana::NalezneZalArt44Ust1);
    later(TOdkladana::NalezneZalArt44Ust1a1cI7);
    PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c =
        CreateChild<TPIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c>(
            true, std::u16string(u"Kwota dochodów (przychodów)"));
    OPP = CreateChild<TOPP>();
    part(OPP);
    part(CreateChild<TPITSkala_InneInformacje>(
        true, std::u16string(u"... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem "
                             u"(telefon, e-mail)")));
    const std::u16string count = u"\r\n... należy podać liczbę załączników";
    later(TOdkladana::IloscPITB, false);
    part(CreateChild<TPIT36PIT37_IloscPITD>(true, u"PIT/D" + count));
    part(CreateChild<TPIT36PIT37_IloscPIT2K>(true, u"PIT-2K" + count));
    part(CreateChild<TPIT36_IloscPITM>(true, u"PIT/M" + count));
    part(CreateChild<TPIT36PIT37_IloscPITO>(true, u"PIT/O" + count));
    part(CreateChild<TPIT36_IloscPITZG>(true, u"PIT/ZG" + count));
    part(CreateChild<TPIT36_IloscPITZ>(true, u"PIT/Z" + count));
    part(CreateChild<TPIT36_IloscPITBR>(true, u"PIT/BR" + count));
    part(CreateChild<TPIT36_IloscPITDS>(true, u"PIT/DS" + count));
    part(CreateChild<TPIT36_IloscSSER>(true, u"SSE-R" + count));
    part(CreateChild<TPIT36_IloscSprOUstalaniuCeny>(
        true, u"Sprawozdanie o realizacji uznanej metody ustalania ceny transakcyjnej" + count));
    part(CreateChild<TPIT36PIT37_CertyfikatRezydencji>(true, u"Certyfikat rezydencji" + count));
    part(CreateChild<TPIT36PIT37_ZalacznikPITDDolacza>(
        true, std::u16string(u"Załącznik PIT/D dołącza do swojego zeznania")));
    part(CreateChild<TPIT36PIT37_KodFormularzaDlaPITD>(
        true, std::u16string(u"Kod formularza, do którego został dołączony załącznik PIT/D")));
    part(CreateChild<TPIT36PIT37_InforOZalacznikachDaneMalzonka>(
        true, std::u16string(u"Identyfikator podatkowy, nazwisko i imię małżonka oraz urząd, do "
                             u"którego został złożony załącznik PIT/D")));
    part(CreateChild<TPITSkala_PodpisMalzonkow>());
    part(CreateChild<TPITSkala_ImieINazwiskoPelnomocnika>(
        true, std::u16string(u"Imię i nazwisko oraz podpis pełnomocnika")));
    VimoB = CreateChild<TPIT36_VimoBMalzonkow>(true, std::u16string(u"Vimo B"), true, own);
    VimoZ = CreateChild<TPIT36_VimoZMalzonkow>(true, std::u16string(u"Vimo Z"));
    VimoD = CreateChild<TPIT36_VimoD>(true, std::u16string(u"Vimo D"), true, own);
    Vimo2K = CreateChild<TPIT36_Vimo2K>(true, std::u16string(u"Vimo 2K"), true, own);
    VimoM = CreateChild<TPIT36_VimoMMalzonkow>(true, std::u16string(u"Vimo M"));
    VimoO = CreateChild<TPIT36_TVimoO>(true, std::u16string(u"Vimo O"));
    VimoZG = CreateChild<TPIT36_VimoZGMalzonkow>(true, std::u16string(u"Vimo ZG"));
    SPRMTy = CreateChild<TPIT36_SPRMTyMalzonkow>(true, std::u16string(u"SPR/MTy"));
    SSERy = CreateChild<TSSERyMalzonkow>(true, std::u16string(u"SSE-Ry"));
    ORDZUy = CreateChild<TORDZUy>(true, std::u16string(u"ORD-ZUy"));
    USPW1y = CreateChild<TUSPW1y>(true, std::u16string(u"USPW1y"));
    USPW2y = CreateChild<TUSPW2y>(true, std::u16string(u"USPW2y"));
    USPW4y = CreateChild<TUSPW4y>(true, std::u16string(u"USPW4y"));
    VimoDS = CreateChild<TPIT36_VimoDSMalzonkow>(true, std::u16string(u"Vimo DS"));
    VimoBR = CreateChild<TPIT36_VimoBRMalzonkow>(true, std::u16string(u"Vimo BR"));

    UstawOpisyZNumeramiPol();

    // A new form is a PIT-36 until its creator chooses PIT-37.
    build_marks::ChooseWhileBuilt(this, [this] { PITSkala_CzymJestem->SetValue(1); });
    // Whether that choice calculated the return shows on a field of every return it calculates.
    if (!FOdlozone.empty())
        FOznaczWyniki =
            DochodyStosunekPracy->DochodyOsoby(own)->PIT36PIT37_DochodSP->IsResultField();
    PrzygotujDomyslneDochodyZagraniczne(this);
}

void TPITSkala::UstawOpisyZNumeramiPol() {
    // The flat tax of a person excludes the taxes shown in three positions of the same column.
    for (TKogoDane k : {kdPod, kdMal}) {
        TPIT36_KwotaDoZaplatyOsoby* o = KwotaDoZaplatyMalzonkow->KwotaDoZaplatyOsoby(k);
        const std::u16string wyjatki =
            u"jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego "
            u"w poz. " +
            o->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5->NumerPola() + u", " +
            o->PIT36_PodZaplaconyZaGranicaArt30aUst9->NumerPola() + u", " +
            o->PIT36_PodZaplaconyZaGranicaArt30aUst10->NumerPola() + u" i w części L";
        TPIT36_ZryczPodDochArt29_30_30a* flat = o->PIT36_ZryczPodDochArt29_30_30a;
        flat->SetCaption(u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a "
                         u"ustawy, " +
                         wyjatki);
        flat->PIT36_pp1ZryczPodDochArt29_30_30a->SetCaption(
            u"Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy, " +
            wyjatki + u" (w zł i gr - zgodnie z przypisem \"4)\")");
        flat->PIT36_pp2ZryczPodDochArt29_30_30a->SetCaption(
            u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z WYJĄTKIEM art. "
            u"30a ust. 1 pkt 1-3) ustawy, " +
            wyjatki + u" (po zaokrągleniu do pełnych złotych)");
    }
}

std::u16string TPITSkala::SymbolFormularza() {
    return JestemPIT36() ? u"PIT-36" : u"PIT-37";
}

std::u16string TPITSkala::GetCaption() const {
    return const_cast<TPITSkala*>(this)->SymbolFormularza();
}

bool TPITSkala::IsKorekta() {
    return CelZlozenia && CelZlozenia->KorektaZeznania->Value();
}

bool TPITSkala::JestemPIT36() {
    return PITSkala_CzymJestem && PITSkala_CzymJestem->JestemPIT36->Value();
}

bool TPITSkala::WybranoPIT36() {
    return JestemPIT36();
}

bool TPITSkala::WybranoPIT37() {
    return PITSkala_CzymJestem && PITSkala_CzymJestem->JestemPIT37->Value();
}

Amount TPITSkala::PodatekNaleznyOPP() {
    return ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_PodatekNalezny->Value();
}

bool TPITSkala::WypelnianiePolMalzonkaDozwolone() {
    return PIT36PIT37_SposOpodatkowania && PIT36PIT37_SposOpodatkowania->Wspolnie();
}

void TPITSkala::AddSpouseDataMessage(TPoleFormularza* AField) {
    if (!AField || GlobalSettings()->Calculation())
        return;
    pitskala::SpouseFieldState state;
    if (auto* yesNo = NodeCast<TPFLogiczne>(AField)) {
        state.isYesNo = true;
        state.yesNoValue = yesNo->Value();
    }
    state.empty = AField->Empty();
    state.isResultField = AField->IsResultField();
    state.shortLock = AField->ShortLock();
    state.calcLock = AField->CalcLock();
    if (!pitskala::countsAsSpouseData(state))
        return;
    AField->AddErr(errMid, Msg(komunikat::WpisanoDaneMalzonkaWPoz),
                   {AField->NumerPola(), PIT36PIT37_SposOpodatkowania->NumerPola()});
}

void TPITSkala::AddMessages(TFormNode* pFormNode) {
    if (!pFormNode || GlobalSettings()->Calculation())
        return;
    for (int32_t i = 0; i < pFormNode->ChildCount(); ++i) {
        TFormNode* child = pFormNode->GetChilds(i);
        if (auto* field = NodeCast<TPoleFormularza>(child))
            AddSpouseDataMessage(field);
        if (!NodeCast<TPFEnum>(child))
            AddMessages(child);
    }
}

TPITSkalaPodatnik* TPITSkala::PitPodatnik(TKogoDane pKD) const {
    return pKD == kdPod ? FPitPodatnik.get() : FPitMalznek.get();
}

TPITSkalaPodatnik* TPITSkala::Podatnik(TKogoDane pKD) const {
    if (KogoDane() == kdPod)
        return PitPodatnik(pKD);
    return PitPodatnik(pKD == kdPod ? kdMal : kdPod);
}

void TPITSkala::ClearFields() {
    if (DodatkowyZwrotZTytuluUlgiNaDzieci) {
        TPIT36PIT37_PrzyslugKwRoznicy* p =
            DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy;
        p->SetEmpty(true);
        p->PIT36PIT37_ppPrzyslugKwRoznicy->SetEmpty(true);
    }
    FPitPodatnik->ClearFields();
    FPitMalznek->ClearFields();
}

bool TPITSkala::VimoOZawierajaDaneOsoby(TKogoDane pKogo) {
    for (int32_t i = 0; i < VimoO->Count(); ++i)
        if (pito::TPITO* annex = VimoO->PITO(i); annex && annex->ZawieraDaneOsoby(pKogo))
            return true;
    return false;
}

// ---- what the PIT/O annexes read ----

pito::TPITORodzajZeznania TPITSkala::PITORodzajZeznania() {
    return JestemPIT36() ? pito::TPITORodzajZeznania::PIT36 : pito::TPITORodzajZeznania::PIT37;
}

bool TPITSkala::PITOOpodatkowanieWspolne() {
    return WypelnianiePolMalzonkaDozwolone();
}

bool TPITSkala::PITOOpodatkowanieSamotnie() {
    return PIT36PIT37_SposOpodatkowania->OpodatkowJakoOsSamotnieWychowDzieci->Value();
}

bool TPITSkala::PITOOpodatkowanieIndywidualne() {
    return PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->Value() ||
           PIT36PIT37_SposOpodatkowania->OpodatkowJakoOsSamotnieWychowDzieci->Value();
}

std::u16string TPITSkala::PITONumerSposobuOpodatkowania() {
    return PIT36PIT37_SposOpodatkowania->NumerPola();
}

pito::TVimoO* TPITSkala::PITOLista() {
    return VimoO;
}

TVimoB* TPITSkala::PITBLista(TKogoDane AKogo) {
    return VimoB ? VimoB->VimoBOsoby(AKogo) : nullptr;
}

pitzg::TPITZGRodzajZeznania TPITSkala::PITZGRodzajZeznania() {
    return JestemPIT36() ? pitzg::TPITZGRodzajZeznania::PIT36 : pitzg::TPITZGRodzajZeznania::PIT37;
}

pitz::TPITZRodzajZeznania TPITSkala::PITZRodzajZeznania() {
    return JestemPIT36() ? pitz::TPITZRodzajZeznania::PIT36 : pitz::TPITZRodzajZeznania::PIT37;
}

TPFLogiczne* TPITSkala::PITZFlagaRokuZwolnienia(TKogoDane AKogo) {
    TDodatkoweInformacjeMalzonkow* info = CzytajDodatkoweInformacje();
    return info ? info->DodatkoweInformacjeOsoby(AKogo)->PIT36_InfDodat_RokZwolnienieArt44Ust7a
                : nullptr;
}

TPFLogiczne* TPITSkala::PITZFlagaPieciuLat(TKogoDane AKogo) {
    TDodatkoweInformacjeMalzonkow* info = CzytajDodatkoweInformacje();
    return info ? info->DodatkoweInformacjeOsoby(AKogo)->PIT36_InfDodat_5LatZwolnienieArt44Ust7a
                : nullptr;
}

TPFNumeryczne* TPITSkala::PITZRokZwolnienia(TKogoDane AKogo) {
    TDodatkoweInformacjeMalzonkow* info = CzytajDodatkoweInformacje();
    return info ? info->DodatkoweInformacjeOsoby(AKogo)->PIT36_RokZwolnieniaArt44Ust7a : nullptr;
}

TPFKwotowe* TPITSkala::PITOPozycja(pito::TPITOPozycjaZeznania APozycja, TKogoDane AKogo) {
    using P = pito::TPITOPozycjaZeznania;
    switch (APozycja) {
    case P::RazemDochod:
        return RazemDochodyMalzonkow->DochodyOsoby(AKogo)->PIT36PIT37_RazemDochod;
    case P::DochodMaloletnichDzieci: {
        auto* minors = JestemPIT36() ? CzytajDochodMaloletnichDzieci() : nullptr;
        return minors ? minors->DochodyOsoby(AKogo)->PIT36_DochodMaloletnichDzieci : nullptr;
    }
    case P::DochodDG: {
        auto* dg = JestemPIT36() ? CzytajDochodyDG() : nullptr;
        return dg ? dg->DochodyOsoby(AKogo)->PIT36_DochodDG : nullptr;
    }
    case P::DochodPoOdliczeniach:
    case P::SkladkaZUS:
        for (TFormNode* part : PozostaleCzesci)
            if (auto* section = NodeCast<TOdliczeniaOdDochoduStratMalzonkow>(part)) {
                TOdliczeniaOdDochoduStratOsoby* column = section->DochodyOsoby(AKogo);
                if (APozycja == P::DochodPoOdliczeniach)
                    return column->PIT36PIT37_DochodPoOdliczeniach;
                // The income test of the child relief takes the contributions as typed.
                return column->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS;
            }
        return nullptr;
    // The room of the annex's deductions from tax and its child-relief income test read these.
    case P::Podatek:
        return ObliczeniePodatku->PIT36PIT37_Podatek;
    case P::SkladkaZdrowotna:
        return OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(AKogo)
            ->PIT36PIT37_SkladkaZdrowotna;
    case P::DochodyZaGranica:
        return JestemPIT36() ? ObliczeniePodatkuMalzonkow->ObliczeniePodatkuOsoby(AKogo)
                                   ->PIT36_DochodyOsiagnieteZaGranica
                             : nullptr;
    // The IKZE payments of a minor are capped by the income from employment.
    case P::PrzychodSP:
        return DochodyStosunekPracy->DochodyOsoby(AKogo)->PIT36PIT37_PrzychSP;
    case P::KosztySP:
        return DochodyStosunekPracy->DochodyOsoby(AKogo)->PIT36PIT37_KosztySP;
    default:
        return nullptr;
    }
}

TFormulDataList* TPITSkala::ListaPITD() {
    return VimoD;
}
TFormulDataList* TPITSkala::ListaPIT2K() {
    return Vimo2K;
}
TFormulDataList* TPITSkala::ListaPITO() {
    return VimoO;
}
TPFEnum* TPITSkala::PoleSposobuOpodatkowania() {
    return PIT36PIT37_SposOpodatkowania;
}

namespace {
// Saved sets name their scale returns by this class.
const bool kPITSkalaRegistered = [] {
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPITSkala>());
    return true;
}();
} // namespace

TZestawFormularzy* TPITSkala::Zestaw() const {
    return FormParent<TZestawFormularzy>(this);
}

void TPITSkala::CheckErrors() {
    TFormularzKogoData::CheckErrors();
    if (JestemPIT36()) {
        CheckExemptionArt44Ust7a(this, kdPod);
        if (WypelnianiePolMalzonkaDozwolone())
            CheckExemptionArt44Ust7a(this, kdMal);
    }
    if (!WypelnianiePolMalzonkaDozwolone())
        AddSpouseDataMessage(
            DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdMal)->DataUrodzenia);
}

void TPITSkala::RecreateZalaczniki() {
    TFormularzKogoData::RecreateZalaczniki();
    if (FZapisanyElement == nullptr)
        return;
    std::vector<pugi::xml_node> saved;
    CollectZalacznikNodes(pugi::xml_node(FZapisanyElement), saved);
    auto person = [](const pugi::xml_node& el) {
        const std::string_view kogo = el.attribute("kogodata").value();
        if (kogo == "kdPod")
            return kdPod;
        if (kogo == "kdMal")
            return kdMal;
        return kdUndef;
    };
    LoadSavedAnnexes(saved, [&](const pugi::xml_node& el) -> TFormNode* {
        const std::string_view name = el.name();
        const TKogoDane kogo = person(el);
        if (name == "TPITB")
            return VimoB->VimoBOsoby(kogo)->AddPITB();
        if (name == "TPITD")
            return VimoD->AddPITD();
        if (name == "TPITM")
            return VimoM->VimoMOsoby(kogo)->AddPITM();
        if (name == "TPITO")
            return VimoO->AddPITO();
        if (name == "TPITZG")
            return VimoZG->VimoZGOsoby(kogo)->AddPITZG();
        if (name == "TSPRMT")
            return SPRMTy->SPRMTyOsoby(kogo)->AddSPRMT();
        if (name == "TORDZU")
            return ORDZUy->AddORDZU();
        if (name == "TUSP1")
            return USPW1y->AddUSPW();
        if (name == "TUSP2")
            return USPW2y->AddUSPW();
        if (name == "TUSP4")
            return USPW4y->AddUSPW();
        if (name == "TSSER")
            return SSERy->SSERyOsoby(kogo)->AddSSER();
        if (name == "TPITDS")
            return VimoDS->VimoDSOsoby(kogo)->AddPITDS();
        return nullptr;
    });
    // PIT-2K, PIT/Z and PIT/BR need the PIT/D and PIT/B they depend on, so they come last.
    LoadSavedAnnexes(saved, [&](const pugi::xml_node& el) -> TFormNode* {
        const std::string_view name = el.name();
        if (name == "TPIT2K")
            return Vimo2K->AddPIT2K();
        if (name == "TPITZ")
            return VimoZ->VimoZOsoby(person(el))->AddPITZ();
        if (name == "TPITBR")
            return VimoBR->VimoBROsoby(person(el))->AddPITBR();
        return nullptr;
    });
}

} // namespace vimo
