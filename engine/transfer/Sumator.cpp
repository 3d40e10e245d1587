/*
 * Keeps the component lines of a sum, each a description, a value and a computed flag, and
 * converts them to and from a comma text nested in a comma text. loadFromText replaces the list
 * and toText writes it back, while saveToItem stores that text in the owning item. Add changes
 * only the list in memory, so a host must follow it with SaveToItem; Clear saves at once.
 */
#include "engine/transfer/Sumator.h"

#include "engine/transfer/CommaText.h"
#include "engine/transfer/DataTransferItem.h"

#include "platform/Export.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

namespace vimo::transfer {

TDataTransferSumatorItem::TDataTransferSumatorItem(std::u16string description, std::u16string value,
                                                   bool calculated)
    : FDescription(std::move(description)), FValue(std::move(value)), FCalculated(calculated) {}

void* TDataTransferSumatorItem::findInterface(const TGUID& iid) noexcept {
    // The cast comes before the conversion to void*, which forgets the type; the pointer must
    // already be that of the interface the caller will use.
    if (iid == IID_IInterface || iid == IID_IDataTransferSumatorItem)
        return static_cast<IDataTransferSumatorItem*>(this);
    return nullptr;
}

TDataTransferSumator::TDataTransferSumator(TDataTransferItem* item) : FDataTransferItem(item) {}

void TDataTransferSumator::loadFromText(std::u16string_view text) {
    clearList();
    for (const std::u16string& line : fromCommaText(text)) {
        std::vector<std::u16string> parts = fromCommaText(line);
        // Guarantees three parts, so short lines can be indexed and extra parts are dropped. A
        // line A,5 becomes A, 5 and an empty flag, which reads as computed.
        parts.resize(3);
        // The engine writes "true"/"false", this layer "-1"/"0"; a missing flag means computed.
        const bool calculated = parts[2].empty() ? true : strToBool(parts[2]);
        add(std::move(parts[0]), std::move(parts[1]), calculated);
    }
}

std::u16string TDataTransferSumator::toText() const {
    std::vector<std::u16string> lines;
    for (int32_t i = 0; i < count(); ++i) {
        const TDataTransferSumatorItem* c = item(i);
        // Each component becomes one inner comma text, and the outer call below joins these as
        // single entries; loadFromText undoes the two levels in reverse.
        lines.push_back(toCommaText({c->FDescription, c->FValue, c->FCalculated ? u"-1" : u"0"}));
    }
    return toCommaText(lines);
}

// Throws on a bad index, unlike GetItem, which tests the range first and answers null.
TDataTransferSumatorItem* TDataTransferSumator::item(int32_t index) const {
    if (index < 0 || index >= count())
        throw PolishError(u16("Indeks listy poza zakresem: ") + utf8ToUtf16(std::to_string(index)));
    // The downcast holds because add puts only TDataTransferSumatorItem objects in the list.
    return static_cast<TDataTransferSumatorItem*>(
        FSumatorItemList[static_cast<size_t>(index)].get());
}

void TDataTransferSumator::add(std::u16string description, std::u16string value, bool calculated) {
    FSumatorItemList.emplace_back(static_cast<IDataTransferSumatorItem*>(
        new TDataTransferSumatorItem(std::move(description), std::move(value), calculated)));
}

void TDataTransferSumator::saveToItem() {
    // Without an owning item the list works on its own and saving does nothing.
    if (FDataTransferItem)
        FDataTransferItem->setSumatorObliczeniowki(toText());
}

void TDataTransferSumator::Clear() {
    guardExportVoid([&] {
        clearList();
        saveToItem();
    });
}

void TDataTransferSumator::Add(const char16_t* description, const char16_t* value,
                               uint8_t calculated) {
    guardExportVoid([&] {
        add(std::u16string(bstrView(description)), std::u16string(bstrView(value)),
            calculated != 0);
    });
}

IDataTransferSumatorItem* TDataTransferSumator::GetItem(int32_t index) {
    if (index < 0 || index >= count())
        return nullptr;
    return referenced(static_cast<IDataTransferSumatorItem*>(item(index)));
}

void TDataTransferSumator::SaveToItem() {
    guardExportVoid([&] { saveToItem(); });
}

void* TDataTransferSumator::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface || iid == IID_IDataTransferSumator)
        return static_cast<IDataTransferSumator*>(this);
    return nullptr;
}

} // namespace vimo::transfer
