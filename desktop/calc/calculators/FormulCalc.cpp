#include "desktop/calc/calculators/FormulCalc.h"

#include "desktop/calc/calculators/FormulCalcManager.h"
#include "platform/ScopeGuard.h"

#include <cmath>

namespace vimo::calc {

using namespace formdoc;

namespace {

// Restores a flag or value when the scope ends, also when an error escapes.
template <class T> class Restore {
public:
    Restore(T& ref, T value) : FRef(ref), FOld(ref) { ref = value; }
    ~Restore() { FRef = FOld; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& FRef;
    T FOld;
};

// Marks a document while a walk is inside it.
class WalkMark {
public:
    explicit WalkMark(int32_t& counter) : FCounter(counter) { ++counter; }
    ~WalkMark() { --FCounter; }
    WalkMark(const WalkMark&) = delete;
    WalkMark& operator=(const WalkMark&) = delete;

private:
    int32_t& FCounter;
};

int64_t toAmount(long double value) {
    return static_cast<int64_t>(std::llround(value * 10000));
}

} // namespace

std::u16string CalcNotSettledText() {
    return u"Obliczenia nie ustaliły się: powiązane dokumenty wciąż zmieniają się nawzajem.";
}

TCustomFormulCalc::TCustomFormulCalc() : DataLink(std::make_unique<TDataLink>()) {}

TCustomFormulCalc::~TCustomFormulCalc() {
    if (FCalcManager)
        FCalcManager->CalcRemoved(this);
    if (FFormulData)
        FFormulData->RemoveDataLink(DataLink.get());
}

void TCustomFormulCalc::SetFormulData(TFormulData* value) {
    if (value == FFormulData)
        return;
    if (FFormulData) {
        if (FCalcManager)
            FCalcManager->Remove(FFormulData, this);
        FFormulData->RemoveDataLink(DataLink.get());
        CalcQueue.Clear();
    }
    FFormulData = value;
    if (value) {
        value->AddDataLink(DataLink.get());
        if (FCalcManager)
            FCalcManager->Add(value, this);
    }
}

void TCustomFormulCalc::SetCalcManager(TFormulCalcManager* value) {
    if (value == FCalcManager)
        return;
    if (FCalcManager)
        FCalcManager->Remove(FFormulData, this);
    FCalcManager = value;
    if (value)
        value->Add(FFormulData, this);
}

std::u16string TCustomFormulCalc::AliasSymbol() const {
    return FFormulData ? FFormulData->AliasSymbol() : FAliasSymbol;
}

void TCustomFormulCalc::SetAliasSymbol(std::u16string_view value) {
    if (value == FAliasSymbol)
        return;
    FAliasSymbol = value;
    if (FCalcManager)
        FCalcManager->UpdateDataAndCalc(FFormulData, this);
}

void TCustomFormulCalc::DocumentRemoved() {
    CalcQueue.Clear();
    if (!FFormulData)
        return;
    if (FCalcManager)
        FCalcManager->Remove(FFormulData, this);
    // The document must not keep an observer that goes with this calculator.
    FFormulData->RemoveDataLink(DataLink.get());
    FFormulData = nullptr;
}

bool TCustomFormulCalc::CalculateTime() const {
    return FCalcManager ? FCalcManager->CalculateTime : FCalculateTime;
}

void TCustomFormulCalc::SetCalculateTime(bool v) {
    if (FCalcManager)
        FCalcManager->CalculateTime = v;
    FCalculateTime = v;
}

bool TCustomFormulCalc::OnlyTestErrors() const {
    return FCalcManager && FCalcManager->OnlyTestErrors;
}

void TCustomFormulCalc::SetOnlyTestErrors(bool v) {
    if (FCalcManager)
        FCalcManager->OnlyTestErrors = v;
}

bool TCustomFormulCalc::NoCalc() const {
    return FFormulData && FFormulData->NoCalc;
}

void TCustomFormulCalc::SetNoErrorValue(bool v) {
    if (ActualField)
        ActualField->SetNoErrorValue(v);
}

void TCustomFormulCalc::BeginCalc() {
    if (FCalcManager)
        FCalcManager->BeginCalc();
}

void TCustomFormulCalc::EndCalc() {
    if (FCalcManager)
        FCalcManager->EndCalc();
}

// ---- run protocol ----

void TCustomFormulCalc::CalcField(TFormulField*, bool) {}

void TCustomFormulCalc::StartCalculate(bool clearAttribField) {
    if (IsStartedCalculateLoop)
        return;
    CalculateTimeSave = CalculateTime();
    SetCalculateTime(true);
    if (CalcQueue.Count() == 0)
        BuildCalcQueue();
    if (FFormulData && FFormulData->TabsQueueCount() == 0)
        BuildTabsQueue();
    if (clearAttribField && FFormulData)
        FFormulData->ClearAttribField(false, false, false, kCalcSender);
    CreateLinks();
    IsStartedCalculateLoop = true;
}

void TCustomFormulCalc::CalculateLoop(bool clearAttribField) {
    if (!FFormulData)
        return;
    TFormulData* doc = FFormulData;
    TCalculateLoopScope scope(*this, *doc);
    if (!IsStartedCalculateLoop)
        StartCalculate(clearAttribField);
    CalcField(nullptr, false);
    const int32_t n = CalcQueue.Count();
    for (int32_t i = 1; i < n && i < CalcQueue.Count(); ++i)
        CalcField(CalcQueue.GetField(i), false);
    doc->FieldList.ChangedClear();
}

void TCustomFormulCalc::clearDocumentMarks(bool forPass) {
    if (IsEngineBacked())
        FFormulData->ClearExtErrors(kCalcSender);
    else if (forPass)
        FFormulData->ClearAttribField(true, true, true, kCalcSender);
    else
        FFormulData->ClearAttribField(true, false, false, kCalcSender);
}

void TCustomFormulCalc::CalcAll(TFormulField* sender, bool onlyTestErrors, bool checkAllErrors,
                                bool clearAttribField, bool formatMode) {
    if (IsCalcAll || !FFormulData || (FFormulData->NoCalc && !formatMode) || !FCalcManager)
        return;
    // Raised also when a module's procedure fails, after the run state is restored. A handler
    // that fails after a failed run passes its own error on, so this is no scope guard.
    try {
        runCalcAll(sender, onlyTestErrors, checkAllErrors, clearAttribField, formatMode);
    } catch (...) {
        if (OnAfterCalc)
            OnAfterCalc(this);
        throw;
    }
    if (OnAfterCalc)
        OnAfterCalc(this);
}

void TCustomFormulCalc::runCalcAll(TFormulField* sender, bool onlyTestErrors, bool checkAllErrors,
                                   bool clearAttribField, bool formatMode) {
    TFormulData* doc = FFormulData;
    TFormulCalcManager* mgr = FCalcManager;
    auto handler = std::move(doc->OnJestZapisDoPola);
    doc->OnJestZapisDoPola = nullptr;
    const bool savedTest = mgr->OnlyTestErrors;
    const bool savedTime = mgr->CalculateTime;
    auto restore = ScopeGuard([this, doc, &handler, savedTest, savedTime] {
        if (TFormulCalcManager* m = FCalcManager) {
            m->OnlyTestErrors = savedTest;
            m->CalculateTime = savedTime;
        }
        FCalculateTime = savedTime;
        FFormatMode = false;
        SenderField = nullptr;
        IsCalcAll = false;
        doc->OnJestZapisDoPola = std::move(handler);
    });
    SetCalculateTime(true);
    IsCalcAll = true;
    FCalcNotSettled = false;
    SenderField = sender;
    CheckAllErrors = checkAllErrors;
    FFormatMode = formatMode;

    if (IsEngineBacked() && !formatMode) {
        engineBranch(sender, onlyTestErrors, checkAllErrors, clearAttribField, formatMode);
        return;
    }
    if (!clearAttribField) {
        if (formatMode)
            formatPass(sender, onlyTestErrors, checkAllErrors);
        else
            calculationPass(sender, onlyTestErrors, checkAllErrors, false);
        return;
    }
    clearDocumentMarks(false);
    if (!onlyTestErrors) {
        if (doc->NoCalc)
            runNoCalcAnnexes(sender, onlyTestErrors, checkAllErrors, clearAttribField, formatMode);
        else
            calculationPass(sender, false, checkAllErrors, true);
        formatPass(sender, false, checkAllErrors);
    }
    if (doc->NoCalc)
        runNoCalcAnnexes(sender, onlyTestErrors, checkAllErrors, clearAttribField, formatMode);
    else
        calculationPass(sender, true, checkAllErrors, true);
    formatPass(sender, true, checkAllErrors);
    // Added last: the passes above clear the calculators' own document errors.
    if (FCalcNotSettled)
        doc->Err.Add(CalcNotSettledText(), fe_UserTextError3, kCalcSender);
}

void TCustomFormulCalc::runNoCalcAnnexes(TFormulField* sender, bool test, bool checkAllErrors,
                                         bool clearAttribField, bool formatMode) {
    for (int32_t i = 0; i < FFormulData->SubDataCount(); ++i)
        if (TCustomFormulCalc* c = FCalcManager->FormulCalcByData(FFormulData->SubData(i)))
            c->CalcAll(sender, test, checkAllErrors, clearAttribField, formatMode);
}

void TCustomFormulCalc::engineBranch(TFormulField* sender, bool onlyTestErrors, bool checkAllErrors,
                                     bool clearAttribField, bool formatMode) {
    TFormulCalcManager* mgr = FCalcManager;
    if (mgr->CalculatedCalc.count(this))
        return;
    mgr->CalculatedCalc.insert(this);
    BeginReadingRound();
    auto endRound = ScopeGuard([this] { EndReadingRound(); });
    std::vector<TCustomFormulCalc*> others;
    for (int32_t i = 0; i < mgr->FormulCalcCount(); ++i) {
        TCustomFormulCalc* c = mgr->GetFormulCalc(i);
        if (c->IsEngineBacked())
            c->IsStartedCalculateLoop = false;
        if (c != this)
            others.push_back(c);
    }
    // Calculation.
    SetOnlyTestErrors(onlyTestErrors);
    FFormatMode = false;
    TextOryginalValue = false;
    CalculateLoop(clearAttribField);
    for (TCustomFormulCalc* c : others) {
        if (c->IsEngineBacked()) {
            c->CheckAllErrors = checkAllErrors;
            SetOnlyTestErrors(onlyTestErrors);
            c->FFormatMode = false;
            c->TextOryginalValue = false;
            mgr->CalculatedCalc.insert(c);
            c->SenderField = SenderField;
            c->CalculateLoop(clearAttribField);
        } else {
            mgr->CalculatedCalc.insert(c);
            c->CalcAll(sender, onlyTestErrors, checkAllErrors, clearAttribField, formatMode);
        }
    }
    // Formatting.
    FFormatMode = true;
    TextOryginalValue = true;
    CalculateLoop(false);
    for (TCustomFormulCalc* c : others) {
        if (c->IsEngineBacked()) {
            c->CheckAllErrors = checkAllErrors;
            SetOnlyTestErrors(onlyTestErrors);
            c->SenderField = SenderField;
            c->FFormatMode = true;
            c->TextOryginalValue = true;
            c->CalculateLoop(false);
            c->FFormatMode = false;
            c->TextOryginalValue = false;
        } else {
            c->CalcAll(sender, onlyTestErrors, checkAllErrors, false, true);
        }
    }
    FFormatMode = false;
    TextOryginalValue = false;
    // Check.
    if (!onlyTestErrors) {
        SetOnlyTestErrors(true);
        CalculateLoop(false);
        for (TCustomFormulCalc* c : others)
            if (c->IsEngineBacked()) {
                c->CheckAllErrors = checkAllErrors;
                mgr->CalculatedCalc.insert(c);
                c->SenderField = SenderField;
                c->CalculateLoop(false);
            }
    }
}

void TCustomFormulCalc::calculationPass(TFormulField* sender, bool test, bool checkAllErrors,
                                        bool clearAttribField) {
    SetOnlyTestErrors(test);
    FFormatMode = false;
    int32_t passes = 0;
    for (;;) {
        FIsChanged = false;
        TextOryginalValue = false;
        if (clearAttribField) {
            clearDocumentMarks(true);
            IsStartedCalculateLoop = false;
            resetWalk(FFormulData);
        }
        CalculateLoop(false);
        calcWalk(FFormulData, sender, test, checkAllErrors);
        if (!(clearAttribField && !test && FIsChanged))
            break;
        if (++passes >= kMaxCalcPasses) {
            FCalcNotSettled = true;
            break;
        }
    }
}

void TCustomFormulCalc::formatPass(TFormulField* sender, bool test, bool checkAllErrors) {
    SetOnlyTestErrors(test);
    FFormatMode = true;
    TextOryginalValue = true;
    CalculateLoop(false);
    if (FFormulData && FCalcManager)
        formatWalk(FFormulData, sender, test, checkAllErrors);
}

namespace {

template <class F> void forRelated(TFormulData* d, F&& f) {
    for (int32_t i = 0; i < d->MainDataCount(); ++i)
        f(d->MainData(i));
    for (int32_t i = 0; i < d->SubDataCount(); ++i)
        f(d->SubData(i));
    for (int32_t i = 0; i < d->LinkedDataCount(); ++i)
        f(d->LinkedData(i));
}

} // namespace

void TCustomFormulCalc::resetWalk(TFormulData* d) {
    if (!FCalcManager)
        return;
    WalkMark mark(d->TempMark1);
    forRelated(d, [&](TFormulData* r) {
        if (!r || r->TempMark1 > 0)
            return;
        resetWalk(r);
        if (TCustomFormulCalc* c = FCalcManager->FormulCalcByData(r))
            c->IsStartedCalculateLoop = false;
    });
}

void TCustomFormulCalc::calcWalk(TFormulData* d, TFormulField* sender, bool test,
                                 bool checkAllErrors) {
    if (!FCalcManager)
        return;
    WalkMark mark(d->TempMark2);
    forRelated(d, [&](TFormulData* r) {
        if (!r || r->TempMark2 > 0)
            return;
        calcWalk(r, sender, test, checkAllErrors);
        TCustomFormulCalc* c = FCalcManager->FormulCalcByData(r);
        if (!c)
            return;
        auto& list = test ? FCalcManager->CalcOTEList : FCalcManager->CalcList;
        if (list.count(c))
            return;
        list.insert(c);
        c->CalcAll(sender, test, checkAllErrors, false, false);
        if (c->FIsChanged)
            FIsChanged = true;
    });
}

void TCustomFormulCalc::formatWalk(TFormulData* d, TFormulField* sender, bool test,
                                   bool checkAllErrors) {
    WalkMark mark(d->TempMark3);
    forRelated(d, [&](TFormulData* r) {
        if (!r || r->TempMark3 > 0)
            return;
        formatWalk(r, sender, test, checkAllErrors);
        TCustomFormulCalc* c = FCalcManager->FormulCalcByData(r);
        if (!c)
            return;
        auto& list = test ? FCalcManager->CalcOTEVList : FCalcManager->CalcVList;
        if (list.count(c))
            return;
        c->CalcAll(sender, test, checkAllErrors, false, true);
        list.insert(c);
    });
}

// ---- related documents ----

TFormulField* TCustomFormulCalc::GetField(std::u16string_view symbol,
                                          std::u16string_view subSymbol) {
    return FFormulData ? FFormulData->GetField_(symbol, subSymbol) : nullptr;
}

TCustomFormulCalc* TCustomFormulCalc::GetCalcExt(std::u16string_view alias) {
    return GetCalcByAlias(alias);
}

TCustomFormulCalc* TCustomFormulCalc::GetCalcByAlias(std::u16string_view alias) {
    if (!FCalcManager || StayGetCalcByAlias)
        return nullptr;
    Restore<bool> guard(StayGetCalcByAlias, true);
    TFormulCalcManager* mgr = FCalcManager;
    TCustomFormulCalc* result = nullptr;
    if (mgr->CacheFind(alias, result))
        return result;
    TFormulData* target = nullptr;
    if (TFormulData* doc = FFormulData) {
        if (SameText(doc->AliasSymbol(), alias))
            target = doc;
        else if (doc->SubDataCount() > 0)
            target = doc->SubDataByAlias(alias, true);
        if (!target) {
            for (int32_t i = 0; i < doc->MainDataCount(); ++i) {
                TFormulData* m = doc->MainData(i);
                if (SameText(m->AliasSymbol(), alias)) {
                    target = m;
                    break;
                }
                if (TCustomFormulCalc* mc = mgr->FormulCalcByData(m))
                    result = mc->GetCalcByAlias(alias);
                if (!result)
                    target = m->SubDataByAlias(alias, false);
            }
        }
        if (!result && !target) {
            for (int32_t i = 0; i < doc->LinkedDataCount(); ++i) {
                TFormulData* l = doc->LinkedData(i);
                if (SameText(l->AliasSymbol(), alias)) {
                    target = l;
                    break;
                }
                if (TCustomFormulCalc* lc = mgr->FormulCalcByData(l))
                    result = lc->GetCalcByAlias(alias);
                if (!result)
                    target = l->LinkedDataByAlias(alias);
            }
        }
    }
    if (target && SameText(target->AliasSymbol(), alias))
        result = mgr->FormulCalcByData(target);
    if (target && (!result || result->AliasSymbol() == alias))
        mgr->CacheAdd(alias, result);
    return result;
}

TCustomFormulCalc* TCustomFormulCalc::GetCalcByAliasMainData(std::u16string_view alias) {
    if (!FFormulData || !FCalcManager)
        return nullptr;
    for (int32_t i = 0; i < FFormulData->MainDataCount(); ++i)
        if (SameText(FFormulData->MainData(i)->AliasSymbol(), alias))
            return FCalcManager->FormulCalcByData(FFormulData->MainData(i));
    return nullptr;
}

TCustomFormulCalc* TCustomFormulCalc::GetCalcByAliasSubData(std::u16string_view alias) {
    if (!FFormulData || !FCalcManager)
        return nullptr;
    for (int32_t i = 0; i < FFormulData->SubDataCount(); ++i)
        if (SameText(FFormulData->SubData(i)->AliasSymbol(), alias))
            return FCalcManager->FormulCalcByData(FFormulData->SubData(i));
    return nullptr;
}

std::u16string TCustomFormulCalc::SenderFieldSymbol() const {
    return SenderField ? SenderField->Symbol() : std::u16string();
}

std::u16string TCustomFormulCalc::SenderFieldSymbolExt(std::u16string_view alias) {
    TCustomFormulCalc* c = GetCalcByAlias(alias);
    return c ? c->SenderFieldSymbol() : std::u16string();
}

// ---- reading ----

TFormulField* TCustomFormulCalc::readField(std::u16string_view symbol,
                                           std::u16string_view subSymbol) {
    TFormulField* f = GetField(symbol, subSymbol);
    if (f && CalculateTime() && !FFormatMode)
        CalcField(f, false);
    return f;
}

int64_t TCustomFormulCalc::Curr(std::u16string_view symbol, std::u16string_view subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->AsCurrency() : 0;
}

long double TCustomFormulCalc::Float(std::u16string_view symbol, std::u16string_view subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->AsFloat() : 0;
}

int32_t TCustomFormulCalc::Number(std::u16string_view symbol, std::u16string_view subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->AsNumber() : 0;
}

TDateTime TCustomFormulCalc::FormulDate(std::u16string_view symbol, std::u16string_view subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->AsDate() : 0;
}

std::u16string TCustomFormulCalc::Text(std::u16string_view symbol, std::u16string_view subSymbol,
                                       bool formula) {
    TFormulField* f = readField(symbol, subSymbol);
    if (!f)
        return {};
    std::u16string t = (TextOryginalValue || !FFormatMode) ? f->ValueText() : f->ValueVisible();
    if (formula && t.empty())
        t = f->Formula();
    return t;
}

std::u16string TCustomFormulCalc::VisibleText(std::u16string_view symbol,
                                              std::u16string_view subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->ValueVisible() : std::u16string();
}

bool TCustomFormulCalc::YesNo(std::u16string_view symbol, std::u16string_view subSymbol,
                              const TBits& bits) {
    TFormulField* f = readField(symbol, subSymbol);
    return f && (f->AsBits() & bits).any();
}

std::u16string TCustomFormulCalc::FormulaText(std::u16string_view symbol,
                                              std::u16string_view subSymbol) {
    TFormulField* f = GetField(symbol, subSymbol);
    return f ? f->FormulaText() : std::u16string();
}

std::u16string TCustomFormulCalc::ExtSymbol(std::u16string_view symbol,
                                            std::u16string_view subSymbol) {
    TFormulField* f = GetField(symbol, subSymbol);
    return f ? f->ExtSymbol() : std::u16string(symbol);
}

TCustomFormulCalc* TCustomFormulCalc::extCalc(std::u16string_view alias) {
    TCustomFormulCalc* c = GetCalcByAlias(alias);
    if (!c || BeforeUnconnect || c->BeforeUnconnect)
        return nullptr;
    return c;
}

int64_t TCustomFormulCalc::CurrExt(std::u16string_view alias, std::u16string_view symbol,
                                   std::u16string_view subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Curr(symbol, subSymbol) : 0;
}

long double TCustomFormulCalc::FloatExt(std::u16string_view alias, std::u16string_view symbol,
                                        std::u16string_view subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Float(symbol, subSymbol) : 0;
}

int32_t TCustomFormulCalc::NumberExt(std::u16string_view alias, std::u16string_view symbol,
                                     std::u16string_view subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Number(symbol, subSymbol) : 0;
}

TDateTime TCustomFormulCalc::FormulDateExt(std::u16string_view alias, std::u16string_view symbol,
                                           std::u16string_view subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->FormulDate(symbol, subSymbol) : 0;
}

std::u16string TCustomFormulCalc::TextExt(std::u16string_view alias, std::u16string_view symbol,
                                          std::u16string_view subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Text(symbol, subSymbol, false) : std::u16string();
}

bool TCustomFormulCalc::YesNoExt(std::u16string_view alias, std::u16string_view symbol,
                                 std::u16string_view subSymbol, const TBits& bits) {
    TCustomFormulCalc* c = extCalc(alias);
    return c && c->YesNo(symbol, subSymbol, bits);
}

// ---- writing ----

TFormulField* TCustomFormulCalc::writeField(std::u16string_view symbol,
                                            std::u16string_view subSymbol, TDataType type) {
    if (OnlyTestErrors() || !FFormulData)
        return nullptr;
    TFormulField* f = FFormulData->GetField_(symbol, subSymbol);
    if (!f) {
        f = FFormulData->GetField(symbol, subSymbol, 0, type, true);
        if (f) {
            f->Hidden = true;
            f->SetNoEdit(true);
            f->NoTab = true;
        }
    }
    return f;
}

bool TCustomFormulCalc::writeBlocked(TFormulField* f) const {
    return f->NoCalc && !NoErrorCompare;
}

void TCustomFormulCalc::compareError(TFormulField* f, std::u16string_view message) {
    f->SetError(fe_ValueNoComp);
    f->SetErrorText(message);
    f->SetErrorSender(this);
}

namespace {
constexpr std::u16string_view kMsgCurr = u"Zawartość pola jest niezgodna z obliczoną kwotą!";
constexpr std::u16string_view kMsgFloat = u"Zawartość pola jest niezgodna z obliczoną wartością!";
constexpr std::u16string_view kMsgNumber = u"Zawartość pola jest niezgodna z obliczonym numerem!";
constexpr std::u16string_view kMsgDate = u"Zawartość pola jest niezgodna z obliczoną datą!";
constexpr std::u16string_view kMsgText = u"Zawartość pola jest niezgodna z wygenerowanym tekstem!";
constexpr std::u16string_view kMsgNoMark = u"Brak zaznaczenia!";
constexpr std::u16string_view kMsgNeedless = u"Niepotrzebne zaznaczenie!";
constexpr std::u16string_view kMsgMarks = u"Zaznaczenie jest niezgodne z obliczonym zaznaczeniem!";

// Differs from the computed amount also after the field's own rounding.
bool amountDiffers(TFormulField* f, int64_t computed) {
    const int64_t have = f->AsCurrency();
    if (have == computed)
        return false;
    int64_t rounded = computed;
    return !f->RoundCurrency(rounded) || have != rounded;
}

bool floatDiffers(TFormulField* f, long double computed) {
    const long double have = f->AsFloat();
    if (have == computed)
        return false;
    long double rounded = computed;
    return !f->RoundFloat(rounded) || have != rounded;
}
} // namespace

void TCustomFormulCalc::compareBits(TFormulField* f, const TBits& computed) {
    const TBits have = f->AsBits();
    if (have == computed)
        return;
    if (have.none())
        compareError(f, kMsgNoMark);
    else if (computed.none())
        compareError(f, kMsgNeedless);
    else
        compareError(f, kMsgMarks);
}

template <class Differs, class Store>
void TCustomFormulCalc::writeChecked(std::u16string_view symbol, std::u16string_view subSymbol,
                                     TDataType type, std::u16string_view message, Differs differs,
                                     Store store) {
    TFormulField* f = writeField(symbol, subSymbol, type);
    if (!f)
        return;
    if (!writeBlocked(f))
        store(f);
    else if (differs(f))
        compareError(f, message);
}

void TCustomFormulCalc::SetCurr(std::u16string_view symbol, std::u16string_view subSymbol,
                                long double value) {
    const int64_t amount = toAmount(value);
    writeChecked(
        symbol, subSymbol, dt_Currency, kMsgCurr,
        [&](TFormulField* f) { return amountDiffers(f, amount); },
        [&](TFormulField* f) { f->SetAsCurrency(amount); });
}

void TCustomFormulCalc::SetFloat(std::u16string_view symbol, std::u16string_view subSymbol,
                                 long double value) {
    writeChecked(
        symbol, subSymbol, dt_Percent, kMsgFloat,
        [&](TFormulField* f) { return f->AsFloat() != value; },
        [&](TFormulField* f) { f->SetAsFloat(value); });
}

void TCustomFormulCalc::SetNumber(std::u16string_view symbol, std::u16string_view subSymbol,
                                  int32_t value) {
    writeChecked(
        symbol, subSymbol, dt_Number, kMsgNumber,
        [&](TFormulField* f) { return f->AsNumber() != value; },
        [&](TFormulField* f) { f->SetAsNumber(value); });
}

void TCustomFormulCalc::SetDate(std::u16string_view symbol, std::u16string_view subSymbol,
                                TDateTime value) {
    writeChecked(
        symbol, subSymbol, dt_Date, kMsgDate, [&](TFormulField* f) { return f->AsDate() != value; },
        [&](TFormulField* f) { f->SetAsDate(value); });
}

void TCustomFormulCalc::SetText(std::u16string_view symbol, std::u16string_view subSymbol,
                                std::u16string_view value) {
    writeChecked(
        symbol, subSymbol, dt_Text, kMsgText,
        [&](TFormulField* f) { return f->ValueText() != value; },
        [&](TFormulField* f) {
            if (FFormatMode)
                f->SetValueVisible(value);
            else
                f->SetValueText(value);
        });
}

void TCustomFormulCalc::SetYesNo(std::u16string_view symbol, std::u16string_view subSymbol,
                                 const TBits& value) {
    TFormulField* f = writeField(symbol, subSymbol, dt_Bits);
    if (!f)
        return;
    if (writeBlocked(f)) {
        compareBits(f, value);
        return;
    }
    f->SetAsBits(value);
}

void TCustomFormulCalc::SetCurrExt(std::u16string_view alias, std::u16string_view symbol,
                                   std::u16string_view subSymbol, long double value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetCurr(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetFloatExt(std::u16string_view alias, std::u16string_view symbol,
                                    std::u16string_view subSymbol, long double value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetFloat(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetNumberExt(std::u16string_view alias, std::u16string_view symbol,
                                     std::u16string_view subSymbol, int32_t value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetNumber(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetDateExt(std::u16string_view alias, std::u16string_view symbol,
                                   std::u16string_view subSymbol, TDateTime value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetDate(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetTextExt(std::u16string_view alias, std::u16string_view symbol,
                                   std::u16string_view subSymbol, std::u16string_view value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetText(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetYesNoExt(std::u16string_view alias, std::u16string_view symbol,
                                    std::u16string_view subSymbol, const TBits& value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetYesNo(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetVisibleText(std::u16string_view symbol, std::u16string_view subSymbol,
                                       std::u16string_view value) {
    if (TFormulField* f = writeField(symbol, subSymbol, dt_Currency))
        f->SetValueVisible(value);
}

void TCustomFormulCalc::SetExtSymbol(std::u16string_view value, std::u16string_view symbol,
                                     std::u16string_view subSymbol) {
    if (TFormulField* f = GetField(symbol, subSymbol))
        f->SetExtSymbol(value);
}

std::u16string TCustomFormulCalc::GetFormula(std::u16string_view symbol,
                                             std::u16string_view subSymbol) {
    TFormulField* f = GetField(symbol, subSymbol);
    return f ? f->Formula() : std::u16string();
}

void TCustomFormulCalc::SetFormula(std::u16string_view value, std::u16string_view symbol,
                                   std::u16string_view subSymbol) {
    if (TFormulField* f = GetField(symbol, subSymbol))
        f->SetFormula(value);
}

// ---- results of the running field ----

// True when the result is written, false when it is compared; marks the result field.
bool TCustomFormulCalc::resultTarget(bool markResult) {
    if (markResult)
        ActualField->SetIsResultField(true);
    return !OnlyTestErrors() && !ActualField->OnlyTestErrors() && !ActualField->NoCalc;
}

void TCustomFormulCalc::SetCurrResult(bool noNull, int64_t value) {
    if (!ActualField || FFormatMode)
        return;
    if (resultTarget(true)) {
        if (noNull && value == 0)
            ActualField->SetValue(TVariant{});
        else
            ActualField->SetAsCurrency(value);
    } else if (!NoErrorCompare && amountDiffers(ActualField, value)) {
        compareError(ActualField, kMsgCurr);
    }
}

void TCustomFormulCalc::SetFloatResult(bool noNull, long double value) {
    if (!ActualField || FFormatMode)
        return;
    if (resultTarget(true)) {
        if (noNull && value == 0)
            ActualField->SetValue(TVariant{});
        else
            ActualField->SetAsFloat(value);
    } else if (!NoErrorCompare && floatDiffers(ActualField, value)) {
        compareError(ActualField, kMsgFloat);
    }
}

void TCustomFormulCalc::SetNumberResult(bool noNull, int32_t value) {
    if (!ActualField || FFormatMode)
        return;
    if (resultTarget(true)) {
        if (noNull && value == 0)
            ActualField->SetValue(TVariant{});
        else
            ActualField->SetAsNumber(value);
    } else if (!NoErrorCompare && ActualField->AsNumber() != value) {
        compareError(ActualField, kMsgNumber);
    }
}

void TCustomFormulCalc::SetDateResult(TDateTime value) {
    if (!ActualField || FFormatMode)
        return;
    if (resultTarget(true))
        ActualField->SetAsDate(value);
    else if (!NoErrorCompare && ActualField->AsDate() != value)
        compareError(ActualField, kMsgDate);
}

void TCustomFormulCalc::SetTextResult(std::u16string_view value) {
    if (!ActualField)
        return;
    if (FFormatMode) {
        ActualField->SetValueVisible(value);
        return;
    }
    if (resultTarget(true))
        ActualField->SetValueText(value);
}

void TCustomFormulCalc::SetFormulaResult(std::u16string_view value) {
    if (!ActualField || FFormatMode)
        return;
    if (resultTarget(false))
        ActualField->SetFormula(value);
}

void TCustomFormulCalc::SetYesNoResult(const TBits& value) {
    if (!ActualField || FFormatMode)
        return;
    if (resultTarget(true))
        ActualField->SetAsBits(value);
    else if (!NoErrorCompare && ActualField->DataType == dt_Bits)
        compareBits(ActualField, value);
}

int64_t TCustomFormulCalc::GetCurrentResult(bool) const {
    return ActualField ? ActualField->AsCurrency() : 0;
}

void TCustomFormulCalc::SetErr(TFormulField* field, std::u16string_view errTx, TFormulError err) {
    if (!field || (FCalcManager && !OnlyTestErrors()))
        return;
    field->ExtErrors.Add(errTx, err, kCalcSender);
    LastErrTx = errTx;
    LastErr = err;
}

} // namespace vimo::calc
