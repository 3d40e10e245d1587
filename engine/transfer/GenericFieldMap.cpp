/*
 * Builds a field map straight from a calculation form's node tree. The prefix is worked out once,
 * then a single walker goes through the tree depth first, binds the fields it meets and adds them
 * to the wrapper. Its number and repeat counters start afresh with each registration. Numbers
 * follow tree order, so a field inserted early shifts those after it.
 */
#include "engine/transfer/CalcForms.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/FieldMaps.h"
#include "engine/transfer/FormWrappers.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormStructure.h"

#include <map>

namespace vimo::transfer {
namespace {

// The word ends the analytic path, so changing one renames registered paths. A null word keeps the
// field out of the map, before it uses up a number or a repeat.
const char16_t* valueWord(CalcFieldKind kind) {
    switch (kind) {
    case CalcFieldKind::Text:
        return u"Tekst";
    case CalcFieldKind::Integer:
        return u"Liczba";
    case CalcFieldKind::Float:
    case CalcFieldKind::Amount:
        return u"Kwota";
    case CalcFieldKind::Date:
        return u"Data";
    case CalcFieldKind::Choice:
        return u"Wyliczeniowy";
    case CalcFieldKind::YesNo:
        return u"Logiczny";
    default:
        return nullptr;
    }
}

class GenericMap {
public:
    GenericMap(TDataTransferForm_& w, std::u16string prefix) : w_(w), prefix_(std::move(prefix)) {}

    void walk(TFormNode* node, const std::u16string& path) {
        for (int32_t i = 0; i < node->ChildCount(); ++i) {
            TFormNode* child = node->GetChilds(i);
            // Annexes have wrappers and maps of their own.
            if (dynamic_cast<TFormularz*>(child) || dynamic_cast<TFormulDataList*>(child))
                continue;
            // The root's own class name stays out: field B under node A, itself directly below the
            // root, gets A.B.
            const std::u16string childPath = path.empty()
                                                 ? std::u16string(child->ClassName())
                                                 : path + u"." + std::u16string(child->ClassName());
            // The items of a choice are reached through the choice.
            if (dynamic_cast<TEnumItem*>(child))
                continue;
            if (auto* field = dynamic_cast<TPoleFormularza*>(child))
                add(field, childPath);
            walk(child, childPath);
        }
    }

private:
    void add(TPoleFormularza* field, const std::u16string& path) {
        auto pf = bindField(field);
        const char16_t* word = valueWord(pf->kind());
        if (!word)
            return;
        std::u16string unique = path;
        // The counter is read before it grows, so three fields on path A.B become A.B, A.B#1 and
        // A.B#2.
        if (const int repeat = seen_[path]++; repeat > 0) {
            unique += u'#';
            unique += decimalText(static_cast<uint16_t>(repeat));
        }
        // A class name could itself spell a suffixed path; the first holder keeps it.
        if (seenUnique_[unique]++ > 0)
            return;
        const auto number = static_cast<uint16_t>(++last_);
        const std::u16string analytic = prefix_ + unique + u"." + word;
        // A choice is registered under its number as text, 7 as "7". The view points into a
        // temporary that lasts only until the call ends.
        if (pf->kind() == CalcFieldKind::Choice)
            w_.add(std::u16string_view(decimalText(number)), std::move(pf), analytic);
        else
            w_.add(number, std::move(pf), analytic);
    }
    static std::u16string decimalText(uint16_t n) {
        const std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    }

    TDataTransferForm_& w_;
    std::u16string prefix_;
    std::map<std::u16string, int> seen_;
    std::map<std::u16string, int> seenUnique_;
    int last_ = 0;
};

} // namespace

std::u16string AnalyticPrefix(TDataTransferForm_& w) {
    // The calculation return's choice decides here, not the wrapper's kind: a PIT36 wrapper whose
    // return says PIT37 gets the PIT37 prefix.
    if (w.kind() == FormKind::PIT36 || w.kind() == FormKind::PIT37)
        return CalcCzymJestem(w.calc()) == jestem_PIT37 ? u"PIT37.PIT36PIT37."
                                                        : u"PIT36.PIT36PIT37.";
    return kindSymbol(w.kind()) + u".";
}

void RegisterGenericFieldMap(TDataTransferForm_& w, TFormularz* calcForm) {
    const std::u16string prefix = AnalyticPrefix(w);
    if (!calcForm) {
        w.add(uint16_t{1}, dtt_Text, prefix + u"Tekst.Tekst");
        return;
    }
    GenericMap(w, prefix).walk(calcForm, {});
}

} // namespace vimo::transfer
