// The text form of a branch (one "ID=value" line per field) and the remembered loaded values
// that win over calculations made while data were loading.
#include "engine/core/FormNode.h"

#include "engine/core/NumberFormat.h"

namespace vimo {

// The outermost scope creates the visited list and hangs it on the shared context. Scopes opened
// further down the recursion find it there and only add their own node, so one list serves one
// whole text read.
TFormNode::TAsTextScope::TAsTextScope(TFormNode& ANode) : ctx_(ANode.FGlobalSettings) {
    if (!ctx_->FAsTextVisited) {
        own_ = std::make_unique<TCustomObjectList>();
        ctx_->FAsTextVisited = own_.get();
    }
    first_ = ctx_->FAsTextVisited->Add(&ANode) >= 0;
}

TFormNode::TAsTextScope::~TAsTextScope() {
    // Only the scope that made the list detaches it. The pointer is cleared in the body, before
    // own_ is destroyed and frees the list.
    if (own_)
        ctx_->FAsTextVisited = nullptr;
}

std::u16string TFormNode::ChildsAsText() {
    std::u16string out;
    for (size_t i = 0; i < FChilds.size(); ++i) {
        std::u16string t = FChilds[i]->GetAsText();
        // Children with no text are left out, so they add no blank lines.
        if (t.empty())
            continue;
        if (!out.empty())
            out += u"\r\n";
        out += t;
    }
    return out;
}

std::u16string TFormNode::GetAsText() {
    TAsTextScope scope(*this);
    if (!scope.FirstVisit())
        return {};
    if (ToCalculate())
        PrepareRead();
    return ChildsAsText();
}

void TFormNode::CollectBranch(TCustomObjectList& AList) {
    ForEachInBranch([&AList](TFormNode* n) { AList.Add(n); });
}

void TFormNode::SetAsText(const std::u16string& Value) {
    // Text set outside a calculation is remembered whole, before any parsing, so that
    // SetLoadedValue can apply it again later.
    if (!CalculationRunning()) {
        FLoadedTextVarAssigned = true;
        FLoadedTextValue = Value;
    }
    RegisterWrite(true, TWriteKind::wkValue);
    if (Value.find(u'=') == std::u16string::npos)
        return;
    TCustomObjectList branch;
    CollectBranch(branch);
    size_t start = 0;
    // The bound includes the size itself: after a final line feed the last pass sees an empty line
    // and stops. "5=a\r\n7=b" gives "5=a", with its carriage return cut, then "7=b".
    while (start <= Value.size()) {
        size_t end = Value.find(u'\n', start);
        std::u16string_view line = std::u16string_view(Value).substr(
            start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        // Only the first equals sign splits the line, so "12=a=b" hands "a=b" to the node found
        // for "12".
        const size_t eq = line.find(u'=');
        if (eq != std::u16string_view::npos) {
            TFormNode* target = branch.Find(line.substr(0, eq));
            // The node's own line is its value, which the field kinds parse themselves.
            if (target && target != this)
                target->SetAsText(std::u16string(line.substr(eq + 1)));
        }
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
}

bool TFormNode::SetLoadedValue() {
    if (FLoadedTextVarAssigned)
        SetAsText(FLoadedTextValue);
    // This comes after the text, so a remembered empty state wins over a remembered text.
    if (FLoadedEmptyAssigned && FLoadedEmpty && !Empty())
        SetEmpty(true);
    return true;
}

void TFormNode::ClearLoadedValue() {
    FLoadedImputAssigned = false;
    FLoadedImputValue.clear();
    FLoadedVarAssigned = false;
    FLoadedEmptyAssigned = false;
    FLoadedEmpty = false;
    FLoadedTextVarAssigned = false;
    FLoadedTextValue.clear();
    FLoadedLastWriteCalculated = false;
}

void TFormNode::ClearLoadedValueBranch() {
    ForEachInBranch([](TFormNode* n) { n->ClearLoadedValue(); });
}

void TFormNode::SetLoadedValueBranch() {
    ForEachInBranch([](TFormNode* n) { n->SetLoadedValue(); });
}

} // namespace vimo
