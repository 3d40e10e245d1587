/*
 * Loads layouts into a document and compares the fields it builds with an expected text. The
 * settings of the document and its fields are written out as one header line and one row per
 * field, in list order, so a change in a value, in the order or in the number of fields shows up
 * as a text difference. One layout is read from a test data file and the other is spelled out here
 * to bring the different field kinds together.
 */
#include "base/formats/TextLines.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

// The int64_t parameter lets flags, enumerations and small integers share one printer, so a flag
// comes out as 0 or 1.
std::u16string builtNumber(int64_t v) {
    return IntToText(v);
}

// Every setting a field takes from its layout element, its group and the document.
std::u16string builtFields(TFormulData& doc) {
    // An empty setting still leaves its separator: without a short caption the header has two
    // spaces before the date format.
    std::u16string out = doc.ProjectSymbol() + u" " + doc.Caption + u" " + doc.ShortCaption + u" " +
                         doc.DefDateFormat + u"\n";
    for (int32_t i = 0; i < doc.FieldList.Count(); ++i) {
        TFormulField* f = doc.FieldList.FormulField(i);
        // The seven digits run together are NullVisible, NumNullVisible, Hidden, OwnNoEdit, NoTab,
        // NoSave and NoNegativeCurrency. For example, 0011001 is a hidden field without editing
        // that refuses negative amounts. FloatRound is printed in thousandths, so a step of 1
        // reads 1000. The last column is e for a field with a layout element and - for one
        // without.
        out += f->Symbol() + u"|" + f->SubSymbol() + u"|" + f->OwnExtSymbol() + u"|" +
               builtNumber(f->TabIndex) + u"," + builtNumber(f->SubTabIndex) + u"," +
               builtNumber(f->PageNum()) + u"|" + builtNumber(f->DataType) + u"," +
               builtNumber(f->DataSubType) + u"," + builtNumber(f->Decimal) + u"," +
               builtNumber(f->TruncDec) + u"," +
               builtNumber(static_cast<int64_t>(f->FloatRound * 1000)) + u"|" + f->DateFormat +
               u"|" + f->DateFormatVisible + u"|" + builtNumber(f->NullVisible) +
               builtNumber(f->NumNullVisible) + builtNumber(f->Hidden) +
               builtNumber(f->OwnNoEdit()) + builtNumber(f->NoTab) + builtNumber(f->NoSave) +
               builtNumber(f->NoNegativeCurrency) + u"|" + f->LinkSymbols + u"|" + f->LinkSection +
               u"|" + builtNumber(f->LinkType) + u"|" + f->LinkVariantId + u"|" +
               builtNumber(f->StrikeOut()) + builtNumber(f->StrikeOutType()) +
               std::u16string(1, f->StrikeOutChar) + u"|" +
               (f->BitsField() ? f->BitsField()->Symbol() : u"-") + u"|" +
               builtNumber(f->BoolFieldCount()) + u"|" + f->HelpLink() + u"|" + f->Hint() + u"|" +
               (f->Source ? u"e" : u"-") + u"\n";
    }
    return out;
}

// Binary mode keeps the line ends and the cp1250 bytes as stored. A file that can't be opened
// gives an empty string, which then fails the comparison with the expected rows.
std::string builderFileBytes(const std::string& name) {
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The fields a document builds from its layout, byte for byte: a field's identity, kind,
// formats, flags and links come from its element, a check box gets its group's bits field,
// help links and hints come from the layout's data and labels.
TEST(FieldBuilder, EveryFieldTakesWhatItsElementSays) {
    struct Case {
        const char* name;
        std::u16string layout;
        const char* expected;
    };
    auto lines = [](std::initializer_list<const char*> ls) {
        std::u16string out;
        for (const char* l : ls)
            out += u16(l) + u"\r\n";
        return out;
    };
    // In the second layout nrTx=-14 gives the label 14 and sets OwnNoEdit, and zaokr=1 gives the
    // step printed as 1000. The switches 6/1 and 6/2 get a shared bits field 6, which has no
    // element, counts two boxes and is listed right after the first of them. The [Pole] fields
    // come before the switches even where the layout has them later. The raw strings must start
    // right after the bracket and end with a line break, as the printed rows do.
    const Case cases[] = {
        {"example", cp1250ToUtf16(builderFileBytes("example.dig")),
         R"x(PIT37_23 Zeznanie PIT-37 PIT-37(23) dd-mm-yyyy
142|||0,0,4|3,0,2,0,10|dd-mm-yyyy|dd-mm-yyyy|1000001|||0||31X|-|0|||e
143||12a|0,0,4|0,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|0000001|||0||31X|-|0|||e
146|1||0,1,4|7,1,2,0,0|dd-mm-yyyy|dd-mm-yyyy|0000011|||0||31X|146|0||VEDERU|e
146|||0,0,0|6,0,2,0,0|||0011100|||0||31X|-|1|||-
)x"},
        {"every kind",
         lines({"[OPIS]",
                "symbol=PIT37_23",
                "opis=Zeznanie",
                "formatDaty=dd-mm-yyyy",
                "[Pole]",
                "nrp=12",
                "typPola=1",
                "dokl=0",
                "zaokr=1",
                "nrStr=1",
                "[Pole]",
                "nrp=13",
                "nrTx=13a",
                "nrStr=2",
                "maxLinii=3",
                "ukryte=1",
                "[Pole]",
                "nrp=14",
                "nrTx=-14",
                "nrStr=1",
                "[Pole]",
                "nrp=15",
                "typPola=2",
                "dokl=2",
                "nrStr=1",
                "[Pole]",
                "nrp=16",
                "typPola=3",
                "nrStr=1",
                "[Pole]",
                "nrp=17",
                "typPola=4",
                "nrStr=1",
                "[Przelacznik]",
                "nrp=6",
                "nrPrzel=1",
                "typ=0",
                "nrStr=1",
                "[Przelacznik]",
                "nrp=6",
                "nrPrzel=2",
                "typ=1",
                "nrStr=1",
                "[Pole]",
                "nrp=20",
                "nrPrzel=1",
                "typPola=1",
                "nrStr=1",
                "[Pole]",
                "nrp=20",
                "nrPrzel=2",
                "typPola=1",
                "nrStr=1",
                "[Napis]",
                "napis=Kwota przychodu",
                "pola=12,20/1",
                "nrStr=1"}),
         R"x(PIT37_23 Zeznanie  dd-mm-yyyy
12|||0,0,1|1,0,0,0,1000|dd-mm-yyyy|dd-mm-yyyy|1000001|||0||31X|-|0||Kwota przychodu|e
13||13a|0,0,2|0,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|0011001|||0||31X|-|0|||e
14||14|0,0,1|0,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|0001001|||0||31X|-|0|||e
15|||0,0,1|2,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|1000001|||0||31X|-|0|||e
16|||0,0,1|3,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|1000001|||0||31X|-|0|||e
17|||0,0,1|4,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|0000001|||0||31X|-|0|||e
20|1||0,1,1|1,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|1000001|||0||31X|-|0|||e
20|2||0,2,1|1,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|1000001|||0||31X|-|0|||e
6|1||0,1,1|7,1,2,0,0|dd-mm-yyyy|dd-mm-yyyy|0000011|||0||31X|6|0|||e
6|||0,0,0|6,0,2,0,0|||0011100|||0||31X|-|2|||-
6|2||0,2,1|7,0,2,0,0|dd-mm-yyyy|dd-mm-yyyy|0000011|||0||31X|6|0|||e
)x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormulData doc;
        doc.LoadProject(splitLines(c.layout), fft_DIG, 1);
        const std::u16string got = builtFields(doc);
        // The whole printed text is added to a failure, so the rows can be compared by eye.
        EXPECT_EQ(got, u16(c.expected)) << utf16ToUtf8(got);
    }
}
