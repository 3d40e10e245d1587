/*
 * Checks the choice of a main document through SelectMainData, with a callback standing in for the
 * modal loop. Each test builds documents from project text, adds them to the list, and lets the
 * callback inspect and operate the real form before returning a dialog result. The returned
 * document and alias are then compared with what the form was left showing. The window is never
 * shown, so the checks read item states and hidden flags rather than visibility on screen.
 */
#include "desktop/docwindow/structure/SelectMainDataForm.h"

#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TFormulData;

namespace {

// Widgets need a QApplication first. Qt keeps references to argc and argv, hence the statics, and
// the object is never deleted, so it isn't torn down during static destruction at exit.
QApplication& app() {
    static int argc = 1;
    static char name[] = "structure_tests";
    static char* argv[] = {name, nullptr};
    static auto* a = new QApplication(argc, argv);
    return *a;
}

// A return "PIT37_23" with ten PIT/O places and one PIT/B place, or a form without a table.
std::unique_ptr<TFormulData> form(const char* symbol, int pitoPlaces = 0) {
    auto d = std::make_unique<TFormulData>();
    formdoc::TStrings t = {u"[OPIS]", u"SYMBOL=" + u16(symbol), u"OPIS=" + u16(symbol)};
    // Zero places leaves out the [ZESTAW] section, which gives a form that offers no places.
    if (pitoPlaces > 0) {
        t.push_back(u"[ZESTAW]");
        for (int i = 1; i <= pitoPlaces; ++i) {
            const std::u16string n = u16(std::to_string(i));
            // The a_ line ties an alias to a form symbol and the opis_ line gives its caption. For
            // i = 3 these are a_PITO_Z3=PITO_22 and opis_PITO_Z3=PIT/O nr 3.
            t.push_back(u"a_PITO_Z" + n + u"=PITO_22");
            t.push_back(u"opis_PITO_Z" + n + u"=PIT/O nr " + n);
        }
        // A place for another form; it must not turn up among the rows offered to a PITO_22 annex.
        t.insert(t.end(), {u"a_PITB=PITB_1", u"opis_PITB=PIT/B"});
    }
    t.insert(t.end(), {u"[POLE]", u"nrp=1"});
    d->LoadProject(t, formdoc::fft_DIG, 1);
    return d;
}

// docs owns the documents and set is given plain pointers to them. The pointers returned by add
// stay valid as docs grows, because only the unique_ptrs move.
class SelectMainDataTest : public ::testing::Test {
protected:
    SelectMainDataTest() { app(); }
    TFormulData* add(const char* symbol, int places = 0) {
        docs.push_back(form(symbol, places));
        set.Add(docs.back().get());
        return docs.back().get();
    }
    formdoc::TFormulDataList set;
    std::vector<std::unique_ptr<TFormulData>> docs;
};

TEST_F(SelectMainDataTest, WithoutADocumentThatTakesTheFormTheNoticeShows) {
    add("PIT36_24");
    TFormulData* annex = add("PITO_22");
    bool shown = false;
    // A non-empty start value proves that the call clears the alias.
    std::u16string alias = u"x";
    TFormulData* chosen =
        SelectMainData(nullptr, set, {annex}, alias, [&](TForm_SelectMainData& f) {
            shown = true;
            EXPECT_EQ(f.MainDataListBox->count(), 0);
            // isHidden reads the label's own flag. isVisible would be false in any case, since the
            // form is never shown.
            EXPECT_FALSE(f.PanelInfo1->isHidden());
            EXPECT_EQ(f.PanelInfo1->text().toStdString(),
                      "Brak formularzy, do których można dodać załącznik.");
            return int(QDialog::Accepted);
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(alias, u"");
}

TEST_F(SelectMainDataTest, TakenPlacesAreDisabledAndTheOnlyFreeOneIsTicked) {
    TFormulData* main = add("PIT37_23", 10);
    add("PIT36_24");
    // Annexes take places 1, 2 and 4 to 10, which leaves place 3, at row 2, as the only free one.
    for (int i = 1; i <= 10; ++i) {
        if (i == 3)
            continue;
        TFormulData* a = add("PITO_22");
        a->SetAliasSymbol(u"PITO_Z" + u16(std::to_string(i)));
        a->AddMainData(main);
    }
    TFormulData* annex = add("PITO_22");
    std::u16string alias;
    TFormulData* chosen =
        SelectMainData(nullptr, set, {annex}, alias, [&](TForm_SelectMainData& f) {
            EXPECT_TRUE(f.PanelInfo1->isHidden());
            EXPECT_EQ(f.MainDataListBox->count(), 1); // the only return with PIT/O places
            EXPECT_EQ(f.MainData(), main);
            EXPECT_EQ(f.AliasListBox->count(), 10);
            int disabled = 0;
            for (int i = 0; i < f.AliasListBox->count(); ++i) {
                const QListWidgetItem* item = f.AliasListBox->item(i);
                const bool enabled = item->flags() & Qt::ItemIsEnabled;
                if (!enabled) {
                    ++disabled;
                    EXPECT_TRUE(item->text().startsWith(QString::fromUtf8("JUŻ ZAŁĄCZONY -> ")));
                }
                // Row 2 must be ticked without any action, and its alias comes back as PITO_Z3.
                EXPECT_EQ(item->checkState() == Qt::Checked, i == 2) << i;
            }
            EXPECT_EQ(disabled, 9);
            EXPECT_EQ(f.AliasListBox->item(2)->text().toStdString(), "PIT/O nr 3");
            return int(QDialog::Accepted);
        });
    EXPECT_EQ(chosen, main);
    EXPECT_EQ(alias, u"PITO_Z3");
}

TEST_F(SelectMainDataTest, OneTickAtATimeAndDolaczWithoutATickGivesAnEmptyAlias) {
    TFormulData* main = add("PIT37_23", 3);
    TFormulData* annex = add("PITO_22");
    std::u16string alias = u"x";
    TFormulData* chosen =
        SelectMainData(nullptr, set, {annex}, alias, [&](TForm_SelectMainData& f) {
            EXPECT_EQ(f.AliasListBox->count(), 3);
            // Three free places, so none is ticked at the start.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(f.AliasListBox->item(i)->checkState(), Qt::Unchecked);
            // Setting the check state on the item raises itemChanged just as a click does, so this
            // exercises the form's handler and not only TickAlias. The second tick has to remove
            // the first.
            f.AliasListBox->item(0)->setCheckState(Qt::Checked);
            f.AliasListBox->item(2)->setCheckState(Qt::Checked);
            EXPECT_EQ(f.AliasListBox->item(0)->checkState(), Qt::Unchecked);
            EXPECT_EQ(f.Alias(), u"PITO_Z3");
            // Removing the last tick and accepting must still return the main document, now with
            // an empty alias.
            f.AliasListBox->item(2)->setCheckState(Qt::Unchecked);
            return int(QDialog::Accepted);
        });
    EXPECT_EQ(chosen, main);
    EXPECT_EQ(alias, u"");

    // "Nie dołączaj" chooses nothing.
    chosen = SelectMainData(nullptr, set, {annex}, alias,
                            [](TForm_SelectMainData&) { return int(QDialog::Rejected); });
    EXPECT_EQ(chosen, nullptr);
}

TEST_F(SelectMainDataTest, TwoReturnsLeaveTheChoiceToTheUser) {
    TFormulData* first = add("PIT37_23", 2);
    TFormulData* second = add("PIT37_23", 2);
    second->UserCaption = u"PIT-37 małżonka";
    TFormulData* annex = add("PITO_22");
    std::u16string alias;
    TFormulData* chosen =
        SelectMainData(nullptr, set, {annex}, alias, [&](TForm_SelectMainData& f) {
            EXPECT_EQ(f.MainDataListBox->count(), 2);
            // With two candidates no main row is selected, so there are no places yet.
            EXPECT_EQ(f.AliasListBox->count(), 0);
            EXPECT_EQ(f.MainDataListBox->item(1)->text().toStdString(), "PIT-37 małżonka");
            f.SelectMainRow(1);
            EXPECT_EQ(f.AliasListBox->count(), 2);
            // Row 1 carries position 2, which leads to PITO_Z2. Both returns offer that alias, so
            // the pointer comparisons below are what tell them apart.
            f.TickAlias(1, true);
            return int(QDialog::Accepted);
        });
    EXPECT_NE(chosen, first);
    EXPECT_EQ(chosen, second);
    EXPECT_EQ(alias, u"PITO_Z2");
}

} // namespace
