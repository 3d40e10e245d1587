// Sets saved before the set's own children took their present order. Until then the set made
// its kind of settlement first, then the totals of the reliefs annex (the joint child relief
// after the individual amounts) with the two child-relief synchronisers, the generators, the
// organisation defaults, the persons and last the choice synchronisers. Every child's branch
// kept its size, so a child's number in such a set follows from the sizes of the children
// saved before it in that order.

#include "engine/core/ZestawFormularzy.h"

#include <pugixml.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace vimo {

namespace savedsetnumbering {

// The attribute a set saved in the present order carries on its element.
constexpr char kAtrybut[] = "numeracja";
constexpr char kWartosc[] = "2";

// The set's own children by class, in the order the sets saved without the attribute made them.
constexpr std::u16string_view kDawnyPorzadek[] = {
    u"TRodzajRozliczenia",
    u"TWplatyNaIKZEOgolemMalzonkow",
    u"TUlgaInternetowaDoOdliczeniaOgolemMalzonkow",
    u"TIndywidualnaKwUlgiNaDzieciMalzonkow",
    u"TPITO_KwWspolnaUlgaNaDzieci",
    u"TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym",
    u"TSynchronizacjaPITO_pp2UlgaNaDzieci",
    u"TMiniGenerator",
    u"TMiniGenerator2",
    u"TPFTekst", // OPP_DefaultKRS
    u"TPFTekst", // OPP_DefaultName
    u"TPodatnicy",
    u"TSynchroContainer",
    u"TPrzenoszenieDanychZestawu",
};

bool ZapisanyWDawnymPorzadku(const pugi::xml_node& ANode) {
    return !ANode.attribute(kAtrybut);
}

// The number of nodes of a branch.
int32_t RozmiarGalezi(const TFormNode* ANode) {
    int32_t size = 1;
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        size += RozmiarGalezi(ANode->GetChilds(i));
    return size;
}

} // namespace savedsetnumbering

void TZestawFormularzy::OznaczNumeracje(pugi::xml_node& AElement) {
    if (AElement)
        AElement.append_attribute(savedsetnumbering::kAtrybut) = savedsetnumbering::kWartosc;
}

std::vector<int32_t> TZestawFormularzy::DawnePrzesuniecia() const {
    using namespace savedsetnumbering;
    const int32_t count = ChildCount();
    // The own children in the earlier order: first those the table names, each class taking
    // its children in their present order, then any the table does not know, as they are now.
    std::vector<int32_t> order;
    std::vector<bool> placed(static_cast<size_t>(count), false);
    for (std::u16string_view name : kDawnyPorzadek)
        for (int32_t i = 0; i < count; ++i) {
            const TFormNode* child = GetChilds(i);
            if (!placed[i] && !child->IsFormularz() && child->ClassName() == name) {
                placed[i] = true;
                order.push_back(i);
                break;
            }
        }
    for (int32_t i = 0; i < count; ++i)
        if (!placed[i] && !GetChilds(i)->IsFormularz())
            order.push_back(i);

    std::vector<int32_t> shifts(static_cast<size_t>(count), 0);
    int32_t number = ID() + 1;
    for (int32_t i : order) {
        const TFormNode* child = GetChilds(i);
        shifts[i] = number - child->ID();
        number += RozmiarGalezi(child);
    }
    return shifts;
}

void TZestawFormularzy::WczytajWDawnymPorzadku(const pugi::xml_node& pNode, int32_t pOfset,
                                               bool ASprawdz) {
    const std::vector<int32_t> shifts = DawnePrzesuniecia();
    for (int32_t i = 0; i < ChildCount(); ++i) {
        TFormNode* child = GetChilds(i);
        if (child->IsFormularz())
            continue;
        const int64_t ofset = int64_t{pOfset} + shifts[i];
        if (ofset < std::numeric_limits<int32_t>::min() ||
            ofset > std::numeric_limits<int32_t>::max())
            continue;
        const std::string name = "node" + std::to_string(ofset + child->ID());
        pugi::xml_node el = pNode.child(name.c_str());
        if (el && ASprawdz)
            child->CheckLoadFromNode(el, static_cast<int32_t>(ofset));
        else if (el)
            child->LoadFromNode(el, static_cast<int32_t>(ofset));
    }
}

void TZestawFormularzy::LoadChilds(const pugi::xml_node& pNode, int32_t pOfset) {
    if (savedsetnumbering::ZapisanyWDawnymPorzadku(pNode))
        WczytajWDawnymPorzadku(pNode, pOfset, false);
    else
        TCustomZestawFormularzy::LoadChilds(pNode, pOfset);
}

void TZestawFormularzy::CheckLoadChilds(const pugi::xml_node& pNode, int32_t pOfset) {
    if (savedsetnumbering::ZapisanyWDawnymPorzadku(pNode))
        WczytajWDawnymPorzadku(pNode, pOfset, true);
    else
        TCustomZestawFormularzy::CheckLoadChilds(pNode, pOfset);
}

} // namespace vimo
