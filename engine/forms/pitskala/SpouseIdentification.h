#pragma once

// Identification data of both persons with their home address. The spouse's identification is
// required exactly when the spouse columns may be filled, and the spouse's address is asked for
// what the taxpayer's is asked for; spouse data entered when they may not are reported.

#include "engine/core/IdentificationFields.h"
#include "engine/forms/pitskala/PersonContainers.h"

namespace vimo {

// One column: the shared identification block with the home address. It proposes the
// strike-outs and the birth date from the identifier, as every identification block does, and
// checks the identifier, the names, the birth date and the address of its person on the return
// itself. A spouse column that may not be filled is judged by the container below instead.
class TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania
    : public TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania {
    VIMO_CLASS_NAME(TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania)
    using TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::
        TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania;
    void DoCalculate() override;
    void CheckErrors() override;
};

class TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania
    : public TDwieKolumny<TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania> {
    VIMO_CLASS_NAME(TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania)
    using TDwieKolumny::TDwieKolumny;
    TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania*
    GetDaneIdentyfikacyjne(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania*
    DaneIdentyfikacyjneOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

protected:
    std::u16string FirstCaption() const override { return u"Dane podatnika"; }
    std::u16string SecondCaption() const override { return u"Dane małżonka"; }

private:
    void ApplyRequired();
};

} // namespace vimo
