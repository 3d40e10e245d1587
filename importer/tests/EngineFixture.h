/*
 * Takes hand-written documents through the reader and the tree builder inside the test process,
 * without calling the exported functions. SetUp checks the engine entry points, then writes the
 * test definitions to a temporary folder and parses them. A test calls read to turn documents into
 * a 2015 set, passes that set to tree, and can look up single fields with text. The fixture holds
 * the forms of every set it has read, so a set must not be used after the fixture is torn down.
 */
#pragma once

// Both engines loaded for the test program (their objects never outlive their code), the
// library's parts linked in: a reader, trees and copies driven directly.

#include "importer/ConvertDefFile.h"
#include "importer/ImportSections.h"
#include "importer/ZestawNew.h"
#include "importer/ZestawOld.h"
#include "importer/tests/ImporterFixture.h"

#include <gtest/gtest.h>

namespace vimo::importer::test {

struct Engines {
    DynamicLibrary e2015, e2016;
    dti2015::CreateDataTransferSetFn create2015 = nullptr;
    dti::CreateDataTransferSetFn create2016 = nullptr;

    static Engines& get() {
        // Built once on first use and never deleted, so no destructor unloads the engines at exit
        // while other static objects may still refer to them. Load results are not checked here;
        // SetUp tests the two entry points instead.
        static Engines* e = [] {
            auto* r = new Engines;
            r->e2015.tryLoad(std::string(VIMO_LIB_DIR) + "/libVimoCalc2015ZOQ.so");
            r->e2016.tryLoad(std::string(VIMO_LIB_DIR) + "/libVimoCalc2016ZOQ.so");
            r->create2015 =
                r->e2015.find<dti2015::CreateDataTransferSetFn>("CreateDataTransferSet");
            r->create2016 = r->e2016.find<dti::CreateDataTransferSetFn>("CreateDataTransferSet");
            return r;
        }();
        return *e;
    }
};

// Definitions used by the tree and copy tests.
inline const char* kTestDefinitions =
    "[PIT37]\r\n"
    "hide:PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst="
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst\r\n"
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst\r\n"
    "PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
    "PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst\r\n"
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst+"
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
    "PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Poczta.Tekst\r\n"
    "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalSP.Kwota="
    "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalSP.Kwota\r\n"
    "allforms.PITO.Podatnik.PITO_ZwrotSwiadczen.Kwota="
    "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychEmer.Kwota\r\n"
    "[PIT37.sections]\r\n"
    "Zero=Pusta\r\n"
    "[Zero]\r\n"
    "_MaxNew=1\r\n"
    "a=b\r\n"
    "[PIT36]\r\n"
    "PIT36.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
    "PIT36.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst\r\n"
    "[PITO]\r\n"
    "PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
    "PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst\r\n"
    "[PIT28]\r\n"
    "PIT28.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
    "PIT28.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst\r\n"
    "[PITB.sections]\r\n"
    "Dzialy=Działalności\r\n"
    "[Dzialy]\r\n"
    "_MaxOld=2\r\n"
    "_MaxNew=2\r\n"
    "PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[n].PITB_RodzajDG.Tekst="
    "PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[n].PITB_RodzajDG.Tekst\r\n";

inline const char16_t* kSurname37 =
    u"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst";
// In kTestDefinitions this path is only a target: its line has the Imie and Nazwisko paths, joined
// by a plus, on the left. The old form's own Poczta is not a source for it.
inline const char16_t* kPostOffice37 =
    u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Poczta.Tekst";
// This path and the next are the [n] line of the Dzialy section with n as 1 and 2, the range its
// _MaxOld=2 and _MaxNew=2 allow.
inline const char16_t* kRodzajDG1 =
    u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_RodzajDG.Tekst";
inline const char16_t* kRodzajDG2 =
    u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_RodzajDG.Tekst";

// GoogleTest makes a new fixture object for each test, so the folder, definitions and kept forms
// are not shared between tests; only the engines are.
class ImporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // entry points without checking them.
        ASSERT_TRUE(Engines::get().create2015) << Engines::get().e2015.lastError();
        ASSERT_TRUE(Engines::get().create2016) << Engines::get().e2016.lastError();
        dir = std::make_unique<ImporterFolder>(kTestDefinitions, false);
        // The name must match the one ImporterFolder writes the definitions under.
        defs = std::make_unique<TConvertDefFile>(dir->path("libImportVimoZOQ15_16.ini"));
    }

    // Reads a hand-made file into a 2015 set; the reader's messages into messages.
    ComPtr<dti2015::IDataTransferSet> read(const std::vector<Doc>& docs,
                                           std::vector<std::u16string>* messages = nullptr,
                                           bool* ok = nullptr) {
        const auto file = dir->path("set.Vimo2015NG");
        writeDataFile(file, docs);
        TZestawOldVimoZOQ reader(Engines::get().create2015);
        ComPtr<dti2015::IDataTransferSet> set;
        const bool r = reader.LoadZestaw(utf8ToUtf16(file), set);
        if (ok)
            *ok = r;
        // Replaces the old content of messages rather than adding to it.
        if (messages)
            *messages = reader.ErrorList();
        // The reader is a local and drops its form references on return, so they are copied out
        // first. Forms of several reads pile up here, which lets one test hold more than one set.
        kept.insert(kept.end(), reader.Forms().begin(), reader.Forms().end());
        // Returned whatever LoadZestaw answered; pass ok to tell a failed read.
        return set;
    }
    ComPtr<TCustomFormSection> tree(const ComPtr<dti2015::IDataTransferSet>& set) {
        // The set is dereferenced here, so it must not be null.
        return BuildImportTree(Year2015(), set.get(), set->GetRodzajRozliczenia(), *defs);
    }
    // Ticks every node, section and item.
    static void tickAll(TCustomFormSection& node) {
        // Each level is ticked by its own call, so the result does not depend on a parent passing
        // its tick down.
        node.SetChecked(1);
        for (const auto& s : node.Sections()) {
            s->SetChecked(1);
            for (const auto& i : s->Items())
                i->SetChecked(1);
        }
        for (const auto& c : node.Children())
            tickAll(*c);
    }

    // Runs after the test body's locals are gone, so the forms outlive sets held there.
    void TearDown() override { kept.clear(); }

    // Members are destroyed in reverse order, so the folder is removed from disk last.
    std::unique_ptr<ImporterFolder> dir;
    std::unique_ptr<TConvertDefFile> defs;
    std::vector<ComPtr<IDataTransferForm>> kept; // the engine keeps forms only while referenced
};

// A 2015 PIT-37 document of the given person and settlement kind.
inline Doc pit37(const std::u16string& id, bool spouse, const std::u16string& kind,
                 std::vector<std::u16string> fields) {
    // The spouse's document differs only in its alias; the symbol stays the same and the main
    // document id is left empty.
    Doc d{spouse ? u"PIT37_22_M" : u"PIT37_22", u"PIT37_22", id, u"", std::move(fields)};
    if (!kind.empty())
        d.fields.insert(d.fields.begin(), u"1005=" + kind);
    return d;
}

inline std::u16string text(IDataTransferForm* form, const char16_t* path) {
    // The found item comes with a reference that own takes over and releases. The form must not be
    // null.
    auto item = own(form->FindItemByAnalytic(BstrHolder(path).get()));
    // The marker keeps a path the form lacks apart from a field that is there but empty.
    return item ? str(item->GetAsString()) : u"<no field>";
}

} // namespace vimo::importer::test
