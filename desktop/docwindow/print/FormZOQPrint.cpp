/*
 * Prints a form document and its subdocuments through the print module. PrintThroughModule asks
 * the module for a form set, and TSetBuilder walks the documents, creating one module form for
 * each and filling its fields with text and font. PrintedFieldText decides what a field prints,
 * applying strike marks, upper case and comb cells. Check messages gathered on the walk are put to
 * the user before a print window is made from the set. Failures signalled by PolishError or a
 * standard exception end in a message and a result of 0.
 */
#include "desktop/docwindow/print/FormZOQPrint.h"

#include "base/program/ErrorListQuestion.h"
#include "base/program/UiServices.h"
#include "base/text/WideMapChars.h"
#include "desktop/formdoc/model/FieldMask.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "platform/PolishError.h"

#include <algorithm>
#include <vector>

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TFormulField;

namespace {

// A type outside these three gives empty text, so a struck field then prints blank.
const char16_t* strikeMark(formdoc::TStrikeOutType type) {
    switch (type) {
    case formdoc::sot_Cross:
        return u"!!X";
    case formdoc::sot_UpLeftDownRightLine:
        return u"!!\\";
    case formdoc::sot_HorzLine:
        return u"!!-";
    default:
        return u"";
    }
}

// A comb with separator cells prints one character a cell: the value is laid into them as the
// page shows it, each separator cell holding its separator ("ABCDE" prints as "AB-CDE" does,
// never with its "C" in the dash's cell).
std::u16string inCombCells(const TFormulField& f, const std::u16string& text) {
    const std::u16string mask = f.Source ? formdoc::CombSeparatorMask(*f.Source) : u"";
    // Past this check f.Source is known to be non-null, because a missing source gives an empty
    // mask.
    if (mask.empty())
        return text;
    const std::u16string laid = formdoc::ApplyFieldMask(text, mask, f.Source->Align);
    // A result longer than the mask does not fit the cells, so the plain text is printed instead.
    return laid.size() <= mask.size() ? laid : text;
}

bool isStruck(const TFormulField& f, const std::u16string& visible) {
    // The whole value must match the single strike character, not merely contain it. Both sides
    // pass through WideMapChars, so the comparison is made on mapped characters.
    const bool byChar = !visible.empty() &&
                        WideMapChars(visible) == WideMapChars(std::u16string(1, f.StrikeOutChar));
    switch (f.StrikeOut()) {
    case formdoc::sof_OnlyNull:
        return visible.empty();
    case formdoc::sof_ByChar:
        return byChar;
    case formdoc::sof_ByNullAndChar:
        return visible.empty() || byChar;
    default:
        return false;
    }
}

// Takes over the reference already held by a raw pointer that a New... call returned, without
// adding another; the ComPtr then releases it. A borrowed pointer must not be passed here.
template <class T> ComPtr<T> adopt(T* p) {
    return ComPtr<T>::attach(p);
}

// Keeps references to the set and the options, so both must outlive the builder. Use one builder
// for a whole print, as the visited documents and collected errors build up across the recursion.
class TSetBuilder {
public:
    TSetBuilder(ISetForms_ver1_0& set, const TModulePrintOptions& options)
        : set_(set), options_(options) {}

    // Adds the document, then all its direct subdocuments, and only then descends into those with
    // main data of their own. If A holds B and C, and B qualifies and holds D, the forms are
    // created in the order A, B, C, D.
    void passKit(TFormulData& d) {
        passDocument(d);
        for (int32_t i = 0; i < d.SubDataCount(); ++i)
            if (TFormulData* sub = d.SubData(i))
                passDocument(*sub);
        for (int32_t i = 0; i < d.SubDataCount(); ++i)
            if (TFormulData* sub = d.SubData(i); sub && sub->MainDataCount() > 0)
                passKit(*sub);
    }

    std::vector<std::u16string> errors;

private:
    void passDocument(TFormulData& d) {
        // passKit reaches a nested document twice, first as a subdocument and then as the head of
        // its own kit. Comparing addresses keeps it from getting a second form.
        if (std::find(visited_.begin(), visited_.end(), &d) != visited_.end())
            return;
        visited_.push_back(&d);
        // A hidden print skips the check, so errors stays empty and no question is asked later.
        // The same message from several documents is listed once.
        if (!options_.hide && options_.CanOpenPrint) {
            const std::u16string text = options_.CanOpenPrint(d);
            if (!text.empty() && std::find(errors.begin(), errors.end(), text) == errors.end())
                errors.push_back(text);
        }
        const std::u16string symbol = d.ProjectSymbol();
        auto form = adopt(set_.NewForm(TOleText(symbol).get()));
        if (!form)
            throw PolishError(u"Brak nowej definicji formularza o symbolu: " + symbol);
        form->Set_TitleShort(TOleText(d.UserShortCaption).get());
        form->Set_Title(TOleText(d.MainDataCount() > 0 ? u"" : d.UserCaption).get());
        for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
            const TFormulField* f = d.FieldList.FormulField(i);
            if (!f)
                continue;
            ComPtr<IField_ver1_0> field;
            // A field the module's form does not know is passed over, and the rest of the document
            // still prints.
            if (form->Get_Field(TOleText(f->Symbol()).get(), field.put()) != S_OK || !field)
                continue;
            bool hasText = false;
            // When hasText stays false the module's own text for the field is left alone, but the
            // font settings below are still applied.
            const std::u16string text = PrintedFieldText(*f, d, hasText);
            if (hasText)
                field->Set_VisibleText(TOleText(text).get());
            field->Set_Color(d.FontColorDoc);
            field->Set_FontName(TOleText(d.FontNameDoc).get());
            // The style is a set of bits: 1 is bold, 2 is italic, and 3 gives both. It belongs to
            // the document, so its fields share it.
            field->Set_FontBold((d.FontStyleDoc & 1) ? VARIANT_TRUE : VARIANT_FALSE);
            field->Set_FontItalic((d.FontStyleDoc & 2) ? VARIANT_TRUE : VARIANT_FALSE);
        }
    }

    ISetForms_ver1_0& set_;
    const TModulePrintOptions& options_;
    std::vector<const TFormulData*> visited_;
};

} // namespace

// AHasText separates "print empty text" (true with an empty result) from "do not set any text"
// (false), which the caller relies on.
std::u16string PrintedFieldText(const TFormulField& AField, const TFormulData& AData,
                                bool& AHasText) {
    AHasText = false;
    // A group of boxes prints from its bits field; the field is hidden only because the
    // screen shows its boxes, so it is taken before hidden fields are left out.
    if (AField.DataType == formdoc::dt_Bits) {
        AHasText = true;
        const std::u16string visible = AField.ValueVisible();
        // The first character is left out, so "X101" gives "101". The empty case is handled apart
        // because substr(1) on an empty string throws.
        return visible.empty() ? visible : visible.substr(1);
    }
    if (AField.DataType == formdoc::dt_Boolean || AField.Hidden)
        return {};
    AHasText = true;
    const std::u16string visible = AField.ValueVisible();
    // Tested on the value before upper-casing and comb layout, and a strike mark is returned
    // without either.
    if (isStruck(AField, visible))
        return strikeMark(AField.StrikeOutType());
    // Upper case is applied before the text is laid into comb cells, so the separators from the
    // mask are not mapped.
    if (AData.UpperCaseDoc && !AField.NoUpperCase)
        return inCombCells(AField, WideMapChars(visible));
    return inCombCells(AField, visible);
}

// Returns 1 once the print window has been prepared, and 0 when the user stopped the print or an
// error was reported.
int32_t PrintThroughModule(IMain_ver1_0& AModule, TFormulData& ACurrent,
                           const TModulePrintOptions& AOptions) {
    try {
        auto set = adopt(AModule.NewSetForms());
        if (!set)
            throw PolishError(u"Moduł wydruku nie utworzył zestawu formularzy.");
        TSetBuilder builder(*set, AOptions);
        // The whole kit is passed before anything is asked, so the user sees the messages of all
        // documents in one question. Answering yes gives up the print before a window exists.
        builder.passKit(ACurrent);
        if (!builder.errors.empty() &&
            uiServices().questionYesNo(u"UWAGA!", ErrorListQuestion(builder.errors)))
            return 0;
        auto window = adopt(set->NewPrintWindow());
        if (!window)
            throw PolishError(u"Moduł wydruku nie utworzył okna wydruku.");
        window->Set_PrintTitle(TOleText(ACurrent.UserCaption).get());
        window->Set_DefaultAction(AOptions.DefaultAction);
        // With hide set the window is still created and given its title and default action, but
        // not shown, and the result is still 1.
        if (!AOptions.hide) {
            (void)window->WindowHandle(); // the module's window is owned by the document window
            window->Show(VARIANT_TRUE);
        }
        return 1;
    } catch (const PolishError& e) {
        // A PolishError carries text meant for the user and is shown as it is; other standard
        // exceptions get the general message below.
        uiServices().message(u"UWAGA!", e.text(), UiServices::Icon::Error);
        return 0;
    } catch (const std::exception&) {
        uiServices().message(u"UWAGA!", u"Nie udało się przygotować wydruku formularzy.",
                             UiServices::Icon::Error);
        return 0;
    }
}

} // namespace vimo::docwindow
