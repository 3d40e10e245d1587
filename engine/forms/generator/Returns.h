#pragma once

// The returns the generator links to a PIT/D, seen through one shape: PIT-28 and PIT-36/PIT-37
// keep the same positions under different names, and the steps differ only where the rules of
// the two returns do.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/KogoDane.h"

#include <array>

namespace vimo {

class TFormularzKogoData;
class TFormulDataList;
class TZestawFormularzy;
class TPITD;
class TPITSkala;
class TPIT28;

namespace generator {

// The three housing deductions in the order they are carried: credit interest, acquired
// rights, deductions from the tax.
enum class Rodzaj { Odsetki, PrawaNabyte, OdPodatku };
inline constexpr std::array<Rodzaj, 3> kRodzaje{Rodzaj::Odsetki, Rodzaj::PrawaNabyte,
                                                Rodzaj::OdPodatku};

struct Zeznanie {
    TFormularzKogoData* form = nullptr;
    bool pit28 = false;
    TPITSkala* skala = nullptr; // the PIT-36/PIT-37 itself
    TPIT28* p28 = nullptr;      // the PIT-28 itself
    TFormulDataList* listaPITD = nullptr;
    TFormulDataList* lista2K = nullptr;
    TPoleFormularza* iloscPITD = nullptr;
    TPoleFormularza* iloscPIT2K = nullptr;
    // Attached by: box 1 the taxpayer, box 2 the spouse.
    TPFEnum* dolacza = nullptr;
    TEnumItem* dolaczaPodatnik = nullptr;
    TEnumItem* dolaczaMalzonek = nullptr;
    // The return the PIT/D is attached to: boxes 1 PIT-28, 2 PIT-36, 3 PIT-37.
    TPFEnum* kod = nullptr;
    std::array<TEnumItem*, 3> kodPozycje{};
    TPFTekst* numerIDMalzonka = nullptr;
    TPFTekst* imieNazwiskoMalzonka = nullptr;
    TPFTekst* usMalzonka = nullptr;
    std::array<TPFKwotowe*, 3> cele{};

    TKogoDane Kogo() const;
    bool MaWlasnyPITD() const;
    TPITD* PierwszyPITD() const;
    TPFKwotowe* Cel(Rodzaj ARodzaj) const { return cele[static_cast<size_t>(ARodzaj)]; }
};

// The shapes of a PIT-28 and of a PIT-36/PIT-37 (nullptr parts where a return lacks one).
Zeznanie ZeznaniePIT28(TPIT28* AForm);
Zeznanie ZeznaniePITSkala(TPITSkala* AForm);

bool JestPIT28(const TFormNode* ANode);
// The first PIT/D in the annex list of the form, if any.
TPITD* PierwszyPITD(TFormularzKogoData* AForm);
// The first PIT-28 (APIT28) or PIT-36/PIT-37 of the person whose PIT/D list is not empty.
TFormularzKogoData* FormularzZPITD(TZestawFormularzy* ASet, TKogoDane AKogo, bool APIT28);
// The first PIT-28 (APIT28) or PIT-36/PIT-37 of the person.
TFormularzKogoData* PierwszyFormularz(TZestawFormularzy* ASet, TKogoDane AKogo, bool APIT28);

// The result test: a value the program made goes, with the marks of a result.
void WyczyscWynik(TPoleFormularza* AField);
// The typed test: whatever the user did not type goes.
void WyczyscNiewpisane(TPoleFormularza* AField);

// The first node of class T in the branch, depth first (the branch itself included).
template <class T> T* Potomek(TFormNode* ARoot);

} // namespace generator
} // namespace vimo

#include "engine/core/NodeCast.h"

namespace vimo::generator {

template <class T> T* Potomek(TFormNode* ARoot) {
    if (!ARoot)
        return nullptr;
    if (T* found = NodeCast<T>(ARoot))
        return found;
    for (int32_t i = 0; i < ARoot->ChildCount(); ++i)
        if (T* found = Potomek<T>(ARoot->GetChilds(i)))
            return found;
    return nullptr;
}

} // namespace vimo::generator
