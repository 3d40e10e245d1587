#include "desktop/formdoc/model/FormulFieldList.h"

#include <algorithm>
#include <memory>

namespace vimo::formdoc {

void TFieldIndex::Add(std::u16string key, TFormulField* field) {
    std::u16string folded = UpperText(key);
    auto it = std::lower_bound(FItems.begin(), FItems.end(), std::u16string_view(folded),
                               [](const Entry* e, std::u16string_view k) { return e->folded < k; });
    auto entry = std::make_unique<Entry>(Entry{std::move(key), std::move(folded), field});
    FItems.insert(it, entry.get());
    entry.release();
}

void TFieldIndex::Remove(TFormulField* field) {
    std::erase_if(FItems, [&](Entry* e) {
        if (e->field != field)
            return false;
        delete e;
        return true;
    });
}

void TFieldIndex::RemoveEntry(std::u16string_view key, TFormulField* field) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if ((*it)->field == field && SameText((*it)->key, key)) {
            delete *it;
            FItems.erase(it);
            return;
        }
}

bool TFieldIndex::Find(std::u16string_view key, int32_t& index) const {
    const std::u16string folded = UpperText(key);
    const std::u16string_view k(folded);
    auto it = std::lower_bound(FItems.begin(), FItems.end(), k,
                               [](const Entry* e, std::u16string_view v) { return e->folded < v; });
    index = static_cast<int32_t>(it - FItems.begin());
    return it != FItems.end() && (*it)->folded == k;
}

void TFieldIndex::Clear() {
    for (Entry* e : FItems)
        delete e;
    FItems.clear();
}

int32_t TFieldIndex::IndexOfField(const TFormulField* field) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->field == field)
            return static_cast<int32_t>(i);
    return -1;
}

bool TSubSymbolList::Find(std::u16string_view symbol, std::u16string_view subSymbol,
                          int32_t& i) const {
    return TFieldIndex::Find(SubSymbolKey(symbol, subSymbol), i);
}

std::u16string TSubSymbolList::GetSymbol(int32_t index) const {
    const std::u16string& key = Key(index);
    const size_t bang = key.find(u'!');
    return bang == std::u16string::npos ? key : key.substr(0, bang);
}

bool SplitLongSymbol(std::u16string_view lSymbol, std::u16string& symbol,
                     std::u16string& subSymbol) {
    const size_t slash = lSymbol.find(u'/');
    if (slash == std::u16string_view::npos) {
        symbol = lSymbol;
        subSymbol.clear();
    } else {
        symbol = lSymbol.substr(0, slash);
        subSymbol = lSymbol.substr(slash + 1);
    }
    return !symbol.empty();
}

std::u16string JoinLongSymbol(std::u16string_view symbol, std::u16string_view subSymbol) {
    std::u16string out(symbol);
    if (!subSymbol.empty()) {
        out += u'/';
        out += subSymbol;
    }
    return out;
}

std::u16string SubSymbolKey(std::u16string_view symbol, std::u16string_view subSymbol) {
    return std::u16string(symbol) + u"!" + std::u16string(subSymbol);
}

std::u16string TabKey(int32_t tabIndex, int32_t subTabIndex) {
    auto pad = [](int32_t v) {
        std::u16string s = IntToText(v);
        if (s.size() < 4)
            s.insert(0, 4 - s.size(), u' ');
        return s;
    };
    return pad(tabIndex) + pad(subTabIndex);
}

int32_t TFormulFieldList::Add(TFormulField* field) {
    if (!field || FieldBySymbol(field->Symbol()) == field)
        return -1;
    FItems.push_back(field);
    if (!field->Symbol().empty())
        SymbolList.Add(field->Symbol(), field);
    if (!field->Symbol().empty() || !field->SubSymbol().empty())
        SubSymbolList.Add(SubSymbolKey(field->Symbol(), field->SubSymbol()), field);
    const std::u16string ext = field->ExtSymbol();
    if (!ext.empty())
        ExtSymbolList.Add(ext, field);
    if (field->TabIndex > 0 || field->SubTabIndex > 0)
        IndexList.Add(TabKey(field->TabIndex, field->SubTabIndex), field);
    return static_cast<int32_t>(FItems.size()) - 1;
}

void TFormulFieldList::Delete(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    TFormulField* f = FItems[static_cast<size_t>(index)];
    FItems.erase(FItems.begin() + index);
    SymbolList.Remove(f);
    SubSymbolList.Remove(f);
    ExtSymbolList.Remove(f);
    IndexList.Remove(f);
}

void TFormulFieldList::Remove(TFormulField* field) {
    std::erase(FItems, field);
    SymbolList.Remove(field);
    SubSymbolList.Remove(field);
    ExtSymbolList.Remove(field);
    IndexList.Remove(field);
}

void TFormulFieldList::Clear() {
    FItems.clear();
    SymbolList.Clear();
    SubSymbolList.Clear();
    ExtSymbolList.Clear();
    IndexList.Clear();
}

void TFormulFieldList::DestroyFields() {
    SymbolList.Clear();
    SubSymbolList.Clear();
    ExtSymbolList.Clear();
    IndexList.Clear();
    std::vector<TFormulField*> items;
    items.swap(FItems);
    for (TFormulField* f : items)
        delete f;
}

void TFormulFieldList::DataClear() {
    for (TFormulField* f : FItems)
        f->Clear();
}

void TFormulFieldList::ChangedClear() {
    for (TFormulField* f : FItems) {
        f->Changed = false;
        f->IsValueChanged = false;
    }
}

int32_t TFormulFieldList::IndexOf(const TFormulField* f) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == f)
            return static_cast<int32_t>(i);
    return -1;
}

TFormulField* TFormulFieldList::FieldBySymbol(std::u16string_view symbol,
                                              std::u16string_view subSymbol, bool useSubSymbol,
                                              bool first, bool toEdit) const {
    TFormulField* found = nullptr;
    int32_t i = 0;
    if (!subSymbol.empty() || useSubSymbol) {
        if (SubSymbolList.Find(symbol, subSymbol, i))
            found = SubSymbolList.Field(i);
    } else if (SymbolList.Find(symbol, i)) {
        found = SymbolList.Field(i);
        if (first && !found->SubSymbol().empty()) {
            int32_t j = SubSymbolList.IndexOfField(found);
            while (j > 0 && SameText(SubSymbolList.GetSymbol(j - 1), symbol))
                --j;
            if (j >= 0)
                found = SubSymbolList.Field(j);
        }
    }
    if (!found || !toEdit || (!found->NoEdit() && !found->Hidden))
        return found;
    int32_t at = SymbolList.IndexOfField(found);
    if (at < 0)
        return found;
    TFormulField* last = found;
    for (int32_t j = at - 1; j >= 0 && SameText(SymbolList.Key(j), found->Symbol()); --j) {
        last = SymbolList.Field(j);
        if (!last->NoEdit() && !last->Hidden)
            return last;
    }
    for (int32_t j = at + 1; j < SymbolList.Count() && SameText(SymbolList.Key(j), found->Symbol());
         ++j) {
        last = SymbolList.Field(j);
        if (!last->NoEdit() && !last->Hidden)
            return last;
    }
    return last;
}

bool TFormulFieldList::FieldsBySymbol(std::u16string_view symbol, std::u16string_view subSymbol,
                                      TFormulFieldList* fields) const {
    if (!fields)
        return false;
    int32_t i = 0;
    if (!subSymbol.empty()) {
        if (!SubSymbolList.Find(symbol, subSymbol, i))
            return false;
        for (int32_t j = i; j < SubSymbolList.Count(); ++j) {
            TFormulField* f = SubSymbolList.Field(j);
            if (!SameText(f->Symbol(), symbol) || !SameText(f->SubSymbol(), subSymbol))
                break;
            fields->Add(f);
        }
        return true;
    }
    if (!SymbolList.Find(symbol, i))
        return false;
    for (int32_t j = i; j < SymbolList.Count(); ++j) {
        TFormulField* f = SymbolList.Field(j);
        if (!SameText(f->Symbol(), symbol))
            break;
        fields->Add(f);
    }
    return true;
}

TFormulField* TFormulFieldList::FieldByExtSymbol(std::u16string_view extSymbol) const {
    int32_t i = 0;
    return ExtSymbolList.Find(extSymbol, i) ? ExtSymbolList.Field(i) : nullptr;
}

TFormulField* TFormulFieldList::FieldByLongSymbol(std::u16string_view lSymbol) const {
    std::u16string symbol, subSymbol;
    SplitLongSymbol(lSymbol, symbol, subSymbol);
    return FieldBySymbol(symbol, subSymbol, true);
}

TFormulField* TFormulFieldList::NextFieldByTab(const TFormulField* field) const {
    if (!field) {
        if (IndexList.Count() > 0)
            return IndexList.Field(0);
        return FItems.empty() ? nullptr : FItems.front();
    }
    if (field->TabIndex == 0)
        return nullptr;
    int32_t i = 0;
    if (!IndexList.Find(TabKey(field->TabIndex, field->SubTabIndex), i))
        return nullptr;
    return i + 1 < IndexList.Count() ? IndexList.Field(i + 1) : nullptr;
}

TFormulField* TFormulFieldList::PrevFieldByTab(const TFormulField* field) const {
    if (!field) {
        if (IndexList.Count() > 0)
            return IndexList.Field(IndexList.Count() - 1);
        return FItems.empty() ? nullptr : FItems.back();
    }
    int32_t i = 0;
    if (!IndexList.Find(TabKey(field->TabIndex, field->SubTabIndex), i))
        return nullptr;
    return i > 0 ? IndexList.Field(i - 1) : nullptr;
}

void TFormulFieldList::ExtSymbolChanged(TFormulField* field, std::u16string_view oldKey) {
    if (IndexOf(field) < 0)
        return;
    ExtSymbolList.RemoveEntry(oldKey, field);
    const std::u16string key = field->ExtSymbol();
    if (!key.empty())
        ExtSymbolList.Add(key, field);
}

} // namespace vimo::formdoc
