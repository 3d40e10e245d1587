/*
 * Lets a test stand in for a form module and records how the calculators drive it. Register hands
 * the registry three handlers that log each call and then pass it on to the test's lambdas, if
 * set; FieldsVisited and StepsOf read that log back for one calculator. CalcTest empties the
 * registry around each test, and LoadLayout and Zl prepare documents and amounts.
 */
#pragma once

// A form module written by a test: its procedures and info answers are lambdas, and it keeps
// what it was asked. Also loads the small layouts of tests/data.

#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimo::calc::test {

using Proc = std::function<void(uint16_t nrPola, uint16_t nrZm, TPITFormulCalc* calc)>;
using InfoAnswerer = std::function<TInfoAnswer(TPITFormulCalc* calc, uint16_t nrPola)>;

struct ScriptedModule {
    explicit ScriptedModule(std::u16string s) : symbol(std::move(s)) {}
    std::u16string symbol;
    Proc calc;
    Proc format;
    std::map<int, InfoAnswerer> info;
    std::vector<int> asked;
    // (calculator, field number) of every calculation step, in order.
    std::vector<std::pair<TPITFormulCalc*, uint16_t>> steps;

    // The handlers capture this, so the object must stay at its address until the registry is
    // emptied. They look up calc, format and info when called, so a test may set or replace those
    // after registering.
    void Register(TFormulCalcClass calcClass = nullptr) {
        RegisterPITUnit(
            [this](uint16_t nr, uint16_t zm, TPITFormulCalc* c) {
                // Logged before the lambda runs, so a step counts even when no calc is set.
                steps.emplace_back(c, nr);
                if (calc)
                    calc(nr, zm, c);
            },
            [this](uint16_t nr, uint16_t zm, TPITFormulCalc* c) {
                if (format)
                    format(nr, zm, c);
            },
            [this](uint8_t code, TPITFormulCalc* c, uint16_t nr) {
                asked.push_back(code);
                // Answered ahead of the map, so an info entry under this code is not reached.
                if (code == info::ProjectSymbol)
                    return TInfoAnswer::FromText(symbol);
                auto at = info.find(code);
                return at == info.end() ? TInfoAnswer{} : at->second(c, nr);
            },
            nullptr, std::move(calcClass));
    }

    // Steps with number 0 are left out here and counted by StepsOf instead.
    std::vector<uint16_t> FieldsVisited(const TPITFormulCalc* c) const {
        std::vector<uint16_t> out;
        for (const auto& [who, nr] : steps)
            if (who == c && nr != 0)
                out.push_back(nr);
        return out;
    }
    int StepsOf(const TPITFormulCalc* c) const {
        int n = 0;
        for (const auto& s : steps)
            if (s.first == c && s.second == 0)
                ++n;
        return n;
    }
};

inline std::unique_ptr<TFormulData> LoadLayout(const std::string& name) {
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name);
    TStrings lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(u16(line));
    auto doc = std::make_unique<TFormulData>();
    doc->LoadProject(lines, formdoc::fft_DIG, 1);
    return doc;
}

// Amounts are integers in ten-thousandths. The cast truncates, so half a unit is added away from
// zero first: Zl(0.10) is 1000 and Zl(-5.5) is -55000.
inline int64_t Zl(long double v) {
    return static_cast<int64_t>(v * 10000 + (v < 0 ? -0.5L : 0.5L));
}

// Starts every test with an empty registry and no program functions.
class CalcTest : public ::testing::Test {
protected:
    void SetUp() override { FreePITUnitManager(); }
    void TearDown() override { FreePITUnitManager(); }
};

} // namespace vimo::calc::test
