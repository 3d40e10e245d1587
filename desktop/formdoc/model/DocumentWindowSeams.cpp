/*
 * Parses the first line of a layout, keeps the window procedures by project symbol and passes
 * error entries to a hook. The procedure list stays sorted without regard to case, which both its
 * insertion and its lookup by binary search rely on. The hook is one process-wide value: entries
 * reported before it is set are dropped.
 */
#include "desktop/formdoc/model/DocumentWindowSeams.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::formdoc {

namespace {

// A local static is made at the first call, so the hook can be set or called however early in the
// program's start.
TFormulErrorHook& errorHook() {
    static TFormulErrorHook hook;
    return hook;
}

} // namespace

// The header is reset first and filled on the way, so after a false result it may hold some items.
// In ".DIG_V_1.0.0#D=2017-01-05#S=PIT37_23##" the loop sees "#D=2017-01-05#S=PIT37_23" and gives
// the date 2017-01-05 and the symbol PIT37_23.
bool ParseDigHeader(std::u16string_view line, TDigHeader& header) {
    header = TDigHeader{};
    constexpr std::u16string_view kind = u".DIG_";
    constexpr std::u16string_view version = u"V_1.0.0";
    if (!line.starts_with(kind))
        return false;
    line.remove_prefix(kind.size());
    if (!line.starts_with(version))
        return false;
    line.remove_prefix(version.size());
    const size_t end = line.find(u"##");
    if (end == std::u16string_view::npos)
        return false;
    line = line.substr(0, end);
    bool hasDate = false, hasSymbol = false;
    while (!line.empty()) {
        if (line[0] != u'#')
            return false;
        line.remove_prefix(1);
        const size_t next = line.find(u'#');
        const std::u16string_view item = line.substr(0, next);
        // The rest keeps its leading '#', which the next round checks for.
        line = next == std::u16string_view::npos ? std::u16string_view{} : line.substr(next);
        const size_t eq = item.find(u'=');
        // Items without '=' are passed over, as are unknown keys.
        if (eq == std::u16string_view::npos)
            continue;
        const std::u16string_view key = item.substr(0, eq);
        const std::u16string_view value = item.substr(eq + 1);
        if (key == u"D") {
            header.Date = value;
            hasDate = true;
        } else if (key == u"S") {
            header.Symbol = value;
            hasSymbol = true;
        } else if (key == u"U") {
            header.UserLayout = value == u"1";
        }
    }
    return hasDate && hasSymbol;
}

void TFormulInfoProcList::Add(std::u16string_view projectSymbol, TInfoProc proc) {
    auto it = std::lower_bound(FItems.begin(), FItems.end(), projectSymbol,
                               [](const auto& e, auto k) { return CompareNoCase(e.first, k) < 0; });
    if (it != FItems.end() && SameText(it->first, projectSymbol))
        throw PolishError(u16("Powtórzony element w posortowanej liście."));
    FItems.insert(it, {std::u16string(projectSymbol), std::move(proc)});
}

// An unknown symbol gives an empty function, so the caller must test the result before calling it.
TInfoProc TFormulInfoProcList::GetProc(std::u16string_view projectSymbol) const {
    auto it = std::lower_bound(FItems.begin(), FItems.end(), projectSymbol,
                               [](const auto& e, auto k) { return CompareNoCase(e.first, k) < 0; });
    if (it != FItems.end() && SameText(it->first, projectSymbol))
        return it->second;
    return nullptr;
}

void SetFormulErrorHook(TFormulErrorHook hook) {
    errorHook() = std::move(hook);
}

void FormulErrProc(void* listBox, const std::u16string& text, bool flag, const TVariant& data) {
    if (errorHook())
        errorHook()(listBox, text, flag, data);
}

} // namespace vimo::formdoc
