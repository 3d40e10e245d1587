#pragma once

// A document shown as a scrolling column (or row) of pages, one page panel each with its
// page-number caption; owns the zoom, the fit mode and the frames around fields.

#include "desktop/formdoc/view/FormulPanel.h"

#include <QAbstractScrollArea>
#include <QLabel>

class QMenu;

#include <functional>
#include <memory>
#include <vector>

namespace vimo::formdoc {

enum TFormulScrollBoxStyle : uint8_t { fsbs_vert, fsbs_Horz };
enum TPagesArrange : uint8_t { pa_TopToDown, pa_LeftToRight };

// The caption above a page.
class TPageNumLabel : public QLabel {
public:
    explicit TPageNumLabel(QWidget* parent = nullptr);
};

struct TRControlFrameList {
    TFormulField* Field = nullptr;
    TControlFrame cf = cf_none;
};

class TControlFrameList {
public:
    void Add(TFormulField* f, TControlFrame cf) { FItems.push_back({f, cf}); }
    void AddOrReplace(TFormulField* f, TControlFrame cf);
    void Remove(TFormulField* f);
    int32_t IndexOf(const TFormulField* f) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    const TRControlFrameList& GetItems(int32_t i) const {
        return FItems.at(static_cast<size_t>(i));
    }
    void SetItems(int32_t i, const TRControlFrameList& v) { FItems.at(static_cast<size_t>(i)) = v; }

private:
    std::vector<TRControlFrameList> FItems;
};

class TFormulPanelList {
public:
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TFormulPanel* GetPanel(int32_t i) const { return FItems.at(static_cast<size_t>(i)); }
    void SetPanel(int32_t i, TFormulPanel* p) { FItems.at(static_cast<size_t>(i)) = p; }
    void Add(TFormulPanel* p) { FItems.push_back(p); }
    void Clear() { FItems.clear(); }
    TFormulPanel* PanelByPage(int32_t PageNum) const;

private:
    std::vector<TFormulPanel*> FItems;
};

class TFormulScrollBox : public QAbstractScrollArea {
public:
    explicit TFormulScrollBox(QWidget* AOwner = nullptr);
    ~TFormulScrollBox() override;

    TFormulData* FormulData() const noexcept { return Data; }
    void SetFormulData(TFormulData* d);
    // Shown (also inside a window not shown yet): the pages waiting for it are made.
    void setVisible(bool visible) override;

    double Scale() const noexcept { return FScale; }
    void SetScale(double v);
    double ScaleHeight() const noexcept { return FScaleHeight; }
    void SetScaleHeight(double v);
    void IncScale(double AIncScale);
    double Angle() const noexcept { return FAngle; }
    void SetAngle(double v);
    int32_t LeftMarg() const noexcept { return FLeftMarg; }
    void SetLeftMarg(int32_t v);
    int32_t TopMarg() const noexcept { return FTopMarg; }
    void SetTopMarg(int32_t v);
    int32_t DistancePanels = 25;
    int32_t DistanceXPanels = 5;
    int32_t ColCount = 1;
    TPagesArrange PagesArrange = pa_TopToDown;
    TFormulScrollBoxStyle Style = fsbs_vert;
    const std::u16string& PageNumberTemplate() const noexcept { return FPageNumberTemplate; }
    void SetPageNumberTemplate(std::u16string_view t);
    // A model whose colour and font every caption copies; captions are made only with one.
    TPageNumLabel* PageNumberCaption = nullptr;

    // Automatic scrolling takes the scroll ranges from the pages' extents; without it the
    // view sets them itself so that the fit mode does not fight the scroll bars. The value
    // given here is the one the fit mode keeps; a fixed zoom always scrolls automatically.
    bool AutoScroll() const noexcept { return FAutoScroll; }
    void SetAutoScroll(bool v);
    // The scroll ranges as content sizes in pixels (the bars scroll over what exceeds the
    // client area).
    int32_t VertRange() const noexcept { return FVertRange; }
    int32_t HorzRange() const noexcept { return FHorzRange; }
    // Added below the lowest (right of the rightmost) page when the view sets the ranges.
    int32_t VertBarMargin = 0;
    int32_t HorzBarMargin = 0;
    // Opened by a right press on the view or a page; not owned.
    QMenu* PopupMenu = nullptr;

    int32_t HPosition() const;
    void SetHPosition(int32_t v);
    int32_t VPosition() const;
    void SetVPosition(int32_t v);
    int32_t ActivePage() const;
    void SetActivePage(int32_t n);

    void FormulPanelToFront(TFormulPanel* Panel);
    TFormulPanel* PanelByPage(int32_t PageNum) const { return PanelList.PanelByPage(PageNum); }
    TFormulPanel* PanelByPoint(const QPoint& Pt, int32_t Dx, int32_t Dy) const;
    TFormulField* FieldByPoint(const QPoint& Pt, int32_t Dx, int32_t Dy) const;
    void ShowPanelPos(TFormulPanel* Panel, const QPoint& P, int32_t param);
    // Brings a control inside the view that is not wholly in sight to the middle of the view,
    // as a focused control of a scrolling box is shown; one taller (wider) than the view shows
    // its top (left) edge at the view's, where a panel has its title and its first box.
    void ScrollInView(const QWidget* control);
    void UpdateGraphic();
    void UpdateFieldValue();
    void DestroyGraphicControls();
    void UpdatePanelsPosition();
    void UpdatePanelsScale(double AIncScale);
    void UpdatePanelsScaler();
    void UpdatePageNumControls();
    void RepaintPanels();
    void AddControlFrame(TFormulField* AField, TControlFrame Frame);
    void DeleteAllControlFrame(TControlFrames Only);
    bool ControlFrameExists(const TFormulField* AField) const;
    TControlFrame GetControlFrame(const TFormulField* AField) const;
    void GetControlFrameFields(std::vector<TFormulField*>& FieldList) const;
    TRect GetVisibleRectLog(TFormulPanel* Panel) const;
    void SetAliasLevel(int32_t Level);
    // The cursor over every page.
    Qt::CursorShape PanelsCursor() const noexcept { return FPanelsCursor; }
    void SetPanelsCursor(Qt::CursorShape c);
    // The caption text of a page from the template.
    std::u16string PageCaption(int32_t page, int32_t count) const;

    // Presses, moves and releases on the view and on its pages.
    void PanelMouseDown(QMouseEvent* e);
    void PanelMouseMove(QMouseEvent* e);
    void PanelMouseUp(QMouseEvent* e);

    std::function<void(TFormulScrollBox*)> OnScroll;
    std::function<void(TFormulScrollBox*, TFormulField*, TFormulElement*)> OnChangeControlFrame;
    std::function<void(TFormulScrollBox*, QMouseEvent*)> OnMouseUp;

    // The pages of a document activated while the view is hidden (hide()) are made when the
    // view is next shown (a window's documents in tabs other than the shown one), not at once.
    bool PanelsWhenShown = false;
    // The pages keep their drawn image (TFormulPanel::SetKeepImage): whole for small pages
    // seen whole (the thumbnails), the part shown for a document's own pages.
    TFormulPanel::TKeptImage PanelsKeepImage = TFormulPanel::TKeptImage::None;

    TFormulPanelList PanelList;
    QPoint LastMousePoint, OrgMousePoint;
    bool IsMouseDown = false;
    bool IsMouseMove = false;
    bool IsMouseClick = false;
    bool OrgAutoScroll = true;
    int32_t NoPanelsScale = 0;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Makes the pages on activation, or leaves them to the first showing (PanelsWhenShown).
    void activated();
    void createPanels(bool keep);
    void destroyPanels();
    void fitPanels(int32_t cw, int32_t ch);
    void updateRanges();
    // The view's own ranges: the lowest bottom (rightmost right) of the pages plus the margin.
    int32_t panelsExtent(bool vertical) const;
    // Fits the pages for the arrangement and lays them out.
    void fitAndLay(int32_t cw, int32_t ch);
    int32_t barExtent(bool vertical) const;
    void restoreCursor();
    TFormulPanel* referencePanel(QPoint& at) const;
    void restoreReference(TFormulPanel* panel, const vimo::TPoint& logical, const QPoint& at);
    void rescaleKeepingTopLeft(const std::function<void()>& change);

    TFormulData* Data = nullptr;
    std::unique_ptr<TDataLink> DataLink;
    std::vector<TPageNumLabel*> PageNumControlList;
    double FScale = 100;
    double FScaleHeight = 100;
    int32_t FLeftMarg = 10;
    int32_t FTopMarg = 10;
    std::u16string FPageNumberTemplate = u"%s";
    double FAngle = 0;
    std::unique_ptr<TControlFrameList> ControlFrameList;
    bool FSettingPosition = false;
    bool FAutoScroll = true;
    int32_t FVertRange = 0;
    int32_t FHorzRange = 0;
    std::unique_ptr<widgets::TTickTimer> timer1; // the drag timer: the move cursor after 200 ms
    bool FMoveCursorShown = false;
    Qt::CursorShape FPanelsCursor = Qt::ArrowCursor;
    // The document is active and its pages wait for the view to be shown.
    bool FPanelsWaiting = false;
};

} // namespace vimo::formdoc
