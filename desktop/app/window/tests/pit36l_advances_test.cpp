// A PIT-36L whose advances of the year are typed where they do not reach the amount to pay: the
// message list under the pages names where they go as soon as they are typed, without the check
// of every message, as a person types them (clicks on the boxes of the page, keys).

#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/errpanel/ErrPanel.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "platform/TextCodec.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimo;
using namespace vimo::app;

namespace {

class PIT36LAdvances : public vimo::app::test::EngineWindowTest {
protected:
    bool listed(std::u16string_view text) const {
        const auto texts = window->FormulWindowFrame->ErrPanel->ErrListBox()->DisplayedTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::string all() const {
        std::string out;
        for (const auto& t : window->FormulWindowFrame->ErrPanel->ErrListBox()->DisplayedTexts())
            out += utf16ToUtf8(t) + "\n";
        return out;
    }
};

} // namespace

TEST_F(PIT36LAdvances, AdvancesOutside17And22AreListedAsTheyAreTyped) {
    vimo::app::test::TWindowDriver& drive = driver();
    ASSERT_TRUE(drive.newSet({{u"P36L_12", u"P36L_12"}}, {.Podatnika = true}));
    ASSERT_FALSE(window->FormulWindowFrame->CalcAllErrors());
    const std::u16string withoutIn17 = u"(Poz.84) Wykazano należne zaliczki podatnika w części "
                                       u"M a nie podano kwoty w poz. 17.";
    const std::u16string otherSum = u"(Poz.84) Suma należnych zaliczek podatnika z części M "
                                    u"różni się od kwoty wykazanej w poz. 17.";
    // 2 000 a quarter in part M (months III, VI, IX and XII: 86, 89, 92 and 95).
    for (const char16_t* month : {u"86", u"89", u"92", u"95"})
        ASSERT_TRUE(drive.enter(u"P36L_12", month, QStringLiteral("2000"))) << utf16ToUtf8(month);
    drive.settle();
    EXPECT_TRUE(listed(withoutIn17)) << all();

    ASSERT_TRUE(drive.enter(u"P36L_12", u"17", QStringLiteral("6000")));
    drive.settle();
    EXPECT_FALSE(listed(withoutIn17)) << all();
    EXPECT_TRUE(listed(otherSum)) << all();

    ASSERT_TRUE(drive.enter(u"P36L_12", u"17", QStringLiteral("8000")));
    drive.settle();
    EXPECT_FALSE(listed(otherSum)) << all();

    // The year's advances typed into 48 instead.
    ASSERT_TRUE(drive.enter(u"P36L_12", u"48", QStringLiteral("9000")));
    drive.settle();
    EXPECT_TRUE(listed(u"(Poz.48) Do poz. 48 zostanie przeniesiona suma należnych zaliczek z poz. "
                       u"17 i 22. Należne zaliczki z pozarolniczej działalności gospodarczej "
                       u"wpisz w poz. 17 (a miesiąc po miesiącu w części M), z działów "
                       u"specjalnych produkcji rolnej w poz. 22."))
        << all();
    window->FormulWindowFrame->SetNoSave(true);
}
