#pragma once

// The calculator of one form document: the run protocol (calculation, format and check
// passes over the document and its related documents), the value accessors by symbol with
// the compare rule of a check, and the field links.

#include "desktop/calc/calculators/CalcQueue.h"
#include "desktop/calc/calculators/CalcTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace vimo::calc {

// A calculation pass that a related document keeps changing is repeated at most this often;
// two modules that change each other forever would otherwise hang the program.
inline constexpr int32_t kMaxCalcPasses = 50;

// The document error of a calculation that did not settle.
std::u16string CalcNotSettledText();

// The sender of the errors that calculators add; a clearing run removes exactly those.
inline constexpr std::u16string_view kCalcSender = u"calc";
// The sender of a field's note that the calculation took its amount rounded (a position of
// whole złoty given grosze): it stays until the field is written anew.
inline constexpr std::u16string_view kRoundedAmountSender = u"rounded";

class TCustomFormulCalc {
public:
    TCustomFormulCalc();
    virtual ~TCustomFormulCalc();
    TCustomFormulCalc(const TCustomFormulCalc&) = delete;
    TCustomFormulCalc& operator=(const TCustomFormulCalc&) = delete;

    // Binding.
    TFormulData* FormulData() const noexcept { return FFormulData; }
    virtual void SetFormulData(TFormulData* value);
    TFormulCalcManager* CalcManager() const noexcept { return FCalcManager; }
    void SetCalcManager(TFormulCalcManager* value);
    std::u16string AliasSymbol() const;
    void SetAliasSymbol(std::u16string_view value);
    // The bound document is going away: the queue no longer points anywhere.
    void DocumentRemoved();
    // The manager is going away.
    void ManagerRemoved() { FCalcManager = nullptr; }
    // Engine-backed calculators (the engine bridge) answer true.
    virtual bool IsEngineBacked() const { return false; }
    // Engine-backed calculators bind their document to the engine form first.
    virtual void BindEngineForm() {}
    // A run over the documents of an engine set: the messages each document reads in it may
    // share one lock of the set (see the engine calculator).
    virtual void BeginReadingRound() {}
    virtual void EndReadingRound() {}
    // Whether the calculation lets the field hold a value for the data the set gives: an engine
    // disables a position that does not apply to them (and clears it). False with what the
    // calculation tells of it, if anything, in `why`; a calculator of no engine answers true.
    virtual bool PositionEnabled(const TFormulField& field, std::u16string& why) {
        (void)field;
        (void)why;
        return true;
    }

    // Flags.
    bool CalculateTime() const;
    void SetCalculateTime(bool v);
    bool OnlyTestErrors() const;
    void SetOnlyTestErrors(bool v);
    bool NoCalc() const;
    bool NoErrorCompare = false;
    bool FormatMode() const noexcept { return FFormatMode; }
    bool NoCalcLinkedField = false;
    bool IsChanged() const noexcept { return FIsChanged; }
    void SetNoErrorValue(bool v);
    std::function<void(TCustomFormulCalc*)> OnAfterCalc;
    bool BeforeUnconnect = false;
    bool IsStartedCalculateLoop = false;
    TFormulField* SenderField = nullptr;

    // Run protocol.
    virtual void CalcField(TFormulField* field, bool resetIsCalculated);
    virtual void CalculateLoop(bool clearAttribField);
    virtual void StartCalculate(bool clearAttribField);
    // Sender is the field whose edit started the run, null for any other start.
    virtual void CalcAll(TFormulField* sender, bool onlyTestErrors, bool checkAllErrors,
                         bool clearAttribField, bool formatMode);
    virtual void ClearCalc() {}
    void BeginCalc();
    void EndCalc();

    // Fields and related documents.
    virtual TFormulField* GetField(std::u16string_view symbol, std::u16string_view subSymbol);
    virtual TCustomFormulCalc* GetCalcExt(std::u16string_view alias);
    TCustomFormulCalc* GetCalcByAlias(std::u16string_view alias);
    TCustomFormulCalc* GetCalcByAliasMainData(std::u16string_view alias);
    TCustomFormulCalc* GetCalcByAliasSubData(std::u16string_view alias);
    virtual std::u16string SenderFieldSymbol() const;
    virtual std::u16string SenderFieldSymbolExt(std::u16string_view alias);

    // Reading by symbol (reading calculates the field first during calculation time).
    int64_t Curr(std::u16string_view symbol, std::u16string_view subSymbol);
    long double Float(std::u16string_view symbol, std::u16string_view subSymbol);
    int32_t Number(std::u16string_view symbol, std::u16string_view subSymbol);
    TDateTime FormulDate(std::u16string_view symbol, std::u16string_view subSymbol);
    std::u16string Text(std::u16string_view symbol, std::u16string_view subSymbol, bool formula);
    std::u16string VisibleText(std::u16string_view symbol, std::u16string_view subSymbol);
    bool YesNo(std::u16string_view symbol, std::u16string_view subSymbol, const TBits& bits);
    std::u16string FormulaText(std::u16string_view symbol, std::u16string_view subSymbol);
    std::u16string ExtSymbol(std::u16string_view symbol, std::u16string_view subSymbol);
    int64_t CurrExt(std::u16string_view alias, std::u16string_view symbol,
                    std::u16string_view subSymbol);
    long double FloatExt(std::u16string_view alias, std::u16string_view symbol,
                         std::u16string_view subSymbol);
    int32_t NumberExt(std::u16string_view alias, std::u16string_view symbol,
                      std::u16string_view subSymbol);
    TDateTime FormulDateExt(std::u16string_view alias, std::u16string_view symbol,
                            std::u16string_view subSymbol);
    std::u16string TextExt(std::u16string_view alias, std::u16string_view symbol,
                           std::u16string_view subSymbol);
    bool YesNoExt(std::u16string_view alias, std::u16string_view symbol,
                  std::u16string_view subSymbol, const TBits& bits);

    // Writing by symbol (Value in złoty for amounts); a check compares instead.
    void SetCurr(std::u16string_view symbol, std::u16string_view subSymbol, long double value);
    void SetFloat(std::u16string_view symbol, std::u16string_view subSymbol, long double value);
    void SetNumber(std::u16string_view symbol, std::u16string_view subSymbol, int32_t value);
    void SetDate(std::u16string_view symbol, std::u16string_view subSymbol, TDateTime value);
    void SetText(std::u16string_view symbol, std::u16string_view subSymbol,
                 std::u16string_view value);
    void SetYesNo(std::u16string_view symbol, std::u16string_view subSymbol, const TBits& value);
    void SetCurrExt(std::u16string_view alias, std::u16string_view symbol,
                    std::u16string_view subSymbol, long double value);
    void SetFloatExt(std::u16string_view alias, std::u16string_view symbol,
                     std::u16string_view subSymbol, long double value);
    void SetNumberExt(std::u16string_view alias, std::u16string_view symbol,
                      std::u16string_view subSymbol, int32_t value);
    void SetDateExt(std::u16string_view alias, std::u16string_view symbol,
                    std::u16string_view subSymbol, TDateTime value);
    void SetTextExt(std::u16string_view alias, std::u16string_view symbol,
                    std::u16string_view subSymbol, std::u16string_view value);
    void SetYesNoExt(std::u16string_view alias, std::u16string_view symbol,
                     std::u16string_view subSymbol, const TBits& value);
    void SetVisibleText(std::u16string_view symbol, std::u16string_view subSymbol,
                        std::u16string_view value);
    void SetExtSymbol(std::u16string_view value, std::u16string_view symbol,
                      std::u16string_view subSymbol);
    std::u16string GetFormula(std::u16string_view symbol, std::u16string_view subSymbol);
    void SetFormula(std::u16string_view value, std::u16string_view symbol,
                    std::u16string_view subSymbol);

    // Results of the running field (amounts in 1/10,000 zł).
    void SetCurrResult(bool noNull, int64_t value);
    void SetFloatResult(bool noNull, long double value);
    void SetNumberResult(bool noNull, int32_t value);
    void SetDateResult(TDateTime value);
    void SetTextResult(std::u16string_view value);
    void SetFormulaResult(std::u16string_view value);
    void SetYesNoResult(const TBits& value);
    int64_t GetCurrentResult(bool noNull) const;

    // Errors; recorded only during a check.
    void SetErr(TFormulField* field, std::u16string_view errTx, TFormulError err);
    const std::u16string& LastErrorText() const noexcept { return LastErrTx; }

    // Queue and links.
    const TCalcQueue& Queue() const noexcept { return CalcQueue; }
    TCalcQueue& Queue() noexcept { return CalcQueue; }
    const TFieldLinkList& Links() const noexcept { return FieldLinkList; }
    void BuildCalcQueue();
    void BuildTabsQueue();
    void ClearLinks() { FieldLinkList.Clear(); }
    virtual void CreateLinks();
    virtual void GenerateDIGLinks();
    void AddLinks(const std::vector<std::u16string>& longSymbols, std::u16string_view section);
    void AddLink(std::u16string_view fieldLongSymbol, std::u16string_view linkSymbol);
    virtual void SynchronizeLinkedField(TFormulField* field);
    virtual void CalcLinkedField(TFormulField* field);
    virtual void SynchronizeData(std::u16string_view alias, std::u16string_view symbol,
                                 std::u16string_view subSymbol);
    virtual void SynchronizeData(std::u16string_view symbol, std::u16string_view subSymbol);
    void LinkSymbolsDataSaveToStrings(TStrings& s, bool withNull);
    virtual bool LinkSymbolsDataLoadFromStrings(const TStrings& s);

    // Served by the form-procedure calculator.
    virtual std::u16string GetDefCaption() { return {}; }
    virtual bool FieldFunctionExec(std::u16string_view, std::u16string_view) { return false; }
    virtual bool GetFieldSelectList(std::u16string_view, std::u16string_view, TSelectList*) {
        return false;
    }

protected:
    void declareField(TFormulField* field, std::u16string_view section);
    // The calculator that runs a step of the module's procedures, for the subclasses.
    bool CheckAllErrors = false;
    bool IsCalcAll = false;
    TFormulField* ActualField = nullptr;
    TFormulField* ActualFieldErr = nullptr;
    bool TextOryginalValue = false;
    bool FFormatMode = false;
    bool FIsChanged = false;
    bool FCalculateTime = false;
    bool CalculateTimeSave = false;
    // Holds the document's write hook off for the length of a calculation loop, then gives it
    // back and restores the timing switch, also when a module's procedure throws.
    class TCalculateLoopScope {
    public:
        TCalculateLoopScope(TCustomFormulCalc& calc, TFormulData& doc)
            : FCalc(calc), FDoc(doc), FHandler(std::move(doc.OnJestZapisDoPola)) {
            doc.OnJestZapisDoPola = nullptr;
        }
        ~TCalculateLoopScope() {
            FCalc.SetCalculateTime(FCalc.CalculateTimeSave);
            FDoc.OnJestZapisDoPola = std::move(FHandler);
        }
        TCalculateLoopScope(const TCalculateLoopScope&) = delete;
        TCalculateLoopScope& operator=(const TCalculateLoopScope&) = delete;

    private:
        TCustomFormulCalc& FCalc;
        TFormulData& FDoc;
        decltype(TFormulData::OnJestZapisDoPola) FHandler;
    };
    std::u16string LastErrTx;
    TFormulError LastErr = formdoc::fe_none;
    TCalcQueue CalcQueue;
    TFieldLinkList FieldLinkList;

private:
    friend class TFormulCalcManager;
    struct ValueKind;
    TFormulField* readField(std::u16string_view symbol, std::u16string_view subSymbol);
    TCustomFormulCalc* extCalc(std::u16string_view alias);
    TFormulField* writeField(std::u16string_view symbol, std::u16string_view subSymbol,
                             TDataType type);
    bool writeBlocked(TFormulField* f) const;
    // The write of every typed setter: a field locked against calculation keeps its value and
    // reports a compare message when the computed one differs.
    template <class Differs, class Store>
    void writeChecked(std::u16string_view symbol, std::u16string_view subSymbol, TDataType type,
                      std::u16string_view message, Differs differs, Store store);
    void compareError(TFormulField* f, std::u16string_view message);
    bool resultTarget(bool compareTextual);
    void compareBits(TFormulField* f, const TBits& computed);

    void runCalcAll(TFormulField* sender, bool onlyTestErrors, bool checkAllErrors,
                    bool clearAttribField, bool formatMode);
    void calculationPass(TFormulField* sender, bool test, bool checkAllErrors,
                         bool clearAttribField);
    void formatPass(TFormulField* sender, bool test, bool checkAllErrors);
    void runNoCalcAnnexes(TFormulField* sender, bool test, bool checkAllErrors,
                          bool clearAttribField, bool formatMode);
    void engineBranch(TFormulField* sender, bool onlyTestErrors, bool checkAllErrors,
                      bool clearAttribField, bool formatMode);
    void resetWalk(TFormulData* d);
    void calcWalk(TFormulData* d, TFormulField* sender, bool test, bool checkAllErrors);
    void formatWalk(TFormulData* d, TFormulField* sender, bool test, bool checkAllErrors);
    void clearDocumentMarks(bool forPass);
    std::vector<TFormulData*> relatedGroup(bool includeSelf) const;

    TFormulData* FFormulData = nullptr;
    std::unique_ptr<formdoc::TDataLink> DataLink;
    std::u16string FAliasSymbol;
    TFormulCalcManager* FCalcManager = nullptr;
    bool StayGetCalcByAlias = false;
    bool FCalcNotSettled = false;
};

} // namespace vimo::calc
