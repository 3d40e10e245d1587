/*
 * Turns a page specification into page panels, lays the panels out in rows inside a scroll area,
 * and scrolls them on drags, wheel turns and keys. UpdatePanels matches the panels to the pages
 * wanted, then UpdatePanelsPosition zooms and places them and sets the scroll ranges. The setters
 * for pages, scale, angle and columns only store their value, so these two calls have to follow,
 * in that order. Panels are children of the viewport, placed at content coordinates less the
 * scroll position. Mouse events on a panel arrive through eventFilter and share the drag state in
 * TState with those on the bare viewport.
 */
#include "desktop/printlayout/view/DocumentViewer.h"

#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace vimo::zerf2 {

namespace {

// Layout of the pages in the view, in pixels.
constexpr int32_t kMarginLeft = 5, kMarginRight = 5, kMarginTop = 20, kRowSpace = 30,
                  kPageSpace = 5, kMarginBottom = 10, kClickTolerance = 3, kAutoScrollFactor = 2;

// The whole text has to be a number: "12" gives 12, while "12a", an empty text and a value too
// large for int give 0. UpdatePanels therefore treats 0 as "no page" and "no number".
int32_t toInt(const std::u16string& text) {
    const std::string s = utf16ToUtf8(text);
    try {
        size_t used = 0;
        const int v = std::stoi(s, &used);
        return used == s.size() ? v : 0;
    } catch (...) {
        return 0;
    }
}

// Items are trimmed of spaces and empty ones are dropped, so "1; ;3" gives "1" and "3". An index
// into the result counts only the items kept.
std::vector<std::u16string> splitAt(const std::u16string& text, char16_t sep) {
    std::vector<std::u16string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t at = text.find(sep, start);
        std::u16string item =
            text.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start);
        while (!item.empty() && item.front() == u' ')
            item.erase(item.begin());
        while (!item.empty() && item.back() == u' ')
            item.pop_back();
        if (!item.empty())
            out.push_back(std::move(item));
        if (at == std::u16string::npos)
            break;
        // A separator at the very end makes start equal to the text's size. That is still a valid
        // substr position, gives an empty item and ends the loop.
        start = at + 1;
    }
    return out;
}

// Only the first "=" splits, so "A=7=1" gives the name "A" and the value "7=1", which can be split
// again at the next level. Without "=" the whole item is the name and the value is empty.
void splitNameValue(const std::u16string& item, std::u16string& name, std::u16string& value) {
    const size_t eq = item.find(u'=');
    name = item.substr(0, eq);
    value = eq == std::u16string::npos ? std::u16string{} : item.substr(eq + 1);
}

// Gives null for ID 0, for a definition without graphics and for an ID that belongs to something
// other than a page, so callers need a single test.
TZerf2PageDefinition* pageDefByID(TZerf2FormulDefinition& def, int32_t id) {
    if (!def.Graphics() || id == 0)
        return nullptr;
    return dynamic_cast<TZerf2PageDefinition*>(def.Graphics()->Pages().ItemByID(id));
}

// "ID=number" of every default page of a definition.
std::u16string defaultPagesText(TZerf2FormulDefinition* def) {
    std::u16string text;
    if (!def)
        return text;
    // The result has the form of a page list in the specification, such as "3=1,4=2", so
    // UpdatePanels parses default pages and requested pages with the same code.
    for (int32_t k = 0; k < def->DefaultPageCount(); ++k) {
        const TZerf2DefaultPage page = def->GetDefaultPage(k);
        if (!text.empty())
            text += u',';
        text += utf8ToUtf16(std::to_string(page.PageDefID)) + u"=" +
                utf8ToUtf16(std::to_string(page.PageNumber));
    }
    return text;
}

// The width of a panel at a scale and the part of it that does not grow with the scale.
struct TPanelSize {
    int32_t Width = 0, Height = 0, Fixed = 0;
};

// Splits a panel's size into the page, which follows the scale, and the margins and frame, which
// do not. With a margin of 4 and 2 pixels of frame in all, Fixed is 10, and a page 600 wide makes
// a panel 610 wide. Only the width has a fixed part in the result because only the width is
// fitted.
TPanelSize panelSizeAt(TZerf2VCLCustomPagePanel& panel, double sx, double sy) {
    const TRect page = panel.GetRect({sx, sy});
    const int32_t frameW = panel.width() - panel.contentsRect().width();
    const int32_t frameH = panel.height() - panel.contentsRect().height();
    const int32_t fixedW = 2 * panel.MarginX() + frameW;
    return {page.Right - page.Left + fixedW, page.Bottom - page.Top + 2 * panel.MarginY() + frameH,
            fixedW};
}

} // namespace

// What the view keeps between events: the panels in display order, the timers, the drag in
// progress and the page clones.
struct TZerf2VCLCustomDocumentViewer::TState {
    TPagePanelList Panels;
    // The panels made by UpdatePanels, which the view has to delete. A panel handed in through
    // SetPagePanels is not entered here and stays the caller's.
    std::set<TZerf2VCLCustomPagePanel*> Owned;
    // Ticks while a drag is held outside the client area; each tick scrolls on through moveTick.
    widgets::TTickTimer MoveTimer{50};
    widgets::TTickTimer CursorTimer{500};
    widgets::TTickTimer UpdateTimer{50};
    bool IsMouseDown = false;
    // The last pointer position and the place of the press, both in viewport coordinates. The
    // first drives the scrolling, the second decides whether a release is a click.
    QPoint MousePoint, MousePointStart;
    // DoubleBuffered as it was at the press; a drag switches it off and releaseMouse puts it back.
    bool OrgDoubleBuffered = false;
    // Clones made for pages shown more than once, kept for the next update: definition, source
    // page and place in the number list to the clone's ID.
    std::map<std::tuple<const TZerf2FormulDefinition*, int32_t, size_t>, int32_t> Clones;
};

// Measurements of all rows at one scale. Max, Fixed and Gaps belong to the widest row; Max
// includes Fixed but not Gaps.
struct TZerf2VCLCustomDocumentViewer::TRows {
    int32_t Max = 0, Fixed = 0, Gaps = 0;
    std::vector<int32_t> Heights;
};

TZerf2VCLCustomDocumentViewer::TZerf2VCLCustomDocumentViewer(QWidget* parent)
    : QAbstractScrollArea(parent), FState(std::make_unique<TState>()) {
    FState->MoveTimer.OnTimer = [this] { moveTick(); };
    // Works once per press: a button held for 500 ms shows the move cursor even if the pointer has
    // not moved.
    FState->CursorTimer.OnTimer = [this] {
        viewport()->setCursor(FMovePageCursor);
        FState->CursorTimer.Stop();
    };
    // The timer stops itself before the layout, so one resize leads to one delayed layout and not
    // to a repeating one.
    FState->UpdateTimer.OnTimer = [this] {
        FState->UpdateTimer.Stop();
        UpdatePanelsPosition();
    };
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

TZerf2VCLCustomDocumentViewer::~TZerf2VCLCustomDocumentViewer() {
    // Runs from the end because RemovePagePanel shortens the list.
    for (int32_t i = FState->Panels.Count() - 1; i >= 0; --i) {
        TZerf2VCLCustomPagePanel* panel = FState->Panels.Items(i);
        // Has to be read before RemovePagePanel, which erases the panel from Owned.
        const bool owned = FState->Owned.count(panel) != 0;
        RemovePagePanel(panel);
        // A panel the view did not make is detached from the viewport; as a child it would be
        // deleted along with it by Qt.
        if (owned)
            delete panel;
        else
            panel->setParent(nullptr);
    }
}

void TZerf2VCLCustomDocumentViewer::SetFormuls(TZerf2VCLFormuls* formuls) {
    if (formuls == FFormuls)
        return;
    FFormuls = formuls;
    // The keys hold raw pointers to definitions of the former set, so they must not be looked up
    // for the new one.
    FState->Clones.clear();
    for (int32_t i = 0; i < FState->Panels.Count(); ++i)
        FState->Panels.Items(i)->SetVCLFormuls(formuls);
}

void TZerf2VCLCustomDocumentViewer::SetDoubleBuffered(bool on) {
    FDoubleBuffered = on;
}

void TZerf2VCLCustomDocumentViewer::SetPageLabelsVisible(bool on) {
    if (on == FPageLabelsVisible)
        return;
    FPageLabelsVisible = on;
    UpdatePanels();
    UpdatePanelsPosition();
    Repaint();
}

const std::u16string& TZerf2VCLCustomDocumentViewer::VisibleLayersSymbols() {
    // An empty text means "not filled yet" and stands for every layer, so it cannot be used to
    // hide them all. Once filled, the list is kept for later calls.
    if (FVisibleLayersSymbols.empty()) {
        std::vector<std::u16string> layers;
        GetLayers(layers, false);
        for (const std::u16string& entry : layers) {
            std::u16string name, value;
            splitNameValue(entry, name, value);
            if (!FVisibleLayersSymbols.empty())
                FVisibleLayersSymbols += u',';
            // Quoting keeps a symbol that itself contains a comma in one piece when the list is
            // split again.
            FVisibleLayersSymbols += QuoteCommaItem(name);
        }
    }
    return FVisibleLayersSymbols;
}

void TZerf2VCLCustomDocumentViewer::SetVisibleLayersSymbols(const std::u16string& symbols) {
    FVisibleLayersSymbols = symbols;
    // Read back through the getter, so that after an empty text the panels receive the full list
    // of layers.
    const std::u16string shown = VisibleLayersSymbols();
    for (int32_t i = 0; i < FState->Panels.Count(); ++i) {
        FState->Panels.Items(i)->SetVisibleLayersSymbols(shown);
        FState->Panels.Items(i)->update();
    }
}

void TZerf2VCLCustomDocumentViewer::GetLayers(std::vector<std::u16string>& list,
                                              bool visiblePanelsOnly) {
    // This branch asks the panels themselves, so it works without a set of documents; the other
    // one walks the definitions whether or not their pages are shown.
    if (visiblePanelsOnly) {
        for (int32_t i = 0; i < FState->Panels.Count(); ++i)
            FState->Panels.Items(i)->GetLayers(list);
        return;
    }
    if (!FFormuls)
        return;
    TZerf2Formuls& f = FFormuls->Formuls();
    for (int32_t d = 0; d < f.DefinitionCount(); ++d) {
        TZerf2FormulDesign* g = f.Definitions(d)->Graphics();
        if (!g)
            continue;
        for (int32_t p = 0; p < g->Pages().Count(); ++p) {
            if (auto* page = dynamic_cast<TZerf2PageDefinition*>(g->Pages().GetItems(p)))
                AddPageLayers(*page, list);
        }
    }
}

int32_t TZerf2VCLCustomDocumentViewer::PagePanelsCount() const {
    return FState->Panels.Count();
}

TZerf2VCLCustomPagePanel* TZerf2VCLCustomDocumentViewer::PagePanels(int32_t index) const {
    return FState->Panels.Items(index);
}

// A null panel only removes the one at the index. When the last place is replaced, the index
// equals the shortened list's count, and AddPagePanel then appends, which is the same place.
void TZerf2VCLCustomDocumentViewer::SetPagePanels(int32_t index, TZerf2VCLCustomPagePanel* panel) {
    TZerf2VCLCustomPagePanel* old = FState->Panels.Items(index);
    if (old == panel)
        return;
    if (old) {
        const bool owned = FState->Owned.count(old) != 0;
        RemovePagePanel(old);
        if (owned)
            delete old;
    }
    if (panel)
        AddPagePanel(panel, index);
}

TZerf2VCLCustomPagePanel* TZerf2VCLCustomDocumentViewer::PanelAtPoint(QPoint point) const {
    for (int32_t i = 0; i < FState->Panels.Count(); ++i) {
        TZerf2VCLCustomPagePanel* panel = FState->Panels.Items(i);
        // A panel's geometry is relative to its parent, the viewport, so the point needs no
        // conversion.
        if (panel->geometry().contains(point))
            return panel;
    }
    return nullptr;
}

// Adds a panel or moves one already listed, so UpdatePanels can call it for new and reused panels
// alike. For a new panel an index outside the list means the end; for a listed one it means
// staying put. Returns the panel's place.
int32_t TZerf2VCLCustomDocumentViewer::AddPagePanel(TZerf2VCLCustomPagePanel* panel,
                                                    int32_t newIndex) {
    TPagePanelList& list = FState->Panels;
    int32_t index = list.IndexOf(panel);
    if (index < 0) {
        if (newIndex < 0 || newIndex >= list.Count()) {
            index = list.Add(panel);
        } else {
            list.Insert(newIndex, panel);
            index = newIndex;
        }
        // Done only on entry to the list; a second connection for a panel merely moved would call
        // PanelGone twice.
        panel->installEventFilter(this);
        panel->setMouseTracking(true);
        connect(panel, &QObject::destroyed, this, [this, panel] { PanelGone(panel); });
    } else if (newIndex >= 0 && newIndex != index && newIndex < list.Count()) {
        list.Move(index, newIndex);
        index = newIndex;
    }
    panel->SetVCLFormuls(FFormuls);
    // Qt hides a widget when its parent changes, so a panel already in the viewport is left alone.
    // One that was moved here becomes visible again in placePanels.
    if (panel->parentWidget() != viewport())
        panel->setParent(viewport());
    panel->AppendFieldsRectangle();
    return index;
}

// Takes the panel out of the list and undoes the filter and the connection, but neither deletes
// nor hides it. Since the Owned entry goes too, a caller that may have to delete the panel must
// look there first. Without the connection, the delete that follows does not reach PanelGone.
void TZerf2VCLCustomDocumentViewer::RemovePagePanel(TZerf2VCLCustomPagePanel* panel) {
    if (FState->Panels.Remove(panel) < 0)
        return;
    FState->Owned.erase(panel);
    panel->removeEventFilter(this);
    disconnect(panel, &QObject::destroyed, this, nullptr);
}

// Qt emits destroyed from the QObject destructor, when the panel's own part is already gone. The
// pointer may only be used to find the entries here, never to call the panel.
void TZerf2VCLCustomDocumentViewer::PanelGone(TZerf2VCLCustomPagePanel* panel) {
    FState->Panels.Remove(panel);
    FState->Owned.erase(panel);
}

bool TZerf2VCLCustomDocumentViewer::IsMouseDown() const noexcept {
    return FState->IsMouseDown;
}

void TZerf2VCLCustomDocumentViewer::Repaint() {
    viewport()->update();
    for (int32_t i = 0; i < FState->Panels.Count(); ++i)
        FState->Panels.Items(i)->update();
}

void TZerf2VCLCustomDocumentViewer::RepaintAll() {
    for (int32_t i = 0; i < FState->Panels.Count(); ++i) {
        TZerf2VCLCustomPagePanel* panel = FState->Panels.Items(i);
        // Update on the painter comes first, so that the repaint requested below draws the renewed
        // page. A panel without a painter is only repainted.
        if (TZerf2PagePainter* painter = panel->PagePainter())
            painter->Update();
        panel->update();
    }
}

void TZerf2VCLCustomDocumentViewer::RepaintElements(
    const std::vector<TZerf2BasicGraph*>& elements) {
    for (int32_t i = 0; i < FState->Panels.Count(); ++i)
        FState->Panels.Items(i)->RepaintElements(elements);
}

// Works in three steps: collect the pages wanted, drop the panels that match none of them, then
// make or reuse a panel for each page in order. It does not place anything; new panels stay hidden
// until UpdatePanelsPosition. Without a set of documents the panels stay as they are.
void TZerf2VCLCustomDocumentViewer::UpdatePanels() {
    if (!FFormuls)
        return;
    TZerf2Formuls& f = FFormuls->Formuls();
    // 1. The entries: a document and its page list.
    std::vector<std::pair<std::u16string, std::u16string>> entries;
    if (!FPagesSpecification.empty()) {
        for (const std::u16string& item : SplitCommaText(FPagesSpecification)) {
            std::u16string id, pages;
            splitNameValue(item, id, pages);
            if (pages.empty())
                if (TZerf2FormulData* doc = f.DocumentByID(id))
                    pages = defaultPagesText(doc->Definition());
            entries.emplace_back(id, pages);
        }
    } else {
        for (int32_t i = 0; i < f.DocumentCount(); ++i)
            entries.emplace_back(f.Documents(i)->DocID(),
                                 defaultPagesText(f.Documents(i)->Definition()));
    }

    // The pages wanted, in order; a page shown again is shown through a clone of it, made once
    // and reused by later updates so that the definition does not grow with every update.
    struct TWanted {
        std::u16string DocID;
        TZerf2FormulDefinition* Def;
        int32_t PageDefID;
        int32_t Number;
    };
    std::vector<TWanted> wanted;
    for (const auto& [docID, pages] : entries) {
        TZerf2FormulData* doc = f.DocumentByID(docID);
        TZerf2FormulDefinition* def = doc ? doc->Definition() : nullptr;
        // An entry naming an unknown document, or one without a definition, is skipped and the
        // remaining entries are still shown.
        if (!def)
            continue;
        for (const std::u16string& pageItem : SplitCommaText(pages)) {
            std::u16string idText, numbers;
            splitNameValue(pageItem, idText, numbers);
            const int32_t pageID = toInt(idText);
            if (!pageDefByID(*def, pageID))
                continue;
            const std::vector<std::u16string> list = splitAt(numbers, u';');
            for (size_t i = 0; i < list.size(); ++i) {
                int32_t shownID = pageID;
                // A panel is recognised by document and page ID, so the same page cannot have two
                // panels under one ID. For "7=1;2;3" number 1 is shown by page 7 itself, while 2
                // and 3 get clones stored under places 1 and 2. The document is not part of the
                // key, so documents with the same definition share the clones.
                if (i > 0) {
                    auto key =
                        std::make_tuple(static_cast<const TZerf2FormulDefinition*>(def), pageID, i);
                    auto it = FState->Clones.find(key);
                    // The stored ID is reused only while it still leads to a clone in the
                    // definition; otherwise a new clone is made and replaces it.
                    if (it == FState->Clones.end() ||
                        !dynamic_cast<TZerf2ClonePageDefinition*>(pageDefByID(*def, it->second))) {
                        const int32_t clone = def->ClonePageDefinition(pageID, 0, true);
                        if (clone == 0)
                            continue;
                        FState->Clones[key] = clone;
                    }
                    shownID = FState->Clones[key];
                }
                const int32_t number = toInt(list[i]);
                if (number == 0)
                    continue;
                wanted.push_back({doc->DocID(), def, shownID, number});
            }
        }
    }

    // 2. Panels no longer wanted go, the last first.
    auto isWanted = [&](TZerf2VCLCustomPagePanel* panel) {
        if (!panel->FormulDef())
            return false;
        return std::any_of(wanted.begin(), wanted.end(), [&](const TWanted& w) {
            return sameTextPl(w.DocID, panel->FormulDataID()) && w.PageDefID == panel->PageDefID();
        });
    };
    for (int32_t i = FState->Panels.Count() - 1; i >= 0; --i) {
        TZerf2VCLCustomPagePanel* panel = FState->Panels.Items(i);
        if (isWanted(panel))
            continue;
        const bool owned = FState->Owned.count(panel) != 0;
        RemovePagePanel(panel);
        if (owned)
            delete panel;
    }

    // 3. Panels made or reused in order.
    const std::u16string layers = VisibleLayersSymbols();
    // The next place to fill. Panels before it are already in order, so moving each match to this
    // index brings the list into the order of the pages wanted.
    int32_t target = 0;
    for (const TWanted& w : wanted) {
        TZerf2VCLCustomPagePanel* panel = nullptr;
        for (int32_t i = 0; i < FState->Panels.Count() && !panel; ++i) {
            TZerf2VCLCustomPagePanel* p = FState->Panels.Items(i);
            if (sameTextPl(p->FormulDataID(), w.DocID) && p->PageDefID() == w.PageDefID)
                panel = p;
        }
        if (!panel) {
            panel = new TZerf2VCLPagePanel(viewport());
            FState->Owned.insert(panel);
            panel->hide();
            // When fitting to the width this is still -1; fitPanelsToWidth gives the panel its
            // real zoom before it is placed.
            panel->SetScaleX(FScale);
            panel->SetScaleY(FScale);
            panel->SetRotateAngle(FAnglePage);
            panel->SetVCLFormuls(FFormuls);
            panel->SetFormulDefVersion(w.Def->Version);
            panel->SetFormulDefSymbol(w.Def->Symbol);
            panel->SetFormulDataID(w.DocID);
            panel->SetPageDefID(w.PageDefID);
            panel->SetPageNum(w.Number);
            panel->SetMargins(FPanelsMarginX, FPanelsMarginY);
            panel->SetVisibleLayersSymbols(layers);
        } else {
            panel->SetRotateAngle(FAnglePage);
            panel->SetPageNum(w.Number);
            if (FAutoSize) {
                panel->SetScaleX(FScale);
                panel->SetScaleY(FScale);
            }
        }
        AddPagePanel(panel, target++);
    }
}

// Measures the rows as if every panel had scale s, without changing a panel. With five panels and
// two columns the rows hold 2, 2 and 1. SetColumnPageCount keeps the column count at 1 or more,
// without which the loop would not advance.
TZerf2VCLCustomDocumentViewer::TRows TZerf2VCLCustomDocumentViewer::measureRows(double s) const {
    TRows rows;
    const int32_t count = FState->Panels.Count();
    for (int32_t start = 0; start < count; start += FColumnPageCount) {
        const int32_t end = std::min(count, start + FColumnPageCount);
        int32_t width = 0, fixed = 0, gaps = 0, height = 0;
        for (int32_t i = start; i < end; ++i) {
            const TPanelSize size = panelSizeAt(*FState->Panels.Items(i), s, s);
            width += size.Width;
            fixed += size.Fixed;
            height = std::max(height, size.Height);
            if (i != end - 1 && i != count - 1)
                gaps += kPageSpace;
        }
        rows.Heights.push_back(height);
        // Strictly greater, so of several equally wide rows the first supplies Fixed and Gaps.
        if (width > rows.Max) {
            rows.Max = width;
            rows.Fixed = fixed;
            rows.Gaps = gaps;
        }
    }
    return rows;
}

// Finds the scale by proportion, since only the page part of a row grows with it. With 990 pixels
// available and two pages 600 wide at 100 percent, each with 10 fixed pixels and a gap of 5
// between them, c is 990 - 20 - 5 = 965 and the scale 965 / 1200 * 100, about 80.4. The rows
// measured last are handed back with it.
double TZerf2VCLCustomDocumentViewer::computeFitScale(int32_t available, TRows& rows) const {
    rows = measureRows(100);
    const double c = available - rows.Fixed - rows.Gaps;
    double s = 100;
    // Without panels or page width there is nothing to divide by, and the scale stays 100.
    if (rows.Max != rows.Fixed)
        s = c / (rows.Max - rows.Fixed) * 100;
    rows = measureRows(s);
    // Widths are whole pixels, so the measured row can miss the target slightly. This step
    // corrects in both directions, the next one only if the row is still too wide.
    if (rows.Max != rows.Fixed && c != rows.Max - rows.Fixed) {
        s = c / (rows.Max - rows.Fixed) * s;
        rows = measureRows(s);
    }
    if (rows.Max != rows.Fixed && c < rows.Max - rows.Fixed) {
        s = c / (rows.Max - rows.Fixed) * s;
        rows = measureRows(s);
    }
    return s;
}

// Decides first whether a vertical scroll bar will be needed, then sets the scale that goes with
// it. Bars now visible are added back, so the result does not depend on the previous layout. A
// viewport 783 wide beside a bar of 17 gives 783 - 10 + 17 = 790; if the pages then turn out too
// tall, the scale is computed again for 773.
TZerf2VCLCustomDocumentViewer::TRows TZerf2VCLCustomDocumentViewer::fitPanelsToWidth() {
    const int32_t barW = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool vBar = verticalScrollBar()->isVisibleTo(this);
    const bool hBar = horizontalScrollBar()->isVisibleTo(this);
    int32_t available = viewport()->width() - kMarginLeft - kMarginRight + (vBar ? barW : 0);
    TRows rows;
    double s = computeFitScale(available, rows);
    if (rows.Max == 0)
        return rows;
    int32_t total = kMarginTop + kMarginBottom;
    for (size_t r = 0; r < rows.Heights.size(); ++r)
        total += rows.Heights[r] + (r > 0 ? kRowSpace : 0);
    const int32_t clientH = viewport()->height() + (hBar ? barW : 0);
    if (clientH < total) {
        available -= barW;
        s = computeFitScale(available, rows);
    }
    for (int32_t i = 0; i < FState->Panels.Count(); ++i) {
        FState->Panels.Items(i)->SetScaleX(s);
        FState->Panels.Items(i)->SetScaleY(s);
    }
    return rows;
}

// Computes every rectangle first, then moves the panels, and shows them last, so a new panel first
// appears at its final place. Returns the bottom in viewport coordinates, including the space
// after the last row; adding the vertical position gives the content height.
int32_t TZerf2VCLCustomDocumentViewer::placePanels() {
    const int32_t h = HorzPosition(), v = VertPosition();
    const int32_t count = FState->Panels.Count();
    std::vector<QRect> rects(static_cast<size_t>(count));
    int32_t y = kMarginTop - v;
    for (int32_t start = 0; start < count; start += FColumnPageCount) {
        const int32_t end = std::min(count, start + FColumnPageCount);
        int32_t x = kMarginLeft - h, rowHeight = 0;
        for (int32_t i = start; i < end; ++i) {
            TZerf2VCLCustomPagePanel& panel = *FState->Panels.Items(i);
            const TPanelSize size = panelSizeAt(panel, panel.ScaleX(), panel.ScaleY());
            rects[static_cast<size_t>(i)] = QRect(x, y, size.Width, size.Height);
            rowHeight = std::max(rowHeight, size.Height);
            if (i != end - 1)
                x += size.Width + kPageSpace;
        }
        // When fitting, rounding or a narrower row can leave m pixels free at the right. The last
        // panel takes the whole shift, the ones before it less and less, and the first stays. With
        // three panels and 6 pixels left, the last moves by 6 and the middle one by 6 - 6 / 2 = 3.
        const int32_t inRow = end - start;
        if (FScale == -1 && inRow > 1) {
            int32_t m = viewport()->width() - kMarginRight - (x + rects[end - 1].width());
            if (m > 0) {
                rects[static_cast<size_t>(end - 1)].translate(m, 0);
                for (int32_t i = end - 2; i > start; --i) {
                    m -= m / (inRow - 1);
                    if (m <= 0)
                        break;
                    rects[static_cast<size_t>(i)].translate(m, 0);
                }
            }
        }
        y += rowHeight + kRowSpace;
    }
    for (int32_t i = 0; i < count; ++i)
        FState->Panels.Items(i)->setGeometry(rects[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < count; ++i)
        FState->Panels.Items(i)->show();
    return y;
}

void TZerf2VCLCustomDocumentViewer::UpdatePanelsPosition() {
    if (FState->Panels.Count() == 0)
        return;
    FState->UpdateTimer.Stop();
    // The busy cursor for the whole layout, given back however it ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto wait = ScopeGuard([] { QApplication::restoreOverrideCursor(); });
    int32_t width = 0;
    if (FScale == -1)
        width = fitPanelsToWidth().Max + kMarginRight;
    // Setting new scales may have caused a resize that started the timer; the layout it would
    // bring is the one now under way.
    FState->UpdateTimer.Stop();
    const int32_t h = HorzPosition(), v = VertPosition();
    const int32_t total = placePanels();
    if (FScale != -1)
        width = measureRows(FScale).Max;
    // Twice: a scroll bar that appears narrows the client along the other one.
    for (int pass = 0; pass < 2; ++pass) {
        // The positions were read before placing, so v + total is the content height. With v =
        // 200, total = 1300 and a viewport 800 high, the content is 1500 and the range 0 to 700.
        setVerticalScrollBarPolicy(viewport()->height() < v + total ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(viewport()->width() < h + width ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
        verticalScrollBar()->setPageStep(viewport()->height());
        // If the new range ends before the current position, Qt lowers the value, and
        // scrollContentsBy moves the panels just placed along with it.
        verticalScrollBar()->setRange(0, std::max(0, v + total - viewport()->height()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setRange(0, std::max(0, h + width - viewport()->width()));
    }
    // Showing or hiding a scroll bar resizes the viewport, and resizeEvent then starts the timer.
    // Without this stop each layout could cause another.
    FState->UpdateTimer.Stop();
}

int32_t TZerf2VCLCustomDocumentViewer::HorzPosition() const {
    return horizontalScrollBar()->value();
}

int32_t TZerf2VCLCustomDocumentViewer::VertPosition() const {
    return verticalScrollBar()->value();
}

// The scroll bar limits the value to its range, so callers may pass positions beyond either end.
void TZerf2VCLCustomDocumentViewer::SetHorzPosition(int32_t pos) {
    horizontalScrollBar()->setValue(pos);
}

void TZerf2VCLCustomDocumentViewer::SetVertPosition(int32_t pos) {
    verticalScrollBar()->setValue(pos);
}

void TZerf2VCLCustomDocumentViewer::scrollContentsBy(int dx, int dy) {
    // QWidget::scroll moves the child widgets too, so scrolling needs no new layout.
    viewport()->scroll(dx, dy);
}

bool TZerf2VCLCustomDocumentViewer::ScrollKey(int key) {
    const int32_t clientH = viewport()->height();
    switch (key) {
    case Qt::Key_PageUp:
        SetVertPosition(VertPosition() - clientH);
        return true;
    case Qt::Key_PageDown:
        SetVertPosition(VertPosition() + clientH);
        return true;
    case Qt::Key_Up:
        SetVertPosition(VertPosition() - clientH / 10);
        return true;
    case Qt::Key_Down:
        SetVertPosition(VertPosition() + clientH / 10);
        return true;
    // Counts as handled without scrolling, which matters to callers that hand their keys over.
    // keyPressEvent leaves Tab out of this and passes it to Qt.
    case Qt::Key_Tab:
        return true;
    default:
        return false;
    }
}

void TZerf2VCLCustomDocumentViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Tab && ScrollKey(event->key())) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TZerf2VCLCustomDocumentViewer::ScrollWheel(int32_t delta) {
    // A positive delta lowers the position: one notch of 120 brings the view 120 pixels nearer to
    // the top.
    SetVertPosition(VertPosition() - delta);
}

void TZerf2VCLCustomDocumentViewer::wheelEvent(QWheelEvent* event) {
    ScrollWheel(event->angleDelta().y());
    event->accept();
}

void TZerf2VCLCustomDocumentViewer::resizeEvent(QResizeEvent* event) {
    // Stopping and starting again restarts the wait, so a series of size changes is laid out once,
    // after the last one.
    FState->UpdateTimer.Stop();
    QAbstractScrollArea::resizeEvent(event);
    if (!FAutoSize)
        FState->UpdateTimer.Start();
}

void TZerf2VCLCustomDocumentViewer::mousePressEvent(QMouseEvent* event) {
    QAbstractScrollArea::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    FState->IsMouseDown = true;
    FState->MousePoint = p;
    FState->MousePointStart = p;
    FState->CursorTimer.Start();
    FState->OrgDoubleBuffered = FDoubleBuffered;
}

void TZerf2VCLCustomDocumentViewer::mouseMoveEvent(QMouseEvent* event) {
    QAbstractScrollArea::mouseMoveEvent(event);
    ViewMouseMove(event, event->position().toPoint());
}

// Drags the content along with the pointer: moving from x = 100 to x = 90 raises the horizontal
// position by 10. Outside the viewport the direct scrolling stops and moveTick takes over, using
// the position stored at the end here.
void TZerf2VCLCustomDocumentViewer::ViewMouseMove(QMouseEvent*, QPoint p) {
    if (!FState->IsMouseDown)
        return;
    FState->MoveTimer.Stop();
    if (!viewport()->rect().contains(p))
        FState->MoveTimer.Start();
    if (p != FState->MousePointStart) {
        if (FDoubleBuffered)
            FDoubleBuffered = false;
        if (viewport()->cursor().shape() != FMovePageCursor)
            viewport()->setCursor(FMovePageCursor);
    }
    // An enabled timer means the pointer is outside; scrolling here as well would add to what the
    // ticks do.
    if (!FState->MoveTimer.Enabled()) {
        SetHorzPosition(HorzPosition() + FState->MousePoint.x() - p.x());
        SetVertPosition(VertPosition() + FState->MousePoint.y() - p.y());
    }
    FState->MousePoint = p;
}

// Goes on in the direction of the drag, faster the farther the pointer is outside. At y = -10 each
// tick raises the vertical position by 20, so the pages keep moving up.
void TZerf2VCLCustomDocumentViewer::moveTick() {
    const QPoint p = FState->MousePoint;
    const QRect client = viewport()->rect();
    if (p.x() < 0)
        SetHorzPosition(HorzPosition() - p.x() * kAutoScrollFactor);
    if (p.y() < 0)
        SetVertPosition(VertPosition() - p.y() * kAutoScrollFactor);
    if (p.x() > client.right())
        SetHorzPosition(HorzPosition() - (p.x() - client.right()) * kAutoScrollFactor);
    if (p.y() > client.bottom())
        SetVertPosition(VertPosition() - (p.y() - client.bottom()) * kAutoScrollFactor);
}

void TZerf2VCLCustomDocumentViewer::mouseReleaseEvent(QMouseEvent* event) {
    releaseMouse(event->position().toPoint());
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TZerf2VCLCustomDocumentViewer::releaseMouse(QPoint p) {
    if (FDoubleBuffered != FState->OrgDoubleBuffered)
        FDoubleBuffered = FState->OrgDoubleBuffered;
    FState->MoveTimer.Stop();
    FState->CursorTimer.Stop();
    viewport()->unsetCursor();
    FState->MousePoint = p;
    // Remembered before the flag is cleared: a release without a press must not count as a click,
    // and the click handler already finds the drag ended.
    const bool wasDown = FState->IsMouseDown;
    FState->IsMouseDown = false;
    // Only the press and release points are compared, up to 3 pixels on each axis, so a drag that
    // returns to its start also counts as a click.
    if (wasDown && std::abs(p.x() - FState->MousePointStart.x()) <= kClickTolerance &&
        std::abs(p.y() - FState->MousePointStart.y()) <= kClickTolerance) {
        bool used = false;
        MouseClick(FState->MousePointStart, used);
    }
    QWidget* focus = QApplication::focusWidget();
    // Focus already held by a widget inside the view, such as an editor on a page, is left there.
    if (!focus || !isAncestorOf(focus))
        setFocus(Qt::MouseFocusReason);
}

void TZerf2VCLCustomDocumentViewer::MouseClick(QPoint clickPoint, bool& used) {
    if (OnMouseClick)
        OnMouseClick(clickPoint, used);
}

// Starts the same drag as mousePressEvent, for a press that lands on a panel. The point is already
// in viewport coordinates.
void TZerf2VCLCustomDocumentViewer::PanelMouseDown(QMouseEvent*, QPoint point) {
    FState->IsMouseDown = true;
    FState->MousePoint = point;
    FState->MousePointStart = point;
    FState->CursorTimer.Start();
    FState->OrgDoubleBuffered = FDoubleBuffered;
}

void TZerf2VCLCustomDocumentViewer::PanelMouseMove(QMouseEvent* event, QPoint point) {
    ViewMouseMove(event, point);
}

// Follows the mouse on listed panels without consuming the events, so the panel still handles them
// itself. Points are mapped to the viewport because the panel moves under the pointer while
// scrolling, and its own coordinates would shift with it.
bool TZerf2VCLCustomDocumentViewer::eventFilter(QObject* watched, QEvent* event) {
    auto* panel = dynamic_cast<TZerf2VCLCustomPagePanel*>(watched);
    if (!panel || FState->Panels.IndexOf(panel) < 0)
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        PanelMouseDown(e, panel->mapTo(viewport(), e->position().toPoint()));
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        PanelMouseMove(e, panel->mapTo(viewport(), e->position().toPoint()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the panel that was pressed even if the pointer has left it, so
        // the drag ends here wherever the button is let go.
        releaseMouse(panel->mapTo(viewport(), e->position().toPoint()));
        break;
    }
    default:
        break;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace vimo::zerf2
