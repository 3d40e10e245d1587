#pragma once

// The address block of the forms (TAdres, TAdresZKrajem) and its fields. Every field answers
// the synchronisation type of its kind and the key of its person, so that the same person's
// address stays equal on all forms of a set.

#include "engine/core/FormFieldsBasic.h"

namespace vimo {

// An address field that takes part in the synchronisation on the forms that allow it.
class TAdresPole : public TPFTekst240 {
    VIMO_CLASS_NAME(TAdresPole)
    using TPFTekst240::TPFTekst240;

    void DoCalculate() override;
    std::u16string GetContextData() override;

protected:
    // PIT/CFC synchronises only the address of its own identification block.
    virtual bool PitCfcRule() const { return true; }
};

class TKraj : public TAdresPole {
    VIMO_CLASS_NAME(TKraj)
    using TAdresPole::TAdresPole;
    std::u16string GetCaption() const override;
    std::u16string SynchroTypes() override;
};
class TMiejscowosc : public TAdresPole {
    VIMO_CLASS_NAME(TMiejscowosc)
    using TAdresPole::TAdresPole;
    std::u16string GetCaption() const override;
    std::u16string SynchroTypes() override;
};
class TUlica : public TAdresPole {
    VIMO_CLASS_NAME(TUlica)
    using TAdresPole::TAdresPole;
    std::u16string SynchroTypes() override;
};
class TNrDomu : public TAdresPole {
    VIMO_CLASS_NAME(TNrDomu)
    using TAdresPole::TAdresPole;
    std::u16string SynchroTypes() override;
};
class TNrLokalu : public TAdresPole {
    VIMO_CLASS_NAME(TNrLokalu)
    using TAdresPole::TAdresPole;
    std::u16string SynchroTypes() override;
};
class TKodPocztowy : public TAdresPole {
    VIMO_CLASS_NAME(TKodPocztowy)
    using TAdresPole::TAdresPole;
    std::u16string SynchroTypes() override;
};
class TWojewodztwo : public TAdresPole {
    VIMO_CLASS_NAME(TWojewodztwo)
    using TAdresPole::TAdresPole;
    std::u16string SynchroTypes() override;

protected:
    bool PitCfcRule() const override { return false; }
};
class TPowiat : public TAdresPole {
    VIMO_CLASS_NAME(TPowiat)
    using TAdresPole::TAdresPole;
    std::u16string SynchroTypes() override;

protected:
    bool PitCfcRule() const override { return false; }
};
class TGmina : public TAdresPole {
    VIMO_CLASS_NAME(TGmina)
    using TAdresPole::TAdresPole;
    std::u16string SynchroTypes() override;

protected:
    bool PitCfcRule() const override { return false; }
};
class TPoczta : public TAdresPole {
    VIMO_CLASS_NAME(TPoczta)
    using TAdresPole::TAdresPole;
    std::u16string SynchroTypes() override;

protected:
    bool PitCfcRule() const override { return false; }
};

class TAdres : public TFormNode {
    VIMO_CLASS_NAME(TAdres)
    using TFormNode::TFormNode;

    void InitializeChilds() override;

    virtual void CheckKodPocztowy();
    virtual void CheckMiejscowosc();
    virtual void CheckNrDomu();

    TWojewodztwo* Wojewodztwo = nullptr;
    TPowiat* Powiat = nullptr;
    TGmina* Gmina = nullptr;
    TUlica* Ulica = nullptr;
    TNrDomu* NrDomu = nullptr;
    TNrLokalu* NrLokalu = nullptr;
    TMiejscowosc* Miejscowosc = nullptr;
    TKodPocztowy* KodPocztowy = nullptr;
    TPoczta* Poczta = nullptr;

protected:
    // Adds the identification message AText on AField when it is empty.
    // AKomunikat: the number of the message in the general catalogue.
    void ReportMissing(TPoleFormularza* AField, int AKomunikat);
};

class TAdresZKrajem : public TAdres {
    VIMO_CLASS_NAME(TAdresZKrajem)
    using TAdres::TAdres;

    void InitializeChilds() override;

    void CheckKodPocztowy() override;
    // A Polish postal code that is filled in but malformed; its absence is not judged here.
    void CheckKodPocztowyFormat();
    virtual void CheckGmina();
    virtual void CheckKraj();
    virtual void CheckPoczta();
    virtual void CheckPowiat();
    virtual void CheckWojewodztwo();

    // The country is Poland, in any letter case; an empty country is not.
    bool KrajPolska();

    TKraj* Kraj = nullptr;
};

// "polska" in any letter case.
bool IsPolska(std::u16string_view AKraj);

} // namespace vimo
