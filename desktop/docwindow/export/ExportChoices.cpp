/*
 * Turns the choices of the export dialogs into values the writers can use. Row numbers map to and
 * from enum values, ExportDocuments turns a choice into an ordered list of documents, and the
 * remaining helpers build numbered file names, check typed ones and size the gap between pages.
 */
#include "desktop/docwindow/export/ExportChoices.h"

#include "base/settings/PathNames.h"
#include "desktop/formdoc/model/FormulData.h"

#include <algorithm>
#include <cmath>

namespace vimo::docwindow {

using formdoc::TFormulData;

// The rows and the enum are ordered differently: row 1 is wte_AllDoc, whose value is 2, so a plain
// cast would swap the last two choices. RowFromWhat must stay the inverse.
TWhatToExport WhatFromRow(int32_t row) {
    switch (row) {
    case 1:
        return wte_AllDoc;
    case 2:
        return wte_KitDoc;
    default:
        return wte_OneDoc;
    }
}

int32_t RowFromWhat(TWhatToExport what) {
    switch (what) {
    case wte_AllDoc:
        return 1;
    case wte_KitDoc:
        return 2;
    default:
        return 0;
    }
}

TExportTo ExportToFromRow(int32_t row) {
    switch (row) {
    case 1:
        return et_PagesToFile;
    case 2:
        return et_OneDocToFile;
    default:
        return et_PageToFile;
    }
}

std::vector<TFormulData*> ExportDocuments(TFormulData* doc, const std::vector<TFormulData*>& list,
                                          TWhatToExport what) {
    if (what == wte_AllDoc)
        return list;
    if (!doc)
        return {};
    if (what == wte_OneDoc)
        return {doc};
    std::vector<TFormulData*> mains;
    for (int32_t i = 0; i < doc->MainDataCount(); ++i)
        if (TFormulData* m = doc->MainData(i))
            mains.push_back(m);
    if (mains.empty())
        mains.push_back(doc);
    // With mains {M} and list {A, M, B}, where A and B are annexes of M, the result is {M, A, B};
    // d != main keeps M from appearing twice.
    std::vector<TFormulData*> out;
    for (TFormulData* main : mains) {
        out.push_back(main);
        for (TFormulData* d : list)
            if (d && d != main && d->IndexOfMainData(main) >= 0)
                out.push_back(d);
    }
    return out;
}

std::u16string NumberedFileName(std::u16string_view fileName, std::u16string_view tag, int32_t n) {
    const size_t at = WithoutFileExtension(fileName).size();
    std::u16string number;
    for (const char c : std::to_string(std::max(n, 0)))
        number += static_cast<char16_t>(c);
    // 7 becomes 007, while 1000 keeps its four digits.
    while (number.size() < 3)
        number.insert(number.begin(), u'0');
    return std::u16string(fileName.substr(0, at)) + std::u16string(tag) + number +
           std::u16string(fileName.substr(at));
}

bool IsValidExportFileName(std::u16string_view fileName) {
    return IsValidNamePart(FileNamePart(fileName));
}

int32_t PageGap(double scalePercent) {
    return static_cast<int32_t>(std::lround(scalePercent * 50 / 100));
}

} // namespace vimo::docwindow
