#include "engine/core/ZestawFormularzy.h"
#include "test_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace vimo;
using namespace vimo::test;

namespace {

constexpr std::u16string_view kSource = u"Źródło";
constexpr std::u16string_view kCopy = u"Kopia";

// The amounts called "Źródło" of the set's forms, the form AExcept left out. The lists of
// annexes are counted, so that a reader is told when an annex goes.
Amount SourcesOf(TFormulDataList& ASet, const TFormNode* AExcept) {
    Amount sum;
    for (int32_t i = 0; i < ASet.Count(); ++i) {
        TFormNode* form = ASet.GetItem(i);
        if (form == AExcept)
            continue;
        form->ForEachInBranch([&](TFormNode* n) {
            if (auto* a = dynamic_cast<TKwota2*>(n); a && a->Caption() == kSource)
                sum += a->Value();
            else if (auto* list = dynamic_cast<TFormulDataList*>(n))
                (void)list->Count();
        });
    }
    return sum;
}

// In a form: the sources of every other form of the set (reads across forms and annexes).
class TSumaInnych : public TFormNode {
    VIMO_CLASS_NAME(TSumaInnych)
    TSumaInnych(TFormNode* AParent, TFormulDataList* ASet, TFormularz* AForm, TKwota2* ATarget)
        : TFormNode(AParent), FSet(ASet), FForm(AForm), FTarget(ATarget) {}
    void DoCalculate() override { FTarget->SetValue(SourcesOf(*FSet, FForm)); }
    TFormulDataList* FSet;
    TFormularz* FForm;
    TKwota2* FTarget;
};

// In the set: the sources of all forms, written into the set and into every form's copy
// (writes across forms).
class TSumaZestawu : public TFormNode {
    VIMO_CLASS_NAME(TSumaZestawu)
    TSumaZestawu(TFormNode* AParent, TFormulDataList* ASet, TKwota2* ATarget)
        : TFormNode(AParent), FSet(ASet), FTarget(ATarget) {}
    void DoCalculate() override {
        const Amount sum = SourcesOf(*FSet, nullptr);
        FTarget->SetValue(sum);
        for (int32_t i = 0; i < FSet->Count(); ++i)
            FSet->GetItem(i)->ForEachInBranch([&](TFormNode* n) {
                if (auto* a = dynamic_cast<TKwota2*>(n); a && a->Caption() == kCopy)
                    a->SetValue(sum);
            });
    }
    TFormulDataList* FSet;
    TKwota2* FTarget;
};

// In an annex: twice an amount of its form (a link between two collectors of one form).
class TPodwojenie : public TFormNode {
    VIMO_CLASS_NAME(TPodwojenie)
    TPodwojenie(TFormNode* AParent, TKwota2* ASource, TKwota2* ATarget)
        : TFormNode(AParent), FSource(ASource), FTarget(ATarget) {}
    void DoCalculate() override { FTarget->SetValue(FSource->Value() + FSource->Value()); }
    TKwota2* FSource;
    TKwota2* FTarget;
};

// A set of forms linked every way a return's nodes are: each form has a typed source, its
// own total of the others' sources, a copy written by the set's rule, and in a list of
// annexes one annex whose source is twice the form's.
std::set<const TFormNode*> branchOf(TFormNode* ANode) {
    std::set<const TFormNode*> out;
    ANode->ForEachInBranch([&](TFormNode* n) { out.insert(n); });
    return out;
}

struct LinkedSet {
    struct Form {
        TFormularz* form = nullptr;
        TKwota2* source = nullptr;
        TKwota2* others = nullptr;
        TKwota2* copy = nullptr;
        TFormulDataList* annexes = nullptr;
        TZalacznik* annex = nullptr;
        TKwota2* annexSource = nullptr;
        // Beside the linked sections when asked for: two amounts linked only with each other.
        TKwota2* innerSource = nullptr;
        TKwota2* innerDouble = nullptr;
        int64_t typed = 0;
    };

    NodePtr<TZestawFormularzy> set =
        NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    TKwota2* total = nullptr;
    std::vector<Form> forms;

    // ADepth plain levels lie between a form or an annex and the sections holding its linked
    // nodes; AInner adds to each form, beside them, a section linked only within the form.
    explicit LinkedSet(int AForms, bool ADrain = true, int ADepth = 0, bool AInner = false) {
        auto nested = [ADepth](TFormNode* AUnder) {
            for (int level = 0; level < ADepth; ++level)
                AUnder = NewNode<TFormNode>(AUnder, true, u"Poziom");
            return AUnder;
        };
        total = NewNode<TKwota2>(set.get(), true, u"Suma");
        NewNode<TSumaZestawu>(set.get(), set.get(), total);
        for (int k = 0; k < AForms; ++k) {
            Form f;
            f.form = NewNode<TFormularz>(set.get(), true, u"Formularz");
            set->AddItem(f.form);
            if (AInner) {
                auto* inner = nested(NewNode<TFormNode>(f.form, true, u"Wewnętrzna"));
                f.innerSource = NewNode<TKwota2>(inner, true, u"Własna");
                f.innerDouble = NewNode<TKwota2>(inner, true, u"Podwojona");
                NewNode<TPodwojenie>(inner, f.innerSource, f.innerDouble);
                f.innerSource->SetValue(Amount::fromUnits(10 * (k + 1)));
            }
            auto* section = NewNode<TFormNode>(nested(f.form), true, u"Sekcja");
            f.source = NewNode<TKwota2>(section, true, std::u16string(kSource));
            f.others = NewNode<TKwota2>(section, true, u"Inne");
            f.copy = NewNode<TKwota2>(section, true, std::u16string(kCopy));
            NewNode<TSumaInnych>(section, set.get(), f.form, f.others);
            f.annexes = NewNode<TFormulDataList>(f.form, true, u"Załączniki");
            f.annex = NewNode<TZalacznik>(f.annexes, true, u"Załącznik");
            f.annexes->AddItem(f.annex);
            auto* part = NewNode<TFormNode>(nested(f.annex), true, u"Część");
            f.annexSource = NewNode<TKwota2>(part, true, std::u16string(kSource));
            NewNode<TPodwojenie>(part, f.source, f.annexSource);
            f.typed = 100 * (k + 1);
            f.source->SetValue(Amount::fromUnits(f.typed));
            forms.push_back(f);
        }
        if (ADrain)
            Drain(*set);
    }

    // What each amount must hold, worked out from the typed amounts alone.
    void ExpectValues() const {
        auto sourcesOf = [](const Form& f) {
            return f.typed * (f.annex ? 3 : 1); // the annex holds twice the form's source
        };
        int64_t all = 0;
        for (const Form& f : forms)
            all += sourcesOf(f);
        EXPECT_EQ(total->Value(), Amount::fromUnits(all));
        for (const Form& f : forms) {
            EXPECT_EQ(f.others->Value(), Amount::fromUnits(all - sourcesOf(f)));
            EXPECT_EQ(f.copy->Value(), Amount::fromUnits(all));
            if (f.annex) {
                EXPECT_EQ(f.annexSource->Value(), Amount::fromUnits(2 * f.typed));
            }
            if (f.innerSource) {
                EXPECT_EQ(f.innerDouble->Value(), f.innerSource->Value() + f.innerSource->Value());
            }
        }
    }

    // Every node that stays, with its link lists and the changed-node queues of its
    // collectors and context, holds no node of AGone (compared by address only).
    void ExpectNoneHeld(const std::set<const TFormNode*>& AGone) {
        auto held = [&](const auto& AList) {
            return std::any_of(AList.begin(), AList.end(),
                               [&](const TFormNode* n) { return AGone.count(n) != 0; });
        };
        EXPECT_FALSE(held(set->GlobalSettings()->UpdatedObjects()));
        set->ForEachInBranch([&](TFormNode* n) {
            ASSERT_EQ(AGone.count(n), 0u);
            for (const TCalcLinks* list :
                 {&n->ParamForCalcProviders(), &n->ParamForCalcClients(),
                  &n->ParamForCheckProviders(), &n->ParamForCheckClients(), &n->ValueProviders(),
                  &n->ValueClients(), &n->CheckProviders(), &n->CheckClients()})
                EXPECT_FALSE(held(*list))
                    << std::string(n->ClassName().begin(), n->ClassName().end());
            EXPECT_FALSE(held(n->UpdatedObjectSet()));
        });
    }

    // The annex of form AIndex goes alone; nothing that stays may hold its nodes.
    void RemoveAnnex(int AIndex) {
        Form& f = forms[static_cast<size_t>(AIndex)];
        const auto gone = branchOf(f.annex);
        ASSERT_TRUE(f.annexes->RemoveItem(f.annexes->ItemIndex(f.annex)));
        f.annex = nullptr;
        f.annexSource = nullptr;
        ExpectNoneHeld(gone);
    }

    // Form AIndex goes with whatever annex it has; nothing that stays may hold its nodes.
    void RemoveForm(int AIndex) {
        const auto gone = branchOf(forms[static_cast<size_t>(AIndex)].form);
        ASSERT_TRUE(set->RemoveItem(set->ItemIndex(forms[static_cast<size_t>(AIndex)].form)));
        forms.erase(forms.begin() + AIndex);
        ExpectNoneHeld(gone);
    }
};

// A form or an annex leaves the set while the other forms stay: the forms that stay keep no
// link to its nodes and hold none in their queues, and what they calculate afterwards is what
// a set that never had it calculates. Each step removes one form (its annex with it) or one
// annex, then an amount of the first form left is typed again.
TEST(BranchRelease, FormsAndAnnexesThatGoLeaveTheRestWhole) {
    struct Step {
        bool annexOnly;
        int index; // among the forms left
    };
    const struct {
        const char* name;
        int forms;
        std::vector<Step> steps;
    } cases[] = {
        {"the last form", 3, {{false, 2}}},
        {"the first form", 3, {{false, 0}}},
        {"a middle form, then the first", 3, {{false, 1}, {false, 0}}},
        {"an annex, then its form", 3, {{true, 1}, {false, 1}}},
        {"every annex, then every form", 2, {{true, 0}, {true, 1}, {false, 1}, {false, 0}}},
        {"the only form", 1, {{false, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedSet s(c.forms);
        s.ExpectValues();
        for (const Step& step : c.steps) {
            if (step.annexOnly)
                s.RemoveAnnex(step.index);
            else
                s.RemoveForm(step.index);
            ASSERT_FALSE(HasFatalFailure());
            Drain(*s.set);
            s.ExpectValues();
            if (!s.forms.empty()) {
                s.forms.front().typed += 7;
                s.forms.front().source->SetValue(Amount::fromUnits(s.forms.front().typed));
                Drain(*s.set);
                s.ExpectValues();
            }
        }
    }
}

// The nodes linked with the rest lie several levels down a form or an annex, beside parts
// linked only within the form (the debug build checks that every node a release passes over
// is linked only within what goes): the forms that stay hold none of the nodes that went, and
// calculate as a set that never had them, the parts within a form included.
TEST(BranchRelease, DeeplyLinkedFormsAndAnnexesGoWhole) {
    const struct {
        const char* name;
        int depth;
        bool annexFirst;
        int index;
    } cases[] = {
        {"a form linked one level down", 1, false, 1},
        {"a form linked four levels down", 4, false, 0},
        {"an annex linked four levels down, then its form", 4, true, 2},
        {"an annex linked two levels down, then its form", 2, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedSet s(3, true, c.depth, true);
        s.ExpectValues();
        if (c.annexFirst) {
            s.RemoveAnnex(c.index);
            ASSERT_FALSE(HasFatalFailure());
            Drain(*s.set);
            s.ExpectValues();
        }
        s.RemoveForm(c.index);
        ASSERT_FALSE(HasFatalFailure());
        Drain(*s.set);
        s.ExpectValues();
        for (auto& left : s.forms) {
            left.typed += 3;
            left.source->SetValue(Amount::fromUnits(left.typed));
            left.innerSource->SetValue(left.innerSource->Value() + Amount::fromUnits(1));
        }
        Drain(*s.set);
        s.ExpectValues();
    }
}

// A node linked with the rest is also read by many rules of its own form and annex (as a
// return's kind is read by hundreds of its rules): those readers go with it and are no
// partners of the release, yet every node that stays must still lose every link with what
// went, and the readers left calculate on.
TEST(BranchRelease, NodesReadWithinWhatGoesAndFromTheRest) {
    const struct {
        const char* name;
        bool annexFirst;
        int index;
    } cases[] = {
        {"a form whose sources its own rules read", false, 1},
        {"an annex whose source its own rules read, then its form", true, 0},
        {"the form read within, the last one", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedSet s(3);
        // Per form: readers of the form's source in the form and of the annex's source in the
        // annex, each writing its own amount.
        struct Reader {
            TKwota2* source;
            TKwota2* twice;
        };
        std::vector<std::vector<Reader>> readers(s.forms.size());
        for (size_t k = 0; k < s.forms.size(); ++k) {
            auto& f = s.forms[k];
            auto* inForm = NewNode<TFormNode>(f.form, true, u"Czytelnicy");
            auto* inAnnex = NewNode<TFormNode>(f.annex, true, u"Czytelnicy");
            for (int i = 0; i < 40; ++i) {
                const bool annex = i % 4 == 3;
                auto* under = annex ? inAnnex : inForm;
                auto* twice = NewNode<TKwota2>(under, true, u"Podwojona");
                TKwota2* source = annex ? f.annexSource : f.source;
                NewNode<TPodwojenie>(under, source, twice);
                readers[k].push_back({source, twice});
            }
        }
        Drain(*s.set);
        s.ExpectValues();
        auto expectReaders = [&] {
            for (const auto& list : readers)
                for (const Reader& r : list)
                    EXPECT_EQ(r.twice->Value(), r.source->Value() + r.source->Value());
        };
        expectReaders();
        if (c.annexFirst) {
            s.RemoveAnnex(c.index);
            ASSERT_FALSE(HasFatalFailure());
            std::erase_if(readers[static_cast<size_t>(c.index)], [&](const Reader& r) {
                return r.source != s.forms[static_cast<size_t>(c.index)].source;
            });
            Drain(*s.set);
            s.ExpectValues();
            expectReaders();
        }
        s.RemoveForm(c.index);
        ASSERT_FALSE(HasFatalFailure());
        readers.erase(readers.begin() + c.index);
        Drain(*s.set);
        s.ExpectValues();
        expectReaders();
        for (auto& left : s.forms) {
            left.typed += 11;
            left.source->SetValue(Amount::fromUnits(left.typed));
        }
        Drain(*s.set);
        s.ExpectValues();
        expectReaders();
    }
}

// The whole set goes with its forms linked to each other and changes still queued, in any
// state a host may leave it (the sanitizer build reaches any node freed twice or read after
// it went).
TEST(BranchRelease, TheWholeSetGoesInAnyState) {
    const struct {
        const char* name;
        bool drained;
        bool changedAfter;
        bool annexGone;
    } cases[] = {
        {"calculated and drained", true, false, false},
        {"changes queued, nothing calculated", false, false, false},
        {"changed after the calculation", true, true, false},
        {"an annex gone first", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = std::make_unique<LinkedSet>(3, c.drained);
        if (c.annexGone) {
            auto& f = s->forms[1];
            ASSERT_TRUE(f.annexes->RemoveItem(0));
        }
        if (c.changedAfter)
            s->forms[0].source->SetValue(Amount::fromUnits(5));
        EXPECT_NO_THROW(s.reset());
    }
}

} // namespace
