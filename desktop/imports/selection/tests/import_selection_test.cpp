// The selection window over the real importer library, offscreen.

#include "base/program/UiServices.h"
#include "desktop/imports/selection/ImportSelectionForm.h"
#include "importer/tests/ImporterFixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vimo;
using namespace vimo::imports;
using namespace vimo::importer;
using namespace vimo::importer::test;

namespace {

// QApplication keeps referring to argc and argv for as long as it lives, so both are static. The
// application is made at the first call, shared by the tests that follow and not deleted.
QApplication& app() {
    static int argc = 1;
    static char name[] = "import_selection_test";
    static char* argv[] = {name, nullptr};
    static auto* a = new QApplication(argc, argv);
    return *a;
}

// The four lines under [PIT37] correspond to the four items that the caption test counts in the
// first section. Two of them put different PITO keys against one PIT-37 path.
const char* kDefinitions =
    "[PIT37]\r\n"
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst\r\n"
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst="
    "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst\r\n"
    "allforms.PITO.Podatnik.PITO_ZwrotSwiadczen.Kwota="
    "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychEmer.Kwota\r\n"
    "allforms.PITO.Podatnik.PITO_DarowiznaLimitowanaKultReligijny.Kwota="
    "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychEmer.Kwota\r\n"
    "[PITO]\r\n"
    "PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
    "PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst\r\n";

class SelectionWindow : public ::testing::Test {
protected:
    // app() comes first because no widget can be made without a QApplication. The form gets the
    // temporary folder as its only place to look for the importer library, and the data file must
    // be written before SetFileName has it read.
    void SetUp() override {
        app();
        folder = std::make_unique<ImporterFolder>(kDefinitions, true);
        file = folder->path("set.Vimo2015NG");
        // Both attachments carry field 21, with 50,50 and 100,00, so a combined value has to come
        // out as 150,50. Each of them also repeats the "A" of the PIT-37, and the tests expect to
        // find PIT/O below that form and not beside it.
        writeDataFile(file, {Doc{u"PIT37_22",
                                 u"PIT37_22",
                                 u"A",
                                 u"",
                                 {u"1005=1", u"11=\"Kowalski\"", u"12=\"Jan\""}},
                             Doc{u"PITO_Z2", u"PITO_21", u"O2", u"A", {u"21=\"50,50\""}},
                             Doc{u"PITO_Z1", u"PITO_21", u"O1", u"A", {u"21=\"100,00\""}}});
        form = std::make_unique<TImportSelectionForm>(
            nullptr, std::vector<std::string>{folder->dir.string()});
        form->SetFileName(utf8ToUtf16(file));
    }
    // The form goes while the folder and the recorder are still there.
    void TearDown() override { form.reset(); }

    // Looks at direct children only and returns the first whose caption starts with the prefix, or
    // null when none does, so callers check the result before using it.
    QTreeWidgetItem* find(QTreeWidgetItem* parent, const QString& prefix) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0).startsWith(prefix))
                return parent->child(i);
        return nullptr;
    }

    // Made before SetUp runs, so it also catches what the form reports while it is being built.
    RecordingUiServices ui;
    std::unique_ptr<ImporterFolder> folder;
    std::string file;
    std::unique_ptr<TImportSelectionForm> form;
};

TEST_F(SelectionWindow, ASingleTaxpayersFileChecksTheTaxpayerOnly) {
    ASSERT_TRUE(form->ZestawPIT());
    EXPECT_FALSE(form->cMalzonka->isEnabled());
    EXPECT_FALSE(form->cMalzonka->isChecked());
    EXPECT_TRUE(form->cPodatnika->isChecked());
    EXPECT_EQ(form->cRodzajRozliczeniaItems->checkedId(), 0);
    // Button ids start at 0 while settlement kinds start at 1, so the checked id 0 reads as kind
    // 1.
    EXPECT_EQ(form->RodzajRozliczeniaNew(), 1);
    // Three documents give one top node, since the two attachments do not stand at the top level.
    ASSERT_EQ(form->TreeView->topLevelItemCount(), 1);
    auto* pit37 = form->TreeView->topLevelItem(0);
    EXPECT_EQ(pit37->text(0), QStringLiteral("PIT-37 podatnika"));
    EXPECT_EQ(pit37->checkState(0), Qt::Checked);
    // One unnamed section: a single child "Dane" holding the items.
    auto* data = pit37->child(0);
    EXPECT_EQ(data->text(0), QStringLiteral("Dane"));
    EXPECT_EQ(data->checkState(0), Qt::Checked);
    EXPECT_TRUE(find(data, QStringLiteral("11=Kowalski")));
}

TEST_F(SelectionWindow, CheckingADeepItemChecksItsAncestorsAndUncheckingAFormKeepsItsChildren) {
    // The tick is changed from code and no event loop runs here, so the test applies the person
    // choice to the tree itself. That leaves everything unticked as the starting point.
    form->cPodatnika->setChecked(false);
    form->ApplyPersonChecks();
    auto* pit37 = form->TreeView->topLevelItem(0);
    auto* pito = find(pit37, QStringLiteral("PIT/O"));
    ASSERT_TRUE(pito);
    auto* item = pito->child(0)->child(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(pit37->checkState(0), Qt::Unchecked);
    // A tick travels upwards: the item ticks its section, the section's PIT/O form and the PIT-37
    // above it.
    item->setCheckState(0, Qt::Checked);
    EXPECT_EQ(pito->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(pito->checkState(0), Qt::Checked);
    EXPECT_EQ(pit37->checkState(0), Qt::Checked);
    // Clearing does not travel downwards, so the parent can be off while its descendants stay on.
    pit37->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(pito->checkState(0), Qt::Checked);
    EXPECT_EQ(item->checkState(0), Qt::Checked);

    // OK writes every node's state into the tree.
    form->StoreChecks();
    // Section 0 of the import tree is the PIT-37 shown as top node 0. It must read as unticked
    // although nodes below it are still ticked.
    auto top = own(form->ZestawPIT()->GetFormSection(0));
    EXPECT_FALSE(top->GetChecked());
}

TEST_F(SelectionWindow, ItemsShowTheirSymbolsAndTheCombinedValue) {
    auto* data = form->TreeView->topLevelItem(0)->child(0);
    QStringList texts;
    for (int i = 0; i < data->childCount(); ++i)
        texts << data->child(i)->text(0);
    // The order of the lines is not assumed, so any child may match. The value must be 50,50 +
    // 100,00 = 150,50, and the plus sign shows that the caption names more than one field.
    bool sum = false;
    for (const auto& t : texts)
        sum = sum || (t.endsWith(QStringLiteral("=150,50")) && t.contains(u'+'));
    EXPECT_TRUE(sum) << texts.join(u'|').toStdString();

    // A line whose fields are all empty is not shown; its caption ends with "=".
    auto top = own(form->ZestawPIT()->GetFormSection(0));
    auto old = query<IImportFormSectionOld>(top.get(), IID_IImportFormSectionOld);
    auto section = own(top->GetDataSection(0));
    // Items are counted in the import tree, which keeps the empty line at index 3. The widget
    // shows only the other three, so indexes of the two need not agree.
    ASSERT_EQ(section->ItemCount(), 4);
    auto emptyLine = own(section->GetItems(3));
    ASSERT_TRUE(emptyLine->IsEmpty());
    const auto caption = TImportSelectionForm::ItemText(emptyLine.get(), old.get());
    EXPECT_TRUE(caption.ends_with(u"=")) << utf16ToUtf8(caption);
    EXPECT_NE(caption.find(u'+'), std::u16string::npos);
    EXPECT_EQ(data->childCount(), 3);
}

TEST_F(SelectionWindow, OkHandsTheTickedPartsOverAsDataText) {
    // The library object has to outlive the hand-over, because the function pointer taken from it
    // leads into the loaded library.
    DynamicLibrary engine(VIMO_ENGINE_LIB);
    // The hand-over works from the ticks in the import tree and not from the widget, so they are
    // written back first.
    form->StoreChecks();
    std::u16string documents, extra;
    ASSERT_TRUE(form->HandOver(engine.get<dti::CreateDataTransferSetFn>("CreateDataTransferSet"),
                               documents, extra));
    EXPECT_NE(documents.find(u"[BEGINDATA]"), std::u16string::npos);
    EXPECT_NE(documents.find(u"Kowalski"), std::u16string::npos);
    EXPECT_NE(extra.find(u"1_nazwisko=Kowalski"), std::u16string::npos);
    EXPECT_EQ(form->NewSetKind(), 1);
    // The untouched choices gave kind 1. With no new set, the second settlement button and the
    // swap ticked, the answer becomes 4.
    form->cCreateNewZestaw->setChecked(false);
    form->cRodzajRozliczeniaItems->button(1)->setChecked(true);
    form->cZamiana->setEnabled(true);
    form->cZamiana->setChecked(true);
    EXPECT_EQ(form->NewSetKind(), 4);
}

TEST_F(SelectionWindow, AFileOfAnotherYearIsReportedOnceAndTheWindowStaysForAnother) {
    ASSERT_TRUE(form->ZestawPIT());
    ui.entries.clear();
    // The 2016 sample under the previous year's extension, and a file that is no set at all.
    const std::string other = folder->path("nowy.Vimo2015NG");
    std::filesystem::copy_file(
        std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG", other);
    const std::string junk = folder->path("notatki.Vimo2015NG");
    std::ofstream(junk) << "to nie jest zestaw zeznań";
    // Both files must end alike: no tree, one message and nothing to hand over. The recorder is
    // emptied for each name, so the count of one belongs to that file alone.
    for (const std::string& name : {other, junk}) {
        SCOPED_TRACE(name);
        ui.entries.clear();
        form->SetFileName(utf8ToUtf16(name));
        EXPECT_FALSE(form->ZestawPIT());
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].caption, u"Import z poprzedniego roku");
        EXPECT_FALSE(ui.entries[0].text.empty());
        // The 2016 set is named for what it is; nothing was made of it for OK to hand over.
        if (name == other) {
            EXPECT_EQ(ui.entries[0].text,
                      u"Plik \"" + utf8ToUtf16(other) +
                          u"\" nie jest zestawem formularzy za 2015 rok, lecz za 2016 rok: "
                          u"otwórz go poleceniem \"Otwórz zapisane zeznanie\". Nic nie "
                          u"zaimportowano.");
        }
        std::u16string documents, extra;
        DynamicLibrary engine(VIMO_ENGINE_LIB);
        EXPECT_FALSE(form->HandOver(
            engine.get<dti::CreateDataTransferSetFn>("CreateDataTransferSet"), documents, extra));
        EXPECT_TRUE(documents.empty());
        // Reading the same name again says nothing new.
        form->ReloadFile();
        EXPECT_EQ(ui.entries.size(), 1u);
    }
    // A good file again reads without a word.
    ui.entries.clear();
    form->SetFileName(utf8ToUtf16(file));
    EXPECT_TRUE(form->ZestawPIT());
    EXPECT_TRUE(ui.entries.empty());
}

// A file read with a line left out (a field number that is not one) shows its tree and says
// which line was not read, once for the name; the line used to be taken for field 37.
TEST_F(SelectionWindow, AFileReadWithALineLeftOutShowsItsTreeAndSaysSo) {
    const std::string gaps = folder->path("luki.Vimo2015NG");
    // 4294967307 is 4294967296 + 11, so a number cut to 32 bits would become 11, the surname's
    // field, and "Nowak" would compete with "Kowalski". The line has to be dropped instead.
    writeDataFile(gaps, {Doc{u"PIT37_22",
                             u"PIT37_22",
                             u"A",
                             u"",
                             {u"1005=1", u"11=\"Kowalski\"", u"4294967307=\"Nowak\""}}});
    ui.entries.clear();
    form->SetFileName(utf8ToUtf16(gaps));
    EXPECT_TRUE(form->ZestawPIT());
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Import z poprzedniego roku");
    EXPECT_EQ(ui.entries[0].text, u"Błędny numer pola \"4294967307\" w danych formularza o "
                                  u"symbolu: PIT37_22; wiersz pominięto.");
    form->ReloadFile();
    EXPECT_EQ(ui.entries.size(), 1u);
}

// Stands outside the fixture because it needs no importer folder, so it makes its own application
// and recorder. The message is expected from the constructor, before any file is named.
TEST(SelectionWindowBinding, AMissingLibraryIsReportedAndTheWindowStillOpens) {
    app();
    RecordingUiServices ui;
    TImportSelectionForm form(nullptr, std::vector<std::string>{"/nonexistent"});
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Import z poprzedniego roku");
    EXPECT_EQ(ui.entries[0].text, u"Nie odnaleziono modułu: libImportVimoZOQ15_16.so.");
    // Without the library a file name adds no tree, and the person box stays disabled.
    form.SetFileName(u"/nonexistent/set.Vimo2015NG");
    EXPECT_FALSE(form.ZestawPIT());
    EXPECT_FALSE(form.cPodatnika->isEnabled());
}

} // namespace
