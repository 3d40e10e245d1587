#include "engine/core/NodeQueue.h"

#include "engine/core/FormNode.h"

#include <cstdint>
#include <limits>

namespace vimo {

TNodeQueueMarks& TNodeQueue::marksOf(const TFormNode* ANode) noexcept {
    return const_cast<TFormNode*>(ANode)->FQueueMarks;
}

bool TNodeQueue::markedHere(const TFormNode* ANode) const noexcept {
    return mark_ != kNoMark && ANode && marksOf(ANode).queue[mark_] == this;
}

size_t TNodeQueue::homeOf(const TFormNode* ANode) const noexcept {
    const auto key = reinterpret_cast<uintptr_t>(ANode) >> 4;
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

size_t TNodeQueue::find(const TFormNode* ANode) const noexcept {
    if (tableCount_ == 0 || !ANode)
        return kNone;
    const size_t mask = slots_.size() - 1;
    for (size_t i = homeOf(ANode); slots_[i].node; i = (i + 1) & mask)
        if (slots_[i].node == ANode)
            return i;
    return kNone;
}

bool TNodeQueue::Contains(const TFormNode* ANode) const noexcept {
    return markedHere(ANode) || find(ANode) != kNone;
}

void TNodeQueue::insert(const TFormNode* ANode, size_t APos) {
    if ((tableCount_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() < 8 ? 16 : slots_.size() * 2);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& s : old)
            if (s.node) {
                size_t i = homeOf(s.node);
                while (slots_[i].node)
                    i = (i + 1) & mask;
                slots_[i] = s;
            }
    }
    const size_t mask = slots_.size() - 1;
    size_t i = homeOf(ANode);
    while (slots_[i].node)
        i = (i + 1) & mask;
    slots_[i] = Slot{ANode, APos};
    ++tableCount_;
    ++count_;
}

void TNodeQueue::eraseAt(size_t ASlot) noexcept {
    const size_t mask = slots_.size() - 1;
    size_t hole = ASlot;
    // Entries after the hole that could not sit in their home slot move back into it, so that a
    // search never stops at a gap before its entry.
    for (size_t j = (hole + 1) & mask; slots_[j].node; j = (j + 1) & mask) {
        const size_t home = homeOf(slots_[j].node);
        const bool homeInRange =
            hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!homeInRange) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Slot{};
    --tableCount_;
    --count_;
}

bool TNodeQueue::Append(TFormNode* ANode) {
    if (!ANode)
        return false;
    if (mark_ != kNoMark) {
        TNodeQueueMarks& marks = marksOf(ANode);
        if (marks.queue[mark_] == this)
            return false;
        // A node the table holds (it was marked by another queue when it came) stays there.
        // Each way in takes its room in the list first: a node whose place was written before
        // the list could hold it would name a place past its end once memory ran out.
        if (!marks.queue[mark_] && items_.size() < std::numeric_limits<uint32_t>::max() &&
            find(ANode) == kNone) {
            items_.push_back(ANode);
            marks.queue[mark_] = this;
            marks.pos[mark_] = static_cast<uint32_t>(items_.size() - 1);
            ++count_;
            return true;
        }
    }
    if ((tableCount_ + 1) * 2 > slots_.size()) {
        // The table grows first: search, then insert into the new table.
        if (find(ANode) != kNone)
            return false;
        items_.push_back(ANode);
        try {
            insert(ANode, items_.size() - 1);
        } catch (...) {
            items_.pop_back();
            throw;
        }
        return true;
    }
    // Most nodes are appended again and again while a return is built: one probe finds either
    // the node or the free slot it goes into.
    const size_t mask = slots_.size() - 1;
    size_t i = homeOf(ANode);
    for (; slots_[i].node; i = (i + 1) & mask)
        if (slots_[i].node == ANode)
            return false;
    items_.push_back(ANode);
    slots_[i] = Slot{ANode, items_.size() - 1};
    ++tableCount_;
    ++count_;
    return true;
}

bool TNodeQueue::Remove(const TFormNode* ANode) {
    if (markedHere(ANode)) {
        TNodeQueueMarks& marks = marksOf(ANode);
        items_[marks.pos[mark_]] = nullptr;
        marks.queue[mark_] = nullptr;
        --count_;
    } else {
        const size_t at = find(ANode);
        if (at == kNone)
            return false;
        items_[slots_[at].pos] = nullptr;
        eraseAt(at);
    }
    if (count_ == 0)
        Clear();
    return true;
}

TFormNode* TNodeQueue::Front() {
    while (head_ < items_.size() && !items_[head_])
        ++head_;
    return head_ < items_.size() ? items_[head_] : nullptr;
}

TFormNode* TNodeQueue::PopFront() {
    TFormNode* n = Front();
    if (!n)
        return nullptr;
    Remove(n);
    if (head_ > 1024 && head_ * 2 > items_.size())
        Compact();
    return n;
}

void TNodeQueue::Clear() {
    // The marked nodes get their place back; entries before the head are all removed ones.
    if (mark_ != kNoMark && count_ != tableCount_)
        for (size_t i = head_; i < items_.size(); ++i)
            if (TFormNode* n = items_[i]; n && marksOf(n).queue[mark_] == this)
                marksOf(n).queue[mark_] = nullptr;
    Abandon();
}

void TNodeQueue::Abandon() noexcept {
    // Nothing held (the table holds no more nodes than the count) and no removed entries left.
    if (count_ == 0 && items_.empty())
        return;
    items_.clear();
    // An emptied table has every slot free already.
    if (tableCount_ != 0)
        for (Slot& s : slots_)
            s = Slot{};
    tableCount_ = 0;
    count_ = 0;
    head_ = 0;
}

std::vector<TFormNode*> TNodeQueue::ToVector() const {
    std::vector<TFormNode*> out;
    out.reserve(count_);
    for (size_t i = head_; i < items_.size(); ++i)
        if (items_[i])
            out.push_back(items_[i]);
    return out;
}

void TNodeQueue::Compact() {
    std::vector<TFormNode*> kept = ToVector();
    Clear();
    for (TFormNode* n : kept)
        Append(n);
}

} // namespace vimo
