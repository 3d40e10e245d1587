/*
 * Validates identifiers held as text (PESEL, NIP, REGON, account numbers, postal codes, e-mail
 * addresses), computes account check digits and reads the birth date out of a PESEL. The checksum
 * functions first make sure the text is plain digits of the right length and only then read digits
 * by position. An account number is upper-cased, brought to its international form by
 * NormalizeAccountNumber and reduced to a remainder by IBANMod97; check digits are computed with
 * that same remainder. No state is shared, and failure shows only in the return value.
 */
#include "engine/core/IdentifierChecks.h"
#include "platform/TextTrim.h"

#include <array>

namespace vimo {

namespace {

// Only the ASCII digits count, which lets digitAt and Mod97Digits subtract '0' and get 0 to 9.
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isCapital(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
// The caller must have checked the length and that the character is a digit; neither is tested
// here.
int digitAt(std::u16string_view text, size_t index) {
    return text[index] - u'0';
}

char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

std::u16string asciiUpper(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& c : result)
        c = asciiUpper(c);
    return result;
}

bool IsElevenDigits(std::u16string_view text) {
    return text.size() == 11 && !HasNonDigit(text);
}

// Digits and dashes only from position `from`, with exactly `dashes` dashes.
bool digitsAndDashes(std::u16string_view text, size_t from, int dashes) {
    int found = 0;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == u'-')
            ++found;
        else if (!isDigit(text[i]))
            return false;
    }
    return found == dashes;
}

// The length picks the layout, and only the number of dashes is checked, not their places. The two
// prefix characters are skipped without a look at what they are.
bool IsNipShape(std::u16string_view text) {
    switch (text.size()) {
    case 10:
        return digitsAndDashes(text, 0, 0);
    case 13:
        return digitsAndDashes(text, 0, 3);
    case 12: // a two-character country prefix in front
        return digitsAndDashes(text, 2, 0);
    case 15:
        return digitsAndDashes(text, 2, 3);
    default:
        return false;
    }
}

bool AllEmailChars(std::u16string_view text) {
    for (char16_t c : text) {
        const bool allowed = isDigit(c) || isCapital(c) || (c >= u'a' && c <= u'z') || c == u'-' ||
                             c == u'.' || c == u'_';
        if (!allowed)
            return false;
    }
    return true;
}

// Positions are 1-based: `first` is the first character of the set (the length when none is,
// 0 for the empty text); `last` the end of the run of set characters that starts there.
struct Span {
    // Since `last` is 1-based, it is also the 0-based index of the character just after the run.
    // With isDigit, "61 1090" gives {1, 2}, and text[2] is the blank.
    size_t first;
    size_t last;
};

template <typename InSet> Span SpanOfCharSet(std::u16string_view text, InSet inSet) {
    if (text.empty())
        return {0, 0};
    size_t first = 0;
    while (first < text.size() && !inSet(text[first]))
        ++first;
    if (first == text.size())
        return {text.size(), text.size()};
    size_t end = first;
    while (end < text.size() && inSet(text[end]))
        ++end;
    return {first + 1, end};
}

// Works on an upper-cased text; answers whether it is shaped like an account number, and puts
// "PL" in front of a domestic one.
bool NormalizeAccountNumber(std::u16string& text) {
    // Leading blanks go first because the tests below look at fixed positions from the start.
    size_t lead = 0;
    while (lead < text.size() && isBlank(text[lead]))
        ++lead;
    text.erase(0, lead);

    const Span digits = SpanOfCharSet(text, isDigit);
    const bool startsWithDigit = !text.empty() && isDigit(text[0]);
    bool domestic = false;
    // A capital right after the 2 or 10 digits means this is not printed grouping, so the text is
    // left to the stricter test below. The size test comes first to keep the index in range when
    // the digits end the text.
    if (startsWithDigit && (digits.last == 2 || digits.last == 10)) {
        // Printed grouping: two check digits and a blank, or a first group of ten digits.
        domestic = digits.last >= text.size() || !isCapital(text[digits.last]);
    }
    // Ungrouped text must start with two digits, the check digits, and hold nothing but digits and
    // capitals.
    if (!domestic && startsWithDigit && digits.last >= 2) {
        domestic = true;
        for (char16_t c : text)
            if (!isDigit(c) && !isCapital(c))
                domestic = false;
    }
    // This must be worked out before "PL" is inserted. It cannot hold together with `domestic`, as
    // one needs a capital in front and the other a digit.
    const bool iban = text.size() >= 4 && isCapital(text[0]) && isCapital(text[1]) &&
                      isDigit(text[2]) && isDigit(text[3]);
    if (domestic)
        text.insert(0, u"PL");
    return domestic || iban;
}

// Drops blanks and other separators. Small letters would be dropped as well, so the text must be
// upper-cased beforehand.
std::u16string KeepDigitsAndLetters(std::u16string_view text) {
    std::u16string result;
    for (char16_t c : text)
        if (isDigit(c) || isCapital(c))
            result += c;
    return result;
}

std::u16string LettersToDigits(std::u16string_view text) {
    std::u16string result;
    for (char16_t c : text) {
        if (!isCapital(c)) {
            result += c;
            continue;
        }
        // Each letter becomes exactly two digits: 'P' is 80 - 55 = 25 and 'L' is 76 - 55 = 21, so
        // "PL" turns into "2521".
        const int value = c - 55; // 'A' = 10 .. 'Z' = 35
        result += char16_t(u'0' + value / 10);
        result += char16_t(u'0' + value % 10);
    }
    return result;
}

// Taking the remainder after each digit avoids holding the whole number, which is too long for an
// integer type; the intermediate value never exceeds 969. "2521" goes through 2, 25, 58 and 96.
int Mod97Digits(std::u16string_view digits) {
    int r = 0;
    for (char16_t c : digits)
        r = (10 * r + (c - u'0')) % 97;
    return r;
}

// Moves the country code and check digits behind the account before the remainder is taken, as the
// IBAN scheme asks. The move counts raw characters, so no blank may stand among the first four;
// the shapes NormalizeAccountNumber accepts ensure that.
int IBANMod97(std::u16string_view text) {
    std::u16string rotated;
    if (text.size() > 4) {
        rotated.assign(text.substr(4));
        rotated.append(text.substr(0, 4));
    } else {
        rotated.assign(text);
    }
    return Mod97Digits(LettersToDigits(KeepDigitsAndLetters(rotated)));
}

bool isLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be within 1 to 12, as it indexes the table; EncodeDateSerial tests it
// before calling.
int32_t daysInMonth(int32_t year, int32_t month) {
    static constexpr std::array<int32_t, 12> kDays = {31, 28, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    return kDays[static_cast<size_t>(month - 1)];
}

// Days from 1 Jan 1970 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end, where it shifts no other month.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0 and 1 January gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves day zero from 1 March of year 0 to 1
    // January 1970.
    return era * 146097 + doe - 719468;
}

} // namespace

void TrimSpaces(std::u16string& text) {
    text = trimmedSpaces(text);
}

bool HasNonDigit(std::u16string_view text) {
    for (char16_t c : text)
        if (!isDigit(c))
            return true;
    return false;
}

bool CheckPESEL(std::u16string_view text) {
    const std::u16string pesel = trimmedSpaces(text);
    if (pesel.size() != 11 || HasNonDigit(pesel))
        return false;
    static constexpr std::array<int, 10> kWeights = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (size_t i = 0; i < kWeights.size(); ++i)
        sum += digitAt(pesel, i) * kWeights[i];
    // The outer remainder turns 10 into 0: a sum of 101 asks for the digit 9, a sum of 110 for 0.
    return digitAt(pesel, 10) == (10 - sum % 10) % 10;
}

bool CheckNIP(std::u16string_view text) {
    std::u16string nip = trimmedSpaces(text);
    if (nip.size() == 13) {
        // Positions are 1-based in the 13-character text; later dashes go first so that the
        // earlier positions stay where they were.
        static constexpr std::array<std::array<size_t, 2>, 3> kDashPlaces = {
            {{11, 10}, {8, 7}, {4, 4}}};
        // Each dash has two possible places, the later tried first, and a missing dash rejects the
        // text. "123-456-78-90" loses its 11th, 8th and 4th characters in turn and becomes ten
        // digits. The first dash has one place only, hence the repeated 4.
        for (const auto& places : kDashPlaces) {
            if (nip[places[0] - 1] == u'-')
                nip.erase(places[0] - 1, 1);
            else if (nip[places[1] - 1] == u'-')
                nip.erase(places[1] - 1, 1);
            else
                return false;
        }
    }
    if (nip.size() != 10 || HasNonDigit(nip))
        return false;
    static constexpr std::array<int, 9> kWeights = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (size_t i = 0; i < kWeights.size(); ++i)
        sum += digitAt(nip, i) * kWeights[i];
    // A remainder of 10 equals no single digit, so such a number is always rejected.
    return digitAt(nip, 9) == sum % 11;
}

double EncodeDateSerial(int32_t year, int32_t month, int32_t day) {
    // The order matters: daysInMonth may be called only once the month is known to be in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return 0;
    // Both dates are counted from 1970, so the difference counts from 30 Dec 1899: 1 Jan 1970
    // gives 25569, and earlier days than the base come out negative.
    return static_cast<double>(daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30));
}

double PESELToBirthDate(std::u16string_view text) {
    const std::u16string pesel = trimmedSpaces(text);
    if (pesel.size() < 6 || pesel.size() > 11 || HasNonDigit(pesel))
        return 0;
    const int32_t yy = digitAt(pesel, 0) * 10 + digitAt(pesel, 1);
    int32_t month = digitAt(pesel, 2) * 10 + digitAt(pesel, 3);
    const int32_t day = digitAt(pesel, 4) * 10 + digitAt(pesel, 5);
    int32_t century = 1900;
    // The century is coded as an offset on the month: digits 022714 give month 27, hence July,
    // century 2000 and the date 14 July 2002. Months outside the coded ranges stay as they are and
    // EncodeDateSerial answers 0 for them.
    if (month >= 21 && month <= 32) {
        century = 2000;
        month -= 20;
    } else if (month >= 41 && month <= 52) {
        century = 2100;
        month -= 40;
    } else if (month >= 61 && month <= 72) {
        century = 2200;
        month -= 60;
    } else if (month >= 81 && month <= 92) {
        century = 1800;
        month -= 80;
    }
    return EncodeDateSerial(century + yy, month, day);
}

bool CheckPESELBirthDate(std::u16string_view pesel, double date) {
    if (!CheckPESEL(pesel))
        return true;
    // The casts drop the fraction, so a time of day in `date` does not affect the comparison.
    return static_cast<int64_t>(PESELToBirthDate(pesel)) == static_cast<int64_t>(date);
}

bool CheckREGON(std::u16string_view text) {
    std::u16string regon = trimmedSpaces(text);
    // Index 9 is the place right after the first nine digits; a dash elsewhere fails the digit
    // test below.
    if (regon.size() >= 10 && regon[9] == u'-')
        regon.erase(9, 1);
    if (regon.size() < 9 || regon.size() > 14 || HasNonDigit(regon))
        return false;
    static constexpr std::array<int, 8> kWeights = {8, 9, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (size_t i = 0; i < kWeights.size(); ++i)
        sum += digitAt(regon, i) * kWeights[i];
    // Only the first nine digits enter the checksum, the ninth being the check digit. A remainder
    // of 10 stands for 0, so a sum of 120 asks for 0.
    return digitAt(regon, 8) == (sum % 11) % 10;
}

TIdentifierKind IdentifierKind(std::u16string_view text) {
    if (text.empty())
        return TIdentifierKind::Empty;
    // The text is not trimmed here, so surrounding spaces lead to Other. Eleven is no NIP length,
    // so the two shape tests cannot both match.
    if (IsElevenDigits(text))
        return TIdentifierKind::PeselShape;
    if (IsNipShape(text))
        return TIdentifierKind::NipShape;
    return TIdentifierKind::Other;
}

bool CheckPostalCode(std::u16string_view text) {
    const std::u16string code = trimmedSpaces(text);
    if (code.empty())
        return true;
    if (code.size() == 5)
        return !HasNonDigit(code);
    if (code.size() != 6)
        return false;
    // Length 6 is certain here, so index 2 and both parts exist; the view lets substr cut them
    // without copying.
    const std::u16string_view view(code);
    return !HasNonDigit(view.substr(0, 2)) && !HasNonDigit(view.substr(3)) &&
           (code[2] == u'-' || code[2] == u' ');
}

bool CheckEmail(std::u16string_view text) {
    const std::u16string_view email = trimmedView(text);

    // The split is at the first '@'; a second one lands in the domain, where AllEmailChars rejects
    // it.
    const size_t at = email.find(u'@');
    if (at == std::u16string_view::npos || email.find(u'.') == std::u16string_view::npos)
        return false;
    const std::u16string_view local = email.substr(0, at);
    const std::u16string_view domain = email.substr(at + 1);
    if (local.empty() || domain.empty())
        return false;
    const size_t dot = domain.find(u'.');
    // The position is 1-based and signed. At least two characters must follow the domain's first
    // dot: "a.pl" gives 2 against 2 and passes, "a.p" gives 1 against 2 and fails. Unsigned
    // arithmetic would wrap for a one-character domain.
    const int64_t dotPosition = dot == std::u16string_view::npos ? 0 : int64_t(dot) + 1;
    if (int64_t(domain.size()) - 2 < dotPosition)
        return false;
    return AllEmailChars(local) && AllEmailChars(domain);
}

int8_t ValidateAccountNumber(std::u16string_view text) {
    // The later steps recognise capitals only, so this upper-cased copy is what they work on.
    std::u16string account = asciiUpper(text);
    if (!NormalizeAccountNumber(account))
        return -2;
    return IBANMod97(account) == 1 ? 0 : -1;
}

bool CheckAccountNumber(std::u16string_view text) {
    return ValidateAccountNumber(trimmedSpaces(text)) != -1;
}

int32_t IBANCheckDigits(std::u16string_view country, std::u16string_view account) {
    const std::u16string code = country.empty() ? std::u16string(u"PL") : std::u16string(country);
    if (code.size() != 2)
        return -1;
    // The zeros hold the place of the check digits. With remainder r the answer is 98 - r, which
    // brings the whole number to remainder 1, the value ValidateAccountNumber expects; a remainder
    // of 91 gives 7.
    return 98 - IBANMod97(asciiUpper(code + u"00" + std::u16string(account)));
}

std::u16string IBANCheckDigitsText(std::u16string_view account) {
    // An empty country means "PL", so -1 cannot come back and the number has one or two digits.
    const int32_t digits = IBANCheckDigits(u"", account);
    std::u16string text;
    for (char c : std::to_string(digits))
        text += char16_t(c);
    if (text.size() == 1)
        text.insert(0, u"0");
    return text;
}

std::u16string TaxAccountSuffix(std::u16string_view taxSymbol, bool fullForm) {
    // Only the first three characters decide, in either case of letters: "vat-7" is looked up as
    // "VAT". A shorter symbol is taken whole.
    const std::u16string key = asciiUpper(taxSymbol.substr(0, 3));
    const auto pick = [&](const char16_t* full, const char16_t* shortForm) {
        return std::u16string(fullForm ? full : shortForm);
    };
    if (key == u"CIT")
        return pick(u"1000000", u"-1");
    if (key == u"VAT" || (key == u"GL" && taxSymbol.size() == 2) || key == u"POG" ||
        key == u"VAI" || key == u"VAP")
        return pick(u"2000000", u"-2");
    if (key == u"PIT" || key == u"PPL" || key == u"PPD" || key == u"PPE" || key == u"PPW")
        return pick(u"3000000", u"-3");
    // The short form cannot be derived from the full one: here 7000000 goes with -4.
    if (key == u"IND")
        return pick(u"7000000", u"-4");
    return {};
}

std::u16string TaxAccountNumber(std::u16string_view baseAccount, std::u16string_view taxSymbol,
                                bool ibanForm) {
    const std::u16string base(baseAccount);
    // Without a suffix the base is returned as it is, even when the IBAN form is asked for.
    if (TaxAccountSuffix(taxSymbol, true).empty())
        return base;
    if (!ibanForm)
        return base + TaxAccountSuffix(taxSymbol, false);
    const std::u16string account = base + TaxAccountSuffix(taxSymbol, true);
    // The check digits cover the suffix as well, so they are computed after it is appended. "PL"
    // takes part in computing them but is not put into the result.
    return IBANCheckDigitsText(account) + account;
}

} // namespace vimo
