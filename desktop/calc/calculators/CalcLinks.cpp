// The calculation queue, the tab order and the field links of a calculator.

#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "platform/CNumbers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vimo::calc {

using namespace formdoc;

namespace {

// The widest Symbol() among the document's fields, 0 when it has none. Both queue builders take it
// once, before the first AddField, so that the keys of one queue are all made with the same width.
size_t symbolWidth(const TFormulData& doc) {
    size_t w = 0;
    for (int32_t i = 0; i < doc.FieldList.Count(); ++i)
        w = std::max(w, doc.FieldList.FormulField(i)->Symbol().size());
    return w;
}

// Empty names are dropped, so "A,,B" gives two names and an empty text gives none. Callers can
// therefore build a key from each name without checking it.
std::vector<std::u16string> splitNames(std::u16string_view text) {
    std::vector<std::u16string> names;
    for (std::u16string& n : ParseCommaText(text))
        if (!n.empty())
            names.push_back(std::move(n));
    return names;
}

// A day number as text, with "." as the decimal point (the reader takes "," too).
std::u16string dayNumberText(TDateTime d) {
    char buf[64];
    // Fifteen significant digits without trailing zeros: 42370 is written "42370" and 42370.5 is
    // written "42370.5".
    FormatC(buf, sizeof buf, "%.15g", d);
    return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

// True only when the whole text is one number. "42370,5" reads as 42370.5, while "12.05.2016"
// stops at its second point and is refused, which lets the loader treat it as ordinary text. Use d
// only after true, since a refused text may already have changed it.
bool readDayNumber(std::u16string_view text, TDateTime& d) {
    std::string ascii;
    for (char16_t c : text) {
        if (c >= 128)
            return false;
        ascii += static_cast<char>(c == u',' ? '.' : c);
    }
    if (ascii.empty())
        return false;
    char* end = nullptr;
    d = StrToDoubleC(ascii.c_str(), &end);
    return end && *end == '\0';
}

// Walks depth first through sub, main and linked documents. The out list is both the result and
// the record of visits: a document is added before its own relatives are followed, so documents
// that point at each other do not recurse for ever.
void addRelated(TFormulData* d, std::vector<TFormulData*>& out) {
    auto visit = [&out](TFormulData* r) {
        if (!r || std::find(out.begin(), out.end(), r) != out.end())
            return;
        out.push_back(r);
        addRelated(r, out);
    };
    for (int32_t i = 0; i < d->SubDataCount(); ++i)
        visit(d->SubData(i));
    for (int32_t i = 0; i < d->MainDataCount(); ++i)
        visit(d->MainData(i));
    for (int32_t i = 0; i < d->LinkedDataCount(); ++i)
        visit(d->LinkedData(i));
}

} // namespace

void TCustomFormulCalc::BuildCalcQueue() {
    CalcQueue.Clear();
    if (!FFormulData)
        return;
    const size_t w = symbolWidth(*FFormulData);
    // An entry without a field. Code that walks CalcQueue must expect a null field here, even for
    // a document with no fields.
    CalcQueue.Add(nullptr, u" ");
    for (int32_t i = 0; i < FFormulData->FieldList.Count(); ++i) {
        TFormulField* f = FFormulData->FieldList.FormulField(i);
        if (!f->BitsField())
            CalcQueue.AddField(f, w);
    }
    CalcQueue.Sort();
}

void TCustomFormulCalc::BuildTabsQueue() {
    if (!FFormulData)
        return;
    const size_t w = symbolWidth(*FFormulData);
    // A local queue used only for its ordering, so CalcQueue stays as it was. No entry without a
    // field is added, which is why the loop after the sort can dereference GetField(i) unchecked.
    TCalcQueue keys;
    for (int32_t i = 0; i < FFormulData->FieldList.Count(); ++i) {
        TFormulField* f = FFormulData->FieldList.FormulField(i);
        if (f->BoolFieldCount() == 0)
            keys.AddField(f, w);
    }
    keys.Sort();
    TTabsQueue tabs;
    for (int32_t i = 0; i < keys.Count(); ++i)
        tabs.push_back({keys.GetField(i)->Symbol(), keys.GetField(i)->SubSymbol()});
    FFormulData->SetTabsQueue(tabs);
}

// Direct and indirect relatives, each once. With includeSelf the calculator's own document comes
// first; without it, that document still enters the list if a relative links back to it.
std::vector<TFormulData*> TCustomFormulCalc::relatedGroup(bool includeSelf) const {
    std::vector<TFormulData*> group;
    if (!FFormulData)
        return group;
    if (includeSelf)
        group.push_back(FFormulData);
    addRelated(FFormulData, group);
    return group;
}

// ---- declarations ----

void TCustomFormulCalc::CreateLinks() {
    // Links already declared are kept, and the fields are scanned only while the list is empty.
    // That makes repeated calls harmless, and the methods below rely on it when they prepare each
    // partner.
    if (FieldLinkList.Count() == 0)
        GenerateDIGLinks();
}

void TCustomFormulCalc::GenerateDIGLinks() {
    if (!FFormulData)
        return;
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> sections;
    for (int32_t i = 0; i < FFormulData->FieldList.Count(); ++i) {
        TFormulField* f = FFormulData->FieldList.FormulField(i);
        if (f->LinkSymbols.empty())
            continue;
        // Sections are matched without regard to case and keep the spelling and order of their
        // first field: "Dig" followed by "DIG" gives one section, "Dig".
        auto at = std::find_if(sections.begin(), sections.end(),
                               [&](const auto& s) { return SameText(s.first, f->LinkSection); });
        if (at == sections.end()) {
            sections.emplace_back(f->LinkSection, std::vector<std::u16string>{});
            at = sections.end() - 1;
        }
        at->second.push_back(f->LongSymbol());
    }
    for (const auto& [section, longSymbols] : sections)
        AddLinks(longSymbols, section);
}

void TCustomFormulCalc::declareField(TFormulField* f, std::u16string_view section) {
    if (section.empty() || f->LinkSymbols.empty())
        return;
    std::vector<std::u16string> keys;
    // Each name gets the section in front, and all of them go into one link: section "S" with
    // names "A,B" links the field to S@A and S@B.
    for (const std::u16string& name : splitNames(f->LinkSymbols))
        keys.push_back(std::u16string(section) + u"@" + name);
    if (!keys.empty())
        AddLink(f->LongSymbol(), MakeCommaText(keys));
}

void TCustomFormulCalc::AddLinks(const std::vector<std::u16string>& longSymbols,
                                 std::u16string_view section) {
    if (!FFormulData)
        return;
    for (const std::u16string& ls : longSymbols) {
        TFormulField* f = FFormulData->FieldList.FieldByLongSymbol(ls);
        if (!f)
            continue;
        // A field with no link names of its own passes the section to its bool fields. The call
        // after the loop then does nothing for it, as declareField turns away empty link names.
        if (f->LinkSymbols.empty())
            for (int32_t i = 0; i < f->BoolFieldCount(); ++i)
                declareField(f->BoolField(i), section);
        declareField(f, section);
    }
}

void TCustomFormulCalc::AddLink(std::u16string_view fieldLongSymbol,
                                std::u16string_view linkSymbol) {
    FieldLinkList.Add(fieldLongSymbol, linkSymbol);
}

// ---- moving linked values ----

void TCustomFormulCalc::CalcLinkedField(TFormulField* field) {
    if (NoCalcLinkedField || FieldLinkList.Count() == 0 || !FFormulData || !field ||
        OnlyTestErrors() || field->OnlyTestErrors() || !FCalcManager)
        return;
    const std::u16string key = FieldLinkList.LinkSymbolByLongSymbol(field->LongSymbol());
    // CalcFieldList holds the fields that have already taken a partner's value, so a field listed
    // there is not pulled again.
    if (key.empty() || FCalcManager->CalcFieldList.count(field))
        return;
    // A partner that cannot be read leaves the field with what it had.
    try {
        const std::u16string v0 = field->ValueText();
        std::u16string v = v0;
        for (TFormulData* d : relatedGroup(false)) {
            TCustomFormulCalc* c = FCalcManager->FormulCalcByData(d);
            if (!c)
                continue;
            c->CreateLinks();
            const std::u16string ls = c->FieldLinkList.LongSymbolByLinkSymbol(key);
            if (ls.empty())
                continue;
            std::u16string symbol, subSymbol;
            SplitLongSymbol(ls, symbol, subSymbol);
            const std::u16string t = c->Text(symbol, subSymbol, false);
            // Each partner is compared with the starting value v0, not with what the field holds
            // by now, so the last one that differs wins. From "10", partners "20", "30", "10"
            // leave "30". SenderField is never overwritten here.
            if (t != v0) {
                v = t;
                if (field != SenderField)
                    field->SetValueText(t);
            }
        }
        if (v != v0 && field != SenderField) {
            field->SetValueText(v);
            FCalcManager->CalcFieldList.insert(field);
        }
    } catch (...) {
    }
}

// Pushes a field's value out to its partners, the opposite direction to CalcLinkedField; null
// means every field of the document. This calculator's own links must already exist, because a
// field without a key is passed over before any CreateLinks call.
void TCustomFormulCalc::SynchronizeLinkedField(TFormulField* aField) {
    if (!FFormulData)
        return;
    std::vector<TFormulField*> fields;
    if (aField)
        fields.push_back(aField);
    else
        for (int32_t i = 0; i < FFormulData->FieldList.Count(); ++i)
            fields.push_back(FFormulData->FieldList.FormulField(i));
    const std::vector<TFormulData*> group = relatedGroup(true);
    for (TFormulField* f : fields) {
        const std::u16string key = FieldLinkList.LinkSymbolByLongSymbol(f->LongSymbol());
        if (key.empty())
            continue;
        // Read once before any partner is written, so that all of them receive the same text even
        // if a write reaches this field too.
        const std::u16string value = f->ValueText();
        for (TFormulData* d : group) {
            TCustomFormulCalc* c =
                d == FFormulData ? this
                                 : (FCalcManager ? FCalcManager->FormulCalcByData(d) : nullptr);
            if (!c)
                continue;
            c->CreateLinks();
            const std::u16string ls = c->FieldLinkList.LongSymbolByLinkSymbol(key);
            if (ls.empty())
                continue;
            if (TFormulField* partner = d->FieldList.FieldByLongSymbol(ls))
                partner->SetValueText(value);
        }
    }
}

void TCustomFormulCalc::SynchronizeData(std::u16string_view alias, std::u16string_view symbol,
                                        std::u16string_view subSymbol) {
    if (TCustomFormulCalc* c = GetCalcByAlias(alias))
        if (TFormulField* f = c->GetField(symbol, subSymbol))
            c->SynchronizeLinkedField(f);
}

void TCustomFormulCalc::SynchronizeData(std::u16string_view symbol, std::u16string_view subSymbol) {
    if (TFormulField* f = GetField(symbol, subSymbol))
        SynchronizeLinkedField(f);
}

// Appends one "key=value" line per link name and does not clear s. Links are not created here, so
// an empty link list writes nothing. With withNull an empty value is written as "key=", which the
// loader takes as an empty text; without it the line is missing and the loader leaves that field
// alone.
void TCustomFormulCalc::LinkSymbolsDataSaveToStrings(TStrings& s, bool withNull) {
    if (!FFormulData)
        return;
    for (int32_t i = 0; i < FieldLinkList.Count(); ++i) {
        TFormulField* f = FFormulData->FieldList.FieldByLongSymbol(FieldLinkList.GetLongSymbols(i));
        if (!f)
            continue;
        std::u16string v;
        try {
            v = f->ValueText();
        } catch (...) {
            v.clear();
        }
        if (v.empty() && !withNull)
            continue;
        const std::u16string written =
            (f->DataType == dt_Date && !v.empty()) ? dayNumberText(f->AsDate()) : v;
        for (const std::u16string& key : splitNames(FieldLinkList.GetLinkSymbols(i)))
            s.push_back(key + u"=" + written);
    }
}

namespace {

// The index of the line named key (no case), -1 when none.
int32_t findLine(const TStrings& s, std::u16string_view key) {
    for (size_t i = 0; i < s.size(); ++i) {
        // The name ends at the first "=", so a value may contain more of them. Lines without "="
        // never match.
        const size_t eq = s[i].find(u'=');
        if (eq != std::u16string::npos && SameText(std::u16string_view(s[i]).substr(0, eq), key))
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace

bool TCustomFormulCalc::LinkSymbolsDataLoadFromStrings(const TStrings& s) {
    CreateLinks();
    if (FieldLinkList.Count() == 0 || !FFormulData)
        return false;
    bool result = false;
    for (int32_t i = 0; i < FieldLinkList.Count(); ++i) {
        TFormulField* f = FFormulData->FieldList.FieldByLongSymbol(FieldLinkList.GetLongSymbols(i));
        if (!f)
            return result;
        int32_t best = -1;
        for (const std::u16string& key : splitNames(FieldLinkList.GetLinkSymbols(i))) {
            int32_t at = findLine(s, key);
            if (at < 0) {
                // The same key is also accepted with "_" for "@", but only when the "@" spelling
                // is not found: S@A, then S_A.
                std::u16string alt = key;
                std::replace(alt.begin(), alt.end(), u'@', u'_');
                at = findLine(s, alt);
            }
            // Among the field's keys the earliest line in s wins, not the first key: with S@A at
            // index 7 and S@B at index 3, index 3 is used.
            if (at >= 0 && (best < 0 || at < best))
                best = at;
        }
        if (best < 0)
            continue;
        const std::u16string& line = s[size_t(best)];
        const std::u16string value = line.substr(line.find(u'=') + 1);
        TDateTime d = 0;
        // A date field takes a day number first; any other text, the empty one included, goes
        // through SetValueText.
        if (f->DataType == dt_Date && readDayNumber(value, d))
            f->SetAsDate(d);
        else
            f->SetValueText(value);
        if (f->Changed)
            result = true;
    }
    FFormulData->DataLoadToVimoCalc = true;
    FFormulData->NoShortLockVimoCalc = true;
    return result;
}

} // namespace vimo::calc
