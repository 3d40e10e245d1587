#pragma once

// A saved set of five documents for the window's tests and benchmarks: the sample's data text
// (PIT-37 with its PIT/O) with three more PIT/O annexes of the PIT-37, loaded and saved as a
// data file through the program's own loading and saving. Needs VIMO_RESOURCES_DIR.

#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace vimo::app::test {

// The lines of the sample's data text (PIT-37 with its PIT/O), as read from its file.
inline formdoc::TStrings SampleDataText() {
    formdoc::TStrings text;
    std::ifstream in(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.dtx",
                     std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text.push_back(cp1250ToUtf16(line));
    }
    return text;
}

// A data text loaded and saved as the data file `file` through the program's own loading and
// saving; the number of documents saved, 0 when it could not be made.
inline int32_t SaveDataTextAs(const formdoc::TStrings& text, const std::u16string& file) {
    docwindow::TPlainDocuments plain;
    docwindow::TFormulWindowData data(plain);
    if (!data.LoadData(u"", false, &text, false, false, false, false))
        return 0;
    data.BackupD7Q = false;
    data.SetDataFileName(file);
    if (!data.SaveData(nullptr, false, false, false, false))
        return 0;
    return static_cast<int32_t>(plain.DocumentsInSaveOrder().size());
}

// The set saved as the data file `file`; the number of documents saved, 0 when it could not be
// made.
inline int32_t SaveSampleWithThreeMorePITO(const std::u16string& file) {
    formdoc::TStrings text = SampleDataText();
    for (int annex = 2; annex <= 4; ++annex) {
        const std::string n = std::to_string(annex);
        for (const std::string& l :
             {std::string("[BEGINDATA]"), std::string("[Files]"),
              std::string("ProjectSymbol=PITO_22"), std::string("ProjectFileName=PITO_22.ZrDEF"),
              std::string("[PARAM]"), "ID=PRZYKLAD-PITO" + n, std::string("MDID1=PRZYKLAD-PIT37"),
              "ALIAS=PITO_Z" + n, std::string("SysValues=1"), std::string("[FormulData]"),
              std::string("[ENDDATA]")})
            text.push_back(utf8ToUtf16(l));
    }
    return SaveDataTextAs(text, file);
}

// The sample's saved set (PIT-37 with its PIT/O) that the program ships.
inline std::u16string SampleSetFile() {
    return utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG");
}

} // namespace vimo::app::test
