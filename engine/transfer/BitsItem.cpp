/*
 * Presents a group of yes/no calculation fields as one item whose value is a set of positions. If
 * the item's own field has choice items, the positions are theirs and values go through them;
 * otherwise the positions are the registered boxes in order of registration. Boxes arrive through
 * addSubfield, and four parallel vectors keep each box, its symbols and its path under one index.
 * The value and emptiness last stored in the buffer are what getModified compares with and what
 * restoreValueFromBuffer writes back.
 */
#include "engine/transfer/BitsItem.h"

namespace vimo::transfer {

TDataTransferBits::TDataTransferBits(std::unique_ptr<CalcField> pf)
    : TDataTransferItemWithPF(std::move(pf)) {}

bool TDataTransferBits::shapeA() {
    return FPF->choiceItemCount() > 0;
}

// Takes ownership of the field. A yes/no field becomes a position of this item and gets no item of
// its own, so the result is null; a missing field or one of another kind goes to the general item
// code.
TDataTransferItem* TDataTransferBits::addSubfield(std::u16string_view symbol,
                                                  std::u16string_view userSymbol,
                                                  std::unique_ptr<CalcField> pf,
                                                  std::u16string_view analyticID) {
    if (!pf || pf->kind() != CalcFieldKind::YesNo)
        return TDataTransferItem::addSubfield(symbol, userSymbol, std::move(pf), analyticID);
    if (!shapeA()) {
        // A group of boxes is registered one box at a time; most have a few to a dozen.
        if (FBits.empty()) {
            FBitSymbols.reserve(4);
            FBits.reserve(4);
            FAnalytics.reserve(4);
            FUserSymbols.reserve(4);
        }
        FBitSymbols.emplace_back(symbol);
        FBits.push_back(std::move(pf));
        FAnalytics.emplace_back(analyticID);
        FUserSymbols.emplace_back(userSymbol);
        return nullptr;
    }
    // The position comes from the field's identity, not from the order of registration: a box
    // matching the third choice item goes to index 2 even when it arrives first.
    const int32_t count = FPF->choiceItemCount();
    int32_t position = -1;
    for (int32_t i = 0; i < count && position < 0; ++i)
        if (FPF->choiceItemIdentity(i) == pf->identity())
            position = i;
    // A box that matches no choice item is not kept: pf still owns it and destroys it on return.
    if (position < 0)
        return nullptr;
    const auto size = static_cast<size_t>(count);
    // The vectors grow to the full count at once, so entries of boxes not yet registered are null.
    // This is why loops over FBits test each pointer.
    if (FBits.size() < size) {
        FBitSymbols.resize(size);
        FBits.resize(size);
        FAnalytics.resize(size);
        FUserSymbols.resize(size);
    }
    const auto p = static_cast<size_t>(position);
    FBitSymbols[p] = symbol;
    FBits[p] = std::move(pf);
    FAnalytics[p] = analyticID;
    FUserSymbols[p] = userSymbol;
    return nullptr;
}

int32_t TDataTransferBits::bitsCount() {
    if (shapeA())
        return FPF->choiceItemCount();
    return static_cast<int32_t>(FBits.size());
}

// Positions from 256 on are left out in both shapes, as a set of bytes has members 0 to 255.
TSetOfByte TDataTransferBits::getAsBits() {
    TSetOfByte r;
    if (shapeA()) {
        const int32_t count = FPF->choiceItemCount();
        for (int32_t i = 0; i < count && i < 256; ++i)
            if (FPF->choiceItem(i)->boolValue())
                r.include(i);
        return r;
    }
    for (size_t i = 0; i < FBits.size() && i < 256; ++i)
        if (FBits[i] && FBits[i]->boolValue())
            r.include(static_cast<int>(i));
    return r;
}

void TDataTransferBits::setAsBits(const TSetOfByte& v) {
    for (size_t i = 0; i < FBits.size(); ++i) {
        if (!FBits[i])
            continue;
        const bool member = v.contains(static_cast<int>(i));
        // A box that already has the wanted value is not written again.
        if (FBits[i]->boolValue() != member)
            FBits[i]->setBoolValue(member);
    }
    if (shapeA()) {
        // The choice is reset before the items are set one by one, so nothing of the earlier
        // choice stays. Each position outside the set gets an empty text.
        FPF->setChoiceValue(0);
        const int32_t count = FPF->choiceItemCount();
        for (int32_t i = 0; i < count; ++i)
            FPF->choiceItem(i)->setAsText(v.contains(i) ? u"1" : u"");
    }
    // The buffer takes the new value, so a value set here becomes the one later changes are
    // measured against.
    FBuffValue = v;
    FBuffIsEmpty = getIsEmpty();
}

// Gives a leading "0" and then one digit per position: three positions with only the second set
// give "0010". Without positions the text is empty, without even the leading digit.
std::u16string TDataTransferBits::getAsString() {
    const int32_t count = bitsCount();
    if (count == 0)
        return {};
    const TSetOfByte bits = getAsBits();
    std::u16string r = u"0";
    for (int32_t i = 0; i < count; ++i)
        r += bits.contains(i) ? u'1' : u'0';
    return r;
}

void TDataTransferBits::setAsString(std::u16string_view t) {
    // The first character is a leading "0" that stands for no position.
    auto isSet = [&](size_t position) {
        // In "0010" position 1 reads the character at index 2 and is set. Positions beyond the end
        // of a shorter text count as not set.
        return position + 1 < t.size() && t[position + 1] == u'1';
    };
    if (shapeA()) {
        const int32_t count = FPF->choiceItemCount();
        for (int32_t i = 0; i < count; ++i)
            FPF->choiceItem(i)->setAsText(isSet(static_cast<size_t>(i)) ? u"1" : u"");
    }
    for (size_t i = 0; i < FBits.size(); ++i)
        if (FBits[i])
            FBits[i]->setBoolValue(isSet(i));
    FBuffValue = getAsBits();
    FBuffIsEmpty = getIsEmpty();
}

// The item is empty only when its own field and each registered box are empty.
bool TDataTransferBits::getIsEmpty() {
    if (!FPF->empty())
        return false;
    for (auto& bit : FBits)
        if (bit && !bit->empty())
            return false;
    return true;
}

// Emptiness is compared apart from the bits, because an item can change between empty and answered
// while its set of positions stays the same.
bool TDataTransferBits::getModified() {
    return !(getAsBits() == FBuffValue) || getIsEmpty() != FBuffIsEmpty;
}

void TDataTransferBits::clearModified() {
    FBuffValue = getAsBits();
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferBits::restoreValueFromBuffer() {
    // The flag is saved first because setAsBits overwrites it, and the value is passed as a copy
    // because setAsBits assigns to the buffer it would otherwise be reading. Emptiness comes last,
    // since writing the bits can change it.
    const bool wasEmpty = FBuffIsEmpty;
    setAsBits(TSetOfByte(FBuffValue));
    setIsEmpty(wasEmpty);
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferBits::setIsEmpty(bool value) {
    TDataTransferItemWithPF::setIsEmpty(value);
    forEachBit([&](CalcField& bit) { bit.setEmpty(value); });
    // The buffer is refreshed after the field and the boxes have changed, so making the item empty
    // does not itself count as a modification.
    FBuffIsEmpty = getIsEmpty();
    FBuffValue = getAsBits();
}

void TDataTransferBits::setValueState(TDataTransferValueState value) {
    TDataTransferItemWithPF::setValueState(value);
    // The state is read back from the item's field after the base call, so the boxes carry the
    // same state as the field itself.
    const LastUpdateBy state = FPF->lastUpdateBy();
    forEachBit([&](CalcField& bit) { bit.setLastUpdateBy(state); });
}

void TDataTransferBits::setExcludeValue(bool value) {
    FPF->setExcludeValue(value);
    forEachBit([&](CalcField& bit) { bit.setExcludeValue(value); });
}

std::u16string TDataTransferBits::getBitsCaption(int32_t index) {
    if (!shapeA() || index < 0 || index >= FPF->choiceItemCount())
        return {};
    return FPF->choiceItem(index)->itemCaption();
}

namespace {
// An index outside the vector gives an empty text. With choice items this can happen for a valid
// position too, as the vectors stay empty until the first matching box is registered.
std::u16string at(const std::vector<std::u16string>& v, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= v.size())
        return {};
    return v[static_cast<size_t>(index)];
}
} // namespace

std::u16string TDataTransferBits::getBitsAnalytic(int32_t index) {
    return at(FAnalytics, index);
}

std::u16string TDataTransferBits::getBitsUserSymbol(int32_t index) {
    return at(FUserSymbols, index);
}

// Compares identities, not addresses, so another field object with the same identity is found as
// well. The result is -1 when no box matches.
int32_t TDataTransferBits::positionOf(const CalcField& pf) const {
    for (size_t i = 0; i < FBits.size(); ++i)
        if (FBits[i] && FBits[i]->identity() == pf.identity())
            return static_cast<int32_t>(i);
    return -1;
}

// The three identifiers get the same pointer, in keeping with the COM rule that an object has one
// identity. The result travels as void*, so the cast to IDataTransferBits has to come before the
// conversion.
void* TDataTransferBits::findInterface(const TGUID& iid) noexcept {
    if (SameIID(iid, IID_IDataTransferBits) || SameIID(iid, IID_IDataTransferItem) ||
        SameIID(iid, IID_IInterface))
        return static_cast<IDataTransferBits*>(this);
    return TDataTransferItemWithPF::findInterface(iid);
}

} // namespace vimo::transfer
