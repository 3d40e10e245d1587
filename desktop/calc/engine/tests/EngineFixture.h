/*
 * Gives engine tests a working tax set without the program's own window. SetUp starts the engine
 * from a temporary program folder, registers a PIT-37 unit whose callbacks pass the work to the
 * engine-backed calculator, and joins set, window and manager. NewPit37 then makes a document, and
 * the manager creates the calculator for it through that registration. TestPIT37 picks the engine
 * form by its alias and records how it was bound. TearDown takes everything apart before the
 * engine is finished.
 */
#pragma once

// The real engine library bound as the program binds it, a tax-return window that holds a set
// calculator, and PIT-37 documents on the generated layout with a form module that hands the
// calculation to the engine-backed calculator.

#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/FormFamilies.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/calc/engine/tests/TestPaths.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace vimo::calc::test {

using namespace vimo::dti;

class FakePITWindow : public IPITWindow, public IFormulWindowFrame {
public:
    TZestawVimoCalc* ZestawVimoCalc() override { return zestaw; }
    IPITWindow* PITWindow() override { return this; }
    TZestawVimoCalc* zestaw = nullptr;
};

// The PIT-37 of the taxpayer (of the spouse with the alias "PIT37_23_M").
class TestPIT37 : public TPolaFormulPIT37 {
public:
    // Asks the set anew at each call and counts the calls in binds, so a test can tell whether a
    // calculator was bound again. The alias ending alone chooses the person: "PIT37_23" gives the
    // taxpayer's return, "PIT37_23_M" the spouse's.
    ComPtr<IDataTransferForm> GetMainForm(IDataTransferSet* zestaw, TPITFormulCalc*,
                                          int32_t indexZal) override {
        lastIndex = indexZal;
        ++binds;
        const TKogoDanePIT kogo = AliasSymbol().ends_with(u"_M") ? kogo_malzonka : kogo_podatnika;
        auto form = ComPtr<IDataTransferPITSkala>::attach(zestaw->GetPITSkala(kogo, 1, rp_PIT37));
        // The local pointer releases its reference on return, so the result is built as a ComPtr
        // with a reference of its own.
        return ComPtr<IDataTransferForm>(static_cast<IDataTransferForm*>(form.get()));
    }
    std::u16string ClassName() const override { return u"TPolaFormulPIT37_23"; }
    // Stays -99 until the first bind, which tells "never bound" from an index that was passed.
    int32_t lastIndex = -99;
    int binds = 0;
};

// Gives the layout's lines without the first one and without CRs: "A\r\nB\r\nC" gives "B" and "C".
// Empty lines in between are kept, so the later lines hold their places. A file that cannot be
// opened gives an empty list.
inline formdoc::TStrings Pit37LayoutLines() {
    std::ifstream in(std::string(formsOutDir()) + "/text/PIT37_23.dig", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::u16string text = cp1250ToUtf16(ss.str());
    formdoc::TStrings lines;
    std::u16string line;
    bool first = true;
    for (char16_t c : text) {
        if (c == u'\r')
            continue;
        if (c != u'\n') {
            line += c;
            continue;
        }
        if (!first)
            lines.push_back(line);
        first = false;
        line.clear();
    }
    // A last line without a line feed is still added, unless it is also the first line of the
    // file, which is left out in either case.
    if (!line.empty() && !first)
        lines.push_back(line);
    return lines;
}

class EngineCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine library is linked into the folder before StartVimoUtils is given that folder.
        std::filesystem::create_symlink(VIMO_ENGINE_LIB,
                                        std::filesystem::path(folder.path) / kEngineLibraryName);
        if (withFakeLegvo) {
            // The legal-basis texts from the stand-in library, not from the program.
            folder.put(fakeLegvo(), kLegalBasisLibraryName);
            StartVimoUtils(folder.path, [](const char* name) -> void* {
                const std::string n(name);
                return n == "GetPodstawaPrawna" || n == "GetPlikiPomocy" ? nullptr
                                                                         : ProgramOwnExport(name);
            });
        } else {
            StartVimoUtils(folder.path, ProgramOwnExport);
        }
        // Units registered earlier are dropped first, so that the test meets only the one
        // registered here.
        FreePITUnitManager();
        RegisterPITUnitWithSymbol(
            u"PIT37_23",
            [](uint16_t nr, uint16_t zm, TPITFormulCalc* c) {
                if (auto* v = dynamic_cast<TPolaFormulVimoCalc*>(c))
                    v->Obliczenia(nr, zm);
            },
            nullptr,
            [](uint8_t code, TPITFormulCalc* c, uint16_t) -> TInfoAnswer {
                if (code == info::ProjectSymbol)
                    return TInfoAnswer::FromText(u"PIT37_23");
                auto* v = dynamic_cast<TPolaFormulVimoCalc*>(c);
                if (code == info::Subfields && v && v->MainForm()) {
                    // The subfields come from the engine form (the OPP name among them).
                    const auto table =
                        TPolaFormulVimoCalc::BuildTabPodpolFromForm(v->MainForm(), {});
                    // The last row's index is passed, not the count: 5 rows give 4. An empty table
                    // would give -1, so it falls through to the empty answer.
                    if (!table.rows.empty())
                        return v->TworzTabPodpol(table.rows.data(),
                                                 static_cast<int32_t>(table.rows.size()) - 1);
                }
                return {};
            },
            nullptr, [] { return std::make_unique<TestPIT37>(); });
        zestaw = std::make_unique<TZestawVimoCalc>();
        // The window keeps a plain pointer and owns nothing; the set belongs to the fixture.
        window.zestaw = zestaw.get();
        manager = std::make_unique<TFormulCalcManager>();
        manager->OwnerFrame = &window;
    }
    void TearDown() override {
        // Everything that holds engine objects goes before the engine library.
        manager.reset();
        // The documents go after the manager that made calculators for them, and before the set.
        docs.clear();
        zestaw.reset();
        FreePITUnitManager();
        FinishVimoUtils();
    }

    // A new PIT-37 document with its calculator.
    TestPIT37* NewPit37(std::u16string_view alias = u"PIT37_23") {
        // The fixture keeps the document until TearDown, so the caller owns neither it nor the
        // calculator returned. Null comes back when the manager's calculator is not a TestPIT37.
        auto doc = std::make_unique<formdoc::TFormulData>();
        doc->LoadProject(Pit37LayoutLines(), formdoc::fft_DIG, 1);
        doc->SetAliasSymbol(alias);
        TFormulData* d = doc.get();
        docs.push_back(std::move(doc));
        auto* c = dynamic_cast<TestPIT37*>(manager->CreateFormulCalc(d, false));
        if (c) {
            // GetMainForm reads the calculator's alias, so it is set before the subfield table is
            // asked for.
            c->SetAliasSymbol(alias);
            c->CreateTabPodpol_wywolanie();
        }
        return c;
    }

    // Read once in SetUp, so a derived fixture has to set it before then, for example in its
    // constructor.
    bool withFakeLegvo = false;
    ProgramFolder folder;
    FakePITWindow window;
    std::unique_ptr<TZestawVimoCalc> zestaw;
    std::vector<std::unique_ptr<formdoc::TFormulData>> docs;
    std::unique_ptr<TFormulCalcManager> manager;
};

} // namespace vimo::calc::test
