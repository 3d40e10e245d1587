// Nodes whose class calculates nothing of its own (input fields, fields a rule writes): the
// drain takes such a node's round of the calculation pass as its state alone while it has no
// writer, and its steps without its empty rule otherwise. The same fields of a class with a rule
// of its own (an empty one) take the plain path. Both trees are driven through the same events
// and must agree on every value, state, message and drained node; and a return typed in any
// order must end as one typed at once.

#include "test_tree.h"

#include "engine/core/FormNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using namespace vimo;
using namespace vimo::test;

namespace {

// The same field with a rule of its own that does nothing: the drain calculates it the plain
// way, every step of its round.
template <class Base> class TZWlasnaRegula : public Base {
public:
    using Base::Base;
    void DoCalculate() override {}
};

class TDoTysiaca : public TKwota2 {
    VIMO_CLASS_NAME(TDoTysiaca)
    using TKwota2::TKwota2;
    Amount MaxInclusive() const override { return zl(1000); }
};

// The nodes a class leaves to the base decide the drain's path: an override it cannot see (not
// public) must count as a rule of its own, or the rule would never run.
class TRegulaChroniona : public TKwota2 {
    VIMO_CLASS_NAME(TRegulaChroniona)
    using TKwota2::TKwota2;

protected:
    void DoCalculate() override { SetValue(zl(7)); }
};
class TPochodnaChronionej : public TRegulaChroniona {
    VIMO_CLASS_NAME(TPochodnaChronionej)
    using TRegulaChroniona::TRegulaChroniona;
};
class TPoObliczeniu : public TKwota2 {
    VIMO_CLASS_NAME(TPoObliczeniu)
    using TKwota2::TKwota2;

private:
    void AfterCalculate() override {}
};
static_assert(node_class_detail::KeepsBaseCalculation<TKwota2>);
static_assert(node_class_detail::KeepsBaseCalculation<TKwota2Nieujemna>);
static_assert(node_class_detail::KeepsBaseCalculation<TDoTysiaca>);
static_assert(!node_class_detail::KeepsBaseCalculation<TZWlasnaRegula<TKwota2>>);
static_assert(!node_class_detail::KeepsBaseCalculation<TRegulaChroniona>);
static_assert(!node_class_detail::KeepsBaseCalculation<TPochodnaChronionej>);
static_assert(!node_class_detail::KeepsBaseCalculation<TPoObliczeniu>);
static_assert(!node_class_detail::KeepsBaseCalculation<TSumaRegula>);

// A field computed from another (a reader of a written field).
class TPodwojenie : public TKwota2 {
    VIMO_CLASS_NAME(TPodwojenie)
    TPodwojenie(TFormNode* AParent, TKwota2* AZrodlo)
        : TKwota2(AParent, true, u"Podwojenie"), FZrodlo(AZrodlo) {}
    void DoCalculate() override { SetValue(FZrodlo->Value() + FZrodlo->Value()); }

private:
    TKwota2* FZrodlo;
};

struct TPolaPisane {
    TKwota2* A = nullptr;
    TKwota2* B = nullptr;
    TKwota2* Suma = nullptr;
    TKwota2Nieujemna* Roznica = nullptr;
    TKwota2* Warunkowa = nullptr;
    TKwota2* Pusta = nullptr;
    TKwota2* Wspolna = nullptr;
    TKwota2* Ograniczona = nullptr;
};

// One rule writing six fields: some always, one only while A is positive, one emptied while B is
// nothing; in the check pass it reports on the sum.
class TPiszacaRegula : public TFormNode {
    VIMO_CLASS_NAME(TPiszacaRegula)
    TPiszacaRegula(TFormNode* AParent, TPolaPisane APola) : TFormNode(AParent), F(APola) {}
    void DoCalculate() override {
        const std::optional<Amount> a = F.A->NullableValue();
        const std::optional<Amount> b = F.B->NullableValue();
        F.Suma->SetNullableValue(a && b ? std::optional<Amount>(*a + *b) : (a ? a : b));
        F.Roznica->SetValue(a.value_or(Amount()) - b.value_or(Amount()));
        if (a && *a > Amount())
            F.Warunkowa->SetValue(*a);
        if (!b || *b == Amount())
            F.Pusta->SetEmpty(true);
        else
            F.Pusta->SetValue(*b + *b);
        F.Wspolna->SetValue(a.value_or(Amount()));
        F.Ograniczona->SetValue(a.value_or(Amount()) + a.value_or(Amount()));
        if (!GlobalSettings()->Calculation() && F.Suma->Value() > zl(1000))
            F.Suma->AddErr(errMid, TUserMsg{u"Suma przekracza 1000 zł.", {}});
    }

private:
    TPolaPisane F;
};

// A second writer of one of the fields.
class TDrugaRegula : public TFormNode {
    VIMO_CLASS_NAME(TDrugaRegula)
    TDrugaRegula(TFormNode* AParent, TKwota2* AB, TKwota2* ACel)
        : TFormNode(AParent), FB(AB), FCel(ACel) {}
    void DoCalculate() override {
        if (auto b = FB->NullableValue(); b && *b > zl(50))
            FCel->SetValue(*b);
    }

private:
    TKwota2* FB;
    TKwota2* FCel;
};

template <bool WlasnaRegula> class TFormularzPisany : public TFormularz {
    VIMO_CLASS_NAME(TFormularzPisany)
    using TFormularz::TFormularz;

    template <class T> using Pole = std::conditional_t<WlasnaRegula, TZWlasnaRegula<T>, T>;

    TPolaPisane P;
    TPodwojenie* Podwojenie = nullptr;

    void InitializeChilds() override {
        P.A = CreateChild<Pole<TKwota2>>(true, u"A");
        P.B = CreateChild<Pole<TKwota2>>(true, u"B");
        P.Suma = CreateChild<Pole<TKwota2>>(true, u"Suma");
        P.Roznica = CreateChild<Pole<TKwota2Nieujemna>>(true, u"Roznica");
        P.Warunkowa = CreateChild<Pole<TKwota2>>(true, u"Warunkowa");
        P.Pusta = CreateChild<Pole<TKwota2>>(true, u"Pusta");
        P.Wspolna = CreateChild<Pole<TKwota2>>(true, u"Wspolna");
        P.Ograniczona = CreateChild<Pole<TDoTysiaca>>(true, u"Ograniczona");
        Podwojenie = CreateChild<TPodwojenie>(P.Suma);
        CreateChild<TPiszacaRegula>(P);
        CreateChild<TDrugaRegula>(P.B, P.Wspolna);
    }
};

struct TStanWezla {
    std::u16string Klasa, Wartosc;
    uint16_t Stany = 0;
    bool KrotkaBlokada = false, Niezgodna = false, ZlyFormat = false;
    int KtoZapisal = -1;
    bool Wynikowe = false, Poczatkowe = false;
    std::vector<std::pair<std::u16string, int>> Komunikaty;
    bool operator==(const TStanWezla&) const = default;
};

std::vector<TStanWezla> Migawka(TFormNode& ARoot) {
    std::vector<TStanWezla> out;
    ARoot.ForEachInBranch([&out](TFormNode* n) {
        TStanWezla s;
        s.Klasa = std::u16string(n->ClassName());
        s.Stany = n->States().Bits();
        s.KrotkaBlokada = n->ShortLock();
        s.Niezgodna = n->ToRecalculate();
        s.ZlyFormat = n->BadFormat();
        if (auto* pole = NodeCast<TPoleFormularza>(n)) {
            s.Wartosc = pole->StoredValueText();
            s.KtoZapisal = static_cast<int>(pole->LastUpdateBy());
            s.Wynikowe = pole->IsResultField();
            s.Poczatkowe = pole->IsInitialValue();
        }
        for (int32_t i = 0; i < n->ErrorCount(); ++i) {
            TError* e = n->Errors().GetError(i);
            s.Komunikaty.emplace_back(e->Text(), static_cast<int>(e->Weight()));
        }
        out.push_back(std::move(s));
    });
    return out;
}

// Where two snapshots of trees of the same shape first differ, for a failure's message.
std::string PierwszaRoznica(const std::vector<TStanWezla>& A, const std::vector<TStanWezla>& B) {
    auto tekst = [](const std::u16string& t) { return std::string(t.begin(), t.end()); };
    for (size_t i = 0; i < std::min(A.size(), B.size()); ++i) {
        if (A[i] == B[i])
            continue;
        std::string out = "node " + std::to_string(i) + " " + tekst(A[i].Klasa) + ": value '" +
                          tekst(A[i].Wartosc) + "'/'" + tekst(B[i].Wartosc) + "', states " +
                          std::to_string(A[i].Stany) + "/" + std::to_string(B[i].Stany) +
                          ", written by " + std::to_string(A[i].KtoZapisal) + "/" +
                          std::to_string(B[i].KtoZapisal) + ", messages " +
                          std::to_string(A[i].Komunikaty.size()) + "/" +
                          std::to_string(B[i].Komunikaty.size());
        return out;
    }
    return A.size() == B.size() ? "" : "node counts differ";
}

// The drained nodes by their place in the tree.
std::vector<int> Oproznij(TFormNode& ARoot) {
    std::unordered_map<const TFormNode*, int> miejsce;
    ARoot.ForEachInBranch(
        [&miejsce](TFormNode* n) { miejsce.emplace(n, static_cast<int>(miejsce.size())); });
    std::vector<int> out;
    for (TFormNode* n : Drain(ARoot))
        out.push_back(miejsce.count(n) ? miejsce[n] : -1);
    return out;
}

// One event of a host or a user, applied to a tree by its number and a value.
template <bool W> void Zdarzenie(TFormularzPisany<W>& F, int ARodzaj, int64_t AWartosc) {
    TPolaPisane& P = F.P;
    TKwota2* pisane[] = {P.Suma, P.Roznica, P.Warunkowa, P.Pusta, P.Wspolna, P.Ograniczona};
    TKwota2* pole = pisane[static_cast<size_t>(AWartosc) % std::size(pisane)];
    switch (ARodzaj) {
    case 0:
        P.A->SetValue(zl(AWartosc - 300));
        break;
    case 1:
        P.B->SetValue(zl(AWartosc));
        break;
    case 2:
        (AWartosc % 2 ? P.A : P.B)->SetEmpty(true);
        break;
    case 3: // the user types over a computed field
        pole->SetValue(zl(AWartosc + 1));
        break;
    case 4:
        pole->ResetValue();
        break;
    case 5:
        pole->SetCalcLockByUser(!pole->CalcLockByUser());
        break;
    case 6:
        pole->SetEnabled(!pole->States().Contains(s_Enabled));
        break;
    case 7:
        F.SetCheckAllErrors(!F.CheckAllErrors());
        break;
    case 8:
        F.SetCalcEnabled(!F.CalcEnabled());
        break;
    case 9: // a host reads a computed value between drains
        (void)F.Podwojenie->Value();
        break;
    case 10:
        pole->SetRequired(!pole->States().Contains(s_Required));
        break;
    case 11: // typed, and a value read, while the form is being set up
        F.SetInitializing(true);
        P.A->SetValue(zl(AWartosc));
        (void)F.Podwojenie->Value();
        F.SetInitializing(false);
        break;
    case 12:
        pole->SetAsText(u"x1");
        break;
    default:
        break;
    }
}

constexpr int kRodzajeZdarzen = 13;

TEST(WrittenFieldsTest, EveryOrderOfEventsEndsAsOnThePlainPath) {
    std::mt19937 los(20161231);
    for (int seria = 0; seria < 150; ++seria) {
        auto pominiety = NewRoot<TFormularzPisany<false>>(true, u"Test");
        auto zwykly = NewRoot<TFormularzPisany<true>>(true, u"Test");
        ASSERT_EQ(Oproznij(*pominiety), Oproznij(*zwykly));
        ASSERT_EQ(Migawka(*pominiety), Migawka(*zwykly));
        for (int krok = 0; krok < 16; ++krok) {
            const int rodzaj = static_cast<int>(los() % kRodzajeZdarzen);
            const int64_t wartosc = static_cast<int64_t>(los() % 900);
            Zdarzenie(*pominiety, rodzaj, wartosc);
            Zdarzenie(*zwykly, rodzaj, wartosc);
            // Now and then events pile up before the host drains.
            if (los() % 4 == 0)
                continue;
            ASSERT_EQ(Oproznij(*pominiety), Oproznij(*zwykly))
                << "seria " << seria << ", krok " << krok << ", zdarzenie " << rodzaj;
            const auto a = Migawka(*pominiety), b = Migawka(*zwykly);
            ASSERT_EQ(a, b) << "seria " << seria << ", krok " << krok << ", zdarzenie " << rodzaj
                            << ": " << PierwszaRoznica(a, b);
        }
    }
}

TEST(WrittenFieldsTest, InputsTypedInAnyOrderEndAsTypedAtOnce) {
    std::mt19937 los(2016);
    for (int seria = 0; seria < 100; ++seria) {
        // The final inputs: A and B, either may stay empty.
        const int64_t a = static_cast<int64_t>(los() % 1400) - 300;
        const int64_t b = static_cast<int64_t>(los() % 120);
        const bool bezA = los() % 5 == 0, bezB = los() % 5 == 0;
        // The input typed last holds the short lock: both trees end on the same one.
        const bool najpierwA = los() % 2 == 0;
        auto wpisz = [&](TFormularzPisany<false>& F, bool AToA) {
            TKwota2* pole = AToA ? F.P.A : F.P.B;
            // An input left empty is emptied by the user in both trees.
            if (AToA ? bezA : bezB)
                pole->SetEmpty(true);
            else
                pole->SetValue(zl(AToA ? a : b));
        };
        auto odRazu = NewRoot<TFormularzPisany<false>>(true, u"Test");
        Drain(*odRazu);
        odRazu->SetCheckAllErrors(true);
        wpisz(*odRazu, najpierwA);
        wpisz(*odRazu, !najpierwA);
        Drain(*odRazu);

        auto poKolei = NewRoot<TFormularzPisany<false>>(true, u"Test");
        Drain(*poKolei);
        poKolei->SetCheckAllErrors(true);
        const int krokow = 2 + static_cast<int>(los() % 10);
        for (int krok = 0; krok < krokow; ++krok) {
            TKwota2* pole = los() % 2 ? poKolei->P.A : poKolei->P.B;
            if (los() % 3 == 0)
                pole->SetEmpty(true);
            else
                pole->SetValue(zl(static_cast<int64_t>(los() % 1400) - 300));
            if (los() % 2)
                Drain(*poKolei);
        }
        // The last inputs in the same order.
        for (bool toA : {najpierwA, !najpierwA}) {
            wpisz(*poKolei, toA);
            if (los() % 2)
                Drain(*poKolei);
        }
        Drain(*poKolei);
        // Who wrote the inputs last is the same; the whole tree must match.
        auto poKoleiStan = Migawka(*poKolei), odRazuStan = Migawka(*odRazu);
        // The field its rule writes only while A is positive keeps what an earlier input left.
        size_t warunkowa = 0, miejsce = 0;
        odRazu->ForEachInBranch([&](TFormNode* n) {
            if (n == odRazu->P.Warunkowa)
                warunkowa = miejsce;
            ++miejsce;
        });
        ASSERT_GT(warunkowa, 0u);
        poKoleiStan.erase(poKoleiStan.begin() + warunkowa);
        odRazuStan.erase(odRazuStan.begin() + warunkowa);
        ASSERT_EQ(poKoleiStan, odRazuStan)
            << "seria " << seria << ": " << PierwszaRoznica(poKoleiStan, odRazuStan);
    }
}

// A field that a rule writes and that has no rule of its own still takes the checks of its kind
// (required, range) and the messages its writer raises on it, and an input its checks of
// format and required, on both paths.
template <bool W> std::vector<TStanWezla> KomunikatyPolaPisanego(int APrzypadek) {
    auto f = NewRoot<TFormularzPisany<W>>(true, u"Test");
    Drain(*f);
    f->SetCheckAllErrors(true);
    TPolaPisane& P = f->P;
    switch (APrzypadek) {
    case 0: // required and left empty by its writer
        P.Pusta->SetRequired(true);
        P.B->SetEmpty(true);
        break;
    case 1: // out of its range
        P.A->SetValue(zl(700));
        break;
    case 2: // the writer's own message
        P.A->SetValue(zl(900));
        P.B->SetValue(zl(200));
        break;
    case 3: // an input badly typed
        P.A->SetAsText(u"12x");
        break;
    case 4: // typed over the writer's value
        P.A->SetValue(zl(5));
        Drain(*f);
        P.Roznica->SetValue(zl(77));
        break;
    case 5: // an input required and left empty
        P.B->SetRequired(true);
        break;
    default:
        break;
    }
    Drain(*f);
    return Migawka(*f);
}

TEST(WrittenFieldsTest, AWrittenFieldWithoutARuleKeepsItsChecks) {
    struct TPrzypadek {
        int Numer;
        const char16_t* Pole;
        const char16_t* Poczatek;
    };
    const TPrzypadek przypadki[] = {
        {0, u"Pusta", u""},
        {1, u"Ograniczona", u"Kwota nie może być większa od "},
        {2, u"Suma", u"Suma przekracza 1000 zł."},
        {3, u"A", u"Niepoprawny format danych."},
        {4, u"Roznica", u"W poz. <poz_TKwota2Nieujemna_id"},
        {5, u"B", u""},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Numer);
        const std::vector<TStanWezla> pominiety = KomunikatyPolaPisanego<false>(p.Numer);
        EXPECT_EQ(pominiety, KomunikatyPolaPisanego<true>(p.Numer));
        // The field named holds a message starting as expected.
        auto f = NewRoot<TFormularzPisany<false>>(true, u"Test");
        int miejsce = -1, i = 0;
        f->ForEachInBranch([&](TFormNode* n) {
            if (n->Caption() == p.Pole)
                miejsce = i;
            ++i;
        });
        ASSERT_GE(miejsce, 0);
        const auto& komunikaty = pominiety[static_cast<size_t>(miejsce)].Komunikaty;
        ASSERT_FALSE(komunikaty.empty());
        EXPECT_EQ(komunikaty.front().first.rfind(p.Poczatek, 0), 0u)
            << std::string(komunikaty.front().first.begin(), komunikaty.front().first.end());
    }
}

} // namespace
