#pragma once

// Small print definitions and documents for the view tests, and reading back written PDFs.

#include "base/formats/tests/TempFolder.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "platform/TextCodec.h"

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vimo::zerf2::test {

inline QApplication& widgetApp() {
    static int argc = 1;
    static char name[] = "printlayout_view_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: the toolkit's own exit handlers outlive any static.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// A definition of the given A4 pages, each with one framed text field "f<page>".
inline std::u16string PagesDefinition(const std::u16string& symbol, int pages,
                                      const std::u16string& rect = u"0,0,21000,29700") {
    std::u16string graphics;
    std::u16string fields;
    for (int p = 1; p <= pages; ++p) {
        const std::u16string n = utf8ToUtf16(std::to_string(p));
        graphics += u"<PAGEDEF ID=\"" + n + u"\"><R>" + rect + u"</R><RC ID=\"" + n +
                    u"00\"><R>1000,1000,9000,2000</R></RC><LL ID=\"" + n +
                    u"01\"><R>1000,1000,9000,2000</R></LL></PAGEDEF>";
        fields += u"<SF ID=\"" + n + u"\" S=\"f" + n + u"\"><GID>" + n + u"01</GID></SF>";
    }
    return u"<FDEF SYMBOL=\"" + symbol + u"\" VERSION=\"1\"><GRAPHICS>" + graphics +
           u"<FIELDSDEF>" + fields + u"</FIELDSDEF></GRAPHICS></FDEF>";
}

inline std::u16string Root(const std::u16string& body) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + body + u"</root>";
}

// Adds a document of a loaded definition; its ID.
inline std::u16string AddDocument(TZerf2VCLFormuls& f, const std::u16string& id,
                                  const std::u16string& symbol, const std::u16string& title = {}) {
    f.LoadFromStrings({MakeEmptyDocData(id, symbol, u"1", {}, {}, {}, {})});
    if (TZerf2FormulData* d = f.Formuls().DocumentByID(id))
        d->Title = title;
    return id;
}

inline std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline size_t PdfPageCount(const std::string& pdf) {
    size_t n = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++n;
    return n;
}

// A member listed first in a fixture, so that the application exists before its widgets.
struct AppFirst {
    AppFirst() { widgetApp(); }
};

} // namespace vimo::zerf2::test
