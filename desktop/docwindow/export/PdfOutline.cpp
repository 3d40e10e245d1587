#include "desktop/docwindow/export/PdfOutline.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>

namespace vimo::docwindow {

void AddPdfOutline(const std::u16string& fileName, const std::vector<TPdfOutlineEntry>& entries) {
    if (entries.empty())
        return;
    const std::string path = utf16ToUtf8(fileName);
    const std::string temporary = path + ".outline";
    try {
        QPDF pdf;
        pdf.processFile(path.c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        root.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
        std::vector<QPDFObjectHandle> items;
        for (const TPdfOutlineEntry& e : entries) {
            QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf16ToUtf8(e.Title)));
            item.replaceKey("/Parent", root);
            if (e.PageIndex >= 0 && static_cast<size_t>(e.PageIndex) < pages.size())
                item.replaceKey("/Dest",
                                QPDFObjectHandle::newArray(
                                    {pages[static_cast<size_t>(e.PageIndex)].getObjectHandle(),
                                     QPDFObjectHandle::newName("/Fit")}));
            if (!items.empty()) {
                item.replaceKey("/Prev", items.back());
                items.back().replaceKey("/Next", item);
            }
            items.push_back(item);
        }
        root.replaceKey("/First", items.front());
        root.replaceKey("/Last", items.back());
        root.replaceKey("/Count",
                        QPDFObjectHandle::newInteger(static_cast<long long>(items.size())));
        pdf.getRoot().replaceKey("/Outlines", root);
        QPDFWriter writer(pdf, temporary.c_str());
        writer.write();
    } catch (const std::exception&) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        throw PolishError(u"Nie udało się zapisać spisu stron w pliku PDF: " + fileName);
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        throw PolishError(u"Nie udało się zapisać pliku PDF: " + fileName);
}

std::vector<std::u16string> ReadPdfOutline(const std::u16string& fileName) {
    std::vector<std::u16string> titles;
    try {
        QPDF pdf;
        pdf.processFile(utf16ToUtf8(fileName).c_str());
        QPDFOutlineDocumentHelper outlines(pdf);
        for (QPDFOutlineObjectHelper& item : outlines.getTopLevelOutlines())
            titles.push_back(utf8ToUtf16(item.getTitle()));
    } catch (const std::exception&) {
        throw PolishError(u"Nieczytelny plik PDF: " + fileName);
    }
    return titles;
}

std::vector<TPdfPageSize> ReadPdfPageSizes(const std::u16string& fileName) {
    std::vector<TPdfPageSize> sizes;
    try {
        QPDF pdf;
        pdf.processFile(utf16ToUtf8(fileName).c_str());
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
            sizes.push_back({box.urx - box.llx, box.ury - box.lly});
        }
    } catch (const std::exception&) {
        throw PolishError(u"Nieczytelny plik PDF: " + fileName);
    }
    return sizes;
}

} // namespace vimo::docwindow
