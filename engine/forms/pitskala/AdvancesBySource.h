#pragma once

// The advance that ends each income row: on a PIT-36 the advance due including what the payer
// collected, on a PIT-37 only what the payer collected. The captions follow the form, and a row
// with revenue asks for its advance (0 when there was none).

#include "engine/forms/pitskala/KindCaptions.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

class TZaliczkaZrodla : public TKwotaCNieujemna, public pitskala_nodes::TOpisWgRodzaju {
public:
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    void UstawOpisRodzaju(bool APit37) override;

protected:
    // Text put before the advance words of the caption (with its line break), if any.
    virtual std::u16string_view PoczatekOpisu() const { return {}; }
    // Whether the row has revenue while its advance is empty is checked (and how).
    virtual bool SprawdzajBrak() const { return false; }
    virtual bool JestPrzychod() { return false; }
};

class TPIT36PIT37_ZalSP : public TZaliczkaZrodla {
    VIMO_CLASS_NAME(TPIT36PIT37_ZalSP)
    using TZaliczkaZrodla::TZaliczkaZrodla;
};

class TPIT36PIT37_ZalEmer : public TZaliczkaZrodla {
    VIMO_CLASS_NAME(TPIT36PIT37_ZalEmer)
    using TZaliczkaZrodla::TZaliczkaZrodla;

protected:
    std::u16string_view PoczatekOpisu() const override {
        return u"Emerytury - renty oraz inne krajowe świadczenia, o których mowa w art. 34 ust. 7 "
               u"ustawy\r\n";
    }
};

class TPIT36PIT37_ZalDzialOsob : public TZaliczkaZrodla {
    VIMO_CLASS_NAME(TPIT36PIT37_ZalDzialOsob)
    using TZaliczkaZrodla::TZaliczkaZrodla;

protected:
    std::u16string_view PoczatekOpisu() const override {
        return u"Działalność wykonywana osobiście, o której mowa w art. 13 ustawy (w tym umowy o "
               u"dzieło i zlecenia)\r\n";
    }
    bool SprawdzajBrak() const override { return true; }
    bool JestPrzychod() override;
};

class TPIT36PIT37_ZalPrawa : public TZaliczkaZrodla {
    VIMO_CLASS_NAME(TPIT36PIT37_ZalPrawa)
    using TZaliczkaZrodla::TZaliczkaZrodla;

protected:
    bool SprawdzajBrak() const override { return true; }
    bool JestPrzychod() override;
};

class TPIT36PIT37_ZalInneZrodla : public TZaliczkaZrodla {
    VIMO_CLASS_NAME(TPIT36PIT37_ZalInneZrodla)
    using TZaliczkaZrodla::TZaliczkaZrodla;

protected:
    bool SprawdzajBrak() const override;
    bool JestPrzychod() override;
};

// Domestic revenue and costs of other sources: the caption follows the form.
class TPIT36PIT37_ppKrajPrzychInneZrodla : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKrajPrzychInneZrodla)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36PIT37_ppKrajKosztyInneZrodla : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKrajKosztyInneZrodla)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

namespace pitskala_nodes {
// The advance words of a caption: PIT-36 "Należna zaliczka, w tym zaliczka pobrana przez
// płatnika", PIT-37 "Zaliczka pobrana przez płatnika"; empty while neither is chosen.
std::u16string_view OpisZaliczki(const TFormNode* ANode);
} // namespace pitskala_nodes

} // namespace vimo
