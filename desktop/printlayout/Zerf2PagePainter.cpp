/*
 * Keeps one page as a recording and places it on a canvas by offset, rotation and scale.
 * CreateMetaFile makes the recording if there is none, otherwise rewinds it, and then sets the
 * visible layers; Paint plays it once to the end, so each Paint needs a CreateMetaFile before it.
 * The placement setters call Update, which drops both the recording and the correction positions,
 * and these are built again when next needed. The rectangle and region methods work out their
 * points from the page definition and the elements, not from the recording.
 */
#include "desktop/printlayout/Zerf2PagePainter.h"

#include "desktop/printlayout/Zerf2Params.h"

namespace vimo::zerf2 {

const TZerf2Class& TZerf2PagePainter::StaticClass() {
    // Built on the first call, so the parent's descriptor exists by then whatever the order in
    // which files are initialised.
    static const TZerf2Class c{u"TZerf2PagePainter", &TZerf2BasicComponent::StaticClass(), {}};
    return c;
}

TZerf2PagePainter::TZerf2PagePainter(TZerf2FormulDesign* designer, TZerf2PageDefinition* page)
    : FDesigner(designer) {
    if (FDesigner) {
        // Registering here lets Notification clear FDesigner if the designer is removed first; the
        // destructor and UpdateFieldsCorrect both test the pointer for that case.
        FDesigner->FreeNotification(this);
        FreeNotification(FDesigner);
    }
    SetPageDefinition(page);
}

TZerf2PagePainter::~TZerf2PagePainter() {
    FCorrectPositions.Clear();
    FMetaGraphic.reset();
    if (FDesigner)
        FDesigner->RemoveFreeNotification(this);
    SetPageDefinition(nullptr);
}

void TZerf2PagePainter::Notification(TZerf2BasicComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove && component == FDesigner)
        FDesigner = nullptr;
    TZerf2BasicComponent::Notification(component, operation);
}

void TZerf2PagePainter::SetPageDefinition(TZerf2PageDefinition* page) {
    if (page == FPageDefinition)
        return;
    // The new reference is taken before the old one is released, so a page that is kept alive only
    // through the old one survives the switch. Both helpers can receive null here: the old page on
    // the first call, the new one from the destructor.
    Zerf2AddRef(page);
    Zerf2ReleaseRef(FPageDefinition, true);
    FPageDefinition = page;
}

void TZerf2PagePainter::SetDXY(TPoint dxy) {
    if (dxy == FDXY)
        return;
    FDXY = dxy;
    Update();
}

void TZerf2PagePainter::SetRotateAngle(int32_t angle) {
    if (angle == FRotateAngle)
        return;
    FRotateAngle = angle;
    Update();
}

void TZerf2PagePainter::SetRotatePoint(TPoint point) {
    if (point == FRotatePoint)
        return;
    FRotatePoint = point;
    Update();
}

void TZerf2PagePainter::SetScale(TScaleXY scale) {
    if (scale == FScale)
        return;
    FScale = scale;
    Update();
}

void TZerf2PagePainter::SetFieldsCorrectID(const std::u16string& id) {
    if (id == FFieldsCorrectID)
        return;
    FFieldsCorrectID = id;
    // Update has to come first, because UpdateFieldsCorrect returns at once while positions of the
    // previous set are still in the list.
    Update();
    UpdateFieldsCorrect();
}

void TZerf2PagePainter::Update() {
    FMetaGraphic.reset();
    FCorrectPositions.Clear();
}

void TZerf2PagePainter::UpdateFieldsCorrect() {
    if (FCorrectPositions.Count() != 0 || FFieldsCorrectID.empty() || !FDesigner)
        return;
    if (TZerf2CustomFieldsCorrect* set = FDesigner->FieldsCorrectByID(FFieldsCorrectID))
        MakeCorrectPositions(*FDesigner, *set, FCorrectPositions);
}

TZerf2Scaler TZerf2PagePainter::CreateScaler(const TZerf2CustomCanvas* canvas) const {
    return TZerf2Scaler(FScale.scaleX, FScale.scaleY, canvas);
}

void TZerf2PagePainter::CreateMetaFile(TZerf2CustomCanvas* canvas,
                                       const std::u16string& layersSymbols,
                                       const std::u16string& formulDataID) {
    if (FMetaGraphic) {
        FMetaGraphic->SetCanvas(canvas);
        FMetaGraphic->SetPosition(0);
    } else {
        FMetaGraphic = std::make_unique<TZerf2MetaGraphic>();
        FMetaGraphic->SetCanvas(canvas);
        TZerf2Scaler scaler = CreateScaler(canvas);
        // Has to run before the parameters are filled, since the list is passed on only if it
        // holds something by then.
        UpdateFieldsCorrect();
        TPaintParams params;
        params.SetCanvas(canvas);
        params.MetaGraphic = FMetaGraphic.get();
        params.CorrectPositionsList = FCorrectPositions.Count() ? &FCorrectPositions : nullptr;
        params.Scaler = &scaler;
        params.FormulDataID = formulDataID;
        params.PanelID = ID();
        if (FPageDefinition)
            FPageDefinition->Paint(params);
    }
    // Layers are set outside the branch, so another choice of layers needs only a replay and no
    // new recording.
    FMetaGraphic->ClearLayers();
    for (const std::u16string& symbol : SplitCommaText(layersSymbols))
        if (!symbol.empty())
            FMetaGraphic->AddActiveLayer(symbol);
    // The canvas is borrowed for this call; Paint sets its own for the replay.
    FMetaGraphic->SetCanvas(nullptr);
}

void TZerf2PagePainter::Paint(TZerf2CustomCanvas* canvas, const TZerf2Region* rgPaint) {
    if (!FMetaGraphic || !canvas)
        return;
    canvas->TransformStore();
    canvas->SetBkMode(1); // transparent
    canvas->SetTransform(FScale, FRotateAngle, FDXY);
    // Gives combined transforms a base even when no transform record was played before them.
    FMetaGraphic->oldTransform = {FDXY, FRotateAngle, FScale};
    FMetaGraphic->SetCanvas(canvas);
    FMetaGraphic->Play(rgPaint);
    FMetaGraphic->SetCanvas(nullptr);
    canvas->TransformRestore();
}

bool TZerf2PagePainter::CreateRegionByElements(const TZerf2CustomCanvas* canvas,
                                               const std::vector<TZerf2BasicGraph*>& elements,
                                               TZerf2Region& region) {
    // Cleared before any return, so a false result comes with an empty region.
    region.Rects.clear();
    if (elements.empty())
        return false;
    TZerf2Scaler scaler = CreateScaler(canvas);
    UpdateFieldsCorrect();
    TPaintParams params;
    params.MetaGraphic = FMetaGraphic.get();
    params.Scaler = &scaler;
    bool any = false;
    for (TZerf2BasicGraph* node : elements) {
        auto* element = dynamic_cast<TZerf2GraphicElement*>(node);
        if (!element)
            continue;
        TPoints points;
        element->GetPoints(params, true, points, true);
        if (points.empty())
            continue;
        if (auto* c = dynamic_cast<TCorrectPositionElement*>(
                element->ID() ? FCorrectPositions.ItemByID(element->ID()) : nullptr)) {
            const auto high = static_cast<int32_t>(points.size()) - 1;
            // Repeats the correction on the outline: relative to the old position, scaled, then
            // moved to the new one. With an old position of (100, 100), a correction that halves
            // the width and a new position of (300, 100), the point (150, 100) becomes (50, 0),
            // then (25, 0), then (325, 100).
            MovePoints(points, high, {-c->OrgPosition.X, -c->OrgPosition.Y});
            points = TZerf2Scaler(c->ScaleWidth, c->ScaleHeight).LogToPix(points);
            MovePoints(points, high, c->NewPosition);
        }
        // Rotation is done in logical units before scaling, since unequal scales would otherwise
        // distort the turn. FDXY is added after the conversion because it is in device pixels.
        if (FRotateAngle != 0)
            RotatePoints(points, static_cast<int32_t>(points.size()) - 1, FRotatePoint,
                         FRotateAngle);
        points = scaler.LogToPix(points);
        MovePoints(points, static_cast<int32_t>(points.size()) - 1, FDXY);
        region.Rects.push_back(PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1));
        any = true;
    }
    return any;
}

TPoints TZerf2PagePainter::pagePoints() {
    TPoints points;
    if (FPageDefinition) {
        TPaintParams params;
        FPageDefinition->GetPoints(params, true, points, false);
    }
    return points;
}

TRect TZerf2PagePainter::GetRect(const TZerf2CustomCanvas* canvas, TScaleXY scale) {
    TPoints points = pagePoints();
    if (points.empty())
        return {};
    const auto high = static_cast<int32_t>(points.size()) - 1;
    // Bounds are taken after the rotation: a page of 2100 by 2970 turned by 900, a quarter turn,
    // gives 2970 by 2100. The scale is the one passed in, not FScale.
    if (FRotateAngle % 3600 != 0)
        RotatePoints(points, high, FRotatePoint, FRotateAngle);
    return TZerf2Scaler(scale.scaleX, scale.scaleY, canvas)
        .LogToPix(PointsBoundsRect(points, high));
}

TRect TZerf2PagePainter::GetRectLog(bool transform) {
    TPoints points = pagePoints();
    if (points.empty())
        return {};
    const auto high = static_cast<int32_t>(points.size()) - 1;
    if (transform && FRotateAngle % 3600 != 0)
        RotatePoints(points, high, FRotatePoint, FRotateAngle);
    return PointsBoundsRect(points, high);
}

} // namespace vimo::zerf2
