/*
 * Marks on a form's pages where corrected fields will stand and keeps one chosen field under a
 * blinking marker. OpenEdit lets the base class place the marker, records field and panel, and
 * then UpdateEditorPosition moves it to the field's correction, or to its designed place when the
 * set holds none. UpdateFieldsCorrect copies the set into dashed rectangles inside the form
 * definitions; it runs after the panels are updated and when editing closes. The set is shared by
 * reference count, while the rectangles belong to the figures they are added to.
 */
#include "desktop/printlayout/dialog/window/FieldsCorrectPositionEditor.h"

#include "desktop/printlayout/Zerf2Canvas.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/view/FieldEditors.h"
#include "desktop/printlayout/view/PagePanel.h"

#include "desktop/widgets/TickTimer.h"

#include <algorithm>

namespace vimo::zerf2 {

namespace {

// Two pairs: lime and green for a field at its designed place, aqua and blue for one that was
// changed. BlinkTimerTick compares against these exact values, so a marker colour outside the four
// stops the swapping.
const QColor kLime{0, 255, 0};
const QColor kGreen{0, 128, 0};
const QColor kAqua{0, 255, 255};
const QColor kBlue{0, 0, 255};
// The aqua of the drawing's colours (blue, green, red from the high byte down).
constexpr TColor kAquaColor = 0xFFFF00;

void setMarkerColour(TZerf2VCLCustomEdit& marker, const QColor& colour) {
    marker.PageColor = colour;
    marker.SetColorEdit(colour);
    marker.update();
}

} // namespace

// ---- the correction rectangle

TZerf2CorrectFieldRectangle* TZerf2CorrectFieldRectangle::New(TZerf2FormulDesign& design,
                                                              const std::u16string& fieldSymbol) {
    // Gives null when the kind is not registered; UpdateFieldsCorrect then leaves that correction
    // undrawn.
    const TZerf2Class* kind = GraphicClassesRegister().ClassByKeyName(u"FRC");
    if (!kind)
        return nullptr;
    auto* rect = new TZerf2CorrectFieldRectangle(*kind, false);
    rect->SetFormulDesign(&design);
    rect->SetID(design.NewID());
    rect->FCorrectedField = fieldSymbol;
    rect->SetState(0);
    rect->Include(bgs_noSave);
    return rect;
}

// The corners go in as one parameter of four integers in the order left, top, right, bottom: a
// place from 100,200 to 500,260 is stored as 100, 200, 500, 260.
void TZerf2CorrectFieldRectangle::SetRect(const TRect& rect) {
    TVariants values;
    for (int32_t v : {rect.Left, rect.Top, rect.Right, rect.Bottom})
        values.push_back(TVariant::Integer(v));
    AddParamValues(u"R", values);
}

void TZerf2CorrectFieldRectangle::Paint(TPaintParams& params) {
    // While the mouse frame is visible the inherited drawing is used, and the dashed outline below
    // is skipped.
    if (VisibleMouseFrame()) {
        TZerf2FieldRectangle::Paint(params);
        return;
    }
    TZerf2MetaGraphic* meta = params.MetaGraphic;
    if (!meta || !CheckPaint(params))
        return;
    TPoints points;
    GetPoints(params, true, points, false);
    if (points.empty())
        return;
    // Dashed aqua, two device pixels at any zoom. The inside stays clear so that what lies
    // under the new place remains readable.
    const int32_t width = params.Scaler ? params.Scaler->PixToLog(TPoint{2, 0}).X : 2;
    meta->UseBrush({BS_NULL, kAquaColor, 0});
    meta->UsePen({PS_DASH, {width, width}, kAquaColor});
    meta->UseROP(5);
    meta->Polygon(points);
    meta->Polygon(points);
    meta->UseROP(6);
}

// ---- the position editor

TZerf2VCLCustomFieldsCorrectPositionEditor::TZerf2VCLCustomFieldsCorrectPositionEditor(
    QWidget* parent)
    : TZerf2VCLCustomDocumentsEditor(parent) {
    // The marker shows where the field is, with nothing around it.
    EditorFrameWidth = 0;
}

// The timer goes first because its callback holds this object; the set's reference is released
// after it.
TZerf2VCLCustomFieldsCorrectPositionEditor::~TZerf2VCLCustomFieldsCorrectPositionEditor() {
    FBlinkTimer.reset();
    SetFieldsCorrect(nullptr);
}

// The new set is referenced before the old one is released, so a set kept alive only through the
// old one survives the change. The drawing is not touched here: the rectangles follow at the next
// UpdateFieldsCorrect.
void TZerf2VCLCustomFieldsCorrectPositionEditor::SetFieldsCorrect(TZerf2CustomFieldsCorrect* set) {
    if (set == FFieldsCorrect)
        return;
    if (set)
        Zerf2AddRef(set);
    if (FFieldsCorrect)
        Zerf2ReleaseRef(FFieldsCorrect, true);
    FFieldsCorrect = set;
}

// Needs both a set and an open field, otherwise the result is null even with create. The pointer
// belongs to the set, so callers must not delete it.
TZerf2CustomFieldCorrect* TZerf2VCLCustomFieldsCorrectPositionEditor::GetFieldCorrect(bool create) {
    if (!FFieldsCorrect || !FEditField)
        return nullptr;
    TZerf2CustomFieldCorrect* c = FFieldsCorrect->FieldCorrectByFieldSymbol(FEditField->Symbol());
    if (c || !create)
        return c;
    c = new TZerf2CustomFieldCorrect;
    c->FieldSymbol = FEditField->Symbol();
    // A negative index means that the set did not take the correction, so it is still owned here
    // and has to be deleted.
    if (FFieldsCorrect->Add(c) < 0) {
        delete c;
        return nullptr;
    }
    return c;
}

// Looks only at the direct elements of each page and figure, not deeper. The result is a separate
// list, so the caller can remove elements without upsetting the index loops here.
std::vector<TZerf2CorrectFieldRectangle*>
TZerf2VCLCustomFieldsCorrectPositionEditor::correctRectangles(TZerf2FormulDesign& design) {
    std::vector<TZerf2CorrectFieldRectangle*> found;
    for (TZerf2BasicGraphList* list : {&design.Pages(), &design.Figures()})
        for (int32_t i = 0; i < list->Count(); ++i) {
            TZerf2BasicGraph* figure = list->GetItems(i);
            for (int32_t k = 0; k < figure->ElementCount(); ++k)
                if (auto* r = dynamic_cast<TZerf2CorrectFieldRectangle*>(figure->GetElements(k)))
                    found.push_back(r);
        }
    return found;
}

// Works in two passes for each definition: first surplus rectangles go, then each corrected field
// gets its rectangle moved or added. If the set corrects A and B while B and C are drawn, C is
// removed, B is moved and A is added. Running it again adds no second rectangle for a field.
// Without a set only the removal pass is done.
void TZerf2VCLCustomFieldsCorrectPositionEditor::UpdateFieldsCorrect() {
    if (!Formuls())
        return;
    TZerf2Formuls& forms = Formuls()->Formuls();
    for (int32_t d = 0; d < forms.DefinitionCount(); ++d) {
        TZerf2FormulDesign* design = forms.Definitions(d)->Graphics();
        if (!design || !design->FieldsDef())
            continue;
        // Rectangles of fields the set no longer corrects go (freed by their figure).
        std::vector<TZerf2CorrectFieldRectangle*> shown;
        // A rectangle that was removed must not be used again; one without a parent, or whose
        // parent refuses the removal, stays listed as shown.
        for (TZerf2CorrectFieldRectangle* r : correctRectangles(*design)) {
            const bool corrected =
                FFieldsCorrect && FFieldsCorrect->FieldCorrectByFieldSymbol(r->CorrectedField());
            TZerf2BasicGraph* parent = corrected ? nullptr : r->GetParentElement();
            if (!parent || !parent->ElementRemove(r))
                shown.push_back(r);
        }
        if (!FFieldsCorrect)
            continue;
        TZerf2DataFieldList& fields = design->FieldsDef()->Fields();
        for (int32_t f = 0; f < fields.Count(); ++f) {
            auto* field = static_cast<TZerf2FieldDefinition*>(fields.GetItems(f));
            const TZerf2CustomFieldCorrect* c =
                FFieldsCorrect->FieldCorrectByFieldSymbol(field->Symbol());
            if (!c)
                continue;
            // Matching is by field symbol, the same key that the set uses, so an existing
            // rectangle is reused instead of a second being laid over it.
            auto it = std::find_if(shown.begin(), shown.end(),
                                   [&](auto* r) { return r->CorrectedField() == field->Symbol(); });
            if (it != shown.end()) {
                (*it)->SetState(0);
                (*it)->Include(bgs_noSave);
                (*it)->SetRect(c->Rect);
                continue;
            }
            // A new rectangle goes where the field's last element is drawn.
            TZerf2BasicGraph* parent = nullptr;
            for (int32_t id : field->GraphicIDs())
                if (TZerf2BasicGraph* e = design->GraphicElementByID(id))
                    if (TZerf2BasicGraph* p = e->GetParentElement())
                        parent = p;
            // Only a figure can take the rectangle. When the field has no element with a parent,
            // or that parent is of another kind, the correction stays in the set but is not drawn.
            auto* figure = dynamic_cast<TZerf2FigureDefinition*>(parent);
            if (!figure)
                continue;
            if (TZerf2CorrectFieldRectangle* r =
                    TZerf2CorrectFieldRectangle::New(*design, field->Symbol())) {
                r->SetRect(c->Rect);
                figure->Elements().Add(r);
            }
        }
    }
}

bool TZerf2VCLCustomFieldsCorrectPositionEditor::OpenEdit(TZerf2VCLCustomPagePanel* panel,
                                                          TZerf2FieldDefinition* field,
                                                          bool byMouse) {
    // The open event is raised once, after the field is recorded here.
    auto onOpen = std::move(OnEditOpen);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly to keep
    // the base call from raising the event.
    OnEditOpen = nullptr;
    const bool opened = TZerf2VCLCustomDocumentsEditor::OpenEdit(panel, field, byMouse);
    OnEditOpen = std::move(onOpen);
    // A failed opening also forgets the field that was recorded before.
    if (!opened) {
        FEditField = nullptr;
        FEditPanel = nullptr;
        return false;
    }
    if (TZerf2VCLCustomEdit* marker = Editor()) {
        StartBlink();
        setMarkerColour(*marker, kLime);
    }
    // Without a panel the base took the first one showing the field.
    panel = EditPagePanel();
    FEditField = field;
    FEditPanel = panel;
    UpdateEditorPosition(panel);
    if (OnEditOpen)
        OnEditOpen(panel, field);
    return true;
}

// The field is forgotten first, so GetFieldCorrect returns null from here on. The rectangles are
// matched to the set after the base has closed, and the repaint comes last so that it shows them.
bool TZerf2VCLCustomFieldsCorrectPositionEditor::CloseEdit() {
    FEditField = nullptr;
    FEditPanel = nullptr;
    StopBlink();
    TZerf2VCLCustomDocumentsEditor::CloseEdit();
    UpdateFieldsCorrect();
    RepaintAll();
    return true;
}

void TZerf2VCLCustomFieldsCorrectPositionEditor::UpdateEditorPosition(
    TZerf2VCLCustomPagePanel* panel) {
    TZerf2VCLCustomEdit* marker = Editor();
    if (!marker)
        return;
    // Without a panel, the one the marker already sits on is used.
    if (!panel)
        panel = dynamic_cast<TZerf2VCLCustomPagePanel*>(marker->parentWidget());
    TZerf2FieldDefinition* field = EditFieldDef();
    if (!panel || !field)
        return;
    // A marker, not an input.
    marker->setEnabled(false);
    TPoints points;
    bool fieldRect = false;
    // Stays all zero when the panel finds no points for the field.
    TRect designed{};
    if (panel->FindPointsForDataField(*field, points, false, fieldRect) && !points.empty())
        designed = PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1);
    const TZerf2CustomFieldCorrect* c =
        FFieldsCorrect ? FFieldsCorrect->FieldCorrectByFieldSymbol(field->Symbol()) : nullptr;
    // A correction equal to the designed place counts as unchanged. With a design of 100,200 to
    // 500,260, the same correction gives lime, and one with left 120 gives aqua. Each call also
    // restarts the blinking from the brighter colour.
    const TRect place = c ? c->Rect : designed;
    setMarkerColour(*marker, place == designed ? kLime : kAqua);
    TRect r = place;
    // The angle is in tenths of a degree, so whole turns need no rotation. Otherwise the corners
    // are turned about the origin and their bounding box is taken: at 900 a place 400 wide and 60
    // high becomes 60 wide and 400 high. The 3 is the index of the last corner, not a count.
    if (panel->RotateAngle() % 3600 != 0) {
        TPoints corners{{place.Left, place.Top},
                        {place.Right, place.Top},
                        {place.Right, place.Bottom},
                        {place.Left, place.Bottom}};
        RotatePoints(corners, 3, TPoint{0, 0}, panel->RotateAngle());
        r = PointsBoundsRect(corners, 3);
    }
    // The marker takes the size of the new place, not that of the field's text.
    PlaceEditor(panel, r, false);
}

void TZerf2VCLCustomFieldsCorrectPositionEditor::UpdatePanels() {
    TZerf2VCLCustomDocumentsEditor::UpdatePanels();
    UpdateFieldsCorrect();
}

// Correction rectangles are tried before the base handling, so they win over whatever lies beneath
// them. If the field is unknown or the current edit may not be closed, the search goes on and the
// click finally reaches the base.
void TZerf2VCLCustomFieldsCorrectPositionEditor::MouseClick(QPoint clickPoint, bool& used) {
    TZerf2VCLCustomPagePanel* panel = PanelAtPoint(clickPoint);
    TZerf2DataFieldsDefinitions* fields = panel ? panel->DataFieldsDefinitions() : nullptr;
    if (fields && EditorEnable()) {
        const QPoint local = panel->mapFrom(viewport(), clickPoint);
        std::vector<TZerf2BasicGraph*> under;
        panel->GetElementsByPoint(TPoint{local.x(), local.y()}, under, true);
        for (TZerf2BasicGraph* e : under)
            if (auto* r = dynamic_cast<TZerf2CorrectFieldRectangle*>(e))
                if (TZerf2FieldDefinition* field = fields->FieldBySymbol(r->CorrectedField());
                    field && CloseQueryEdit()) {
                    used = true;
                    OpenEdit(panel, field, true);
                    return;
                }
    }
    TZerf2VCLCustomDocumentsEditor::MouseClick(clickPoint, used);
}

// Drops the pointer so that it does not outlive the panel; the field itself stays recorded.
void TZerf2VCLCustomFieldsCorrectPositionEditor::PanelGone(TZerf2VCLCustomPagePanel* panel) {
    TZerf2VCLCustomDocumentsEditor::PanelGone(panel);
    if (FEditPanel == panel)
        FEditPanel = nullptr;
}

// The timer is made at the first opening and reused afterwards; StopBlink only halts it.
void TZerf2VCLCustomFieldsCorrectPositionEditor::StartBlink() {
    if (!FBlinkTimer) {
        FBlinkTimer = std::make_unique<widgets::TTickTimer>(1000);
        FBlinkTimer->OnTimer = [this] { BlinkTimerTick(); };
    }
    FBlinkTimer->Start();
}

void TZerf2VCLCustomFieldsCorrectPositionEditor::StopBlink() {
    if (FBlinkTimer)
        FBlinkTimer->Stop();
}

bool TZerf2VCLCustomFieldsCorrectPositionEditor::Blinking() const {
    return FBlinkTimer && FBlinkTimer->Enabled();
}

// The marker's own colour is the blink phase, with no separate flag. After UpdateEditorPosition
// sets aqua, the next ticks give blue, aqua, blue.
void TZerf2VCLCustomFieldsCorrectPositionEditor::BlinkTimerTick() {
    TZerf2VCLCustomEdit* marker = Editor();
    if (!marker)
        return;
    const QColor now = marker->PageColor;
    if (now == kGreen)
        setMarkerColour(*marker, kLime);
    else if (now == kLime)
        setMarkerColour(*marker, kGreen);
    else if (now == kBlue)
        setMarkerColour(*marker, kAqua);
    else if (now == kAqua)
        setMarkerColour(*marker, kBlue);
}

} // namespace vimo::zerf2
