/*
 * Supplies country names, tax-office names and new data-transfer sets to the reader of pre-filled
 * returns. CoreInstance hands out one TCore, which makes its two modules when they are first asked
 * for. A name lookup scans a cached list, which is filled by a replaceable reader function or else
 * by the two local readers here. A replacement has to be set before the first lookup, because a
 * filled list is not read again.
 */
#include "desktop/imports/prefilled/Core.h"

#include "desktop/calc/engine/CountryChoice.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/imports/URVADLoad.h"
#include "platform/TextCodec.h"
#include "taxoffices/StringListIntf.h"

namespace vimo::imports {

namespace {

std::vector<TKrajeRecord> programCountries() {
    std::vector<TKrajeRecord> r;
    const auto& table = calc::GetCountryChoiceTable(false);
    for (const auto& code : calc::GetCountryCodes(false)) {
        // The code's index picks its name in the choice table. A negative index turns into a huge
        // size_t, so the one bound check below drops it too.
        const auto i = static_cast<size_t>(code.itabWyboruPanstw);
        if (i < table.size())
            r.push_back({code.KOD, table[i].w});
    }
    return r;
}

std::vector<TUrzedySkarboweRecord> directoryOffices() {
    std::vector<TUrzedySkarboweRecord> r;
    ComPtr<IStringList> list = TaxOfficeLibrary().TaxOfficeCodeList();
    if (!list)
        return r;
    for (int32_t i = 0; i < list->Count(); ++i) {
        // The code stands after the first "=", the description before it: "Name=1234" gives KodUS
        // "1234" and Adres "Name". A line without "=" is left out.
        const std::u16string line(BstrHolder(list->GetStrings(i)).view());
        const size_t eq = line.find(u'=');
        if (eq != std::u16string::npos)
            r.push_back({line.substr(eq + 1), line.substr(0, eq)});
    }
    return r;
}

} // namespace

const std::vector<TKrajeRecord>& TDictionaryModule::Kraje() {
    if (!FKrajeRead) {
        FKraje = ReadKraje ? ReadKraje() : programCountries();
        // Set after the read, so a reader that throws is asked again on the next call.
        FKrajeRead = true;
    }
    return FKraje;
}

const std::vector<TUrzedySkarboweRecord>& TDictionaryModule::UrzedySkarbowe() {
    if (FUrzedySkarbowe.empty())
        FUrzedySkarbowe = ReadUrzedySkarbowe ? ReadUrzedySkarbowe() : directoryOffices();
    return FUrzedySkarbowe;
}

std::u16string TDictionaryModule::CountryName(std::u16string_view code) {
    const std::u16string key = toUpperPl(code);
    for (const auto& k : Kraje())
        if (toUpperPl(k.KodKraju) == key)
            return k.NazwaKraju;
    return {};
}

std::u16string TDictionaryModule::OfficeName(std::u16string_view code) {
    const std::u16string key = toUpperPl(code);
    for (const auto& u : UrzedySkarbowe())
        if (toUpperPl(u.KodUS) == key)
            return u.Adres;
    return {};
}

ComPtr<dti::IDataTransferSet>
TCalcModule::CreateDataTransferSet(dti::TDataTransfer_RodzajRozliczenia kind) {
    const dti::CreateDataTransferSetFn create =
        Create ? Create : calc::VimoUtilsGlobalRec().CreateDataTransferSet;
    if (!create)
        return {};
    // The engine's entry takes the kind as a plain byte.
    return ComPtr<dti::IDataTransferSet>::attach(create(static_cast<uint8_t>(kind)));
}

TDictionaryModule& TCore::DictionaryModule() {
    if (!FDictionaryModule)
        FDictionaryModule = std::make_unique<TDictionaryModule>();
    return *FDictionaryModule;
}

TCalcModule& TCore::CalcModule() {
    if (!FCalcModule)
        FCalcModule = std::make_unique<TCalcModule>();
    return *FCalcModule;
}

TCore& CoreInstance() {
    static TCore core;
    return core;
}

} // namespace vimo::imports
