// Shows the print window "Wydruk" for a layout in its simplified view, the pages as a booklet
// of two pages a sheet fitted to the margins, and saves a screenshot of it (docs/screens).
//
//   vimo-print-window LAYOUT.dig OUT.png

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/print/qt/FormulPrintForm.h"
#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"
#include "desktop/printers/PDFPrinter.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QApplication>
#include <QCheckBox>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace vimo;
using namespace vimo::formdoc;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "vimo-print-window LAYOUT.dig OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    TFormulData doc;
    doc.LoadProject(splitLines(cp1250ToUtf16(ss.str())), fft_DIG, 1);
    doc.SetActive(true);
    doc.UserCaption = u"PIT-37";
    TForm_FormulPrint form;
    form.FormulPrint->CreatePrinter = [](std::u16string_view) {
        auto p = std::make_unique<print::TKUVOLIBPDFPrinter>();
        p->SetOrientation(print::poLandscape);
        return p;
    };
    form.FormulPrint->SetPrinterNames({u"PDF"});
    form.SetFormulData(&doc);
    form.resize(1260, 900);
    form.show();
    // The simplified view: two pages a sheet side by side as a booklet, fitted to the margins.
    TFrame_FormulPrint& frame = *form.FormulPrint;
    frame.SetEasyPanelMode(true);
    frame.b_Landscape2->click();
    frame.cb_TwoPages->setChecked(true);
    frame.rb_FitMargins->setChecked(true);
    frame.ShowLogPage(2);
    for (int i = 0; i < 5; ++i)
        app.processEvents();
    const bool ok = form.grab().save(QString::fromLocal8Bit(argv[2]));
    form.SetFormulData(nullptr);
    return ok ? 0 : 1;
}
