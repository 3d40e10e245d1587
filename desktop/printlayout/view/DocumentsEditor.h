#pragma once

// The document view with in-place editing: the field under the pointer is framed, a click
// opens an editor over the field, and what was typed becomes the field's value (text, numbers
// with their separators, dates, yes/no marks); the host recomputes through events and only the
// elements of changed fields are repainted.

#include "desktop/printlayout/Zerf2Types.h"
#include "desktop/printlayout/view/DocumentViewer.h"

#include <QPointer>

namespace vimo {
class TFormula;
class TDateAnalyze;
} // namespace vimo

namespace vimo::zerf2 {

class TZerf2FieldDefinition;
class TZerf2CustomFieldData;
class TZerf2FormulDefinition;
class TZerf2Formuls;
class TZerf2VCLCustomEdit;

class TZerf2VCLCustomDocumentsEditor : public TZerf2VCLCustomDocumentViewer {
public:
    explicit TZerf2VCLCustomDocumentsEditor(QWidget* parent = nullptr);
    ~TZerf2VCLCustomDocumentsEditor() override;

    // The open in-place editor, null when none.
    TZerf2VCLCustomEdit* Editor() const { return FEditor; }
    bool EditorEnable() const noexcept { return FEditorEnable; }
    // Off stores and closes the open edit.
    void SetEditorEnable(bool on);
    // Numbers are typed with the system's decimal separator instead of the field's.
    bool EditingSystemSettings = false;
    // The system's decimal separator (the desktop's locale unless set).
    char16_t SystemDecimalChar;

    virtual bool OpenEdit(TZerf2VCLCustomPagePanel* panel, TZerf2FieldDefinition* field,
                          bool byMouse);
    virtual bool OpenEditQuery(TZerf2VCLCustomPagePanel* panel, TZerf2CustomFieldData* value,
                               bool byMouse);
    virtual bool CloseQueryEdit();
    // Stores and closes the open edit; true.
    virtual bool CloseEdit();
    virtual void UpdateEditorPosition(TZerf2VCLCustomPagePanel* panel);
    virtual void UpdateControlForEdit();
    // The editor takes the field's value again.
    void UpdateEditorValue();
    void RepaintModifiedElements() override;
    void UpdatePanelsPosition() override;

    std::function<void(TZerf2VCLCustomPagePanel*, TZerf2FieldDefinition*)> OnEditOpen;
    std::function<void(TZerf2VCLCustomPagePanel*, TZerf2FieldDefinition*)> OnEditClose;
    std::function<void(TZerf2VCLCustomPagePanel*, TZerf2CustomFieldData*, bool& canOpen)>
        OnEditOpenQuery;
    std::function<void(TZerf2VCLCustomPagePanel*, TZerf2FieldDefinition*, bool& canClose)>
        OnEditCloseQuery;
    std::function<void(TZerf2FieldDefinition*& field)> OnGetNextEdit;
    std::function<void(const std::vector<TZerf2BasicGraph*>& elements)> OnElementsUpdate;
    std::function<void(TZerf2CustomFieldData* value, QWidget*& control)> OnGetControl;
    std::function<void(TZerf2CustomFieldData* value, TZerf2Formuls* formuls)> OnCalculate;
    std::function<void(TZerf2CustomFieldData* value, TZerf2FormulDefinition*& formul,
                       int32_t& pageID)>
        OnGetSubfieldFormul;

protected:
    void MouseClick(QPoint clickPoint, bool& used) override;
    void ViewMouseMove(QMouseEvent* event, QPoint point) override;
    void PanelGone(TZerf2VCLCustomPagePanel* panel) override;
    void leaveEvent(QEvent* event) override;
    // Places an editor over a logical rectangle of a panel, widened on every side by
    // EditorFrameWidth pixels (its bevels and border).
    void PlaceEditor(TZerf2VCLCustomPagePanel* panel, const TRect& rect, bool autoSize);
    // Two pixels of bevel outside and inside, and the border.
    int32_t EditorFrameWidth = 5;
    TZerf2FieldDefinition* EditFieldDef() const noexcept { return FEditFieldDef; }
    TZerf2VCLCustomPagePanel* EditPagePanel() const noexcept { return FEditPagePanel; }
    // For editors of descendants: the field being edited (one engine reference held) and the
    // open editor (owned by the panel it lies on).
    void SetEditFieldDef(TZerf2FieldDefinition* field) { setEditField(field); }
    void SetEditor(TZerf2VCLCustomEdit* editor);
    void SetEditPagePanel(TZerf2VCLCustomPagePanel* panel) { FEditPagePanel = panel; }

private:
    void applyEditorValue();
    void editorChange();
    void setEditField(TZerf2FieldDefinition* field);
    // Shows or clears the mouse frames of a panel's field rectangles; the changed ones repaint.
    void updateFrames(TZerf2VCLCustomPagePanel* panel, const std::vector<TZerf2BasicGraph*>& under);

    QPointer<QWidget> FControlForEditor;
    std::unique_ptr<TDateAnalyze> FDateAnalyze;
    TZerf2FieldDefinition* FEditFieldDef = nullptr;
    QPointer<TZerf2VCLCustomEdit> FEditor;
    bool FEditorEnable = true;
    TZerf2VCLCustomPagePanel* FEditPagePanel = nullptr;
    std::unique_ptr<TFormula> FFormula;
};

class TZerf2VCLDocumentsEditor : public TZerf2VCLCustomDocumentsEditor {
public:
    using TZerf2VCLCustomDocumentsEditor::TZerf2VCLCustomDocumentsEditor;
};

} // namespace vimo::zerf2
