/*
 * SetFixture builds a frame and installs TextSetCommands as its FileCommands, so whatever the
 * frame asks of that interface is answered from text. open() goes through LoadProject, which takes
 * the layout of a symbol from formText and loads it into a document the frame has made; a refresh
 * and an advance of the tick source then settle the tabs. SaveData and LoadData share one line
 * format, a block per document headed by its symbol, so what the first writes the second can
 * rebuild.
 */
#pragma once

// A window holding small forms with set tables: a return "PIT37_23" offering ten PIT/O places
// and two other annex places, its annexes "PITO_22" and "PITB_1", and a second return
// "PIT36_24". The data-file commands write and read the set as text blocks, so that the window's
// whole-set steps (undo of attaching, loading) run without form files.

#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"

#include <QTabBar>
#include <gtest/gtest.h>

#include <string>

namespace vimo::docwindow::test {

// A key belongs to the section opened above it, so a set table has to follow its [ZESTAW] line and
// the page has to open with [Kartka] before its fields.
inline formdoc::TStrings formText(std::u16string_view symbol) {
    formdoc::TStrings t = {u"[OPIS]", u"SYMBOL=" + std::u16string(symbol)};
    if (symbol == u"PIT37_23") {
        t.insert(t.end(), {u"OPIS=PIT-37(23) Zeznanie", u"OPISK=PIT-37", u"[ZESTAW]"});
        // Each place takes two lines that share a suffix: i = 3 gives "a_PITO_Z3=PITO_22" and
        // "opis_PITO_Z3=PIT/O nr 3".
        for (int i = 1; i <= 10; ++i) {
            const std::u16string n = u16(std::to_string(i));
            t.push_back(u"a_PITO_Z" + n + u"=PITO_22");
            t.push_back(u"opis_PITO_Z" + n + u"=PIT/O nr " + n);
        }
        t.insert(t.end(),
                 {u"a_PITB=PITB_1", u"opis_PITB=PIT/B", u"a_PITD=PITD_26", u"opis_PITD=PIT/D"});
    } else if (symbol == u"PIT36_24") {
        t.insert(t.end(), {u"OPIS=PIT-36(24) Zeznanie", u"OPISK=PIT-36", u"[ZESTAW]",
                           u"a_PITO_Z1=PITO_22", u"opis_PITO_Z1=PIT/O do PIT-36"});
    } else if (symbol == u"PITO_22") {
        t.insert(t.end(), {u"[HELPINDEX]", u"NPL=PITO_22.chm", u"INDEX=PITO.htm"});
        t.insert(t.end(), {u"OPIS=PIT/O(22) Informacja", u"OPISK=PIT/O"});
    } else {
        // A symbol without a branch of its own, such as PITB_1, serves as both of its titles.
        t.insert(t.end(), {u"OPIS=" + std::u16string(symbol), u"OPISK=" + std::u16string(symbol)});
    }
    // One page with the fields "11" and "12".
    t.insert(t.end(), {u"[Kartka]", u"p1.x=0", u"p1.y=0", u"szer=2100", u"wys=2970", u"nrStr=1"});
    // nrp[5] is the last digit of "nrp=11" or "nrp=12", so field 11 starts at y = 100 and field 12
    // at y = 300; with a height of 50 they do not overlap.
    for (const char16_t* nrp : {u"nrp=11", u"nrp=12"})
        t.insert(t.end(), {u"[Pole]", nrp, u"p1.x=100", nrp[5] == u'1' ? u"p1.y=100" : u"p1.y=300",
                           u"szer=400", u"wys=50", u"nrStr=1"});
    return t;
}

// Writes the set as blocks of data text and reads them back in place of the open documents.
class TextSetCommands : public IFrameFileCommands {
public:
    explicit TextSetCommands(TFrame_FormulWindow& f) : frame(f) { frame.FileCommands = this; }
    ~TextSetCommands() { frame.FileCommands = nullptr; }
    formdoc::TFormulData* LoadProject(std::u16string_view, std::u16string_view fileName,
                                      formdoc::TFormulData* target, bool add, bool,
                                      bool userInterface) override {
        // Runs before the new document is made, which would otherwise be removed with the old
        // ones.
        if (!add)
            frame.RemoveFormuls();
        formdoc::TFormulData* d = target ? target : frame.CreateNewFormul(userInterface);
        // The project "<symbol>.ZrDEF" of the resources is the form of its symbol.
        if (fileName.ends_with(u".ZrDEF"))
            fileName.remove_suffix(6);
        d->LoadProject(formText(fileName), formdoc::fft_DIG, 1);
        d->SetActive(true);
        return d;
    }
    // A null source stands for a load from a file: it is counted, the open documents stay and
    // fileLoads is the answer.
    bool LoadData(std::u16string_view, bool add, const formdoc::TStrings* source, bool, bool, bool,
                  bool) override {
        ++loads;
        if (!source)
            return fileLoads;
        if (!add)
            frame.RemoveFormuls();
        // Kept for the second pass below, which needs the whole set to be open.
        std::vector<formdoc::TFormulData*> loaded;
        formdoc::TStrings block;
        std::u16string symbol;
        for (const std::u16string& line : *source) {
            if (line == u"[BEGINDATA]") {
                block.clear();
            } else if (line.starts_with(u"ProjectSymbol=")) {
                // "ProjectSymbol=" has 14 characters; the rest of the line is the symbol. The line
                // itself stays out of the block given to DataLoad.
                symbol = line.substr(14);
            } else if (line == u"[ENDDATA]") {
                // add is true here, or each document would remove the ones loaded before it from
                // the same text.
                formdoc::TFormulData* d = LoadProject(u"", symbol, nullptr, true, false, true);
                d->DataLoad(&block, false, true, false);
                loaded.push_back(d);
            } else {
                block.push_back(line);
            }
        }
        // Main documents are linked once all blocks are loaded, because an annex may stand before
        // its main document in the text. An ID that no open document has is passed over.
        for (formdoc::TFormulData* d : loaded)
            for (int32_t k = 0; k < d->MainDataIDCount(); ++k)
                if (formdoc::TFormulData* m = frame.FormulDataList.DataByID(d->MainDataID(k)))
                    d->AddMainData(m);
        frame.RefreshControls();
        return true;
    }
    bool SaveData(formdoc::TStrings* dest, bool withNull, bool sysValues, bool extSymbols,
                  bool) override {
        if (!dest)
            return false;
        for (formdoc::TFormulData* d : frame.DocumentsInSaveOrder()) {
            dest->push_back(u"[BEGINDATA]");
            dest->push_back(u"ProjectSymbol=" + d->ProjectSymbol());
            d->DataSave(dest, withNull, sysValues, extSymbols, true);
            dest->push_back(u"[ENDDATA]");
        }
        return true;
    }
    bool SaveQuery() override {
        ++saveQueries;
        return saveAnswer;
    }
    TFrame_FormulWindow& frame;
    int loads = 0;
    // What a load from a file answers (the files hold nothing here).
    bool fileLoads = false;
    int saveQueries = 0;
    bool saveAnswer = true;
};

// AppInit is a base, so the QApplication exists before the frame member, a widget, is constructed.
class SetFixture : public ::testing::Test, public AppInit {
protected:
    void settle() { ticks.Advance(200); }
    formdoc::TFormulData* open(std::u16string_view symbol) {
        formdoc::TFormulData* d = commands.LoadProject(u"", symbol, nullptr, true, false, true);
        frame.RefreshControls();
        settle();
        return d;
    }
    void setValue(formdoc::TFormulData* d, std::u16string_view symbol, std::u16string_view v) {
        d->SetFieldValue(symbol, u"", formdoc::TextVar(v));
    }
    std::u16string value(formdoc::TFormulData* d, std::u16string_view symbol) {
        return formdoc::VarToText(d->GetFieldValue(symbol, u""));
    }
    std::string tabText(int i) const { return frame.TabControl->tabText(i).toStdString(); }
    // Gives -1 when no tab shows the document; a tab without a view is skipped.
    int tabOf(const formdoc::TFormulData* d) const {
        for (int i = 0; i < frame.TabControl->count(); ++i)
            if (frame.TabView(i) && frame.TabView(i)->FormulData() == d)
                return i;
        return -1;
    }

    // The order of these members matters: ticks outlives the frame, and commands, declared last,
    // goes first and clears FileCommands while the frame still stands.
    widgets::TTickSource ticks;
    TFrame_FormulWindow frame;
    TextSetCommands commands{frame};
};

} // namespace vimo::docwindow::test
