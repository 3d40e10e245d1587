#pragma once

// Two-person containers of the PIT-36/PIT-37 return. A container holds one section (or annex
// list) per column: the first column is the person who files the form, the second the other
// spouse, so on the spouse's own return the persons stand in swapped order. Sections reach a
// column by its place (Kolumna) or the data of a person wherever it stands (Osoby).

#include "engine/core/PersonNodes.h"

#include <array>
#include <string>

namespace vimo {

// Hooks of the return that containers call; the return itself is not needed in this header.
// The spouse-data messages on the second column when the spouse columns may not be filled.
void PITSkalaSpouseColumnCheck(TFormNode* AContainer, TFormNode* ASpouseColumn);
// Enables the annex lists of a container by the kind of return and of settlement.
void PITSkalaEnableAnnexLists(TFormNode* AContainer, TFormNode* AFirst, TFormNode* ASecond);

template <class TOsoba, class TBase = TFormulKogoData> class TDwieKolumny : public TBase {
public:
    using TBase::TBase;

    // kdPod: the first column, anything else the second.
    TOsoba* Kolumna(TKogoDane AKogoDane) const noexcept {
        return AKogoDane == kdPod ? FKolumny[0] : FKolumny[1];
    }
    // The column that holds the person's data; the second one for a person of neither.
    TOsoba* Osoby(TKogoDane AKogoDane) const noexcept {
        return FKolumny[0] && FKolumny[0]->KogoDane() == AKogoDane ? FKolumny[0] : FKolumny[1];
    }

    void InitializeChilds() override {
        TBase::InitializeChilds();
        const TKogoDane own = this->KogoDane() == kdPod ? kdPod : kdMal;
        const TKogoDane other = own == kdPod ? kdMal : kdPod;
        FKolumny[0] = this->template CreateChild<TOsoba>(true, FirstCaption(), true, own);
        FKolumny[1] = this->template CreateChild<TOsoba>(true, SecondCaption(), false, other);
    }

protected:
    virtual std::u16string FirstCaption() const { return u"podatnik"; }
    virtual std::u16string SecondCaption() const { return u"małżonek"; }

    std::array<TOsoba*, 2> FKolumny{};
};

// A container of person sections: spouse data where the spouse columns are not allowed are
// reported on every filled field of the second column.
template <class TOsoba> class TSekcjaMalzonkow : public TDwieKolumny<TOsoba> {
public:
    using TDwieKolumny<TOsoba>::TDwieKolumny;

    TOsoba* GetDochody(TKogoDane AKogoDane) const noexcept { return this->Kolumna(AKogoDane); }
    TOsoba* DochodyOsoby(TKogoDane AKogoDane) const noexcept { return this->Osoby(AKogoDane); }

    void CheckErrors() override {
        TDwieKolumny<TOsoba>::CheckErrors();
        PITSkalaSpouseColumnCheck(this, this->FKolumny[1]);
    }
};

// A container of annex lists: enabled by the kind of return and settlement at each calculation.
template <class TLista> class TListyMalzonkow : public TDwieKolumny<TLista> {
public:
    using TDwieKolumny<TLista>::TDwieKolumny;

    void DoCalculate() override {
        TDwieKolumny<TLista>::DoCalculate();
        PITSkalaEnableAnnexLists(this, this->FKolumny[0], this->FKolumny[1]);
    }
};

} // namespace vimo
