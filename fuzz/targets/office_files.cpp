// The accounting-office program's files, as a client folder tree made from the input: the
// client list ("sPodat.ini"), a client's variants, employees and person data ("danest.dta",
// "sPra.dta", "prac.dta"), a 2015 set of returns ("ZESTFORM.DTA", "DANEFORM.FRI" and the form
// file they name) and the 2016 PIT-5 forms. Read as the pickers, the new-set frame and the
// previous-year import of a return read them.
#include "desktop/imports/office/GravetFiles.h"
#include "desktop/imports/office/GravetImport.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <filesystem>

using namespace vimo;
using namespace vimo::imports;

namespace {

// The files the parts of the input become, in this order (a part left empty: no such file).
constexpr const char* kFiles[] = {
    "sPodat.ini",
    "DANE0001.OBS/danest.dta",
    "DANE0001.OBS/sPra.dta",
    "DANE0001.OBS/prac.dta",
    "DANE0001.OBS/ROK2015/ZESTFORM.DTA",
    "DANE0001.OBS/ROK2015/DANEFORM.FRI",
    "DANE0001.OBS/ROK2015/pit37.dta",
    "DANE0001.OBS/ROK2016/PIT5_15.FRI",
};
constexpr size_t kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);
constexpr size_t kMaxEach = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string root = fuzz::scratchFolder() + "/gravet";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root + "/DANE0001.OBS/ROK2015", ec);
    const auto parts = fuzz::partsOf(fuzz::bytesOf(data, size), kFileCount);
    for (size_t i = 0; i < kFileCount; ++i)
        if (!parts[i].empty())
            fuzz::putFile(root + "/" + kFiles[i], parts[i]);
    const std::u16string dataDir = utf8ToUtf16(root) + u"/";

    try {
        const auto clients = ReadGravetClients(dataDir, true);
        if (clients.empty())
            __builtin_trap();
        for (size_t c = 0; c < std::min(clients.size(), kMaxEach); ++c) {
            const TGravetClient& client = clients[c];
            (void)MatchesSearch(u"KOWALSKI", client.Code(), client.Text);
            TLines linked{u"1_nazwisko=Stary", u"2_nazwisko=Stara"};
            const TLines variants = ReadVariants(dataDir, client.SubFolder);
            for (size_t v = 0; v < std::min(variants.size(), kMaxEach); ++v) {
                TResultWyborPodatLubPrac r;
                TakeTaxpayer(r, dataDir, client, false, keyOf(variants[v]), valueOf(variants[v]));
                ApplyPersonChoice(linked, u"1_", r.DataList);
            }
            const TLines employees = ReadEmployees(dataDir, client.SubFolder);
            for (size_t e = 0; e < std::min(employees.size(), kMaxEach); ++e) {
                TResultWyborPodatLubPrac r;
                TakeEmployee(r, dataDir, client, keyOf(employees[e]), valueOf(employees[e]));
                ApplyPersonChoice(linked, u"2_", r.DataList);
            }
        }

        TResultWyborFormularzaGV rec;
        rec.SubFolder = u"DANE0001.OBS";
        rec.PodatPath = dataDir + u"DANE0001.OBS/";
        rec.FormulPath = dataDir + u"DANE0001.OBS/ROK2015";
        rec.IdFormul = u"7";
        rec.SymbolFormul = u"PIT37_22";
        calc::modules::TForm_Import2015 dialog;
        TPreviousYearReader reader(dialog);
        (void)ReadGravetReturn(reader, &rec, dataDir);

        TResultWyborFormularzaGV december = rec, november = rec;
        december.SymbolFormul = november.SymbolFormul = u"PIT5_15";
        december.IdFormul = u"12";
        november.IdFormul = u"11";
        const TLines pit5 = MakePIT5DataFile(&december, &november);
        if (pit5.empty())
            __builtin_trap();
    } catch (const PolishError&) {
    }
    return 0;
}
