#pragma once

// The drawing of the correction window: the form's pages, the field being corrected under a
// blinking marker (green while it keeps its designed place, blue once it was moved or resized),
// and every corrected field of the set as an aqua dashed rectangle at its new place.

#include "desktop/printlayout/Zerf2GraphicElements.h"
#include "desktop/printlayout/view/DocumentsEditor.h"

#include <memory>
#include <string>

namespace vimo::widgets {
class TTickTimer;
}

namespace vimo::zerf2 {

class TZerf2CustomFieldCorrect;
class TZerf2CustomFieldsCorrect;

// Marks a corrected field at its new place. Made by the position editor inside the private
// copy of a definition, never stored.
class TZerf2CorrectFieldRectangle : public TZerf2FieldRectangle {
public:
    // A rectangle of the design's field-rectangle kind with a new ID of the design, for the
    // field of that symbol.
    static TZerf2CorrectFieldRectangle* New(TZerf2FormulDesign& design,
                                            const std::u16string& fieldSymbol);
    using TZerf2FieldRectangle::TZerf2FieldRectangle;

    // The field the rectangle marks.
    const std::u16string& CorrectedField() const noexcept { return FCorrectedField; }
    // Its four corners become those of the rectangle.
    void SetRect(const TRect& rect);
    void Paint(TPaintParams& params) override;

private:
    std::u16string FCorrectedField;
};

class TZerf2VCLCustomFieldsCorrectPositionEditor : public TZerf2VCLCustomDocumentsEditor {
public:
    explicit TZerf2VCLCustomFieldsCorrectPositionEditor(QWidget* parent = nullptr);
    ~TZerf2VCLCustomFieldsCorrectPositionEditor() override;

    // The field being corrected and the panel of its page (none while no field is open).
    TZerf2FieldDefinition* EditField() const noexcept { return FEditField; }
    TZerf2VCLCustomPagePanel* EditPanel() const noexcept { return FEditPanel; }
    // The set being edited; one reference held.
    TZerf2CustomFieldsCorrect* FieldsCorrect() const noexcept { return FFieldsCorrect; }
    void SetFieldsCorrect(TZerf2CustomFieldsCorrect* set);
    // The set's correction of the field being corrected; with create one is added (all 0)
    // when there is none.
    TZerf2CustomFieldCorrect* GetFieldCorrect(bool create);
    // Makes the correction rectangles of the drawing match the set.
    void UpdateFieldsCorrect();

    bool OpenEdit(TZerf2VCLCustomPagePanel* panel, TZerf2FieldDefinition* field,
                  bool byMouse) override;
    bool CloseEdit() override;
    void UpdateEditorPosition(TZerf2VCLCustomPagePanel* panel) override;
    void UpdatePanels() override;

    // The marker's blinking: every second (on the tick clock) the marker swaps green and lime,
    // or blue and aqua.
    void BlinkTimerTick();
    bool Blinking() const;

protected:
    void StartBlink();
    void StopBlink();
    void PanelGone(TZerf2VCLCustomPagePanel* panel) override;
    // A click on a corrected field's new place opens that field too.
    void MouseClick(QPoint clickPoint, bool& used) override;

private:
    // Every correction rectangle of a design's pages and figures.
    static std::vector<TZerf2CorrectFieldRectangle*> correctRectangles(TZerf2FormulDesign& design);

    std::unique_ptr<widgets::TTickTimer> FBlinkTimer;
    TZerf2FieldDefinition* FEditField = nullptr;
    TZerf2VCLCustomPagePanel* FEditPanel = nullptr;
    TZerf2CustomFieldsCorrect* FFieldsCorrect = nullptr;
};

class TZerf2VCLFieldsCorrectPositionEditor : public TZerf2VCLCustomFieldsCorrectPositionEditor {
public:
    using TZerf2VCLCustomFieldsCorrectPositionEditor::TZerf2VCLCustomFieldsCorrectPositionEditor;
};

} // namespace vimo::zerf2
