/*
 * Gives the items of a form their place in the subfield tree, their numbers and symbols, and their
 * link to the calculation. The addSubfield overloads that take a symbol or a number lead to one of
 * them, which works out the final symbol and number, registers the item with the form and links it
 * under its parent. New items come from the factory, which picks the class by the kind of calc
 * field. Bound items pass state, captions and errors through to the calc field they own, while
 * items without one keep their own error list. FSubFields holds plain pointers; an item created
 * under a parent without a form is kept alive by that parent's FOwnedSubFields.
 */
#include "engine/transfer/DataTransferItem.h"

#include "engine/transfer/BitsItem.h"
#include "engine/transfer/CommaText.h"
#include "engine/transfer/CustomDataTransferSet.h"
#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/GlobalAnalyticList.h"
#include "engine/transfer/Messages.h"
#include "engine/transfer/Sumator.h"
#include "engine/transfer/TypedItems.h"

#include "platform/TextCodec.h"

#include <cstdint>
#include <cstring>

namespace vimo::transfer {

void abstractError() {
    throw PolishError(u16("Wywołanie metody abstrakcyjnej."));
}

namespace {

// ASCII letters only: a symbol ending in a Polish letter such as ą does not count as ending in a
// letter, which keeps the letter's place worked out in addSubfield between 1 and 26.
bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

// The first place of c in s from from on, or npos; four characters a step (captions run to
// hundreds of characters, and a window asks the caption of every field it shows).
size_t findUnit(std::u16string_view s, char16_t c, size_t from) {
    constexpr uint64_t kOnes = 0x0001000100010001ull;
    // Multiplying by kOnes copies c into each of the four 16-bit lanes, so u'%' (0x25) becomes
    // 0x0025002500250025.
    const uint64_t pattern = kOnes * c;
    const char16_t* p = s.data();
    size_t i = from;
    // The bound keeps the eight-byte read inside the text. A from at or past the end skips both
    // loops and gives npos.
    for (; i + 4 <= s.size(); i += 4) {
        uint64_t w;
        // Copied through memcpy because a char16_t pointer need not be aligned for a 64-bit read.
        std::memcpy(&w, p + i, sizeof w);
        const uint64_t x = w ^ pattern;
        // Whether some character of the four equals c (its lane of x is zero).
        if ((x - kOnes) & ~x & 0x8000800080008000ull)
            break;
    }
    // Finds the exact place inside the block that stopped the loop above, or goes through the last
    // one to three characters. The test above only tells that some lane matched, not which one.
    for (; i < s.size(); ++i)
        if (p[i] == c)
            return i;
    return std::u16string_view::npos;
}

// Replaces every occurrence of what (an ASCII text, letter case ignored) by with. No letter
// outside ASCII has an ASCII capital, so the text is compared in place, ASCII letters alike in
// either case; a what that begins with another character than a letter is looked for by it.
std::u16string replaceAllNoCase(std::u16string text, std::u16string_view what,
                                std::u16string_view with) {
    // An empty what has no first character, and what[0] is read below.
    if (what.empty())
        return text;
    // Reads text from pos for the whole length of what, so the caller must have checked that what
    // still fits there.
    auto at = [&](size_t pos) {
        for (size_t k = 0; k < what.size(); ++k)
            if (asciiUpper(text[pos + k]) != asciiUpper(what[k]))
                return false;
        return true;
    };
    // findUnit compares exactly, so jumping to the first character is right only when that
    // character has no other case. For a what that begins with a letter, each position is tried in
    // turn.
    const bool byFirst = !isLetter(what[0]);
    for (size_t pos = 0; pos + what.size() <= text.size();) {
        if (byFirst && (pos = findUnit(text, what[0], pos)) == std::u16string::npos)
            break;
        // findUnit may have moved pos beyond the last place where what fits, as with a lone % at
        // the end of a caption, so the loop's own condition has to be checked again before at
        // reads the text.
        if (pos + what.size() > text.size())
            break;
        if (at(pos)) {
            text.replace(pos, what.size(), with);
            // Goes on behind the inserted text, so a replacement that itself contains what is not
            // replaced again and the loop ends.
            pos += with.size();
        } else {
            ++pos;
        }
    }
    return text;
}

} // namespace

TDataTransferItem::TDataTransferItem() = default;

TDataTransferItem::~TDataTransferItem() = default;

void TDataTransferItem::beforeDestruction() noexcept {
    TDataTransfer::beforeDestruction();
    // The field is emptied before detachItem is called, so the item no longer points to the
    // sumator while it detaches. The item's own reference is dropped only afterwards, which keeps
    // the sumator alive during the call.
    if (auto* sumator = std::exchange(FDataTransferSumator, nullptr))
        sumator->detachItem();
    FSumatorRef = nullptr;
    FOwnedSubFields.clear();
}

TDataTransferItem* TDataTransferItem::getSubField(int32_t index) const {
    // An index out of range answers null instead of failing.
    if (index < 0 || index >= subfieldCount())
        return nullptr;
    return FSubFields[static_cast<size_t>(index)];
}

std::u16string TDataTransferItem::getUserSymbol() const {
    // An item without a user symbol shows its number, so number 45 gives "45". With neither, the
    // result is empty.
    if (FUserSymbol.empty() && FNrPola != 0)
        return decimal(FNrPola);
    return FUserSymbol;
}

std::u16string TDataTransferItem::getAlias(int32_t index) const {
    if (index < 0 || index >= aliasCount())
        return {};
    return FAliases[static_cast<size_t>(index)];
}

TCustomDataTransferSet* TDataTransferItem::GetZestaw() const {
    // The form decides whenever there is one, even if it has no set. FZestawInternal counts only
    // for items outside a form.
    if (FForm)
        return FForm->Zestaw();
    return FZestawInternal;
}

bool TDataTransferItem::InitValue() {
    if (!FForm)
        return false;
    TCustomDataTransferSet* set = FForm->Zestaw();
    // True only while the set hands out initial values, is not loading data, and the item is still
    // empty, so neither loaded nor entered values are overwritten on the strength of this answer.
    return set && set->getinitializingValues() && !set->getLoadingData() && getIsEmpty();
}

void TDataTransferItem::setInitValue(const TransferValue&) {}

bool TDataTransferItem::isSubfield(TDataTransferItem*, bool) {
    return false;
}

void TDataTransferItem::setRegistration(std::u16string_view symbol, std::u16string_view userSymbol,
                                        uint16_t nrPola, TDataTransferForm* form,
                                        std::u16string_view analytic) {
    // Only stores the texts, without indexing the item. The form's indexes may view the symbol and
    // path, so for an item already indexed copyKeysOf has to run before these are replaced.
    FSymbol = symbol;
    FUserSymbol = userSymbol;
    FNrPola = nrPola;
    FForm = form;
    FAnatytic = analytic;
}

void TDataTransferItem::markDuplicate(IDataTransferItem* source) {
    FIsDuplikat = true;
    FSourceItem = ComPtr<IDataTransferItem>(source);
}

void TDataTransferItem::detachFromForm() {
    FForm = nullptr;
    FParent = nullptr;
    // Drops only the plain links. Subfields held in FOwnedSubFields stay until the item is
    // destroyed.
    FSubFields.clear();
}

TDataTransferSumator* TDataTransferItem::getSumator() {
    const std::u16string current = getSumatorObliczeniowki();
    // The sumator is read from text once and reused until the text changes. The first call goes on
    // to load even when the text is empty, because no sumator exists yet.
    if (FDataTransferSumator && current == FOldSumatorObliczniowki)
        return FDataTransferSumator;
    if (!FDataTransferSumator) {
        FDataTransferSumator = new TDataTransferSumator(this);
        FSumatorRef = ComPtr<IDataTransferSumator>(FDataTransferSumator);
    }
    FOldSumatorObliczniowki = current;
    FDataTransferSumator->loadFromText(current);
    return FDataTransferSumator;
}

IDataTransferError* TDataTransferItem::convertEngineMessage(const EngineMessage& message) {
    TDataTransferError* error =
        ConvertError(GetZestaw(), nullptr, this, false, FZestawInternal != nullptr, message);
    return referenced(static_cast<IDataTransferError*>(error));
}

// ---- subfields -----------------------------------------------------------------------------

TDataTransferItem* TDataTransferItem::addSubfield(TDataTransferItem* subField) {
    // This overload only links an existing item: it registers nothing with the form and leaves the
    // subfield's symbol and number as they are.
    if (!subField)
        assertionFailure(u16("Brak podpola."));
    if (FSymbol.empty())
        assertionFailure(u16("Brak symbolu pola nadrzędnego."));
    int64_t n = 0;
    const std::u16string& sub = subField->FSymbol;
    // A single letter behind a non-letter, as in "12a". "12ab" and a lone "a" do not qualify.
    const bool endsInOneLetter =
        sub.size() >= 2 && isLetter(sub.back()) && !isLetter(sub[sub.size() - 2]);
    // A parent whose symbol is the number zero takes only subfields that end in one letter: under
    // "0", "12a" passes and "12" fails. Parents with a text symbol are not checked.
    if (tryStrToInt(FSymbol, n) && !endsInOneLetter && n == 0)
        assertionFailure(u"Brak numeru podpola " + decimal(FNrPola) + u".");
    subField->FParent = this;
    FSubFields.push_back(subField);
    return subField;
}

TDataTransferItem* TDataTransferItem::addSubfield(std::u16string_view symbol,
                                                  std::u16string_view userSymbol,
                                                  std::unique_ptr<CalcField> pf,
                                                  std::u16string_view analyticID) {
    // A subfield with the parent's own symbol is the parent itself: no item is made and pf is
    // released unused. The item then stands in its own FSubFields, so code that walks down the
    // tree must expect to meet it again.
    if (symbol == FSymbol)
        return addSubfield(symbol, userSymbol, this, analyticID, false);
    TDataTransferItem* item = CreateDataTransferItemByPoleFormularza(std::move(pf));
    // Frees the new item when the entry fails before the form takes it.
    ComPtr<IDataTransferItem> keep(item->intf());
    if (!FForm) // nobody else will hold it
        FOwnedSubFields.push_back(keep);
    return addSubfield(symbol, userSymbol, item, analyticID, false);
}

TDataTransferItem* TDataTransferItem::addSubfield(std::u16string_view symbol,
                                                  std::u16string_view userSymbol,
                                                  TDataTransferItem* subField,
                                                  std::u16string_view analyticID, bool duplikat) {
    if (!subField)
        assertionFailure(u16("Brak podpola."));
    if (symbol.empty())
        assertionFailure(u16("Brak symbolu podpola."));
    // A registered item (an entry made its own subfield) gets its texts again: its form's
    // indexes view them, so they copy their keys first.
    if (subField->FForm)
        subField->FForm->copyKeysOf(subField);
    subField->FUserSymbol = userSymbol;
    subField->FForm = FForm;
    subField->FAnatytic = analyticID;
    // An item listed as its own subfield keeps its real parent; pointing FParent at itself would
    // make a walk upwards endless.
    if (subField != this)
        subField->FParent = this;

    std::u16string finalSymbol(symbol);
    int64_t n = 0;
    // Only a parent with a numeric symbol gives its subfields numbers. Under a text parent the
    // symbol stays as given and FNrPola is not touched.
    if (tryStrToInt(FSymbol, n)) {
        const bool endsInOneLetter =
            symbol.size() >= 2 && isLetter(symbol.back()) && !isLetter(symbol[symbol.size() - 2]);
        if (endsInOneLetter) {
            // The letter's place in the alphabet gives the thousands, added to the parent's
            // number: under "45", symbol "45b" has k = 2 and becomes 2045. The digits before the
            // letter are not used. Upper and lower case give the same number.
            const int k = toLowerPl(symbol.back()) - u'a' + 1;
            finalSymbol = decimal(n + 1000 * k);
        } else if (n == 0) {
            assertionFailure(u"Brak numeru podpola " + decimal(FNrPola) + u".");
        }
        int64_t sn = 0;
        // A final symbol that is not a number, such as a word under a numeric parent, leaves the
        // item with number 0.
        subField->FNrPola = tryStrToInt(finalSymbol, sn) ? static_cast<uint16_t>(sn) : 0;
    }
    // Has to be set before registration: finalSymbol ends with this call, while the form's indexes
    // may hold a view of the item's own symbol.
    subField->FSymbol = finalSymbol;
    // The parent is registered by its own entry already, so when it is its own subfield it is not
    // registered a second time.
    if (subField != this && FForm)
        FForm->registerItem(subField, finalSymbol, userSymbol, u"", analyticID, duplikat);
    // Linked after registration, so an entry the form rejects does not get into the subfield list.
    FSubFields.push_back(subField);
    // During a replay the library-wide list knows these paths from the earlier form, so adding
    // them is skipped. Without a form they are always added.
    if (!FForm || !FForm->replaying())
        TGlobalAnalyticAndSymbolList::instance().Add(analyticID, finalSymbol, className());
    return subField;
}

TDataTransferItem* TDataTransferItem::addSubfield(std::u16string_view symbol,
                                                  std::unique_ptr<CalcField> pf,
                                                  std::u16string_view analyticID) {
    return addSubfield(symbol, symbol, std::move(pf), analyticID);
}

TDataTransferItem* TDataTransferItem::addSubfield(std::u16string_view symbol,
                                                  TDataTransferItem* subField,
                                                  std::u16string_view analyticID) {
    // Null and items without a calc field are handed on as they are; null then ends in the
    // assertion of the overload called.
    auto* bound = dynamic_cast<TDataTransferItemWithPF*>(subField);
    if (!bound)
        return addSubfield(symbol, symbol, subField, analyticID, false);
    // A second view of the same calc field, shown under this position as well.
    TDataTransferItem* item = CreateDataTransferItemByPoleFormularza(bound->PF().clone());
    ComPtr<IDataTransferItem> keep(item->intf());
    if (!FForm)
        FOwnedSubFields.push_back(keep);
    // Marked with its source before it is registered. The duplicate has its own clone of the
    // field, but its errors are asked of the source item.
    item->markDuplicate(subField->intf());
    return addSubfield(symbol, symbol, item, analyticID, true);
}

TDataTransferItem* TDataTransferItem::addSubfield(int32_t nrPola, std::u16string_view userSymbol,
                                                  std::unique_ptr<CalcField> pf,
                                                  std::u16string_view analyticID) {
    // The number becomes the symbol in digits, so the rules for text symbols apply, including the
    // case where it equals the parent's symbol.
    return addSubfield(decimal(nrPola), userSymbol, std::move(pf), analyticID);
}

TDataTransferItem* TDataTransferItem::addSubfield(int32_t nrPola, std::u16string_view userSymbol,
                                                  TDataTransferItem* subField,
                                                  std::u16string_view analyticID) {
    return addSubfield(decimal(nrPola), userSymbol, subField, analyticID, false);
}

TDataTransferItem* TDataTransferItem::addSubfield(int32_t nrPola, std::unique_ptr<CalcField> pf,
                                                  std::u16string_view analyticID) {
    return addSubfield(decimal(nrPola), decimal(nrPola), std::move(pf), analyticID);
}

TDataTransferItem* TDataTransferItem::addSubfield(int32_t nrPola, TDataTransferItem* subField,
                                                  std::u16string_view analyticID) {
    return addSubfield(decimal(nrPola), decimal(nrPola), subField, analyticID, false);
}

// ---- item factory --------------------------------------------------------------------------

TDataTransferItem* CreateDataTransferItemByPoleFormularza(std::unique_ptr<CalcField> pf) {
    // A missing field counts as Other and ends in the exception below. The item is returned
    // without an owner, so the caller has to take hold of it before anything else can fail.
    switch (pf ? pf->kind() : CalcFieldKind::Other) {
    case CalcFieldKind::Text:
        return new TDataTransferString(std::move(pf));
    case CalcFieldKind::Integer:
        return new TDataTransferInt(std::move(pf));
    case CalcFieldKind::Float:
        return new TDataTransferFloat(std::move(pf));
    case CalcFieldKind::Amount:
        return new TDataTransferCurr(std::move(pf));
    case CalcFieldKind::Date:
        return new TDataTransferDate(std::move(pf));
    case CalcFieldKind::Choice:
        return new TDataTransferBits(std::move(pf));
    case CalcFieldKind::YesNo:
        return new TDataTransferBool(std::move(pf));
    case CalcFieldKind::Other:
        break;
    }
    throw AssertionFailure(
        u16("Niezdefiniowany typ pola w \"CreateDataTransferItemByPoleFormularza\"."));
}

// ---- bound items ---------------------------------------------------------------------------

TDataTransferItemWithPF::TDataTransferItemWithPF(std::unique_ptr<CalcField> pf)
    : FPF(std::move(pf)) {
    // The other methods of bound items use FPF without a check and rely on this one.
    if (!FPF)
        throw AssertionFailure(u16("Brak pola formularza dla pozycji."));
}

void TDataTransferItemWithPF::setIsEmpty(bool value) {
    FPF->setEmpty(value);
    // The buffer takes what the field reports after the change, which need not be the value passed
    // in.
    FBuffIsEmpty = FPF->empty();
}

void TDataTransferItemWithPF::setSumatorObliczeniowki(std::u16string_view value) {
    // An unchanged text is not written again, so the field sees no change where there is none.
    if (FPF->sumatorText() != value)
        FPF->setSumatorText(value);
}

void TDataTransferItemWithPF::setValueState(TDataTransferValueState value) {
    switch (value) {
    case vs_user:
        FPF->setLastUpdateBy(LastUpdateBy::lubExternal);
        return;
    case vs_default:
        FPF->setLastUpdateBy(LastUpdateBy::lubCalculations);
        return;
    case vs_undefined:
        break;
    }
    // Reached by vs_undefined and by any value outside the three states. getValueState maps the
    // same three pairs back.
    FPF->setLastUpdateBy(LastUpdateBy::lubUndefined);
}

TDataTransferValueState TDataTransferItemWithPF::getValueState() {
    switch (FPF->lastUpdateBy()) {
    case LastUpdateBy::lubExternal:
        return vs_user;
    case LastUpdateBy::lubCalculations:
        return vs_default;
    case LastUpdateBy::lubUndefined:
        break;
    }
    return vs_undefined;
}

namespace {
TKogoDane_transfer transferPerson(CalcPerson p) {
    switch (p) {
    case CalcPerson::kdPod:
        return kdtPod;
    case CalcPerson::kdMal:
        return kdtMal;
    case CalcPerson::kdUndef:
        break;
    }
    return kdtUndef;
}
} // namespace

TKogoDane_transfer TDataTransferItemWithPF::kogoDane() {
    return transferPerson(FPF->kogoDane());
}

std::u16string TDataTransferItemWithPF::caption() {
    std::u16string text = FPF->caption();
    // Most captions name no symbol.
    if (findUnit(text, u'%', 0) == std::u16string::npos)
        return text;
    // With symbol "45", "%SYM.% Kwota" becomes "45. Kwota" and "poz. %sym%" becomes "poz. 45". The
    // two markers do not contain each other, so the first pass leaves the plain one for the
    // second.
    text = replaceAllNoCase(std::move(text), u"%SYM.%", Symbol() + u".");
    return replaceAllNoCase(std::move(text), u"%SYM%", Symbol());
}

bool TDataTransferItemWithPF::isSubfield(TDataTransferItem* field, bool allLevel) {
    auto* bound = dynamic_cast<TDataTransferItemWithPF*>(field);
    // The relation is read from the calc fields, not from FSubFields, so null or an item without a
    // calc field is never below this one.
    if (!bound)
        return false;
    return FPF->hasBelow(*bound->FPF, allLevel);
}

void TDataTransferItemWithPF::setInitValue(const TransferValue& value) {
    FPF->setAsVariant(value);
    // The marks follow the value, so they stand whatever writing the value has set: the field
    // counts as initial, updated neither by the user nor by the calculation.
    FPF->setIsInitialValue(true);
    FPF->setLastUpdateBy(LastUpdateBy::lubUndefined);
}

int32_t TDataTransferItemWithPF::errorCount() {
    // A duplicate passes both the count and the single errors to its source, so an index taken
    // from this count fits getError. Without a source it falls back to its own field.
    if (IsDuplikat() && SourceItem())
        return SourceItem()->ErrorCount();
    return FPF->errorCount();
}

IDataTransferError* TDataTransferItemWithPF::getError(int32_t index) {
    if (IsDuplikat() && SourceItem())
        return SourceItem()->GetError(index);
    if (index < 0 || index >= FPF->errorCount())
        return nullptr;
    return convertEngineMessage(FPF->error(index));
}

// ---- items without a calc field ------------------------------------------------------------

TKogoDane_transfer TDataTransferItemWithoutPF::kogoDane() {
    // Without a calc field to ask, the person is that of the whole form, and undefined when there
    // is no form.
    return MainForm() ? MainForm()->kogoForm() : kdtUndef;
}

IDataTransferError* TDataTransferItemWithoutPF::getError(int32_t index) {
    if (index < 0 || index >= errorCount())
        return nullptr;
    TDataTransferError* error =
        ConvertError(GetZestaw(), nullptr, this, false, false, FErrors[static_cast<size_t>(index)]);
    return referenced(static_cast<IDataTransferError*>(error));
}

void TDataTransferItemWithoutPF::AddError(std::u16string_view errText, TErrorWeight errWeight) {
    // The weight is converted first, because the comparison below works on engine weights. The
    // same text with another weight is kept as a separate error.
    EngineMessage m{std::u16string(errText), {}, engineWeight(errWeight)};
    // Like the engine's message lists, the same text and weight stand once.
    for (const auto& e : FErrors)
        if (e.text == m.text && e.weight == m.weight)
            return;
    FErrors.push_back(std::move(m));
}

} // namespace vimo::transfer
