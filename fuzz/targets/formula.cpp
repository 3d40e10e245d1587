// The expression evaluator. The first byte picks the separators (the shared evaluator's "." or
// a new evaluator's own) and whether names are answered; the rest is the formula in UTF-8.
#include "base/formula/FormulaParse.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextCodec.h"

using namespace vimo;

namespace {

void answer(TKuvoLIBFormulaParse&, const std::u16string& phrase, const TValueDynArray& params,
            TValueDynArray& value, bool& handled) {
    if (phrase == u"RokPodatkowyZaKtoryDokonywaneJestRozliczenie") {
        value = {TValue(int32_t{2016})};
        handled = true;
    } else if (phrase == u"x") {
        value = {TValue(2.5L)};
        handled = true;
    } else if (phrase == u"lista") {
        value = params;
        value.emplace_back(std::u16string(u"tekst"));
        handled = true;
    } else if (phrase == u"blad") {
        throw std::runtime_error("event failure");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const std::u16string formula = utf8ToUtf16(fuzz::bytesOf(data + 1, size - 1));
    TKuvoLIBFormulaParse parser;
    if (mode & 1) {
        parser.FormatSettings().DecimalSeparator = u'.';
        parser.FormatSettings().ThousandSeparator = (mode & 4) ? u' ' : 0;
    }
    if (mode & 2)
        parser.SetOnGetValueExt(answer);
    parser.SetFormula(formula);
    (void)parser.ResultValue();
    (void)parser.Results();
    (void)parser.ErrorText();
    (void)parser.ErrorPos();
    return 0;
}
