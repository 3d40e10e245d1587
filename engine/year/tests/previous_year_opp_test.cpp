// The previous year's engine has no register of public-benefit organisations: a typed number
// names no organisation.

#include "engine/core/tests/IdentTestSet.h"

#include "engine/core/Opp.h"
#include "engine/core/OppRegister.h"

#include <gtest/gtest.h>

namespace vimo::testkit {
namespace {

class TZeznanieZOPP : public TFormularzKogoData {
    VIMO_CLASS_NAME(TZeznanieZOPP)
    using TFormularzKogoData::TFormularzKogoData;
    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        PodatekNalezny = CreateChild<TKwota2>(true, u"Podatek należny");
        OPP = CreateChild<TOPP>(true, std::u16string());
    }
    Amount PodatekNaleznyOPP() override { return PodatekNalezny->Value(); }
    TKwota2* PodatekNalezny = nullptr;
    TOPP* OPP = nullptr;
};

TEST(PreviousYearOpp, ATypedNumberNamesNoOrganisation) {
    // Even with a register at hand, as the current year's engine has one.
    DajBazeKRS() = TBazaKRS(std::string(VIMO_RESOURCES_DIR) + "/opp/WYKAZ_OPP_PROBNY.csv");
    auto set = NewSet();
    auto* form = set->Add<TZeznanieZOPP>(kdPod);
    form->PodatekNalezny->SetValue(Amount::fromRaw(12345600));
    set->Calculate();

    form->OPP->KRSOPP->SetValue(u"12345");
    set->Calculate();
    EXPECT_EQ(form->OPP->KRSOPP->Value(), u"12345");
    EXPECT_TRUE(form->OPP->KRSOPP->NazwaOPP->Empty());

    form->OPP->KRSOPP->NazwaOPP->SetValue(u"FUNDACJA WPISANA RĘCZNIE");
    form->OPP->KRSOPP->SetValue(u"0000012345");
    set->Calculate();
    EXPECT_EQ(form->OPP->KRSOPP->NazwaOPP->Value(), u"FUNDACJA WPISANA RĘCZNIE");
    DajBazeKRS() = TBazaKRS();
}

} // namespace
} // namespace vimo::testkit
