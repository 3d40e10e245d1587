/*
 * Turns an amount into text by way of a whole number of grosze: the amount is rounded and loses
 * its sign, then division by 100 gives the złoty and the remainder gives the two decimals. The
 * full wording cuts the złoty into groups of three digits from the right and puts each group's
 * words and noun before the text built so far. The words in the tables carry a leading space, so
 * pieces join without separators and one trim at the end is enough. The three-letter form works
 * character by character and uses none of these tables.
 */
#include "engine/forms/uspw/AmountInWords.h"

#include "engine/core/Rounding.h"
#include "platform/TextTrim.h"

#include <array>
#include <string_view>

namespace vimo::uspw {

namespace {

using Slowa = std::array<std::u16string_view, 10>;

constexpr Slowa kJednosci = {u"",      u" jeden", u" dwa",    u" trzy",  u" cztery",
                             u" pięć", u" sześć", u" siedem", u" osiem", u" dziewięć"};
// Indexed by the units digit when the tens digit is 1: index 0 is ten, index 2 is twelve.
constexpr Slowa kNascie = {u" dziesięć",    u" jedenaście",    u" dwanaście",  u" trzynaście",
                           u" czternaście", u" piętnaście",    u" szesnaście", u" siedemnaście",
                           u" osiemnaście", u" dziewiętnaście"};
constexpr Slowa kDziesiatki = {u"",
                               u"",
                               u" dwadzieścia",
                               u" trzydzieści",
                               u" czterdzieści",
                               u" pięćdziesiąt",
                               u" sześćdziesiąt",
                               u" siedemdziesiąt",
                               u" osiemdziesiąt",
                               u" dziewięćdziesiąt"};
constexpr Slowa kSetki = {u"",         u" sto",      u" dwieście",  u" trzysta",  u" czterysta",
                          u" pięćset", u" sześćset", u" siedemset", u" osiemset", u" dziewięćset"};

// Suffixes of the groups of three digits from the second group on: one, two to four, many.
struct Rzad {
    std::u16string_view jeden, kilka, wiele;
};
constexpr std::array<Rzad, 5> kRzedy = {{
    {u" tysiąc", u" tysiące", u" tysięcy"},
    {u" milion", u" miliony", u" milionów"},
    {u" miliard", u" miliardy", u" miliardów"},
    {u" bilion", u" biliony", u" bilionów"},
    {u" biliard", u" biliardy", u" biliardów"},
}};

std::u16string Grupa(unsigned h, unsigned t, unsigned u) {
    std::u16string out(kSetki[h]);
    if (t == 1) {
        out += kNascie[u];
        return out;
    }
    out += kDziesiatki[t];
    out += kJednosci[u];
    return out;
}

// The noun depends on the last digits of its group: 1 alone gives "tysiąc", 22 gives "tysiące",
// while 12 and 21 give "tysięcy". ARzad 0 is the lowest group, which has no noun.
std::u16string_view Przyrostek(size_t ARzad, unsigned h, unsigned t, unsigned u) {
    if (ARzad == 0 || ARzad > kRzedy.size())
        return {};
    const Rzad& r = kRzedy[ARzad - 1];
    if (h == 0 && t == 0 && u == 1)
        return r.jeden;
    if (u >= 2 && u <= 4 && t != 1)
        return r.kilka;
    return r.wiele;
}

// The amount in grosze, rounded half away from zero, without its sign.
uint64_t Grosze(Amount AKwota) {
    const Amount r = RoundCurrency(rtNearest, AKwota, 0.01);
    // One grosz is kScale / 100 raw units; the rounding has to come first, since integer division
    // alone would cut off a part of a grosz.
    const int64_t g = r.raw / (Amount::kScale / 100);
    return static_cast<uint64_t>(g < 0 ? -g : g);
}

// AValue must lie between 0 and 99, which callers ensure by passing a remainder of 100; 5 gives
// "05".
std::u16string DwieCyfry(unsigned AValue) {
    return {static_cast<char16_t>(u'0' + AValue / 10), static_cast<char16_t>(u'0' + AValue % 10)};
}

} // namespace

std::u16string LiczbaSlownie(uint64_t ALiczba) {
    if (ALiczba == 0)
        return u"zero";
    std::u16string out;
    for (size_t rzad = 0; ALiczba > 0; ++rzad, ALiczba /= 1000) {
        const auto grupa = static_cast<unsigned>(ALiczba % 1000);
        // A group of zeros adds neither words nor a noun: 1000005 gives "jeden milion pięć".
        if (grupa == 0)
            continue;
        const unsigned h = grupa / 100, t = grupa / 10 % 10, u = grupa % 10;
        out = Grupa(h, t, u) + std::u16string(Przyrostek(rzad, h, t, u)) + out;
    }
    out = trimmedSpaces(out);
    return out;
}

std::u16string KwotaSlownie(Amount AKwota) {
    const uint64_t grosze = Grosze(AKwota);
    return LiczbaSlownie(grosze / 100) + u" " + DwieCyfry(static_cast<unsigned>(grosze % 100)) +
           u"/100";
}

std::u16string KwotaTrzyliterowo(Amount AKwota) {
    static constexpr Slowa kKody = {u"zer", u"jed", u"dwa", u"trz", u"czt",
                                    u"pie", u"sze", u"sie", u"osi", u"dzi"};
    const uint64_t grosze = Grosze(AKwota);
    std::u16string liczba;
    for (char c : std::to_string(grosze / 100))
        liczba += static_cast<char16_t>(c);
    liczba += u'.';
    liczba += DwieCyfry(static_cast<unsigned>(grosze % 100));

    std::u16string out;
    // For 12.05 the loop builds "jed*dwa*zł*zer*pie", the dot turning into "zł", and the closing
    // step adds "*gr".
    for (char16_t c : liczba) {
        if (!out.empty())
            out += u'*';
        if (c >= u'0' && c <= u'9')
            out += kKody[c - u'0'];
        else if (c == u'.' || c == u',')
            out += u"zł";
    }
    out += out.find(u"zł") != std::u16string::npos ? u"*gr" : u"*zł";
    if (out.size() > 120)
        out.resize(120);
    return out;
}

} // namespace vimo::uspw
