/*
 * Checks how layer names, active layer ids and correction sections are read and looked up, using
 * small projects and section texts built in memory, so no fixture file is needed.
 */
#include "ViewTestSupport.h"
#include "desktop/formdoc/view/Layers.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formdoc;
using namespace vimo::formdoc::test;

TEST(Layers, LayerNamesKeepTheirFirstId) {
    TFormulData data;
    data.LoadProject(lines({"[OPIS]", "symbol=T", "[Pole]", "nrp=1", "nrStr=1", "[Pole]", "nrp=2",
                            "nrStr=1", "[Pole]", "nrp=3", "nrStr=1"}),
                     fft_DIG, 1);
    const char16_t* names[] = {u"Wartości", u"Tło", u"Wartości"};
    const int32_t ids[] = {3, 3, 5};
    int n = 0;
    for (int32_t i = 0; i < data.ElementList().Count(); ++i) {
        TSourceElement* s = data.ElementList().OwnSource(i);
        // The index n moves on for fields only, so other kinds of element don't use up an entry;
        // the arrays allow three fields at most.
        if (s->Kind() != TSourceKind::Field)
            continue;
        s->LayerName = names[n];
        s->LayerId = ids[n];
        ++n;
    }
    TLayerList layers(&data);
    // The third field repeats the first name with id 5, yet adds no entry and leaves id 3 in
    // place.
    ASSERT_EQ(layers.Count(), 2);
    EXPECT_EQ(layers.GetLayerIdByName(u"wartości"), 3);
    EXPECT_EQ(layers.GetLayerIdByName(u"Tło"), 3);
    EXPECT_EQ(layers.GetLayerIdByName(u"Brak"), 0);

    TActiveLayers active;
    active.Add(3);
    active.Add(3);
    EXPECT_EQ(active.Count(), 1);
    EXPECT_TRUE(active.IsId(3));
    active.DeleteLayer(3);
    active.DeleteLayer(7);
    EXPECT_FALSE(active.IsId(3));
}

TEST(Layers, CorrectionSections) {
    TLayersCorrects c;
    c.LoadFromStrings(
        lines({"[Druk A]", "nazwa=Druk urzędowy", "10=1~2~3~4", "[Druk B]", "caption=Na druku",
               "nazwa=B", "IdLayers=2,3", "[Zły]", "IdLayers=2,x", "[Pusty]"}));
    ASSERT_EQ(c.Count(), 4);
    EXPECT_EQ(c.IndexOf(u"druk b"), 1);
    EXPECT_EQ(c.IndexOf(u"Brak"), -1);
    EXPECT_EQ(c.GetCorrectCaption(0), u"Druk urzędowy");
    // caption wins over nazwa, even when nazwa comes later in the section.
    EXPECT_EQ(c.GetCorrectCaption(1), u"Na druku");
    EXPECT_EQ(c.GetCorrectCaption(3), u"");
    // Without an IdLayers line the section falls back to layer 2.
    EXPECT_EQ(c.GetIdLayers(0), std::vector<int32_t>{2});
    EXPECT_EQ(c.GetIdLayers(1), (std::vector<int32_t>{2, 3}));
    // One item that isn't a number empties the whole list, including the valid 2.
    EXPECT_TRUE(c.GetIdLayers(2).empty());
    EXPECT_EQ(c.GetCorrectLines(0), lines({"10=1~2~3~4"}));
}
