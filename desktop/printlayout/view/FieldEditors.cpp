/*
 * Implements the in-place editors that stand over a print page: a text editor, its number variant
 * and a check box. Each keeps private graphics with one page holding copies of the edited
 * elements, so the page panel paints the field while the text changes. The text editor holds its
 * text as lines and lends it, with the selection, to a hidden plain text box, which carries out
 * the edit and gives both back. Positions count every line break as two characters in the editor
 * and as one in that box, so they are converted on each crossing. Caret, selection and mouse hits
 * are worked out from the character pitches the copied element reports after a layout pass. The
 * number editor can bring the hidden box into view, and the check box steps through the states
 * collected from its drawings.
 */
#include "desktop/printlayout/view/FieldEditors.h"

#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2GraphicElements.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/Zerf2TextElements.h"
#include "desktop/printlayout/view/DocumentViewer.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>

namespace vimo::zerf2 {

namespace {

// The private graphics of an editor: one page, ID 1, that receives the copied elements.
std::u16string privateGraphics(const std::u16string& elements) {
    // Symbol, version and page ID must agree with GraphicsDefs, which looks up ZERF2EDIT version
    // 1, and with newPrivatePage, which selects page 1. A change here alone would leave the
    // editors without a page.
    return u"<root><FDEF SYMBOL=\"ZERF2EDIT\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\">" +
           elements + u"</PAGEDEF></GRAPHICS></FDEF></root>";
}
// The ID under which privateElement finds the edited element. The markup in UpdateTextGraphics
// writes the same 3 as text, so both must change together.
constexpr int32_t kPrivateElementID = 3;
// Posted to a number editor whose text is no plain number: it opens its standard edit box.
const QEvent::Type kOpenStdEdit = static_cast<QEvent::Type>(QEvent::User + 25);

// The editor's lines: every line end starts a line, also one at the very end.
std::vector<std::u16string> splitLines(const std::u16string& text) {
    // Starting with one empty line means that empty text gives one line and not zero.
    // CalcFontHeight and CalcLineHeight can divide by the line count because of it. "a\r\nb\n"
    // gives "a", "b" and "".
    std::vector<std::u16string> lines{u""};
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            // A CR followed by LF is one break, so the LF is skipped here. A lone CR or a lone LF
            // also ends a line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// The separator goes between lines and not after the last, so splitting the result gives the same
// lines back. Text joins with CR LF, the hidden box with a single LF.
std::u16string joinLines(const std::vector<std::u16string>& lines, const char16_t* sep) {
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += sep;
        out += lines[i];
    }
    return out;
}

// Takes the first value of the parameter. A missing element, a missing parameter and a stored 0
// all come back as 0, which is why the callers read 0 as "not set".
int32_t paramOf(const TZerf2GraphicElement* e, const char16_t* key) {
    if (!e)
        return 0;
    const TVariants* v = e->Param(*e, GraphicClassesRegister(), key);
    return v && !v->empty() ? (*v)[0].AsInteger() : 0;
}

std::u16string stringParamOf(const TZerf2GraphicElement* e, const char16_t* key) {
    if (!e)
        return {};
    const TVariants* v = e->Param(*e, GraphicClassesRegister(), key);
    return v && !v->empty() ? (*v)[0].AsString() : std::u16string{};
}

// Measures with default paint parameters, so no painter is needed and the result can be used
// before the page is drawn.
TRect elementRect(TZerf2BasicGraph* e) {
    TPaintParams params;
    TRect r{};
    e->GetRect(params, true, r);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TEditPopupMenuEdit::TEditPopupMenuEdit(QWidget* parent) : TZerf2PopupMenu(parent) {
    FUndo = addAction(QStringLiteral("Cofnij"));
    FUsun = addAction(QStringLiteral("Usun"));
    FKopiuj = addAction(QStringLiteral("Kopiuj"));
    FWklej = addAction(QStringLiteral("Wklej"));
    FWytnij = addAction(QStringLiteral("Wytnij"));
    addSeparator();
    FZaznaczWszystko = addAction(QStringLiteral("Zaznacz wszystko"));
}

// ---------------------------------------------------------------------------------------------

TZerf2VCLCustomEdit::TZerf2VCLCustomEdit(QWidget* parent) : TZerf2VCLCustomPagePanel(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setFocusPolicy(Qt::StrongFocus);
    PageColor = Qt::white;
}

TZerf2VCLCustomEdit::~TZerf2VCLCustomEdit() {
    // The page is given up here, while the panel base class is still whole and can accept the
    // change of page.
    freePrivateGraphics();
}

// Null until newPrivatePage has run. The update methods use that as their sign that the private
// page must still be built.
TZerf2FormulDesign* TZerf2VCLCustomEdit::GraphicsDefs() const {
    if (!FGraphicsDefinitionsVCL)
        return nullptr;
    TZerf2FormulDefinition* def =
        FGraphicsDefinitionsVCL->Formuls().FindDefinition(u"ZERF2EDIT", u"1");
    return def ? def->Graphics() : nullptr;
}

// The colour shows at once only while the editor has focus; otherwise it waits for focusInEvent.
// FColorOrg is left alone, so the colour for the unfocused state survives.
void TZerf2VCLCustomEdit::SetColorEdit(QColor color) {
    FColorEdit = color;
    if (hasFocus()) {
        PageColor = color;
        update();
    }
}

void TZerf2VCLCustomEdit::Change() {
    if (OnChange)
        OnChange();
}

// The OnSpecialKeyDown handler is asked first and can claim the key by setting its second
// argument. Otherwise the nearest document viewer among the parents scrolls. False means that
// there was neither a claim nor a viewer.
bool TZerf2VCLCustomEdit::passToView(int key) {
    bool used = false;
    if (OnSpecialKeyDown)
        OnSpecialKeyDown(key, used);
    if (used)
        return true;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* view = dynamic_cast<TZerf2VCLCustomDocumentViewer*>(w))
            return view->ScrollKey(key);
    return false;
}

// The wheel scrolls the surrounding viewer and not the field. With no viewer above, the event is
// ignored so that Qt offers it to the parent widget.
void TZerf2VCLCustomEdit::wheelEvent(QWheelEvent* event) {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* view = dynamic_cast<TZerf2VCLCustomDocumentViewer*>(w)) {
            view->ScrollWheel(event->angleDelta().y());
            event->accept();
            return;
        }
    event->ignore();
}

// Replaces whatever private graphics existed, so element pointers taken from an earlier page must
// not be used afterwards. Returns null when page 1 can't be found after loading; callers then stop
// without adding elements.
TZerf2PageDefinition* TZerf2VCLCustomEdit::newPrivatePage(const std::u16string& elements) {
    freePrivateGraphics();
    FGraphicsDefinitionsVCL = std::make_unique<TZerf2VCLFormuls>();
    FGraphicsDefinitionsVCL->LoadFromStrings({privateGraphics(elements)});
    SetPageDefID(1);
    TZerf2FormulDesign* g = GraphicsDefs();
    return g ? dynamic_cast<TZerf2PageDefinition*>(g->Pages().ItemByID(1)) : nullptr;
}

void TZerf2VCLCustomEdit::freePrivateGraphics() {
    // The panel lets go of the page before the definitions that hold it are destroyed. In the
    // other order it would still be set to a page that no longer exists.
    SetPageDefID(0);
    FGraphicsDefinitionsVCL.reset();
}

void TZerf2VCLCustomEdit::focusInEvent(QFocusEvent* event) {
    TZerf2VCLCustomPagePanel::focusInEvent(event);
    // The colour in force is remembered here and put back by focusOutEvent, so a page colour set
    // before focus came returns when focus goes.
    FColorOrg = PageColor;
    PageColor = FColorEdit;
    update();
}

void TZerf2VCLCustomEdit::focusOutEvent(QFocusEvent* event) {
    TZerf2VCLCustomPagePanel::focusOutEvent(event);
    PageColor = FColorOrg;
    // Cleared so that the next focus gained from the keyboard isn't taken for one gained by a
    // click.
    FMouseFocused = false;
    update();
}

// ---------------------------------------------------------------------------------------------

TZerf2VCLPrecisionEdit::TZerf2VCLPrecisionEdit(QWidget* parent)
    : TZerf2VCLCustomEdit(parent), hideMemo(new QPlainTextEdit(this)) {
    // The hidden box is the editing engine and supplies undo, clipboard and caret movement. It has
    // no size and refuses focus, so the keyboard stays with the editor, which forwards keys to it.
    // Without wrapping, the box's visual lines match the text lines when the caret moves up or
    // down.
    hideMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    hideMemo->setFrameShape(QFrame::NoFrame);
    hideMemo->setAttribute(Qt::WA_InputMethodEnabled, false);
    hideMemo->setFocusPolicy(Qt::NoFocus);
    hideMemo->setGeometry(0, 0, 0, 0);
    hideMemo->hide();
    // FMemoEvents is switched off around each setPlainText made by the editor, so that copying
    // text into the box isn't reported as a change by the user.
    QObject::connect(hideMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (FMemoEvents)
            memoChanged();
    });
    setCursor(Qt::IBeamCursor);
    FPopupMenu = std::make_unique<TEditPopupMenuEdit>(this);
    QObject::connect(FPopupMenu->FUndo, &QAction::triggered, this, [this] { Undo(); });
    QObject::connect(FPopupMenu->FUsun, &QAction::triggered, this, [this] { ClearSelection(); });
    QObject::connect(FPopupMenu->FKopiuj, &QAction::triggered, this, [this] { CopyToClipboard(); });
    QObject::connect(FPopupMenu->FWklej, &QAction::triggered, this,
                     [this] { PasteFromClipboard(); });
    QObject::connect(FPopupMenu->FWytnij, &QAction::triggered, this, [this] { CutToClipboard(); });
    QObject::connect(FPopupMenu->FZaznaczWszystko, &QAction::triggered, this,
                     [this] { SelectAll(); });
}

namespace {
// The angle of a text element's lines, tenths of a degree.
int32_t textAngle(TZerf2GraphicElement* e) {
    auto* text = dynamic_cast<TZerf2TextElement*>(e);
    return text ? text->Angle() % 3600 : 0;
}

// A point of the private page turned by the whole page's angle about the page's origin, as
// the editor's painter draws it, or turned back.
TPoint turnedByPage(TPoint p, int32_t pageAngle) {
    if (pageAngle % 3600 != 0)
        RotatePoint(p, TPoint{0, 0}, pageAngle);
    return p;
}
TPoint unturnedByPage(TPoint p, int32_t pageAngle) {
    if (pageAngle % 3600 != 0)
        RotatePoint(p, TPoint{0, 0}, -pageAngle);
    return p;
}
} // namespace

TZerf2VCLPrecisionEdit::~TZerf2VCLPrecisionEdit() {
    // The box is a child widget and is destroyed after this body has run, so its change signal is
    // muted first.
    FMemoEvents = false;
}

// Dropping the private page makes UpdateTextGraphics copy the new element and take its text, so
// unsaved typing for the previous element is replaced. Passing the current element again changes
// nothing and keeps the typed text. The pointer is stored as given, so the element must outlive
// its use here.
void TZerf2VCLPrecisionEdit::SetTextElement(TZerf2GraphicElement* element) {
    if (element == FTextElement)
        return;
    FTextElement = element;
    freePrivateGraphics();
    UpdateTextGraphics();
}

TZerf2GraphicElement* TZerf2VCLPrecisionEdit::privateElement() const {
    TZerf2FormulDesign* g = GraphicsDefs();
    auto* page = g ? dynamic_cast<TZerf2PageDefinition*>(g->Pages().ItemByID(1)) : nullptr;
    return page ? dynamic_cast<TZerf2GraphicElement*>(page->ElementByID(kPrivateElementID))
                : nullptr;
}

// Just drops the old page. The element of the new class is made by the next UpdateTextGraphics,
// and only when no text element is set.
void TZerf2VCLPrecisionEdit::SetZerf2TextElementClass(const std::u16string& elementKey) {
    FElementClass = elementKey;
    freePrivateGraphics();
}

void TZerf2VCLPrecisionEdit::SetTextRect(const TRect& rect) {
    if (rect == FTextRect)
        return;
    FTextRect = rect;
    Update();
    update();
}

// Works in two ways. With no text element, the editor makes one of class FElementClass and writes
// its parameters anew on each call. With a text element, it copies that element once and from then
// on passes only the text to the copy.
void TZerf2VCLPrecisionEdit::UpdateTextGraphics() {
    if (!FTextElement && FElementClass.empty())
        return;
    if (!FTextElement) {
        // The editor's own element: its font, size, lines, alignment and margin, then the text.
        if (!GraphicsDefs()) {
            const std::u16string key = FElementClass;
            // The element is written with ID 3, the value of kPrivateElementID, so that
            // privateElement can find it below.
            if (!newPrivatePage(u"<FN ID=\"2\"></FN><" + key + u" ID=\"3\"></" + key + u">"))
                return;
        }
        TZerf2GraphicElement* e = privateElement();
        if (!e)
            return;
        TZerf2FormulDesign* g = GraphicsDefs();
        // Each font among the page's attributes takes the widget's family, with weight 700 for
        // bold and 400 otherwise.
        for (int32_t i = 0; g && i < g->AttributesRead().Count(); ++i)
            if (auto* f = dynamic_cast<TZerf2Font*>(g->AttributesRead().GetItems(i))) {
                f->SetFontName(FromQString(font().family()));
                f->SetWeight(font().bold() ? 700 : 400);
            }
        TPoint size{FTextRect.Right - FTextRect.Left, FTextRect.Bottom - FTextRect.Top};
        // With no text rectangle set, the element fills the widget's contents area, converted from
        // pixels to page units.
        if (size.X == 0 && size.Y == 0)
            size = DPToLP(TPoint{contentsRect().width(), contentsRect().height()});
        // The height is the difference of two converted points, so an offset of the page origin
        // cancels out. If 0 maps to 50 and the font height to 350, FH becomes 300.
        const TPoint fontHeight = DPToLP(TPoint{0, QFontMetrics(font()).height()});
        const TPoint origin = DPToLP(TPoint{0, 0});
        auto set = [&](const char16_t* k, std::initializer_list<int64_t> v) {
            TVariants values;
            for (int64_t x : v)
                values.push_back(TVariant::Integer(x));
            e->AddParamValues(k, values);
        };
        // A cell label takes its size through XY, other classes through a rectangle R that starts
        // at the page origin.
        if (dynamic_cast<TZerf2CellLabelElement*>(e))
            set(u"XY", {size.X, size.Y, 0, 0});
        else
            set(u"R", {0, 0, size.X, size.Y});
        set(u"LC", {DefLineCount});
        set(u"FH", {fontHeight.Y - origin.Y});
        set(u"AL", {TextAlign});
        // The margin goes to the right side for alignments 1 and 4 and to the left for the others,
        // except 2, which gets none.
        if (TextAlign == 1 || TextAlign == 4)
            set(u"MGR", {TextMargin});
        else if (TextAlign != 2)
            set(u"MGL", {TextMargin});
        e->SetText(Text());
        return;
    }
    if (!GraphicsDefs()) {
        TZerf2PageDefinition* page = newPrivatePage();
        if (!page)
            return;
        // The edited element itself isn't touched: a duplicate gets the private ID and the private
        // design before it is measured and added to the page.
        auto* copy = static_cast<TZerf2GraphicElement*>(FTextElement->GetDuplicate(true));
        copy->SetID(kPrivateElementID);
        copy->SetFormulDesign(GraphicsDefs());
        const TRect r = elementRect(copy);
        // Shifts the copy so that its top left corner lies at 0,0. An element at 100,50 moves by
        // -100,-50.
        copy->MovePosition({-r.Left, -r.Top});
        // The element's text is read at this one moment, when the copy is made. Later calls go the
        // other way, from FText to the copy, so typing isn't overwritten.
        FText = splitLines(FTextElement->GetText());
        page->Elements().Add(copy);
        // Zero lifts any limit on the number of lines in the box. The element's own line limit is
        // applied in keyPressEvent.
        hideMemo->document()->setMaximumBlockCount(0);
        return;
    }
    if (TZerf2GraphicElement* e = privateElement())
        e->SetText(Text());
}

// Brings the private element and the page painter up to date with the text. It doesn't ask Qt for
// a repaint, so callers follow it with the lowercase update().
void TZerf2VCLPrecisionEdit::Update() {
    UpdateTextGraphics();
    if (TZerf2PagePainter* painter = PagePainter())
        painter->Update();
}

// Breaks are CR LF here, and FSelStart and FSelLength count in this form. In "ab", "c" the letter
// c stands at position 4.
std::u16string TZerf2VCLPrecisionEdit::Text() const {
    return joinLines(FText, u"\r\n");
}

// New text goes to FText, and the hidden box catches up at the next SyncToMemo. When the text is
// the same but the box holds something else, the box is refilled here. Change is called in either
// case.
void TZerf2VCLPrecisionEdit::SetText(const std::u16string& text) {
    if (text != Text())
        FText = splitLines(text);
    else if (FromQString(hideMemo->toPlainText()) != joinLines(FText, u"\n")) {
        FMemoEvents = false;
        hideMemo->setPlainText(ToQString(joinLines(FText, u"\n")));
        FMemoEvents = true;
    }
    // Setting the caret to its own value clamps it, which matters when the new text is shorter
    // than the old.
    SetSelStart(FSelStart);
    Update();
    update();
    Change();
}

// Any position is accepted and brought into the range from 0 to the text length. In a text of 5
// characters, 9 becomes 5 and -1 becomes 0.
void TZerf2VCLPrecisionEdit::SetSelStart(int32_t pos) {
    FSelStart = std::clamp(pos, 0, static_cast<int32_t>(Text().size()));
    update();
}

// Only negative lengths are corrected. A length reaching past the end stays stored, and the
// methods that use the selection clip it themselves.
void TZerf2VCLPrecisionEdit::SetSelLength(int32_t length) {
    FSelLength = std::max(0, length);
    update();
}

std::u16string TZerf2VCLPrecisionEdit::SelText() const {
    const std::u16string t = Text();
    // substr throws when the start lies past the end, so that case is answered here. A length that
    // is too long is cut by substr.
    if (FSelStart >= static_cast<int32_t>(t.size()))
        return {};
    return t.substr(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength));
}

// Start and length are clipped to the text before replacing. Afterwards the inserted text is
// selected: in "abcd" with start 1 and length 2, "xyz" gives "axyzd" with a selection of 3 from
// position 1.
void TZerf2VCLPrecisionEdit::SetSelText(const std::u16string& text) {
    std::u16string t = Text();
    const size_t start = std::min(static_cast<size_t>(FSelStart), t.size());
    t.replace(start, std::min(static_cast<size_t>(FSelLength), t.size() - start), text);
    SetText(t);
    SetSelLength(static_cast<int32_t>(text.size()));
}

// Zero stands for no limit. A cell label has a limit only if it truncates; other elements take it
// from MXC.
int32_t TZerf2VCLPrecisionEdit::MaxChars() const {
    if (!FTextElement)
        return 0;
    if (auto* cell = dynamic_cast<const TZerf2CellLabelElement*>(FTextElement))
        return cell->Truncate() ? cell->MaxChars() : 0;
    return paramOf(FTextElement, u"MXC");
}

int32_t TZerf2VCLPrecisionEdit::MaxLines() const {
    return paramOf(FTextElement, u"MXL");
}

// Anything but a memo has one line. A memo has the larger of LC and its line limit, at least 1.
// keyPressEvent uses this to decide whether Up and Down move the caret or the page.
int32_t TZerf2VCLPrecisionEdit::ElementLineCount() const {
    if (!dynamic_cast<const TZerf2MemoElement*>(FTextElement))
        return 1;
    return std::max({1, paramOf(FTextElement, u"LC"), MaxLines()});
}

// Positions in Text against positions in the hidden box, whose line breaks count 1.
namespace {
// Walks the lines, taking off length plus 2 in the text and adding length plus 1 for the box. With
// "ab" and "cd", position 4 becomes 3. Position 3, between CR and LF, leaves -1 and gives 2, the
// end of the first line. Positions past the end stop at the end of the last line.
int32_t toMemoPos(const std::vector<std::u16string>& lines, int32_t pos) {
    int32_t memo = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto len = static_cast<int32_t>(lines[i].size());
        if (pos <= len || i + 1 == lines.size())
            return memo + std::min(pos, len);
        pos -= len + 2;
        memo += len + 1;
        if (pos < 0)
            return memo - 1;
    }
    return memo;
}
// The reverse of toMemoPos: with "ab" and "cd", box position 3 becomes 4. Its result can't fall
// between CR and LF.
int32_t fromMemoPos(const std::vector<std::u16string>& lines, int32_t memo) {
    int32_t pos = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto len = static_cast<int32_t>(lines[i].size());
        if (memo <= len || i + 1 == lines.size())
            return pos + std::min(memo, len);
        memo -= len + 1;
        pos += len + 2;
    }
    return pos;
}
} // namespace

void TZerf2VCLPrecisionEdit::SyncToMemo() {
    const std::u16string memoText = joinLines(FText, u"\n");
    // The box is refilled only when its text differs, because setPlainText clears the undo history
    // and Undo would have nothing left to take back.
    if (FromQString(hideMemo->toPlainText()) != memoText) {
        FMemoEvents = false;
        hideMemo->setPlainText(ToQString(memoText));
        FMemoEvents = true;
    }
    QTextCursor c = hideMemo->textCursor();
    // The first call sets the anchor, the second moves the caret and keeps the anchor, so the
    // caret in the box stands at the end of the selection.
    c.setPosition(toMemoPos(FText, FSelStart));
    c.setPosition(toMemoPos(FText, FSelStart + FSelLength), QTextCursor::KeepAnchor);
    hideMemo->setTextCursor(c);
}

// Takes text and selection back from the box. The anchor may lie after the caret, as when
// selecting backwards, so the smaller position becomes the start and the distance the length.
void TZerf2VCLPrecisionEdit::SyncFromMemo() {
    const std::vector<std::u16string> lines = splitLines(FromQString(hideMemo->toPlainText()));
    if (lines != FText)
        FText = lines;
    const QTextCursor c = hideMemo->textCursor();
    const int32_t a = fromMemoPos(FText, c.anchor()), p = fromMemoPos(FText, c.position());
    FSelStart = std::min(a, p);
    FSelLength = std::abs(a - p);
    Update();
    update();
}

// Reached through the box's textChanged signal, so edits made by keys, menu commands and undo all
// report Change here. Moving the caret or copying alters no text and reports nothing.
void TZerf2VCLPrecisionEdit::memoChanged() {
    SyncFromMemo();
    Change();
}

// This and the following commands share one order: lend text and selection to the box, let it act,
// take both back. Without the first step the box would act on an old selection; without the last
// the editor would show an old caret.
void TZerf2VCLPrecisionEdit::Undo() {
    SyncToMemo();
    hideMemo->undo();
    SyncFromMemo();
}

void TZerf2VCLPrecisionEdit::ClearSelection() {
    SyncToMemo();
    // textCursor returns a copy, but removing through it changes the document itself, and the
    // box's own caret follows.
    hideMemo->textCursor().removeSelectedText();
    SyncFromMemo();
}

void TZerf2VCLPrecisionEdit::CopyToClipboard() {
    SyncToMemo();
    hideMemo->copy();
    SyncFromMemo();
}

void TZerf2VCLPrecisionEdit::CutToClipboard() {
    SyncToMemo();
    hideMemo->cut();
    SyncFromMemo();
}

void TZerf2VCLPrecisionEdit::PasteFromClipboard() {
    SyncToMemo();
    hideMemo->paste();
    SyncFromMemo();
}

void TZerf2VCLPrecisionEdit::SelectAll() {
    SyncToMemo();
    hideMemo->selectAll();
    SyncFromMemo();
}

// Applies the character limit, then hands the key to the box. Line breaks don't count as
// characters, and the selection is taken off because the key replaces it. With limit 10, 10
// characters present and 3 selected, one more key makes 8 and passes. False means that the key was
// not handed on.
bool TZerf2VCLPrecisionEdit::typeChar(QKeyEvent* event) {
    const int32_t limit = MaxChars();
    if (limit > 0) {
        int32_t chars = 0;
        for (const std::u16string& line : FText)
            chars += static_cast<int32_t>(line.size());
        if (chars - FSelLength + event->text().size() > limit)
            return false;
    }
    SyncToMemo();
    QCoreApplication::sendEvent(hideMemo, event);
    return true;
}

void TZerf2VCLPrecisionEdit::keyPressEvent(QKeyEvent* event) {
    // Accepted at once, so that Qt doesn't offer the key to the parent widgets as well. Keys meant
    // for the view are passed on explicitly below.
    event->accept();
    const int key = event->key();
    // These keys belong to the surrounding view. Up and Down join them when the element has a
    // single line, since the caret has nowhere to go.
    const bool scrolling = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageUp ||
                           key == Qt::Key_PageDown ||
                           ((key == Qt::Key_Up || key == Qt::Key_Down) && ElementLineCount() <= 1);
    if (scrolling) {
        passToView(key == Qt::Key_Backtab ? Qt::Key_Tab : key);
        return;
    }
    // Without a text element the editor answers the scrolling keys above and leaves the text
    // unchanged by keys.
    if (!FTextElement)
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const int32_t maxLines = MaxLines();
        // A new line is possible in a memo alone. With a limit of 3, Return still works at 2 lines
        // and beeps at 3; a limit of 0 allows any number.
        const bool oneLine = !dynamic_cast<TZerf2MemoElement*>(FTextElement);
        if (oneLine || (maxLines != 0 && static_cast<int32_t>(FText.size()) >= maxLines)) {
            QApplication::beep();
            return;
        }
        typeChar(event);
    } else if (!event->text().isEmpty() && event->text()[0].isPrint()) {
        typeChar(event);
    } else {
        // Arrows, Delete, Backspace and shortcuts produce no printable text, so they reach the box
        // without the check in typeChar.
        SyncToMemo();
        QCoreApplication::sendEvent(hideMemo, event);
    }
    if (!hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
    // The box may have moved its caret without changing text, in which case no signal came, so the
    // selection is fetched here too.
    SyncFromMemo();
}

void TZerf2VCLPrecisionEdit::keyReleaseEvent(QKeyEvent* event) {
    QCoreApplication::sendEvent(hideMemo, event);
}

// Draws the page onto a measuring canvas, so that the line positions and pitches read afterwards
// belong to the current text. pointOnPage and CalcTextLineFromPoint call it before they ask the
// element for any of them.
void TZerf2VCLPrecisionEdit::layoutElement() {
    UpdateTextGraphics();
    UpdatePagePainter();
    TZerf2PagePainter* painter = PagePainter();
    TZerf2FormulDesign* g = GraphicsDefs();
    if (!painter || !g)
        return;
    painter->Update();
    painter->CreateMetaFile(&measureCanvas(), VisibleLayersSymbols(), {});
}

int32_t TZerf2VCLPrecisionEdit::CalcFontHeight() const {
    TZerf2GraphicElement* e = privateElement();
    if (!e)
        return 0;
    const TRect r = elementRect(e);
    const int32_t height = r.Bottom - r.Top;
    int32_t fh = paramOf(e, u"FH");
    const int32_t defLines = std::max(1, paramOf(e, u"LC"));
    const auto lines = static_cast<int32_t>(FText.size());
    // With no FH, the height is shared among the lines. A height of 100 with LC 2 gives 50 for up
    // to two lines; with five lines it is 100 * 2 / 5 / 2 = 20. The division by the larger count
    // keeps extra lines within the element.
    if (fh == 0)
        fh = lines > defLines ? height * defLines / lines / defLines : height / defLines;
    return std::abs(fh);
}

int32_t TZerf2VCLPrecisionEdit::CalcLineHeight() const {
    TZerf2GraphicElement* e = privateElement();
    if (!e)
        return 0;
    const TRect r = elementRect(e);
    // The bottom edge counts as part of the height, so a rectangle from 0 to 99 is 100 high.
    const int32_t height = r.Bottom + 1 - r.Top;
    const int32_t defLines = std::max(1, paramOf(e, u"LC"));
    const auto lines = static_cast<int32_t>(FText.size());
    return lines > defLines ? height / lines : height / defLines;
}

int32_t TZerf2VCLPrecisionEdit::CalcTextLineFromTextPosition(int32_t pos) const {
    for (size_t i = 0; i < FText.size(); ++i) {
        const auto len = static_cast<int32_t>(FText[i].size());
        if (len >= pos)
            return static_cast<int32_t>(i);
        pos -= len + 2;
    }
    return 0;
}

TPoint TZerf2VCLPrecisionEdit::CalcPointFromTextPosition(int32_t pos) {
    // Where the character stands on the unturned page, then turned with the page.
    return turnedByPage(pointOnPage(pos), RotateAngle());
}

// Lays the element out, splits the position into line and column, then asks the element by its
// kind for the place. The result ignores the page's angle, which CalcPointFromTextPosition adds.
TPoint TZerf2VCLPrecisionEdit::pointOnPage(int32_t pos) {
    layoutElement();
    TZerf2GraphicElement* e = privateElement();
    if (!e)
        return {};
    size_t line = 0;
    while (line + 1 < FText.size() && pos > static_cast<int32_t>(FText[line].size())) {
        pos -= static_cast<int32_t>(FText[line].size()) + 2;
        ++line;
    }
    // A position between CR and LF has become -1 by now and is taken as the start of the next
    // line.
    const int32_t c = std::max(0, pos);
    // Characters advance along the element's text direction.
    const int32_t angle = textAngle(e);
    auto along = [angle](TPoint start, int32_t distance) {
        // The step is turned about 0,0 and then added to the start, so the start point itself
        // doesn't move.
        TPoint step{distance, 0};
        if (angle != 0)
            RotatePoint(step, TPoint{0, 0}, angle);
        return TPoint{start.X + step.X, start.Y + step.Y};
    };
    auto advance = [&](TPoint start, const std::vector<int32_t>& pitch, int32_t count) {
        // Pitches are summed up to the column, and a column past the list stops at its end. With
        // pitches 10, 12 and 9, column 2 lies 22 from the start.
        count = std::min(count, static_cast<int32_t>(pitch.size()));
        int32_t distance = 0;
        for (int32_t k = 0; k < count; ++k)
            distance += pitch[static_cast<size_t>(k)];
        return along(start, distance);
    };
    if (auto* label = dynamic_cast<TZerf2LabelElement*>(e))
        return advance(label->LinePosition(), label->TabPitch(), c);
    if (auto* memo = dynamic_cast<TZerf2MemoElement*>(e)) {
        // The memo may have laid out fewer lines than the text has, so the line is held to the
        // last one it knows.
        const int32_t l = std::min(static_cast<int32_t>(line), std::max(0, memo->LineCount() - 1));
        return advance(memo->GetLinePosition(l), memo->GetArrayPitch(l), c);
    }
    if (auto* cell = dynamic_cast<TZerf2CellLabelElement*>(e)) {
        const auto& positions = cell->Positions();
        if (positions.empty())
            return {};
        // A cell label knows a point for each character. A caret after the last one has no point
        // of its own and is placed one pitch beyond the last character.
        if (c < static_cast<int32_t>(positions.size()))
            return positions[static_cast<size_t>(c)].XY;
        return along(positions.back().XY,
                     cell->TabPitch().empty() ? cell->Pitch() : cell->TabPitch().back());
    }
    return {};
}

int32_t TZerf2VCLPrecisionEdit::CalcTextLineFromPoint(TPoint p) {
    p = unturnedByPage(p, RotateAngle());
    layoutElement();
    auto* memo = dynamic_cast<TZerf2MemoElement*>(privateElement());
    if (!memo)
        return 0;
    const int32_t angle = textAngle(memo);
    auto unturned = [angle](TPoint q) {
        if (angle != 0)
            RotatePoint(q, TPoint{0, 0}, -angle);
        return q;
    };
    int32_t line = 0;
    for (int32_t i = 0; i < memo->LineCount(); ++i)
        if (unturned(memo->GetLinePosition(i)).Y <= unturned(p).Y)
            line = i;
    return line;
}

int32_t TZerf2VCLPrecisionEdit::CalcTextPositionFromPoint(TPoint p) {
    // This call gets the point still turned, because it turns it back itself; only afterwards is
    // it turned back here. It also performs the layout that the pitches below depend on.
    const int32_t line = CalcTextLineFromPoint(p);
    p = unturnedByPage(p, RotateAngle());
    TZerf2GraphicElement* e = privateElement();
    if (!e || line >= static_cast<int32_t>(FText.size()))
        return 0;
    // Characters before the line, with 2 for each CR LF, as in Text.
    int32_t before = 0;
    for (int32_t i = 0; i < line; ++i)
        before += static_cast<int32_t>(FText[static_cast<size_t>(i)].size()) + 2;
    const auto len = static_cast<int32_t>(FText[static_cast<size_t>(line)].size());
    // The point measured along the text direction from a character's start.
    const int32_t angle = textAngle(e);
    auto offset = [&](TPoint from) {
        TPoint q{p.X - from.X, p.Y - from.Y};
        if (angle != 0)
            RotatePoint(q, TPoint{0, 0}, -angle);
        return q.X;
    };
    // Finds the gap nearest to the point by comparing it with the middle of each character. With
    // pitches of 10, a target of 14 stops at column 1 because 10 + 5 is not less than 14, while 16
    // goes on to column 2.
    auto walk = [&](TPoint start, const std::vector<int32_t>& pitch) {
        const int32_t target = offset(start);
        int32_t col = 0, x = 0;
        for (size_t k = 0; k + 1 < pitch.size(); ++k) {
            if (x + pitch[k] / 2 >= target)
                break;
            x += pitch[k];
            ++col;
        }
        return std::min(col, len);
    };
    int32_t col = 0;
    if (auto* label = dynamic_cast<TZerf2LabelElement*>(e)) {
        col = walk(label->LinePosition(), label->TabPitch());
    } else if (auto* memo = dynamic_cast<TZerf2MemoElement*>(e)) {
        col = walk(memo->GetLinePosition(line), memo->GetArrayPitch(line));
    } else if (auto* cell = dynamic_cast<TZerf2CellLabelElement*>(e)) {
        const auto& positions = cell->Positions();
        const auto& pitch = cell->TabPitch();
        // Cell characters have their own points, so each is measured from its own start. The
        // column grows while the point lies beyond the character's middle.
        for (size_t k = 0; k < positions.size(); ++k) {
            const int32_t half = k < pitch.size() ? pitch[k] / 2 : 0;
            if (half >= offset(positions[k].XY))
                break;
            ++col;
        }
        col = std::min(col, len);
    }
    return before + col;
}

void TZerf2VCLPrecisionEdit::mousePressEvent(QMouseEvent* event) {
    if (FDbClick)
        return;
    if (isEnabled() && !hasFocus() && focusPolicy() != Qt::NoFocus) {
        // Set before setFocus, because focusInEvent runs inside that call and reads it.
        FMouseFocused = true;
        setFocus(Qt::MouseFocusReason);
    }
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // A click drops the old selection. FZazStart stays fixed as the anchor of a drag, and
        // FZaznaczanie lets mouseMoveEvent extend the selection until the button is released.
        FSelLength = 0;
        FZazStart = CalcTextPositionFromPoint(DPToLP(TPoint{at.x(), at.y()}));
        SetSelStart(FZazStart);
        FZaznaczanie = true;
    } else if (event->button() == Qt::RightButton && FPopupMenu) {
        // The menu entries are switched when the menu opens, from the box's undo history, the
        // selection, the text and the clipboard.
        FPopupMenu->FUndo->setEnabled(hideMemo->document()->isUndoAvailable());
        FPopupMenu->FUsun->setEnabled(FSelLength != 0);
        FPopupMenu->FKopiuj->setEnabled(FSelLength != 0);
        FPopupMenu->FWytnij->setEnabled(FSelLength != 0);
        FPopupMenu->FZaznaczWszystko->setEnabled(!Text().empty());
        FPopupMenu->FWklej->setEnabled(!QApplication::clipboard()->text().isEmpty());
        FPopupMenu->popup(event->globalPosition().toPoint());
    }
}

void TZerf2VCLPrecisionEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!FZaznaczanie)
        return;
    const QPoint at = event->position().toPoint();
    const int32_t p = CalcTextPositionFromPoint(DPToLP(TPoint{at.x(), at.y()}));
    // The anchor can be either end of the selection. With the anchor at 5, dragging to 2 gives
    // start 2 and length 3; dragging to 8 gives start 5 and length 3.
    if (p < FZazStart) {
        SetSelLength(FZazStart - p);
        SetSelStart(p);
    } else {
        SetSelStart(FZazStart);
        SetSelLength(p - FZazStart);
    }
}

void TZerf2VCLPrecisionEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        FZaznaczanie = false;
        FDbClick = false;
    }
}

void TZerf2VCLPrecisionEdit::mouseDoubleClickEvent(QMouseEvent*) {
    // Keeps a press from moving the caret until the left button is released, and stops the drag so
    // that small movements don't undo the word selection.
    FDbClick = true;
    FZaznaczanie = false;
    const std::u16string t = Text();
    // The two lists differ because a word starts after closing marks such as ) and ends before
    // opening ones such as (. Space and hyphen are in both. In "ab cd ef" with the caret at 4, the
    // scan left stops at 3 and the scan right at 5, which selects "cd".
    const std::u16string leftStops = u" !%)-?]}";
    const std::u16string rightStops = u" $(-[\\{";
    const int32_t caret = std::min(FSelStart, static_cast<int32_t>(t.size()));
    int32_t start = caret;
    do {
        --start;
    } while (start > 0 && t[static_cast<size_t>(start - 1)] != u'\n' &&
             leftStops.find(t[static_cast<size_t>(start - 1)]) == std::u16string::npos);
    // Both loops step once before testing, so a caret at 0 reaches -1 and one at the end goes a
    // character too far. The two clamps bring them back before the length is computed.
    start = std::max(0, start);
    int32_t end = caret;
    do {
        ++end;
    } while (end < static_cast<int32_t>(t.size()) && t[static_cast<size_t>(end)] != u'\n' &&
             t[static_cast<size_t>(end)] != u'\r' &&
             rightStops.find(t[static_cast<size_t>(end)]) == std::u16string::npos);
    end = std::min(end, static_cast<int32_t>(t.size()));
    FSelStart = start;
    SetSelLength(end - start);
}

void TZerf2VCLPrecisionEdit::focusInEvent(QFocusEvent* event) {
    TZerf2VCLCustomEdit::focusInEvent(event);
    // On focus from the keyboard the caret stays where it was, clamped and repainted. After a
    // click this is skipped, since mousePressEvent sets the caret itself.
    if (!FMouseFocused)
        SetSelStart(FSelStart);
}

void TZerf2VCLPrecisionEdit::paintEvent(QPaintEvent* event) {
    // The panel paints the page with the text first; selection and caret are then drawn over it.
    TZerf2VCLCustomPagePanel::paintEvent(event);
    TZerf2GraphicElement* e = privateElement();
    if (!e)
        return;
    QPainter qp(this);
    // The height of a character, across the element's text direction.
    TPoint down{0, CalcFontHeight()};
    // Caret points come back already turned with the page, so the vector for the character height
    // must be turned by the text's angle and the page's together.
    if (const int32_t angle = (textAngle(e) + RotateAngle()) % 3600; angle != 0)
        RotatePoint(down, TPoint{0, 0}, angle);
    auto toDevice = [&](TPoint p) {
        const TPoint d = LPToDP(p);
        return QPoint(d.X, d.Y);
    };
    auto below = [&](TPoint p) { return TPoint{p.X + down.X, p.Y + down.Y}; };
    if (FSelLength > 0 && (hasFocus() || !HideSelection)) {
        QColor highlight = palette().color(QPalette::Highlight);
        // The highlight lies over the finished text, so it is partly transparent to keep the
        // letters readable.
        highlight.setAlpha(110);
        qp.setPen(Qt::NoPen);
        qp.setBrush(highlight);
        const int32_t to = FSelStart + FSelLength;
        int32_t lineStart = 0;
        // One quadrilateral for the selected part of each line.
        for (const std::u16string& line : FText) {
            const int32_t lineEnd = lineStart + static_cast<int32_t>(line.size());
            // The selection is cut to the part within this line. With "ab" and "cd" and a
            // selection from 1 to 5, the first line gives 1 to 2 and the second, which starts at
            // 4, gives 4 to 5. Lines outside it have a not below b and draw nothing.
            const int32_t a = std::max(FSelStart, lineStart), b = std::min(to, lineEnd);
            if (a < b) {
                const TPoint p1 = CalcPointFromTextPosition(a);
                const TPoint p2 = CalcPointFromTextPosition(b);
                qp.drawPolygon(QPolygon(
                    {toDevice(p1), toDevice(p2), toDevice(below(p2)), toDevice(below(p1))}));
            }
            lineStart = lineEnd + 2;
            if (lineStart > to)
                break;
        }
    }
    if (hasFocus()) {
        const TPoint p = CalcPointFromTextPosition(FSelStart);
        QPoint top = toDevice(p), bottom = toDevice(below(p));
        // A caret at or past the right edge would fall outside the widget, so it is drawn in the
        // last pixel column.
        if (top.x() >= width()) {
            top.setX(width() - 1);
            bottom.setX(width() - 1);
        }
        qp.setPen(QPen(Qt::black, 1));
        qp.drawLine(top, bottom);
    }
}

// ---------------------------------------------------------------------------------------------

TZerf2VCLFloatEdit::TZerf2VCLFloatEdit(QWidget* parent) : TZerf2VCLPrecisionEdit(parent) {
    // Once the box is visible and has focus, its keys no longer pass through keyPressEvent, so the
    // check on Return has to be made by this filter.
    hideMemo->installEventFilter(this);
}

bool TZerf2VCLFloatEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == hideMemo && FStdEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key before the box can start a second line. A line limit of
        // 0 counts here like a limit of 1.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && MaxLines() <= 1) {
            QApplication::beep();
            return true;
        }
    }
    return TZerf2VCLPrecisionEdit::eventFilter(watched, event);
}

// Switches the hidden box between silent engine and visible edit field. Going back restores the
// state set by the constructor: no size, hidden, no focus.
void TZerf2VCLFloatEdit::SetStdEdit(bool on) {
    if (on == FStdEdit)
        return;
    FStdEdit = on;
    if (!on) {
        hideMemo->hide();
        hideMemo->setGeometry(0, 0, 0, 0);
        hideMemo->setFocusPolicy(Qt::NoFocus);
        return;
    }
    hideMemo->setGeometry(contentsRect());
    hideMemo->setFrameShape(QFrame::StyledPanel);
    hideMemo->setFrameShadow(QFrame::Sunken);
    QPalette pal = hideMemo->palette();
    pal.setColor(QPalette::Base, FColorEdit);
    hideMemo->setPalette(pal);
    hideMemo->setFocusPolicy(Qt::StrongFocus);
    // The field's font, as tall as the box.
    TZerf2GraphicElement* e = privateElement();
    // Only the first font found is used; the loop ends after it.
    for (int32_t i = 0; e && i < e->Attributes().Count(); ++i)
        if (auto* font = dynamic_cast<TZerf2Font*>(e->Attributes().GetItems(i))) {
            QFont f(ToQString(font->FontName()));
            f.setBold(font->HasStyle(fsBold) || font->Weight() >= 600);
            f.setItalic(font->HasStyle(fsItalic));
            f.setUnderline(font->HasStyle(fsUnderline));
            f.setStrikeOut(font->HasStyle(fsStrikeOut));
            // The letters fill the box less 4 pixels, with a minimum of 6: a box 24 high gives 20.
            f.setPixelSize(std::max(6, hideMemo->contentsRect().height() - 4));
            hideMemo->setFont(f);
            // The colour holds red in its lowest byte, then green, then blue, so 0x0000FF is red.
            // The palette is set again because the text colour was added after the first call.
            pal.setColor(QPalette::Text, QColor(font->Color & 0xFF, (font->Color >> 8) & 0xFF,
                                                (font->Color >> 16) & 0xFF));
            hideMemo->setPalette(pal);
            break;
        }
    // Text and selection go into the box before it appears, so the user continues at the same
    // place. Focus moves to it only if the editor had it.
    SyncToMemo();
    hideMemo->show();
    if (hasFocus())
        hideMemo->setFocus(Qt::OtherFocusReason);
}

void TZerf2VCLFloatEdit::resizeEvent(QResizeEvent* event) {
    TZerf2VCLPrecisionEdit::resizeEvent(event);
    if (FStdEdit)
        hideMemo->setGeometry(contentsRect());
}

// While the box is visible it keeps its own caret and selection, so only the text is taken over.
// In the hidden state the inherited handling applies.
void TZerf2VCLFloatEdit::memoChanged() {
    if (!FStdEdit) {
        TZerf2VCLPrecisionEdit::memoChanged();
        return;
    }
    const std::vector<std::u16string> lines = splitLines(FromQString(hideMemo->toPlainText()));
    if (lines != FText) {
        FText = lines;
        Update();
    }
    Change();
}

void TZerf2VCLFloatEdit::SetText(const std::u16string& text) {
    if (FStdEdit && text != Text()) {
        FText = splitLines(text);
        return;
    }
    TZerf2VCLPrecisionEdit::SetText(text);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Plain numbers consist of digits, spaces, no-break spaces, commas and dots, with a sign
        // allowed in first place alone. "-1 234,50" passes; "12-3" and "=5" do not.
        const bool numeric = c == u' ' || c == u',' || c == u'.' || (c >= u'0' && c <= u'9') ||
                             c == 0xA0 || (i == 0 && (c == u'+' || c == u'-'));
        if (!numeric) {
            // Posted and not called directly, so the box opens after the current call has
            // finished. One such character is enough, hence the break.
            QCoreApplication::postEvent(this, new QEvent(kOpenStdEdit));
            break;
        }
    }
}

bool TZerf2VCLFloatEdit::typeChar(QKeyEvent* event) {
    // The equals sign opens the standard box and isn't passed on as a character.
    if (event->text() == QStringLiteral("=")) {
        SetStdEdit(true);
        return false;
    }
    return TZerf2VCLPrecisionEdit::typeChar(event);
}

bool TZerf2VCLFloatEdit::event(QEvent* event) {
    if (event->type() == kOpenStdEdit) {
        SyncToMemo();
        SetStdEdit(true);
        return true;
    }
    return TZerf2VCLPrecisionEdit::event(event);
}

// ---------------------------------------------------------------------------------------------

TZerf2VCLCheckBoxEdit::TZerf2VCLCheckBoxEdit(QWidget* parent) : TZerf2VCLCustomEdit(parent) {
    FPopupMenu = std::make_unique<TEditPopupMenuEdit>(this);
}

TZerf2VCLCheckBoxEdit::~TZerf2VCLCheckBoxEdit() = default;

// Keeps the drawing and derives its state as "filters=FN": filters A and B with FN x give "A,B=x".
// A state already known, compared without regard to case, isn't listed twice, yet its drawing is
// still added. Returns the drawing's index, or -1 for null.
int32_t TZerf2VCLCheckBoxEdit::AddDrawElement(TZerf2Draw* element) {
    if (!element)
        return -1;
    FDrawElements.push_back(element);
    std::u16string filter;
    for (const std::u16string& f : element->VisibleFilters())
        filter += (filter.empty() ? u"" : u",") + f;
    const std::u16string state = filter + u"=" + stringParamOf(element, u"FN");
    const std::u16string upper = toUpperPl(state);
    if (std::none_of(FStates.begin(), FStates.end(),
                     [&](const std::u16string& s) { return toUpperPl(s) == upper; }))
        FStates.push_back(state);
    return static_cast<int32_t>(FDrawElements.size()) - 1;
}

TZerf2Draw* TZerf2VCLCheckBoxEdit::DrawElements(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(FDrawElements.size())
               ? FDrawElements[static_cast<size_t>(index)]
               : nullptr;
}

// Copies the drawings to the private page on the first call, then passes the current text to the
// copies on every call.
void TZerf2VCLCheckBoxEdit::UpdateDrawGraphics() {
    if (FDrawElements.empty())
        return;
    if (!GraphicsDefs()) {
        TZerf2PageDefinition* page = newPrivatePage();
        if (!page)
            return;
        TRect all{};
        // The first rectangle is taken as it is. Joining it with the empty one would stretch the
        // area to the point 0,0.
        bool first = true;
        for (TZerf2Draw* d : FDrawElements) {
            const TRect r = elementRect(d);
            all = first ? r
                        : TRect{std::min(all.Left, r.Left), std::min(all.Top, r.Top),
                                std::max(all.Right, r.Right), std::max(all.Bottom, r.Bottom)};
            first = false;
        }
        // The list may still point at copies from an earlier page, and the loop at the end writes
        // through every pointer in it.
        FPrivateElements.clear();
        for (TZerf2Draw* d : FDrawElements) {
            TZerf2BasicGraph* copy = d->GetDuplicate(true);
            // All copies move by the same amount, the corner of their common area, so they keep
            // their places relative to each other. Left edges at 100 and 130 become 0 and 30.
            copy->MovePosition({-all.Left, -all.Top});
            page->Elements().Add(copy);
            FPrivateElements.push_back(copy);
        }
    }
    for (TZerf2BasicGraph* e : FPrivateElements)
        e->SetText(FText);
}

void TZerf2VCLCheckBoxEdit::Update() {
    UpdateDrawGraphics();
    if (TZerf2PagePainter* painter = PagePainter())
        painter->Update();
}

void TZerf2VCLCheckBoxEdit::SetText(const std::u16string& text) {
    // Setting the same text does nothing here and doesn't report Change, unlike in the text
    // editor.
    if (text == FText)
        return;
    FText = text;
    Update();
    update();
    Change();
}

// Looks for the current text among the state names, the part before the equals sign, and moves to
// the next one, going round at the end. With states A, B and C, "b" leads to C and "C" to A. A
// text that matches no state leads to the first.
void TZerf2VCLCheckBoxEdit::ClickState() {
    if (!isEnabled() || FStates.empty())
        return;
    auto name = [](const std::u16string& state) { return state.substr(0, state.find(u'=')); };
    const std::u16string upper = toUpperPl(FText);
    size_t next = 0;
    for (size_t i = 0; i < FStates.size(); ++i)
        if (toUpperPl(name(FStates[i])) == upper) {
            next = (i + 1) % FStates.size();
            break;
        }
    SetText(name(FStates[next]));
}

void TZerf2VCLCheckBoxEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        passToView(event->key());
        return;
    default:
        // Every key not listed above steps to the next state.
        ClickState();
        if (!hasFocus() && focusPolicy() != Qt::NoFocus)
            setFocus(Qt::OtherFocusReason);
    }
}

// The press only brings focus. The state changes on release.
void TZerf2VCLCheckBoxEdit::mousePressEvent(QMouseEvent*) {
    if (FDbClick)
        return;
    if (!hasFocus()) {
        FMouseFocused = true;
        setFocus(Qt::MouseFocusReason);
    }
}

void TZerf2VCLCheckBoxEdit::mouseReleaseEvent(QMouseEvent* event) {
    // Moving the pointer off the box before releasing leaves the state unchanged.
    if (rect().contains(event->position().toPoint()))
        ClickState();
    if (event->button() == Qt::LeftButton)
        FDbClick = false;
}

void TZerf2VCLCheckBoxEdit::mouseDoubleClickEvent(QMouseEvent*) {
    // Qt sends this in place of the second press, and the release that follows still counts as a
    // click, so a double click steps two states.
    FDbClick = true;
}

} // namespace vimo::zerf2
