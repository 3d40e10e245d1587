/*
 * Checks the HTML text that the tag classes and the generator write, compared character by
 * character, and the lifetime of shared tags. Single tags are rendered through a helper with an
 * empty set of actual attributes, whole pages through the generator's own GetText. Tags are handed
 * over to their parents, while the tests keep plain pointers to go on filling or sharing them.
 */
#include "base/html/HtmlGenerator.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

std::u16string textOf(const TZOQHTMLTag& tag) {
    TZOQHTMLActualAttributes actual;
    return tag.GetText(actual);
}

// Counts the tags freed.
struct CountedText : THTMLText {
    // The counter is held by reference and must outlive the tag, since the destructor writes to
    // it.
    explicit CountedText(int& freed) : THTMLText(u"x"), freed_(freed) {}
    ~CountedText() override { ++freed_; }
    int& freed_;
};

} // namespace

TEST(HtmlGenerator, TextNodes) {
    struct Case {
        std::u16string in, raw, escaped;
    };
    // Raw text keeps markup and replaces only "<" standing in pairs, taken from the left: of "<<<"
    // the first two are replaced and the third stays. Escaped text replaces each "<", ">", "&" and
    // double quote.
    const Case cases[] = {
        {u"a<<b", u"a&lt;&lt;b", u"a&lt;&lt;b"},
        {u"<<<", u"&lt;&lt;<", u"&lt;&lt;&lt;"},
        {u"<b>R&S \"x\"", u"<b>R&S \"x\"", u"&lt;b&gt;R&amp;S &quot;x&quot;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(THTMLText(c.in)), c.raw);
        EXPECT_EQ(textOf(THTMLEscapedText(c.in)), c.escaped);
    }
}

TEST(HtmlGenerator, TagsAndAttributesAsWritten) {
    EXPECT_EQ(textOf(*TZOQHTMLGenerator::NewImage(u"a.png", 0, 0)), u"<img src=\"a.png\">");
    EXPECT_EQ(textOf(*TZOQHTMLGenerator::NewImage(u"a.png", 5, 6)),
              u"<img src=\"a.png\" width=\"5\" height=\"6\">");
    EXPECT_EQ(textOf(THTMLSpace(3)), u"&nbsp;&nbsp;&nbsp;");
    EXPECT_EQ(textOf(THTMLSpace(0)), u"");
    EXPECT_EQ(textOf(THTMLSpace(-1)), u"");
    EXPECT_EQ(THTMLBgColor(255).GetText(), u"bgcolor=\"#0000FF\"");
    EXPECT_TRUE(THTMLBgColor(255).Global());
    EXPECT_EQ(THTMLWidthProc(-50).GetText(), u"width=\"-50%\"");
    EXPECT_EQ(textOf(THTMLBig(htmlAttrs(std::make_unique<THTMLBorder>(1)))), u"<big></big>");
    EXPECT_EQ(textOf(*TZOQHTMLGenerator::NewLink(u"u", u"a<<")), u"<a href=\"u\">a&lt;&lt;</a>");
    EXPECT_TRUE(THTMLBorder(1).CompareTo(THTMLBorder(1)));
    EXPECT_FALSE(THTMLBorder(1).CompareTo(THTMLWidth(1)));
}

TEST(HtmlGenerator, TypicalPage) {
    TZOQHTMLGenerator g;
    auto* html = g.Add(std::make_unique<THTMLhtml>());
    auto* head = html->AddTag(std::make_unique<THTMLHead>());
    head->AddTag(std::make_unique<THTMLMeta>(
        htmlAttrs(std::make_unique<THTMLEquiv>(u"Content-Type"),
                  std::make_unique<THTMLContent>(u"text/html", u"windows-1250"))));
    head->AddTag(std::make_unique<THTMLTitle>(u"Suma"));
    auto* body = html->AddTag(
        std::make_unique<THTMLBody>(htmlAttrs(std::make_unique<THTMLBgColor>(0xFFFFFF))));
    // A plain pointer, because the paragraph takes the tag over while the test still needs it to
    // add the text afterwards.
    auto* bold = new THTMLStrong();
    // In the list of contents a string becomes text, the number 2 becomes two "&nbsp;", and the
    // empty alternative adds nothing.
    body->AddTag(TZOQHTMLGenerator::NewParagraph(
        {}, {std::u16string(u"Razem:"), int32_t{2}, bold, std::monostate{}}, u"h1"));
    bold->AddTag(std::make_unique<THTMLText>(u"10 zł"));
    EXPECT_EQ(g.GetText(), u"<html>\n<head>\n"
                           u"<meta  http-equiv=\"Content-Type\" content=\"text/html; "
                           u"windows-1250\"><title>Suma</title>\n</head>\n"
                           u"<body bgcolor=\"#FFFFFF\">\n<h1>Razem:&nbsp;&nbsp;<strong>10 "
                           u"zł</strong></h1>\n</body>\n</html>");
}

TEST(HtmlGenerator, LineFeedPairsBecomeOne) {
    TZOQHTMLGenerator g;
    // Pairs are taken from the left: three line feeds form a pair and a single one, so two remain;
    // the later pair becomes one.
    g.Add(std::make_unique<THTMLText>(u"a\n\n\nb\n\nc"));
    EXPECT_EQ(g.GetText(), u"a\n\nb\nc");
}

TEST(HtmlGenerator, ATagOfTwoParentsIsFreedOnceAfterBoth) {
    int freed = 0;
    {
        TZOQHTMLGenerator g;
        auto* row1 = g.Add(std::make_unique<THTMLTableRow>());
        auto* shared = row1->AddTag(std::make_unique<CountedText>(freed));
        {
            auto row2 = std::make_unique<THTMLTableRow>();
            // The same tag gets a second parent, which raises its use count to 2 instead of making
            // a copy.
            row2->AddTag(shared);
            EXPECT_EQ(shared->UseCount(), 2);
            EXPECT_EQ(textOf(*row2), u"<tr>\nx\n</tr>\n");
        }
        EXPECT_EQ(freed, 0);
        EXPECT_EQ(shared->UseCount(), 1);
    }
    EXPECT_EQ(freed, 1);
}
