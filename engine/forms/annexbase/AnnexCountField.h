#pragma once

// The count of a person's annexes of one kind, typed on the annex itself (PIT/B, PIT/DS,
// PIT/BR): the program counts the list, the printed position holds two digits, and each family
// words the missing and the disagreeing count its own way.

#include "engine/core/FormFieldsBasic.h"

#include <memory>

namespace vimo {

class TLacznaLiczbaZalacznikow : public TABSLiczba {
public:
    using TABSLiczba::TABSLiczba;
    // No range message of its own: a count too long for the form is reported below.
    int32_t Min() const override { return -2147483647; }

    void CheckErrors() override {
        TABSLiczba::CheckErrors();
        if (!Liczona())
            return;
        if (CheckAllErrors() && Empty())
            AddErr(errLow, NiePodano());
        if (!Empty() && Value() >= 100)
            AddErr(errLow,
                   TUserMsg{u"W poz. %s tekst jest zbyt długi. Maksymalna długość tekstu to 2 zn.",
                            {}},
                   {NumerPola()});
    }

    std::unique_ptr<TError> ValueNotEqualMessage() override {
        if (Empty() || !Liczona())
            return nullptr;
        return std::make_unique<TError>(errHigh, Niezgodna());
    }

protected:
    // Whether this annex counts and checks at all (a later PIT/BR does not).
    virtual bool Liczona() { return true; }
    virtual TUserMsg NiePodano() const = 0;
    virtual TUserMsg Niezgodna() const = 0;
};

} // namespace vimo
