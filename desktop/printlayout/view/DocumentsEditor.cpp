/*
 * Opens, positions, reads back and closes a single editor widget laid over a document field. A
 * click goes from MouseClick through CloseQueryEdit to OpenEdit, which closes the previous edit,
 * finds or makes the field's value and builds a check box or text editor for it. applyEditorValue
 * parses the text into the stored value, lets the host recalculate and repaints what was marked
 * modified. FEditor, FEditFieldDef and FEditPagePanel together describe the current edit, and
 * storing needs all three, so CloseEdit stores before it clears the field and the editor. Hover
 * frames are kept separately, as temporary texts on the design's field rectangles.
 */
#include "desktop/printlayout/view/DocumentsEditor.h"

#include "base/text/TextConverters.h"
#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicElements.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/Zerf2TextElements.h"
#include "desktop/printlayout/view/FieldEditors.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <QLocale>
#include <QMouseEvent>

#include <algorithm>
#include <set>

namespace vimo::zerf2 {

namespace {

std::u16string without(std::u16string text, const std::u16string& what) {
    // An empty pattern is found at every position and erases nothing, so without this exit the
    // loop would never end.
    if (what.empty())
        return text;
    // The search resumes at the erased position, not after it, so adjacent occurrences go too: "1
    // 234" without " " gives "1234".
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

std::u16string replaced(std::u16string text, char16_t from, char16_t to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

TZerf2CustomFieldData* valueOf(TZerf2FormulData& doc, const std::u16string& symbol) {
    return doc.Values().ItemBySymbol(symbol);
}

// The field's value in the document; a field the document holds no value for makes its empty
// value there, as reading the document does for every field, so that an empty field can be
// edited. Null for a field that makes no value of its own.
TZerf2CustomFieldData* valueToEdit(TZerf2FormulData& doc, TZerf2FieldDefinition* field) {
    if (!field)
        return nullptr;
    if (TZerf2CustomFieldData* value = valueOf(doc, field->Symbol()))
        return value;
    // Only a TZerf2FieldDef can create a value; other definitions end up with null, which
    // OpenEditQuery refuses.
    auto* typed = dynamic_cast<TZerf2FieldDef*>(field);
    TZerf2Data* made = typed ? typed->CreateDataField(&doc) : nullptr;
    // The new value has to join the document's values, because applyEditorValue later looks it up
    // again by symbol.
    if (made)
        doc.Values().Add(made);
    return made;
}

} // namespace

TZerf2VCLCustomDocumentsEditor::TZerf2VCLCustomDocumentsEditor(QWidget* parent)
    : TZerf2VCLCustomDocumentViewer(parent), FDateAnalyze(std::make_unique<TDateAnalyze>()),
      FFormula(std::make_unique<TFormula>()) {
    // Only the first character of the locale's separator is kept, with a dot when the locale gives
    // none.
    const QString point = QLocale().decimalPoint();
    SystemDecimalChar = point.isEmpty() ? u'.' : static_cast<char16_t>(point[0].unicode());
}

// Gives back the reference held on the edited field. CloseEdit is not called here, so pending text
// is not stored and OnEditClose does not run.
TZerf2VCLCustomDocumentsEditor::~TZerf2VCLCustomDocumentsEditor() {
    setEditField(nullptr);
}

// Takes the new reference before dropping the old one, so setting the same field again cannot
// release it in between. Null just releases the current field.
void TZerf2VCLCustomDocumentsEditor::setEditField(TZerf2FieldDefinition* field) {
    if (field)
        Zerf2AddRef(field);
    if (FEditFieldDef)
        Zerf2ReleaseRef(FEditFieldDef, true);
    FEditFieldDef = field;
}

// Only the pointer changes: the previous editor is neither closed nor freed, and the callbacks
// that OpenEdit binds are not set on the new one.
void TZerf2VCLCustomDocumentsEditor::SetEditor(TZerf2VCLCustomEdit* editor) {
    FEditor = editor;
}

// CloseEdit is virtual, so an override may refuse by returning false; editing then stays enabled,
// because an edit is still open.
void TZerf2VCLCustomDocumentsEditor::SetEditorEnable(bool on) {
    FEditorEnable = on;
    if (!on && !CloseEdit())
        FEditorEnable = true;
}

// Refuses without asking the host when editing is off or when the panel or value is null. With no
// handler the answer is yes.
bool TZerf2VCLCustomDocumentsEditor::OpenEditQuery(TZerf2VCLCustomPagePanel* panel,
                                                   TZerf2CustomFieldData* value, bool) {
    if (!FEditorEnable || !panel || !value)
        return false;
    bool canOpen = true;
    if (OnEditOpenQuery)
        OnEditOpenQuery(panel, value, canOpen);
    return canOpen;
}

// Asks the host whether the current edit may end; with no editor, no field or no handler the
// answer is yes. OpenEdit and CloseEdit do not ask, so a caller that wants the host's consent
// calls this first, as MouseClick does.
bool TZerf2VCLCustomDocumentsEditor::CloseQueryEdit() {
    bool canClose = true;
    if (FEditor && FEditFieldDef && OnEditCloseQuery)
        OnEditCloseQuery(dynamic_cast<TZerf2VCLCustomPagePanel*>(FEditor->parentWidget()),
                         FEditFieldDef, canClose);
    return canClose;
}

// Returns true only if an editor is up at the end. A null panel means the field is looked up among
// the shown pages. The previous edit is stored and closed before the new place is checked, so it
// is gone even when the new one is then refused.
bool TZerf2VCLCustomDocumentsEditor::OpenEdit(TZerf2VCLCustomPagePanel* panel,
                                              TZerf2FieldDefinition* field, bool byMouse) {
    if (!FEditorEnable || !field)
        return false;
    if (!panel) {
        // The first panel showing a page that holds one of the field's elements.
        TZerf2FormulDesign* design = field->FormulDesign();
        for (int32_t id : field->GraphicIDs()) {
            TZerf2BasicGraph* e = design ? design->GraphicElementByID(id) : nullptr;
            auto* page = e ? dynamic_cast<TZerf2PageDefinition*>(e->GetParentElement()) : nullptr;
            // Both the page ID and the design have to match, so a page with the same ID in another
            // design is not taken.
            for (int32_t i = 0; page && i < PagePanelsCount() && !panel; ++i)
                if (PagePanels(i)->PageDefID() == page->ID() &&
                    PagePanels(i)->GraphicsDefs() == design)
                    panel = PagePanels(i);
            if (panel)
                break;
        }
    }
    if (!CloseEdit())
        return false;
    FEditPagePanel = nullptr;
    TRect rect{};
    bool fieldRect = false;
    // This only tests that the field has a place on the panel; the rectangle itself is computed
    // again in UpdateEditorPosition.
    if (!panel || !panel->FindEditorRect(*field, rect, fieldRect))
        return false;
    setEditField(field);
    FEditPagePanel = panel;
    TZerf2FormulData* doc =
        Formuls() ? Formuls()->Formuls().DocumentByID(panel->FormulDataID()) : nullptr;
    if (!doc)
        return false;

    // A yes/no field keeps its mark inside the value of its main field, so the main field's value
    // is the one fetched, or made, and put to the query.
    auto* yesNo = dynamic_cast<TZerf2BooleanFieldDefinition*>(field);
    TZerf2FieldDef* main = yesNo ? yesNo->GetMainField() : nullptr;
    TZerf2CustomFieldData* value = valueToEdit(*doc, yesNo ? main : field);
    if (!OpenEditQuery(panel, value, byMouse))
        return false;

    TZerf2FormulDesign* design = panel->GraphicsDefs();
    auto graphicOf = [&](int32_t id) { return design ? design->GraphicElementByID(id) : nullptr; };
    // FEditor is set here because UpdateEditorPosition and PlaceEditor work on it. The widget
    // stays hidden until PlaceEditor has given it a geometry.
    auto bind = [&](TZerf2VCLCustomEdit* editor) {
        FEditor = editor;
        editor->hide();
        editor->OnChange = [this] { editorChange(); };
        editor->OnSpecialKeyDown = [](int, bool&) {};
        editor->SetVisibleLayersSymbols(VisibleLayersSymbols());
    };
    if (yesNo) {
        auto* box = new TZerf2VCLCheckBoxEdit(panel);
        bind(box);
        // Sub-values sit one place above the sub-field index, since 0 addresses the value as a
        // whole: index 2 reads value 3. applyEditorValue writes with the same shift.
        if (value && main)
            box->SetText(value->GetValue(main->IndexOfSubField(field->ID()) + 1).AsString());
        for (int32_t id : field->GraphicIDs())
            if (auto* draw = dynamic_cast<TZerf2Draw*>(graphicOf(id)))
                box->AddDrawElement(draw);
        box->Update();
        UpdateEditorPosition(panel);
        box->setFocus(Qt::OtherFocusReason);
        // The click that opened the box also counts as a click on it; opening by other means
        // leaves the mark as it was.
        if (byMouse)
            box->ClickState();
    } else {
        TZerf2GraphicElement* text = nullptr;
        // The first text element among the field's graphics is the one the editor works with.
        // Without one, or for a field that is neither text, date nor numeric, no editor is made.
        for (int32_t id : field->GraphicIDs())
            if (auto* t = dynamic_cast<TZerf2TextElement*>(graphicOf(id))) {
                text = t;
                break;
            }
        TZerf2VCLPrecisionEdit* edit = nullptr;
        if (text) {
            if (dynamic_cast<TZerf2StringFieldDefinition*>(field) ||
                dynamic_cast<TZerf2DateFieldDefinition*>(field))
                edit = new TZerf2VCLPrecisionEdit(panel);
            else if (dynamic_cast<TZerf2NumericFieldDefinition*>(field))
                edit = new TZerf2VCLFloatEdit(panel);
        }
        if (edit) {
            bind(edit);
            edit->SetTextElement(text);
            UpdateEditorPosition(panel);
            // The editor gets the value's formula, not its printed text, so an expression typed
            // earlier can be edited again.
            if (value)
                edit->SetText(value->GetFormula(0));
            int32_t caret = 0;
            if (byMouse) {
                // The pointer's screen position becomes a caret position through the editor's own
                // coordinates. This has to follow UpdateEditorPosition and SetText, as it depends
                // on the editor's place, scale and text.
                const QPoint at = edit->mapFromGlobal(QCursor::pos());
                caret = edit->CalcTextPositionFromPoint(edit->DPToLP(TPoint{at.x(), at.y()}));
            }
            edit->SetSelStart(caret);
            edit->setFocus(Qt::OtherFocusReason);
        }
    }

    if (OnGetSubfieldFormul) {
        TZerf2FormulDefinition* formul = nullptr;
        int32_t pageID = 0;
        OnGetSubfieldFormul(value, formul, pageID);
    }
    if (OnEditOpen)
        OnEditOpen(panel, field);
    if (OnGetControl && value) {
        QWidget* control = nullptr;
        OnGetControl(value, control);
        // Stored even when the handler supplies nothing, so a control from an earlier edit is not
        // shown beside this one.
        FControlForEditor = control;
        if (control) {
            // Moves the control under the editor's parent before it is shown, so it does not
            // appear at its old place first.
            UpdateControlForEdit();
            control->show();
        }
    }
    return FEditor != nullptr;
}

// A check box is stored at once on each change; typed text waits for CloseEdit, so half-typed
// numbers and dates are not parsed.
void TZerf2VCLCustomDocumentsEditor::editorChange() {
    if (dynamic_cast<TZerf2VCLCheckBoxEdit*>(FEditor.data()))
        applyEditorValue();
}

// Turns the editor's text into the field's value by the kinds of field and data, then recalculates
// and repaints. It does nothing if the editor, field, panel, document or stored value is gone.
void TZerf2VCLCustomDocumentsEditor::applyEditorValue() {
    if (!FEditFieldDef || !FEditor || !FEditPagePanel || !Formuls())
        return;
    TZerf2Formuls& formuls = Formuls()->Formuls();
    TZerf2FormulData* doc = formuls.DocumentByID(FEditPagePanel->FormulDataID());
    if (!doc)
        return;
    // Clears the marks of earlier edits, so that in this document only values changed by this edit
    // and its recalculation count as modified when repainting.
    for (int32_t i = 0; i < doc->Values().Count(); ++i)
        doc->Values().GetItems(i)->ClearModified();
    const std::u16string text = FEditor->Text();
    TZerf2CustomFieldData* stored = nullptr;

    if (dynamic_cast<TZerf2VCLCheckBoxEdit*>(FEditor.data())) {
        auto* yesNo = dynamic_cast<TZerf2BooleanFieldDefinition*>(FEditFieldDef);
        TZerf2FieldDef* main = yesNo ? yesNo->GetMainField() : nullptr;
        stored = main ? valueOf(*doc, main->Symbol()) : nullptr;
        if (!stored)
            return;
        stored->SetValue(main->IndexOfSubField(FEditFieldDef->ID()) + 1, TVariant::String(text));
    } else {
        stored = valueOf(*doc, FEditFieldDef->Symbol());
        if (!stored)
            return;
        auto* floatEdit = dynamic_cast<TZerf2VCLFloatEdit*>(FEditor.data());
        const bool stdEdit = floatEdit && floatEdit->StdEdit();
        // Keeps the typed text as the value's formula unless it reads as the printed text.
        auto keepFormula = [&](bool withStdEdit) {
            // The printed value's no-break spaces become plain ones, so an amount typed with
            // ordinary spaces compares equal. If the value prints as "1 234,50", typing just that
            // clears the formula, while "1000+234,5" is kept as one. This must run after SetValue,
            // since it compares with the new value's printed form. An editor in StdEdit mode keeps
            // its text even when both are equal.
            const std::u16string visible = replaced(stored->GetValueVisible(0), 0xA0, u' ');
            if (!(withStdEdit && stdEdit) && trimmed(text) == visible)
                stored->ClearFormula();
            else
                stored->SetFormula(0, trimmed(text));
        };
        auto* real = dynamic_cast<TZerf2RealFieldDefinition*>(FEditFieldDef);
        auto* ordinal = dynamic_cast<TZerf2OrdinalFieldDefinition*>(FEditFieldDef);
        auto* floatData = dynamic_cast<TZerf2FloatData*>(stored);
        auto* ordinalData = dynamic_cast<TZerf2OrdinalData*>(stored);
        auto* dateData = dynamic_cast<TZerf2DateData*>(stored);
        // Definition and data must agree in kind; a mismatch falls through to the plain text
        // branch at the end.
        if ((real && floatData) || (ordinal && ordinalData)) {
            if (text.empty()) {
                FFormula->SetFormula({});
                stored->SetValue(0, TVariant::String({}));
                stored->ClearFormula();
            } else {
                auto* numeric = static_cast<TZerf2NumericFieldDefinition*>(FEditFieldDef);
                // The thousands separator the value prints with (a no-break space by default)
                // goes too: the printed text of an amount must read back as that amount.
                std::u16string printed = static_cast<TZerf2NumericData*>(stored)->GetThousandChar();
                if (printed.empty())
                    printed = std::u16string(1, Zerf2NumberSettings().ThousandSeparator);
                std::u16string t = without(without(text, u" "), numeric->ThousandChar);
                // A comma or dot is not removed here, because it may be the decimal sign; for real
                // fields the next step decides which it is.
                if (printed != u"," && printed != u".")
                    t = without(t, printed);
                if (real) {
                    // The separator in effect: the value's, else the fixed number settings'.
                    std::u16string d = EditingSystemSettings ? std::u16string(1, SystemDecimalChar)
                                                             : floatData->GetDecimalChar();
                    if (d.empty())
                        d = std::u16string(1, Zerf2NumberSettings().DecimalSeparator);
                    // The parser is given a dot as decimal sign, and the other character is
                    // treated as grouping. With a comma in effect "1.234,50" becomes "1234,50" and
                    // then "1234.50"; with a dot "1,234.50" becomes "1234.50". The grouping
                    // character must go first, or the two could no longer be told apart.
                    if (d == u",")
                        t = replaced(without(t, u"."), u',', u'.');
                    else if (d == u".")
                        t = without(t, u",");
                }
                FFormula->SetFormula(t);
                const long double v = FFormula->ResultValue();
                // Whole-number fields drop the fraction toward zero: a result of 3.9 is stored as
                // 3.
                stored->SetValue(0, real ? TVariant::Double(static_cast<double>(v))
                                         : TVariant::Integer(static_cast<int64_t>(v)));
                // The value is stored even when parsing failed; the error, quoting the cleaned-up
                // text, is attached to it afterwards.
                if (FFormula->FErr != 0)
                    stored->AddErr(u"Nieprawidłowy tekst: " + t + u".");
                keepFormula(true);
            }
        } else if (dynamic_cast<TZerf2DateFieldDefinition*>(FEditFieldDef) && dateData) {
            if (text.empty()) {
                stored->SetValue(0, TVariant::String({}));
                stored->ClearFormula();
            } else {
                // The value's own format and separator take precedence, and the fixed settings
                // fill in for empty ones. Both are set on the analyzer before it gets the text.
                std::u16string format = dateData->GetDateFormat();
                std::u16string separator = dateData->GetDateChar();
                if (format.empty())
                    format = Zerf2NumberSettings().ShortDateFormat;
                if (separator.empty())
                    separator = std::u16string(1, Zerf2NumberSettings().DateSeparator);
                FDateAnalyze->FDateFormat = format;
                FDateAnalyze->FDateSeparator = separator;
                FDateAnalyze->SetDateText(text);
                const double day = FDateAnalyze->ResultValue();
                // An unrecognized date leaves the stored day as it was and only adds an error
                // telling the user the expected form. What was typed survives as the formula
                // unless it matches the printed date.
                if (FDateAnalyze->FErr == 1)
                    stored->AddErr(u"Program nie potrafi rozpoznać wprowadzonej daty. Datę "
                                   u"należy wprowadzić jako: " +
                                   DateFormatInWords(format, separator) + u".");
                else
                    stored->SetValue(0, TVariant{vtDate, 0, day, {}});
                keepFormula(false);
            }
        } else {
            // Other fields take the text exactly as typed, spaces at the ends included.
            stored->SetValue(0, TVariant::String(text));
        }
    }
    // The host recalculates after the value is stored and before repainting, so dependent values
    // it modifies are repainted in the same pass.
    if (OnCalculate)
        OnCalculate(stored, &formuls);
    RepaintModifiedElements();
}

// Also runs with no editor open, and then just releases a field left by a refused OpenEdit and
// hides the companion control. Check boxes are not stored here, as each change already was.
// OnEditClose is called while the field is still referenced.
bool TZerf2VCLCustomDocumentsEditor::CloseEdit() {
    if (FEditor) {
        if (dynamic_cast<TZerf2VCLPrecisionEdit*>(FEditor.data()))
            applyEditorValue();
        if (OnEditClose)
            OnEditClose(dynamic_cast<TZerf2VCLCustomPagePanel*>(FEditor->parentWidget()),
                        FEditFieldDef);
    }
    setEditField(nullptr);
    if (FEditor) {
        TZerf2VCLCustomEdit* editor = FEditor;
        // Cleared before the widget is hidden, so code reached through focus or hide events no
        // longer sees an open editor.
        FEditor = nullptr;
        editor->OnChange = nullptr;
        editor->OnSpecialKeyDown = nullptr;
        // Freed once the event that closed it has ended (it may be the editor's own).
        editor->hide();
        editor->deleteLater();
    }
    if (FControlForEditor)
        FControlForEditor->hide();
    return true;
}

// Recomputes the editor's place from the field's outline. If the outline cannot be found nothing
// moves, and a newly made editor stays hidden.
void TZerf2VCLCustomDocumentsEditor::UpdateEditorPosition(TZerf2VCLCustomPagePanel* panel) {
    if (!FEditor || !panel || !FEditFieldDef)
        return;
    TPoints points;
    bool fieldRect = false;
    if (!panel->FindPointsForDataField(*FEditFieldDef, points, false, fieldRect) || points.empty())
        return;
    // A full turn is 3600, so an angle of 900 is a quarter turn. Whole turns need no rotation;
    // otherwise the points are turned first, so that the bounding rectangle encloses the rotated
    // field.
    if (panel->RotateAngle() % 3600 != 0)
        RotatePoints(points, static_cast<int32_t>(points.size()) - 1, TPoint{0, 0},
                     panel->RotateAngle());
    const TRect r = PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1);
    PlaceEditor(panel, r, true);
}

// Scale and angle are handed to the editor before its painter is updated and its size adjusted, so
// that both work with the panel's current view.
void TZerf2VCLCustomDocumentsEditor::PlaceEditor(TZerf2VCLCustomPagePanel* panel, const TRect& rect,
                                                 bool autoSize) {
    TZerf2VCLCustomEdit* editor = FEditor;
    if (!editor)
        return;
    editor->SetScaleX(panel->ScaleX());
    editor->SetScaleY(panel->ScaleY());
    editor->SetRotateAngle(panel->RotateAngle());
    editor->UpdatePagePainter();
    editor->SetAutoSize(autoSize);
    const int32_t frame = EditorFrameWidth;
    const TRect r = panel->LPToDP(rect);
    // QRect built from two corners includes both. With a frame of 5, device corners (100,50) and
    // (200,70) become (95,45) and (205,75), a widget 111 by 31 pixels. Equal margins below keep
    // the content area on the field itself.
    const QRect place = QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom))
                            .adjusted(-frame, -frame, frame, frame);
    editor->SetMargins(frame, frame);
    editor->setGeometry(place);
    editor->AdjustPanelSize();
    if (TZerf2PagePainter* painter = editor->PagePainter())
        painter->Update();
    editor->show();
    editor->update();
    UpdateControlForEdit();
}

// Keeps the host's control directly below the editor: an editor at y 40 with height 20 puts it at
// y 60. Without an editor it is hidden.
void TZerf2VCLCustomDocumentsEditor::UpdateControlForEdit() {
    if (!FControlForEditor)
        return;
    QWidget* control = FControlForEditor;
    if (!FEditor) {
        control->hide();
        return;
    }
    // Remembered first because setParent hides a widget; the control then returns to the state it
    // had, so one the host has hidden stays hidden.
    const bool visible = control->isVisibleTo(control->parentWidget());
    control->hide();
    control->setParent(FEditor->parentWidget());
    control->move(FEditor->x(), FEditor->y() + FEditor->height());
    control->setVisible(visible);
}

// Unlike OpenEdit, this makes no missing value: if the document holds none, the editor keeps its
// text.
void TZerf2VCLCustomDocumentsEditor::UpdateEditorValue() {
    if (!FEditor || !FEditFieldDef || !FEditPagePanel || !Formuls())
        return;
    TZerf2FormulData* doc = Formuls()->Formuls().DocumentByID(FEditPagePanel->FormulDataID());
    if (!doc)
        return;
    int32_t index = 1;
    TZerf2CustomFieldData* value = nullptr;
    if (auto* yesNo = dynamic_cast<TZerf2BooleanFieldDefinition*>(FEditFieldDef)) {
        if (TZerf2FieldDef* main = yesNo->GetMainField()) {
            value = valueOf(*doc, main->Symbol());
            index = main->IndexOfSubField(FEditFieldDef->ID()) + 1;
        }
    } else {
        value = valueOf(*doc, FEditFieldDef->Symbol());
    }
    if (!value)
        return;
    FEditFieldDef->SetText(value->GetValue(index).AsString());
    FEditor->SetText(value->GetFormula(index));
}

// Collects the graphics of every modified value over all documents, then hands them to the host or
// repaints them itself.
void TZerf2VCLCustomDocumentsEditor::RepaintModifiedElements() {
    if (!Formuls())
        return;
    std::vector<TZerf2BasicGraph*> elements;
    // The set lets an element shared by several fields in only once, while the vector keeps the
    // order in which they were found.
    std::set<TZerf2BasicGraph*> seen;
    TZerf2Formuls& f = Formuls()->Formuls();
    for (int32_t d = 0; d < f.DocumentCount(); ++d) {
        TZerf2FormulData* doc = f.Documents(d);
        TZerf2FormulDefinition* def = doc->Definition();
        TZerf2FormulDesign* design = def ? def->Graphics() : nullptr;
        if (!design || !design->FieldsDef())
            continue;
        std::function<void(TZerf2FieldDefinition*, int)> add = [&](TZerf2FieldDefinition* field,
                                                                   int depth) {
            // The depth limit ends the recursion even if sub-fields refer back to one another.
            if (!field || depth > 8)
                return;
            for (int32_t id : field->GraphicIDs())
                if (TZerf2BasicGraph* e = design->GraphicElementByID(id))
                    if (seen.insert(e).second)
                        elements.push_back(e);
            // Sub-fields are followed too, because a changed value may be printed through their
            // elements.
            for (int32_t i = 0; i < field->SubFieldCount(); ++i)
                add(dynamic_cast<TZerf2FieldDefinition*>(
                        design->FieldsDef()->Fields().ItemByID(field->GetSubFieldID(i))),
                    depth + 1);
        };
        for (int32_t i = 0; i < doc->Values().Count(); ++i) {
            TZerf2CustomFieldData* value = doc->Values().GetItems(i);
            if (value->Modified())
                add(dynamic_cast<TZerf2FieldDefinition*>(value->FieldDef()), 0);
        }
    }
    // A host handler takes over the whole repaint, including the update of the painters.
    if (OnElementsUpdate) {
        OnElementsUpdate(elements);
        return;
    }
    // The painters are updated before the elements are repainted, so that drawing starts from the
    // new values.
    for (int32_t i = 0; i < PagePanelsCount(); ++i)
        if (TZerf2PagePainter* painter = PagePanels(i)->PagePainter())
            painter->Update();
    RepaintElements(elements);
}

// The base class arranges the panels first; the editor is then fitted to its panel's new scale and
// position.
void TZerf2VCLCustomDocumentsEditor::UpdatePanelsPosition() {
    TZerf2VCLCustomDocumentViewer::UpdatePanelsPosition();
    if (FEditor)
        if (auto* panel = dynamic_cast<TZerf2VCLCustomPagePanel*>(FEditor->parentWidget()))
            UpdateEditorPosition(panel);
}

// Clicks used by the base viewer are left alone. If no field is opened, the current edit stays
// open and gets the focus back, so clicking beside a field does not end it.
void TZerf2VCLCustomDocumentsEditor::MouseClick(QPoint clickPoint, bool& used) {
    TZerf2VCLCustomDocumentViewer::MouseClick(clickPoint, used);
    if (used)
        return;
    TZerf2VCLCustomPagePanel* panel = PanelAtPoint(clickPoint);
    if (panel && panel->DataFieldsDefinitions()) {
        // The click is in viewport coordinates, while the field lookup expects the panel's own.
        const QPoint local = panel->mapFrom(viewport(), clickPoint);
        std::vector<TZerf2FieldDefinition*> fields;
        panel->GetFieldsByPoint(TPoint{local.x(), local.y()}, fields);
        for (TZerf2FieldDefinition* field : fields) {
            auto* def = dynamic_cast<TZerf2FieldDef*>(field);
            if (def && def->NoEdit())
                continue;
            if (CloseQueryEdit()) {
                OpenEdit(panel, field, true);
                return;
            }
        }
    }
    if (FEditor)
        FEditor->setFocus(Qt::MouseFocusReason);
}

// Brings the frames in line with the elements under the pointer. Each frame is a temporary text
// "mf" kept per element, document and painter, so one panel's frame is separate from another's. An
// empty list clears the panel.
void TZerf2VCLCustomDocumentsEditor::updateFrames(TZerf2VCLCustomPagePanel* panel,
                                                  const std::vector<TZerf2BasicGraph*>& under) {
    TZerf2FormulDesign* design = panel->GraphicsDefs();
    TZerf2PageDefinition* page = panel->PageDefinition();
    TZerf2PagePainter* painter = panel->PagePainter();
    if (!design || !page || !painter)
        return;
    const std::u16string& doc = panel->FormulDataID();
    auto shows = [&](TZerf2BasicGraph* e) {
        std::u16string text;
        return design->GetTempTextForElement(e->ID(), doc, text, painter->ID()) && text == u"mf";
    };
    std::vector<TZerf2BasicGraph*> changed;
    // Only rectangles whose state differs are collected, so moving the pointer within one field
    // repaints nothing.
    for (TZerf2BasicGraph* e : under)
        if (dynamic_cast<TZerf2FieldRectangle*>(e) && !shows(e)) {
            design->SetTempTextForElement(e->ID(), doc, u"mf", painter->ID());
            changed.push_back(e);
        }
    for (int32_t i = 0; i < page->ElementCount(); ++i) {
        TZerf2BasicGraph* e = page->GetElements(i);
        if (dynamic_cast<TZerf2FieldRectangle*>(e) && shows(e) &&
            std::find(under.begin(), under.end(), e) == under.end()) {
            design->SetTempTextForElement(e->ID(), doc, u"", painter->ID());
            changed.push_back(e);
        }
    }
    if (changed.empty())
        return;
    painter->Update();
    panel->RepaintElements(changed);
}

void TZerf2VCLCustomDocumentsEditor::ViewMouseMove(QMouseEvent* event, QPoint point) {
    TZerf2VCLCustomDocumentViewer::ViewMouseMove(event, point);
    // Frames stay as they are while a mouse button is held or editing is off.
    if (IsMouseDown() || !FEditorEnable)
        return;
    TZerf2VCLCustomPagePanel* panel = PanelAtPoint(point);
    if (!panel)
        return;
    const QPoint local = panel->mapFrom(viewport(), point);
    std::vector<TZerf2BasicGraph*> under;
    panel->GetElementsByPoint(TPoint{local.x(), local.y()}, under, true);
    updateFrames(panel, under);
}

// Every panel is cleared, since a frame may still be showing on any of them.
void TZerf2VCLCustomDocumentsEditor::leaveEvent(QEvent* event) {
    TZerf2VCLCustomDocumentViewer::leaveEvent(event);
    for (int32_t i = 0; i < PagePanelsCount(); ++i)
        updateFrames(PagePanels(i), {});
}

// The panel is held by a plain pointer, so it must be dropped here. FEditor clears itself when the
// widget is destroyed. An edit whose panel is gone can no longer be stored, as applyEditorValue
// returns without one.
void TZerf2VCLCustomDocumentsEditor::PanelGone(TZerf2VCLCustomPagePanel* panel) {
    TZerf2VCLCustomDocumentViewer::PanelGone(panel);
    if (FEditPagePanel == panel)
        FEditPagePanel = nullptr;
}

} // namespace vimo::zerf2
