#pragma once

// Layers of a layout (the ids its sources are put on), the layers switched on for a page, and
// the named layout corrections for printing on pre-printed forms.

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::formdoc {

class TFormulData;

// Layer names of a document's layout with their ids, sorted by name, each name once.
class TLayerList {
public:
    explicit TLayerList(TFormulData* AFormulData = nullptr);
    TFormulData* FormulData() const noexcept { return FFormulData; }
    void SetFormulData(TFormulData* d);
    // Every source with a layer id and name, in layout order; a name keeps its first id.
    void Refresh();
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    const std::u16string& GetLayerName(int32_t index) const;
    void SetLayerName(int32_t index, std::u16string_view Value);
    int32_t GetLayerId(int32_t index) const;
    void SetLayerId(int32_t index, int32_t Value);
    // 0 when the name is not listed (also the id of sources on no layer).
    int32_t GetLayerIdByName(std::u16string_view LName) const;
    void Add(std::u16string_view name, int32_t id);

private:
    TFormulData* FFormulData = nullptr;
    std::vector<std::pair<std::u16string, int32_t>> FItems;
};

// The ids of the layers switched on: sorted, each once.
class TActiveLayers {
public:
    void Add(int32_t id);
    bool IsId(int32_t LayerId) const;
    void DeleteLayer(int32_t LayerId);
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    int32_t Item(int32_t i) const { return FItems.at(static_cast<size_t>(i)); }

private:
    std::vector<int32_t> FItems;
};

// Named layout corrections held as an INI text: one section per correction with "nazwa",
// "caption", "IdLayers" and name=x~y~w~h lines.
class TLayersCorrects {
public:
    void LoadFromStrings(const TStrings& AStrings);
    int32_t Count() const noexcept { return static_cast<int32_t>(Sections.size()); }
    int32_t IndexOf(std::u16string_view CorrectName) const;
    const std::u16string& GetCorrectName(int32_t index) const;
    std::u16string GetCorrectCaption(int32_t index) const;
    // Empty when "IdLayers" is not a comma list of integers; "2" when the key is missing.
    const std::vector<int32_t>& GetIdLayers(int32_t index);
    // The section's correction lines (name=value, the three named keys left out).
    TStrings GetCorrectLines(int32_t index) const;

    TStrings Sections;
    std::vector<int32_t> IdLayersList;

private:
    std::u16string value(int32_t index, std::u16string_view key, bool& found) const;
    std::vector<std::vector<std::pair<std::u16string, std::u16string>>> FValues;
};

} // namespace vimo::formdoc
