#include "engine/core/NodeQueue.h"

namespace vimo {

bool TNodeQueue::Append(TFormNode* ANode) {
    if (!ANode || Contains(ANode))
        return false;
    pos_.emplace(ANode, items_.size());
    items_.push_back(ANode);
    return true;
}

bool TNodeQueue::Remove(const TFormNode* ANode) {
    auto it = pos_.find(ANode);
    if (it == pos_.end())
        return false;
    items_[it->second] = nullptr;
    pos_.erase(it);
    if (pos_.empty())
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
    items_.clear();
    pos_.clear();
    head_ = 0;
}

std::vector<TFormNode*> TNodeQueue::ToVector() const {
    std::vector<TFormNode*> out;
    out.reserve(pos_.size());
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
