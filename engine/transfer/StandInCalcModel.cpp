/*
 * Keeps forms, their fields and their annexes as a tree of shared objects, and hands the transfer
 * layer views that hold weak pointers into it. A host write passes through a field view into a
 * node; InvalidateBranch then recalculates the returns, and a changed sum queues its node on its
 * form, an annex on the return holding it, and that return on the set. The queues are drained from
 * the top: NextModifedObject gives a return, then nextModifiedObject on its view gives the details
 * until it answers an empty object. Owner and set links are raw pointers, so the set must outlive
 * any use of them.
 */
#include "engine/transfer/StandInCalcModel.h"

#include "engine/core/NumberFormat.h"

#include <algorithm>

namespace vimo::transfer::standin {
namespace {

// Entry i belongs to the kind numbered 32 + i, so the order must follow the last four members of
// FormKind.
constexpr const char16_t* kExtraSymbols[] = {u"ZAP3", u"USP4", u"PITOP", u"PITWZ"};

// Builds an empty node with a fresh id. The kind picks the class name, and a kind without its own
// case, such as Text, falls to the text class. The form pointer is a plain back link, so a node
// does not keep its form alive.
std::shared_ptr<SNode> makeNode(SForm* form, std::u16string name, CalcFieldKind kind,
                                CalcPerson person) {
    auto n = std::make_shared<SNode>();
    n->name = std::move(name);
    n->kind = kind;
    n->person = person;
    // Read from the node, because the parameter has already been moved from.
    n->caption = n->name;
    n->form = form;
    n->id = TZestawFormularzy::NextId();
    switch (kind) {
    case CalcFieldKind::Amount:
        n->cls = u"TKwota2";
        break;
    case CalcFieldKind::Date:
        n->cls = u"TPFData";
        break;
    case CalcFieldKind::YesNo:
        n->cls = u"TPFLogiczne";
        break;
    default:
        n->cls = u"TPFTekst";
        break;
    }
    return n;
}

// Forms that are filled in by the user and calculated.
void addFormFields(SForm& f) {
    // The order matters: calculate reports the sum as fields[2], so Suma must stay third and new
    // fields belong after it.
    f.fields.push_back(makeNode(&f, u"KwotaA", CalcFieldKind::Amount, f.person));
    f.fields.push_back(makeNode(&f, u"KwotaB", CalcFieldKind::Amount, f.person));
    f.fields.push_back(makeNode(&f, u"Suma", CalcFieldKind::Amount, f.person));
    f.fields.push_back(makeNode(&f, u"Data", CalcFieldKind::Date, f.person));
}

bool isSpouseAllowed(TEnumRodzajRozliczenia r) {
    return r == TEnumRodzajRozliczenia::rroMalzonkowRazem ||
           r == TEnumRodzajRozliczenia::rroMalzonkowOsobno;
}

// Kinds a person may hold several times in one set. AddForm skips its duplicate check for them;
// the other kinds are limited to one return per person.
bool isListKind(FormKind k) {
    return k == FormKind::PITCFC || k == FormKind::PIT11 || k == FormKind::PITR ||
           k == FormKind::PIT40A11A || k == FormKind::PIT8C;
}

// An empty node and a node holding something other than an Amount both count as 0, so calculate
// can add without checking types.
int64_t amountOf(const SNode& n) {
    if (n.empty)
        return 0;
    if (auto* a = std::get_if<TransferValue::Amount>(&n.value.v))
        return a->scaled;
    return 0;
}

// A view that locks its weak pointer anew in each call that touches the node. Copies made by clone
// look at the same node, so a write through one shows in the others and their identity is equal.
class Field final : public CalcField {
public:
    explicit Field(std::weak_ptr<SNode> node) : FNode(std::move(node)) {}

    const void* identity() const noexcept override { return FNode.lock().get(); }
    std::unique_ptr<CalcField> clone() const override { return std::make_unique<Field>(FNode); }
    CalcFieldKind kind() const override {
        auto n = FNode.lock();
        return n ? n->kind : CalcFieldKind::Other;
    }
    CalcNodeKey key() const override {
        auto n = FNode.lock();
        return n ? CalcNodeKey{n->cls, n->id} : CalcNodeKey{};
    }
    std::vector<CalcNodeKey> ancestorKeys() const override { return {}; }
    bool hasBelow(const CalcField&, bool) const override { return false; }

    std::u16string asText() override {
        auto n = FNode.lock();
        if (!n || n->empty)
            return {};
        // Dates are formatted apart from the rest; the other types share variantToText with the
        // decimal separator of the engine settings.
        if (auto* d = std::get_if<TransferValue::Date>(&n->value.v))
            return DateToText(d->days);
        return variantToText(n->value, EngineFormatSettings().DecimalSeparator);
    }
    // Parses the text by the node's kind, not by the type it currently holds. Empty text clears a
    // node of any kind. Text that does not parse as an amount, date or yes/no value leaves the old
    // value and its update mark untouched.
    void setAsText(std::u16string_view text) override {
        auto n = FNode.lock();
        if (!n)
            return;
        if (text.empty())
            return setEmpty(true);
        switch (n->kind) {
        case CalcFieldKind::Amount:
            if (auto a = TextToAmountLenient(text))
                write(TransferValue::Amount{a->raw});
            return;
        case CalcFieldKind::Date:
            if (auto d = TextToDate(text))
                write(TransferValue::Date{*d});
            return;
        case CalcFieldKind::YesNo:
            if (auto b = TextToBool(text))
                write(*b);
            return;
        default:
            write(std::u16string(text));
        }
    }
    bool empty() override {
        auto n = FNode.lock();
        return !n || n->empty;
    }
    void setEmpty(bool value) override {
        if (auto n = FNode.lock()) {
            // Clearing also drops the stored value, so a later setEmpty(false) does not bring it
            // back. Unlike write, this leaves the update mark and the result flag as they were.
            n->empty = value;
            if (value)
                n->value = {};
        }
    }
    TransferValue asVariant() override {
        auto n = FNode.lock();
        return n && !n->empty ? n->value : TransferValue();
    }
    void setAsVariant(const TransferValue& v) override {
        // Text takes the parsing path, so it is converted to the node's kind. Other types are
        // stored as they come, without being matched against the kind.
        if (const auto* s = std::get_if<std::u16string>(&v.v))
            return setAsText(*s);
        write(v);
    }

    // The typed getters below do not convert: a node holding an Amount answers 0 to floatValue and
    // intValue. Integer and choice values share int32_t, so each can be read through the other's
    // getter.
    std::u16string textValue() override { return get<std::u16string>(); }
    void setTextValue(std::u16string_view v) override { write(std::u16string(v)); }
    int32_t intValue() override { return get<int32_t>(); }
    void setIntValue(int32_t v) override { write(v); }
    long double floatValue() override { return get<long double>(); }
    void setFloatValue(long double v) override { write(v); }
    int64_t amountValue() override { return get<TransferValue::Amount>().scaled; }
    void setAmountValue(int64_t v) override { write(TransferValue::Amount{v}); }
    double dateValue() override { return get<TransferValue::Date>().days; }
    void setDateValue(double v) override { write(TransferValue::Date{v}); }
    bool boolValue() override { return get<bool>(); }
    void setBoolValue(bool v) override { write(v); }
    int32_t choiceValue() override { return get<int32_t>(); }
    void setChoiceValue(int32_t v) override { write(v); }

    double digit() override { return 0.01; }
    std::u16string outputFormat() override { return u"0.00"; }
    TRoundType roundType() override { return rtNearest; }

    bool calcLock() override {
        return with(false, [](SNode& n) { return n.calcLock; });
    }
    void setCalcLock(bool v) override {
        // The comma expression assigns and then yields 0, which gives the lambda the int result
        // that with expects. The other setters built on with use the same form.
        with(0, [&](SNode& n) { return n.calcLock = v, 0; });
    }
    bool calcLockByUser() override {
        return with(false, [](SNode& n) { return n.calcLockByUser; });
    }
    void setCalcLockByUser(bool v) override {
        with(0, [&](SNode& n) { return n.calcLockByUser = v, 0; });
    }
    std::u16string imputValue() override {
        return with(std::u16string(), [](SNode& n) { return n.imput; });
    }
    void setImputValue(std::u16string_view v) override {
        with(0, [&](SNode& n) { return n.imput = v, 0; });
    }
    std::u16string note() override {
        return with(std::u16string(), [](SNode& n) { return n.note; });
    }
    void setNote(std::u16string_view v) override {
        with(0, [&](SNode& n) { return n.note = v, 0; });
    }
    CalcPerson kogoDane() override {
        return with(CalcPerson::kdUndef, [](SNode& n) { return n.person; });
    }
    std::u16string caption() override {
        return with(std::u16string(), [](SNode& n) { return n.caption; });
    }
    bool isResultField() override {
        return with(false, [](SNode& n) { return n.resultField; });
    }
    bool enabled() override { return !FNode.expired(); }
    std::u16string sumatorText() override {
        return with(std::u16string(), [](SNode& n) { return n.sumator; });
    }
    void setSumatorText(std::u16string_view v) override {
        with(0, [&](SNode& n) { return n.sumator = v, 0; });
    }
    LastUpdateBy lastUpdateBy() override {
        return with(LastUpdateBy::lubUndefined, [](SNode& n) { return n.lub; });
    }
    void setLastUpdateBy(LastUpdateBy v) override {
        with(0, [&](SNode& n) { return n.lub = v, 0; });
    }
    bool excludeValue() override {
        return with(false, [](SNode& n) { return n.exclude; });
    }
    void setExcludeValue(bool v) override {
        with(0, [&](SNode& n) { return n.exclude = v, 0; });
    }
    void setIsInitialValue(bool) override {}

    int32_t errorCount() override {
        return with(0, [](SNode& n) { return static_cast<int32_t>(n.errors.size()); });
    }
    EngineMessage error(int32_t i) override {
        return with(EngineMessage{}, [&](SNode& n) {
            return i >= 0 && i < static_cast<int32_t>(n.errors.size())
                       ? n.errors[static_cast<size_t>(i)]
                       : EngineMessage{};
        });
    }

    // Nodes have no choice groups here, so the choice queries answer zero or null, and check
    // merely writes true to the node itself.
    int32_t choiceItemCount() override { return 0; }
    std::unique_ptr<CalcField> choiceItem(int32_t) override { return nullptr; }
    void check() override { setBoolValue(true); }
    std::u16string itemCaption() override { return caption(); }
    std::unique_ptr<CalcField> parentChoice() override { return nullptr; }
    std::unique_ptr<CalcField> createGroupBesideThis() override { return nullptr; }

private:
    // Runs f on the node while the local shared pointer keeps it alive, or returns the fallback
    // when the node is gone. R is deduced from the fallback, so its type must suit what f returns.
    template <class R, class F> R with(R fallback, F&& f) {
        auto n = FNode.lock();
        return n ? f(*n) : fallback;
    }
    // The host writes: the value counts as typed.
    void write(TransferValue v) {
        auto n = FNode.lock();
        if (!n)
            return;
        n->value = std::move(v);
        // Emptiness follows the value, so writing an empty variant leaves the node empty, though
        // still marked as changed from outside.
        n->empty = n->value.isEmpty();
        n->lub = LastUpdateBy::lubExternal;
        n->resultField = false;
    }
    // Answers the zero value of T for a dead node, an empty node and a node holding another type
    // alike; callers that must tell these apart need empty or asVariant.
    template <class T> T get() {
        auto n = FNode.lock();
        if (!n || n->empty)
            return T{};
        if (auto* v = std::get_if<T>(&n->value.v))
            return *v;
        return T{};
    }

    // Weak, so a view held by the host does not keep a removed form's fields alive.
    std::weak_ptr<SNode> FNode;
};

} // namespace

// The table is indexed by the enum's number, so both must change together. PIT16A is 0 and gives
// the first entry, USP2 is 31 and gives the last; ZAP3 is 32 and gives kExtraSymbols[0], PITWZ is
// 35 and gives kExtraSymbols[3].
std::u16string kindSymbol(FormKind kind) {
    const int k = static_cast<int>(kind);
    static constexpr const char16_t* kSymbols[] = {
        u"PIT16A", u"PIT19A", u"PIT28",  u"PIT36",     u"PIT36L", u"PIT37", u"PIT38", u"PIT39",
        u"PITCFC", u"PIT28A", u"PIT28B", u"PIT2K",     u"PITB",   u"PITBR", u"PITD",  u"PITDS",
        u"PITM",   u"PITO",   u"PITZ",   u"PITZG",     u"ORDZU",  u"SPRMT", u"SSER",  u"SSERA",
        u"SSEA",   u"PIT11",  u"PITR",   u"PIT40A11A", u"PIT8C",  u"UPOA",  u"USP1",  u"USP2"};
    if (k < 32)
        return kSymbols[k];
    return kExtraSymbols[k - 32];
}

// ---- forms ---------------------------------------------------------------------------------

SNode* SForm::field(std::u16string_view name) const {
    for (const auto& f : fields)
        if (f->name == name)
            return f.get();
    return nullptr;
}

// Success leaves LastError as it was, so the null return is what signals a refusal. A form without
// a set skips the settlement check.
std::shared_ptr<SForm> SForm::addAnnex(FormKind annexKind, CalcPerson annexPerson) {
    if (annexKind == FormKind::PIT28B && zestaw) {
        const auto r = zestaw->RodzajRozliczenia();
        if (r == TEnumRodzajRozliczenia::rroOsobySamotnieWychowujacejDziecko ||
            r == TEnumRodzajRozliczenia::rroMalzonkowRazem) {
            zestaw->LastError = 2;
            zestaw->LastErrorMessage = u"Niedozwolone przy danym rodzaju rozliczenia";
            return nullptr;
        }
    }
    auto a = std::make_shared<SForm>();
    a->kind = annexKind;
    // The annex takes the return's person when none is given, but its list stays keyed by the
    // person passed in. An annex added with kdUndef must therefore be looked up and removed with
    // kdUndef.
    a->person = annexPerson == CalcPerson::kdUndef ? person : annexPerson;
    a->id = TZestawFormularzy::NextId();
    a->zestaw = zestaw;
    a->owner = this;
    addFormFields(*a);
    list(annexKind, annexPerson).push_back(a);
    return a;
}

bool SForm::removeAnnex(FormKind annexKind, CalcPerson annexPerson, size_t index) {
    // Looking up a list creates it when missing, so a failed removal can leave an empty list in
    // the map; the loops over annexes pass through it without effect.
    auto& l = list(annexKind, annexPerson);
    if (index >= l.size())
        return false;
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// Recomputes the sum and queues it only when it really changed, so a second run on the same input
// reports nothing. With stored amounts 200 in KwotaA and nothing in KwotaB, Suma becomes 200; with
// both empty it becomes empty, not 0.
void SForm::calculate() {
    SNode* a = field(u"KwotaA");
    SNode* b = field(u"KwotaB");
    SNode* s = field(u"Suma");
    // Either lock keeps the present Suma, including one typed by the host. Without a lock, a typed
    // 700 over inputs 200 and 300 is replaced by 500.
    if (a && b && s && !s->calcLock && !s->calcLockByUser) {
        TransferValue next;
        if (!a->empty || !b->empty)
            next = TransferValue::Amount{amountOf(*a) + amountOf(*b)};
        // The flag is compared as well as the value, because setEmpty(false) on a cleared node
        // leaves an empty value marked as filled. A typed sum that already equals the result
        // passes this test unchanged and keeps its external update mark.
        if (!(next == s->value) || s->empty != next.isEmpty()) {
            s->value = next;
            s->empty = next.isEmpty();
            s->lub = LastUpdateBy::lubCalculations;
            s->resultField = true;
            // The queue holds weak pointers and is not cleared by a new calculation; entries stay
            // until nextModifiedObject takes them.
            changedNodes.push_back(fields[2]);
            if (zestaw)
                zestaw->noteChanged(this);
        }
    }
    // Annexes run even when this form's sum is locked or unchanged. Their own calcEnabled is not
    // consulted; InvalidateBranch tests it for returns only, so switching a return off stops its
    // annexes too.
    for (auto& [key, list] : annexes)
        for (auto& annex : list)
            annex->calculate();
}

// Empties the fields of the form and its annexes but keeps locks, notes and update marks. Nothing
// is queued, so the host learns of the change only by reading the fields again.
void SForm::clearValues() {
    for (auto& f : fields) {
        f->value = {};
        f->empty = true;
    }
    for (auto& [key, list] : annexes)
        for (auto& annex : list)
            annex->clearValues();
}

// ---- the form set --------------------------------------------------------------------------

int32_t TZestawFormularzy::NextId() {
    // The first id is 1, which leaves the default 0 of a node or form meaning that none was given.
    // Forms and nodes draw from the same counter.
    static int32_t last = 0;
    return ++last;
}

TZestawFormularzy::TZestawFormularzy(TEnumRodzajRozliczenia rodzaj) : FRodzaj(rodzaj) {
    static constexpr std::pair<const char16_t*, CalcFieldKind> kPersonFields[] = {
        {u"NrIdent", CalcFieldKind::Text},
        {u"Nazwisko", CalcFieldKind::Text},
        {u"PierwszeImie", CalcFieldKind::Text},
        {u"DataUrodzenia", CalcFieldKind::Date},
        {u"Kraj", CalcFieldKind::Text},
        {u"Wojewodztwo", CalcFieldKind::Text},
        {u"Powiat", CalcFieldKind::Text},
        {u"Gmina", CalcFieldKind::Text},
        {u"Ulica", CalcFieldKind::Text},
        {u"NrDomu", CalcFieldKind::Text},
        {u"NrLokalu", CalcFieldKind::Text},
        {u"Miejscowosc", CalcFieldKind::Text},
        {u"KodPocztowy", CalcFieldKind::Text},
        {u"Poczta", CalcFieldKind::Text},
        {u"UrzadSkarbowy", CalcFieldKind::Text},
        {u"Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków", CalcFieldKind::YesNo},
        {u"RazemKwOdliczenOdDochPrzychPITWejsc", CalcFieldKind::Amount},
        {u"KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37", CalcFieldKind::Amount},
        {u"KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28", CalcFieldKind::Amount},
        {u"PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto", CalcFieldKind::YesNo},
        {u"RazemKwSkladekZUSPITWejsc", CalcFieldKind::Amount},
        {u"KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37", CalcFieldKind::Amount},
        {u"KwSkladekZUSPITWejscZTegoOdliczNaPIT28", CalcFieldKind::Amount},
        {u"PodzialKwSkladekZUSPITWejscObliczAuto", CalcFieldKind::YesNo},
        {u"RazemKwSkladekZdrowotnychPITWejsc", CalcFieldKind::Amount},
        {u"KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37", CalcFieldKind::Amount},
        {u"KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L", CalcFieldKind::Amount},
        {u"KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28", CalcFieldKind::Amount},
        {u"PodzialKwSkladekZdrowotnychPITWejscObliczAuto", CalcFieldKind::YesNo},
    };
    // Both persons are built whatever the kind of settlement, so Person can dereference either
    // slot. Slot 0 must be the taxpayer, as Person relies on that order.
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_shared<SForm>();
        p->person = i == 0 ? CalcPerson::kdPod : CalcPerson::kdMal;
        p->id = NextId();
        p->zestaw = this;
        for (const auto& [name, kind] : kPersonFields)
            p->fields.push_back(makeNode(p.get(), name, kind, p->person));
        FPersons[i] = std::move(p);
    }
}

// Returns the shared pointer rather than a raw one, because fieldView needs it to make a view. An
// unknown name gives null.
std::shared_ptr<SNode> TZestawFormularzy::PersonField(CalcPerson who, std::u16string_view name) {
    for (auto& f : Person(who).fields)
        if (f->name == name)
            return f;
    return nullptr;
}

// The checks run from missing person to settlement rules to duplicates, and the first refusal
// decides the error. Each call resets the last error, so a success leaves 0 and an empty message.
std::shared_ptr<SForm> TZestawFormularzy::AddForm(FormKind kind, CalcPerson person) {
    LastError = 0;
    LastErrorMessage.clear();
    if (person == CalcPerson::kdUndef) {
        LastError = 1;
        LastErrorMessage = u"Informacja o przeznaczeniu formularza wymagana!";
        return nullptr;
    }
    if (person == CalcPerson::kdMal && !isSpouseAllowed(FRodzaj)) {
        LastError = 2;
        LastErrorMessage = u"Niedozwolone tworzenie formularzy małżonka w rozliczeniu tego rodzaju";
        return nullptr;
    }
    if ((kind == FormKind::PIT16A || kind == FormKind::PIT19A || kind == FormKind::PIT36L) &&
        (FRodzaj == TEnumRodzajRozliczenia::rroOsobySamotnieWychowujacejDziecko ||
         FRodzaj == TEnumRodzajRozliczenia::rroMalzonkowRazem)) {
        LastError = 2;
        LastErrorMessage = u"Niedozwolone przy danym rodzaju rozliczenia";
        return nullptr;
    }
    // A duplicate means the same kind for the same person; taxpayer and spouse may each hold their
    // own return of one kind.
    if (!isListKind(kind))
        for (const auto& f : FForms)
            if (f->kind == kind && f->person == person) {
                LastError = 3;
                LastErrorMessage = u"Formularz tego rodzaju już istnieje";
                return nullptr;
            }
    auto f = std::make_shared<SForm>();
    f->kind = kind;
    f->person = person;
    f->id = NextId();
    f->zestaw = this;
    addFormFields(*f);
    FForms.push_back(f);
    return f;
}

// Compares addresses, not contents. The -1 for an unknown form can go straight to RemoveItem,
// which ignores indexes out of range.
int32_t TZestawFormularzy::IndexOf(const SForm* form) const {
    for (size_t i = 0; i < FForms.size(); ++i)
        if (FForms[i].get() == form)
            return static_cast<int32_t>(i);
    return -1;
}

void TZestawFormularzy::RemoveItem(int32_t index) {
    if (index >= 0 && index < Count())
        FForms.erase(FForms.begin() + index);
}

void TZestawFormularzy::InvalidateBranch() {
    // Iterates over a copy of the list, so the returns stay alive and the loop stays valid even if
    // the list changes during a calculation.
    for (auto& f : std::vector<std::shared_ptr<SForm>>(FForms))
        if (f->calcEnabled)
            f->calculate();
}

void TZestawFormularzy::noteChanged(SForm* form) {
    // An annex's change is reported through its return, as the return's modified object.
    SForm* top = form;
    // Climbs from the changed form to its return and queues each annex on its direct owner. For an
    // annex inside a return, the annex goes on the return's list and the return goes on the set's.
    while (top->owner) {
        top->owner->changedAnnexes.push_back([&]() -> std::shared_ptr<SForm> {
            // The owner's lists are searched because only the raw pointer is at hand, while the
            // queue needs a weak pointer made from the owning shared one.
            for (auto& [key, list] : top->owner->annexes)
                for (auto& a : list)
                    if (a.get() == top)
                        return a;
            return nullptr;
        }());
        top = top->owner;
    }
    // A form whose top is not in the set is not queued. One return can be queued several times in
    // a run, for instance once for its own sum and once for an annex.
    for (auto& f : FForms)
        if (f.get() == top) {
            FModified.push_back(f);
            return;
        }
}

// Takes entries in the order they were queued and drops those whose return has since been
// destroyed, so null means the queue is empty.
std::shared_ptr<SForm> TZestawFormularzy::NextModifedObject() {
    while (!FModified.empty()) {
        std::shared_ptr<SForm> f = FModified.front().lock();
        FModified.erase(FModified.begin());
        if (f)
            return f;
    }
    return nullptr;
}

void TZestawFormularzy::DeepEmpty() {
    for (auto& f : FForms)
        f->clearValues();
    for (auto& p : FPersons)
        p->clearValues();
}

// ---- views ---------------------------------------------------------------------------------

std::unique_ptr<CalcField> fieldView(const std::shared_ptr<SNode>& node) {
    return std::make_unique<Field>(node);
}

bool FormView::calcEnabled() {
    auto f = FForm.lock();
    return f && f->calcEnabled;
}
CalcPerson FormView::kogoForm() {
    auto f = FForm.lock();
    return f ? f->person : CalcPerson::kdUndef;
}
std::u16string FormView::upoData() {
    auto f = FForm.lock();
    return f ? f->upoData : std::u16string();
}
void FormView::setUpoData(std::u16string_view value) {
    if (auto f = FForm.lock())
        f->upoData = value;
}
int32_t FormView::errorCount() {
    auto f = FForm.lock();
    return f ? static_cast<int32_t>(f->errors.size()) : 0;
}
// An index out of range or a form that is gone gives a default message rather than an error.
EngineMessage FormView::error(int32_t index) {
    auto f = FForm.lock();
    if (!f || index < 0 || index >= static_cast<int32_t>(f->errors.size()))
        return {};
    return f->errors[static_cast<size_t>(index)];
}
// Each call consumes one entry, so the caller repeats it until the kind of the answer is the
// default one. Entries whose annex or node is gone are skipped.
ModifiedObject FormView::nextModifiedObject() {
    auto f = FForm.lock();
    if (!f)
        return {};
    while (!f->changedAnnexes.empty()) {
        auto annex = f->changedAnnexes.front().lock();
        f->changedAnnexes.erase(f->changedAnnexes.begin());
        // The annex goes out as a raw pointer; it stays valid only while its return still holds
        // it.
        if (annex)
            return {ModifiedObject::Kind::Form, annex.get(), 0};
    }
    while (!f->changedNodes.empty()) {
        auto node = f->changedNodes.front().lock();
        f->changedNodes.erase(f->changedNodes.begin());
        if (node)
            return {ModifiedObject::Kind::Node, nullptr, node->id};
    }
    return {};
}

// Works for returns only: an annex has an owner and is left alone, as removeAnnex is its way out.
// The local shared pointer keeps the form alive through the call, and afterwards this view answers
// as empty unless something else holds the form.
void FormView::removeFromSet() {
    auto f = FForm.lock();
    if (!f || f->owner || !f->zestaw)
        return;
    f->zestaw->RemoveItem(f->zestaw->IndexOf(f.get()));
}

} // namespace vimo::transfer::standin
