#pragma once

// The state of every node of a tree as a host sees it (enabled, empty, the value as text, the
// messages with their weight, in order), and the nodes where two such states differ: two sets
// given the same input by different roads, or a switch made and undone, must end alike.

#include "engine/core/FormFields.h"
#include "engine/core/NodeCast.h"
#include "engine/core/PersonNodes.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vimo::pitskala_test {

struct NodeState {
    std::string path;
    bool enabled;
    bool empty;
    std::u16string text;
    std::vector<std::pair<TErrorWeight, std::u16string>> messages;
};

// A field's text with the node numbers it names left out ("12=0\r\n13=5" reads "=0\r\n=5"):
// the numbers of an annex's nodes follow the order the annexes were made in.
inline std::u16string WithoutNodeNumbers(std::u16string_view AText) {
    std::u16string out;
    size_t lineStart = 0;
    while (lineStart <= AText.size()) {
        size_t end = AText.find(u'\n', lineStart);
        const std::u16string_view line =
            AText.substr(lineStart, end == std::u16string_view::npos ? end : end + 1 - lineStart);
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9')
            ++digits;
        out +=
            digits > 0 && digits < line.size() && line[digits] == u'=' ? line.substr(digits) : line;
        if (end == std::u16string_view::npos)
            break;
        lineStart = end + 1;
    }
    return out;
}

// What a snapshot takes beyond each node's path and enabled state.
struct SnapshotOptions {
    // Each node's messages with their weight.
    bool messages = true;
    // A field's text as it is; otherwise with the node numbers it names left out.
    bool nodeNumbers = false;
    // The values of the spouse's columns (a column the settlement does not let the spouse fill
    // may keep what it held).
    bool spouseValues = true;
};

// A disabled field reads as its null value: only an enabled field shows what it holds.
inline void SnapshotInto(TFormNode* ANode, const std::string& APath, bool AValues,
                         const SnapshotOptions& AOptions, std::vector<NodeState>& AOut) {
    if (auto* column = NodeCast<TFormulKogoData>(ANode); column && !column->PodatnikOnForm())
        AValues = AValues && AOptions.spouseValues;
    const bool enabled = ANode->Enabled();
    const bool field = AValues && enabled && NodeCast<TPoleFormularza>(ANode) != nullptr;
    NodeState state{APath, enabled, field && ANode->Empty(), std::u16string(), {}};
    if (field)
        state.text =
            AOptions.nodeNumbers ? ANode->GetAsText() : WithoutNodeNumbers(ANode->GetAsText());
    for (int32_t i = 0; AOptions.messages && i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        state.messages.emplace_back(e->Weight(), e->Text());
    }
    AOut.push_back(std::move(state));
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        TFormNode* child = ANode->GetChilds(i);
        SnapshotInto(child, APath + "/" + Utf8(child->ClassName()) + "[" + std::to_string(i) + "]",
                     AValues, AOptions, AOut);
    }
}

inline std::vector<NodeState> Snapshot(TFormNode* ARoot, const SnapshotOptions& AOptions = {}) {
    std::vector<NodeState> out;
    SnapshotInto(ARoot, Utf8(ARoot->ClassName()), true, AOptions, out);
    return out;
}

// Every node whose state differs, one line each; empty when the two are alike.
inline std::string Differences(const std::vector<NodeState>& AExpected,
                               const std::vector<NodeState>& AActual) {
    std::string out;
    if (AExpected.size() != AActual.size()) {
        out = "the tree has " + std::to_string(AActual.size()) + " nodes instead of " +
              std::to_string(AExpected.size()) + "\n";
        for (size_t i = 0; i < std::min(AExpected.size(), AActual.size()); ++i)
            if (AExpected[i].path != AActual[i].path)
                return out + "first at " + AExpected[i].path + " / " + AActual[i].path;
        return out;
    }
    auto messages = [](const NodeState& AState) {
        std::string text;
        for (const auto& [weight, message] : AState.messages)
            text += " [" + std::to_string(static_cast<int>(weight)) + ": " + Utf8(message) + "]";
        return text;
    };
    for (size_t i = 0; i < AExpected.size(); ++i) {
        const NodeState& e = AExpected[i];
        const NodeState& a = AActual[i];
        if (e.path != a.path) {
            out += "node " + e.path + " is " + a.path + "\n";
            continue;
        }
        if (e.enabled != a.enabled)
            out += e.path + ": enabled " + std::to_string(a.enabled) + " instead of " +
                   std::to_string(e.enabled) + "\n";
        if (e.empty != a.empty || e.text != a.text)
            out +=
                e.path + ": value \"" + Utf8(a.text) + "\" instead of \"" + Utf8(e.text) + "\"\n";
        if (e.messages != a.messages)
            out += e.path + ": messages" + messages(a) + " instead of" + messages(e) + "\n";
    }
    return out;
}

} // namespace vimo::pitskala_test
