// Sub-fields, groups of yes/no boxes, error weights and hints of a field.

#include "desktop/formdoc/model/FormulField.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::formdoc {

// ---- sub-fields and groups ----

void TFormulField::AddSubField(TFormulField* sub) {
    // A null is ignored, so callers may pass the result of a failed lookup.
    if (!sub)
        return;
    // Erasing first means that a sub-field added twice is held once, and that adding it again
    // moves it to the end of the order.
    std::erase(SubFields, sub);
    SubFields.push_back(sub);
    if (sub->FMainField != this) {
        // The former main field must let go while FMainField still names it. Once the pointer is
        // overwritten, the same call would reach this field and erase the entry pushed just above.
        if (sub->FMainField)
            sub->FMainField->RemoveSubField(sub);
        sub->FMainField = this;
    }
}

void TFormulField::RemoveSubField(TFormulField* sub) {
    std::erase(SubFields, sub);
    // The back pointer is cleared only while it still names this field, so a sub-field already
    // taken over by another main field keeps its new owner. One marked Destroyed is not written
    // to.
    if (sub && sub->FMainField == this && !sub->Destroyed)
        sub->FMainField = nullptr;
}

TFormulField* TFormulField::SubField(int32_t i) const {
    if (i < 0 || i >= SubFieldCount())
        return nullptr;
    return SubFields[static_cast<size_t>(i)];
}

int32_t TFormulField::SubFieldIndexOf(const TFormulField* sub) const {
    for (size_t i = 0; i < SubFields.size(); ++i)
        if (SubFields[i] == sub)
            return static_cast<int32_t>(i);
    return -1;
}

bool TFormulField::IsResultFieldAll() const {
    if (!FIsResultField)
        return false;
    // With no sub-fields all_of gives true, so such a field answers by its own flag alone.
    return std::all_of(SubFields.begin(), SubFields.end(),
                       [](const TFormulField* f) { return f->FIsResultField; });
}

// Puts a box into this group twice over: BoolFields keeps one box per number, sorted by that
// number, while FBitsMembers keeps every box that joined. The box belongs to one group at a time,
// the one in FBitsField.
void TFormulField::AddBoolField(TFormulField* f) {
    if (!f)
        return;
    // Number 0 is moved to 1 because the first character of a group's value belongs to no box.
    if (f->SubTabIndex == 0)
        f->SubTabIndex = 1;
    // The keys are compared as text, so the number is padded to three digits: "002" sorts before
    // "010", while plain "2" would come after "10". The order holds up to 999.
    std::u16string key = IntToText(f->SubTabIndex);
    if (key.size() < 3)
        key.insert(0, 3 - key.size(), u'0');
    auto it = std::lower_bound(BoolFields.begin(), BoolFields.end(), key,
                               [](const auto& e, const auto& k) { return e.first < k; });
    // When the number is already taken, the earlier box keeps its place in BoolFields, and the new
    // one is recorded in FBitsMembers only.
    if (it == BoolFields.end() || it->first != key)
        BoolFields.insert(it, {key, f});
    if (f->FBitsField && f->FBitsField != this)
        f->FBitsField->RemoveBoolField(f);
    f->FBitsField = this;
    if (std::find(FBitsMembers.begin(), FBitsMembers.end(), f) == FBitsMembers.end())
        FBitsMembers.push_back(f);
}

void TFormulField::RemoveBoolField(TFormulField* f) {
    std::erase_if(BoolFields, [&](const auto& e) { return e.second == f; });
    std::erase(FBitsMembers, f);
    // A box that has since joined another group keeps its pointer to that group.
    if (f && f->FBitsField == this)
        f->FBitsField = nullptr;
}

// ---- errors and hints ----

bool TFormulField::GetMaxErrorWeight(TErrorMsgType& weight, bool useSubfields) const {
    bool result = ExtErrors.GetMaxErrorWeight(weight);
    if (Error() != fe_none) {
        // The field's own error can raise the weight found in ExtErrors but never lower it.
        weight = std::max(weight, ErrorWeight(Error()));
        result = true;
    }
    if (useSubfields && weight < emt_High)
        for (const TFormulField* sub : SubFields) {
            if (result)
                break;
            if (sub == this)
                continue;
            TErrorMsgType w = weight;
            // The call passes false, so the search goes one level down and does not descend into
            // the sub-fields of a sub-field. The weight is handed over as a copy, and is taken
            // back only when the sub-field reports an error.
            if (sub->GetMaxErrorWeight(w, false)) {
                weight = w;
                result = true;
            }
        }
    return result;
}

bool TFormulField::SevereError() const {
    if (Error() != fe_none)
        return true;
    // Entries with fe_UserTextError0 do not count as severe here, though the field's own error
    // above counts whatever its kind.
    return std::any_of(ExtErrors.List.begin(), ExtErrors.List.end(), [](const TErrorRec& r) {
        return r.err != fe_none && r.err != fe_UserTextError0;
    });
}

void TFormulField::AddHint(std::u16string_view tx, std::u16string_view idAkapitu,
                           std::u16string_view idGR, bool isLabelField) {
    auto pad = [](std::u16string_view s, char16_t c) {
        std::u16string out(s);
        if (out.size() < 3)
            out.insert(0, 3 - out.size(), c);
        return out;
    };
    // The key is nine characters: group, paragraph and running number, three each. Group "5" and
    // paragraph "12" as the third hint give "005012002", or "  5012002" for a label field. Hint()
    // cuts off exactly nine characters, so neither id may be longer than three.
    const std::u16string key = pad(idGR, isLabelField ? u' ' : u'0') + pad(idAkapitu, u'0') +
                               pad(IntToText(static_cast<int64_t>(HintList.size())), u'0');
    HintList.push_back(key + std::u16string(tx));
}

std::u16string TFormulField::Hint() const {
    // A copy is sorted, so HintList keeps the order of adding. AddHint takes the running number
    // from its size.
    std::vector<std::u16string> sorted = HintList;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return CompareNoCase(std::u16string_view(a).substr(0, std::min<size_t>(9, a.size())),
                             std::u16string_view(b).substr(0, std::min<size_t>(9, b.size()))) < 0;
    });
    std::u16string out;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const std::u16string& e = sorted[i];
        out += e.size() > 9 ? e.substr(9) : std::u16string();
        if (i + 1 < sorted.size()) {
            out += u"\r\n";
            const auto para = [](const std::u16string& s) { return s.substr(3, 3); };
            if (i > 0 && para(sorted[i - 1]) != para(e))
                out += u"\r\n";
        }
    }
    if (!Note.empty()) {
        if (!out.empty())
            out += u"\n\n";
        out += u"Notatka:\n" + Note;
    }
    if (!FAddendsString.empty()) {
        if (!out.empty())
            out += u"\n\n";
        out += u16("To pole posiada dane w sumatorze lub oknie obliczeniowym.");
    }
    if (NoCalc) {
        if (!out.empty())
            out += u"\n\n";
        out += u16("Użytkownik zablokował obliczanie tego pola.");
    }
    return out;
}

void TFormulField::DoChanged() {
    Changed = true;
    if (OnChange)
        OnChange(this);
    // The change climbs to the main field, whose own handler then runs too. The comparison with
    // this stops endless recursion in a field that is its own main field.
    if (FMainField && FMainField != this)
        FMainField->DoChanged();
}

void TFormulField::setConversionError(TFormulError e, std::u16string_view why) {
    SetError(e);
    FErrorText = why;
    FErrorSender = this;
}

namespace {

// The value of a group whose only ticked box is the one of this bit: "01" for bit 1.
std::u16string tickedOnly(int32_t bit) {
    return std::u16string(static_cast<size_t>(bit), u'0') + u'1';
}

// "2 kratki", "5 kratek", "22 kratki".
std::u16string boxCount(size_t n) {
    // Polish takes "kratki" after numbers ending in 2 to 4, except 12 to 14: 22 has tens 2 and
    // ones 2, so "22 kratki", but 12 has tens 1, so "12 kratek".
    const size_t tens = n % 100 / 10, ones = n % 10;
    const bool few = tens != 1 && ones >= 2 && ones <= 4;
    return IntToText(static_cast<int64_t>(n)) + (few ? u" kratki" : u" kratek");
}

} // namespace

// Tells whether each set bit has a box and the ticked boxes may stand together. With boxes 1 and
// 2, bit 3 is refused; bits 1 and 2 together pass unless one of those boxes is dst_BoolDepend.
bool TFormulField::boxesTake(const TBits& bits) const {
    // A field without boxes has nothing to check against, and a value with no bit set ticks
    // nothing, so both are accepted.
    if (BoolFields.empty() || bits.none())
        return true;
    bool oneAnswer = false;
    for (size_t bit = 0; bit < bits.size(); ++bit) {
        if (!bits.test(bit))
            continue;
        const auto member =
            std::find_if(BoolFields.begin(), BoolFields.end(), [bit](const auto& entry) {
                return entry.second->SubTabIndex == static_cast<int32_t>(bit);
            });
        if (member == BoolFields.end())
            return false;
        oneAnswer = oneAnswer || member->second->DataSubType == dst_BoolDepend;
    }
    return !oneAnswer || bits.count() == 1;
}

std::u16string TFormulField::BoxesText() const {
    std::u16string text = u16("Pole wyboru przyjmuje tylko znaki 0 i 1, po jednym na kratkę, a "
                              "pierwszy znak nie należy do żadnej kratki");
    // The boxes in the order of their bits (the members are kept by their padded numbers).
    std::vector<int32_t> bits;
    bool oneAnswer = false;
    for (const auto& [key, member] : BoolFields) {
        if (member->SubTabIndex < 0 || member->SubTabIndex > 255)
            continue;
        bits.push_back(member->SubTabIndex);
        oneAnswer = oneAnswer || member->DataSubType == dst_BoolDepend;
    }
    if (bits.empty())
        return text + u16(" (np. 01 – pierwsza kratka zaznaczona, 001 – druga).");
    if (bits.size() == 1)
        return text + u16("; to pole ma jedną kratkę: ") + tickedOnly(bits[0]) +
               u16(" – zaznaczona, 0 lub nic – niezaznaczona.");
    text += u16("; to pole ma ") + boxCount(bits.size()) +
            (oneAnswer ? u16(", z których zaznacza się najwyżej jedną: ")
                       : u16(", z których można zaznaczyć kilka: "));
    // Each box by the value that ticks it alone; of a long group the first two and the last.
    for (size_t i = 0; i < bits.size(); ++i) {
        // With six boxes the loop prints 1 and 2, then the ellipsis, and jumps to index 5, which
        // prints as box 6 and ends the loop. Groups of up to four are listed whole.
        if (bits.size() > 4 && i == 2) {
            text += u"…, ";
            i = bits.size() - 1;
        }
        text += tickedOnly(bits[i]) + u16(" – kratka ") + IntToText(static_cast<int64_t>(i + 1));
        if (i + 1 < bits.size())
            text += u", ";
    }
    if (!oneAnswer) {
        // The bits ascend because BoolFields is sorted, so the text for the second box is long
        // enough to hold the first one's place: bits 1 and 2 give "001", then "011". At least two
        // boxes are certain here, as smaller groups returned earlier.
        std::u16string both = tickedOnly(bits[1]);
        both[static_cast<size_t>(bits[0])] = u'1';
        text += u16(", np. ") + both + u16(" – kratki 1 i 2");
    }
    return text + u".";
}

} // namespace vimo::formdoc
