/*
 * Converts the PDF printer's configuration to and from its one-line text, and works out the page
 * from it. Writing collects key and value pairs, joins them into lines and encodes these as
 * hexadecimal; reading undoes this and looks the keys up by name, so their order does not matter.
 * PDFPageOf is separate from both: it turns the stored portrait sheet into the page to draw on.
 */
#include "desktop/printers/PDFPrinterData.h"

#include "base/text/HexText.h"
#include "platform/TextCodec.h"

#include <charconv>
#include <optional>
#include <vector>

namespace vimo::print {
namespace {

std::string Decimal(int32_t v) {
    return std::to_string(v);
}

std::optional<int32_t> Number(const std::string& text) {
    int32_t v = 0;
    // The whole text has to be a number that fits: "96" is read, while "96px", an empty text or an
    // overflow gives nothing, and the caller keeps its value.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

} // namespace

std::string WritePDFPrinterData(const TPDFPrinterConfig& c) {
    std::vector<std::pair<std::string, std::string>> lines = {
        {"lpx", Decimal(c.Sheet.lpx)},
        {"lpy", Decimal(c.Sheet.lpy)},
        {"Width", Decimal(c.Sheet.sheetWidth)},
        {"Height", Decimal(c.Sheet.sheetHeight)},
        {"MargLeft", Decimal(c.Sheet.LeftMarg)},
        {"MargTop", Decimal(c.Sheet.TopMarg)},
        {"MargRight", Decimal(c.Sheet.RightMarg)},
        {"MargBottom", Decimal(c.Sheet.BottomMarg)},
        {"AutoLaunch", c.AutoLaunch ? "1" : "0"},
        {"OpenFolder", c.OpenFolderAfterSave ? "1" : "0"},
        {"SendEmail", c.SendEmail ? "1" : "0"},
    };
    // Written for landscape alone; the reader takes a missing key as portrait.
    if (c.Orientation == poLandscape)
        lines.emplace_back("Orientation", "1");
    lines.emplace_back("TempFolder", c.TempFolderPDF ? "1" : "0");
    if (!c.FolderPDF.empty())
        lines.emplace_back("FolderPDF", utf16ToUtf8(c.FolderPDF));
    if (!c.FileNameMask.empty())
        lines.emplace_back("FileNameMask", utf16ToUtf8(c.FileNameMask));
    if (c.UsePrinter) {
        lines.emplace_back("UsePrinter", "1");
        lines.emplace_back("PrinterID", utf16ToUtf8(c.PrinterID));
        lines.emplace_back("PrinterDriverID", utf16ToUtf8(c.PrinterDriverID));
    }
    std::string text;
    for (const auto& [key, value] : lines)
        text += key + "=" + value + "\r\n";
    // Hexadecimal holds no comma, so the first one marks where the source printer's data begins,
    // even if that data has commas itself.
    std::string data = BufferToHex(text.data(), static_cast<int64_t>(text.size()));
    if (c.UsePrinter)
        data += "," + c.PrinterData;
    return data;
}

void ReadPDFPrinterData(std::string_view AData, TPDFPrinterConfig& c) {
    const size_t comma = AData.find(',');
    const std::string text = HexToBuffer(AData.substr(0, comma));
    std::vector<std::pair<std::string, std::string>> values;
    size_t start = 0;
    while (start < text.size()) {
        // Either character ends a line, so "\r\n" yields an empty line in between, which is
        // skipped for lack of "=". The split is at the first "=", so "FolderPDF=/a=b" keeps "/a=b"
        // as its value.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
    auto value = [&](std::string_view key) -> std::optional<std::string> {
        // The first of repeated keys wins.
        for (const auto& [k, v] : values)
            if (k == key)
                return v;
        return std::nullopt;
    };
    auto number = [&](std::string_view key, int32_t& target) {
        if (auto v = value(key))
            if (auto n = Number(*v))
                target = *n;
    };
    number("lpx", c.Sheet.lpx);
    number("lpy", c.Sheet.lpy);
    number("Width", c.Sheet.sheetWidth);
    number("Height", c.Sheet.sheetHeight);
    number("MargLeft", c.Sheet.LeftMarg);
    number("MargTop", c.Sheet.TopMarg);
    number("MargRight", c.Sheet.RightMarg);
    number("MargBottom", c.Sheet.BottomMarg);
    // Unlike the numbers, switches do not keep their former value when the key is missing: launch,
    // mail and source printer go off, opening the folder goes on, and the temporary folder goes on
    // for a missing or empty value.
    c.AutoLaunch = value("AutoLaunch") == "1";
    c.OpenFolderAfterSave = value("OpenFolder").value_or("1") == "1";
    c.SendEmail = value("SendEmail") == "1";
    c.Orientation = value("Orientation") == "1" ? poLandscape : poPortrait;
    const std::string temp = value("TempFolder").value_or("");
    c.TempFolderPDF = temp.empty() || temp == "1";
    c.FolderPDF = utf8ToUtf16(value("FolderPDF").value_or(""));
    c.FileNameMask = utf8ToUtf16(value("FileNameMask").value_or(""));
    c.UsePrinter = value("UsePrinter") == "1";
    if (c.UsePrinter) {
        c.PrinterID = utf8ToUtf16(value("PrinterID").value_or(""));
        c.PrinterDriverID = utf8ToUtf16(value("PrinterDriverID").value_or(""));
        // The test for npos is needed: npos + 1 wraps to 0, and the hexadecimal text would be
        // taken as the source printer's data.
        c.PrinterData =
            comma == std::string_view::npos ? std::string() : std::string(AData.substr(comma + 1));
    }
}

TPrinterMargins PDFPageOf(const TPDFPrinterConfig& c, int32_t AScreenLpx, int32_t AScreenLpy) {
    const TPrinterMargins& s = c.Sheet;
    TPrinterMargins m;
    m.lpx = AScreenLpx;
    m.lpy = AScreenLpy;
    // Width and height change places, and so do left with top and right with bottom. Margins left
    // 500, top 1000, right 1500, bottom 2000 become 1000, 500, 2000, 1500; on A4 that leaves an
    // area of 26700 x 19000. The resolution comes from the arguments, not from the sheet.
    if (c.Orientation == poLandscape) {
        m.sheetWidth = s.sheetHeight ? s.sheetHeight : 29700;
        m.sheetHeight = s.sheetWidth ? s.sheetWidth : 21000;
        m.LeftMarg = s.TopMarg;
        m.TopMarg = s.LeftMarg;
        m.RightMarg = s.BottomMarg;
        m.BottomMarg = s.RightMarg;
    } else {
        m.sheetWidth = s.sheetWidth ? s.sheetWidth : 21000;
        m.sheetHeight = s.sheetHeight ? s.sheetHeight : 29700;
        m.LeftMarg = s.LeftMarg;
        m.TopMarg = s.TopMarg;
        m.RightMarg = s.RightMarg;
        m.BottomMarg = s.BottomMarg;
    }
    m.sheetAreaW = m.sheetWidth - m.LeftMarg - m.RightMarg;
    m.sheetAreaH = m.sheetHeight - m.TopMarg - m.BottomMarg;
    return m;
}

} // namespace vimo::print
