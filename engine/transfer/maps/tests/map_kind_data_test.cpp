// What a field map gives once for its kind of form: the position numbers listed from its rows
// alone, and the symbol and analytic keys that the later forms of one shape share.

#include "MappedForm.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitbr/PITBR.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitds/PITDS.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/sser/SSEA.h"
#include "engine/forms/sser/SSER.h"
#include "engine/transfer/AnalyticPaths.h"
#include "platform/TextCodec.h"

#include <map>
#include <memory>
#include <vector>

namespace vimo::transfer::maps::test {
namespace {

std::string ToUtf8(std::u16string_view s) {
    return utf16ToUtf8(s);
}

using PathTexts = std::map<std::u16string, std::u16string>;

// Path to number text as the listing keeps them: the first line of a path.
PathTexts fromRows(const FieldMap& map) {
    PathTexts r;
    for (const PathNumber& line : PathNumbersOf(map))
        r.try_emplace(line.path, line.text);
    return r;
}

PathTexts fromItems(TDataTransferForm& form) {
    PathTexts r;
    for (int32_t i = 0; i < form.itemCount(); ++i) {
        TDataTransferItem* item = form.getItem(i);
        if (!item->getAnalytic().empty())
            r.try_emplace(item->getAnalytic(), AnalyticNumberText(*item));
    }
    return r;
}

// Every path an item answers gets the item's number text from the rows; with every row's field
// on the form, the rows list no other path.
void expectSameNumbers(const FieldMap& map, TDataTransferForm& form, bool everyRowFound) {
    const PathTexts rows = fromRows(map);
    const PathTexts items = fromItems(form);
    for (const auto& [path, text] : items) {
        auto it = rows.find(path);
        ASSERT_NE(it, rows.end()) << ToUtf8(path);
        EXPECT_EQ(it->second, text) << ToUtf8(path);
    }
    if (everyRowFound) {
        EXPECT_EQ(rows.size(), items.size());
    }
}

struct MapKindData : ::testing::Test {
    NodePtr<TZestawFormularzy> calcSet = NewRoot<TZestawFormularzy>(rroPodatnika);
};

TEST_F(MapKindData, InformationReturnsListTheNumbersOfTheirItemsFromTheRows) {
    struct Case {
        const char* name;
        const FieldMap& (*map)();
        TFormularz* form;
    };
    const Case cases[] = {
        {"PIT-11", PIT11FieldMap, calcSet->AddForm<TPIT11>(kdPod)},
        {"PIT-R", PITRFieldMap, calcSet->AddForm<TPITR>(kdPod)},
        {"PIT-40A/11A", PIT40A11AFieldMap, calcSet->AddForm<TPIT40A11A>(kdPod)},
        {"PIT-8C", PIT8CFieldMap, calcSet->AddForm<TPIT8C>(kdPod)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MappedForm m(c.form);
        m.registerWith([&](TDataTransferForm& f) { RunFieldMap(c.map(), *c.form, f, {}); });
        expectSameNumbers(c.map(), *m.form, true);
    }
}

TEST(MapKindDataScale, ScaleReturnsListTheNumbersOfTheirItemsFromTheRows) {
    // The rows of sections the return does not hold yet are listed all the same.
    for (const bool pit37 : {true, false}) {
        SCOPED_TRACE(pit37 ? "PIT-37" : "PIT-36");
        pitskala_test::TestSet calc = pitskala_test::NewSet(pitskala_test::Rodzaj::Osobno);
        TPITSkala* pit = calc.AddPITSkala(kdPod);
        if (pit37)
            pitskala_test::SetPIT37(pit);
        MappedForm m(pit);
        m.registerWith([&](TDataTransferForm& f) { EXPECT_TRUE(RegisterFormItemsOf(*pit, f)); });
        expectSameNumbers(pit37 ? PIT37FieldMap() : PIT36FieldMap(), *m.form, false);
    }
}

TEST(MapKindDataAnnexes, AnnexesListTheNumbersOfTheirItemsFromTheRows) {
    // Numbered subfields with user symbols of their own (SSE-R family) and duplicates (PIT/B)
    // are listed as the items show them.
    pitskala_test::TestSet calc = pitskala_test::NewSet(pitskala_test::Rodzaj::Razem);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    TSSER* sser = pit->SSERy->SSERyOsoby(kdPod)->AddSSER();
    struct Case {
        FormKind kind;
        TFormularz* annex;
    };
    const Case cases[] = {
        {FormKind::PITB, pit->VimoB->GetVimoB(kdPod)->AddPITB()},
        {FormKind::PITD, pit->VimoD->AddPITD()},
        {FormKind::PIT2K, pit->Vimo2K->AddPIT2K()},
        {FormKind::ORDZU, pit->ORDZUy->AddORDZU()},
        {FormKind::SSER, sser},
        {FormKind::SSERA, sser->SSERAy->AddSSERA()},
        {FormKind::SSEA, sser->SSEAy->AddSSEA()},
        {FormKind::PITZG, pit->VimoZG->GetVimoZG(kdPod)->AddPITZG()},
        {FormKind::PITDS, pit->VimoDS->GetVimoDS(kdPod)->AddPITDS()},
        {FormKind::PITBR, pit->VimoBR->GetVimoBR(kdPod)->AddPITBR()},
    };
    for (const Case& c : cases) {
        const FieldMap* map = OwnFieldMapOf(c.kind);
        ASSERT_NE(map, nullptr);
        SCOPED_TRACE(ToUtf8(map->name));
        ASSERT_NE(c.annex, nullptr);
        EXPECT_TRUE(HasOwnFieldMap(c.kind));
        MappedForm m(c.annex);
        m.registerWith([&](TDataTransferForm& f) {
            EXPECT_TRUE(RegisterFormItemsOf(*c.annex, f, MissingFields::Fail));
        });
        expectSameNumbers(*map, *m.form, true);
    }
    const PathTexts sser6 = fromRows(SSERFieldMap());
    EXPECT_EQ(
        sser6.at(u"SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
        u"6a nazwisko");
    const PathTexts pitb = fromRows(PITBFieldMap());
    EXPECT_EQ(pitb.at(u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.PITB_"
                      u"ppZagrKraj_koszty.Tekst"),
              u"11c");
    const PathTexts pitbr = fromRows(PITBRFieldMap());
    EXPECT_EQ(pitbr.at(u"PITBR.PITBR_KwKosztKwalifikPodlegOdlicz.Kwota"), u"17");
    EXPECT_EQ(pitbr.at(u"PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG.Kwota"), u"18");
}

int32_t positionOf(TDataTransferForm& form, TDataTransferItem* item) {
    for (int32_t i = 0; i < form.itemCount(); ++i)
        if (form.getItem(i) == item)
            return i;
    return -1;
}

// Every key of the first form (symbols, aliases, analytic paths, a subfield's path under its
// entry's) answers, on the other form, the item at the same position.
void expectSameKeys(TDataTransferForm& first, TDataTransferForm& other) {
    ASSERT_EQ(first.itemCount(), other.itemCount());
    auto same = [&](TDataTransferItem* a, TDataTransferItem* b, std::u16string_view key) {
        ASSERT_NE(a, nullptr) << ToUtf8(key);
        ASSERT_NE(b, nullptr) << ToUtf8(key);
        EXPECT_EQ(positionOf(first, a), positionOf(other, b)) << ToUtf8(key);
    };
    for (int32_t i = 0; i < first.itemCount(); ++i) {
        TDataTransferItem* item = first.getItem(i);
        EXPECT_EQ(item->Symbol(), other.getItem(i)->Symbol());
        same(first.findItem(item->Symbol()), other.findItem(item->Symbol()), item->Symbol());
        // Without regard to letter case.
        const std::u16string lower = toLowerPl(item->Symbol());
        same(first.findItem(lower), other.findItem(lower), lower);
        for (int32_t k = 0; k < item->aliasCount(); ++k)
            same(first.findItem(item->getAlias(k)), other.findItem(item->getAlias(k)),
                 item->getAlias(k));
        const std::u16string& path = item->getAnalytic();
        same(first.findItemByAnalytic(path), other.findItemByAnalytic(path), path);
        if (TDataTransferItem* parent = item->ParentItem()) {
            const std::u16string key = parent->getAnalytic() + u"/" + path;
            same(first.findItemByAnalytic(key), other.findItemByAnalytic(key), key);
        }
    }
}

// The library-wide list answers every path a kind's rows list with the text of its first line,
// whatever the letter case it is asked in, and a path that differs from a listed one in a single
// character inside (same length, same kind) gets nothing.
TEST(MapKindDataNumberList, AnswersEveryListedPathOfAKindInAnyCase) {
    AnalyticNumberList& list = AnalyticNumberList::instance();
    for (int k = 0; k < kFormKindCount; ++k) {
        const auto kind = static_cast<FormKind>(k);
        const FieldMap* map = OwnFieldMapOf(kind);
        if (!map || !KindInEngineYear(kind))
            continue;
        SCOPED_TRACE(ToUtf8(map->name));
        std::map<std::u16string, std::u16string> first;
        for (const PathNumber& line : PathNumbersOf(*map))
            first.try_emplace(toUpperPl(line.path), line.text);
        for (const PathNumber& line : PathNumbersOf(*map)) {
            if (KindOfAnalyticPath(line.path) != kind)
                continue;
            const std::u16string& expected = first.at(toUpperPl(line.path));
            EXPECT_EQ(list.numberOf(line.path), expected) << ToUtf8(line.path);
            EXPECT_EQ(list.numberOf(toUpperPl(line.path)), expected) << ToUtf8(line.path);
            EXPECT_EQ(list.numberOf(toLowerPl(line.path)), expected) << ToUtf8(line.path);
            std::u16string nearMiss = line.path;
            nearMiss[nearMiss.size() / 2 + 1] = u'#';
            EXPECT_EQ(list.numberOf(nearMiss), u"") << ToUtf8(nearMiss);
        }
    }
}

TEST_F(MapKindData, LaterFormsOfOneShapeAnswerEveryKeyAsTheFirst) {
    // The first form of a shape learns where the fields are, the second gives its keys, the
    // later ones share them.
    std::vector<std::unique_ptr<MappedForm>> forms;
    for (int i = 0; i < 4; ++i) {
        auto* pit11 = calcSet->AddForm<TPIT11>(kdPod);
        forms.push_back(std::make_unique<MappedForm>(pit11));
        forms.back()->registerWith(
            [&](TDataTransferForm& f) { RunFieldMap(PIT11FieldMap(), *pit11, f, {}); });
    }
    for (size_t i = 1; i < forms.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameKeys(*forms[0]->form, *forms[i]->form);
    }
    // Each form's keys answer its own items.
    EXPECT_NE(forms[3]->item(29), forms[2]->item(29));
    EXPECT_EQ(forms[3]->item(29)->MainForm(), forms[3]->form);
}

TEST_F(MapKindData, AFormSharingKeysTakesNewItemsAndRejectsTheKeysItHolds) {
    std::vector<std::unique_ptr<MappedForm>> forms;
    for (int i = 0; i < 3; ++i) {
        auto* pitr = calcSet->AddForm<TPITR>(kdPod);
        forms.push_back(std::make_unique<MappedForm>(pitr));
        forms.back()->registerWith(
            [&](TDataTransferForm& f) { RunFieldMap(PITRFieldMap(), *pitr, f, {}); });
    }
    TDataTransferForm& f = *forms[2]->form;
    const int32_t count = f.itemCount();
    TDataTransferItem* added = f.add(u"Dodatek", dtt_Text, u"PITR.Dodatek.Tekst");
    EXPECT_EQ(f.findItem(u"DODATEK"), added);
    EXPECT_EQ(f.findItemByAnalytic(u"pitr.dodatek.tekst"), added);
    EXPECT_EQ(f.itemCount(), count + 1);
    // A symbol or path a shared key holds is a duplicate, and the key keeps its item.
    TDataTransferItem* first = f.getItem(0);
    EXPECT_THROW(f.add(first->Symbol(), dtt_Text, u"PITR.Inny.Tekst"), AssertionFailure);
    EXPECT_EQ(f.findItem(first->Symbol()), first);
    EXPECT_THROW(f.AA(u"Dodatek", first), PolishError);
    EXPECT_EQ(f.findItem(u"Dodatek"), added);
    f.AA(u"DrugiDodatek", added);
    EXPECT_EQ(f.findItem(u"drugidodatek"), added);
}

} // namespace
} // namespace vimo::transfer::maps::test
