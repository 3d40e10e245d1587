// The DIG layout text of a form version (Windows-1250): read as the layout of a document whose
// data is saved and whose pages are listed. A text the reader refuses is read again into an
// element list that already holds an element: a number that does not read must leave the list
// as it was.
#include "base/formats/TextLines.h"
#include "desktop/formdoc/model/DigLayout.h"
#include "desktop/formdoc/model/FormulData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

using namespace vimo;
using namespace vimo::formdoc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text = cp1250ToUtf16(fuzz::bytesOf(data, size));

    // The text is read once as a document's layout; only a text the reader refuses is read a
    // second time, into a list that already holds an element, which must stay as it was.
    TFormulData doc;
    try {
        doc.LoadProject(splitLines(text), fft_DIG, 1);
        TStrings saved;
        doc.DataSave(&saved, true, true, true, true);
        (void)doc.Pages();
        return 0;
    } catch (const PolishError& e) {
        if (e.text().empty() || doc.IsDisableChange())
            __builtin_trap();
    }

    TSourceElementList list;
    ReadDigLayoutText(u"[Kreska]\r\np2.x=10\r\n*\r\n", list, 1);
    const std::u16string before = DumpElementList(list);
    try {
        ReadDigLayoutText(text, list, 1);
        (void)DumpElementList(list);
    } catch (const PolishError& e) {
        if (e.text().empty() || DumpElementList(list) != before)
            __builtin_trap();
    }
    return 0;
}
