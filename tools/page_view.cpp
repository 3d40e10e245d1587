// Shows a form layout in the multi-page view with the document error panel above it, or
// draws one page to a PNG file; for looking at layouts and for rendering checks.
//
//   vimo-page-view LAYOUT.dig [--data DATA.txt] [--value SYMBOL=TEXT]... [--error SYMBOL=TEXT]...
//   [--scale PERCENT]
//                  [--render PAGE OUT.png] [--screenshot OUT.png]

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

// Reads the whole file as UTF-8. Binary mode keeps the line ends as they are for splitLines. When
// the file cannot be opened, text keeps its former content and the result is false.
bool readText(const std::string& file, std::u16string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = utf8ToUtf16(s.str());
    return true;
}

// Splits at LF and drops one CR standing before it. Empty lines inside the text are kept, but a
// final line end adds no extra line: "a\r\n\r\nb\r\n" gives "a", "" and "b".
TStrings splitLines(const std::u16string& text) {
    TStrings out;
    std::u16string line;
    for (char16_t c : text) {
        if (c == u'\n') {
            if (!line.empty() && line.back() == u'\r')
                line.pop_back();
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        out.push_back(line);
    return out;
}

int usage() {
    std::fprintf(stderr, "użycie: vimo-page-view UKŁAD.dig [--data DANE.txt] [--value SYMBOL=TEKST]"
                         " [--error SYMBOL=TEKST]"
                         " [--scale PROCENT] [--render STRONA PLIK.png] [--screenshot PLIK.png]\n");
    return 2;
}

// A field by its long symbol (symbol, or symbol "/" sub-symbol).
TFormulField* fieldOf(TFormulData& data, const std::string& longSymbol) {
    // "A/B" gives symbol "A" and sub-symbol "B". Without a slash find returns npos, so substr
    // takes the whole text as the symbol and the sub-symbol stays empty. Only the first slash
    // divides.
    const size_t slash = longSymbol.find('/');
    const std::u16string sub =
        slash == std::string::npos ? u"" : utf8ToUtf16(longSymbol.substr(slash + 1));
    TFormulField* f = data.GetField_(utf8ToUtf16(longSymbol.substr(0, slash)), sub);
    // The callers use the result without a check, so an unknown symbol ends the run here with a
    // message instead of returning null.
    if (!f)
        throw PolishError(u"Brak pola " + utf8ToUtf16(longSymbol) + u".");
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    QApplication app(argc, argv);
    std::string layoutFile = argv[1], dataFile, renderFile, shotFile;
    std::vector<std::string> errors, values;
    int renderPage = 0;
    double scale = 100;
    // Each branch also checks that enough arguments follow. An option given last without its value
    // therefore matches no branch and ends in the usage text, as an unknown option does.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            dataFile = argv[++i];
        else if (a == "--error" && i + 1 < argc)
            errors.emplace_back(argv[++i]);
        else if (a == "--value" && i + 1 < argc)
            values.emplace_back(argv[++i]);
        else if (a == "--scale" && i + 1 < argc)
            scale = std::atof(argv[++i]);
        else if (a == "--render" && i + 2 < argc) {
            // Two arguments are consumed in order, the page and then the file. The page also
            // serves as the switch: 0, its initial value, means that no page is rendered and the
            // window is opened.
            renderPage = std::atoi(argv[++i]);
            renderFile = argv[++i];
        } else if (a == "--screenshot" && i + 1 < argc)
            shotFile = argv[++i];
        else
            return usage();
    }
    try {
        std::u16string text;
        if (!readText(layoutFile, text))
            throw PolishError(u"Nie można odczytać pliku " + utf8ToUtf16(layoutFile) + u".");
        // Lives on the stack of this block and is declared before the window, so it outlasts the
        // panel and the view that are given its address.
        TFormulData data;
        data.SetID(u"DOC");
        data.LoadProject(splitLines(text), fft_DIG, 1);
        // Reuses text, which is free again because the layout has already been loaded from it.
        if (!dataFile.empty()) {
            if (!readText(dataFile, text))
                throw PolishError(u"Nie można odczytać pliku " + utf8ToUtf16(dataFile) + u".");
            DataLoadText(data, text, false, true, false);
        }
        // Applied after the data file, so a value from the command line is set on top of what the
        // file gave the same field. The split is at the first "=", so "P_1=a=b" sets field P_1 to
        // "a=b".
        for (const std::string& v : values) {
            const size_t eq = v.find('=');
            TFormulField* f = fieldOf(data, v.substr(0, eq));
            f->SetValueText(utf8ToUtf16(v.substr(eq + 1)));
        }
        for (const std::string& e : errors) {
            const size_t eq = e.find('=');
            TFormulField* f = fieldOf(data, e.substr(0, eq));
            f->SetError(fe_UserTextError2);
            f->SetErrorText(utf8ToUtf16(e.substr(eq + 1)));
        }
        data.SetActive(true);
        // Rendering returns before any widget is made; the page goes straight from the data to an
        // image, with the scale given in percent.
        if (renderPage != 0) {
            const auto scaler = CreateDeviceScaler(ScreenCaps(), true, ScreenAspectRatio);
            const QImage image = RenderPageToImage(data, renderPage, *scaler, scale);
            if (!image.save(QString::fromStdString(renderFile)))
                throw PolishError(u"Nie można zapisać pliku " + utf8ToUtf16(renderFile) + u".");
            return 0;
        }
        QWidget window;
        window.setWindowTitle(QStringLiteral("vimo-page-view"));
        // The layout and both panels are made with the window as parent, so Qt deletes them with
        // it and they need no delete here.
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* errPanel = new TFormulErrPanel(&window);
        errPanel->setFixedHeight(90);
        errPanel->SetFormulData(&data);
        auto* view = new TFormulScrollBox(&window);
        TPageNumLabel caption;
        view->PageNumberCaption = &caption;
        view->SetTopMarg(30);
        view->SetPageNumberTemplate(u"Strona %s / %s");
        layout->addWidget(errPanel);
        // The stretch of 1 gives the view all the height left beside the error panel, which is
        // fixed at 90 pixels.
        layout->addWidget(view, 1);
        window.resize(1000, 800);
        view->SetScale(scale);
        view->SetFormulData(&data);
        // The list must be filled before its count is read in the next line; with no errors the
        // panel is hidden and the view takes its place.
        errPanel->UpdateErrors();
        errPanel->setVisible(errPanel->ErrListBox()->ItemCount() > 0);
        window.show();
        if (!shotFile.empty()) {
            // The timer fires only once exec() below is running, which leaves half a second for
            // the first layout and painting. Capturing by reference is sound because exec()
            // returns before these locals go out of scope. The grab draws the widget itself, so
            // the picture has no window frame.
            QTimer::singleShot(500, [&] {
                const QPixmap shot = window.grab();
                if (!shot.save(QString::fromStdString(shotFile)))
                    std::fprintf(stderr, "Nie można zapisać pliku %s.\n", shotFile.c_str());
                app.quit();
            });
        }
        return app.exec();
    } catch (const PolishError& e) {
        // Failures thrown above as PolishError, such as an unreadable file or an unknown field,
        // end here as one line on stderr and exit code 1.
        std::fprintf(stderr, "%s\n", utf16ToUtf8(e.text()).c_str());
        return 1;
    }
}
