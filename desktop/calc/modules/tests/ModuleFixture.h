/*
 * Gives the module tests a running environment: the engine library linked into a program folder,
 * registered modules, a tax-return window and a recording user interface. SetUp builds these in
 * dependency order and TearDown takes them apart. A test then calls Open for a generated layout or
 * OpenSmall for one written in memory; both keep the document in docs and return its calculator as
 * a raw pointer. Such pointers should not be used after NewSet or TearDown, which release the
 * manager and the documents.
 */
#pragma once

// The real engine library bound as the program binds it, the thirty modules registered as at
// start-up, and documents on the generated layouts inside one tax-return window.

#include "base/program/UiServices.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/FormFamilies.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/calc/engine/tests/TestPaths.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace vimo::calc::test {

// Plays both the window and its frame, so a calculator that asks the manager's owner frame for the
// set reaches the one of the current test. The pointer does not own the set.
class ModulesWindow : public IPITWindow, public IFormulWindowFrame {
public:
    TZestawVimoCalc* ZestawVimoCalc() override { return zestaw; }
    IPITWindow* PITWindow() override { return this; }
    TZestawVimoCalc* zestaw = nullptr;
};

// Records every message and answers every question with the set answer.
class RecordingUi : public UiServices {
public:
    using UiServices::message;
    void message(std::u16string_view, std::u16string_view text, Icon) override {
        messages.emplace_back(text);
    }
    bool question(std::u16string_view, std::u16string_view text) override {
        questions.emplace_back(text);
        return answer;
    }
    std::vector<std::u16string> messages;
    std::vector<std::u16string> questions;
    // Questions are answered with false unless the test changes this first.
    bool answer = false;
};

inline formdoc::TStrings LayoutLines(const std::string& symbol) {
    // Binary mode keeps the bytes unchanged for the code page conversion; the loop below drops the
    // carriage returns itself.
    std::ifstream in(std::string(formsOutDir()) + "/text/" + symbol + ".dig", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::u16string text = cp1250ToUtf16(ss.str());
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
        // The first line of the file is left out: "a\r\nb\r\nc" gives b and c. Empty lines after
        // it are kept.
        if (!first)
            lines.push_back(line);
        first = false;
        line.clear();
    }
    // A last line without a line break still counts, unless it is the first line too. A file that
    // cannot be opened gives an empty list.
    if (!line.empty() && !first)
        lines.push_back(line);
    return lines;
}

class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The link must exist before StartVimoUtils, which is given this folder. create_symlink
        // throws on failure, so the test then stops here.
        std::filesystem::create_symlink(VIMO_ENGINE_LIB,
                                        std::filesystem::path(folder.path) / kEngineLibraryName);
        StartVimoUtils(folder.path, ProgramOwnExport);
        // The former user interface is kept so that TearDown can put it back; ui itself dies with
        // the fixture.
        previousUi = setUiServices(&ui);
        FreePITUnitManager();
        SetFormulInfoProcList(&windowProcs);
        modules::InstallFormModules();
        RegisterFormModules();
        zestaw = std::make_unique<TZestawVimoCalc>();
        zestaw->SetZestaw(dti::rrPodatnika);
        window.zestaw = zestaw.get();
        manager = std::make_unique<TFormulCalcManager>();
        manager->OwnerFrame = &window;
    }
    void TearDown() override {
        // The manager goes first, because it was given raw pointers to the documents and the
        // window. The documents follow, and then the set.
        manager.reset();
        docs.clear();
        zestaw.reset();
        SetFormulInfoProcList(nullptr);
        FreePITUnitManager();
        FinishVimoUtils();
        setUiServices(previousUi);
    }

    // A new empty set of the taxpayer alone in a new window: no form of earlier documents takes
    // part.
    void NewSet() {
        manager.reset();
        docs.clear();
        zestaw = std::make_unique<TZestawVimoCalc>();
        zestaw->SetZestaw(dti::rrPodatnika);
        // The window holds a raw pointer, which would still point to the destroyed set without
        // this assignment.
        window.zestaw = zestaw.get();
        manager = std::make_unique<TFormulCalcManager>();
        manager->OwnerFrame = &window;
    }

    // A document of the layout under the alias, an annex of parent when one is given.
    template <class Calc = TPITFormulCalc>
    Calc* Open(const std::string& layout, std::u16string_view alias,
               TPITFormulCalc* parent = nullptr) {
        auto doc = std::make_unique<formdoc::TFormulData>();
        doc->LoadProject(LayoutLines(layout), formdoc::fft_DIG, 1);
        doc->SetAliasSymbol(alias);
        // Taken before the move, which leaves doc empty.
        TFormulData* d = doc.get();
        docs.push_back(std::move(doc));
        if (parent) {
            // Parent and annex are joined in both directions before the calculator is created, so
            // the relation is already in place when CreateFormulCalc runs.
            parent->FormulData()->AddSubData(d);
            d->AddMainData(parent->FormulData());
        }
        auto* c = manager->CreateFormulCalc(d, false);
        if (c)
            c->SetAliasSymbol(alias);
        // Yields null when no calculator was made or when it is not a Calc, so tests should check
        // the result; the document stays in docs either way.
        return dynamic_cast<Calc*>(c);
    }

    // A small layout of the project symbol: text fields of the numbers, each with the link
    // symbol "L" + its number; amounts (typPola 1) for the numbers in amounts; text fields of
    // the symbols in named.
    TPITFormulCalc* OpenSmall(std::u16string_view symbol, std::u16string_view alias,
                              const std::vector<int>& numbers, TPITFormulCalc* parent = nullptr,
                              const std::vector<int>& amounts = {},
                              const std::vector<std::u16string>& named = {}) {
        formdoc::TStrings lines{u"[OPIS]", u"symbol=" + std::u16string(symbol)};
        for (const std::u16string& n : named)
            for (const char16_t* line : {u"[Pole]", u"nrStr=1", u"typPola=0", u"nSekcji=1"}) {
                lines.push_back(line);
                // The comparison is true right after the section header alone, so the field's
                // symbol becomes the second line of its section. These fields get no link symbol.
                if (lines.back() == u"[Pole]")
                    lines.push_back(u"nrp=" + n);
            }
        for (int n : numbers) {
            const std::string nr = std::to_string(n);
            // With 12 in both lists the section reads nrp=12, nrStr=1, typPola=1, nSekcji=1,
            // symbol1=L12. A number that stands in amounts alone creates no field.
            const bool amount = std::find(amounts.begin(), amounts.end(), n) != amounts.end();
            lines.push_back(u"[Pole]");
            lines.push_back(u"nrp=" + utf8ToUtf16(nr));
            lines.push_back(u"nrStr=1");
            lines.push_back(amount ? u"typPola=1" : u"typPola=0");
            lines.push_back(u"nSekcji=1");
            lines.push_back(u"symbol1=L" + utf8ToUtf16(nr));
        }
        auto doc = std::make_unique<formdoc::TFormulData>();
        doc->LoadProject(lines, formdoc::fft_DIG, 1);
        doc->SetAliasSymbol(alias);
        TFormulData* d = doc.get();
        docs.push_back(std::move(doc));
        if (parent) {
            parent->FormulData()->AddSubData(d);
            d->AddMainData(parent->FormulData());
        }
        auto* c = manager->CreateFormulCalc(d, false);
        if (c)
            c->SetAliasSymbol(alias);
        return c;
    }
    // Both ends are included: Range(3, 5) gives 3, 4, 5. It is empty when from is greater than to.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i)
            r.push_back(i);
        return r;
    }

    // The link keys of a field ("1@nazwisko"); empty without a link.
    static std::u16string LinkOf(TCustomFormulCalc* c, std::u16string_view longSymbol) {
        return c->Links().LinkSymbolByLongSymbol(longSymbol);
    }

    ProgramFolder folder;
    RecordingUi ui;
    UiServices* previousUi = nullptr;
    formdoc::TFormulInfoProcList windowProcs;
    ModulesWindow window;
    // Members are destroyed in reverse order, so the manager goes before docs and docs before the
    // set, as in TearDown. Keep these three in this order.
    std::unique_ptr<TZestawVimoCalc> zestaw;
    std::vector<std::unique_ptr<formdoc::TFormulData>> docs;
    std::unique_ptr<TFormulCalcManager> manager;
};

} // namespace vimo::calc::test
