#pragma once

// The totals of a person over the income rows of the return: revenue, costs, income (losses
// are not netted) and the advances.

#include "engine/forms/pitskala/KindCaptions.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

enum class TRodzajSumy : uint8_t { rsPrzychod, rsKoszty, rsDochod };

// A total of one kind over the person's rows; computed in the calculation pass.
class TSumaOsoby : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;

protected:
    virtual TRodzajSumy Rodzaj() const = 0;
};

class TPIT36PIT37_RazemPrzych : public TSumaOsoby {
    VIMO_CLASS_NAME(TPIT36PIT37_RazemPrzych)
    using TSumaOsoby::TSumaOsoby;

protected:
    TRodzajSumy Rodzaj() const override { return TRodzajSumy::rsPrzychod; }
};

class TPIT36PIT37_RazemKoszty : public TSumaOsoby {
    VIMO_CLASS_NAME(TPIT36PIT37_RazemKoszty)
    using TSumaOsoby::TSumaOsoby;

protected:
    TRodzajSumy Rodzaj() const override { return TRodzajSumy::rsKoszty; }
};

class TPIT36PIT37_RazemDochod : public TSumaOsoby {
    VIMO_CLASS_NAME(TPIT36PIT37_RazemDochod)
    using TSumaOsoby::TSumaOsoby;

protected:
    TRodzajSumy Rodzaj() const override { return TRodzajSumy::rsDochod; }
};

// The person's advances over the rows of the form chosen.
class TPIT36PIT37_RazemZal : public TKwotaCNieujemna, public pitskala_nodes::TOpisWgRodzaju {
    VIMO_CLASS_NAME(TPIT36PIT37_RazemZal)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void DoCalculate() override;
    void UstawOpisRodzaju(bool APit37) override;
};

} // namespace vimo
