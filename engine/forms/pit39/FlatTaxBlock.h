#pragma once

// The closing block that PIT-39 and PIT-36L share: the flat taxes of art. 29, 30 and 30a that no
// payer withheld, the flat tax on foreign revenue, the tax paid abroad under art. 30a ust. 9 and
// 10, and the two differences the amount to pay and the overpayment read. Each quantity has a
// row a (revenue of art. 30a ust. 1 pkt 1-3, kept to the grosz) and a row b (the rest, kept in
// whole złoty). The algorithm is written once here; each form has its own position classes,
// which find the block's members through the form.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"

#include <optional>
#include <string>

namespace vimo {

namespace zrycz {

using OptAmount = std::optional<Amount>;

// The creditable tax of art. 30a ust. 9: each filled row counts up to the flat tax of its row.
struct TWynikU9 {
    OptAmount U9;
    bool KorektaA = false; // row a was cut to the flat tax
    bool KorektaB = false;
};
TWynikU9 ObliczU9(OptAmount AZa, OptAmount AU9a, OptAmount AZb, OptAmount AU9b);

// The signed results W1, W2 (empty when all six inputs are) and the differences D1, D2.
struct TRoznice {
    OptAmount W1;
    OptAmount W2;
    Amount D1;
    Amount D2;
};
TRoznice ObliczRoznice(OptAmount AZa, OptAmount AU9a, OptAmount AU10a, OptAmount AZb,
                       OptAmount AU9b, OptAmount AU10b);

// Whether the amount carries grosze (differs from itself rounded to whole złoty).
bool MaGrosze(Amount AKwota);

// The other-information text after the block: every exact occurrence of both notes removed, then
// the note of the difference that is above 0 appended when that difference carries grosze.
std::u16string TekstInnychInformacji(std::u16string ATekst, const std::u16string& ANota1,
                                     const std::u16string& ANota2, OptAmount AW1, Amount AD1,
                                     OptAmount AW2, Amount AD2);

} // namespace zrycz

// The members of one form's block.
struct TZryczBlok {
    TPFKwotowe* F = nullptr;
    TPFKwotowe* Fa = nullptr;
    TPFKwotowe* Fb = nullptr;
    TPFKwotowe* Z = nullptr;
    TPFKwotowe* Za = nullptr;
    TPFKwotowe* Zb = nullptr;
    TPFKwotowe* U9 = nullptr;
    TPFKwotowe* U9a = nullptr;
    TPFKwotowe* U9b = nullptr;
    TPFKwotowe* U10 = nullptr;
    TPFKwotowe* U10a = nullptr;
    TPFKwotowe* U10b = nullptr;
    TPFKwotowe* D1 = nullptr;
    TPFKwotowe* D2 = nullptr;
    TPFKwotowe* W1 = nullptr;
    TPFKwotowe* W2 = nullptr;
    TPFTekst* N = nullptr;
};

// Where the two forms differ: the footnote their differences are computed under, where the
// correction of U9 is reported, whether a non-positive W is kept, whether a locked N is left
// alone, and the analytic paths that give the printed numbers of D1 and D2.
struct TZryczWariant {
    int Przypis = 3;
    int KomunikatPrzypisu = 0;   // catalogue number of the footnote message
    int KomunikatKorektyU9a = 0; // catalogue numbers of the U9 correction, rows a and b
    int KomunikatKorektyU9b = 0;
    bool KorektaNaU9 = false;        // on U9 itself, else on the row
    bool PrzypisWObliczeniu = false; // footnote message added while D is calculated
    bool CzyscWynik = false;         // a W not above 0 is emptied
    bool NotaMimoBlokady = false;    // the note is kept even in a locked N
    std::u16string_view SciezkaD1;
    std::u16string_view SciezkaD2;
};

// A form that holds the block.
class TZryczFormularz {
public:
    virtual TZryczBlok& ZryczBlok() = 0;
    virtual const TZryczWariant& ZryczWariant() const = 0;

protected:
    ~TZryczFormularz() = default;
};

// The block of the form that holds the node; nullptr outside one.
TZryczFormularz* ZryczFormularzOf(const TFormNode* ANode);

// A typed amount of row a of F or Z: a computed value rounds up.
class TZryczKwotaWGore : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TRoundType RoundType() const override { return rtUp; }
};

// F, Z and U10: the sum of the filled amounts among its children.
class TZryczSumaWierszy : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// U9: the rows of the tax paid abroad, each cut to the flat tax of its row.
class TZryczPodatekUst9 : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// D1 (flat tax less tax paid abroad) or D2 (the other way round), with its signed result W.
class TZryczRoznica : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;

protected:
    virtual bool Odwrotna() const = 0;

private:
    void DodajPrzypis(TZryczFormularz& AForm, Amount AWynik);
};

// The signed result behind a difference: a working field, not a printed position.
class TZryczWynik : public TKwota2 {
public:
    using TKwota2::TKwota2;
    bool ZmiennaFormularza() const override { return true; }
};

// The text the form's other information should hold after the block; nothing when the note is
// not kept now (outside the calculation, or a locked text on a form that leaves it alone).
std::optional<std::u16string> TekstZNotaBloku(TPFTekst& AN);

// The other information of a form with the block: the user's text, with the note of a difference
// computed under the footnote kept in it. Base is the text kind of the form's position.
template <class Base> class TZryczInneInformacje : public Base {
public:
    using Base::Base;
    void DoCalculate() override {
        Base::DoCalculate();
        const std::optional<std::u16string> nowy = TekstZNotaBloku(*this);
        if (!nowy)
            return;
        if (*nowy != this->Value()) {
            // The note goes in past the lock of a text the user has just typed.
            const bool blokada = this->FShortLock;
            this->FShortLock = false;
            if (nowy->empty())
                this->SetEmpty(true);
            else
                this->SetValue(*nowy);
            this->FShortLock = blokada;
        }
        // The text stays the user's: the note never draws a value-differs message.
        this->SetIsResultField(false);
        this->FAddErrorValueNotEqual = false;
    }
};

} // namespace vimo
