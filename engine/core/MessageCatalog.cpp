#include "engine/core/MessageCatalog.h"

#include "engine/core/EngineYear.h"
#include "platform/PolishError.h"

#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace vimo {

namespace {

constexpr CatalogText kCore[] = {
#include "engine/core/MessageCatalogCore.inc"
};

constexpr CatalogText kObliczen[] = {
#include "engine/core/MessageCatalogObliczen.inc"
};

// The previous year's forms word these without the comma before "a nie podano", and ask for
// the choice of PIT-28's 118a in other words.
struct YearText {
    int number;
    CatalogText text;
};
constexpr YearText kObliczen2015[] = {
    {10,
     {u"Podano przychód a nie podano kwoty kosztów uzyskania przychodu. Jeśli kosztów uzyskania "
      u"przychodu nie było, wpisz 0,00.",
      u""}},
    {13,
     {u"Podano koszty uzyskania przychodu a nie podano kwoty przychodu. Jeśli przychodu nie było, "
      u"wpisz 0,00.",
      u""}},
    {14, {u"Podano przychód a nie podano kwoty %s. Jeśli %s nie było, wpisz 0.", u""}},
    {15,
     {u"Podano kwotę %s a nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00.", u""}},
    // PIT-28's choice of 118a.
    {234, {u"Nie dokonano wyboru w poz. %s.", u""}},
    // Spouse's data on PIT/O against the choice, made in the set's general information that year.
    {525,
     {u"W informacjach ogólnych wybrano \"Nie wypełniam danych małżonka na PIT/O\" a podano "
      u"dane małżonka.",
      u""}},
};

static_assert(std::size(kCore) == kKomunikatyCoreCount);
static_assert(std::size(kObliczen) == kKomunikatyObliczenCount);

const CatalogText& at(std::span<const CatalogText> catalogue, int number, const char* name) {
    if (number < 1 || static_cast<size_t>(number) > catalogue.size())
        throw PolishError(std::string("Brak komunikatu nr ") + std::to_string(number) +
                          " w katalogu " + name);
    return catalogue[static_cast<size_t>(number - 1)];
}

// A calculation message in the wording of the engine's year.
const CatalogText& obliczenOfYear(int number) {
    const CatalogText& text = at(kObliczen, number, "uKomunikatyObliczen");
    if (TaxYear() != 2015)
        return text;
    for (const YearText& other : kObliczen2015) {
        if (other.number == number)
            return other.text;
    }
    return text;
}

std::vector<TUserMsg> records(std::span<const CatalogText> catalogue) {
    std::vector<TUserMsg> result;
    result.reserve(catalogue.size());
    for (const CatalogText& text : catalogue)
        result.push_back({std::u16string(text.Def), std::u16string(text.Tul)});
    return result;
}

// The calculation messages as records, each made when first asked: a form's first check asks
// a few of the hundreds. A record stays where it was made for the life of the library.
class TObliczenRecords {
public:
    const TUserMsg& of(int number) {
        const CatalogText& text = obliczenOfYear(number);
        std::atomic<const TUserMsg*>& slot = FMade[static_cast<size_t>(number - 1)];
        if (const TUserMsg* made = slot.load(std::memory_order_acquire))
            return *made;
        std::lock_guard lock(FLock);
        if (const TUserMsg* made = slot.load(std::memory_order_relaxed))
            return *made;
        const TUserMsg& made =
            FRecords.emplace_back(TUserMsg{std::u16string(text.Def), std::u16string(text.Tul)});
        slot.store(&made, std::memory_order_release);
        return made;
    }

private:
    std::array<std::atomic<const TUserMsg*>, kKomunikatyObliczenCount> FMade{};
    std::mutex FLock;
    std::deque<TUserMsg> FRecords;
};

} // namespace

std::span<const CatalogText> UKomunikatyCore() {
    return kCore;
}
std::span<const CatalogText> UKomunikatyObliczen() {
    return kObliczen;
}

const CatalogText& KomunikatCore(int number) {
    return at(kCore, number, "UKomunikatyCore");
}

const CatalogText& KomunikatObliczen(int number) {
    return obliczenOfYear(number);
}

const TUserMsg& UserMsgCore(int number) {
    static const std::vector<TUserMsg> kRecords = records(kCore);
    at(kCore, number, "UKomunikatyCore");
    return kRecords[static_cast<size_t>(number - 1)];
}

const TUserMsg& UserMsgObliczen(int number) {
    static TObliczenRecords records;
    return records.of(number);
}

} // namespace vimo
