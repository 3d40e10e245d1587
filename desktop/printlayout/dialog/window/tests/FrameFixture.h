#pragma once

// A printer frame over small definitions with layers, a fake printer device, a store of the
// host's texts and the PIT-37 layout of the program's resources.

#include "base/program/UiServices.h"
#include "desktop/printers/CustomPrinter.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/dialog/PrintSettingsTransfer.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <map>
#include <memory>
#include <string>

namespace vimo::zerf2::test {

inline QApplication& widgetApp() {
    static int argc = 1;
    static char name[] = "printlayout_dialog_window_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: the toolkit's own exit handlers outlive any static.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// A definition of A4 pages with the layers "tl" (background) and "dt" (data), each page with
// one framed text field "f<page>", printed two pages a sheet as (1,2), (3,4), ...; its short
// caption is "Druk <symbol>".
inline std::u16string LayeredDefinition(const std::u16string& symbol, int pages) {
    std::u16string graphics;
    std::u16string fields;
    for (int p = 1; p <= pages; ++p) {
        const std::u16string n = utf8ToUtf16(std::to_string(p));
        graphics += u"<PAGEDEF ID=\"" + n +
                    u"\"><R>0,0,21000,29700</R><LY ID=\"2\"><S>tl</S><CP>Tło</CP></LY><RC ID=\"" +
                    n + u"00\"><R>1000,1000,9000,2000</R></RC><LY ID=\"3\"><S>dt</S><CP>Dane</CP>" +
                    u"</LY><LL ID=\"" + n + u"01\"><R>1000,1000,9000,2000</R></LL></PAGEDEF>";
        fields += u"<SF ID=\"" + n + u"\" S=\"f" + n + u"\"><GID>" + n + u"01</GID></SF>";
    }
    // Two pages a sheet: (1,2), (3,4), ...
    std::u16string sheets;
    for (int sheet = 1; 2 * sheet - 1 <= pages; ++sheet) {
        const std::u16string first = utf8ToUtf16(std::to_string(2 * sheet - 1));
        const std::u16string second =
            2 * sheet <= pages ? utf8ToUtf16(std::to_string(2 * sheet)) : u"";
        sheets += (sheet > 1 ? u"," : u"") + std::u16string(u"\"") +
                  utf8ToUtf16(std::to_string(sheet)) + u"=" + first + u"," + second + u"\"";
    }
    return u"<FDEF SYMBOL=\"" + symbol + u"\" VERSION=\"1\"><SC>\"Druk " + symbol +
           u"\"</SC><DPL>" + sheets + u"</DPL><GRAPHICS>" + graphics + u"<FIELDSDEF>" + fields +
           u"</FIELDSDEF></GRAPHICS></FDEF>";
}

inline std::u16string Root(const std::u16string& body) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + body + u"</root>";
}

inline TZerf2FormulData* AddDocument(TZerf2VCLFormuls& f, const std::u16string& id,
                                     const std::u16string& symbol, const std::u16string& title) {
    f.LoadFromStrings({MakeEmptyDocData(id, symbol, u"1", {}, {}, {}, {})});
    TZerf2FormulData* d = f.Formuls().DocumentByID(id);
    if (d)
        d->TitleShort = title;
    return d;
}

// The host's store: load answers what save kept, per ID and type.
struct Store {
    std::map<std::pair<std::u16string, int>, std::string> texts;
    TDataTransferEvent event() {
        return [this](const std::u16string& id, std::string& data, TDataTransferType type,
                      TDataTransferAction action) {
            const auto key = std::make_pair(id, static_cast<int>(type));
            if (action == dta_Load) {
                auto it = texts.find(key);
                data = it == texts.end() ? std::string() : it->second;
            } else if (action == dta_Save) {
                texts[key] = data;
            } else {
                texts.erase(key);
            }
        };
    }
    bool has(const std::u16string& id, TDataTransferType type) const {
        return texts.count({id, static_cast<int>(type)}) > 0;
    }
};

// A printer device that draws into an image and counts its pages.
class FakePrinter final : public print::TKUVOLIBCustomPrinter {
public:
    explicit FakePrinter(uint8_t caps) : Caps(caps) {}
    QPainter* GetCanvas() override { return painter.get(); }
    uint8_t GetCapabilities() const override { return Caps; }
    bool GetCollate() const override { return collate; }
    int32_t GetCopies() const override { return copies; }
    std::u16string GetID() const override { return id; }
    print::TPrinterOrientation GetOrientation() const override { return orientation; }
    std::string GetPrinterData() const override { return "FAKE"; }
    print::TPrinterMargins GetPrinterMargins() override {
        return {500, 500, 500, 500, 21000, 29700, 20000, 28700, 96, 96};
    }
    void SetCollate(bool v) override { collate = v; }
    void SetCopies(int32_t v) override { copies = v; }
    void SetID(std::u16string_view v) override { id = v; }
    void SetOrientation(print::TPrinterOrientation v) override { orientation = v; }
    void SetPrinterData(std::string_view v) override { data = v; }
    bool BeginDoc() override {
        image = QImage(800, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        pages = 1;
        printing = true;
        return true;
    }
    std::u16string DriverID() const override { return u"FAKE_1"; }
    void EndDoc() override {
        painter.reset();
        printing = false;
        ++documents;
    }
    void NewPage() override { ++pages; }
    bool PauseInclude() const override { return false; }
    bool Printing() const override { return printing; }

    uint8_t Caps;
    bool collate = false, printing = false;
    int32_t copies = 1, pages = 0, documents = 0;
    std::u16string id;
    std::string data;
    print::TPrinterOrientation orientation = print::poPortrait;
    QImage image;
    std::unique_ptr<QPainter> painter;
};

} // namespace vimo::zerf2::test
