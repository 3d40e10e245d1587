// Shows the print dialog of the print module over a PIT-37 filled from a data text and saves a
// screenshot of it (run under a display): for docs/screens.
//
//   vimo-print-dialog-screen DEFINITION DATA.txt OUT.png [CORRECTION.png]
//
// DEFINITION is a ".ZERF2" file or the name of a generated definition ("PIT37_23_ZERF2").
// With CORRECTION.png the correction window of a new correction set is shown too, with one
// field corrected and the next one open under its marker, and saved there.

#include "base/resources/ResourceMan.h"
#include "desktop/printlayout/Zerf2DataText.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/dialog/window/FieldsCorrectFrame.h"
#include "desktop/printlayout/dialog/window/FieldsCorrectPositionEditor.h"
#include "desktop/printlayout/dialog/window/PrintForm.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/printlayout/view/FieldEditors.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

using namespace vimo;
using namespace vimo::zerf2;

namespace {

bool readFile(const std::string& name, std::string& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(
            stderr,
            "użycie: vimo-print-dialog-screen DEFINICJA DANE.txt WYNIK.png [KOREKTA.png]\n");
        return 2;
    }
    QApplication app(argc, argv);
    std::string definition, data;
    if (!readFile(argv[1], definition) &&
        !LoadResourceToStream(utf8ToUtf16(argv[1]), definition, &formResources())) {
        std::fprintf(stderr, "Nie znaleziono definicji wydruku %s.\n", argv[1]);
        return 1;
    }
    if (!readFile(argv[2], data)) {
        std::fprintf(stderr, "Nie można odczytać pliku danych %s.\n", argv[2]);
        return 1;
    }
    TZerf2VCLFormuls formuls;
    if (!formuls.LoadFromStrings({utf8ToUtf16(definition)}) ||
        formuls.Formuls().DefinitionCount() == 0) {
        std::fprintf(stderr, "Nie udało się odczytać definicji wydruku %s.\n", argv[1]);
        return 1;
    }
    TZerf2FormulDefinition& def = *formuls.Formuls().Definitions(0);
    formuls.LoadFromStrings({MakeEmptyDocData(u"doc", def.Symbol, def.Version, {}, {}, {}, {})});
    TZerf2FormulData* doc = formuls.Formuls().DocumentByID(u"doc");
    doc->TitleShort = u"PIT-37";
    FillFromDataText(*doc, utf8ToUtf16(data));

    // Settings kept in memory only: nothing of the user's is read or written.
    std::map<std::pair<std::u16string, int>, std::string> store;
    TPrintForm form;
    TZerf2VCLPrinterFrame& frame = *form.PrinterFrame;
    frame.OnDataTransfer = [&store](const std::u16string& id, std::string& text,
                                    TDataTransferType type, TDataTransferAction action) {
        if (action == dta_Load)
            text = store[{id, type}];
        else if (action == dta_Save)
            store[{id, type}] = text;
    };
    frame.OnListPrinters = [](std::vector<std::u16string>&, std::u16string&) {};
    frame.SetFormuls(&formuls);
    form.SetPrintTitle(u"PIT-37");
    form.resize(1000, 760);
    form.show();
    const QString out = QString::fromLocal8Bit(argv[3]);
    bool saved = false;
    const QString correctionOut = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    frame.OnExecModal = [&](QWidget& window) {
        auto& f = *static_cast<TFieldsCorrectPositionForm&>(window).FieldsCorrectFrame;
        window.resize(1000, 760);
        window.show();
        QApplication::processEvents();
        f.PositionEditor().UpdatePanelsPosition();
        // The first field that opens is moved and closed, the next one stays open, moved a
        // little, under its marker.
        TZerf2FormulDefinition* def = f.Formuls().Formuls().Definitions(0);
        TZerf2DataFieldList& fields = def->Graphics()->FieldsDef()->Fields();
        int corrected = 0;
        for (int32_t i = 0; i < fields.Count() && corrected < 2; ++i) {
            f.OpenEdit(static_cast<TZerf2FieldDefinition*>(fields.GetItems(i)));
            if (!f.EditField())
                continue;
            TCorrectSpins spins = f.Spins();
            spins.X += corrected == 0 ? 60 : 15;
            spins.Y += corrected == 0 ? 40 : 10;
            f.SetSpins(spins);
            f.Timer1Tick();
            if (corrected++ == 0)
                f.CloseEdit();
        }
        f.PositionEditor().SetVertPosition(0);
        QApplication::processEvents();
        saved = saved && window.grab().save(correctionOut);
        window.hide();
    };
    QTimer::singleShot(500, &app, [&] {
        frame.UpdateAndRepaint(true);
        saved = form.grab().save(out);
        if (!correctionOut.isEmpty())
            frame.RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
        app.quit();
    });
    app.exec();
    if (!saved) {
        std::fprintf(stderr, "Nie udało się zapisać obrazu %s.\n", argv[3]);
        return 1;
    }
    return 0;
}
