// An amount whose panel asks a question before it (PIT-28's 118 beside 118a, PIT-36L's 51
// beside 51a, PIT-37's 132 beside the way the child relief's return is set) is typed in that
// panel once the answer leaves it to the person, as a person does it: a click on the position,
// a click on the answer, a click on the amount's box, keys and "Dalej >". The amount reaches
// the calculation at once.

#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vimo;
using namespace vimo::app;

// Named, not anonymous: the tests of this folder are compiled together.
namespace typed_own_amount {

class TypedOwnAmount : public vimo::app::test::PanelWindowTest {
protected:
    QWidget* panel() {
        docwindow::TFormulEditManager* m = window->FormulWindowFrame->FormulEditManager();
        return m && m->Editor() ? m->Editor()->Control() : nullptr;
    }
    // The panel's box of the answer reading `caption`.
    QAbstractButton* answer(const QString& caption) {
        for (QAbstractButton* b : panel()->findChildren<QAbstractButton*>())
            if (b->text() == caption && !qobject_cast<QToolButton*>(b))
                return b;
        return nullptr;
    }
};

struct TOwnAmountCase {
    const char* name;
    std::u16string form;
    // Boxes clicked and amounts typed on the page first.
    std::vector<std::u16string> clicked;
    std::vector<std::pair<std::u16string, QString>> before;
    std::u16string position;
    QString answer;
    QString typed;
    std::u16string shown; // the position after "Dalej >"
    // A computed position and what it shows once the amount is typed (none: the position
    // itself shows what the calculation kept).
    std::u16string follows;
    std::u16string followsShown;
    // The engine's message on the position while the amount is missing.
    std::u16string missing;
};

} // namespace typed_own_amount

using typed_own_amount::TOwnAmountCase;
using typed_own_amount::TypedOwnAmount;

TEST_F(TypedOwnAmount, TheAmountIsTypedInThePanelAfterTheAnswerThatLeavesItToThePerson) {
    const TOwnAmountCase cases[] = {
        // 100 000 at 8,5 %, 3 000 of its lump sum paid during the year.
        {"PIT-28 118 after \"Nie\"",
         u"P28_19A",
         {},
         {{u"22", "100000"}},
         u"118",
         "Nie",
         "3000",
         u"3 000,00",
         {},
         {},
         {}},
        // 6 000 of advances due (17), 4 000 of them paid: an overpayment of 4 000 while no
        // tax is due.
        {"PIT-36L 51 after \"Nie\"",
         u"P36L_12",
         {},
         {{u"13", "100000"}, {u"14", "0"}, {u"17", "6000"}},
         u"51",
         "Nie",
         "4000",
         u"4 000,00",
         u"59",
         u"4 000,00",
         u"Nie podano sumy zaliczek wpłaconych przez podatnika. Jeśli zaliczki nie były "
         u"wpłacane, wpisz 0."},
        {"PIT-37 132 \"wpisuję samodzielnie\"",
         u"PIT37_23",
         {},
         {},
         u"132",
         "wpisuję samodzielnie",
         "500",
         u"500,00",
         {},
         {},
         {}},
    };
    for (const TOwnAmountCase& c : cases) {
        SCOPED_TRACE(c.name);
        driver().frame().SetNoSave(true);
        ASSERT_TRUE(driver().newSet({{c.form, c.form}}, {.Podatnika = true}));
        for (const std::u16string& symbol : c.clicked)
            driver().click(c.form, symbol);
        driver().settle();
        for (const auto& [symbol, text] : c.before)
            ASSERT_TRUE(driver().enter(c.form, symbol, text)) << utf16ToUtf8(symbol);
        formdoc::TFormulData* d = driver().document(c.form);
        ASSERT_NE(d, nullptr);
        formdoc::TFormulField* own = d->GetField_(c.position, u"");
        ASSERT_NE(own, nullptr);

        ASSERT_TRUE(driver().click(c.form, c.position));
        ASSERT_NE(panel(), nullptr);
        QAbstractButton* choice = answer(c.answer);
        ASSERT_NE(choice, nullptr) << "no answer " << c.answer.toStdString();
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
        driver().settle();
        ASSERT_TRUE(choice->isChecked());
        if (!c.missing.empty()) {
            EXPECT_NE(test::FieldMessagesOf(*own).find(c.missing), std::u16string::npos)
                << utf16ToUtf8(test::FieldMessagesOf(*own));
        }

        // The amount's own box, below the answers, takes the keys.
        auto* box = panel()->findChild<QLineEdit*>(QStringLiteral("S_") + ToQString(c.position));
        ASSERT_NE(box, nullptr) << "the panel has no box for the amount";
        ASSERT_TRUE(box->isEnabled() && !box->isReadOnly());
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        const std::u16string followsBefore =
            c.follows.empty() ? std::u16string() : driver().shown(c.form, c.follows);
        ui.entries.clear();
        test::TWindowDriver::type(c.typed);
        EXPECT_TRUE(ui.entries.empty()) << "the digits were refused";
        panel()->findChild<QToolButton*>("b_Next")->click();
        driver().settle();

        EXPECT_EQ(driver().shown(c.form, c.position), c.shown);
        if (!c.follows.empty()) {
            EXPECT_EQ(driver().shown(c.form, c.follows), c.followsShown);
            EXPECT_NE(followsBefore, c.followsShown);
        }
        if (!c.missing.empty()) {
            EXPECT_EQ(test::FieldMessagesOf(*own).find(c.missing), std::u16string::npos)
                << utf16ToUtf8(test::FieldMessagesOf(*own));
        }
    }
}

namespace typed_own_amount {

struct TQuestionSet {
    const char* name;
    std::vector<test::TSetDocument> documents;
    TSettlementFlags flags;
};

} // namespace typed_own_amount

// Every amount of every form whose panel asks "Tak"/"Nie" and nothing else is typed there after
// "Nie", as on paper: the panels of the returns and of their annexes in sets that hold them, the
// spouse's column of a joint return among them. "Czy program ma obliczyć kwotę w poz. 29…"
// answered "Nie" leaves the deduction to the person, and the engine asks for it ("Nie podano
// kwoty odliczenia…").
TEST_F(TypedOwnAmount, EveryAmountBesideAYesNoQuestionIsTypedAfterNie) {
    using typed_own_amount::TQuestionSet;
    const TQuestionSet sets[] = {
        {"joint PIT-36",
         {{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}, {u"PITBR_Z1", u"PITBR_1", 0}},
         {.Wspolne = true}},
        {"PIT-36L",
         {{u"P36L_12", u"P36L_12"}, {u"PITB_Z1", u"PITB_14A", 0}, {u"PITBR_Z1", u"PITBR_1", 0}},
         {.Podatnika = true}},
        {"PIT-28", {{u"P28_19A", u"P28_19A"}}, {.Podatnika = true}},
    };
    std::set<std::string> typed;
    for (const TQuestionSet& set : sets) {
        SCOPED_TRACE(set.name);
        driver().frame().SetNoSave(true);
        ASSERT_TRUE(driver().newSet(set.documents, set.flags));
        for (const test::TSetDocument& doc : set.documents) {
            formdoc::TFormulData* d = driver().document(doc.alias);
            ASSERT_NE(d, nullptr);
            for (const std::u16string& position : vimo::app::test::AnswerOnlyPositions(*d)) {
                const std::string where = utf16ToUtf8(doc.form + u" " + position);
                SCOPED_TRACE(where);
                ASSERT_TRUE(driver().click(doc.alias, position));
                ASSERT_NE(panel(), nullptr);
                QAbstractButton* no = answer(QStringLiteral("Nie"));
                if (!no) { // another question (the child relief's way, SSE-R's form of tax)
                    driver().frame().StopEdit();
                    continue;
                }
                ASSERT_TRUE(no->isEnabled());
                // "Tak" first, then the person changes the answer: what the program computed
                // meanwhile is the person's to replace.
                QAbstractButton* yes = answer(QStringLiteral("Tak"));
                ASSERT_NE(yes, nullptr);
                QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(6, yes->height() / 2));
                driver().settle();
                QTest::mouseClick(no, Qt::LeftButton, {}, QPoint(6, no->height() / 2));
                driver().settle();
                ASSERT_TRUE(no->isChecked());
                auto* box =
                    panel()->findChild<QLineEdit*>(QStringLiteral("S_") + ToQString(position));
                if (!box || !box->isEnabled() || box->isReadOnly()) {
                    ADD_FAILURE() << (box ? "the amount's box takes no typing"
                                          : "the panel has no box for the amount");
                    driver().frame().StopEdit();
                    continue;
                }
                QTest::mouseClick(box, Qt::LeftButton);
                ui.entries.clear();
                test::TWindowDriver::type(QStringLiteral("700"));
                EXPECT_TRUE(ui.entries.empty()) << "the digits were refused";
                panel()->findChild<QToolButton*>("b_Next")->click();
                driver().settle();
                EXPECT_EQ(driver().shown(doc.alias, position), u"700,00");
                driver().frame().StopEdit();
                typed.insert(where);
            }
        }
    }
    for (const char* p :
         {"PIT36_23 163", "PIT36_23 164", "PIT36_23 165", "PIT36_23 166", "P36L_12 29",
          "P36L_12 30", "P36L_12 51", "PITBR_1 9", "PITBR_1 15", "P28_19A 118"})
        EXPECT_TRUE(typed.count(p)) << p;
}
