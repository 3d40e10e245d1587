/*
 * Declares the calculator together with the table of named field functions it draws on. Control
 * runs both ways: the calculator calls the module's procedures, and these come back through the
 * accessors, result setters and table builders below, working on the field in progress. The
 * builders depend on state set beforehand, such as TworzTabKolejnosciDla. Code without a
 * calculator at hand gets it from CurrentTableCalc, which is set before info questions asked
 * through askCode.
 */
#pragma once

// The calculator of a document whose form version is served by a registered form module:
// it hands every field to the module's procedures, asks the module's info codes, takes the
// tables the module builds, and offers the module its accessors by field number.

#include "desktop/calc/calculators/FormulCalc.h"

#include <string>
#include <vector>

namespace vimo::calc {

// A forward declaration is enough, since only pointers to it appear here.
class TRPITUnitManager;

// Rounding parameters of the field in progress and the tax-scale text.
struct TRObject {
    std::u16string TxStrukPodDoch;
    // This and the next two fields are overwritten by CalcField from the field's FloatRound,
    // Decimal and TruncDec before the module runs. They are not put back afterwards, so outside a
    // procedure they show the last field handled.
    long double ZaokraglenieKwot = 0;
    int32_t DokladnoscKwot = 2;
    bool ObcinanieGroszy = false;
    char16_t ZnakDziesietny = u',';
    char16_t ZnakTysiecy = u' ';
    bool bylZapisWyniku = false;
};

// How a field function asks its calculator a question ("WH", "GFWH", "GPF").
using TFieldFunctionAsk = TInfoAnswer (*)(int32_t id, const char16_t* question,
                                          TPITFormulCalc* method);
// A field function of the program (the button of a field).
using TFieldFunction = void (*)(TFieldFunctionAsk ask, int32_t id, int32_t nrPola,
                                TPITFormulCalc* method, int32_t reserved);

// The program's own functions by name; the program's library exports the same functions
// under these names. Field functions are looked up here, never among the process's symbols.
void RegisterProgramFunction(std::u16string_view name, TFieldFunction function);
// Gives nullptr for a name that is not registered, so test the result before calling it.
TFieldFunction FindProgramFunction(std::u16string_view name);
void ClearProgramFunctions();

// Asks the method's calculator; none for a missing calculator.
TInfoAnswer FieldFunctionAsk(int32_t id, const char16_t* question, TPITFormulCalc* method);

// Lives alongside one document at a time and borrows both the module entry and the shared current
// pointer. Attach a document before calculating: without one CalcField and CalculateLoop return at
// once.
class TPITFormulCalc : public TCustomFormulCalc {
public:
    TPITFormulCalc();
    ~TPITFormulCalc() override;

    void SetFormulData(TFormulData* value) override;
    // A null field stands for the pass without a field. resetIsCalculated recalculates a field
    // already marked as done, but not one still in progress.
    void CalcField(TFormulField* field, bool resetIsCalculated) override;
    void CalculateLoop(bool clearAttribField) override;
    // Does nothing while a run is already started, so it can be called ahead of CalculateLoop,
    // which then goes on with that run.
    void StartCalculate(bool clearAttribField) override;

    // Hook called while a document is being attached, once the module is known. Returning false
    // skips InitializeCalcFromDLL for that attachment.
    virtual bool Init() { return true; }
    // Takes effect once per calculator; the flag goes up after both questions have been asked.
    void InitializeCalcFromDLL();
    virtual void ZmianaKolPoruszania();
    void ZmianaPodpol();
    void CreateTabPodpol_wywolanie() { ZmianaPodpol(); }
    void RefreshModuleVars();
    void AssignGlobalProc();
    std::u16string GetDefCaption() override;
    // The pointer belongs to the calculator and holds until the next call; copy the text to keep
    // it longer.
    const char16_t* TworzOpis(std::u16string_view tx);
    // Only raises a flag. CalculateLoop looks at it after a field is finished, so the current
    // field is completed and the rest of the queue is left.
    void Koniec() { FKoniec = true; }
    // Null until a document has been attached and a module found for it.
    TRPITUnitManager* Unit() const noexcept { return RPITUnitManager; }

    // Field functions and pick lists.
    TFieldFunction GetFieldFunction(std::u16string_view symbol, std::u16string_view subSymbol);
    bool FieldFunctionExec(std::u16string_view symbol, std::u16string_view subSymbol) override;
    // The answer is overwritten in each case, so nothing placed in odp beforehand survives.
    void ProcPytanieDoProg(int32_t id, const char16_t* pytanie, TInfoAnswer& odp);
    // Lines are appended to the list passed in, so a caller reusing one has to empty it first.
    // False means there was nothing to show.
    bool GetFieldSelectList(std::u16string_view symbol, std::u16string_view subSymbol,
                            TSelectList* selectList) override;

    // Table builders; the module may pass the answer back as its own.
    TInfoAnswer TworzTabPodpol(const formdoc::TRTabPodpol* tab, int32_t n);
    // Fills the calculation queue or the navigation order, depending on TworzTabKolejnosciDla.
    // Numbers without a field are left out of the queue but stay in the navigation order.
    TInfoAnswer TworzTabKolejnosci(const std::vector<TRZakresPol>& tab);
    // Goes to the navigation order whatever the mode, and leaves the mode as it was.
    TInfoAnswer TworzTabKolejnosci2(const std::vector<std::u16string>& tab);
    TInfoAnswer TworzTabWyboru(const std::vector<TRTabWyboru>& tab);
    // This builder and the four after it accept the module's call, keep nothing and give the empty
    // answer.
    TInfoAnswer TworzTabPomocy() { return {}; }
    TInfoAnswer TworzTabOrientacji() { return {}; }
    TInfoAnswer TworzPoprzedniePowiazania() { return {}; }
    TInfoAnswer TworzTabAliasowSymboli() { return {}; }
    TInfoAnswer TworzTabZaleznosciPol() { return {}; }
    // Refers to the live table: the next pick-list question may replace or clear it.
    const TTabWyboruDyn& LastPickTable() const noexcept { return LastTabWyboru; }
    // The navigation order last handed to the document.
    const formdoc::TTabsQueue& LastTabOrder() const noexcept { return FTabOrder; }

    // Settings of the calculator.
    bool AutoWchodzenieWPodpola = true;
    bool OdstepPrzedGroszami = false;
    // When false, CalcField leaves alone a filled field whose sub-fields are all empty, unless one
    // of them is the sender.
    bool FZawszeObliczajPodpola = true;
    // Makes CalcField return before it touches the field, so fields passed over are not marked as
    // calculated.
    bool CalcDisable = false;
    // This flag and the next are lowered at the start of a run and again for each field that
    // reaches the module step, so a value set for one field does not carry over to the next.
    bool WszystkieKwotyNZ = false;
    bool WszystkieNumeryNZ = false;
    char16_t DecSeparator = u',';
    char16_t ThSeparator = u' ';
    int32_t ResultOblPodDoch = 0;
    std::u16string FormatDatyFormul = u"dd-mm-yyyy";
    std::u16string SeparatorDaty = u"-";
    // Tells TworzTabKolejnosci where its next table belongs. Set it just before asking the module;
    // it falls back to ttkd_KolPor once a queue has been taken.
    TTworzTabKolejnosciDla TworzTabKolejnosciDla = ttkd_KolPor;
    TRObject RObject;

    // ---- what the module's procedures use ----
    // Errors.
    void SetBlad0(std::u16string_view tx) { reportError(tx, formdoc::fe_UserTextError1); }
    // The digit is one below that of the error kind: SetBlad1 reports fe_UserTextError2, while
    // fe_UserTextError0 is used by SetInfo0.
    void SetBlad1(std::u16string_view tx) { reportError(tx, formdoc::fe_UserTextError2); }
    void SetBlad2(std::u16string_view tx) { reportError(tx, formdoc::fe_UserTextError3); }
    void SetInfo0(std::u16string_view tx) { reportError(tx, formdoc::fe_UserTextError0); }
    void SetNumerPolaOstBledu(int32_t nrPola);
    void NiePokazujBleduPola(bool v) { SetNoErrorValue(v); }
    // CalcField clears this before each field, so a procedure has to ask for it again for each
    // field that needs it.
    void NieDajBleduNiezgodnosci(bool v) { NoErrorCompare = v; }
    int32_t NrBladSys() const;
    std::u16string BladSys() const;
    void SetBladSys(std::u16string_view tx);
    bool CzyTest() const { return OnlyTestErrors(); }
    // False in format mode even during a run, so a procedure can tell a calculation from a
    // formatting pass.
    bool Obliczanie() const { return CalculateTime() && !FormatMode(); }
    bool OrgValue() const noexcept { return TextOryginalValue; }
    void SetOrgValue(bool v) { TextOryginalValue = v; }
    bool SprawdzanieBledow() const noexcept { return CheckAllErrors; }
    // The scale text itself (in place of a handle to global memory).
    std::u16string HStrukPodDoch();

    // Results of the field in progress (amounts in 1/10,000 zł).
    void SetWynikKwota(int64_t v);
    // In this unit 12.50 zł is 125000.
    int64_t WynikKwota() const { return GetCurrentResult(false); }
    void SetWynikKwotaNZ(int64_t v);
    void SetWynikProcent(long double v);
    void SetWynikProcentNZ(long double v);
    void SetWynikNumer(int32_t v);
    void SetWynikData(TDateTime v);
    void SetWynikTekst(std::u16string_view v);
    void SetWynikWzor(std::u16string_view v) { SetFormulaResult(v); }
    void SetWynikTak(const TBits& v) { SetYesNoResult(v); }
    bool BylZapisWyniku() const noexcept { return RObject.bylZapisWyniku; }

    // Accessors by field number.
    int64_t GetKwota(int32_t nrPola);
    void SetKwota(int32_t nrPola, int64_t v);
    int64_t GetKwotaEx(std::u16string_view alias, int32_t nrPola);
    void SetKwotaEx(std::u16string_view alias, int32_t nrPola, int64_t v);
    long double GetProcent(int32_t nrPola);
    void SetProcent(int32_t nrPola, long double v);
    long double GetProcentEx(std::u16string_view alias, int32_t nrPola);
    std::u16string GetTekst(int32_t nrPola);
    void SetTekst(int32_t nrPola, std::u16string_view v);
    std::u16string GetTekstEx(std::u16string_view alias, int32_t nrPola);
    void SetTextEx(std::u16string_view alias, int32_t nrPola, std::u16string_view v);
    int32_t GetNumer(int32_t nrPola);
    void SetNumer(int32_t nrPola, int32_t v);
    int32_t GetNumerEx(std::u16string_view alias, int32_t nrPola);
    void SetNumerEx(std::u16string_view alias, int32_t nrPola, int32_t v);
    TDateTime GetDataCzas(int32_t nrPola);
    void SetDataCzas(int32_t nrPola, TDateTime v);
    TDateTime GetDataCzasEx(std::u16string_view alias, int32_t nrPola);
    void SetDataCzasEx(std::u16string_view alias, int32_t nrPola, TDateTime v);
    uint16_t GetDataCzas_(int32_t nrPola, int32_t index);
    uint16_t GetDataCzasEx_(std::u16string_view alias, int32_t nrPola, int32_t index);
    std::u16string GetWzor(int32_t nrPola);
    void SetWzor(int32_t nrPola, std::u16string_view v);
    std::u16string WzorTekst(int32_t nrPola);
    std::u16string NrPolaTx(int32_t nrPola);
    void GetTekstBuf(int32_t nrPola, char16_t* buf, int32_t max);
    bool GetPuste(int32_t nrPola);
    bool Tak_(int32_t nrPola, const TBits& bits);
    bool Tak(int32_t nrPola, std::initializer_list<int32_t> elements);
    bool TakEx(std::u16string_view alias, int32_t nrPola, const TBits& bits);
    bool CzyJestAlias(std::u16string_view alias);
    bool CzyJestAliasMainForm(std::u16string_view alias);
    bool CzyJestAliasSubForm(std::u16string_view alias);
    bool CzyWlasnyAlias(std::u16string_view alias) const;
    // Relies on GetDajPole giving nullptr for a number without a field.
    bool JestPole(int32_t nrPola) { return GetDajPole(nrPola) != nullptr; }
    TFormulField* GetDajPole(int32_t nrPola);
    TFormulField* GetDajPrzelacznik(int32_t nrPola, int32_t nrP);
    int64_t Suma(const std::vector<int32_t>& numbers);
    int64_t SumaEx(std::u16string_view alias, const std::vector<int32_t>& numbers);
    std::u16string SumaTx(const std::vector<int32_t>& numbers);
    std::u16string SumaTxEx(std::u16string_view alias, const std::vector<int32_t>& numbers);
    int32_t IleWypelnionych(const std::vector<int32_t>& numbers);
    bool SprMozliwosciSkr(const std::vector<int32_t>& numbers, std::u16string_view text,
                          int32_t max);
    bool SprWybory(const std::vector<int32_t>& numbers, std::u16string_view text, int32_t max);
    void WylaczPolaSkreslen(const std::vector<int32_t>& numbers, int32_t base, TBits& set,
                            int32_t count);
    void WypelnijTabPol(const std::vector<int32_t>& numbers, int32_t base, const TBits& set,
                        std::vector<int32_t>& out);
    void ObliczajPola(const std::vector<int32_t>& numbers);
    void ObliczajPolaEx(std::u16string_view alias, const std::vector<int32_t>& numbers,
                        bool refresh, bool reset);
    // Accepts the call and calculates nothing; numbers to be calculated go to the overload that
    // takes a vector.
    void ObliczajPola(int32_t, int32_t) {}
    int32_t DajStanFormul() const;
    std::u16string KwotaNaTekst(int64_t curr) const;
    int64_t TekstNaKwote(std::u16string_view tx, int32_t& code) const;
    std::u16string DataNaTekst(TDateTime data) const;
    std::u16string BiezacaData() const;
    long double Zaokraglij(long double x) const;
    // Static, so the rounding comes entirely from the arguments and RObject plays no part.
    static long double Zaokraglij(long double x, long double zaokr, int32_t dokl, bool obcinanieGr);
    bool ZawszeObliczajPodpola() const;
    bool CzyPodpola_(int32_t nrPola, int32_t nrPolaZmienianego,
                     const std::vector<int32_t>& subfields);
    long double OblPodDoch(int64_t kwota, uint16_t rok);
    // Not a calculation: the contribution is left to the engine; the base comes back as is.
    int64_t OblSkladkeZUS(int64_t podstawa, uint16_t rok, uint16_t mies, int32_t rodzUbezp,
                          int32_t typWyniku, int32_t lpPrac);
    void SynchornizujDane(std::u16string_view alias, int32_t nrPola);
    void SynchornizujDane(int32_t nrPola);
    // Declaring this name hides the base class's AddLinks, which is why the using-declaration
    // below brings it back.
    void AddLinks(const std::vector<int32_t>& numbers, std::u16string_view prefix);
    void AddLinkEx(int32_t nrPola, std::u16string_view prefix, std::u16string_view symbol,
                   bool replaceInField);
    void AddLinksEx(const std::vector<int32_t>& numbers, std::u16string_view prefix,
                    const std::vector<std::u16string>& symbols, bool replaceInField);
    using TCustomFormulCalc::AddLinks;

protected:
    // The default 0 suits questions about the form as a whole; questions about one field pass its
    // number.
    TInfoAnswer askCode(uint8_t code, uint16_t nrPola = 0);

private:
    void reportError(std::u16string_view tx, TFormulError kind);
    void declareNumbered(TFormulField* f, std::u16string_view prefix,
                         const std::vector<std::u16string>& symbols, bool replaceInField);
    // Shared by both order builders, so boxes and sub-fields are expanded the same way for ranges
    // and for symbols.
    void buildTabOrder(const std::vector<std::u16string>& symbols);

    // Borrowed from the unit manager and not deleted here. It is kept when the document is set to
    // null.
    TRPITUnitManager* RPITUnitManager = nullptr;
    // Storage behind the pointer that TworzOpis returns.
    std::u16string TworzOpisTx;
    bool FIsInitializeCalcFromDLL = false;
    bool FKoniec = false;
    TTabWyboruDyn LastTabWyboru;
    // True while the module is refreshing its variables; a nested request then returns at once.
    bool TrwaRefreshModuleVars = false;
    formdoc::TTabsQueue FTabOrder;
};

// The calculator that last asked a table-building question; module code reaches it here.
TPITFormulCalc* CurrentTableCalc();

} // namespace vimo::calc
