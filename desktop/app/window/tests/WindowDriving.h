#pragma once

// Drives a tax-return window as a person does: a new set through the new-set command, a click
// on a field of a document's page, keys typed into whatever has the keyboard focus.

#include "desktop/app/window/PITWindow.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/TickTimer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vimo::app::test {

// A press and release of the left button in the middle of the field's box on its page of the
// view, as a person clicks it; false when the view shows no such box.
inline bool ClickFieldBox(docwindow::TFormulEditManager& manager,
                          const formdoc::TFormulField& field) {
    formdoc::TFormulScrollBox* box = manager.FormulScrollBox();
    formdoc::TFormulPanel* panel = box ? box->PanelByPage(field.PageNum()) : nullptr;
    if (!panel)
        return false;
    box->FormulPanelToFront(panel);
    QRect r;
    if (!panel->GetElementRect(field.Source, r))
        return false;
    const QPoint at = r.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, panel->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, panel->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
    QApplication::processEvents();
    return true;
}

// The middle of the field's box on its page of the view, the page brought into sight; none
// when the view shows no such box.
inline formdoc::TFormulPanel* FieldBoxCentre(docwindow::TFormulEditManager& manager,
                                             const formdoc::TFormulField& field, QPoint& centre) {
    formdoc::TFormulScrollBox* box = manager.FormulScrollBox();
    formdoc::TFormulPanel* panel = box ? box->PanelByPage(field.PageNum()) : nullptr;
    QRect r;
    if (!panel)
        return nullptr;
    box->FormulPanelToFront(panel);
    if (!panel->GetElementRect(field.Source, r))
        return nullptr;
    centre = r.center();
    return panel;
}

// The messages of a field (its own and the extra ones), one a line.
inline std::u16string FieldMessagesOf(formdoc::TFormulField& f) {
    std::u16string out = f.ErrorText() + u"\n";
    for (int32_t k = 0; k < f.ExtErrors.Count(); ++k)
        out += f.ExtErrors.ErrorText(k) + u"\n";
    return out;
}

// Every message of a document: its own list, then those of each of its fields.
inline std::u16string AllMessagesOf(formdoc::TFormulData& d) {
    std::u16string out;
    for (int32_t i = 0; i < d.Err.Count(); ++i)
        out += d.Err.ErrorText(i) + u"\n";
    for (int32_t i = 0; i < d.FieldList.Count(); ++i)
        out += FieldMessagesOf(*d.FieldList.FormulField(i));
    return out;
}

// The red messages (the heaviest weight) of every document the window holds, each as
// "[alias] (Poz.symbol) text" ("[alias] text" for a document's own), sorted.
inline std::vector<std::u16string> RedMessagesOf(docwindow::TFrame_FormulWindow& frame) {
    std::vector<std::u16string> out;
    auto red = [](formdoc::TFormulError e) { return formdoc::ErrorWeight(e) == formdoc::emt_High; };
    for (int32_t k = 0; k < frame.FormulDataList.Count(); ++k) {
        formdoc::TFormulData& d = *frame.FormulDataList.FormulData(k);
        const std::u16string alias = u"[" + d.AliasSymbol() + u"] ";
        for (int32_t i = 0; i < d.Err.Count(); ++i)
            if (red(d.Err.Error(i).err))
                out.push_back(alias + d.Err.ErrorText(i));
        for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
            formdoc::TFormulField& f = *d.FieldList.FormulField(i);
            const std::u16string at = alias + u"(Poz." + f.Symbol() + u") ";
            if (red(f.Error()))
                out.push_back(at + f.ErrorText());
            for (int32_t e = 0; e < f.ExtErrors.Count(); ++e)
                if (red(f.ExtErrors.Error(e).err))
                    out.push_back(at + f.ExtErrors.ErrorText(e));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// One document of a new set: its alias, its form and the index of its main document in the
// list (none for a return).
struct TSetDocument {
    std::u16string alias;
    std::u16string form;
    int mainIndex = -1;
};

class TWindowDriver {
public:
    TWindowDriver(TForm_PITWindow& window, widgets::TTickSource& ticks)
        : FWindow(window), FTicks(ticks) {}

    docwindow::TFrame_FormulWindow& frame() { return *FWindow.FormulWindowFrame; }
    formdoc::TFormulData* document(std::u16string_view alias) {
        return frame().FormulDataList.DataByAlias(alias);
    }

    // "Nowy" with the wizard answering the given documents and way of settlement.
    bool newSet(const std::vector<TSetDocument>& documents, const TSettlementFlags& flags) {
        NewSetWizardRunner() = [documents, flags](TForm_PITWindow*, TDocumentList& list, bool,
                                                  TSettlementFlags& chosen, formdoc::TStrings&) {
            for (const TSetDocument& d : documents) {
                if (d.mainIndex < 0)
                    list.Add(d.alias, d.form, TIntegers{});
                else
                    list.Add(d.alias, d.form, TIntegers{d.mainIndex});
            }
            chosen = flags;
            return true;
        };
        const bool made = FWindow.NewFunction();
        QApplication::processEvents();
        FTicks.Advance(10);
        return made;
    }

    // A click on the field's box on its page; true when an editor opened over it.
    bool click(std::u16string_view alias, std::u16string_view symbol,
               std::u16string_view subSymbol = u"") {
        formdoc::TFormulData* doc = document(alias);
        if (!doc)
            return false;
        formdoc::TFormulField* field = doc->GetField_(symbol, subSymbol);
        if (!field || !field->Source)
            return false;
        frame().GoFormulWindow(doc);
        QApplication::processEvents();
        docwindow::TFormulEditManager* manager = frame().FormulEditManager();
        if (!manager || !ClickFieldBox(*manager, *field))
            return false;
        return manager->IsEdit();
    }

    // Keys go where the keyboard focus is, as they do on the screen.
    static void key(int k, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m, text);
        QApplication::sendEvent(target, &release);
    }
    static void type(const QString& text) {
        for (QChar c : text)
            key(0, QString(c));
    }
    // Clicks the field, types the text over what it shows and leaves it with Tab.
    bool enter(std::u16string_view alias, std::u16string_view symbol, const QString& text) {
        if (!click(alias, symbol))
            return false;
        // Only a box that takes text is typed into: keys sent anywhere else go nowhere.
        QWidget* focus = QApplication::focusWidget();
        if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QPlainTextEdit*>(focus))
            return false;
        key(Qt::Key_A, {}, Qt::ControlModifier);
        type(text);
        key(Qt::Key_Tab);
        QApplication::processEvents();
        return true;
    }

    // Lets the window's short timers run (an undo step of a change is recorded by one).
    void settle() {
        QApplication::processEvents();
        FTicks.Advance(20);
        QApplication::processEvents();
    }

    // A click on the item of the window's menu, as the mouse gives it; false when the item is
    // not there or greyed.
    bool menuClick(const char* menuName, std::u16string_view item) {
        QMenu* menu = frame().MainMenu1 ? frame().MainMenu1->findChild<QMenu*>(menuName) : nullptr;
        QAction* action = frame().Action(item);
        if (!menu || !action || !action->isEnabled())
            return false;
        menu->popup(FWindow.mapToGlobal(QPoint(20, 20)));
        QApplication::processEvents();
        const QPoint at = menu->actionGeometry(action).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &release);
        menu->hide();
        settle();
        return true;
    }

    std::u16string shown(std::u16string_view alias, std::u16string_view symbol) {
        formdoc::TFormulData* doc = document(alias);
        formdoc::TFormulField* f = doc ? doc->GetField_(symbol, u"") : nullptr;
        return f ? f->ValueText() : u"<no field>";
    }

private:
    TForm_PITWindow& FWindow;
    widgets::TTickSource& FTicks;
};

} // namespace vimo::app::test
