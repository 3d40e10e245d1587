// The single tax-return window in which other parts of the program open sets (a file, or a
// set's data text built by an import or a link of an HTML page), and the HTML command
// "PITHTMLProc" that builds a transfer order from a link's parameters.

#include "desktop/app/window/PITWindowSets.h"

#include "base/setdocs/SetDocs.h"
#include "desktop/app/SetFiles.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace vimo::app {
namespace {

// The QPointer turns null by itself when the window is destroyed, so a closed window leaves no
// dangling pointer behind.
QPointer<TForm_PITWindow>& singleWindow() {
    static QPointer<TForm_PITWindow> window;
    return window;
}

// Every "&nbsp;" (any letter case) becomes a blank.
std::u16string withBlanks(std::u16string value) {
    constexpr std::u16string_view nbsp = u"&NBSP;";
    // The bound is worked out afresh on each pass because the text shrinks by five characters per
    // replacement: "ul.&nbsp;Polna" goes from 14 characters to 9, "ul. Polna". In both branches
    // the index moves on by one, past the new blank or the character just tested.
    for (size_t at = 0; at + nbsp.size() <= value.size();) {
        if (toUpperPl(std::u16string_view(value).substr(at, nbsp.size())) == nbsp) {
            value.replace(at, nbsp.size(), u" ");
            ++at;
        } else {
            ++at;
        }
    }
    return value;
}

// Shows the single window (false when its save query is cancelled) or makes it.
TForm_PITWindow* showOrCreateSingle() {
    if (TForm_PITWindow* window = singleWindow()) {
        // Taken before the single window is activated, so that a cancelled query can give the
        // focus back. The QPointer covers that window being destroyed while the query is open.
        QPointer<QWidget> active = QApplication::activeWindow();
        window->show();
        window->showNormal();
        window->raise();
        window->activateWindow();
        // The window is brought to the front first, so the user sees the set that the question is
        // about.
        if (window->Data().SaveQuery() == 2) {
            if (active)
                active->activateWindow();
            return nullptr;
        }
        return window;
    }
    // Placed below and beside the window made last.
    const QWidget* last = FormWindows().empty() ? nullptr : FormWindows().back();
    TForm_PITWindow* window = CreatePITWindow(nullptr, false);
    PlaceBesideWindow(window, last);
    singleWindow() = window;
    return window;
}

} // namespace

// Joins the captions of documents that have no main data with "; ", then adds the first names and
// surnames found in the calculators' link symbols. Captions A and B with first name X and surname
// Y give "A; B, X Y". The result is empty when nothing is found.
std::u16string TForm_PITWindow::MakeFileNameFromSet() {
    std::u16string name;
    for (int32_t i = 0; i < FormulDataList().Count(); ++i) {
        formdoc::TFormulData* d = FormulDataList().FormulData(i);
        if (d->MainDataCount() == 0)
            name += (name.empty() ? u"" : u"; ") + d->GetShortCaption(true);
    }
    formdoc::TStrings links;
    calc::TFormulCalcManager& manager = FormulWindowFrame->CalcManager();
    for (int32_t i = 0; i < manager.FormulCalcCount(); ++i)
        if (calc::TCustomFormulCalc* fc = manager.GetFormulCalc(i))
            fc->LinkSymbolsDataSaveToStrings(links, false);
    const auto valueOf = [&links](std::u16string_view key) {
        for (const std::u16string& line : links)
            if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
                line[key.size()] == u'=')
                return line.substr(key.size() + 1);
        return std::u16string();
    };
    // Each separator goes before its value and is dropped when the name is still empty, so the
    // result never starts with one of them.
    const std::pair<std::u16string_view, std::u16string_view> parts[] = {
        {u"1@imie1", u", "}, {u"1@nazwisko", u" "}, {u"2@imie1", u", "}, {u"2@nazwisko", u" "}};
    for (const auto& [key, separator] : parts) {
        const std::u16string value = valueOf(key);
        if (value.empty())
            continue;
        if (!name.empty())
            name += separator;
        name += value;
    }
    return name;
}

void TForm_PITWindow::SetOnAfterCalc(std::function<void(TForm_PITWindow*)> handler) {
    FOnAfterCalc = std::move(handler);
    if (!FOnAfterCalc) {
        FormulWindowFrame->OnAfterCalc = nullptr;
        return;
    }
    // The frame's callback looks up FOnAfterCalc when it fires and turns the frame's argument into
    // this window. An empty handler detaches the callback altogether.
    FormulWindowFrame->OnAfterCalc = [this](docwindow::TFrame_FormulWindow*) {
        if (FOnAfterCalc)
            FOnAfterCalc(this);
    };
}

TForm_PITWindow* SinglePITWindow() {
    return singleWindow();
}

void ForgetSinglePITWindow(const TForm_PITWindow* window) {
    // A null window clears the pointer whatever it holds. Otherwise it is cleared just for the
    // window it points to, so forgetting a different window changes nothing.
    if (!window || singleWindow() == window)
        singleWindow() = nullptr;
}

TForm_PITWindow* CreatePITWindow(TForm_PITWindow* window, bool noShow) {
    if (!window) {
        window = new TForm_PITWindow;
        // The window deletes itself when closed, so callers must not delete it and should not keep
        // a plain pointer past that.
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!noShow)
            window->show();
        return window;
    }
    if (!noShow) {
        window->show();
        // show() alone leaves a minimised window minimised; showNormal() restores it.
        window->showNormal();
        window->raise();
    }
    return window;
}

TForm_PITWindow* OpenInPITWindow(std::u16string_view fileName) {
    // Must be read before the next call, which fills the pointer. It decides whether a failed load
    // closes the window or leaves one that was already there.
    const bool made = !singleWindow();
    TForm_PITWindow* window = showOrCreateSingle();
    if (!window)
        return nullptr;
    if (!window->Data().LoadData(fileName, false, nullptr, true, true, false, false)) {
        // A window made for the file and left empty goes again (its load told why).
        if (made)
            window->close();
        return nullptr;
    }
    window->SetOnlyViewer(false);
    window->FormulWindowFrame->UpdateFieldsValue();
    window->CheckOnlyViewer();
    return window;
}

TForm_PITWindow* OpenDataTextInPITWindow(const formdoc::TStrings* source, formdoc::TStrings* dest,
                                         bool add, bool calculate, bool saveAfter) {
    // Runs the save query on an existing window even when source is null; a cancelled query ends
    // the call before anything is loaded.
    TForm_PITWindow* window = showOrCreateSingle();
    if (!window)
        return nullptr;
    TForm_PITWindow* result = window;
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    // A refused text leaves the window's set as it was, its caption and changes with it.
    if (source && !window->Data().LoadData(u"", add, source, false, true, calculate, false))
        return nullptr;
    // A set that was just loaded and calculated counts as unchanged, so it does not by itself
    // raise the modified mark.
    if (calculate)
        frame.SetModified(false);
    // The caption is set before the calls below, which bring the window's and the frame's captions
    // up to date.
    window->OpenDocuments().TemplateDocument().Caption = u"Nowe zeznanie(a) podatkowe";
    window->UpdateCaption();
    frame.UpdateCaptions();
    window->RecoverCaptions();
    if (result && dest && !window->Data().SaveData(dest, false, false, false, saveAfter))
        result = nullptr;
    return result;
}

// Splits at "&" outside quotes, drops the quotes, then splits each item at its first "=". For
// example, A="x&y"&B=1 gives (A, x&y) and (B, 1). An unclosed quote carries the rest of the text
// into one item.
std::vector<std::pair<std::u16string, std::u16string>> SplitHTMLParams(std::u16string_view params) {
    std::vector<std::u16string> items;
    std::u16string item;
    bool quoted = false;
    for (size_t i = 0; i < params.size(); ++i) {
        const char16_t c = params[i];
        if (c == u'"') {
            // Inside quotes a doubled quote stands for one quote character, and the extra ++i
            // skips its second half.
            if (quoted && i + 1 < params.size() && params[i + 1] == u'"') {
                item += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u'&' && !quoted) {
            items.push_back(std::move(item));
            // A moved-from string has unspecified contents, so it is cleared before it is filled
            // again.
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item has no "&" after it and is added here. Empty items, as from "a&&b", are
    // skipped below.
    items.push_back(std::move(item));
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (const std::u16string& it : items) {
        if (it.empty())
            continue;
        const size_t eq = it.find(u'=');
        if (eq == std::u16string::npos)
            pairs.emplace_back(it, u"");
        else
            pairs.emplace_back(it.substr(0, eq), it.substr(eq + 1));
    }
    return pairs;
}

formdoc::TStrings TransferOrderText(std::u16string_view params) {
    std::u16string nazwa, nazwa2, konto, tytul, tytul2;
    bool bpw = false;
    // Keys match in any letter case, unknown ones are ignored, and a repeated key takes its last
    // value. That holds for CMD too: the last one decides whether an order is built.
    for (const auto& [name, value] : SplitHTMLParams(params)) {
        const std::u16string key = toUpperPl(name);
        if (key == u"CMD")
            bpw = toUpperPl(value) == u"BPW";
        else if (key == u"NAZWA")
            nazwa = withBlanks(value);
        else if (key == u"NAZWA2")
            nazwa2 = withBlanks(value);
        else if (key == u"KONTO")
            konto = withBlanks(value);
        else if (key == u"TYTUL")
            tytul = withBlanks(value);
        else if (key == u"TYTUL2")
            tytul2 = withBlanks(value);
    }
    // The empty list tells PITHTMLProcHandler that there is nothing to open.
    if (!bpw)
        return {};
    TDoc doc;
    doc.SetSymbol(u"BPW5_1");
    doc.SetAlias(u"BPW");
    doc.SetTekst(1, nazwa);
    // The second lines of the name and title are written when given, while fields 1, 4 and 11 are
    // set even when empty.
    if (!nazwa2.empty())
        doc.SetTekst(2, nazwa2);
    doc.SetTekst(4, konto);
    doc.SetTekst(11, tytul);
    if (!tytul2.empty())
        doc.SetTekst(12, tytul2);
    TSetDocs set;
    set.Add(&doc);
    formdoc::TStrings text;
    set.SaveToStrings(text);
    return text;
}

void PITHTMLProcHandler(QObject* control, std::u16string_view params) {
    // Only a link clicked in a tax-return window builds the order.
    auto* widget = qobject_cast<QWidget*>(control);
    // window() climbs to the top-level window, so a viewer nested in a tax-return window passes,
    // while one in a window of its own does not.
    if (!widget || !dynamic_cast<TForm_PITWindow*>(widget->window()))
        return;
    const formdoc::TStrings text = TransferOrderText(params);
    if (!text.empty())
        OpenDataTextInPITWindow(&text, nullptr, false, true, true);
}

void InstallPITHTMLProc() {
    // The links of the program's HTML viewers.
    RegisterHTMLCommand(u"PITHTMLProc", [](TFrame_HTML* frame, const std::u16string& params) {
        PITHTMLProcHandler(frame, params);
    });
}

} // namespace vimo::app
