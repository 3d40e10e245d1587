#pragma once

// One page of a form document: builds the page's elements from the layout, scales them with
// its own scaler, paints them in one pass and answers which field lies under a point.

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/DeviceScaler.h"
#include "desktop/formdoc/view/FormulElements.h"
#include "desktop/formdoc/view/FrameBox.h"
#include "desktop/formdoc/view/Layers.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace vimo::widgets {
class TTickTimer;
}

namespace vimo::formdoc {

class TFormulScrollBox;

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };

// Draws width rings of a 3-D edge inside r (its top and left in top, its bottom and right in
// bottom) and leaves r inside them.
void Frame3D(QPainter& p, QRect& r, const QColor& top, const QColor& bottom, int width);

class TFormulPanel : public QWidget {
public:
    explicit TFormulPanel(QWidget* AOwner = nullptr);
    ~TFormulPanel() override;

    TFormulData* FormulData() const noexcept { return Data; }
    void SetFormulData(TFormulData* d);
    int32_t ActivePage() const noexcept { return FActivePage; }
    void SetActivePage(int32_t v);

    void SetScale(double v);
    double ScaleX() const noexcept { return FScaleX; }
    void SetScaleX(double v);
    double ScaleY() const noexcept { return FScaleY; }
    void SetScaleY(double v);
    void SetScaleXY(double sx, double sy);
    // The panel's own scaler (made on first use from the screen).
    TScaler* Scaler();
    // Takes the factors of another device's scaler as the base; null frees the own scaler.
    void SetScaler(const TScaler* S);
    void UpdateScaler();

    double Angle() const noexcept { return FAngle; }
    void SetAngle(double v);
    int32_t WidthLog() const;
    int32_t HeightLog() const;
    void SetWidthLog(int32_t v);
    void SetHeightLog(int32_t v);
    int32_t Left() const { return x() + FCorrectPosition; }
    int32_t Top() const { return y() + FCorrectPosition; }
    void SetLeft(int32_t v) { move(v - FCorrectPosition, y()); }
    void SetTop(int32_t v) { move(x(), v - FCorrectPosition); }
    int32_t CorrectPosition() const noexcept { return FCorrectPosition; }
    void SetCorrectPosition(int32_t v) { FCorrectPosition = v; }

    void CreatePage();
    void ClearPage();
    void UpdateFieldValue(const TFormulFieldList* FieldList);
    void UpdateGraphic();
    void UpdateBounds();
    void UpdatePage();
    void UpdateLayerVisible(const TActiveLayers* ActiveLayers);
    void UpdateData();
    bool GetElementRect(const TSourceElement* Source, QRect& R);
    TFormulElement* GetElementBySource(const TSourceElement* Source) const;
    TFormulField* FieldByPoint(const QPoint& Pt, int32_t Dx, int32_t Dy) const;
    // The element whose field frame (dashed or solid) lies under the point, the topmost one;
    // null when the point is on no frame.
    TFormulElement* FrameElementByPoint(const QPoint& Pt) const;
    // The hand shows while the mouse rests on a field frame.
    bool HandCursorShown() const noexcept { return FHandShown; }
    void AddSwapFont(std::u16string_view OldFontName, std::u16string_view NewFontName);
    // The font a text of the layout is drawn in: its own, or what the swaps make of it.
    const std::u16string& SwappedFontName(const std::u16string& FontName) const;
    void DropGraphics();
    void SetPageNumControl(QLabel* Control) { FPageNumControl = Control; }
    QLabel* PageNumControl() const noexcept { return FPageNumControl; }

    int32_t AliasLevel() const { return IsSetAliasLevel ? FAliasLevel : DefaultAliasLevel; }
    void SetAliasLevel(int32_t v);
    // Layout corrections: name=x~y~w~h lines (logical units); not owned.
    const TStrings* CorrectElementList() const noexcept { return FCorrectElementList; }
    void SetCorrectElementList(const TStrings* list);
    TFormulScrollBox* ParentScrollBox() const noexcept { return FParentScrollBox; }
    void SetParentScrollBox(TFormulScrollBox* v) { FParentScrollBox = v; }
    const TSourceElement* SourceSheet() const noexcept { return FSourceSheet; }
    const TFormulElementList& Elements() const noexcept { return FormulElementList; }
    bool Selected() const noexcept { return FSelected; }
    void SetSelected(bool v);
    const TRect& SelectedRect() const noexcept { return FSelectedRect; }
    void SetSelectedRect(const TRect& r);

    // Paints the page as the screen shows it (also onto an image, a printer or a PDF).
    // With exposed (the part of the panel being painted), elements wholly outside it are not
    // drawn; without it the whole page is (printing, exports).
    void PaintPage(QPainter& p, const QRegion* exposed = nullptr);
    // Whether the page draws a mark on the field's box while it is ticked (the cross or the
    // circle of the layout).
    bool HasTickMarks(const TFormulField& field) const;
    // What the page draws within area (panel coordinates) over its background: its lines,
    // frames, texts and marks without the fills and pictures they lie on, the marks of the
    // field's box as it is ticked or not whatever the page shows now. The square of the box's
    // editor shows the page so on its own colour.
    void PaintOverBackground(QPainter& p, const QRect& area, const TFormulField& field,
                             bool ticked);
    // The frame around SelectedRect, made on first need; null while there is none.
    const TFrameBox* SelBox() const noexcept { return FSelBox.get(); }

    // A page that keeps its image is shown from it until the page changes: its elements (built,
    // values, layers, graphics, alias level), its size and scale, its turn, its edge or its
    // colours. A recalculation's values take out of the image only the parts they draw again.
    // The selection and the selection box are drawn over the image on every paint (the view
    // beside the thumbnails moves them on each scroll); an editor, its caret and the boxes of
    // sub-fields are widgets of their own over the page.
    //   WholePage: drawn whole at the first paint (the thumbnails: small pages seen whole).
    //   VisiblePart: only the part of the panel inside its parents (a document's own pages:
    //   large, seen in part); what the view shows is drawn into the image when first shown,
    //   and the image follows the part shown as the page scrolls and goes when it is hidden.
    enum class TKeptImage : uint8_t { None, WholePage, VisiblePart };
    bool KeepsImage() const noexcept { return FKeepImage != TKeptImage::None; }
    TKeptImage KeptImageKind() const noexcept { return FKeepImage; }
    void SetKeepImage(bool v) { SetKeepImage(v ? TKeptImage::WholePage : TKeptImage::None); }
    void SetKeepImage(TKeptImage v);
    // The image the page is shown from; null while there is none.
    const QImage& KeptImage() const noexcept { return FKeptImage; }
    // The part of the panel the image holds, and the part of it drawn and still valid.
    const QRect& KeptImageRect() const noexcept { return FKeptRect; }
    const QRegion& KeptImageDrawn() const noexcept { return FKeptDrawn; }
    // The part of the panel inside its parents' bounds.
    QRect VisiblePart() const;
    // Draws the page again after its elements were changed from outside (their frames).
    void Redraw();

    // The panel's own edge: an outer bevel, a frame of BorderWidth in the page's colour and an
    // inner bevel.
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    int32_t BevelWidth = 1;
    int32_t BorderWidth = 0;

    bool CreateFull = false;
    bool MovedPanel = false;
    bool AutoSelected = true;
    bool IgnorePropUsed = false;
    int32_t CreateCount = 0;
    bool GraphicDestroyed = false;
    int32_t Width0 = 0;
    int32_t Height0 = 0;
    TRect CorrectRect;
    std::function<void(TFormulPanel*)> OnAfterScale;
    std::function<void(TFormulPanel*)> OnMove;
    std::function<void(TFormulPanel*)> OnSelected;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void buildKinds(bool sheetOnly, bool allKinds);
    // Every element takes its field's value again and the whole page is drawn anew (a page just
    // built, or its layers changed); a recalculation's values go through UpdateFieldValue.
    void updateAllValues();
    void applyScale();
    void applyCorrections();
    void ensureScaler();
    void applySelectedRect();
    void paintEdge(QPainter& p, const QColor& colour);
    // The page's parts: built before a paint, the page itself, and what is drawn over it.
    void buildForPaint();
    void paintSheet(QPainter& p, const QRegion* exposed);
    void paintMarks(QPainter& p);
    // Everything outside the elements that the kept image depends on.
    struct TKeptLook {
        QSize Size;
        qreal PixelRatio = 0;
        int DpiX = 0;
        int DpiY = 0;
        QImage::Format Format = QImage::Format_Invalid;
        QRgb Mid = 0, Light = 0, Dark = 0, Foreground = 0;
        QFont Font;
        double Angle = 0;
        int32_t AliasLevel = 0;
        int32_t Width0 = 0, Height0 = 0;
        TBevelCut BevelOuter = bvNone, BevelInner = bvNone;
        int32_t BevelWidth = 0, BorderWidth = 0;
        bool operator==(const TKeptLook&) const = default;
    };
    TKeptLook keptLook(const QPainter& p) const;
    // Shows the exposed part from the kept image, drawing into it what it lacks; false when
    // the image cannot stand for the screen.
    bool paintFromKeptImage(QPainter& p, const TKeptLook& look, const QRegion& exposed);
    // Gives the image the part rect of the panel, keeping what it had drawn there.
    bool placeKeptImage(const QRect& rect, const TKeptLook& look);
    // Draws the part of the panel onto the image.
    void paintIntoKeptImage(const QRegion& part);
    // The page changed: the kept image no longer shows it (or that part of it).
    void dropKeptImage() {
        FKeptImage = QImage();
        FKeptRect = QRect();
        FKeptDrawn = QRegion();
    }
    void dropKeptImage(const QRegion& part) { FKeptDrawn -= part; }
    void updateHandCursor(const QPoint& pt);
    void hideHandCursor();

    int32_t FActivePage = 1;
    TFormulData* Data = nullptr;
    std::unique_ptr<TDataLink> DataLink;
    double FScaleX = 100;
    double FScaleY = 100;
    TFormulScrollBox* FParentScrollBox = nullptr;
    std::unique_ptr<TScaler> FScaler;
    int32_t FAliasLevel = 0;
    bool IsSetAliasLevel = false;
    const TStrings* FCorrectElementList = nullptr;
    bool FSelected = false;
    bool FirstSelected = false;
    double FAngle = 0;
    int32_t FCorrectPosition = 0;
    QLabel* FPageNumControl = nullptr;
    TRect FSelectedRect;
    std::unique_ptr<TFrameBox> FSelBox;
    TSourceElement* FSourceSheet = nullptr;
    TFormulElementList FormulElementList;
    QPoint LastMousePoint;
    std::unique_ptr<TActiveLayers> ActLayers;
    std::vector<std::pair<std::u16string, std::u16string>> SwapFontList;
    std::vector<const TSourceElement*> SourceNotUsedList;
    std::unique_ptr<widgets::TTickTimer> Timer1;
    bool StayMovePanel = false;
    QCursor OldCursor;
    bool MoveCursorShown = false;
    bool IsMouseDown = false;
    bool IsMouseMove = false;
    bool InPaint = false;
    bool FHandShown = false;
    QCursor FCursorBeforeHand;
    TKeptImage FKeepImage = TKeptImage::None;
    QImage FKeptImage;
    QRect FKeptRect;
    QRegion FKeptDrawn;
    TKeptLook FKeptLook;
};

// Draws page pageNum of a document onto a new image at the given zoom (percent) and the
// scaler of the given device; throws PolishError for a page the document does not have.
QImage RenderPageToImage(TFormulData& data, int32_t pageNum, const TScaler& deviceScaler,
                         double scale = 100);

} // namespace vimo::formdoc
