#pragma once

// The person's own copy of the identification data, address and tax office. While the set's
// identification buffer is on, these fields synchronise with the same fields of every form of
// the person, so forms added later are filled from them.

#include "engine/core/FormFieldsBasic.h"

namespace vimo {

class TPodatnik;

// Which forms make a missing value worth a message.
enum class TZakresBrakuDanych : uint8_t {
    Nigdy,     // never reported
    Wszystkie, // any return of the person
    BezPIT36L, // any return of the person but a PIT-36L (address data)
};

struct TRegulaBrakuDanych {
    TZakresBrakuDanych Zakres = TZakresBrakuDanych::Nigdy;
    // Also for the spouse whose data stand on an annex of anyone's return.
    bool TakzeDaneMalzonkaNaZalaczniku = false;
    bool TylkoPolska = false;
    // The number of the message in the general catalogue (0: none).
    int Komunikat = 0;
};

// The common behaviour of the person's text fields: synchronisation keys and the
// missing-value rule.
class TPoleTekstowePodatnika : public TPFTekst {
    VIMO_CLASS_NAME(TPoleTekstowePodatnika)
    using TPFTekst::TPFTekst;

    std::u16string GetContextData() override;
    void CheckErrors() override;
    virtual TRegulaBrakuDanych RegulaBrakuDanych() const { return {}; }
};

class TNumerIdentyfikacyjnyPodatnika : public TPoleTekstowePodatnika {
    VIMO_CLASS_NAME(TNumerIdentyfikacyjnyPodatnika)
    using TPoleTekstowePodatnika::TPoleTekstowePodatnika;
    std::u16string SynchroTypes() override;
    void CheckErrors() override;
    TRegulaBrakuDanych RegulaBrakuDanych() const override;
    // The field holds a valid PESEL.
    bool PoprawnyPESEL();
};

class TDataUrodzeniaPodatnika : public TPFData {
    VIMO_CLASS_NAME(TDataUrodzeniaPodatnika)
    using TPFData::TPFData;
    std::u16string GetContextData() override;
    std::u16string SynchroTypes() override;
    void DoCalculate() override;
    void CheckErrors() override;
};

#define VIMO_PERSON_FIELD(Name)                                                                    \
    class Name : public TPoleTekstowePodatnika {                                                   \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPoleTekstowePodatnika::TPoleTekstowePodatnika;                                      \
        std::u16string SynchroTypes() override;                                                    \
        TRegulaBrakuDanych RegulaBrakuDanych() const override;                                     \
    };

VIMO_PERSON_FIELD(TNazwiskoPodatnika)
VIMO_PERSON_FIELD(TPierwszeImiePodatnika)
VIMO_PERSON_FIELD(TKrajPodatnika)
VIMO_PERSON_FIELD(TWojewodztwoPodatnika)
VIMO_PERSON_FIELD(TPowiatPodatnika)
VIMO_PERSON_FIELD(TGminaPodatnika)
VIMO_PERSON_FIELD(TUlicaPodatnika)
VIMO_PERSON_FIELD(TNrDomuPodatnika)
VIMO_PERSON_FIELD(TNrLokaluPodatnika)
VIMO_PERSON_FIELD(TMiejscowoscPodatnika)
VIMO_PERSON_FIELD(TKodPocztowyPodatnika)
VIMO_PERSON_FIELD(TPocztaPodatnika)
VIMO_PERSON_FIELD(TUrzadSkarbowyPodatnika)

#undef VIMO_PERSON_FIELD

class TDaneIdentyfikacyjnePodatnika : public TFormNode {
    VIMO_CLASS_NAME(TDaneIdentyfikacyjnePodatnika)
    using TFormNode::TFormNode;

    void InitializeChilds() override;
    void CheckErrors() override;

    TNumerIdentyfikacyjnyPodatnika* NrIdent = nullptr;
    TDataUrodzeniaPodatnika* DataUrodzenia = nullptr;
    TNazwiskoPodatnika* Nazwisko = nullptr;
    TPierwszeImiePodatnika* PierwszeImie = nullptr;
    TKrajPodatnika* Kraj = nullptr;
    TWojewodztwoPodatnika* Wojewodztwo = nullptr;
    TPowiatPodatnika* Powiat = nullptr;
    TGminaPodatnika* Gmina = nullptr;
    TUlicaPodatnika* Ulica = nullptr;
    TNrDomuPodatnika* NrDomu = nullptr;
    TNrLokaluPodatnika* NrLokalu = nullptr;
    TMiejscowoscPodatnika* Miejscowosc = nullptr;
    TKodPocztowyPodatnika* KodPocztowy = nullptr;
    TPocztaPodatnika* Poczta = nullptr;
};

// Facts about the set that the person's missing-value rules ask.
// Some return of the person counts (for address data a PIT-36L does not).
bool ZeznaniePodatnikaSkladane(TPodatnik* APodatnik, bool ABezPIT36L);
// The spouse's data stand on the first PIT/O or PIT/D of some PIT-36/37 or PIT-28 of the set.
bool DaneMalzonkaNaZalaczniku(TPodatnik* APodatnik);

} // namespace vimo
