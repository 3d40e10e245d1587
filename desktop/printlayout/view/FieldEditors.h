#pragma once

// The editors laid over a field of a shown page to type its value in place: each is a small
// page panel showing a private copy of the field's own text element (or check-mark figures),
// so that what is typed looks as it will print. The editing itself is done by a hidden text
// box; the number editor shows that box when a formula is typed.

#include "desktop/printlayout/Zerf2Types.h"
#include "desktop/printlayout/view/PagePanel.h"

#include <QMenu>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QPlainTextEdit;

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2GraphicElement;
class TZerf2Draw;

// The editing menu: "Cofnij", "Usun", "Kopiuj", "Wklej", "Wytnij", a separator and
// "Zaznacz wszystko", in that order.
class TZerf2PopupMenu : public QMenu {
public:
    using QMenu::QMenu;
};

class TEditPopupMenuEdit : public TZerf2PopupMenu {
public:
    explicit TEditPopupMenuEdit(QWidget* parent = nullptr);
    QAction* FUndo;
    QAction* FUsun;
    QAction* FKopiuj;
    QAction* FWklej;
    QAction* FWytnij;
    QAction* FZaznaczWszystko;
};

class TZerf2VCLCustomEdit : public TZerf2VCLCustomPagePanel {
public:
    explicit TZerf2VCLCustomEdit(QWidget* parent = nullptr);
    ~TZerf2VCLCustomEdit() override;

    TZerf2FormulDesign* GraphicsDefs() const override;
    QColor ColorEdit() const { return FColorEdit; }
    void SetColorEdit(QColor color);
    virtual std::u16string Text() const = 0;
    virtual void SetText(const std::u16string& text) = 0;
    // Rebuilds the private graphics and drops the recording.
    virtual void Update() = 0;

    std::function<void()> OnChange;
    // A key the editor hands to its owner first; used takes it.
    std::function<void(int key, bool& used)> OnSpecialKeyDown;

protected:
    virtual void Change();
    // Hands a scrolling key to the document view the editor lies in; false outside one.
    bool passToView(int key);
    // The wheel scrolls the document view, not the editor.
    void wheelEvent(QWheelEvent* event) override;
    // A new private page (ID 1) holding nothing yet.
    TZerf2PageDefinition* newPrivatePage(const std::u16string& elements = {});
    void freePrivateGraphics();
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    std::unique_ptr<TZerf2VCLFormuls> FGraphicsDefinitionsVCL;
    QColor FColorEdit{Qt::yellow};
    QColor FColorOrg{Qt::white};
    bool FDbClick = false;
    bool FMouseFocused = false;
    std::unique_ptr<TEditPopupMenuEdit> FPopupMenu;
};

class TZerf2VCLPrecisionEdit : public TZerf2VCLCustomEdit {
public:
    explicit TZerf2VCLPrecisionEdit(QWidget* parent = nullptr);
    ~TZerf2VCLPrecisionEdit() override;

    // The field's text element (not owned); its private copy is what the editor shows.
    TZerf2GraphicElement* TextElement() const noexcept { return FTextElement; }
    void SetTextElement(TZerf2GraphicElement* element);
    // Without a text element: the element key of the kind of text element the editor makes
    // itself ("LL", "ML", "CL"), laid out by the properties below.
    const std::u16string& Zerf2TextElementClass() const noexcept { return FElementClass; }
    void SetZerf2TextElementClass(const std::u16string& elementKey);
    int32_t DefLineCount = 1;
    int32_t TextAlign = 0;
    int32_t TextMargin = 0;
    // The size of a made element in logical units; empty: the client size.
    const TRect& TextRect() const noexcept { return FTextRect; }
    void SetTextRect(const TRect& rect);
    // The lines joined by CR LF.
    std::u16string Text() const override;
    void SetText(const std::u16string& text) override;
    // Positions in Text: 0 before the first character, a line break counts 2.
    int32_t SelStart() const noexcept { return FSelStart; }
    void SetSelStart(int32_t pos);
    int32_t SelLength() const noexcept { return FSelLength; }
    void SetSelLength(int32_t length);
    std::u16string SelText() const;
    void SetSelText(const std::u16string& text);
    bool HideSelection = true;
    void Update() override;

    // The most characters and lines the field takes (0: no limit).
    int32_t MaxChars() const;
    int32_t MaxLines() const;
    // How many lines the field shows.
    int32_t ElementLineCount() const;

    // Logical points of the private page, turned with the whole page (RotateAngle) as drawn.
    int32_t CalcFontHeight() const;
    int32_t CalcLineHeight() const;
    TPoint CalcPointFromTextPosition(int32_t pos);
    int32_t CalcTextLineFromTextPosition(int32_t pos) const;
    int32_t CalcTextLineFromPoint(TPoint p);
    int32_t CalcTextPositionFromPoint(TPoint p);

    void Undo();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void SelectAll();

    QPlainTextEdit& HideMemo() noexcept { return *hideMemo; }

protected:
    void SyncToMemo();
    void SyncFromMemo();
    virtual void memoChanged();
    // The typed character, after the checks of the field; false when refused.
    virtual bool typeChar(QKeyEvent* event);
    void UpdateTextGraphics();
    TZerf2GraphicElement* privateElement() const;
    // A text position's point before the whole page's turn.
    TPoint pointOnPage(int32_t pos);
    // Lays the private page out so that the element knows where its characters stand.
    void layoutElement();

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    std::vector<std::u16string> FText{u""};
    TZerf2GraphicElement* FTextElement = nullptr;
    std::u16string FElementClass;
    TRect FTextRect{};
    int32_t FSelStart = 0, FSelLength = 0;
    bool FZaznaczanie = false;
    int32_t FZazStart = 0;
    QPlainTextEdit* hideMemo;
    bool FMemoEvents = true;
};

class TZerf2VCLFloatEdit : public TZerf2VCLPrecisionEdit {
public:
    explicit TZerf2VCLFloatEdit(QWidget* parent = nullptr);
    bool StdEdit() const noexcept { return FStdEdit; }
    void SetStdEdit(bool on);
    void SetText(const std::u16string& text) override;

protected:
    void memoChanged() override;
    bool typeChar(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The edit box takes a line break only when the field takes more lines than one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FStdEdit = false;
};

class TZerf2VCLCheckBoxEdit : public TZerf2VCLCustomEdit {
public:
    explicit TZerf2VCLCheckBoxEdit(QWidget* parent = nullptr);
    ~TZerf2VCLCheckBoxEdit() override;

    // Adds a mark figure of the field (not owned); its visibility filter names a state.
    int32_t AddDrawElement(TZerf2Draw* element);
    TZerf2Draw* DrawElements(int32_t index) const;
    // "visible filter=filter name" of each state, in the order met.
    const std::vector<std::u16string>& States() const noexcept { return FStates; }
    // The next state, after the last the first.
    void ClickState();
    std::u16string Text() const override { return FText; }
    void SetText(const std::u16string& text) override;
    void Update() override;

protected:
    void UpdateDrawGraphics();
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<TZerf2Draw*> FDrawElements;
    std::vector<TZerf2BasicGraph*> FPrivateElements;
    std::vector<std::u16string> FStates;
    std::u16string FText;
};

} // namespace vimo::zerf2
