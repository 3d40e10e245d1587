/*
 * Reads amounts so that an empty field stays distinct from zero, finds the return above a node and
 * fetches the year's limits. Suma builds on Wartosc, and Pit36 goes through Rodzaj to Zeznanie, so
 * the walk up the parents is written once.
 */
#include "engine/forms/pitzg/PitzgCommon.h"

#include "engine/core/EngineYear.h"
#include "engine/core/GlobalSettings.h"

#include <cmath>

namespace vimo::pitzg {

std::optional<Amount> Wartosc(TPFKwotowe* AField) {
    return AField && !AField->Empty() ? std::optional<Amount>(AField->Value()) : std::nullopt;
}

std::optional<Amount> Suma(std::initializer_list<TPFKwotowe*> AParts) {
    std::optional<Amount> sum;
    for (TPFKwotowe* p : AParts)
        if (auto v = Wartosc(p))
            sum = sum.value_or(Amount()) + *v;
    return sum;
}

Amount Max0(Amount AX, Amount AY) {
    return AY <= AX ? AX - AY : Amount();
}

// One filled node is enough. The pointers must not be null here, unlike those given to Wartosc.
bool Wypelnione(std::initializer_list<TFormNode*> ANodes) {
    for (TFormNode* n : ANodes)
        if (!n->Empty())
            return true;
    return false;
}

std::u16string MaleLitery(std::u16string_view AText) {
    std::u16string out(AText);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

TPITZGZeznanieGlowne* Zeznanie(const TFormNode* ANode) {
    for (const TFormNode* p = ANode; p; p = p->Parent())
        if (auto* z = dynamic_cast<TPITZGZeznanieGlowne*>(const_cast<TFormNode*>(p)))
            return z;
    return nullptr;
}

std::optional<TPITZGRodzajZeznania> Rodzaj(const TFormNode* ANode) {
    TPITZGZeznanieGlowne* z = Zeznanie(ANode);
    return z ? std::optional(z->PITZGRodzajZeznania()) : std::nullopt;
}

bool Pit36(const TFormNode* ANode) {
    // An empty optional compares unequal to the value, so outside a return the answer is false.
    return Rodzaj(ANode) == TPITZGRodzajZeznania::PIT36;
}

Amount Limit(TFormNode* ANode, int32_t AKind) {
    const Extended zloty = ANode->GlobalSettings()->LimitPodatkowy(AKind, TaxYear());
    // llround keeps a product that lands just below a whole raw unit from being cut to the unit
    // beneath.
    return Amount::fromRaw(static_cast<int64_t>(std::llround(zloty * Amount::kScale)));
}

std::u16string LimitText(TFormNode* ANode, int32_t AKind) {
    return ANode->GlobalSettings()->LimitPodatkowyAsText(AKind, TaxYear());
}

} // namespace vimo::pitzg
