#include "EngineSetLib.h"

#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class SetLoading : public EngineSetTest {};

std::vector<uint16_t> calcNumbers(IDataTransferForm* form) {
    return takeWordArray(form->GetCalcNrPolList());
}

void write(IDataTransferForm* form, uint16_t number, const char16_t* text) {
    auto item = own(form->FindItem(number));
    ASSERT_TRUE(item) << number;
    item->SetAsText(Arg(text));
}

std::u16string read(IDataTransferForm* form, uint16_t number) {
    auto item = own(form->FindItem(number));
    return item ? str(item->GetAsText()) : u"<none>";
}

TEST_F(SetLoading, LoadedValuesAreCalculatedAndEachWrapperListsWhatChangedOnce) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto pito = own(pit37->GetDataTransferPITO(0, 1));
    auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
    ASSERT_TRUE(pit37 && pito && pit38);

    set->SetLoadingData(1);
    EXPECT_EQ(set->GetLoadingData(), 1);
    write(pit37.get(), 10, u"100,00");
    write(pit37.get(), 11, u"23,45");
    write(pito.get(), 10, u"5");
    set->SetLoadingData(0);
    EXPECT_EQ(set->GetLoadingData(), 0);
    set->Calculate();

    EXPECT_EQ(read(pit37.get(), 12), u"123,45");
    EXPECT_EQ(read(pito.get(), 12), u"5");
    const struct {
        const char* name;
        IDataTransferForm* form;
        std::vector<uint16_t> changed;
    } cases[] = {
        {"PIT-37", pit37.get(), {12}},
        {"PIT/O", pito.get(), {12}},
        {"PIT-38", pit38.get(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calcNumbers(c.form), c.changed);
        EXPECT_EQ(calcNumbers(c.form), std::vector<uint16_t>{});
    }
    auto sum = own(pit37->FindItem(uint16_t{12}));
    EXPECT_EQ(sum->IsResultField(), 1);

    // A later edit outside the bracket: only the changed result is listed again.
    write(pit37.get(), 11, u"0");
    set->Calculate();
    EXPECT_EQ(calcNumbers(pit37.get()), std::vector<uint16_t>{12});
    EXPECT_EQ(read(pit37.get(), 12), u"100");
    set->Calculate();
    EXPECT_EQ(calcNumbers(pit37.get()), std::vector<uint16_t>{});
}

TEST_F(SetLoading, NewKindOfSettlementEmptiesTheSetAndRebindsThePersonViews) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto pitItem = own(pit37->FindItem(uint16_t{10}));
    auto person = own(set->GetPodatnik(kogo_podatnika));
    auto oldName = own(person->GetNazwisko());
    oldName->SetAsText(Arg(u"Nowak"));
    EXPECT_EQ(str(oldName->GetAsText()), u"Nowak");

    set->SetRodzajRozliczenia(rrPodatnika); // same kind: nothing happens
    EXPECT_EQ(set->FormCount(), 1);
    EXPECT_EQ(own(set->GetPITSkala(kogo_podatnika, 0, rp_Default)).get(), pit37.get());

    set->SetRodzajRozliczenia(rrMalzonkowOsobno);
    EXPECT_EQ(set->GetRodzajRozliczenia(), rrMalzonkowOsobno);
    EXPECT_EQ(set->FormCount(), 0);
    EXPECT_FALSE(own(set->GetPITSkala(kogo_podatnika, 0, rp_Default)));

    // Objects the host kept from the old form set answer, but reach nothing any more.
    pitItem->SetAsText(Arg(u"7"));
    EXPECT_EQ(str(pitItem->GetAsText()), u"");
    oldName->SetAsText(Arg(u"Stary"));
    EXPECT_EQ(str(oldName->GetAsText()), u"");
    EXPECT_EQ(pit37->ItemCount(), 4);

    // The view itself is bound to the new persons.
    auto samePerson = own(set->GetPodatnik(kogo_podatnika));
    EXPECT_EQ(samePerson.get(), person.get());
    auto name = own(samePerson->GetNazwisko());
    EXPECT_EQ(str(name->GetAsText()), u"");
    name->SetAsText(Arg(u"Kowalski"));
    EXPECT_EQ(str(own(person->GetNazwisko())->GetAsText()), u"Kowalski");
    auto spouse = own(set->GetPodatnik(kogo_malzonka));
    EXPECT_EQ(str(own(spouse->GetNazwisko())->GetAsText()), u"");
    auto office = own(samePerson->GetUrzadSkarbowy());
    office->SetAsText(Arg(u"Urząd Skarbowy Kraków-Krowodrza"));
    EXPECT_EQ(str(office->GetAsText()), u"Urząd Skarbowy Kraków-Krowodrza");

    // And new returns can be made in the new form set.
    EXPECT_TRUE(own(set->GetPITSkala(kogo_malzonka, 1, rp_PIT36)));
}

TEST_F(SetLoading, PersonViewHasItsTwentyNineTypedItems) {
    auto set = engine().newSet(rrPodatnika);
    // A spouse view exists in every set.
    for (TKogoDanePIT who : {kogo_podatnika, kogo_malzonka}) {
        SCOPED_TRACE(int(who));
        auto p = own(set->GetPodatnik(who));
        ASSERT_TRUE(p);
        EXPECT_TRUE(answers(p.get(), IID_IPodatnik));
        auto first = own(p->GetNrIdent());
        auto second = own(p->GetNrIdent());
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(own(p->GetDataUrodzenia())->DataType(), dtt_DateTime);
        EXPECT_EQ(own(p->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków())->DataType(),
                  dtt_Bool);
        auto zus = own(p->GetRazemKwSkladekZUSPITWejsc());
        EXPECT_EQ(zus->DataType(), dtt_Currency);
        zus->SetAsCurr(1234500);
        EXPECT_EQ(zus->GetAsCurr(), 1234500);
        EXPECT_EQ(own(p->GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto())->DataType(), dtt_Bool);
        EXPECT_EQ(own(p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L())->DataType(),
                  dtt_Currency);
    }
    auto pod = own(set->GetPodatnik(kogo_podatnika));
    auto mal = own(set->GetPodatnik(kogo_malzonka));
    own(pod->GetImie())->SetAsText(Arg(u"Jan"));
    EXPECT_EQ(str(own(mal->GetImie())->GetAsText()), u"");
}

TEST_F(SetLoading, CalculateWithoutReturnsAndDeepEmpty) {
    auto set = engine().newSet(rrPodatnika);
    set->Calculate();
    EXPECT_EQ(set->ErrorCount(), 0);
    EXPECT_FALSE(own(set->GetError(0)));
    EXPECT_FALSE(own(set->GetError(-1)));
    auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
    write(pit38.get(), 10, u"10");
    set->DeepEmpty();
    EXPECT_EQ(read(pit38.get(), 10), u"");
    EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);
}

} // namespace
