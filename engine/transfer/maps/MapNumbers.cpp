#include "engine/transfer/CaseFoldKey.h"
#include "engine/transfer/CommaText.h"
#include "engine/transfer/maps/FieldMap.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/PathLines.h"
#include "engine/transfer/maps/SubfieldRows.h"

#include "platform/TextCodec.h"

namespace vimo::transfer::maps {
namespace {

bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A subfield symbol such as "45a" under a numbered entry: its number is the entry's plus 1000
// for each letter.
bool endsInOneLetter(std::u16string_view s) {
    return s.size() >= 2 && isLetter(s.back()) && !isLetter(s[s.size() - 2]);
}

uint16_t numberOfSymbol(std::u16string_view symbol) {
    int64_t n = 0;
    return tryStrToInt(symbol, n) && n > 0 ? static_cast<uint16_t>(n) : 0;
}

// The user symbol each symbol was first registered with, letter case aside: open addressing
// over views, a power of two at most half full.
class SymbolUsers {
public:
    explicit SymbolUsers(size_t expected) {
        size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        slots_.resize(size);
    }
    // The user symbol of the symbol; null when it has none.
    const std::u16string_view* find(std::u16string_view symbol) const {
        const Slot& slot = slots_[slotOf(symbol, CaseFoldHash{}(symbol))];
        return slot.used ? &slot.user : nullptr;
    }
    // The symbol's user symbol, registered now unless it was before.
    const std::u16string_view& tryAdd(std::u16string_view symbol, std::u16string_view user) {
        const size_t hash = CaseFoldHash{}(symbol);
        size_t i = slotOf(symbol, hash);
        if (!slots_[i].used) {
            if ((count_ + 1) * 2 > slots_.size()) {
                grow();
                i = slotOf(symbol, hash);
            }
            slots_[i] = {symbol, user, hash, true};
            ++count_;
        }
        return slots_[i].user;
    }

private:
    struct Slot {
        std::u16string_view symbol;
        std::u16string_view user;
        size_t hash = 0;
        bool used = false;
    };
    size_t slotOf(std::u16string_view symbol, size_t hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.used || (slot.hash == hash && CaseFoldEqual{}(slot.symbol, symbol)))
                return i;
        }
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.used)
                continue;
            size_t i = slot.hash & mask;
            while (slots_[i].used)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

// Whether text is the decimal digits of n.
bool isDecimalOf(std::u16string_view text, int64_t n) {
    char16_t digits[24];
    return text == DecimalInto(n, digits);
}

// Follows the rows as the registration on a transfer form does (see TDataTransferForm::add and
// TDataTransferItem::addSubfield), keeping only what a position number needs: each item's
// path and user symbol, and the user symbol each symbol was registered with. Every text is a
// view of the rows or of a text kept in the lines' own store.
class Lister {
public:
    // About one line and one symbol per row: no growth step hashes the symbols again.
    explicit Lister(const FieldMap& map) : map_(map), users_(map.rows.size()) {}

    PathLines run() {
        out_.lines.reserve(map_.rows.size());
        for (const FieldMapRow& row : map_.rows)
            step(row);
        return std::move(out_);
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t emit(std::u16string_view path, std::u16string_view text) {
        out_.lines.push_back({path, text});
        return out_.lines.size() - 1;
    }

    // A yes/no item whose symbol holds "_" is a bit of the set named by the symbol's
    // beginning (made with the first bit); with a user symbol that holds "_" it answers the
    // set's user symbol. The symbol is a kept text.
    size_t bit(std::u16string_view symbol, std::u16string_view user, std::u16string_view path) {
        const std::u16string_view prefix = symbol.substr(0, symbol.find(u'_'));
        const std::u16string_view* setUser = users_.find(prefix);
        if (!setUser) {
            emit(out_.made.keep({path, u"_parent"}), prefix);
            setUser = &users_.tryAdd(prefix, prefix);
        }
        const std::u16string_view text =
            user.find(u'_') != std::u16string_view::npos ? *setUser : user;
        users_.tryAdd(symbol, user);
        return emit(path, text);
    }

    void step(const FieldMapRow& row) {
        switch (row.kind) {
        case EntryKind::Number: {
            entrySymbol_ = out_.made.keepDecimal(row.number);
            entryNr_ = row.number;
            const std::u16string_view user = row.userSymbol.empty() ? entrySymbol_ : row.userSymbol;
            users_.tryAdd(entrySymbol_, user);
            entry_ = emit(row.path, user);
            lastSubNr_ = 0;
            return;
        }
        case EntryKind::YesNo: {
            entrySymbol_ = row.symbol;
            entryNr_ = numberOfSymbol(row.symbol);
            const std::u16string_view user = row.userSymbol.empty() ? row.symbol : row.userSymbol;
            if (row.symbol.find(u'_') != std::u16string_view::npos) {
                entry_ = bit(row.symbol, user, row.path);
            } else {
                users_.tryAdd(row.symbol, user);
                entry_ = emit(row.path, user);
            }
            lastSubNr_ = 0;
            return;
        }
        case EntryKind::Subfield: {
            std::u16string_view symbol = row.symbol;
            int64_t n = 0;
            const bool numbered = tryStrToInt(entrySymbol_, n);
            if (row.symbol == entrySymbol_) {
                // The entry itself takes the subfield's path and symbol.
                if (entry_ != kNone)
                    out_.lines[entry_] = {row.path, row.symbol};
                lastSubNr_ = numbered ? numberOfSymbol(symbol) : entryNr_;
                return;
            }
            if (numbered && endsInOneLetter(row.symbol))
                symbol =
                    out_.made.keepDecimal(n + 1000 * (toLowerPl(row.symbol.back()) - u'a' + 1));
            lastSubNr_ = numbered ? numberOfSymbol(symbol) : 0;
            // A numbered subfield with a user symbol of its own ("106" shown as "6a nazwisko")
            // shows that; a duplicate is numbered and shown like a lettered subfield.
            const std::u16string_view user =
                IsSubfieldWithUserSymbol(row) ? row.userSymbol : row.symbol;
            users_.tryAdd(symbol, user);
            emit(row.path, user);
            return;
        }
        case EntryKind::Self: {
            // Under the entry's own symbol the entry is its own subfield and takes the user
            // symbol; otherwise a new item under the entry's path, which the entry holds.
            if (entry_ != kNone && isDecimalOf(entrySymbol_, entryNr_))
                out_.lines[entry_].text = row.userSymbol.empty() ? entrySymbol_ : row.userSymbol;
            return;
        }
        case EntryKind::Bit: {
            char16_t digits[24];
            const std::u16string_view symbol =
                out_.made.keep({DecimalInto(lastSubNr_, digits), u"_", row.symbol});
            bit(symbol, symbol, row.path);
            return;
        }
        case EntryKind::Alias:
        case EntryKind::GroupAlias:
            return;
        }
    }

    const FieldMap& map_;
    PathLines out_;
    SymbolUsers users_;
    std::u16string_view entrySymbol_;
    uint16_t entryNr_ = 0;
    uint16_t lastSubNr_ = 0;
    size_t entry_ = kNone;
};

} // namespace

PathLines PathLinesOf(const FieldMap& map) {
    return Lister(map).run();
}

std::vector<PathNumber> PathNumbersOf(const FieldMap& map) {
    const PathLines lines = PathLinesOf(map);
    std::vector<PathNumber> out;
    out.reserve(lines.lines.size());
    for (const PathLine& line : lines.lines)
        out.push_back({std::u16string(line.path), std::u16string(line.text)});
    return out;
}

} // namespace vimo::transfer::maps
