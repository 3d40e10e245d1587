// The check before printing, sending and exporting a set names each error's position as the
// message list names it: a new set checked for every message, and every error the notice names
// ("poz. X: text") is the list's "(Poz.X) text" of the same document; a square of a choice is
// named by its position's number ("poz. 10"), never by the box's own label ("poz. 10_2").

#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/errpanel/ErrPanel.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

namespace {

class CheckNoticePositions : public vimo::app::test::EngineWindowTest {
protected:
    void settle() {
        QApplication::processEvents();
        ticks.Advance(300);
        QApplication::processEvents();
    }
    void newSet(std::vector<vimo::app::test::TSetDocument> documents) {
        ASSERT_TRUE(driver().newSet(documents, {.Podatnika = true}));
        settle();
        window->FormulWindowFrame->Action(u"menu_CalcAllErrors")->trigger();
        settle();
    }
    // The errors the notice names, "poz. X: text" each, the annex's caption in front left off.
    static std::vector<std::u16string> named(const std::u16string& notice) {
        std::vector<std::u16string> out;
        for (size_t at = notice.find(u"\n   "); at != std::u16string::npos;
             at = notice.find(u"\n   ", at + 1)) {
            const size_t end = notice.find(u'\n', at + 1);
            std::u16string line = notice.substr(
                at + 4, end == std::u16string::npos ? std::u16string::npos : end - at - 4);
            if (const size_t pos = line.find(u"poz. "); pos != std::u16string::npos)
                out.push_back(line.substr(pos));
        }
        return out;
    }
    // "(Poz.X) text" of the list showing the document, for the notice's "poz. X: text".
    static bool listedAsNamed(const std::vector<std::u16string>& listed,
                              const std::u16string& line) {
        const size_t colon = line.find(u": ");
        const std::u16string position = line.substr(5, colon - 5);
        const std::u16string text = line.substr(colon + 2);
        for (const std::u16string& l : listed)
            if (l.find(u"(Poz." + position + u") " + text) != std::u16string::npos)
                return true;
        return false;
    }
    // A new set of the documents, checked for every message: each document's notice against
    // the list showing it; purpose is the position of the return's purpose of filing, a choice
    // of boxes left empty, when the notice names it among its first errors.
    void noticesNameAsTheList(const std::vector<vimo::app::test::TSetDocument>& documents,
                              std::u16string_view purpose) {
        newSet(documents);
        if (HasFatalFailure())
            return;
        docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
        for (int32_t i = 0; i < frame.FormulDataList.Count(); ++i) {
            formdoc::TFormulData* d = frame.FormulDataList.FormulData(i);
            SCOPED_TRACE(utf16ToUtf8(d->AliasSymbol()));
            frame.SelectTab(i);
            settle();
            std::u16string notice;
            frame.CanOpenPrint(d, false, notice);
            const std::vector<std::u16string> listed =
                frame.ErrPanel->ErrListBox()->DisplayedTexts();
            const std::vector<std::u16string> lines = named(notice);
            ASSERT_FALSE(lines.empty()) << utf16ToUtf8(notice);
            if (!purpose.empty() && d->MainDataCount() == 0) {
                const std::u16string empty =
                    u"poz. " + std::u16string(purpose) + u": Nie podano celu złożenia formularza";
                EXPECT_NE(std::find(lines.begin(), lines.end(), empty), lines.end())
                    << utf16ToUtf8(notice);
            }
            for (const std::u16string& line : lines)
                EXPECT_TRUE(listedAsNamed(listed, line)) << utf16ToUtf8(line) << "\nlisted:\n"
                                                         << joined(listed);
        }
    }
    static std::string joined(const std::vector<std::u16string>& texts) {
        std::string out;
        for (const auto& t : texts)
            out += utf16ToUtf8(t) + "\n";
        return out;
    }
};

} // namespace

TEST_F(CheckNoticePositions, APIT37WithItsPITO) {
    noticesNameAsTheList({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}}, u"");
}

TEST_F(CheckNoticePositions, APIT36L) {
    noticesNameAsTheList({{u"P36L_12", u"P36L_12"}}, u"6");
}
