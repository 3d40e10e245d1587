#pragma once

// What a tax-return window shows of its set, as lines to compare: every field's value with its
// messages and every message of a document's own list; and the same set opened afresh in a
// window of its own, which is what any state of the window must show.

#include "desktop/app/window/PITWindow.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace vimo::app::test {

// One line a field that shows something ("alias symbol = value", "[nc]" when the value is
// typed over a calculated one, then the field's messages) and one a message of a document's
// own list, sorted.
using TShownSet = std::vector<std::string>;

inline TShownSet ShownSetOf(docwindow::TFrame_FormulWindow& frame) {
    TShownSet out;
    for (int32_t k = 0; k < frame.FormulDataList.Count(); ++k) {
        formdoc::TFormulData& d = *frame.FormulDataList.FormulData(k);
        const std::string alias = utf16ToUtf8(d.AliasSymbol());
        for (int32_t i = 0; i < d.Err.Count(); ++i)
            out.push_back(alias + " ! " + utf16ToUtf8(d.Err.ErrorText(i)));
        for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
            formdoc::TFormulField& f = *d.FieldList.FormulField(i);
            std::vector<std::string> messages;
            if (!f.ErrorText().empty())
                messages.push_back(utf16ToUtf8(f.ErrorText()));
            for (int32_t e = 0; e < f.ExtErrors.Count(); ++e)
                messages.push_back(utf16ToUtf8(f.ExtErrors.ErrorText(e)));
            std::sort(messages.begin(), messages.end());
            // A box of a group shows whether it is ticked: unticked, it may hold "False" or
            // nothing, as the group's value came (the group's value is listed itself).
            const bool box = f.DataType == formdoc::dt_Boolean && f.BitsField();
            const std::u16string value = box ? (f.GetAsBoolean() ? u"True" : u"") : f.ValueText();
            // An empty field shows what a field not made shows (a sub-field is made when its
            // panel is first used).
            if (value.empty() && messages.empty() && !f.NoCalc)
                continue;
            std::string line = alias + " " + utf16ToUtf8(f.LongSymbol()) + " = " +
                               utf16ToUtf8(value) + (f.NoCalc ? " [nc]" : "");
            for (const std::string& m : messages)
                line += " {" + m + "}";
            out.push_back(std::move(line));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The lines one of two shown sets has and the other has not, each marked with its side.
inline std::string ShownDifferences(const TShownSet& got, const TShownSet& wanted) {
    std::vector<std::string> only, missing;
    std::ranges::set_difference(got, wanted, std::back_inserter(only));
    std::ranges::set_difference(wanted, got, std::back_inserter(missing));
    std::string out;
    for (const std::string& l : missing)
        out += "  wanted: " + l + "\n";
    for (const std::string& l : only)
        out += "  shown:  " + l + "\n";
    return out;
}

// The set the window holds opened afresh in a window of its own, with the same checking; the
// person then goes on in the window of the set.
inline TShownSet OpenedAfresh(TForm_PITWindow& window, widgets::TTickSource& ticks) {
    docwindow::TFrame_FormulWindow& frame = *window.FormulWindowFrame;
    formdoc::TStrings text;
    window.Data().SaveData(&text, false, false, false, true);
    QPointer<TForm_PITWindow> fresh = new TForm_PITWindow;
    fresh->resize(900, 700);
    // Only its fields are read: it draws nothing.
    fresh->setUpdatesEnabled(false);
    fresh->show();
    fresh->FormulWindowFrame->SetCalcAllErrors(frame.CalcAllErrors());
    EXPECT_TRUE(fresh->Data().LoadData(u"", false, &text, false, true, true, false));
    QApplication::processEvents();
    ticks.Advance(20);
    QApplication::processEvents();
    TShownSet shown = ShownSetOf(*fresh->FormulWindowFrame);
    fresh->FormulWindowFrame->SetNoSave(true);
    fresh->close();
    delete fresh.data();
    window.activateWindow();
    QApplication::processEvents();
    return shown;
}

} // namespace vimo::app::test
