/*
 * Tests case-blind lookups in a list of name=value lines, a cache that shares such lists by file
 * name, and an ini reader whose reads ignore what was written. After Add, Delete or SetStrings, a
 * lookup must give the new positions.
 */
#include "base/ini/FastStringList.h"

#include <gtest/gtest.h>

using namespace vimo::zoq;

TEST(FastStringList, LookupsFindTheLineAddedLast) {
    TFastStringList l;
    l.Add(u"a=1");
    l.Add(u"A=2");
    EXPECT_EQ(l.IndexOfName(u"a"), 1);
    EXPECT_EQ(l.IndexOf(u"A=1"), 0);
    // A line without "=" is found as a whole but has no name, so IndexOfName gives -1.
    l.Add(u"comment");
    EXPECT_EQ(l.IndexOf(u"COMMENT"), 2);
    EXPECT_EQ(l.IndexOfName(u"comment"), -1);
    EXPECT_EQ(l.GetName(2), u"");
}

TEST(FastStringList, DeleteAndReplaceKeepTheIndexesTrue) {
    TFastStringList l;
    l.Add(u"x=1");
    l.Add(u"y=2");
    l.Delete(0);
    EXPECT_EQ(l.IndexOfName(u"y"), 0);
    EXPECT_EQ(l.IndexOfName(u"x"), -1);
    l.SetStrings(0, u"z=3");
    EXPECT_EQ(l.IndexOfName(u"y"), -1);
    EXPECT_EQ(l.IndexOfName(u"Z"), 0);
    EXPECT_EQ(l.IndexOf(u"z=3"), 0);
    EXPECT_THROW(l.Delete(5), std::out_of_range);
}

TEST(FastStringList, CacheFreesAListAfterItsLastUser) {
    TListaStrings cache;
    TFastStringList& a = cache.GetStrings(u"plik.txt");
    a.Add(u"k=v");
    EXPECT_EQ(&cache.GetStrings(u"PLIK.TXT"), &a);
    // Two GetStrings calls made two users, so the first release leaves the list in place.
    cache.DeleteStrings(u"plik.txt");
    EXPECT_EQ(cache.Count(), 1);
    cache.DeleteStrings(u"plik.txt");
    EXPECT_EQ(cache.Count(), 0);
}

TEST(RemoteIniFile, ReadsGiveTheDefault) {
    TKuvoLibRemoteIniFile f(u"zoqlinks");
    f.WriteString(u"S", u"K", u"v");
    EXPECT_EQ(f.ReadString(u"S", u"K", u"abc"), u"abc");
    EXPECT_FALSE(f.IsDeleted(u"S", u"K"));
}
