#pragma once

// The scrolling view of the filled documents of a set, page by page: one page panel for every
// shown page, laid out in rows at a fixed zoom or fitted to the width, scrolled by dragging the
// pages (scrolling on by itself while the pointer is outside), by keys and by the wheel.

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2VCLCustomPagePanel;
class TZerf2BasicGraph;

class TZerf2VCLCustomDocumentViewer : public QAbstractScrollArea {
public:
    explicit TZerf2VCLCustomDocumentViewer(QWidget* parent = nullptr);
    ~TZerf2VCLCustomDocumentViewer() override;

    // The documents shown; not owned. Every panel receives it.
    TZerf2VCLFormuls* Formuls() const noexcept { return FFormuls; }
    void SetFormuls(TZerf2VCLFormuls* formuls);
    // Which pages to show: a comma list of "document=page list" entries, a page list being a
    // comma list of "page ID=numbers" with the numbers separated by ";"; a document alone shows
    // its default pages; empty shows every default page of every document.
    const std::u16string& PagesSpecification() const noexcept { return FPagesSpecification; }
    void SetPagesSpecification(const std::u16string& pages) { FPagesSpecification = pages; }
    int32_t ColumnPageCount() const noexcept { return FColumnPageCount; }
    void SetColumnPageCount(int32_t count) { FColumnPageCount = count < 1 ? 1 : count; }
    // Zoom of every page in percent; -1 fits the widest row to the width.
    double Scale() const noexcept { return FScale; }
    void SetScale(double scale) { FScale = scale; }
    int32_t AnglePages() const noexcept { return FAnglePage; }
    void SetAnglePages(int32_t angle) { FAnglePage = angle; }
    int32_t PanelsMarginX() const noexcept { return FPanelsMarginX; }
    int32_t PanelsMarginY() const noexcept { return FPanelsMarginY; }
    void SetPanelsMargins(int32_t x, int32_t y) {
        FPanelsMarginX = x;
        FPanelsMarginY = y;
    }
    bool DoubleBuffered() const noexcept { return FDoubleBuffered; }
    void SetDoubleBuffered(bool on);
    // Off: a size change lays the pages out again 50 ms after it stopped.
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool on) { FAutoSize = on; }
    bool PageLabelsVisible() const noexcept { return FPageLabelsVisible; }
    void SetPageLabelsVisible(bool on);
    Qt::CursorShape MovePageCursor() const noexcept { return FMovePageCursor; }
    void SetMovePageCursor(Qt::CursorShape cursor) { FMovePageCursor = cursor; }
    // Read while empty: filled first with the symbols of every layer of the documents'
    // definitions.
    const std::u16string& VisibleLayersSymbols();
    void SetVisibleLayersSymbols(const std::u16string& symbols);
    // Adds "symbol=caption" of each layer once: of the shown pages, or of every page of every
    // definition of the documents.
    void GetLayers(std::vector<std::u16string>& list, bool visiblePanelsOnly);

    int32_t PagePanelsCount() const;
    TZerf2VCLCustomPagePanel* PagePanels(int32_t index) const;
    // Puts a panel at a place; the panel there goes (freed when the view made it).
    void SetPagePanels(int32_t index, TZerf2VCLCustomPagePanel* panel);
    // The first panel whose rectangle holds a point of the view's client area.
    TZerf2VCLCustomPagePanel* PanelAtPoint(QPoint point) const;

    // A press and release within 3 pixels; Used stops what the view would do with it.
    std::function<void(QPoint clickPoint, bool& used)> OnMouseClick;

    // The view and then every panel.
    void Repaint();
    // Every panel records its page again.
    virtual void RepaintAll();
    virtual void RepaintElements(const std::vector<TZerf2BasicGraph*>& elements);
    virtual void RepaintModifiedElements() {}
    // Makes the panels match the pages to show.
    virtual void UpdatePanels();
    // Zooms and places the panels and sets the scroll ranges.
    virtual void UpdatePanelsPosition();

    // The scrolling keys (Page Up and Down, Up and Down); true when the key was one of them.
    // The in-place editors hand these keys over too.
    bool ScrollKey(int key);
    // The wheel turned by a distance (120 a notch): the view scrolls up by as many pixels.
    void ScrollWheel(int32_t delta);
    // The scroll positions (pixels of the view's content at the client's corner).
    int32_t HorzPosition() const;
    int32_t VertPosition() const;
    void SetHorzPosition(int32_t pos);
    void SetVertPosition(int32_t pos);

protected:
    virtual void MouseClick(QPoint clickPoint, bool& used);
    // A press or move on a panel, in the view's client coordinates.
    virtual void PanelMouseDown(QMouseEvent* event, QPoint point);
    virtual void PanelMouseMove(QMouseEvent* event, QPoint point);
    virtual void ViewMouseMove(QMouseEvent* event, QPoint point);
    // A panel enters or leaves the list.
    int32_t AddPagePanel(TZerf2VCLCustomPagePanel* panel, int32_t newIndex);
    void RemovePagePanel(TZerf2VCLCustomPagePanel* panel);
    // Called when a listed panel is being freed.
    virtual void PanelGone(TZerf2VCLCustomPagePanel* panel);
    bool IsMouseDown() const noexcept;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TState;
    struct TRows;
    TRows measureRows(double scale) const;
    double computeFitScale(int32_t available, TRows& rows) const;
    TRows fitPanelsToWidth();
    int32_t placePanels();
    void moveTick();
    void releaseMouse(QPoint point);

    std::unique_ptr<TState> FState;
    TZerf2VCLFormuls* FFormuls = nullptr;
    std::u16string FPagesSpecification;
    std::u16string FVisibleLayersSymbols;
    int32_t FAnglePage = 0;
    int32_t FColumnPageCount = 1;
    int32_t FPanelsMarginX = 0, FPanelsMarginY = 0;
    double FScale = 100;
    bool FDoubleBuffered = false;
    bool FAutoSize = false;
    bool FPageLabelsVisible = false;
    Qt::CursorShape FMovePageCursor = Qt::ClosedHandCursor;
};

class TZerf2VCLDocumentViewer : public TZerf2VCLCustomDocumentViewer {
public:
    using TZerf2VCLCustomDocumentViewer::TZerf2VCLCustomDocumentViewer;
};

} // namespace vimo::zerf2
