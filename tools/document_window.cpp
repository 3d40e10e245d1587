// Shows form layouts as the documents of one document window, filled from data texts or single
// values, and optionally saves a screenshot of the window; for looking at the window and for
// the pictures in docs/screens.
//
//   vimo-document-window LAYOUT.dig [--data DATA.txt] [--value SYMBOL=TEXT]...
//                        [--layout LAYOUT.dig ...] [--file SET.VIMO2016NG] [--scale PERCENT]
//                        [--thumbnails left|window] [--screenshot OUT.png]
//
// With "--thumbnails window" the screenshot is of the whole screen, so that the thumbnails'
// own window is in it.

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/QtUiServices.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QScreen>
#include <QStringDecoder>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

// Tries UTF-8 first and falls back to Windows-1250 only when the bytes are not valid UTF-8. Plain
// ASCII reads the same both ways, so the order matters only for texts with other letters.
std::u16string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw PolishError(u"Nie można odczytać pliku " + u16(file) + u".");
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    // Generated layouts are written in Windows-1250; texts typed by hand in UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder converts only when its result is turned into a QString, so this must stay a
    // QString and stand before hasError(). With auto here the error flag would be asked before
    // anything was decoded.
    const QString decoded =
        utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? cp1250ToUtf16(bytes) : decoded.toStdU16String();
}

// Takes both LF and CRLF line ends and keeps empty lines inside the text: "a\r\n\nb" gives "a", ""
// and "b".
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
    // Only a last line without a line break is left to add here; a text ending in one gets no
    // extra empty line.
    if (!line.empty())
        out.push_back(line);
    return out;
}

// One layout from the command line with what is to fill it. The values stay in their raw
// SYMBOL=TEXT form until the document exists and main splits them.
struct Document {
    std::string layout;
    std::string data;
    std::vector<std::string> values;
};

// Returns the exit code 2 so that callers can return the call itself; errors thrown while loading
// end with 1.
int usage() {
    std::fprintf(stderr, "użycie: vimo-document-window UKŁAD.dig [--data DANE.txt]"
                         " [--value SYMBOL=TEKST]... [--layout UKŁAD.dig ...]"
                         " [--file ZESTAW.VIMO2016NG] [--scale PROCENT]"
                         " [--thumbnails left|window] [--screenshot PLIK.png]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    // Must come before any widget is made. The services object below is registered by its address,
    // so it too lives in main until the event loop has ended.
    QApplication app(argc, argv);
    widgets::QtUiServices dialogs;
    setUiServices(&dialogs);
    // The first layout is argv[1]. Options for data and values go to docs.back(), so they belong
    // to the layout named last before them, and their place on the command line matters.
    std::vector<Document> docs{{argv[1], {}, {}}};
    std::string shotFile, setFile;
    std::string scale = "0";
    std::string thumbnails;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so an option standing last is an error, and each argv[++i]
        // below stays within the arguments.
        if (i + 1 >= argc)
            return usage();
        if (a == "--data")
            docs.back().data = argv[++i];
        else if (a == "--value")
            docs.back().values.emplace_back(argv[++i]);
        else if (a == "--layout")
            docs.push_back({argv[++i], {}, {}});
        else if (a == "--file")
            setFile = argv[++i];
        else if (a == "--scale")
            scale = argv[++i];
        else if (a == "--thumbnails")
            thumbnails = argv[++i];
        else if (a == "--screenshot")
            shotFile = argv[++i];
        else
            return usage();
    }
    try {
        // The zoom of the run only: the settings of the user are not saved.
        GetApliParams().AutoSave = false;
        // "0" stands for no zoom given: without --scale, or with --scale 0, the id is "0"; with
        // --scale 150 the id is "1" and the scale "150".
        GetApliParams().SetParam(u"BeginDocScaleId", scale == "0" ? u"0" : u"1");
        GetApliParams().SetParam(u"BeginDocScale", u16(scale));
        auto* window = new app::TForm_FormWindow;
        window->FormStorage1.Active = false;
        docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
        for (const Document& doc : docs) {
            TFormulData* d = frame.CreateNewFormul(true);
            // The layout goes in first, since the data text and the single values are addressed to
            // the fields it creates. The values come last, after the data text.
            d->LoadProject(splitLines(readText(doc.layout)), fft_DIG, 1);
            if (!doc.data.empty())
                DataLoadText(*d, readText(doc.data), false, true, false);
            for (const std::string& v : doc.values) {
                // Splits at the first '=', so the text may hold more of them: "37=a=b" sets field
                // 37 to "a=b", and "37=" gives an empty text.
                const size_t eq = v.find('=');
                if (eq == std::string::npos)
                    return usage();
                d->SetFieldValue(u16(v.substr(0, eq)), u"", TextVar(u16(v.substr(eq + 1))));
            }
            d->SetActive(true);
            d->SetChanged(false);
        }
        // Only the name is handed to the first document; this tool does not open the file itself.
        if (!setFile.empty())
            frame.FormulData1->SetClipboard(u"DataFileName", TextVar(u16(setFile)));
        frame.SelectTab(0);
        frame.RefreshControls();
        window->resize(1100, 850);
        window->show();
        window->UpdateCaption();
        if (!thumbnails.empty()) {
            // Any value of --thumbnails turns the thumbnails on, and only "window" moves them to a
            // window of their own. The IconsForm parameter is set before that switch, so it is in
            // place when the window is asked for.
            frame.SetIconsPos(1);
            frame.SetIconsVisible(true);
            if (thumbnails == "window") {
                GetApliParams().SetParam(u"IconsForm", u"FL=1105,FT=40,FW=170,FH=760");
                frame.SetIconsToWindow(true);
            }
            frame.SyncThumbnails();
        }
        if (!shotFile.empty()) {
            // The timer fires only inside app.exec() below, which gives the window a second and a
            // half to be laid out and painted. The captures by reference hold because exec()
            // returns before this scope ends.
            QTimer::singleShot(1500, [&] {
                const QPixmap shot = thumbnails == "window"
                                         ? QGuiApplication::primaryScreen()->grabWindow(0)
                                         : window->grab();
                if (!shot.save(QString::fromStdString(shotFile)))
                    std::fprintf(stderr, "Nie można zapisać pliku %s.\n", shotFile.c_str());
                // Set before close(), as nobody is there to answer a question in an unattended
                // run.
                window->NoSaveQuery = true;
                window->close();
                app.quit();
            });
        }
        return app.exec();
    } catch (const PolishError& e) {
        std::fprintf(stderr, "%s\n", utf16ToUtf8(e.text()).c_str());
        return 1;
    }
}
