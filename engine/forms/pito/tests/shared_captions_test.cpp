// The captions every PIT/O gives a node at its place are built once per person and shared by
// the nodes: each column's expenses, donations and deductions name the column's own person in
// every annex, the first of the process or a later one, and a caption given to a node later is
// its own and leaves the shared one to the other nodes.
#include "pito_fixture.h"

#include "engine/core/RuleHelpers.h"
#include "engine/forms/pito/PitoRehabilitation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// The captions of the nodes of one column that name a person.
std::vector<std::u16string> PersonCaptions(TOdliczeniaOdDochodu* AColumn) {
    std::vector<std::u16string> out;
    for (TPITO_OdliczenieOdDochodu* d : AColumn->Odliczenia)
        out.push_back(d->KwotaX()->Caption());
    auto* rehabilitation = AColumn->Rehabilitacyjne->Kwota();
    for (auto* leki : rehabilitation->Leki)
        out.push_back(leki->Caption());
    out.push_back(rehabilitation->PiesAsystujacy->Caption());
    out.push_back(rehabilitation->OdliczeniaRehabilitacyjneBezLimitu->Caption());
    return out;
}

bool Names(std::u16string_view ACaption, std::u16string_view AWord) {
    return ACaption.find(AWord) != std::u16string_view::npos;
}

TEST(SharedCaptions, EachColumnNamesItsOwnPersonInEveryAnnex) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    z.run();
    const std::u16string_view own[] = {PersonWord(true), PersonWord(false)};
    for (TPITO* annex : {z.annex, second})
        for (int32_t column : {1, 2}) {
            const std::u16string_view word = own[column - 1];
            const std::u16string_view other = own[2 - column];
            const auto captions = PersonCaptions(z.col(column, annex));
            ASSERT_FALSE(captions.empty());
            for (const std::u16string& caption : captions) {
                EXPECT_TRUE(Names(caption, word)) << column;
                EXPECT_FALSE(Names(caption, other)) << column;
            }
            // The amounts given in each block of recipients name the column's person as well.
            for (auto* block : annex->Obdarowani) {
                auto* both = block->KwotaDarowiznyMalzonkow;
                auto* amounts = (column == 1 ? both->Kolumna1 : both->Kolumna2)->KwotaDarowizny;
                for (int32_t kind = 0; kind < 4; ++kind) {
                    const std::u16string caption = amounts->Rodzaj(kind)->Caption();
                    EXPECT_TRUE(Names(caption, column == 1 ? u"podatnika" : u"małżonka"))
                        << column << " " << kind;
                }
            }
        }
    // A later annex shows the first one's captions, node for node.
    EXPECT_EQ(PersonCaptions(z.col(1)), PersonCaptions(z.col(1, second)));
    EXPECT_EQ(PersonCaptions(z.col(2)), PersonCaptions(z.col(2, second)));
}

TEST(SharedCaptions, ACaptionSetLaterIsTheNodesOwnAlone) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    auto* mine = z.col(1)->Rehabilitacyjne->Kwota()->Leki[0];
    auto* theirs = z.col(1, second)->Rehabilitacyjne->Kwota()->Leki[0];
    const std::u16string before = theirs->Caption();
    ASSERT_EQ(mine->Caption(), before);
    mine->SetCaption(u"Własny opis");
    EXPECT_EQ(mine->Caption(), u"Własny opis");
    EXPECT_EQ(mine->HeldCaption(), u"Własny opis");
    EXPECT_EQ(theirs->Caption(), before);
    TPITO* third = z.form->Lista->AddPITO();
    EXPECT_EQ(z.col(1, third)->Rehabilitacyjne->Kwota()->Leki[0]->Caption(), before);
}

} // namespace
