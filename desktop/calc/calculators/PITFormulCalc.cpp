/*
 * Calculates a form document by passing its fields, in queue order, to the procedures of the form
 * module found for its project symbol. Attaching a document looks the module up and asks it for
 * the calculation queue and the navigation order. CalculateLoop then prepares a run, makes one
 * pass with no field and calls CalcField for the queued fields. Module code may call back while it
 * is being asked, so askCode publishes the current calculator before the question goes out.
 * Sub-fields and pick lists also arrive through such callbacks and are kept in the document or
 * here.
 */
#include "desktop/calc/calculators/PITFormulCalc.h"

#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <deque>
#include <span>
#include <string_view>

namespace vimo::calc {

using namespace formdoc;

namespace {

// A borrowed pointer that owns nothing. As a function-local static it is initialised on first use,
// whatever the start-up order of other files.
TPITFormulCalc*& currentTableCalc() {
    static TPITFormulCalc* calc = nullptr;
    return calc;
}

std::vector<std::pair<std::u16string, TFieldFunction>>& programFunctions() {
    static std::vector<std::pair<std::u16string, TFieldFunction>> table;
    return table;
}

// Gives 0 for a text that does not parse, so callers read 0 as "no field number".
int32_t numberOf(std::u16string_view symbol) {
    int32_t v = 0;
    return TryTextToInt(symbol, v) ? v : 0;
}

} // namespace

TPITFormulCalc* CurrentTableCalc() {
    return currentTableCalc();
}

// A name that SameText matches to an existing entry gets its function replaced in place, so
// registering again does not grow the table.
void RegisterProgramFunction(std::u16string_view name, TFieldFunction function) {
    auto& table = programFunctions();
    for (auto& [n, f] : table)
        if (SameText(n, name)) {
            f = function;
            return;
        }
    table.emplace_back(std::u16string(name), function);
}

TFieldFunction FindProgramFunction(std::u16string_view name) {
    for (const auto& [n, f] : programFunctions())
        if (n == name)
            return f;
    return nullptr;
}

void ClearProgramFunctions() {
    programFunctions().clear();
}

TInfoAnswer FieldFunctionAsk(int32_t id, const char16_t* question, TPITFormulCalc* method) {
    TInfoAnswer answer;
    if (method)
        method->ProcPytanieDoProg(id, question, answer);
    return answer;
}

TPITFormulCalc::TPITFormulCalc() = default;

// Clears the shared pointer if it still names this object; otherwise CurrentTableCalc would hand
// out a destroyed calculator.
TPITFormulCalc::~TPITFormulCalc() {
    if (currentTableCalc() == this)
        currentTableCalc() = nullptr;
}

// Setting the same document again does nothing, so the module is not asked twice. With null, only
// the base class is told and the module found earlier stays in place.
void TPITFormulCalc::SetFormulData(TFormulData* value) {
    if (value == FormulData())
        return;
    TCustomFormulCalc::SetFormulData(value);
    if (!value)
        return;
    if (PITUnitManager())
        RPITUnitManager = PITUnitManager()->GetRPIT(value->ProjectSymbol());
    if (RPITUnitManager && RPITUnitManager->InfoProcOld) {
        // Published before Init so that an override which reaches for CurrentTableCalc already
        // finds this calculator.
        AssignGlobalProc();
        if (Init())
            InitializeCalcFromDLL();
    }
}

// Without a module, or one without an info procedure, the answer is the empty one. The calculator
// is published on each question, because another one may have asked in between.
TInfoAnswer TPITFormulCalc::askCode(uint8_t code, uint16_t nrPola) {
    if (!RPITUnitManager || !RPITUnitManager->InfoProcOld)
        return {};
    AssignGlobalProc();
    return RPITUnitManager->InfoProcOld(code, this, nrPola);
}

void TPITFormulCalc::AssignGlobalProc() {
    currentTableCalc() = this;
}

void TPITFormulCalc::InitializeCalcFromDLL() {
    if (FIsInitializeCalcFromDLL)
        return;
    TworzTabKolejnosciDla = ttkd_KolObl;
    askCode(info::CalcQueue);
    // Set again even though TworzTabKolejnosci switches back by itself: that happens only if the
    // module answered the first question through that builder.
    TworzTabKolejnosciDla = ttkd_KolPor;
    askCode(info::TabOrder);
    FIsInitializeCalcFromDLL = true;
}

// Counts on TworzTabKolejnosciDla being ttkd_KolPor at this point; with ttkd_KolObl a table of
// ranges would replace the calculation queue instead.
void TPITFormulCalc::ZmianaKolPoruszania() {
    if (RPITUnitManager)
        askCode(info::TabOrder);
}

void TPITFormulCalc::ZmianaPodpol() {
    if (RPITUnitManager)
        askCode(info::Subfields);
}

// The flag stops a nested refresh if the module calls back in here. The guard lowers it on an
// exception too, so later refreshes are not blocked.
void TPITFormulCalc::RefreshModuleVars() {
    if (TrwaRefreshModuleVars)
        return;
    TrwaRefreshModuleVars = true;
    auto finally = ScopeGuard([this] { TrwaRefreshModuleVars = false; });
    if (RPITUnitManager && RPITUnitManager->InfoProcOld)
        RPITUnitManager->InfoProcOld(info::RefreshVars, this, 0);
}

std::u16string TPITFormulCalc::GetDefCaption() {
    return RPITUnitManager ? askCode(info::DefCaption).AsText() : std::u16string();
}

const char16_t* TPITFormulCalc::TworzOpis(std::u16string_view tx) {
    size_t end = tx.find(u'\n');
    if (end == std::u16string_view::npos)
        end = tx.find(u'\r');
    // A CR LF pair ends the line too: the caption must not keep the CR.
    else if (end > 0 && tx[end - 1] == u'\r')
        --end;
    // For "Ab\r\nCd" the LF is at 3, end steps back to 2 and "Ab" is kept. With no break end stays
    // npos and the whole text is taken. The pointer returned is into TworzOpisTx, so the next call
    // invalidates it.
    TworzOpisTx = tx.substr(0, end);
    return TworzOpisTx.c_str();
}

// ---- loop ----

void TPITFormulCalc::StartCalculate(bool clearAttribField) {
    if (IsStartedCalculateLoop)
        return;
    FKoniec = false;
    WszystkieKwotyNZ = false;
    WszystkieNumeryNZ = false;
    CalculateTimeSave = CalculateTime();
    SetCalculateTime(true);
    // Built here only when empty, so a queue the module has already filled keeps its order.
    if (CalcQueue.Count() == 0)
        BuildCalcQueue();
    if (FormulData() && FormulData()->TabsQueueCount() == 0)
        BuildTabsQueue();
    if (clearAttribField && FormulData())
        FormulData()->ClearAttribField(false, false, false, kCalcSender);
    // Raised before the two calls below: a CalcField reached from them would otherwise see no run
    // started and start one again.
    IsStartedCalculateLoop = true;
    RefreshModuleVars();
    CreateLinks();
}

void TPITFormulCalc::CalculateLoop(bool clearAttribField) {
    TFormulData* doc = FormulData();
    if (!doc)
        return;
    TCalculateLoopScope scope(*this, *doc);
    if (!IsStartedCalculateLoop)
        StartCalculate(clearAttribField);
    FKoniec = false;
    // The pass without a field reaches the module as field number 0, ahead of the queued fields.
    CalcField(nullptr, false);
    const int32_t n = CalcQueue.Count();
    // Both bounds matter. Fields appended during the run lie past n and are not visited, and a
    // queue that shrinks from 5 to 3 ends the loop at i = 3.
    for (int32_t i = 0; i < n && i < CalcQueue.Count(); ++i) {
        TFormulField* f = CalcQueue.GetField(i);
        if (!f)
            continue;
        CalcField(f, false);
        if (FKoniec)
            break;
    }
    doc->FieldList.ChangedClear();
}

// Handles one field, or the pass without a field when it is null. It can be entered again while
// another field is in progress, so the state it changes is saved and put back on the way out.
void TPITFormulCalc::CalcField(TFormulField* field, bool resetIsCalculated) {
    TFormulData* doc = FormulData();
    if (CalcDisable || !doc || (doc->NoCalc && !FormatMode()))
        return;
    if (field) {
        // The field is already in progress further up the call chain; going on would recurse
        // without end when fields depend on each other.
        if (field->Calculate())
            return;
        // In format mode a calculated field is skipped only if it was also formatted, as the two
        // passes keep separate marks.
        if (field->IsCalculated() && !resetIsCalculated &&
            (!FormatMode() || field->IsCalculatedFormatMode()))
            return;
    }
    // A single field may be asked for outside CalculateLoop; the run is then started here, with
    // the same pass without a field first.
    if (!IsStartedCalculateLoop) {
        StartCalculate(false);
        CalcField(nullptr, false);
    }
    bool savedOnlyTest = false;
    TVariant copy;
    if (field) {
        NoErrorCompare = false;
        RObject.ZaokraglenieKwot = field->FloatRound;
        RObject.DokladnoscKwot = field->Decimal;
        RObject.ObcinanieGroszy = field->TruncDec;
        savedOnlyTest = field->OnlyTestErrors();
        // Kept to tell at the end whether the value really differs, since IsValueChanged alone
        // does not settle that.
        copy = field->Value();
        if (!doc->NoCalc)
            field->SetCalculate(true);
        // A check-box member is never handed to a procedure; its mark is taken back so later
        // steps are not refused for good.
        if (field->DataType == dt_Boolean) {
            field->SetCalculate(false);
            return;
        }
        if (!FormatMode() && SenderField &&
            (field == SenderField || field == SenderField->BitsField()))
            field->SetOnlyTestErrors(true);
    }
    TFormulField* const savedActual = ActualField;
    TFormulField* const savedErr = ActualFieldErr;
    ActualField = field;
    ActualFieldErr = field;
    WszystkieKwotyNZ = false;
    WszystkieNumeryNZ = false;
    // Runs on each exit from here on, so a field that returns early below, for example for a
    // symbol that is not a number, still counts as calculated. It also gives ActualField back to
    // the outer field after a nested call.
    struct Finally {
        TPITFormulCalc* self;
        TFormulField* field;
        TFormulField* actual;
        TFormulField* err;
        bool onlyTest;
        const TVariant& copy;
        ~Finally() {
            self->ActualField = actual;
            self->ActualFieldErr = err;
            if (!field)
                return;
            // Once FIsChanged is true it stays so and the comparison is skipped.
            if (field->IsValueChanged && !self->FIsChanged)
                self->FIsChanged = !VarSame(field->Value(), copy);
            field->SetOnlyTestErrors(onlyTest);
            if (self->FormatMode())
                field->SetIsCalculatedFormatMode(true);
            else
                field->SetIsCalculated(true);
            field->SetCalculate(false);
        }
    } finally{this, field, savedActual, savedErr, savedOnlyTest, copy};

    TFormulCalcManager* mgr = CalcManager();
    // Another calculator ran last, so the module is told to refresh its variables for this one
    // before its procedures are called.
    if (mgr && mgr->LastFormulCalc != this) {
        RefreshModuleVars();
        mgr->LastFormulCalc = this;
    }
    if (!RPITUnitManager)
        return;
    const bool format = FormatMode();
    if (format ? !RPITUnitManager->FormatowanieProc : !RPITUnitManager->ObliczeniaProc)
        return;
    int32_t nr = 0;
    if (field && !TryTextToInt(field->Symbol(), nr))
        return;
    const int32_t nrZm =
        (SenderField && SenderField->FormulData == doc) ? numberOf(SenderField->Symbol()) : 0;
    // With FZawszeObliczajPodpola off, a filled field whose sub-fields are all empty keeps its
    // value. If the sender is one of them the procedure still runs: with 451 and 452 empty and 451
    // the sender, nrZm is 451 and anySub becomes true.
    if (field && !FZawszeObliczajPodpola && field->SubFieldCount() > 0 &&
        !field->ValueText().empty()) {
        bool anySub = false;
        for (int32_t i = 0; i < field->SubFieldCount(); ++i) {
            TFormulField* sub = field->SubField(i);
            if (!sub->ValueText().empty() || (nrZm && numberOf(sub->Symbol()) == nrZm))
                anySub = true;
        }
        if (!anySub)
            return;
    }
    if (format) {
        RPITUnitManager->FormatowanieProc(uint16_t(nr), uint16_t(nrZm), this);
        return;
    }
    // Must come before the procedure, which may read what the linked fields hold.
    CalcLinkedField(field);
    if (!field)
        ActualFieldErr = nullptr;
    RPITUnitManager->ObliczeniaProc(uint16_t(nr), uint16_t(nrZm), this);
    ActualFieldErr = field;
    // IsCalculated still shows the state from before this call, because the mark is set only when
    // finally is destroyed.
    if (OnlyTestErrors() && field && !field->IsCalculated() && !field->IsResultField())
        field->UpdateFormat();
}

// ---- table builders ----

TInfoAnswer TPITFormulCalc::TworzTabPodpol(const TRTabPodpol* tab, int32_t n) {
    TFormulData* doc = FormulData();
    // Sub-fields are created once per document; later calls leave the existing ones alone.
    if (!doc || doc->PodpolaUtworzone)
        return {};
    if (!doc->NoSubfields && tab) {
        // Rows of boxes share a few lists of choices: each list is read once.
        std::vector<std::pair<std::u16string_view, std::vector<std::u16string>>> boxLists;
        auto boxCaptions = [&boxLists](const TRTabPodpol& r) -> std::span<const std::u16string> {
            if (!SubFieldHasBoxes(r))
                return {};
            const std::u16string_view choices(r.bitsTx);
            for (const auto& [text, captions] : boxLists)
                if (text == choices)
                    return captions;
            // Growing the outer vector moves the inner ones without moving their strings, so spans
            // handed out earlier stay valid.
            return boxLists.emplace_back(choices, SubFieldBoxCaptions(choices)).second;
        };
        // n is the last index, not the count: 2 reads three rows and -1 reads none.
        for (int32_t i = 0; i <= n; ++i) {
            const TRTabPodpol& r = tab[i];
            TFormulField* main = doc->GetField_(IntToText(r.p), u"");
            TFormulField* sub =
                main ? doc->CreateSubField(IntToText(r.pp), u"", main, r.nrTx ? r.nrTx : u"",
                                           r.o ? r.o : u"", &r, boxCaptions(r))
                     : nullptr;
            if (r.nrPolaSource != 0 && sub)
                if (TFormulField* src = doc->GetField_(IntToText(r.nrPolaSource), u""))
                    sub->SetSourceField(src);
        }
    }
    doc->PodpolaUtworzone = true;
    return {};
}

// Both ends of a range are included and a reversed one counts down: 10 to 12 gives 10, 11, 12 and
// 12 to 10 gives 12, 11, 10.
TInfoAnswer TPITFormulCalc::TworzTabKolejnosci(const std::vector<TRZakresPol>& tab) {
    std::vector<int32_t> numbers;
    for (const TRZakresPol& r : tab) {
        if (r.do_ >= r.od)
            for (int32_t n = r.od; n <= r.do_; ++n)
                numbers.push_back(n);
        else
            for (int32_t n = r.od; n >= r.do_; --n)
                numbers.push_back(n);
    }
    if (TworzTabKolejnosciDla == ttkd_KolObl) {
        CalcQueue.Clear();
        if (TFormulData* doc = FormulData())
            for (int32_t n : numbers)
                if (TFormulField* f = doc->GetField_(IntToText(n), u""))
                    CalcQueue.Add(f, IntToText(n));
        // One table per request: the next one is taken as the navigation order unless the mode is
        // set again.
        TworzTabKolejnosciDla = ttkd_KolPor;
    } else {
        std::vector<std::u16string> symbols;
        for (int32_t n : numbers)
            symbols.push_back(IntToText(n));
        buildTabOrder(symbols);
    }
    return TInfoAnswer::FromNumber(1);
}

TInfoAnswer TPITFormulCalc::TworzTabKolejnosci2(const std::vector<std::u16string>& tab) {
    buildTabOrder(tab);
    return TInfoAnswer::FromNumber(1);
}

void TPITFormulCalc::buildTabOrder(const std::vector<std::u16string>& symbols) {
    TFormulData* doc = FormulData();
    if (!doc)
        return;
    // An entry's text is the symbol as given, a box's "symbol/sub-symbol" (kept in a store of
    // its own, whose texts stay where they are) or a sub-field's symbol: the order is built of
    // views and its texts are copied once, into the order kept.
    struct Entry {
        std::u16string_view text;
        TFormulField* field;
        bool member;
    };
    std::deque<std::u16string> memberTexts;
    std::vector<Entry> entries;
    entries.reserve(symbols.size());
    for (const std::u16string& s : symbols) {
        TFormulField* f = doc->GetField_(s, u"");
        if (!f) {
            const std::u16string_view whole(s);
            // Tried only after the whole symbol was not found: "12_3" becomes symbol "12" with
            // sub-symbol "3". If that fails too, the entry stays in the order without a field.
            const size_t us = whole.find(u'_');
            if (us != std::u16string_view::npos)
                f = doc->GetField_(whole.substr(0, us), whole.substr(us + 1));
        }
        if (!f || f->BoolFieldCount() == 0) {
            entries.push_back({s, f, false});
            continue;
        }
        for (int32_t i = 0; i < f->BoolFieldCount(); ++i) {
            TFormulField* m = f->BoolField(i);
            std::u16string& text = memberTexts.emplace_back(m->Symbol());
            text += u'/';
            text += m->SubSymbol();
            entries.push_back({text, m, true});
        }
    }
    if (AutoWchodzenieWPodpola) {
        // The texts listed, upper-cased (a copy only for a text with letters to change) and
        // sorted for a search.
        std::vector<std::u16string> copies;
        // The views in listed point into these strings, so the vector must not reallocate. One
        // slot per entry is enough, as an entry adds at most one copy.
        copies.reserve(entries.size());
        std::vector<std::u16string_view> listed;
        listed.reserve(entries.size());
        for (const Entry& e : entries)
            listed.push_back(KeyInCapitals(e.text) ? e.text
                                                   : copies.emplace_back(UpperText(e.text)));
        std::sort(listed.begin(), listed.end());
        auto isListed = [&listed](std::u16string_view symbol) {
            if (KeyInCapitals(symbol))
                return std::binary_search(listed.begin(), listed.end(), symbol);
            const std::u16string upper = UpperText(symbol);
            return std::binary_search(listed.begin(), listed.end(), std::u16string_view(upper));
        };
        // Each field's sub-fields not listed themselves go just before it, in one pass.
        std::vector<Entry> withSubs;
        withSubs.reserve(entries.size());
        for (const Entry& e : entries) {
            if (TFormulField* f = e.field)
                for (int32_t k = 0; k < f->SubFieldCount(); ++k) {
                    TFormulField* sub = f->SubField(k);
                    // If 50 has sub-fields 501 and 502 and 502 is listed by itself, only 501 is
                    // put in front of 50 and 502 keeps its own place.
                    if (!isListed(sub->Symbol()))
                        withSubs.push_back({sub->Symbol(), sub, false});
                }
            withSubs.push_back(e);
        }
        entries.swap(withSubs);
    }
    TTabsQueue tabs;
    tabs.reserve(entries.size());
    for (const Entry& e : entries) {
        if (e.member && e.field->DataType == dt_Boolean)
            tabs.push_back({e.field->Symbol(), e.field->SubSymbol()});
        else
            tabs.push_back({std::u16string(e.text), std::u16string()});
    }
    // The document is given the order before it is moved into FTabOrder; the other way round it
    // would receive an emptied list.
    doc->SetTabsQueue(tabs);
    FTabOrder = std::move(tabs);
}

TInfoAnswer TPITFormulCalc::TworzTabWyboru(const std::vector<TRTabWyboru>& tab) {
    LastTabWyboru = tab;
    return TInfoAnswer::FromNumber(1);
}

// ---- field functions and pick lists ----

TFieldFunction TPITFormulCalc::GetFieldFunction(std::u16string_view symbol, std::u16string_view) {
    if (!RPITUnitManager)
        return nullptr;
    // The module answers with a function name, not an address; the name is then looked up among
    // the registered functions.
    const TInfoAnswer a = askCode(info::FieldFunction, uint16_t(numberOf(symbol)));
    if (a.kind != TInfoAnswer::Kind::Text || a.text.empty())
        return nullptr;
    return FindProgramFunction(a.text);
}

// True means that a function was found, also when the symbol has no number and the call is left
// out.
bool TPITFormulCalc::FieldFunctionExec(std::u16string_view symbol, std::u16string_view subSymbol) {
    TFieldFunction f = GetFieldFunction(symbol, subSymbol);
    if (!f)
        return false;
    const int32_t nr = numberOf(symbol);
    if (nr != 0)
        f(&FieldFunctionAsk, 0, nr, this, 0);
    return true;
}

// The answer starts as the number 0, which is what a null or unknown question gets. Questions are
// compared in capitals, so "gpf" works like "GPF".
void TPITFormulCalc::ProcPytanieDoProg(int32_t, const char16_t* pytanie, TInfoAnswer& odp) {
    odp = TInfoAnswer::FromNumber(0);
    if (!pytanie)
        return;
    const std::u16string q = UpperText(pytanie);
    if (q == u"WH" || q == u"GFWH") {
        void* window = CalcManager() ? CalcManager()->GetFormulWindow(this) : nullptr;
        if (window)
            odp = TInfoAnswer::FromObject(window);
    } else if (q == u"GPF") {
        odp = TInfoAnswer::FromObject(this);
    }
}

bool TPITFormulCalc::GetFieldSelectList(std::u16string_view symbol, std::u16string_view,
                                        TSelectList* selectList) {
    if (!RPITUnitManager || !selectList)
        return false;
    // The module delivers the list through TworzTabWyboru during this question. An empty answer
    // means it has none, and the table of an earlier field must not be shown for this one.
    if (askCode(info::SelectList, uint16_t(numberOf(symbol))).IsNil())
        LastTabWyboru.clear();
    if (LastTabWyboru.empty())
        return false;
    for (const TRTabWyboru& e : LastTabWyboru) {
        // A row with d equal to 2 carries the caption. Other rows become "o=w", so "A" with "Yes"
        // gives "A=Yes", and those with an empty w are dropped.
        if (e.d == 2)
            selectList->Caption = e.o;
        else if (!e.w.empty())
            selectList->Lines.push_back(e.o + u"=" + e.w);
    }
    return true;
}

} // namespace vimo::calc
