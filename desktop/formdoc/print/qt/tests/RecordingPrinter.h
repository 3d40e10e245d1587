/*
 * Takes the place of a real printer behind the print interface, so a print can be run and counted
 * without any device. BeginDoc and NewPage count into a Log and open a painter for the page, and
 * EndDoc closes it. The Log belongs to the test and is held by reference, so it must outlive the
 * printer, and several printers can add to the same counts.
 */
#pragma once

// A printer that records its pages (A4 with 5 mm margins, each page painted into a picture)
// and the PIT-37 layout the print tests print.

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/printers/CustomPrinter.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QPainter>
#include <QPicture>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>

// Declared outside the namespace, so the test program has to define it there too; Pit37Layout adds
// "/text/PIT37_23.dig" to the folder it returns.
const char* printTestFormsDir();

namespace vimo::formdoc::test {

// A4 with 5 mm margins; every page is painted into a picture of its own.
class RecordingPrinter final : public print::TKUVOLIBCustomPrinter {
public:
    struct Log {
        int docs = 0;
        int pages = 0;
        // Runs once, inside the next BeginDoc, which lets a test act while a print is under way.
        std::function<void()> onBegin;
    };
    explicit RecordingPrinter(Log& log) : log_(log) {}
    bool inactive = false;

    QPainter* GetCanvas() override { return painter_.get(); }
    uint8_t GetCapabilities() const override { return print::pcCopies; }
    bool GetCollate() const override { return false; }
    int32_t GetCopies() const override { return copies_; }
    std::u16string GetID() const override { return u"Rejestrator"; }
    print::TPrinterOrientation GetOrientation() const override { return orientation_; }
    std::string GetPrinterData() const override { return {}; }
    print::TPrinterMargins GetPrinterMargins() override {
        print::TPrinterMargins m;
        if (inactive)
            return m; // a printer switched off reports no sheet
        const bool land = orientation_ == print::poLandscape;
        // Lengths are in hundredths of a millimetre: 500 is 5 mm, and portrait leaves 21000 - 1000
        // = 20000 of printable width.
        m.LeftMarg = m.TopMarg = m.RightMarg = m.BottomMarg = 500;
        m.sheetWidth = land ? 29700 : 21000;
        m.sheetHeight = land ? 21000 : 29700;
        m.sheetAreaW = m.sheetWidth - 1000;
        m.sheetAreaH = m.sheetHeight - 1000;
        m.lpx = m.lpy = 72;
        return m;
    }
    void SetCollate(bool) override {}
    void SetCopies(int32_t v) override { copies_ = v; }
    void SetID(std::u16string_view) override {}
    void SetOrientation(print::TPrinterOrientation v) override { orientation_ = v; }
    void SetPrinterData(std::string_view) override {}
    bool BeginDoc() override {
        ++log_.docs;
        startPage();
        // The hook is taken out before it runs, so a document begun later does not run it again.
        if (auto hook = std::exchange(log_.onBegin, nullptr))
            hook();
        return true;
    }
    std::u16string DriverID() const override { return u"rec"; }
    void EndDoc() override { painter_.reset(); }
    void NewPage() override { startPage(); }
    bool PauseInclude() const override { return true; }
    bool Printing() const override { return painter_ != nullptr; }

private:
    void startPage() {
        // The old painter must end first: a picture takes one painter at a time, and make_unique
        // would build the new one before the assignment released the old.
        painter_.reset();
        ++log_.pages;
        painter_ = std::make_unique<QPainter>(&picture_);
    }
    Log& log_;
    QPicture picture_;
    std::unique_ptr<QPainter> painter_;
    int32_t copies_ = 1;
    print::TPrinterOrientation orientation_ = print::poPortrait;
};

inline TStrings Pit37Layout() {
    std::ifstream in(std::string(printTestFormsDir()) + "/text/PIT37_23.dig", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return splitLines(cp1250ToUtf16(ss.str()));
}

} // namespace vimo::formdoc::test
