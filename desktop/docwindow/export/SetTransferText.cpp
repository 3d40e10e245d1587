/*
 * Writes linked form documents as an INI text of sets, and turns such a text into data-text
 * blocks. The writer finds the set roots from any starting document, then gives each set a section
 * listing its forms, followed by a section per form with its fields under p-prefixed keys. The
 * converter walks the same structure by its counts and form_ keys, and gives each document a new
 * ID to which annexes can refer. Both append to the caller's list. The two flags choose the
 * writer's values and symbols, while the converter only records them.
 */
#include "desktop/docwindow/export/SetTransferText.h"

#include "base/containers/UniqueId.h"
#include "base/ini/IniFile.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"

#include <algorithm>
#include <string>

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TFormulField;
using formdoc::TStrings;

namespace {

std::u16string num(size_t n) {
    return formdoc::IntToText(static_cast<int64_t>(n));
}

// The roots of the sets reachable from the document, in the order they are found.
std::vector<TFormulData*> setRoots(TFormulData* start) {
    // Links run both up and down, so without visited the walk would go back and forth for ever. An
    // annex shared by two main documents is how a second root is found.
    std::vector<TFormulData*> visited, roots, pending{start};
    while (!pending.empty()) {
        TFormulData* d = pending.back();
        pending.pop_back();
        if (!d || std::find(visited.begin(), visited.end(), d) != visited.end())
            continue;
        visited.push_back(d);
        if (d->MainDataCount() == 0)
            roots.push_back(d);
        // Visited in list order: the links are pushed in reverse.
        for (int32_t i = d->SubDataCount() - 1; i >= 0; --i)
            pending.push_back(d->SubData(i));
        // Main documents are pushed last and so popped first: the walk climbs towards the roots
        // before it turns to annexes.
        for (int32_t i = d->MainDataCount() - 1; i >= 0; --i)
            pending.push_back(d->MainData(i));
    }
    return roots;
}

void writeDocument(TFormulData* d, const std::u16string& section, TStrings& out, bool sysValues,
                   bool extSymbols) {
    out.emplace_back();
    out.push_back(u"[" + section + u"]");
    out.push_back(u"Symbol=" + d->ProjectSymbol());
    for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
        const TFormulField* f = d->FieldList.FormulField(i);
        if (f->NoSave || f->DataType == formdoc::dt_Boolean)
            continue;
        // The p marks field lines for the converter, which drops keys without it. Symbol 45 with
        // value 1 becomes "p45=1"; an empty value keeps its line as "p45=".
        std::u16string line = u"p" + (extSymbols ? f->ExtSymbol() : f->Symbol()) + u"=";
        if (!formdoc::VarIsEmpty(f->Value()))
            line += sysValues ? f->ValueSys() : f->ValueText();
        out.push_back(std::move(line));
    }
}

} // namespace

int32_t WriteSetTransferText(TFormulData* document, TStrings* lines, bool sysValues,
                             bool extSymbols) {
    if (!document || !lines)
        return 0;
    try {
        const std::vector<TFormulData*> roots = setRoots(document);
        // Text gathers here and reaches the caller's list only when complete, so an exception
        // while building leaves no partial sets behind.
        TStrings out;
        out.push_back(u"[Zestawy]");
        out.push_back(u"Count=" + num(roots.size()));
        out.emplace_back();
        for (size_t n = 1; n <= roots.size(); ++n) {
            TFormulData* root = roots[n - 1];
            // The third document of the second set gets the section "Zest2Form_3", listed in
            // "[Zest_2]" as "form_3=Zest2Form_3".
            const std::u16string set = u"Zest" + num(n) + u"Form_";
            // The main document must come first: the converter takes form_1 as the one the others
            // belong to.
            std::vector<TFormulData*> docs{root};
            for (int32_t j = 0; j < root->SubDataCount(); ++j)
                docs.push_back(root->SubData(j));
            out.push_back(u"[Zest_" + num(n) + u"]");
            out.push_back(u"FormCount=" + num(docs.size()));
            for (size_t k = 1; k <= docs.size(); ++k) {
                out.push_back(u"form_" + num(k) + u"=" + set + num(k));
                out.push_back(u"Alias_" + num(k) + u"=" + docs[k - 1]->AliasSymbol());
            }
            for (size_t k = 1; k <= docs.size(); ++k)
                writeDocument(docs[k - 1], set + num(k), out, sysValues, extSymbols);
        }
        lines->insert(lines->end(), out.begin(), out.end());
        return 1;
    } catch (...) {
        return 0;
    }
}

int32_t SetTransferTextToDataText(const TStrings* source, TStrings* data, bool sysValues,
                                  bool extSymbols) {
    if (!source || !data)
        return 0;
    const std::unique_ptr<zoq::TIniFile> ini = zoq::TIniFile::CreateStrings(*source);
    const int32_t count = ini->ReadInteger(u"Zestawy", u"Count", 0);
    // A negative count is treated like a missing one, and data stays unchanged.
    if (count <= 0)
        return -1;
    for (int32_t n = 1; n <= count; ++n) {
        const std::u16string set = u"Zest_" + num(size_t(n));
        const int32_t forms = ini->ReadInteger(set, u"FormCount", 0);
        // Declared inside the loop, so annexes cannot refer to the main document of an earlier
        // set.
        std::u16string firstId;
        for (int32_t k = 1; k <= forms; ++k) {
            const std::u16string section = ini->ReadString(set, u"form_" + num(size_t(k)), u"");
            if (section.empty())
                continue;
            const std::u16string alias = ini->ReadString(set, u"alias_" + num(size_t(k)), u"");
            TStrings values;
            ini->ReadSectionValues(section, values);
            std::u16string symbol;
            // Fields are held back until the section is read through, because Symbol may stand
            // anywhere in it while ProjectSymbol must go out ahead of them.
            TStrings fields;
            for (const std::u16string& line : values) {
                // Without "=" eq is npos, so the whole line becomes the key and the value is
                // empty.
                const size_t eq = line.find(u'=');
                const std::u16string key = line.substr(0, eq);
                const std::u16string value =
                    eq == std::u16string::npos ? std::u16string() : line.substr(eq + 1);
                if (formdoc::SameText(key, u"Symbol")) {
                    symbol = value;
                    continue;
                }
                if (formdoc::SameText(key, u"Date") || formdoc::SameText(key, u"edit"))
                    continue;
                // Drops the prefix and adds quotes: "p45=1" becomes 45="1".
                if (!key.empty() && (key[0] == u'p' || key[0] == u'P'))
                    fields.push_back(key.substr(1) + u"=\"" + value + u"\"");
            }
            const std::u16string id = GetUniqueID();
            data->push_back(u"[BEGINDATA]");
            data->push_back(u"[Files]");
            data->push_back(u"ProjectSymbol=" + symbol);
            data->push_back(u"[Param]");
            if (!alias.empty())
                data->push_back(u"ALIAS=" + alias);
            // The flags do not alter the field lines; they state how the text was written, so they
            // must match those given to the writer.
            if (extSymbols)
                data->push_back(u"ExtSymbols=1");
            if (sysValues)
                data->push_back(u"SysValues=1");
            data->push_back(u"ID=" + id);
            // When form_1 had no section, firstId is still empty and the annexes go out without a
            // link.
            if (k > 1 && !firstId.empty())
                data->push_back(u"MDID=" + firstId);
            if (k == 1)
                firstId = id;
            data->push_back(u"[FormulData]");
            data->insert(data->end(), fields.begin(), fields.end());
            data->push_back(u"[ENDDATA]");
        }
    }
    return 1;
}

} // namespace vimo::docwindow
