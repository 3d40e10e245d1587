#pragma once

// How many annexes of each kind the return says it has, against the annex lists of the set: the
// computed counts, the messages when a typed count differs, and the checks of the counts the
// user types (PIT/D, PIT-2K, residence certificates).

#include "engine/core/FormFieldsBasic.h"

#include <memory>

namespace vimo {

class TFormulDataList;

// A count computed from the annex lists of both columns.
class TLiczbaZalacznikow : public TABSLiczba {
public:
    using TABSLiczba::TABSLiczba;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    enum class Poza : uint8_t { Oproznia, Zachowuje, Liczy };
    // What the count does on a PIT-37.
    virtual Poza NaPIT37() const { return Poza::Oproznia; }
    // The annexes counted, all or only the enabled ones.
    virtual int32_t Policz(bool ATylkoWlaczone) = 0;
    virtual bool TylkoWlaczone() const { return false; }
    // The catalogue records: annexes attached but another count typed, none attached.
    virtual int NumerNiezgodna() const = 0;
    virtual int NumerBrak() const = 0;
    virtual TErrorWeight Waga() const { return errHigh; }
};

#define VIMO_LICZBA_ZALACZNIKOW(Name)                                                              \
    class Name : public TLiczbaZalacznikow {                                                       \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TLiczbaZalacznikow::TLiczbaZalacznikow;                                              \
                                                                                                   \
    protected:                                                                                     \
        int32_t Policz(bool ATylkoWlaczone) override;                                              \
        int NumerNiezgodna() const override;                                                       \
        int NumerBrak() const override;                                                            \
        bool TylkoWlaczone() const override;                                                       \
        Poza NaPIT37() const override;                                                             \
    };
VIMO_LICZBA_ZALACZNIKOW(TPIT36_IloscPITB)
VIMO_LICZBA_ZALACZNIKOW(TPIT36_IloscPITM)
VIMO_LICZBA_ZALACZNIKOW(TPIT36_IloscPITZG)
VIMO_LICZBA_ZALACZNIKOW(TPIT36_IloscSSER)
VIMO_LICZBA_ZALACZNIKOW(TPIT36_IloscPITBR)
VIMO_LICZBA_ZALACZNIKOW(TPIT36_IloscPITDS)
#undef VIMO_LICZBA_ZALACZNIKOW

// PIT/O: counted on both returns; the message names the return.
class TPIT36PIT37_IloscPITO : public TLiczbaZalacznikow {
    VIMO_CLASS_NAME(TPIT36PIT37_IloscPITO)
    using TLiczbaZalacznikow::TLiczbaZalacznikow;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    int32_t Policz(bool ATylkoWlaczone) override;
    bool TylkoWlaczone() const override { return true; }
    Poza NaPIT37() const override { return Poza::Liczy; }
    int NumerNiezgodna() const override;
    int NumerBrak() const override;
};

// PIT/Z: one per person at most, whatever the count typed.
class TPIT36_IloscPITZ : public TLiczbaZalacznikow {
    VIMO_CLASS_NAME(TPIT36_IloscPITZ)
    using TLiczbaZalacznikow::TLiczbaZalacznikow;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    void CheckErrors() override;

protected:
    int32_t Policz(bool ATylkoWlaczone) override;
    Poza NaPIT37() const override { return Poza::Zachowuje; }
    int NumerNiezgodna() const override;
    int NumerBrak() const override;
};

// SPR/MT: counted on both returns and in both passes; reported only with all messages.
class TPIT36_IloscSprOUstalaniuCeny : public TLiczbaZalacznikow {
    VIMO_CLASS_NAME(TPIT36_IloscSprOUstalaniuCeny)
    using TLiczbaZalacznikow::TLiczbaZalacznikow;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    int32_t Policz(bool ATylkoWlaczone) override;
    int NumerNiezgodna() const override;
    int NumerBrak() const override;
    TErrorWeight Waga() const override { return errLow; }
};

// Typed by the user (the set's generator proposes them): PIT/D and PIT-2K.
class TPIT36PIT37_IloscPITD : public TABSLiczba {
    VIMO_CLASS_NAME(TPIT36PIT37_IloscPITD)
    using TABSLiczba::TABSLiczba;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

class TPIT36PIT37_IloscPIT2K : public TABSLiczba {
    VIMO_CLASS_NAME(TPIT36PIT37_IloscPIT2K)
    using TABSLiczba::TABSLiczba;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    void CheckErrors() override;
};

class TPIT36PIT37_CertyfikatRezydencji : public TABSLiczba {
    VIMO_CLASS_NAME(TPIT36PIT37_CertyfikatRezydencji)
    using TABSLiczba::TABSLiczba;
    void CheckErrors() override;
};

} // namespace vimo
