// The help marks of the printer frame: a "?" beside a group of controls whose hint explains
// the group.
#include "desktop/printlayout/dialog/window/PrinterFrame.h"

#include <QLabel>

namespace vimo::zerf2 {

namespace {

// One row of the hint table: the object name of a mark and the hint shown for it. Both members
// point at string literals, so a row owns nothing and the whole table can be constexpr.
struct THelpText {
    const char* name;
    // Holds UTF-8, which helpMark has to decode with fromUtf8 to keep the Polish letters. Line
    // breaks are plain newlines. Qt shows a tool tip as rich text when it looks like markup and
    // would then fold these newlines into spaces, so a text has to stay free of tags.
    const char* text;
};

// The texts as the dialog's help pictures show them.
constexpr THelpText kHelpTexts[] = {
    {"Image2",
     "\"Dwie strony razem\" -\nRysuje dwie strony formularza na jednej stronie kartki.\nOpcja "
     "przydatna m.in. do drukowania danych na rozłożonych oryginałach formularzy.\n\n\"Najpierw "
     "nieparzyste\" i \"Parzyste w odwrotnej kolejności\" -\nOpcje niezbędne do dwustronnego "
     "drukowania na drukarkach nieposiadających opcji \"duplex\".\nUstawiają w kolejności "
     "drukowania najpierw strony nieparzyste.\n\n\"Ile egz.\" i \"Sortuj\" - \nOpcje są aktywne "
     "gdy urządzenie drukujące posiada możliwość tworzenia kopii\ni sortowania każdej kopii "
     "osobno."},
    {"Image6",
     "\"Drukowane warstwy\" - \nAby oszczędzić \"atrament\", można wyłączyć warstwę \"Tło\".\nAby "
     "drukować dane na oryginalnych formularzach, należy zaznaczyć tylko warstwę \"Dane\"."},
    {"Image7",
     "Przesunięcie w poziomie i pionie\n- umożliwiają precyzyjną korektę pozycji rysunku "
     "formularza na kartce,\nszczególnie przydatną w przypadku nadruku danych na oryginalnych "
     "formularzach.\n\n\"Strona obok\"\n - jeśli wybrano opcję \"Dwie strony razem\",\notworzy "
     "edytor przesunięcia drugiej strony względem pierwszej.\n\n\"Korekta rozmieszczenia pól "
     "formularza\"\n - umożliwia użytkownikowi \"wcelowanie\" danych do pól na oryginalnym "
     "formularzu."},
    {"Image9",
     "\"Profil\" służy do zapamiętania ustawień wydruku formularzy\nw zależności od "
     "drukarki.\nUżytkownik może tworzyć wiele profili dla jednej drukarki,\nnp. profile "
     "\"Drukowanie w całości\" i  \"Nadruk na oryginałach\".\n\nPodstawowych profili "
     "przypisanych do drukarek zainstalowanych\nw systemie nie można usuwać ani zmieniać ich "
     "nazw.\n\nProgram udostępnia własną, dodatkową \"drukarkę\" do tworzenia plików PDF (\"=> "
     "Do pliku PDF\")"},
    {"Image10",
     "\"Orientacja wydruku\"\n - jest właściwością drukarki.\nUstawienie dotyczy wszystkich "
     "drukowanych stron.\n\n\"Obrót rysunku\"\n - opcja niezależna od drukarki umożliwia obrót "
     "każdej strony osobno.\nNiektóre formularze, których strony są zaprojektowane pionowo i "
     "poziomo\nwymagają obrócenia stron o 90 lub 270 stopni."},
    {"Image11",
     "\"Strony do druku\" - \nSpis stron w kolejności w jakiej będą przesyłane do "
     "drukarki.\nProgram przerwie wysyłanie w oczekiwaniu na potwierdzenie użytkownika,\njeśli "
     "przed numerem strony wystąpi litera \"s\" (stop)."},
    {"Image5",
     "\"Stop po każdej stronie\" - \nWstawia znak \"s\" (stop) przed każdą stroną.\n\n\"Separuj "
     "formularze\" - \nDrukowanie każdego formularza zaczyna od nowej kartki,\na w eksporcie do "
     "PDF wstawia dodatkową pustą stronę,\naby nowy formularz zaczynał się na stronie "
     "parzystej."},
    {"Image8",
     "\"Automatyczny\"\n - dobiera rozmiar rysunku tak aby mieścił się w obszarze wydruku.\nW "
     "przypadku nadrukowywania danych na oryginały nie zmienia wielkości "
     "rysunku.\n\n\"Oryginalny rozmiar\"\n -  rysunek formularza drukuje w oryginalnej "
     "wielkości (100%).\n\n\"Według skali\"\n - umożliwia dowolną zmianę rozmiaru rysunku "
     "strony.\n\n\"Dopasowany\"\n - zawsze dopasowuje rysunek do całego obszaru wydruku.\nJeśli "
     "zaznaczono \"Zachowaj proporcje\", rysunek dopasuje tylko do węższej krawędzi "
     "obszaru\nco zapobiegnie deformacji rysunku."},
};

} // namespace

// Makes the mark for the group known by name and looks its hint up in kHelpTexts. The label is a
// child of the frame, which deletes it, so the caller does not own it. A name that is not in the
// table gives a mark without a tool tip and raises no error. The name must be a null-terminated
// string and not null, because it is compared as text.
QLabel* TZerf2VCLCustomPrinterFrame::helpMark(const char* name) {
    auto* mark = new QLabel(QStringLiteral("(?)"), this);
    mark->setObjectName(QString::fromLatin1(name));
    // The string_view makes this a comparison of characters; two const char pointers would be
    // compared by address. The loop runs on after a match, so if a name stood in the table twice,
    // the later text would win.
    for (const THelpText& h : kHelpTexts)
        if (std::string_view(h.name) == name)
            mark->setToolTip(QString::fromUtf8(h.text));
    return mark;
}

} // namespace vimo::zerf2
