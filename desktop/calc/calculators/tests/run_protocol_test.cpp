/*
 * Runs the calculation manager and its calculators against scripted modules, whose callbacks read
 * and set amounts, throw, or record what was run. The usual path is to register a module, load a
 * layout, let the manager create a calculator for the document, start a run, and then compare step
 * counts, events, states and field values. A run starts either at the manager or at one calculator
 * between BeginCalc and EndCalc. The manager keeps calculators by document, so each test reports
 * its documents with DocumentRemoved while they are still alive.
 */
#include "ScriptedModule.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

class RunProtocol : public CalcTest {};

// A calculator class of a module that says when it goes.
class TrackedCalc : public TPITFormulCalc {
public:
    explicit TrackedCalc(bool* gone) : FGone(gone) {}
    ~TrackedCalc() override { *FGone = true; }

private:
    // Not owned. The destructor writes through it, so the flag has to outlive the calculator, and
    // with it the manager that holds the calculator.
    bool* FGone;
};

// Text and kind must match in the same entry; the right text under another kind does not count. An
// empty error list gives false.
bool hasError(const TFormulData& d, std::u16string_view text, formdoc::TFormulError kind) {
    for (int32_t i = 0; i < d.Err.Count(); ++i)
        if (d.Err.ErrorText(i) == text && d.Err.Error(i).err == kind)
            return true;
    return false;
}

} // namespace

TEST_F(RunProtocol, ReentryAndLockedDocumentsReturnAtOnce) {
    ScriptedModule m(u"TMOD_1");
    TPITFormulCalc* self = nullptr;
    // The module starts a full calculation of its own calculator from inside a step. If that
    // nested call were not turned away, it would reach this step again and recurse without end.
    m.calc = [&](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            c->CalcAll(nullptr, false, false, false, false);
    };
    int formatted = 0;
    m.format = [&](uint16_t, uint16_t, TPITFormulCalc*) { ++formatted; };
    m.Register();
    auto doc = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    self = mgr.CreateFormulCalc(doc.get(), false);
    int after = 0;
    self->OnAfterCalc = [&](TCustomFormulCalc*) { ++after; };
    // A calculator's own CalcAll is bracketed by BeginCalc and EndCalc here; the tests that call
    // the manager's CalcAll do without the pair.
    mgr.BeginCalc();
    self->CalcAll(nullptr, false, false, false, false);
    mgr.EndCalc();
    // The nested call must leave no trace: a second event would make this 2.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(m.StepsOf(self), 1);

    doc->NoCalc = true;
    // Forgets the steps of the first run, so that an empty list below speaks for the locked runs
    // alone.
    m.steps.clear();
    self->CalcAll(nullptr, false, false, false, false);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(m.steps.empty());
    // With the last argument true a locked document still gets its formatting and its
    // after-calculation event, but no calculation step is run.
    self->CalcAll(nullptr, false, false, false, true);
    EXPECT_EQ(after, 2);
    EXPECT_GT(formatted, 0);
    EXPECT_TRUE(m.steps.empty());
    mgr.DocumentRemoved(doc.get());
}

TEST_F(RunProtocol, DocumentsThatAreEachOthersMainAndAnnexAreCalculatedOncePerPass) {
    ScriptedModule m(u"TMOD_1");
    m.Register();
    auto a = LoadLayout("module.dig");
    auto b = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* ca = mgr.CreateFormulCalc(a.get(), false);
    TPITFormulCalc* cb = mgr.CreateFormulCalc(b.get(), false);
    // The two links form a cycle. A run that followed them without noting which documents it had
    // visited would never come to an end.
    b->AddMainData(a.get());
    a->AddMainData(b.get());
    mgr.BeginCalc();
    ca->CalcAll(nullptr, false, false, false, false);
    mgr.EndCalc();
    EXPECT_EQ(m.StepsOf(ca), 1);
    EXPECT_EQ(m.StepsOf(cb), 1);
    // The marks have to be back at zero after the run, or the next one would start with documents
    // already marked.
    EXPECT_EQ(a->TempMark2, 0);
    EXPECT_EQ(b->TempMark2, 0);
    // Both links are undone before either document is removed, so that neither still refers to the
    // other.
    a->RemoveMainData(b.get());
    b->RemoveMainData(a.get());
    mgr.DocumentRemoved(a.get());
    mgr.DocumentRemoved(b.get());
}

TEST_F(RunProtocol, ModulesThatKeepChangingEachOtherStopAfterThePassLimit) {
    ScriptedModule mainModule(u"TMAIN_1"), annexModule(u"TANNEX_1");
    mainModule.calc = [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        // Together with the annex, which copies this amount back, the pair never settles. From
        // zero the main form gets 1 - 0 = 1, the annex takes 1, the main form then gets 1 - 1 = 0,
        // the annex takes 0, and so on.
        if (nr == 1)
            c->SetWynikKwota(Zl(1) - c->GetKwotaEx(u"ZAL", 1));
    };
    annexModule.calc = [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            c->SetWynikKwota(c->GetKwotaEx(u"TMAIN_1", 1));
    };
    mainModule.Register();
    annexModule.Register();
    auto main = LoadLayout("main.dig");
    auto annex = LoadLayout("annex.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* cm = mgr.CreateFormulCalc(main.get(), false);
    TPITFormulCalc* ca = mgr.CreateFormulCalc(annex.get(), false);
    mgr.ConnectSubDataToMainData(annex.get(), u"ZAL", main.get(), false);
    // Connecting gives the annex's calculator the alias under which the main module asks for its
    // amounts.
    EXPECT_EQ(ca->AliasSymbol(), u"ZAL");
    mgr.CalcAll(nullptr, false, false, nullptr, true, false);
    EXPECT_TRUE(hasError(*main, CalcNotSettledText(), formdoc::fe_UserTextError3));
    // The lower bound shows that the run went on up to the limit, the upper one that it stopped
    // there, with room for five further steps.
    EXPECT_GE(mainModule.StepsOf(cm), kMaxCalcPasses);
    EXPECT_LE(mainModule.StepsOf(cm), kMaxCalcPasses + 5);
    EXPECT_TRUE(mgr.CacheEmpty());

    // A main form that settles gets no such error.
    mainModule.calc = [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            c->SetWynikKwota(c->GetKwotaEx(u"ZAL", 2) + Zl(1));
    };
    // Without a procedure the annex no longer copies the main form, so the 4 set in its position 2
    // stays and the main form settles at 4 + 1 = 5.
    annexModule.calc = nullptr;
    annex->GetField_(u"2", u"")->SetAsCurrency(Zl(4));
    mgr.CalcAll(nullptr, false, false, nullptr, true, false);
    // It is the same document that got the error in the run before, so this also shows that a
    // settled run leaves no old error behind.
    EXPECT_FALSE(hasError(*main, CalcNotSettledText(), formdoc::fe_UserTextError3));
    EXPECT_EQ(main->GetField_(u"1", u"")->AsCurrency(), Zl(5));
    mgr.UnconnectMainData(main.get());
    EXPECT_EQ(annex->MainDataCount(), 0);
    mgr.DocumentRemoved(annex.get());
    mgr.DocumentRemoved(main.get());
}

TEST_F(RunProtocol, ManagerCreatesFindsAndRunsItsCalculators) {
    bool gone = false;
    ScriptedModule m(u"TMOD_1");
    m.Register([&gone] { return std::make_unique<TrackedCalc>(&gone); });
    auto doc = LoadLayout("module.dig");
    auto twin = LoadLayout("module.dig"); // the same alias
    auto unknown = LoadLayout("queue.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    EXPECT_NE(dynamic_cast<TrackedCalc*>(c), nullptr);
    // A document has one calculator: asking again returns the existing one, here even with the
    // other value of the flag.
    EXPECT_EQ(mgr.CreateFormulCalc(doc.get(), true), c);
    TPITFormulCalc* t = mgr.CreateFormulCalc(twin.get(), true);
    EXPECT_NE(t, c);
    TPITFormulCalc* u = mgr.CreateFormulCalc(unknown.get(), false);
    // No module is registered for this layout, so the calculator is exactly the base class, not a
    // derived one, and has no unit.
    EXPECT_EQ(typeid(*u), typeid(TPITFormulCalc));
    EXPECT_EQ(u->Unit(), nullptr);
    EXPECT_EQ(mgr.FormulCalcCount(), 3);
    // The name is matched without regard to case. Of two calculators under one alias the first
    // created is found; once it is gone, the same name leads to the second.
    EXPECT_EQ(mgr.FormulCalcByName(u"tmod_1"), c);
    EXPECT_EQ(mgr.FormulCalcByData(twin.get()), t);
    EXPECT_EQ(mgr.FormulCalcByField(twin->GetField_(u"1", u"")), t);
    EXPECT_EQ(c->DajStanFormul(), 1);

    // Both calculators under one alias take part in the window's run.
    mgr.ReCalcAll();
    EXPECT_EQ(m.StepsOf(c), 1);
    EXPECT_EQ(m.StepsOf(t), 1);
    EXPECT_EQ(c->DajStanFormul(), 0);

    // A list holding only an annex's calculator calculates nothing.
    twin->AddMainData(unknown.get());
    m.steps.clear();
    std::vector<TCustomFormulCalc*> onlyAnnex{t};
    mgr.CalcAll(nullptr, false, false, &onlyAnnex, false, false);
    EXPECT_TRUE(m.steps.empty());
    twin->RemoveMainData(unknown.get());

    mgr.DocumentRemoved(doc.get());
    // Both tracked calculators write to the same flag, so it has to be read before the twin's
    // calculator is removed as well.
    EXPECT_TRUE(gone);
    EXPECT_EQ(mgr.FormulCalcByData(doc.get()), nullptr);
    EXPECT_EQ(mgr.FormulCalcCount(), 2);
    EXPECT_EQ(mgr.FormulCalcByName(u"TMOD_1"), t);
    mgr.DocumentRemoved(twin.get());
    mgr.DocumentRemoved(unknown.get());
    EXPECT_EQ(mgr.FormulCalcCount(), 0);
}

TEST_F(RunProtocol, StateWhileAnAnnexIsCreatedAndAttached) {
    ScriptedModule mainModule(u"TMAIN_1"), annexModule(u"TANNEX_1");
    // Stays at -1 if the main form's whole-document step never runs; otherwise it keeps the
    // highest state seen there.
    int seen = -1;
    mainModule.calc = [&](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 0)
            seen = std::max(seen, c->DajStanFormul());
    };
    mainModule.Register();
    annexModule.Register();
    auto main = LoadLayout("main.dig");
    auto annex = LoadLayout("annex.dig");
    TFormulCalcManager mgr;
    mgr.CreateFormulCalc(main.get(), false);
    mgr.EndCalc();
    mgr.CreateFormulCalc(annex.get(), false);
    mgr.ConnectSubDataToMainData(annex.get(), u"ZAL", main.get(), true);
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(mgr.FormulStates, 0);
    mgr.UnconnectSubData(annex.get(), main.get());
    EXPECT_EQ(annex->MainDataCount(), 0);
    EXPECT_FALSE(mgr.FormulCalcByData(annex.get())->BeforeUnconnect);
    mgr.DocumentRemoved(annex.get());
    mgr.DocumentRemoved(main.get());
}

TEST_F(RunProtocol, AFailingProcedureEndsTheRunWithItsStateRestored) {
    ScriptedModule m(u"TMOD_1");
    // The failure comes at position 3, in the middle of the run, when flags and handlers are
    // already switched over for the calculation.
    m.calc = [](uint16_t nr, uint16_t, TPITFormulCalc*) {
        if (nr == 3)
            throw PolishError(u"Błąd modułu");
    };
    m.Register();
    auto doc = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    int handled = 0;
    doc->OnJestZapisDoPola = [&](formdoc::TFormulField*, bool) { ++handled; };
    int calcAfter = 0, managerAfter = 0;
    c->OnAfterCalc = [&](TCustomFormulCalc*) { ++calcAfter; };
    mgr.OnAfterCalc = [&](TFormulCalcManager*) { ++managerAfter; };
    // The exception reaches the caller, and yet both after-calculation events come once each, as
    // after a run that succeeds.
    EXPECT_THROW(mgr.CalcAll(nullptr, false, false, nullptr, true, false), PolishError);
    EXPECT_EQ(calcAfter, 1);
    EXPECT_EQ(managerAfter, 1);
    EXPECT_FALSE(mgr.OnlyTestErrors);
    EXPECT_FALSE(mgr.CalculateTime);
    EXPECT_FALSE(c->FormatMode());
    EXPECT_FALSE(doc->GetField_(u"3", u"")->Calculate());
    // The handler set before the run must be in place again, whatever the run did with it
    // meanwhile.
    ASSERT_TRUE(doc->OnJestZapisDoPola);
    // The run can be started again.
    m.calc = nullptr;
    // Had the failed run left the calculator marked as running, this call would return at once as
    // a re-entry and the count would stay at 1.
    mgr.CalcAll(nullptr, false, false, nullptr, true, false);
    EXPECT_EQ(calcAfter, 2);
    mgr.DocumentRemoved(doc.get());
}

namespace {

// Stands in for the engine-backed calculator: it takes the branch that calculates every
// engine-backed calculator of the window at once.
class EngineLikeCalc : public TPITFormulCalc {
public:
    bool IsEngineBacked() const override { return true; }
    void BindEngineForm() override { ++binds; }
    int binds = 0;
};

} // namespace

TEST_F(RunProtocol, EngineBackedCalculatorsAreCalculatedFormattedAndCheckedOnce) {
    ScriptedModule m(u"TMOD_1");
    std::vector<TPITFormulCalc*> formatted;
    m.format = [&](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        // Position 0 is the whole-document step, so each formatting of a document adds one entry,
        // however many fields it has.
        if (nr == 0)
            formatted.push_back(c);
    };
    m.Register([] { return std::make_unique<EngineLikeCalc>(); });
    auto a = LoadLayout("module.dig");
    auto b = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    auto* ca = dynamic_cast<EngineLikeCalc*>(mgr.CreateFormulCalc(a.get(), false));
    auto* cb = dynamic_cast<EngineLikeCalc*>(mgr.CreateFormulCalc(b.get(), false));
    ASSERT_TRUE(ca && cb);
    mgr.CalcAll(nullptr, false, false, nullptr, true, false);
    EXPECT_EQ(ca->binds, 1);
    EXPECT_EQ(cb->binds, 1);
    // The whole-document step of the calculation and of the check, once each.
    EXPECT_EQ(m.StepsOf(ca), 2);
    EXPECT_EQ(m.StepsOf(cb), 2);
    EXPECT_EQ(std::count(formatted.begin(), formatted.end(), ca), 1);
    EXPECT_EQ(std::count(formatted.begin(), formatted.end(), cb), 1);
    EXPECT_FALSE(ca->FormatMode());
    EXPECT_FALSE(mgr.OnlyTestErrors);
    mgr.DocumentRemoved(a.get());
    mgr.DocumentRemoved(b.get());
}
