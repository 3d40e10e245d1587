#pragma once

// What every position of a PIT/O asks of its main return through the annex: the kind of the
// return and whether it is taxed jointly. The gate and most rules of the annex ask both, so one
// node per answer reads the return on behalf of the annex: the return's fields are linked with
// that node once, and the positions are linked with the node inside the annex. A change of the
// return reaches the positions through the node as it reached them directly before.
//
// The node is no position: it is neither saved nor loaded, answers empty and null without a
// read, and takes its number outside the numbers of the tree, so the nodes made after it and
// the saved elements keep their numbers.

#include "engine/core/FormNode.h"
#include "engine/forms/pito/PitoMainReturn.h"

#include <cstdint>

namespace vimo::pito {

class TPITO;

// The reader of the main return's kind is this child of the annex, the reader of its joint
// taxation the next: they follow the positions the annex makes itself, and nodes added to the
// annex later come after them. The annex keeps both as it makes them.
inline constexpr int32_t kMiejsceOdczytuRodzaju = 21;

class TPITO_OdczytZeznaniaGlownego : public TFormNode {
    VIMO_CLASS_NAME(TPITO_OdczytZeznaniaGlownego)

public:
    enum class TCo : uint8_t { Rodzaj, OpodatkowanieWspolne };

    TPITO_OdczytZeznaniaGlownego(TFormNode* AParent, bool AEnable, std::u16string ACaption,
                                 TCo ACo);

    // The answer for the node that reads it (linked with this node as with a field).
    TPITORodzajZeznania Rodzaj();
    bool OpodatkowanieWspolne();

    void DoCalculate() override;
    bool GetEmpty() override { return true; }
    bool GetNull() override { return true; }
    pugi::xml_node CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode) override;
    void LoadFromNode(const pugi::xml_node&, int32_t) override {}
    void CheckLoadFromNode(const pugi::xml_node&, int32_t) override {}

    // Makes the node under AAnnex with a number outside the tree's own.
    static TPITO_OdczytZeznaniaGlownego* Utworz(TPITO& AAnnex, TCo ACo);

private:
    uint8_t Wartosc();
    // Reads the main return for the node calculating now.
    uint8_t Odczytaj();

    TCo FCo;
    uint8_t FWartosc = 0;
    bool FPoliczona = false;
    bool FLiczy = false;
};

} // namespace vimo::pito
