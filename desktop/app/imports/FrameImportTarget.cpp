/*
 * Carries out an import's steps on a live window by turning each call into work on the frame, its
 * loader or the documents in the frame's list. The list is walked anew on each call, so documents
 * loaded between two calls are seen by the second. Link data and amounts go through a document's
 * calculator, while merged values go straight into its fields. What one call leaves for a later
 * one is the frame's saved load flags, so an import that calls SetLoadFlags(true) has to end with
 * SetLoadFlags(false) on the same object.
 */
#include "desktop/app/imports/FrameImportTarget.h"

#include "base/setdocs/DataTextReader.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/ReturnSetBuilding.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/widgets/QtText.h"

#include <QAction>
#include <QTabBar>

namespace vimo::app {

namespace {

template <class F> void forEachDocument(docwindow::TFrame_FormulWindow& frame, F f) {
    for (int32_t i = 0; i < frame.FormulDataList.Count(); ++i)
        f(frame.FormulDataList.FormulData(i));
}

} // namespace

TFrameImportTarget::TFrameImportTarget(docwindow::TFrame_FormulWindow& frame,
                                       docwindow::TFormulWindowData& data)
    : FFrame(frame), FData(data) {}

bool TFrameImportTarget::StopEditAndSaveQuery() {
    // The order matters: a field still being edited is closed before the save question, and a
    // refusal there skips the question.
    return FFrame.StopEdit() && FFrame.SaveQuery();
}

bool TFrameImportTarget::HasDocuments() {
    return FFrame.FormulDataList.Count() > 0;
}

int32_t TFrameImportTarget::SettlementWay() {
    int32_t way = 0;
    // A document without a way gives 0 and does not overwrite an earlier one: ways 3, 0, 4 in list
    // order give 4, and 3, 0 give 3.
    forEachDocument(FFrame, [&](formdoc::TFormulData* d) {
        if (const int32_t w = SettlementWayOf(*d))
            way = w;
    });
    return way;
}

void TFrameImportTarget::SetLoadFlags(bool on) {
    // An import turns the flags on several times, and only the first call saves. Saving again
    // would store the import's own true values as the frame's, and the real ones could not be
    // given back.
    if (on && !FSaved) {
        FSaved = true;
        FNoShortLock = FFrame.NoShortLockVimoCalc;
        FToVimoCalc = FFrame.DataLoadToVimoCalc;
        FOnlyNoEmpty = FFrame.DataLoadOnlyNoEmpty;
    }
    // The frame's flags are what every document it makes later starts with (the tax-return
    // window loads whole values into the engine): they get back what they were. A document's
    // load request asks its next calculation to write the whole document into the engine as
    // loaded values; it is consumed by that calculation and must not be set again here, or
    // the next edit would write the figures on screen, the computed ones too, into the engine
    // as typed values, and the set would stop calculating.
    FFrame.NoShortLockVimoCalc = on || (FSaved && FNoShortLock);
    // Switching off gives back the saved value; off without an earlier on gives false.
    FFrame.DataLoadToVimoCalc = on || (FSaved && FToVimoCalc);
    FFrame.DataLoadOnlyNoEmpty = on || (FSaved && FOnlyNoEmpty);
    forEachDocument(FFrame, [&](formdoc::TFormulData* d) {
        d->NoShortLockVimoCalc = on;
        d->DataLoadToVimoCalc = on;
        // Unlike the two flags above, this one follows the frame, so after off it stays true in
        // the documents if the frame had it on before the import.
        d->DataLoadOnlyNoEmpty = FFrame.DataLoadOnlyNoEmpty;
    });
    // Cleared last, because the lines above still need it to tell whether the saved values count.
    // The next on then saves afresh.
    if (!on)
        FSaved = false;
}

void TFrameImportTarget::RecalculateAll() {
    if (HasDocuments())
        FFrame.CalcManager().ReCalcAll();
}

bool TFrameImportTarget::LoadDataText(const TImportLines& text) {
    return FData.LoadData(u"", false, &text, false, true, true, false);
}

IImportTarget* TFrameImportTarget::OpenInNewWindow(const TImportLines& text) {
    // With no callback installed the answer is null, the same as when no window was made.
    return OnOpenInNewWindow ? OnOpenInNewWindow(text) : nullptr;
}

void TFrameImportTarget::SetCaptions(bool jointly, bool separately) {
    forEachDocument(FFrame,
                    [&](formdoc::TFormulData* d) { SetDocShortCaption(d, jointly, separately); });
    FFrame.UpdateCaptions();
}

std::vector<std::u16string> TFrameImportTarget::TabCaptions() {
    std::vector<std::u16string> captions;
    if (QTabBar* tabs = FFrame.TabControl)
        for (int i = 0; i < tabs->count(); ++i)
            captions.push_back(FromQString(tabs->tabText(i)));
    return captions;
}

void TFrameImportTarget::LoadLinkData(const TImportLines& lines) {
    forEachDocument(FFrame, [&](formdoc::TFormulData* d) {
        // Documents without a calculator are passed over; the others each get the whole set of
        // lines.
        if (calc::TCustomFormulCalc* c = FFrame.CalcManager().FormulCalcByData(d))
            c->LinkSymbolsDataLoadFromStrings(lines);
    });
}

bool TFrameImportTarget::HasCalculator(std::u16string_view alias) {
    bool found = false;
    forEachDocument(FFrame, [&](formdoc::TFormulData* d) {
        // Both conditions must hold: a document with the alias but no calculator counts as absent,
        // since SetAmount could write nothing to it.
        if (formdoc::SameText(d->AliasSymbol(), alias) && FFrame.CalcManager().FormulCalcByData(d))
            found = true;
    });
    return found;
}

void TFrameImportTarget::SetAmount(std::u16string_view alias, uint16_t field, int64_t amount) {
    forEachDocument(FFrame, [&](formdoc::TFormulData* d) {
        if (!formdoc::SameText(d->AliasSymbol(), alias))
            return;
        // The amount is fixed-point with four decimals: 12345000 is written as 1234.5.
        if (calc::TCustomFormulCalc* c = FFrame.CalcManager().FormulCalcByData(d))
            c->SetCurr(formdoc::IntToText(field), u"", static_cast<long double>(amount) / 10000.0L);
    });
}

// Gathers one document's alias and field values line by line and writes them at its end mark. A
// document whose alias is not in the open set is dropped, and fields the text does not name keep
// their values.
void TFrameImportTarget::MergeDataText(const TImportLines& text) {
    std::u16string alias;
    bool fields = false;
    std::vector<std::pair<std::u16string, std::u16string>> values;
    auto flush = [&] {
        forEachDocument(FFrame, [&](formdoc::TFormulData* d) {
            if (alias.empty() || !formdoc::SameText(d->AliasSymbol(), alias))
                return;
            // Values of a data text are in the system form of each field's type.
            for (const auto& [number, value] : values)
                if (formdoc::TFormulField* f = d->GetField_(number, u""))
                    f->SetValueSys(value);
        });
        // Without this reset the next document would inherit these values. The emptied alias also
        // makes a further flush write nothing.
        values.clear();
        alias.clear();
        fields = false;
    };
    for (const auto& line : text) {
        if (IsDataTextEnd(line)) {
            flush();
            continue;
        }
        if (IsDataTextSection(line)) {
            // Any other section heading turns field reading off, so ALIAS lines are looked for
            // again.
            fields = DataTextSectionOf(line) == u"[FORMULDATA]";
            continue;
        }
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        if (!fields) {
            if (formdoc::SameText(line.substr(0, eq), u"ALIAS"))
                alias = line.substr(eq + 1);
            continue;
        }
        // A value with an adder is a comma text: its first item is the line itself.
        std::u16string item = line;
        // front() is valid here because the line holds at least the '=' found above.
        if (item.front() == u'"') {
            const auto parts = formdoc::ParseCommaText(item);
            item = parts.empty() ? std::u16string() : parts.front();
        }
        // "12=abc" gives field 12 the value abc; "12=" is skipped, so an empty value does not wipe
        // a filled field.
        const size_t at = item.find(u'=');
        if (at != std::u16string::npos && at + 1 < item.size())
            values.emplace_back(item.substr(0, at), item.substr(at + 1));
    }
    // Writes a last document that has no end mark; after an end mark there is nothing left to
    // write.
    flush();
    FFrame.UpdateFieldsValue();
}

std::u16string TFrameImportTarget::ImportMenuCaption() {
    QAction* a = FFrame.Action(u"menu_ImpFormulZOQ");
    return a ? FromQString(a->text()) : std::u16string();
}

void TFrameImportTarget::RecordUndoStep(std::u16string_view caption) {
    FFrame.AddUndo(caption, 0);
}

void TFrameImportTarget::UpdateMenus() {
    FFrame.MenuUpdate(false);
}

void TFrameImportTarget::UpdateAllWindowCaptions() {
    FFrame.UpdateCaptions();
}

} // namespace vimo::app
