#pragma once

// The values of a saved set, listed so that sets of two numberings compare: every field with a
// value or a user lock under a path of class names, and a filler that gives every field of a
// branch a value of its kind.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/KogoDane.h"
#include "engine/core/NodeCast.h"
#include "engine/core/YearBases.h"
#include "engine/core/ZestawFormularzy.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vimo::savedset_test {

// Every field of a branch with a value or a user lock, as "path=value|lock|who" lines, sorted.
// A path names each level by class (and person, for a form) and by its place among the
// siblings of that class, so it does not depend on node numbers or on the order of siblings.
inline void listSavedValues(TFormNode* ANode, const std::string& APath,
                            std::vector<std::string>& AOut) {
    std::map<std::u16string, int> seen;
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        TFormNode* child = ANode->GetChilds(i);
        std::u16string name(child->ClassName());
        if (auto* form = NodeCast<TFormularzKogoData>(child))
            name += u"(" + KogoDaneToStr(form->KogoDane()) + u")";
        const int place = seen[name]++;
        const std::string path = APath + "/" + utf16ToUtf8(name) + "#" + std::to_string(place);
        if (auto* field = NodeCast<TPoleFormularza>(child);
            field && (!field->Empty() || field->CalcLockByUser()))
            AOut.push_back(path + "=" + utf16ToUtf8(field->StoredValueText()) + "|" +
                           (field->CalcLockByUser() ? "1" : "0") + "|" +
                           std::to_string(static_cast<int>(field->LastUpdateBy())));
        listSavedValues(child, path, AOut);
    }
}

inline std::vector<std::string> savedValues(TFormNode* ARoot) {
    std::vector<std::string> out;
    listSavedValues(ARoot, "", out);
    std::sort(out.begin(), out.end());
    return out;
}

// Gives every field of a branch a value of its kind, different from field to field, and locks
// every third one as the user would.
inline void fillEveryField(TFormNode* ANode, bool AIntoForms) {
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        TFormNode* child = ANode->GetChilds(i);
        if (child->IsFormularz() && !AIntoForms)
            continue;
        const int32_t id = child->ID();
        if (auto* field = NodeCast<TPoleFormularza>(child); field && child->Enabled()) {
            try {
                switch (field->FieldKind()) {
                case TFieldKind::fkTekst:
                    NodeCast<TPFTekst>(child)->SetValue(u"w" + utf8ToUtf16(std::to_string(id)));
                    break;
                case TFieldKind::fkKwotowe:
                    NodeCast<TPFKwotowe>(child)->SetValue(Amount::fromUnits(id) +
                                                          Amount::fromRaw(2500));
                    break;
                case TFieldKind::fkNumeryczne:
                    NodeCast<TPFNumeryczne>(child)->SetValue(id % 7 + 1);
                    break;
                case TFieldKind::fkData:
                    NodeCast<TPFData>(child)->SetValue(TDateTime(42000 + id));
                    break;
                case TFieldKind::fkDouble:
                    NodeCast<TPFDouble>(child)->SetValue(Extended(id) / 4);
                    break;
                case TFieldKind::fkEnum:
                    if (child->ChildCount() > 0)
                        NodeCast<TPFEnum>(child)->SetValue(
                            static_cast<uint8_t>(id % child->ChildCount()));
                    break;
                case TFieldKind::fkLogiczne:
                    if (!NodeCast<TPFEnum>(ANode))
                        NodeCast<TPFLogiczne>(child)->SetValue(id % 2 == 0);
                    break;
                case TFieldKind::fkOther:
                    break;
                }
                if (id % 3 == 0)
                    child->SetCalcLockByUser(true);
            } catch (const std::exception&) {
                // A value the field refuses is left out.
            }
        }
        fillEveryField(child, AIntoForms);
    }
}

inline std::string fixturePath(const char* AName) {
    return std::string(test_paths::testDataDir()) + "/" + AName;
}

inline std::vector<std::string> readLines(const std::string& APath) {
    std::ifstream in(APath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines only one of the two lists holds, each marked by the list that holds it.
inline std::vector<std::string> onlyInOne(const std::vector<std::string>& AFound,
                                          const std::vector<std::string>& AExpected) {
    std::vector<std::string> onlyFound, onlyExpected, out;
    std::set_difference(AFound.begin(), AFound.end(), AExpected.begin(), AExpected.end(),
                        std::back_inserter(onlyFound));
    std::set_difference(AExpected.begin(), AExpected.end(), AFound.begin(), AFound.end(),
                        std::back_inserter(onlyExpected));
    for (const std::string& line : onlyFound)
        out.push_back("found only: " + line);
    for (const std::string& line : onlyExpected)
        out.push_back("expected only: " + line);
    return out;
}

// The classes of the set's own children (its forms left out), in their order.
inline std::vector<std::u16string_view> ownChildClasses(const TZestawFormularzy& ASet) {
    std::vector<std::u16string_view> names;
    for (int32_t i = 0; i < ASet.ChildCount(); ++i)
        if (!ASet.GetChilds(i)->IsFormularz())
            names.push_back(ASet.GetChilds(i)->ClassName());
    return names;
}

// The number of nodes of a branch.
inline int32_t branchSize(const TFormNode* ANode) {
    int32_t size = 1;
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        size += branchSize(ANode->GetChilds(i));
    return size;
}

} // namespace vimo::savedset_test
