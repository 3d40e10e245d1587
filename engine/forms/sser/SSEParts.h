#pragma once

// What SSE-R and its two attachments share: the filer text, the attachment number, and the
// fields of a section that must be given once anything else of the section is.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"

namespace vimo::sser {

// The filer: surname and first name, then the date of birth, taken from its identification
// block; empty while the block holds none of them.
class TDaneSkladajacego : public TPFTekst {
public:
    TDaneSkladajacego(TFormNode* AParent, bool AEnabled, std::u16string ACaption, bool ANazwaPelna)
        : TPFTekst(AParent, AEnabled, std::move(ACaption)), FNazwaPelna(ANazwaPelna) {}
    void InitializeChilds() override;
    void DoCalculate() override;

    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneOsobyFizycznej = nullptr;

private:
    bool FNazwaPelna;
};

// The number of an attachment within its list, "NN/MM"; the SSE-R judges a typed number.
class TNrZalacznika : public TPFTekst {
public:
    TNrZalacznika(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int ABrak,
                  int AFormat)
        : TPFTekst(AParent, AEnabled, std::move(ACaption)), FBrak(ABrak), FFormat(AFormat) {}
    int32_t MaxLen() const override { return 5; }
    std::unique_ptr<TError> ValueNotEqualMessage() override { return nullptr; }
    void DoCalculate() override;
    void CheckErrors() override;

private:
    int FBrak;
    int FFormat;
};

// "NN/MM" of the AIndex-th (from 1) of ACount attachments.
std::u16string NumerZalacznika(int32_t AIndex, int32_t ACount);
// Five characters with "/" in the third place.
bool NumerPoprawny(std::u16string_view ANumer);

// A field of a section: missing (with CheckAllErrors) once the section holds anything.
template <class Base> class TWymaganeWSekcji : public Base {
public:
    TWymaganeWSekcji(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int ABrak)
        : Base(AParent, AEnabled, std::move(ACaption)), FBrak(ABrak) {}
    void CheckErrors() override;

private:
    int FBrak;
};

// The tax identifier of a partnership.
class TNIPSpolki : public TWymaganeWSekcji<TPFTekst> {
public:
    using TWymaganeWSekcji::TWymaganeWSekcji;
    int32_t MaxLen() const override { return 10; }
    void CheckErrors() override;
};

// A partnership share in percent, 0 to 100.
class TUdzial : public TWymaganeWSekcji<TPFDouble> {
public:
    using TWymaganeWSekcji::TWymaganeWSekcji;
    std::u16string OutputFormat() override { return u"0.00"; }
    void CheckErrors() override;
};

class TKodStrefy : public TWymaganeWSekcji<TPFTekst> {
public:
    using TWymaganeWSekcji::TWymaganeWSekcji;
    int32_t MaxLen() const override { return 2; }
};

// The five fields of a partnership section, with their missing-value messages.
struct KomunikatySpolki {
    int nip, udzial, nazwa, strefa, adres;
};

} // namespace vimo::sser
