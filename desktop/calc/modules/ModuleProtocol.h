#pragma once

// What every form-version module provides: its row of the module table (identity, captions,
// flags), the info answers common to all modules, the window procedure common to all modules
// and the small rules that recur in their field-format procedures.

#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/engine/FormFamilies.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::calc::modules {

enum class TRegistration : uint8_t { Plain, WithSymbol, InfoOnly };

// One row of the module table.
struct TModuleRow {
    std::u16string_view unit;
    std::u16string_view calcClass; // empty: no calculator class
    std::u16string_view code1;
    std::u16string_view code201;
    std::u16string_view code202; // empty: none
    std::u16string_view code2;
    int32_t code14 = 0;
    std::u16string_view code13;
    bool autoWchodzenie = false;
    bool odstepPrzedGroszami = false;
    TRegistration registration = TRegistration::Plain;
    std::u16string_view code4;
    int64_t code36 = 0; // packed year shl 16 + month shl 8 + day
};

// The rows in registration order.
const std::vector<TModuleRow>& ModuleTable();
const TModuleRow* ModuleRow(std::u16string_view unit);
inline constexpr int64_t PackedDate(int y, int m, int d) {
    return (int64_t(y) << 16) + (int64_t(m) << 8) + d;
}

inline constexpr std::u16string_view kTopicGroupUS = u"01. US - Urząd skarbowy";
inline constexpr std::u16string_view kTopicGroupUSPW =
    u"01. US - Urząd skarbowy;05. Przelewy, przekazy, dowody wpłaty";

// A calculator that lists its navigation section keys.
class IFieldsOrder {
public:
    virtual void DoFieldsOrder(std::vector<std::u16string>& stringList) = 0;

protected:
    ~IFieldsOrder() = default;
};

// What a module adds to the common info answers; an empty hook answers nil.
struct TModuleSpec {
    std::u16string_view unit;
    // Code 11: the description before it is cut at the first line break.
    std::function<std::u16string(TPITFormulCalc*)> description;
    // Code 22: the selection list of a field.
    std::function<TInfoAnswer(TPITFormulCalc*, uint16_t)> selectList;
    // Code 27: the name of the field's function.
    std::function<std::u16string(TPITFormulCalc*, uint16_t)> fieldFunction;
    // Code 24: the fields left out of the sub-field table.
    std::function<std::vector<uint16_t>(TPITFormulCalc*)> subfieldExclusions;
    // Code 15: the calculation queue.
    std::function<TInfoAnswer(TPITFormulCalc*)> calcQueue;
    bool answersSubfields = true;
    bool answersOrder = true;
};

TInfoAnswer AnswerInfo(const TModuleSpec& spec, uint8_t code, TPITFormulCalc* calc,
                       uint16_t nrPola);
// Code 18: the keys the calculator lists, as one text of lines.
TInfoAnswer AnswerFieldsOrder(TPITFormulCalc* calc);
// Code 24 over the bound engine form, without the excluded fields.
TInfoAnswer AnswerSubfields(TPITFormulCalc* calc, const std::vector<uint16_t>& excluded);

// The window procedure's answers that mean something other than an object.
void* NoEditor();
void* OkAnswer();

// The OPP fields of a return: the chooser fills name and KRS.
struct TOPPFields {
    uint16_t krs = 0;
    uint16_t name = 0;
};

// Ids 1 and 322 for every field, 22 and 122 for the OPP fields; nil otherwise.
void* CommonWindowProc(int32_t id, void* formulWindow, void* formulCalc, void* editManager,
                       TFormulField* field, TOPPFields opp = {});

// The identifier rule: trimmed and without "-".
std::u16string IdentifierWithoutSeparators(std::u16string_view text);
// Writes the identifier rule's result when the field tests as a NIP.
void FormatIdentifierWhenNip(TPITFormulCalc* calc, uint16_t nrPola);
// Writes the identifier rule's result whenever the field is not empty.
void FormatIdentifierWhenFilled(TPITFormulCalc* calc, uint16_t nrPola);
// Field 600 written back unchanged when not empty.
void FormatTextUnchanged(TPITFormulCalc* calc, uint16_t nrPola);
// The free text with a line break after its 16th character, once: a text that holds a break
// already is left as it is, so a second pass changes nothing.
std::u16string TextWithBreak(std::u16string_view text);
void FormatTextWithBreak(TPITFormulCalc* calc, uint16_t nrPola);

// The field number of an engine item (its symbol); 0 when the symbol is not a number.
int32_t ItemNumber(dti::IDataTransferItem* item);

// The 1 % designation fields of a return (0: the return has no such field).
struct TOPPFieldNumbers {
    uint16_t krs = 0, amount = 0, purpose = 0, name = 0, further = 0;
};
// Code 27 on the OPP fields: "PytanieOPP" unless exclusive, "InfoCelSzczegolowyProc" for the
// purpose field while a purpose text is set and the amount is above 10 zł; else empty.
std::u16string OPPFieldFunction(TPITFormulCalc* calc, uint16_t nrPola, const TOPPFieldNumbers& f);
// The tax-office list of the directory; nil without one.
TInfoAnswer TaxOfficeList(TPITFormulCalc* calc);
// The country list with Poland (false) or without it.
TInfoAnswer CountryList(TPITFormulCalc* calc, bool withoutPoland);
// The two-decimals rule: "" for an empty text, zeros appended after the comma up to two
// places, ",00" appended without one; maxLength (0: none) cuts the text first and bounds the
// padding.
std::u16string TwoDecimalsText(std::u16string_view text, size_t maxLength = 0);
void FormatTwoDecimals(TPITFormulCalc* calc, uint16_t nrPola, size_t maxLength = 0);
// A number written with at least two digits.
std::u16string TwoDigits(int32_t n);
std::u16string DecimalText(int32_t n);

// Adds default parameters of a field once per process: a second registration of the modules
// (tests start afresh) finds them there already.
void AddDefaultFieldParams(std::u16string_view projectSymbol, std::u16string_view fieldSymbol,
                           const std::vector<formdoc::TParamRec>& params);

// Register and check helpers.
dti::TKogoDanePIT KogoOfAlias(const TPITFormulCalc* calc, std::u16string_view taxpayerAlias);
bool AliasIs(const TPITFormulCalc* calc, std::u16string_view alias);
// The year of the date in the field, or of a field that holds a year alone, written in
// decimal (0 without one).
std::u16string YearText(TPITFormulCalc* calc, uint16_t nrPola);

// Registers one module: sets the row's flags, then calls the row's registration routine.
void RegisterModule(std::u16string_view unit, TObliczeniaProc obliczenia,
                    TFormatowanieProc formatowanie, TInfoProcOld info, formdoc::TInfoProc window,
                    TFormulCalcClass calcClass);
// The common calculation procedure: the engine-backed calculator's Obliczenia.
void CommonObliczenia(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* calc);

// The resources the module calculators read: the generated navigation orders and the form
// layouts.
const ResourceModule& ModuleResources();

// Every module calculator reads its form resources from the module resources.
template <class Base> class TModuleCalc : public Base, public IFieldsOrder {
public:
    TModuleCalc() { this->FormResources = &ModuleResources(); }
    void DoFieldsOrder(std::vector<std::u16string>&) override {}
};

// The parent's engine form as the return's interface; null when either is missing.
template <class I> ComPtr<I> ParentFormAs(TPITFormulCalc* parentCalc, const TGUID& iid) {
    auto* p = dynamic_cast<TPolaFormulVimoCalc*>(parentCalc);
    if (!p || !p->MainForm())
        return {};
    return ComPtr<dti::IDataTransferForm>(p->MainForm()).template query<I>(iid);
}
// A returned engine form (already counted) as the document's form.
template <class I> ComPtr<dti::IDataTransferForm> AsForm(I* form) {
    auto held = ComPtr<I>::attach(form);
    return ComPtr<dti::IDataTransferForm>(static_cast<dti::IDataTransferForm*>(held.get()));
}

} // namespace vimo::calc::modules

namespace vimo::calc::modules {

// Registers a module whose window procedure gives the common answers (the OPP fields given)
// and whose calculator is Cls.
template <class Cls>
void RegisterCalcModule(const TModuleSpec& spec, TFormatowanieProc format, TOPPFields opp = {},
                        TObliczeniaProc obliczenia = &CommonObliczenia) {
    RegisterModule(
        spec.unit, std::move(obliczenia), std::move(format),
        [spec](uint8_t code, TPITFormulCalc* c, uint16_t nr) {
            return AnswerInfo(spec, code, c, nr);
        },
        [opp](int32_t id, void* w, void* c, void* m, TFormulField* f) {
            return CommonWindowProc(id, w, c, m, f, opp);
        },
        [] { return std::make_unique<Cls>(); });
}

} // namespace vimo::calc::modules
