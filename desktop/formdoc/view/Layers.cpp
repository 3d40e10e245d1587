/*
 * Keeps three small lookups for layers: names with ids gathered from a document's sources, a
 * sorted set of active ids, and corrections parsed from INI-style text. The name list is rebuilt
 * from the document when the document changes or on Refresh. The corrections are parsed once by
 * LoadFromStrings and then read by section index, as found by IndexOf; Sections and FValues run in
 * parallel, so one index serves both.
 */
#include "desktop/formdoc/view/Layers.h"

#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextTrim.h"

#include <algorithm>

namespace vimo::formdoc {

namespace {} // namespace

TLayerList::TLayerList(TFormulData* AFormulData) : FFormulData(AFormulData) {
    Refresh();
}

void TLayerList::SetFormulData(TFormulData* d) {
    // Setting the same document again does not rebuild the list; after a change in its layout,
    // call Refresh.
    if (d != FFormulData) {
        FFormulData = d;
        Refresh();
    }
}

void TLayerList::Add(std::u16string_view name, int32_t id) {
    // The search ignores case, so "Print" with id 2 followed by "PRINT" with id 5 keeps only the
    // first pair.
    auto it = std::lower_bound(FItems.begin(), FItems.end(), name,
                               [](const auto& a, auto b) { return CompareNoCase(a.first, b) < 0; });
    if (it != FItems.end() && SameText(it->first, name))
        return;
    FItems.insert(it, {std::u16string(name), id});
}

void TLayerList::Refresh() {
    // Cleared before the null check, so losing the document also empties the list.
    FItems.clear();
    if (!FFormulData)
        return;
    const TSourceElementList& list = FFormulData->ElementList();
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TSourceElement* s = list.Source(i);
        if (s->LayerId != 0 && !s->LayerName.empty())
            Add(s->LayerName, s->LayerId);
    }
}

const std::u16string& TLayerList::GetLayerName(int32_t index) const {
    // The index is checked: a negative one becomes a huge size_t, and at() throws.
    return FItems.at(static_cast<size_t>(index)).first;
}

void TLayerList::SetLayerName(int32_t index, std::u16string_view Value) {
    FItems.at(static_cast<size_t>(index)).first = Value;
}

int32_t TLayerList::GetLayerId(int32_t index) const {
    return FItems.at(static_cast<size_t>(index)).second;
}

void TLayerList::SetLayerId(int32_t index, int32_t Value) {
    FItems.at(static_cast<size_t>(index)).second = Value;
}

int32_t TLayerList::GetLayerIdByName(std::u16string_view LName) const {
    for (const auto& [name, id] : FItems)
        if (SameText(name, LName))
            return id;
    return 0;
}

void TActiveLayers::Add(int32_t id) {
    // Inserting at the lower bound keeps the ids sorted, which the binary searches in IsId and
    // DeleteLayer rely on.
    auto it = std::lower_bound(FItems.begin(), FItems.end(), id);
    if (it == FItems.end() || *it != id)
        FItems.insert(it, id);
}

bool TActiveLayers::IsId(int32_t LayerId) const {
    return std::binary_search(FItems.begin(), FItems.end(), LayerId);
}

void TActiveLayers::DeleteLayer(int32_t LayerId) {
    auto it = std::lower_bound(FItems.begin(), FItems.end(), LayerId);
    if (it != FItems.end() && *it == LayerId)
        FItems.erase(it);
}

void TLayersCorrects::LoadFromStrings(const TStrings& AStrings) {
    Sections.clear();
    FValues.clear();
    for (const std::u16string& raw : AStrings) {
        const std::u16string line = trimmed(raw);
        if (line.empty() || line[0] == u';')
            continue;
        // One character cannot be both brackets, so the line has at least two and the length below
        // cannot wrap; "[]" gives an empty name.
        if (line.front() == u'[' && line.back() == u']') {
            Sections.push_back(trimmed(std::u16string_view(line).substr(1, line.size() - 2)));
            // Added together with the name to keep both lists the same length.
            FValues.emplace_back();
            continue;
        }
        // Entries before the first section header are dropped, as back() needs a section to exist.
        if (FValues.empty())
            continue;
        // Only the first equals sign splits, so "a=1=2" gives key "a" and value "1=2".
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        FValues.back().emplace_back(trimmed(std::u16string_view(line).substr(0, eq)),
                                    trimmed(std::u16string_view(line).substr(eq + 1)));
    }
}

int32_t TLayersCorrects::IndexOf(std::u16string_view CorrectName) const {
    for (size_t i = 0; i < Sections.size(); ++i)
        if (SameText(Sections[i], CorrectName))
            return static_cast<int32_t>(i);
    return -1;
}

const std::u16string& TLayersCorrects::GetCorrectName(int32_t index) const {
    return Sections.at(static_cast<size_t>(index));
}

std::u16string TLayersCorrects::value(int32_t index, std::u16string_view key, bool& found) const {
    found = false;
    // The first matching key wins; found tells an empty value from a missing key.
    for (const auto& [k, v] : FValues.at(static_cast<size_t>(index)))
        if (SameText(k, key)) {
            found = true;
            return v;
        }
    return {};
}

std::u16string TLayersCorrects::GetCorrectCaption(int32_t index) const {
    bool found = false;
    std::u16string caption = value(index, u"caption", found);
    // A caption that is present but empty is still returned; "nazwa" is read only when the key is
    // missing.
    if (found)
        return caption;
    return value(index, u"nazwa", found);
}

const std::vector<int32_t>& TLayersCorrects::GetIdLayers(int32_t index) {
    // The result lives in a shared member, so the next call, for whichever index, overwrites what
    // an earlier reference shows.
    IdLayersList.clear();
    bool found = false;
    std::u16string text = value(index, u"IdLayers", found);
    if (!found)
        text = u"2";
    std::vector<int32_t> ids;
    for (const std::u16string& part : ParseCommaText(text)) {
        int32_t v = 0;
        // Ids collect in a local list first, so "1,x,3" returns an empty list, not a partial one.
        if (!TryTextToInt(trimmed(part), v))
            return IdLayersList;
        ids.push_back(v);
    }
    IdLayersList = std::move(ids);
    return IdLayersList;
}

TStrings TLayersCorrects::GetCorrectLines(int32_t index) const {
    TStrings out;
    for (const auto& [k, v] : FValues.at(static_cast<size_t>(index)))
        if (!SameText(k, u"nazwa") && !SameText(k, u"caption") && !SameText(k, u"IdLayers"))
            out.push_back(k + u"=" + v);
    return out;
}

} // namespace vimo::formdoc
