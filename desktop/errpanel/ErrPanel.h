#pragma once

// The error-list panel: a word-wrapping list of messages graded by severity, with buttons and
// a pop-up menu to go to a message's place, hide it, and show the hidden and the informational
// ones.

#include "desktop/errpanel/ErrList.h"
#include "desktop/widgets/TickTimer.h"

#include <QIcon>
#include <QListView>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QMenu;
class QAction;
class QStandardItemModel;
class QToolButton;

namespace vimo::widgets {

// A list view whose items are measured and drawn with word breaks at the client width.
class TWWListBox : public QListView {
public:
    explicit TWWListBox(QWidget* parent = nullptr);
    ~TWWListBox() override;

    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool v);
    // Called with the item index before an item is measured or drawn.
    std::function<void(TWWListBox*, int32_t)> OnFontItem;

    int32_t ItemCount() const;
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t index);

protected:
    virtual void DoFontItem(int32_t index, QFont& font, QColor& color);
    void resizeEvent(QResizeEvent* e) override;
    QStandardItemModel* Items() const noexcept { return FModel; }

private:
    friend class TWWDelegate;
    QStandardItemModel* FModel;
    bool FWordWrap = true;
};

class TErrListBox : public TWWListBox {
public:
    explicit TErrListBox(QWidget* parent = nullptr);
    ~TErrListBox() override;

    // Adds or updates one message; a message whose ID the user hid comes back hidden.
    void AddErr(std::u16string_view ID, std::u16string_view Text, TErrorMsgType ErrMsgType,
                TErrorProc ErrorProc, const TArrayParams& params);
    void RemoveErr(std::u16string_view ID);
    void HideErr(std::u16string_view ID);
    void ShowErr(std::u16string_view ID);
    bool IsIDHidden(std::u16string_view ID) const { return HiddenErrList.IsId(ID); }
    void Clear();
    void BeginUpdate() { ++IsUpdate; }
    void EndUpdate();
    bool IsErrors(TErrorMsgTypes ErrTypes, bool onlyVisible, bool ShowingHiddenAccept) const {
        return ErrorCount(ErrTypes, onlyVisible, ShowingHiddenAccept) > 0;
    }
    int32_t ErrorCount(TErrorMsgTypes ErrTypes, bool onlyVisible, bool ShowingHiddenAccept) const;
    std::u16string ItemID() const;
    void UpdateBox();
    uint32_t GetVerifyTime(std::u16string_view ID) const;
    void SetVerifyTime(std::u16string_view ID, uint32_t Value);
    // The record of a displayed item; null out of range.
    TErrRec* GetErrRec(int32_t index) const;
    void Assign(const TErrList& Source);
    std::u16string CommaText() const { return ErrList.CommaText(); }
    void SetCommaText(std::u16string_view text);

    bool SortedErr() const noexcept { return FSortedAsErrMsgType; }
    void SetSortedErr(bool v);
    bool ShowingHidden() const noexcept { return FShowingHidden; }
    void SetShowingHidden(bool v);
    bool ShowingInfo() const noexcept { return FShowingInfo; }
    void SetShowingInfo(bool v);
    // The displayed texts, top to bottom.
    std::vector<std::u16string> DisplayedTexts() const;
    // The double-click handling: the selected message's procedure with epa_UserClick.
    void DoGoto();
    // Selects the displayed message of that ID; false when none is displayed.
    bool SelectID(std::u16string_view ID);

    std::function<void(TErrListBox*)> OnChange;
    std::function<void()> OnUserEnter; // a click or double click into the list

    TErrList ErrList;
    TErrList OldErrList;
    TErrorIdList HiddenErrList;
    TTickTimer Blink{1000};
    TTickTimer VerifyTimer{100};
    int32_t BlinkCounter = 0;

protected:
    virtual void DoChange();
    void DoFontItem(int32_t index, QFont& font, QColor& color) override;
    // A click, a double click and Enter go to the place of a message. A click and a double
    // click go to the message that lay under the pointer when the button went down first:
    // going there can show another document, and the list is refilled and sorted anew for it
    // while the person's finger is still on the button, so another message may lie under the
    // pointer at the release or at the second press.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Dragging with the button down selects nothing: what the click chose stays chosen.
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The sign drawn before a message of each severity, made once per list.
    const QIcon& severitySign(TErrorMsgType type);
    std::array<QIcon, 4> FSeveritySigns;
    void switchVerifyTimer();
    void verifyTick();
    // Goes to the message of that ID when the list still displays it; a message that went
    // meanwhile leads nowhere.
    void gotoID(const std::u16string& ID);
    // The message under the pointer at the press that began the click (empty: none) and
    // whether the second press of a double click is down.
    std::u16string FPressedID;
    bool FSecondPress = false;
    bool FSortedAsErrMsgType = true;
    bool FShowingHidden = false;
    bool FShowingInfo = false;
    int32_t IsUpdate = 0;
};

class TErrPanel : public QWidget {
public:
    explicit TErrPanel(QWidget* parent = nullptr);
    ~TErrPanel() override;

    TErrListBox* ErrListBox() const noexcept { return FErrListBox; }
    bool SortedErr() const { return FErrListBox ? FErrListBox->SortedErr() : false; }
    void SetSortedErr(bool v) {
        if (FErrListBox)
            FErrListBox->SetSortedErr(v);
    }
    bool ShowInfo() const;
    void SetShowInfo(bool v);
    bool ShowingHidden() const;
    void SetShowingHidden(bool v);

    void Blink();
    bool CheckChange() const;
    void SaveToOld();
    virtual void UpdateButtons();
    // Hide or show the selected message (button and menu).
    void HideOrShowSelected();
    void Goto();
    void StopBlink();
    int32_t Timer1Count = 0;

    std::function<void(TErrPanel*)> OnErrChange;

    QToolButton* btn_Goto = nullptr;
    QToolButton* btn_Delete = nullptr;
    QToolButton* c_InfoVisible = nullptr;
    QToolButton* c_DeletedVisible = nullptr;
    QMenu* Menu = nullptr;
    QAction* miDelete = nullptr;
    QAction* miGoto = nullptr;
    QAction* miInfo = nullptr;
    QAction* miVisible = nullptr;
    std::unique_ptr<TTickTimer> Timer1;

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The pictures are drawn before the panel's first paint.
    void showEvent(QShowEvent* e) override;
    void LayoutChildren();

private:
    void timerTick();
    bool noSelection();
    // The buttons' and menu items' pictures, drawn when the panel is first shown or its menu
    // opens: most windows never show their panel, and a window's every refresh of the buttons
    // would draw them again.
    void drawGlyphs();
    // The delete button's picture: hide, or show again for a hidden message.
    void showDeleteGlyph();
    bool FGlyphsDrawn = false;
    bool FDeleteRestores = false;
    QIcon FDeleteGlyph;
    QIcon FRestoreGlyph;
    TErrListBox* FErrListBox;
};

} // namespace vimo::widgets
