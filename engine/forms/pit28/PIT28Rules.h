#pragma once

// What the rule files of the PIT-28 share: a position whose rules are given as data when the
// form creates it (the families of the return differ only by rate and operands), the catalogue
// numbers of the messages and small value helpers.

#include "engine/core/EngineYear.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit28/PIT28.h"

#include <functional>
#include <optional>

namespace vimo::pit28 {

using OptAmount = std::optional<Amount>;

// A position of the return: its class name, its rules of calculation and check and the message
// for a typed value that differs from the computed one, each given when it is created.
template <class Base> class TPozycja : public Base {
public:
    using Regula = std::function<void(TPozycja&)>;
    using Niezgodnosc = std::function<std::unique_ptr<TError>(TPozycja&)>;

    TPozycja(TFormNode* AParent, std::u16string_view AName, std::u16string ACaption)
        : Base(AParent, true, std::move(ACaption)), FName(AName) {}
    std::u16string_view ClassName() const override { return FName; }
    void DoCalculate() override {
        Base::DoCalculate();
        if (Oblicz)
            Oblicz(*this);
    }
    void CheckErrors() override {
        Base::CheckErrors();
        if (Sprawdz)
            Sprawdz(*this);
    }
    std::unique_ptr<TError> ValueNotEqualMessage() override {
        return Komunikat ? Komunikat(*this) : Base::ValueNotEqualMessage();
    }
    bool ZmiennaFormularza() const override { return Zmienna; }

    Regula Oblicz;
    Regula Sprawdz;
    Niezgodnosc Komunikat;
    bool Zmienna = false; // a working field of the computation, not a printed position
private:
    std::u16string_view FName;
};

using TKwota = TPozycja<TKwota2Nieujemna>;
using TKwotaZnak = TPozycja<TKwota2>;
using TKwotaC = TPozycja<TKwotaCNieujemna>;
using TProcent = TPozycja<TPFProcent>;
using TLiczba = TPozycja<TABSLiczba>;
using TTekst = TPozycja<TPFTekst>;

// Creates a position of class T named AName under AParent.
template <class T> T* Utworz(TFormNode* AParent, std::u16string AName, std::u16string ACaption) {
    return AParent->CreateChild<T>(ryczalt::NazwaKlasy(std::move(AName)), std::move(ACaption));
}

inline const TUserMsg& Msg(int ANumer) {
    return UserMsgObliczen(ANumer);
}

// A field read as a plain number (0 when empty or disabled) and as a value that may be empty.
inline Amount W(TPFKwotowe* AField) {
    return AField && AField->Enabled() && !AField->Empty() ? AField->Value() : Amount();
}
inline OptAmount O(TPFKwotowe* AField) {
    if (!AField || !AField->Enabled() || AField->Empty())
        return std::nullopt;
    return AField->Value();
}
inline OptAmount Suma(std::initializer_list<TPFKwotowe*> AParts) {
    return ryczalt::SumaWypelnionych(AParts);
}
inline bool Wybrano(TEnumItem* AItem) {
    return AItem && AItem->Value();
}

// Amount × percentage / 100, rounded half away from zero to the grosz.
Amount ProcentKwoty(Amount AKwota, Extended AProcent);
// Amount × rate, rounded half away from zero to the grosz.
Amount RazyStawka(Amount AKwota, Extended AStawka);
// Half away from zero to the złoty.
Amount DoZlotych(Amount AKwota);

// The sections of the tree, created by the form in this order.
void UtworzPrzychody(TPIT28& F);
void UtworzOdliczenia(TPIT28& F);
void UtworzPodatekZaGranica(TPIT28& F);
void UtworzRyczaltIZaliczki(TPIT28& F);
void UtworzZakonczenie(TPIT28& F);

// Rates as numbers (0.02 ...) and the art. 17 multipliers (five times the rate).
inline constexpr std::array<Extended, kPIT28Stawki> kStawka = {0.02L, 0.03L, 0.055L, 0.085L,
                                                               0.1L,  0.17L, 0.2L};
inline constexpr std::array<Extended, kPIT28Stawki> kMnoznikArt17 = {0.10L, 0.15L, 0.275L, 0.425L,
                                                                     0.50L, 0.85L, 1.00L};
inline constexpr std::array<std::u16string_view, kPIT28Stawki> kKlucz = {
    u"20", u"30", u"55", u"85", u"100", u"170", u"200"};
inline constexpr std::array<std::u16string_view, kPIT28Stawki> kTekst = {
    u"2,0%", u"3,0%", u"5,5%", u"8,5%", u"10%", u"17%", u"20%"};

inline std::u16string Str(std::u16string_view AText) {
    return std::u16string(AText);
}

// The 2015 return has no 2,0 % rate: its nine positions keep what is typed, are reported when
// filled and count in no other position.
inline bool BezStawki20() {
    return TaxYear() == 2015;
}
inline bool Liczona(size_t AStawka) {
    return AStawka != st20 || !BezStawki20();
}
// Turns the 2,0 % positions of a 2015 return into typed fields with the message.
void PominStawke20(TPIT28& F);

} // namespace vimo::pit28

namespace vimo::pit28 {
// Messages of the positions carried from PIT/O (71, 110) and PIT/D (73, 75, 111), and the check
// of a PIT/D position typed without a PIT/D.
std::unique_ptr<TError> KomunikatPITO(TPIT28& F, TPoleFormularza& APole);
std::unique_ptr<TError> KomunikatPITD(TPIT28& F, TPoleFormularza& APole);
void SprawdzBezPITD(TPIT28& F, TPoleFormularza& APole, std::u16string_view ACo);
// The rule of 114a and the checks of 115 to 117.
void RegulyZwolnienia(TPIT28& F);
} // namespace vimo::pit28
